#!/usr/bin/env bash
# Installs every Debian package that building, testing and running CorvaneVorlan needs.
# Run as root (or through sudo). Nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-gtk-platformtheme
  libsqlite3-dev sqlite3 unixodbc-dev odbc-postgresql postgresql
  libx11-dev libxtst-dev xvfb xdg-utils
  libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
