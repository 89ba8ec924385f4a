#!/usr/bin/env bash
# Installs everything the program, its tests, benchmarks and fuzz targets need on Debian 12.
# Safe to run again: packages already present are not fetched.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format python3
    clang-14 libclang-rt-14-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev fonts-dejavu-core
    libgsf-1-dev libglib2.0-dev
    libxml2-dev libxslt1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick xdotool locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
