#!/usr/bin/env bash
# Takes the README's pictures of the demo into docs/screenshots/: the running program on the demo
# folders, on a display of its own (a private Xvfb of 1920 x 1200), with a receiver that lies
# still in the canal, driven as a skipper drives it (the test Bildschirmfotos of the running-
# program tests): the chart at the boat, the tilted view, the logbook on the demo trip's day and
# the timetable of the demo's inland route. The pictures are made smaller (960 pixels wide, a
# palette of 256 colours) before they are written.
#
#   bash tools/screenshots.sh [FOLDER]     # FOLDER: docs/screenshots unless given
set -euo pipefail
cd "$(dirname "$0")/.."
ziel=${1:-docs/screenshots}

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target Helmstation_app_tests

roh=$(mktemp -d /tmp/helm-screenshots-XXXXXX)
trap 'rm -rf "$roh"' EXIT
HELM_SHOTS="$roh" build/bin/Helmstation_app_tests --gtest_filter='Bildschirmfotos.*'

mkdir -p "$ziel"
for name in karte geneigt logbuch fahrplan; do
  if [ ! -f "$roh/$name.png" ]; then
    echo "The picture $name.png was not taken." >&2
    exit 1
  fi
  convert "$roh/$name.png" -resize 960x -strip -dither None -colors 256 "PNG8:$ziel/$name.png"
done
ls -l "$ziel"
