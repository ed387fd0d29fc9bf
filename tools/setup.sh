#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Safe to run twice; asks nothing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins qt6-serialport-dev libqt6sql6-sqlite
  # Qt's own German texts for the standard dialogs and buttons.
  qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-liberation imagemagick
  libsqlite3-dev sqlite3 libproj-dev proj-data proj-bin
  nettle-dev libxlsxwriter-dev unzip
  libgtest-dev googletest
  # Independent geodesic figures for the guidance tests.
  libgeographiclib-dev
  poppler-utils socat gmt gmt-gshhg-high gmt-gshhg-full
  clang libclang-rt-14-dev
  # The peers that the benchmarks in bench/ measure against.
  gpsd-clients libboost-graph-dev
  # The independent NMEA parser that the GPS tests read the written sentences back with.
  python3-nmea2
  # The calendars the holiday and Easter tests of the inland component compare with.
  python3-holidays ncal
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages are installed."
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
