#!/usr/bin/env bash
# Installs what is needed, builds everything and starts the program on the demo data: the
# charts of the Kiel Canal region, the demo inland network, waypoints, routes and logbook,
# with the recorded canal trip as the receiver, played as today's trip (HELM_DEMO_SPEED=10 plays
# it ten times as fast). The program runs full screen and follows the boat along the canal; it
# ends through the "Ende" button at the foot of its menu column, which asks first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [ -z "${DISPLAY:-}" ]; then
  echo "No display is set (DISPLAY is empty): start the program from a desktop session." >&2
  exit 1
fi
# The demo runs on folders of its own inside build/, never on the user's documents folder.
# shellcheck source=tools/demo-folders.sh
source tools/demo-folders.sh
helm_demo_folders build
# A receiver for the demo: the recorded canal trip, played into a pseudo-terminal.
helm_demo_gps build
build/bin/Helmstation --program-folder "$HELM_DEMO_PROGRAM" \
  --documents-folder "$HELM_DEMO_DOCUMENTS" "$@"
