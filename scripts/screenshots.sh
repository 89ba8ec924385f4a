#!/usr/bin/env bash
# Screenshots of the main window with the ten sample chromatograms loaded, on the real X11
# platform plugin under Xvfb: at its template size and enlarged.
#   bash scripts/screenshots.sh [folder]    (default build/screenshots)
# The program runs on a registry store of its own, so the user's values are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target qalt57-samples shipped_files >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/capture.sh" <<'INNER'
set -euo pipefail
out="$1"
export QT_QPA_PLATFORM=xcb
build/bin/qalt57-samples "$PWD/samples" &
pid=$!
# The window appears once the samples are evaluated.
for _ in $(seq 1 100); do
    id="$(xdotool search --name 'Морвета' 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
done
[ -n "${id:-}" ] || { kill "$pid"; echo "the window did not appear" >&2; exit 1; }
# The screen captured as it is, cut to the window.
capture() {
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
}
xdotool windowmove "$id" 0 0
sleep 1
capture main-window.png
xdotool windowsize "$id" 1300 900
sleep 1
capture main-window-enlarged.png
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER

XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch" \
    xvfb-run -a -s "-screen 0 1400x1000x24" bash "$scratch/capture.sh" "$out"
echo "screenshots in $out"
