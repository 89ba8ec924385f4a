#!/usr/bin/env bash
# Sets everything up, builds the program and opens it.
#   bash scripts/run.sh           the program, as a user starts it
#   bash scripts/run.sh samples   the program with the ten sample chromatograms of samples/
#                                 already in their slots (calibration runs 1-5, analyses 1-5)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program, its companion with the samples and the files shipped beside them; the tests and
# benchmarks are left to the test command.
cmake --build build -j "$(nproc)" --target qalt57 qalt57-samples shipped_files

case "${1:-}" in
    samples) exec build/bin/qalt57-samples "$PWD/samples" ;;
    "") exec build/bin/qalt57 ;;
    *)
        echo "usage: bash scripts/run.sh [samples]" >&2
        exit 2
        ;;
esac
