# Starts one Xvfb on a free display number and exports DISPLAY; stops it when the shell exits.
# Meant to be sourced.
# shellcheck source=tools/atexit.sh
source "$(dirname "${BASH_SOURCE[0]}")/atexit.sh"
start_xvfb() {
  local n=${HELM_XVFB_DISPLAY:-91}
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  Xvfb ":${n}" -screen 0 1920x1200x24 -nolisten tcp +extension GLX >/tmp/helm-xvfb-${n}.log 2>&1 &
  HELM_XVFB_PID=$!
  helm_at_exit 'kill "$HELM_XVFB_PID" 2>/dev/null || true'
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${n}" ] && break
    if ! kill -0 "$HELM_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start:" >&2; cat "/tmp/helm-xvfb-${n}.log" >&2; return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":${n}"
  unset WAYLAND_DISPLAY
}
