#!/usr/bin/env bash
# Installs everything the program, its tests, benchmarks and fuzz targets need on Debian 12; its
# usage below says how. Safe to run again: packages already present are not fetched.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/usage.sh"

usage() {
    cat <<'USAGE'
usage: bash scripts/setup.sh
Installs with apt-get (as root, or through sudo) the Debian 12 packages that the program, its
tests, benchmarks and fuzz targets need, and generates the ru_RU.UTF-8 locale; what is there
already is left alone. The run and test commands run it first.
USAGE
}

[ "$#" -eq 0 ] || end_with_usage "$@"

packages=(
    g++ cmake ninja-build pkg-config clang-format python3
    clang-14 libclang-rt-14-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev fonts-dejavu-core
    libgsf-1-dev libglib2.0-dev
    libxml2-dev libxslt1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick xdotool locales
)

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# The program's users run a Russian desktop (decimal comma); the test command runs the tests once
# more in that locale. Generated only when missing.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    if grep -q '^# *ru_RU\.UTF-8 UTF-8' /etc/locale.gen; then
        $sudo_cmd sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ru_RU.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
    $sudo_cmd locale-gen </dev/null
fi
