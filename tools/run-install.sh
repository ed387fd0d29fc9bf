#!/usr/bin/env bash
# Builds everything and starts the program as a new user would meet it: a fresh documents
# folder and a program folder without charts, with the demo CD "NOK-Binnen" as the source of
# the chart-set installation. The program says that no charts are installed, lets the user
# choose the source and installs the set, then asks for a restart; this script starts it a
# second time, on the installed chart.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [ -z "${DISPLAY:-}" ]; then
  echo "No display is set (DISPLAY is empty): start the program from a desktop session." >&2
  exit 1
fi
# shellcheck source=tools/demo-folders.sh
source tools/demo-folders.sh
root=build/demo-install
rm -rf "$root/Programm" "$root/Dokumente"
mkdir -p "$root/Programm/Bilder" "$root/Dokumente"
cp -f data/settings/*.ini "$root/Programm/"
cp -rf data/pictures/Bilder/. "$root/Programm/Bilder/"
helm_demo_cds build "$root/CDs"
helm_demo_quellen "$root/Programm/ZRMKanal.ini" "$root/CDs/NOK-Binnen"
# A receiver for the demo, as in tools/run.sh: the recorded canal trip in a pseudo-terminal.
HELM_DEMO_PROGRAM="$root/Programm"
HELM_DEMO_DOCUMENTS="$root/Dokumente"
helm_demo_gps build
build/bin/Helmstation --program-folder "$root/Programm" --documents-folder "$root/Dokumente" "$@"
echo "Zweiter Start nach der Installation:"
build/bin/Helmstation --program-folder "$root/Programm" --documents-folder "$root/Dokumente" "$@"
