#!/usr/bin/env bash
# Sets everything up, builds the program and opens it.
#   bash scripts/run.sh           the program, as a user starts it
#   bash scripts/run.sh samples   the program with the ten sample chromatograms of samples/
#                                 already in their slots (calibration runs 1-5, analyses 1-5)
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

# The arguments are checked before any work.
case "$#:${1:-}" in
    0: | 1:samples) ;;
    *)
        echo "usage: bash scripts/run.sh [samples]" >&2
        exit 2
        ;;
esac
jobs=$(parallel_jobs)

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program, its companion with the samples and the files shipped beside them; the tests and
# benchmarks are left to the test command.
cmake --build build -j "$jobs" --target qalt57 qalt57-samples shipped_files

if [ "$#" -eq 1 ]; then
    exec build/bin/qalt57-samples "$PWD/samples"
fi
exec build/bin/qalt57
