#!/usr/bin/env bash
# One entry for people and CI:
#   ./dev.sh run   installs the Debian packages, builds, and starts the program in build/run
#   ./dev.sh test  installs the Debian packages, builds, and runs the whole test suite
#   ./dev.sh build installs and builds only
# Extra arguments after `run` go to the program.
set -euo pipefail
cd "$(dirname "$0")"

command=${1:-}
[[ $# -gt 0 ]] && shift

build() {
  ./scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
  cmake --build build -j "$(nproc)"
}

case "$command" in
  build)
    build
    ;;
  run)
    build
    cd build/run
    exec ../bin/pellix-demos "$@"
    ;;
  test)
    build
    # One virtual X server for every test that opens a window; nothing reaches a real display.
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir build --output-on-failure -j 2 --timeout 600
    ;;
  *)
    echo "usage: $0 run|test|build [program arguments]" >&2
    exit 2
    ;;
esac
