#!/usr/bin/env bash
# One entry for people and CI:
#   ./dev.sh run   installs the Debian packages, builds, and starts the program in build/run
#   ./dev.sh test  installs the Debian packages, builds, and runs the whole test suite
#   ./dev.sh build installs and builds only
#   ./dev.sh sanitize  builds with AddressSanitizer and UndefinedBehaviorSanitizer in
#                      build-sanitize and runs the whole test suite there; any report fails
#   ./dev.sh fuzz [TARGET|all] [SECONDS] [JOBS]  runs the fuzz targets of tests/fuzz (default:
#                      all, 60 s each, one process) from that build; JOBS > 1 runs that many
#                      processes side by side (libFuzzer's fork mode) sharing one corpus
#   ./dev.sh tsan      builds the physics library, its tests and the bench with ThreadSanitizer in
#                      build-tsan and runs the tests that step worlds on several threads; any
#                      report fails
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
tsan_dir=build-tsan
# The tests that step worlds on several threads.
tsan_tests='ThreadedStep|ThreadCount|WorldIndependence'

# One virtual X server for every test that opens a window; nothing reaches a real display. It must
# not reset whenever its last client ends: a test connecting during the reset finds no display and
# falls back to SDL's offscreen driver.
xvfb_server_args="-screen 0 1280x1024x24 -noreset"

# libjpeg built with the sanitizers and the fuzzer's coverage (scripts/build-instrumented-jpeg.sh)
# into jpeg_options; the system's library when its source cannot be had.
jpeg_options=()
choose_instrumented_jpeg() {
  local prefix
  mkdir -p "$sanitize_dir"
  if prefix=$(./scripts/build-instrumented-jpeg.sh "$sanitize_dir/libjpeg-turbo" \
    2> "$sanitize_dir/libjpeg-turbo.log"); then
    jpeg_options=(-DJPEG_INCLUDE_DIR="$prefix/include"
      -DJPEG_LIBRARY_RELEASE="$prefix/lib/libjpeg.a")
  else
    echo "dev.sh: libjpeg's source could not be built (see $sanitize_dir/libjpeg-turbo.log);" \
      "the sanitized build uses the system's library" >&2
    jpeg_options=(-UJPEG_INCLUDE_DIR -UJPEG_LIBRARY_RELEASE)
  fi
}

sanitized_build() {
  ./scripts/install-deps.sh
  choose_instrumented_jpeg
  CC=clang CXX=clang++ cmake -S . -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLIX_FUZZ=ON "${jpeg_options[@]}"
  cmake --build "$sanitize_dir" -j "$(nproc)" "$@"
}

# Every sanitizer report lands in one directory (tests/sanitizers/SanitizerDefaults.cpp); a report
# from a program whose failure a script did not notice still fails the run here.
fail_on_sanitizer_reports() {
  local reports=("${1:-$sanitize_dir/sanitizer-reports}"/*)
  [[ -e "${reports[0]}" ]] || return 0
  echo "sanitizer reports:" >&2
  for report in "${reports[@]}"; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  return 1
}

# One fuzz target for a fixed time: the repository's seeds plus what earlier runs found; a crash,
# leak, timeout or oversized allocation is saved under fuzz-artifacts and fails the run. Paths are
# absolute: a target may make a folder of its own its working directory.
run_fuzzer() {
  local target=$1 seconds=$2 jobs=$3
  local corpus="$PWD/$sanitize_dir/fuzz-corpus/$target"
  local artifacts="$PWD/$sanitize_dir/fuzz-artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  [[ -d "tests/fuzz/corpus/$target" ]] && seeds=("$PWD/tests/fuzz/corpus/$target")
  local options=()
  [[ "$jobs" -gt 1 ]] && options=(-fork="$jobs")
  # A target's own libFuzzer options, one line in tests/fuzz/<target>.options.
  if [[ -f "tests/fuzz/$target.options" ]]; then
    local own
    read -r -a own < "tests/fuzz/$target.options"
    options+=("${own[@]}")
  fi
  local output
  # Targets write their inputs (and the level loader its log and temporary files) into folders
  # of their own under TMPDIR: memory, where there is a memory file system.
  local scratch=${TMPDIR:-/tmp}
  [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]] && scratch=/dev/shm
  output=$(TMPDIR=$scratch ASAN_OPTIONS=log_path=stderr UBSAN_OPTIONS=log_path=stderr \
    "$sanitize_dir/bin/$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "${seeds[@]}" 2>&1) || {
    echo "$output" | tail -n 60 >&2
    echo "fuzz $target: FAILED (input saved in $artifacts)" >&2
    return 1
  }
  # One process reports its total at the end; in fork mode the last progress line holds it.
  local executions
  executions=$(echo "$output" | sed -n 's/^stat::number_of_executed_units: *//p')
  [[ -n "$executions" ]] || executions=$(echo "$output" | sed -n 's/^#\([0-9]*\): .*/\1/p' | tail -1)
  echo "$(date -u +%FT%TZ) $target $seconds s $jobs jobs ${executions:-0} executions" |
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
  tsan)
    ./scripts/install-deps.sh
    CC=clang CXX=clang++ cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLIX_TSAN=ON
    cmake --build "$tsan_dir" -j "$(nproc)" --target physics_tests bench_tests
    rm -rf "$tsan_dir/tsan-reports"
    mkdir -p "$tsan_dir/tsan-reports"
    # The OpenMP runtime's tool library tells the sanitizer how its threads hand work over.
    archer=$(ls /usr/lib/llvm-*/lib/libarcher.so | head -n 1)
    status=0
    OMP_TOOL_LIBRARIES=$archer ctest --test-dir "$tsan_dir" --output-on-failure -j 2 \
      --timeout 1200 -R "$tsan_tests" || status=1
    fail_on_sanitizer_reports "$tsan_dir/tsan-reports" || status=1
    exit $status
    ;;
  fuzz)
    target=${1:-all}
    seconds=${2:-60}
    jobs=${3:-1}
    sanitized_build --target fuzz_targets
    if [[ "$target" == all ]]; then
      targets=$(cd "$sanitize_dir/bin" && ls fuzz_*)
    else
      targets=$target
    fi
    status=0
    for t in $targets; do run_fuzzer "$t" "$seconds" "$jobs" || status=1; done
    exit $status
    ;;
  *)
    echo "usage: $0 run|test|build|sanitize|tsan [program arguments] | fuzz [TARGET|all] [SECONDS] [JOBS]" >&2
    exit 2
    ;;
esac
