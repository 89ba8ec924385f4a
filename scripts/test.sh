#!/usr/bin/env bash
# The test command: sets everything up and runs every test (the fuzz targets built with clang);
# its usage below says how.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"
source "$(dirname "${BASH_SOURCE[0]}")/usage.sh"

# Runs the given command (a ctest run) with its output in the log; a skipped test fails the
# run, so that CI runs every test. The copy of the output it searches is removed whether the run
# passes or fails.
run_tests() {
    local log status=0
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=$?
    if [ "$status" -eq 0 ] && grep -q '\*\*\*Skipped' "$log"; then
        echo "error: tests were skipped" >&2
        status=1
    fi
    rm -f "$log"
    return "$status"
}

# ctest with the given arguments in the users' locale (decimal comma). The locale is set in the
# ctest process alone: this shell loaded the system's locale data before setup.sh generated
# ru_RU, and setting it here would have bash warn that it cannot change to it.
run_tests_in_users_locale() {
    run_tests env LC_ALL=ru_RU.UTF-8 ctest "$@"
}

usage() {
    cat <<'USAGE'
usage: bash scripts/test.sh
Sets everything up and runs every test: the whole suite in a normal build, again in the ru_RU
locale, and in an AddressSanitizer + UndefinedBehaviorSanitizer build, then a short run of every
fuzz target. CMAKE_BUILD_PARALLEL_LEVEL limits the parallel jobs of the builds and the test runs
(default: every processor).
USAGE
}

main() {
    [ "$#" -eq 0 ] || end_with_usage "$@"
    cd "$(dirname "$0")/.."
    local jobs
    jobs=$(parallel_jobs)
    bash scripts/setup.sh

    export QT_QPA_PLATFORM=offscreen

    echo "== normal build"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    run_tests ctest --test-dir build --output-on-failure -j "$jobs"
    echo "== normal build in the users' locale (decimal comma)"
    run_tests_in_users_locale --test-dir build --output-on-failure -j "$jobs"

    echo "== sanitizer build (ASan + UBSan)"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQALT_SANITIZE=ON -DQALT_BUILD_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests ctest --test-dir build-asan --output-on-failure -j "$jobs"

    if [ -f fuzz/CMakeLists.txt ]; then
        echo "== fuzz targets (short run)"
        CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQALT_BUILD_FUZZ=ON -DQALT_BUILD_GUI=OFF -DQALT_BUILD_BENCH=OFF
        cmake --build build-fuzz -j "$jobs" --target fuzz_all
        ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
    fi
}

# Its test sources the script for its functions alone.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    main "$@"
fi
