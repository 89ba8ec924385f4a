#!/usr/bin/env bash
# Screenshots of the program on the real X11 platform plugin under Xvfb: the main window with the
# ten sample chromatograms loaded, at its template size and enlarged, and every dialog as its
# button in the main window opens it; its usage below says how. The program runs on a registry
# store of its own, so the user's values are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/usage.sh

usage() {
    cat <<'USAGE'
usage: bash scripts/screenshots.sh [folder]
Makes the screenshots of the program, with the sample chromatograms loaded, under Xvfb into the
folder (default build/screenshots). CMAKE_BUILD_PARALLEL_LEVEL limits the build's parallel jobs
(default: every processor).
USAGE
}

# The arguments are checked before any work; a folder whose name starts with "-" is given as
# "./-name".
case "$#:${1:-}" in
    0: | 1:[!-]*) ;;
    *) end_with_usage "$@" ;;
esac
jobs=$(parallel_jobs)
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target qalt57-samples shipped_files >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The open-chromatogram dialog starts in the samples folder.
mkdir -p "$scratch/config/Zandrix"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"LastOpenPath2"="%s"\n' \
    "$PWD/samples" >"$scratch/config/Zandrix/registry.reg"

# A first run finds no registry file of its own.
mkdir -p "$scratch/first-run"

cat >"$scratch/capture.sh" <<'INNER'
set -euo pipefail
out="$1"
export QT_QPA_PLATFORM=xcb

# Waits for a window whose caption contains $1 and prints its id.
find_window() {
    local id=""
    for _ in $(seq 1 100); do
        id="$(xdotool search --name "$1" 2>/dev/null | tail -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window named $1 appeared" >&2; return 1; }
    echo "$id"
}
# The screen captured as it is, cut to the window.
capture() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2"
}

# The main window, at its template size and enlarged.
build/bin/qalt57-samples "$PWD/samples" &
pid=$!
id="$(find_window 'Морвета')" || { kill "$pid"; exit 1; }
xdotool windowmove "$id" 0 0
sleep 1
capture "$id" main-window.png
xdotool windowsize "$id" 1300 900
sleep 1
capture "$id" main-window-enlarged.png
kill "$pid"
wait "$pid" 2>/dev/null || true

# A dialog opened by its button: id, caption, file.
capture_dialog() {
    build/bin/qalt57-samples "$PWD/samples" "$1" &
    pid=$!
    id="$(find_window "$2")" || { kill "$pid"; exit 1; }
    sleep 1
    capture "$id" "$3"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

while read -r button caption file; do
    capture_dialog "$button" "${caption//_/ }" "$file"
done <<'LIST'
2085 Открытие_хроматограммы open-chromatogram.png
2176 Имена_компонентов component-names.png
1048 Проверка_калибровки calibration-check.png
1050 О_программе about.png
2177 Настройки_расчётных_параметров settings.png
LIST

# The open-chromatogram dialog on a first run: nothing stored, so the tree shows the folders of "/".
XDG_CONFIG_HOME="$2" capture_dialog 2085 "Открытие хроматограммы" open-chromatogram-first-run.png
INNER

# -noreset: the server must not reset between two programs, or the next may find no display.
XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch" \
    xvfb-run -a -s "-noreset -screen 0 1400x1000x24" bash "$scratch/capture.sh" "$out" \
    "$scratch/first-run"
echo "screenshots in $out"
