# Starts one Xvfb on a free display number and exports DISPLAY; stops it when the shell exits.
# Meant to be sourced. The server picks its display number itself (-displayfd), so two runs
# started at the same moment on one machine never share or take away each other's display.
# shellcheck source=tools/atexit.sh
source "$(dirname "${BASH_SOURCE[0]}")/atexit.sh"
start_xvfb() {
  HELM_XVFB_LOG=$(mktemp /tmp/helm-xvfb-XXXXXX.log)
  HELM_XVFB_NUMBER=$(mktemp /tmp/helm-xvfb-display-XXXXXX)
  # -noreset: without it the server resets whenever its last client leaves, and a test that
  # connects in that moment finds no display.
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset +extension GLX \
    3>"$HELM_XVFB_NUMBER" >"$HELM_XVFB_LOG" 2>&1 &
  HELM_XVFB_PID=$!
  helm_at_exit 'kill "$HELM_XVFB_PID" 2>/dev/null || true; rm -f "$HELM_XVFB_LOG" "$HELM_XVFB_NUMBER"'
  local i n=""
  for i in $(seq 1 100); do
    n=$(head -n 1 "$HELM_XVFB_NUMBER" 2>/dev/null)
    [ -n "$n" ] && [ -e "/tmp/.X11-unix/X${n}" ] && break
    if ! kill -0 "$HELM_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start:" >&2; cat "$HELM_XVFB_LOG" >&2; return 1
    fi
    n=""
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb gave no display number within 10 s:" >&2; cat "$HELM_XVFB_LOG" >&2; return 1
  fi
  export DISPLAY=":${n}"
  unset WAYLAND_DISPLAY
}
