# Prepares the demo folders the program runs on, inside a build folder, so that a demo run
# never touches the user's own documents folder. Meant to be sourced.
# shellcheck source=tools/atexit.sh
source "$(dirname "${BASH_SOURCE[0]}")/atexit.sh"
#
#   helm_demo_folders build [FOLDER]   # makes FOLDER/Programm and FOLDER/Dokumente
#                                      # (FOLDER: build/demo unless given)
#   helm_demo_install build FOLDER [program options]
#                                      # a new user's first two starts (tools/run-install.sh)
#
# Programm is the program folder: the seed settings files and the pictures of data/, the
# demo chart set made by the build's demochart tool and the seed waypoint and route database
# made by its demowp tool. Dokumente stands for the user's
# documents folder: the program keeps its settings and databases in its DO_Vuraduvade folder.
helm_demo_folders() {
  local build=${1:-build}
  local demo=${2:-$build/demo}
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  HELM_DEMO_PROGRAM="$demo/Programm"
  HELM_DEMO_DOCUMENTS="$demo/Dokumente"
  mkdir -p "$HELM_DEMO_PROGRAM/Bilder" "$HELM_DEMO_DOCUMENTS"
  cp -f "$root"/data/settings/*.ini "$HELM_DEMO_PROGRAM/"
  cp -rf "$root"/data/pictures/Bilder/. "$HELM_DEMO_PROGRAM/Bilder/"
  # The demo chart set (chart database and tiles), made once by the demo chart tool of the build.
  if [ ! -f "$HELM_DEMO_PROGRAM/zrm3.mdb" ] && [ -x "$build/bin/demochart" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bin/demochart" "$HELM_DEMO_PROGRAM" >/dev/null
  fi
  # The seed waypoint and route database (own waypoints and routes of the demo geography),
  # which the program copies into the documents folder at its first start.
  if [ ! -f "$HELM_DEMO_PROGRAM/WPundRouten.mdb" ] && [ -x "$build/bin/demowp" ]; then
    "$build/bin/demowp" "$HELM_DEMO_PROGRAM"
  fi
  helm_demo_kanal "$build" "$HELM_DEMO_DOCUMENTS"
  # The demo chart-set CDs, made once by the build's democd tool, as the installation's sources
  # (the information chest's chart installation lists them; the inland data set NOK-KIS is
  # chosen as a file).
  helm_demo_cds "$build" "$demo/CDs"
  helm_demo_quellen "$HELM_DEMO_PROGRAM/ZRMKanal.ini" "$demo/CDs/NOK-Binnen" "$demo/CDs/NOK-See"
  helm_demo_quellen "$HELM_DEMO_DOCUMENTS/DO_Vuraduvade/ZRMKanal.Ini" "$demo/CDs/NOK-Binnen" "$demo/CDs/NOK-See"
  # The demo ship, a 12 m motor boat, in the seed settings (the user's own settings, once made,
  # keep theirs).
  helm_demo_schiff "$HELM_DEMO_PROGRAM/ZRMKanal.ini"
  # The demo trip through the canal in the logbook of the user-data folder (its boat data and
  # track), made once by the build's logbookdemo tool; a logbook with a track stays as it is.
  # After the ship: the tool's first start seeds the user's settings from the program folder.
  if [ -x "$build/bin/logbookdemo" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bin/logbookdemo" --schnell "$HELM_DEMO_PROGRAM" "$HELM_DEMO_DOCUMENTS" \
      "$root/data/demo/nord-ostsee-kanal.nmea" >/dev/null 2>&1 || true
  fi
  export HELM_DEMO_PROGRAM HELM_DEMO_DOCUMENTS
}

# The demo inland database, its newer data set (for the catalogue choice) and the pictures of
# its objects, in the user data folder of the inland edition (DO_Vuraduvade/ZRMKanal: its
# KanalMDB and KISBilder folders, where the program reads them), made once by the build's
# demokanal tool:
#
#   helm_demo_kanal build DOKUMENTE
helm_demo_kanal() {
  local build=$1 dokumente=$2
  [ -x "$build/bin/demokanal" ] || return 0
  local daten="$dokumente/DO_Vuraduvade/ZRMKanal"
  mkdir -p "$daten/KanalMDB"
  [ -f "$daten/KanalMDB/Kanal.mdb" ] || "$build/bin/demokanal" "$daten/KanalMDB/Kanal.mdb"
  [ -f "$daten/KanalMDB/2_Kanal.mdb" ] || "$build/bin/demokanal" --version 2 "$daten/KanalMDB/2_Kanal.mdb"
  [ -d "$daten/KISBilder" ] || "$build/bin/demokanal" --bilder "$daten/KISBilder"
}

# Writes the demo CDs into a folder once (about 10 s).
helm_demo_cds() {
  local build=$1 ziel=$2
  [ -x "$build/bin/democd" ] || return 0
  [ -f "$ziel/NOK-KIS/Kanal.mdb" ] && return 0
  rm -rf "$ziel"
  "$build/bin/democd" "$ziel" >/dev/null
}

# Puts the folders into the installation's source table of a settings file ([ChartImport]
# Laufwerk1, Laufwerk2, ...), replacing the section. A missing file is left alone.
helm_demo_quellen() {
  local ini=$1
  shift
  [ -f "$ini" ] || return 0
  local tmp="$ini.tmp" i=0 zeilen="" ordner
  for ordner in "$@"; do
    [ -d "$ordner" ] || continue
    i=$((i + 1))
    zeilen="${zeilen}Laufwerk${i}=$(cd "$ordner" && pwd)"$'\n'
  done
  awk -v zeilen="$zeilen" 'BEGIN { skip = 0 }
       /^\[/ { skip = (tolower($0) == "[chartimport]") }
       !skip { print }
       END { printf "[ChartImport]\n%s", zeilen }' "$ini" > "$tmp" && mv "$tmp" "$ini"
}

# Sets the ship parameters of the inland planning in a settings file: clearance 4 m, draught
# 1.5 m, beam 3.8 m, length 12 m, 12 km/h, 8 l/h.
helm_demo_schiff() {
  local ini=$1
  [ -f "$ini" ] || return 0
  local tmp="$ini.tmp"
  awk 'BEGIN { FS = "=" }
       /^\[/ { sec = $0 }
       sec == "[Routenoptimierer-Parameter]" && $1 == "Gesetzt" { print "Gesetzt=1"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "DurchfHoehe" { print "DurchfHoehe=4"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "Tauchtiefe" { print "Tauchtiefe=1.5"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "Breite" { print "Breite=3.8"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "Laenge" { print "Laenge=12"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "MarschV" { print "MarschV=12"; next }
       sec == "[Routenoptimierer-Parameter]" && $1 == "Verbrauch" { print "Verbrauch=8"; next }
       { print }' "$ini" > "$tmp" && mv "$tmp" "$ini"
}

# Starts the replay of the demo canal log into a pseudo-terminal and points the demo's GPS
# settings at it (a stable link inside the demo folder). Call after helm_demo_folders; the
# replay ends with the calling shell. The trip is played as today's, starting at the moment the
# replay starts (nmea_replay --now), so that a recording in the demo is a trip of its own and
# the stored example trip of 20.06.2026 stays as it is. HELM_DEMO_SPEED=F plays it F times
# faster (nmea_replay --speed, 0.001 to 100000), e.g. HELM_DEMO_SPEED=10: the 20 minutes in the
# Brunsbüttel lock then take 2.
helm_demo_gps() {
  local build=${1:-build}
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ -x "$build/bin/nmea_replay" ] || return 0
  local tempo=()
  if [ -n "${HELM_DEMO_SPEED:-}" ]; then
    if ! [[ $HELM_DEMO_SPEED =~ ^[0-9]+([.][0-9]+)?$ ]] \
       || ! awk -v f="$HELM_DEMO_SPEED" 'BEGIN { exit !(f >= 0.001 && f <= 100000) }'; then
      echo "HELM_DEMO_SPEED=$HELM_DEMO_SPEED: give a number from 0.001 to 100000 (e.g. 10)." >&2
      return 1
    fi
    tempo=(--speed "$HELM_DEMO_SPEED")
  fi
  local ini="$HELM_DEMO_DOCUMENTS/DO_Vuraduvade/ZRMKanal.Ini"
  # Before the first start the program still seeds its settings from the program folder.
  [ -f "$ini" ] || ini="$HELM_DEMO_PROGRAM/ZRMKanal.ini"
  # Beside the demo's program folder; an absolute path: the serial port reads a bare name as
  # one below /dev.
  local demo link
  demo=$(cd "$HELM_DEMO_PROGRAM/.." && pwd)
  link="$demo/gps"
  "$build/bin/nmea_replay" --loop --now "${tempo[@]}" --link "$link" --ini "$ini" --port 1 \
    "$root/data/demo/nord-ostsee-kanal.nmea" >"$demo/nmea_replay.log" 2>&1 &
  HELM_DEMO_REPLAY_PID=$!
  helm_at_exit 'kill "$HELM_DEMO_REPLAY_PID" 2>/dev/null || true'
  # The settings must point at the device before the program reads them.
  local i
  for i in $(seq 1 50); do
    [ -e "$link" ] && break
    sleep 0.1
  done
}

# A new user's first two starts: a program folder without charts and an empty documents
# folder inside FOLDER (made afresh), the demo CD "NOK-Binnen" as the installation's source and
# the recorded canal trip as the receiver. The first start installs the chart set and asks for
# a restart; the second runs on the installed chart. Returns the second start's exit code.
#
#   helm_demo_install build FOLDER [program options]
helm_demo_install() {
  local build=$1 demo=$2
  shift 2
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  rm -rf "$demo/Programm" "$demo/Dokumente"
  mkdir -p "$demo/Programm/Bilder" "$demo/Dokumente"
  cp -f "$root"/data/settings/*.ini "$demo/Programm/"
  cp -rf "$root"/data/pictures/Bilder/. "$demo/Programm/Bilder/"
  helm_demo_cds "$build" "$demo/CDs"
  helm_demo_quellen "$demo/Programm/ZRMKanal.ini" "$demo/CDs/NOK-Binnen"
  HELM_DEMO_PROGRAM="$demo/Programm"
  HELM_DEMO_DOCUMENTS="$demo/Dokumente"
  export HELM_DEMO_PROGRAM HELM_DEMO_DOCUMENTS
  # A receiver for the demo, as in tools/run.sh: the recorded canal trip in a pseudo-terminal.
  helm_demo_gps "$build"
  "$build/bin/Helmstation" --program-folder "$HELM_DEMO_PROGRAM" --documents-folder "$HELM_DEMO_DOCUMENTS" "$@" || return
  echo "Zweiter Start nach der Installation:"
  "$build/bin/Helmstation" --program-folder "$HELM_DEMO_PROGRAM" --documents-folder "$HELM_DEMO_DOCUMENTS" "$@"
}
