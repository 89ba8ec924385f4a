#!/usr/bin/env bash
# Sets everything up, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [ -x build/bin/qalt57 ]; then
    exec build/bin/qalt57 "$@"
else
    echo "Built the libraries and their tests in build/; the main window does not exist yet," \
        "so there is no program to start."
fi
