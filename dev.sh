#!/usr/bin/env bash
# One entry for people and CI:
#   ./dev.sh run   installs the Debian packages, builds, and starts the program in build/run
#   ./dev.sh test  installs the Debian packages, builds, and runs the whole test suite
#   ./dev.sh build installs and builds only
#   ./dev.sh sanitize  builds with AddressSanitizer and UndefinedBehaviorSanitizer in
#                      build-sanitize and runs the whole test suite there; any report fails
#   ./dev.sh fuzz [TARGET|all] [SECONDS]  runs the fuzz targets of tests/fuzz (default: all, 60 s
#                      each) from that build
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

sanitize_dir=build-sanitize

# One virtual X server for every test that opens a window; nothing reaches a real display. It must
# not reset whenever its last client ends: a test connecting during the reset finds no display and
# falls back to SDL's offscreen driver.
xvfb_server_args="-screen 0 1280x1024x24 -noreset"

sanitized_build() {
  ./scripts/install-deps.sh
  CC=clang CXX=clang++ cmake -S . -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLIX_FUZZ=ON
  cmake --build "$sanitize_dir" -j "$(nproc)" "$@"
}

# Every sanitizer report lands in one directory (tests/sanitizers/SanitizerDefaults.cpp); a report
# from a program whose failure a script did not notice still fails the run here.
fail_on_sanitizer_reports() {
  local reports=("$sanitize_dir"/sanitizer-reports/*)
  [[ -e "${reports[0]}" ]] || return 0
  echo "sanitizer reports:" >&2
  for report in "${reports[@]}"; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  return 1
}

# One fuzz target for a fixed time: the repository's seeds plus what earlier runs found; a crash,
# leak, timeout or oversized allocation is saved under fuzz-artifacts and fails the run.
run_fuzzer() {
  local target=$1 seconds=$2
  local corpus="$sanitize_dir/fuzz-corpus/$target" artifacts="$sanitize_dir/fuzz-artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  [[ -d "tests/fuzz/corpus/$target" ]] && seeds=("tests/fuzz/corpus/$target")
  local output
  output=$(ASAN_OPTIONS=log_path=stderr UBSAN_OPTIONS=log_path=stderr \
    "$sanitize_dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "${seeds[@]}" 2>&1) || {
    echo "$output" | tail -n 60 >&2
    echo "fuzz $target: FAILED (input saved in $artifacts)" >&2
    return 1
  }
  local executions
  executions=$(echo "$output" | sed -n 's/^stat::number_of_executed_units: *//p')
  echo "$(date -u +%FT%TZ) $target $seconds s ${executions:-0} executions" |
    tee -a "$sanitize_dir/fuzz-executions.log"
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
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "$xvfb_server_args" \
      ctest --test-dir build --output-on-failure -j 2 --timeout 600
    ;;
  sanitize)
    sanitized_build
    rm -rf "$sanitize_dir/sanitizer-reports"
    mkdir -p "$sanitize_dir/sanitizer-reports"
    status=0
    xvfb-run -a -s "$xvfb_server_args" \
      ctest --test-dir "$sanitize_dir" --output-on-failure -j 2 --timeout 1200 || status=1
    fail_on_sanitizer_reports || status=1
    exit $status
    ;;
  fuzz)
    target=${1:-all}
    seconds=${2:-60}
    sanitized_build --target fuzz_targets
    if [[ "$target" == all ]]; then
      targets=$(cd "$sanitize_dir/bin" && ls fuzz_*)
    else
      targets=$target
    fi
    status=0
    for t in $targets; do run_fuzzer "$t" "$seconds" || status=1; done
    exit $status
    ;;
  *)
    echo "usage: $0 run|test|build|sanitize [program arguments] | fuzz [TARGET|all] [SECONDS]" >&2
    exit 2
    ;;
esac
