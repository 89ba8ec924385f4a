#!/usr/bin/env bash
# Every script answers --help with its usage on standard output and status 0, and a wrong call
# with its usage on standard error and status 2, before any work: nothing is installed, built,
# run or written. It runs on a copy of the scripts whose tools are stand-ins that say what they
# were asked.
#   bash usage_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

repo="$scratch/repo"
mkdir -p "$repo/scripts" "$scratch/bin"
cp "$source_dir"/scripts/*.sh "$repo/scripts/"
for tool in apt-get cmake ctest dpkg-query locale locale-gen nproc sudo xvfb-run; do
    printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\n' "$tool" >"$scratch/bin/$tool"
    chmod +x "$scratch/bin/$tool"
done
# A user who is not root, so that every change to the system goes through the stand-in sudo.
printf '#!/bin/sh\necho 1000\n' >"$scratch/bin/id"
chmod +x "$scratch/bin/id"
export PATH="$scratch/bin:$PATH" CALLS="$scratch/calls"
failures=0

# The script, its arguments ("_" between them), the exit status and the stream of the usage (the
# other stays empty).
while read -r script arguments expected_status stream; do
    status=0
    : >"$CALLS"
    (cd "$scratch" && bash "$repo/scripts/$script" ${arguments//_/ }) \
        >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    other=stdout
    [ "$stream" = stdout ] && other=stderr
    made="$(cd "$repo" && find . -mindepth 1 -not -path './scripts*')"
    if [ "$status" != "$expected_status" ] || [ -s "$CALLS" ] || [ -n "$made" ] ||
        ! grep -q "^usage: bash scripts/$script\b" "$scratch/$stream" || [ -s "$scratch/$other" ]; then
        printf '%s %s: status %s (expected %s), usage expected on %s alone; output:\n' \
            "$script" "$arguments" "$status" "$expected_status" "$stream" >&2
        cat "$scratch/stdout" "$scratch/stderr" "$CALLS" >&2
        echo "$made" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
run.sh --help 0 stdout
test.sh --help 0 stdout
screenshots.sh --help 0 stdout
setup.sh --help 0 stdout
screenshots.sh --help_shots 2 stderr
screenshots.sh shots_more 2 stderr
screenshots.sh -x 2 stderr
setup.sh --all 2 stderr
setup.sh --help_--help 2 stderr
CASES
[ "$failures" -eq 0 ]
