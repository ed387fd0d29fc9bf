#!/usr/bin/env bash
# Builds everything and starts the program as a new user would meet it: a fresh documents
# folder and a program folder without charts, with the demo CD "NOK-Binnen" as the source of
# the chart-set installation. The program says that no charts are installed, lets the user
# choose the source and installs the set, then asks for a restart; this script starts it a
# second time, on the installed chart. The recorded canal trip is the receiver of both starts.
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
helm_demo_install build build/demo-install "$@"
