#!/usr/bin/env bash
# qalt57-samples checks its arguments before it needs a display: a usage line for --help, and a
# clear error with status 2 for a folder that does not exist or holds no samples and for a button
# id that is not a number or names no button of the main window. It runs here without a display,
# so an accepted call ends with the no-display message.
#   bash samples_arguments_test.sh QALT57_SAMPLES SAMPLES_DIR
set -euo pipefail
program="$1"
samples="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/empty"
# "Данные" in Windows-1251, as folders copied from the data system's machines are named.
cp1251_folder=$'\xc4\xe0\xed\xed\xfb\xe5'
mkdir "$scratch/$cp1251_folder"
failures=0

# The arguments ("|" between them), the exit status, and a text its output must hold.
while IFS=';' read -r arguments expected_status expected_text; do
    IFS='|' read -r -a argv <<<"$arguments"
    status=0
    output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "${argv[@]}" 2>&1)" ||
        status=$?
    if [ "$status" != "$expected_status" ] || [[ "$output" != *"$expected_text"* ]]; then
        printf 'qalt57-samples %s: status %s, output:\n%s\nexpected status %s and "%s"\n' \
            "$arguments" "$status" "$output" "$expected_status" "$expected_text" >&2
        failures=$((failures + 1))
    fi
done <<CASES
--help;0;usage: qalt57-samples [FOLDER [BUTTON-ID]]
$scratch/no-such-folder;2;qalt57-samples: no folder $scratch/no-such-folder
$scratch/empty;2;qalt57-samples: $scratch/empty holds no sample chromatograms
$scratch/$cp1251_folder;2;qalt57-samples: $scratch/Данные holds no sample chromatograms
$scratch/$cp1251_folder/x;2;qalt57-samples: no folder $scratch/Данные/x
$samples/analysis-1.stg;2;qalt57-samples: no folder $samples/analysis-1.stg
$samples|2085x;2;qalt57-samples: the button id 2085x is not a number
$samples|12345;2;qalt57-samples: the button id 12345 names no button of the main window
$samples|0;2;qalt57-samples: the button id 0 names no button of the main window
$samples|1053;2;qalt57-samples: the button id 1053 names no button of the main window
$samples|2085|more;2;qalt57-samples: too many arguments
--folder;2;qalt57-samples: unknown option --folder
$samples|2085;2;no display
CASES
[ "$failures" -eq 0 ]
