#!/bin/sh
# Runs a fuzz target (the command line that follows) with a temporary folder of its own as
# $TMPDIR, and fails when the run leaves anything behind there.
set -u
own="$(mktemp -d)" || exit 1
TMPDIR="$own" "$@"
status=$?
left="$(ls -A "$own")"
rm -rf "$own"
if [ -n "$left" ]; then
    echo "the run left in \$TMPDIR: $left" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
