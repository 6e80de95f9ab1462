#!/usr/bin/env bash
# Installs the Debian 12 packages the program, its build and its tests need (skips what is present).
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config clang-format mold
      qt6-base-dev libxkbcommon-dev libgl1-mesa-dev libqt6sql6-mysql
      qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
      libzip-dev libfreexl-dev libcurl4-openssl-dev libsodium-dev libmariadb-dev
      mariadb-server mariadb-client
      python3-openpyxl python3-xlwt python3-aiosmtpd
      fonts-dejavu-core xvfb xauth)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
