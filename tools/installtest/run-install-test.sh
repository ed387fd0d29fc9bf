#!/usr/bin/env bash
# The path of tools/run-install.sh on the built tree, as a new user meets it: fresh program
# and documents folders, a home and runtime folder of its own, a display of its own. The
# script's program steps (helm_demo_install) run unchanged; this test answers the dialogs on
# the real windows (xdotool) and then reads the second start's screen around the boat:
#
#   1. "Es sind noch keine Karten installiert."           OK
#   2. the source dialog with "NOK-Binnen"                 "Weiter"
#   3. "Soll die Installation jetzt durchgeführt werden?"  "Ja"
#   4. "Der Kartensatz wurde erfolgreich installiert!"     OK
#   5. the restart message                                 OK
#   6. the second start: the main window with the installed chart around the boat at its fix
#      (no port dialog: the receiver is there), then ended by SIGTERM through its regular end
#
# Usage: run-install-test.sh BUILD   (ctest passes the build folder; HELM_SCREENSHOTS=FOLDER
# keeps the screens it looked at)
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "needs $tool (tools/setup.sh)"; exit 1; }
done
[ -x "$build/bin/Helmstation" ] || { echo "no program in $build/bin"; exit 1; }

# shellcheck source=tools/xvfb.sh
source "$root/tools/xvfb.sh"
start_xvfb
work=$(mktemp -d /tmp/helm-run-install-XXXXXX)
helm_at_exit 'rm -rf "$work"'
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
bilder=${HELM_SCREENSHOTS:-}
[ -z "$bilder" ] || mkdir -p "$bilder"

# The script's steps, as tools/run-install.sh runs them after its build, in a process group
# of their own (the program and the receiver's replay end with it).
setsid bash -c 'source "$1/tools/demo-folders.sh"; helm_demo_install "$2" "$3"' bash \
  "$root" "$build" "$work/demo" >"$work/install.log" 2>&1 &
lauf=$!
helm_at_exit 'kill -TERM -- "-$lauf" 2>/dev/null || true'

fail() {
  echo "FAILED: $*"
  echo "--- install log"; cat "$work/install.log" || true
  echo "--- windows"; xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' | head -40 || true
  if [ -n "$bilder" ]; then import -window root "$bilder/run-install-failed.png" 2>/dev/null || true; fi
  exit 1
}

# The first visible window whose name matches the pattern, waiting up to 120 s. The port
# dialog ("Schnittstelle festlegen") on the way means that the program has no receiver.
fenster() {
  local muster=$1 i id
  for i in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "$muster" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    if xdotool search --onlyvisible --name '^Schnittstelle' >/dev/null 2>&1; then
      echo "the program asks for the port: the receiver is missing" >&2
      return 1
    fi
    kill -0 "$lauf" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
bild() { [ -z "$bilder" ] || import -window root "$bilder/run-install-$1.png"; }
# A key to a window: focus first, so the key goes to it as a user's would.
taste() {
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
  xdotool key --clearmodifiers "$2"
}
# A click at a point of a window (pixels from its top left corner).
klick() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
}

# 1. No charts yet: the program says so (the configuration's application title, alone).
id=$(fenster '^Kanal Wavelore$') || fail "no message that no charts are installed"
bild 1-keine-karten
taste "$id" Return

# 2. The source dialog lists the demo CD; "Weiter" is its left button (40,168 .. 169,209).
id=$(fenster '^Einbindung von Verdant Haske') || fail "no source dialog"
sleep 0.5
bild 2-quelle
klick "$id" 104 188

# 3. The installation asks before it starts: "Ja", the default button.
id=$(fenster '^VH-Karteninstallation$') || fail "no question before the installation"
bild 3-frage
taste "$id" Return

# 4. The set is installed (the same title, a new window).
frage=$id
for i in $(seq 1 600); do
  id=$(xdotool search --onlyvisible --name '^VH-Karteninstallation$' 2>/dev/null | grep -vx "$frage" | head -n 1 || true)
  [ -n "$id" ] && break
  kill -0 "$lauf" 2>/dev/null || fail "the program ended during the installation"
  sleep 0.2
done
[ -n "$id" ] || fail "no message at the end of the installation"
bild 4-installiert
taste "$id" Return

# 5. The program ends and asks for a restart.
id=$(fenster '^Kanal Wavelore$') || fail "no restart message after the installation"
bild 5-neustart
taste "$id" Return

# 6. The second start: the main window on the installed chart.
id=$(fenster '^VH Brightware: Kanal Wavelore$') || fail "the second start shows no main window"
programm=$(xdotool getwindowpid "$id")
grep -q "Zweiter Start" "$work/install.log" || fail "the main window is not the second start's"

# The screen around the boat: the chart follows the boat, which stands at the middle of the
# chart window (the screen left of the menu column: 1770 x 1200 pixels of this 1920 x 1200
# display). A box of 240 x 240 pixels there must hold the chart: mostly not white (white is
# the empty chart window and the chart's open sea), with land and water colours. The chart
# comes with the first fixes: up to a minute.
pruefen() {
  import -window root "$work/schirm.png" 2>/dev/null || return 1
  convert "$work/schirm.png" -crop 240x240+765+480 +repage -depth 8 txt:- 2>/dev/null | awk -F '[(),]' '
    NR > 1 {
      r = $3 + 0; g = $4 + 0; b = $5 + 0; n++
      if (r >= 240 && g >= 240 && b >= 240) weiss++
      else if (r > g && g > b && r >= 200 && b < 200) land++
      else if (b > r + 20 && b >= g) wasser++
    }
    END {
      printf "pixels %d, white %d, land %d, water %d\n", n, weiss, land, wasser
      exit !(n == 57600 && weiss < n / 2 && land >= n / 20 && wasser >= n / 200)
    }' >"$work/pruefung.txt"
}
ok=""
for i in $(seq 1 60); do
  if pruefen; then ok=1; break; fi
  kill -0 "$programm" 2>/dev/null || fail "the second start ended by itself"
  sleep 1
done
bild 6-zweiter-start
[ -n "$ok" ] || fail "no chart around the boat: $(cat "$work/pruefung.txt" 2>/dev/null)"
echo "second start, around the boat: $(cat "$work/pruefung.txt")"

# SIGTERM ends the program through its regular end; the script's run ends with it.
kill -TERM "$programm"
rc=0
wait "$lauf" || rc=$?
[ "$rc" -eq 0 ] || fail "the second start ended with exit code $rc"
echo "run-install: every dialog answered, the installed chart shown at the boat"
