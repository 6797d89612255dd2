#!/usr/bin/env bash
# Runs a command with a usable X display. When none is available it starts a
# private Xvfb with the openbox window manager (maximize and fullscreen need a
# window manager) and tears both down afterwards.
#   tools/with-display.sh <command> [args...]
set -euo pipefail

# Keep GTK from spending seconds looking for accessibility and session buses.
export NO_AT_BRIDGE=1 GTK_A11Y=none
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"

display_works() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if display_works && [ -z "${TAVIX_FORCE_XVFB:-}" ]; then
  exec "$@"
fi

screen="${TAVIX_XVFB_SCREEN:-1920x1080x24}"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>/tmp/tavix-xvfb-$$.fd >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f /tmp/tavix-xvfb-$$.fd
}
trap cleanup EXIT INT TERM
for _ in $(seq 100); do
  [ -s /tmp/tavix-xvfb-$$.fd ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 /tmp/tavix-xvfb-$$.fd)"
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# Wait until openbox owns the screen so the first window is managed.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
echo "with-display: Xvfb on DISPLAY=$DISPLAY with openbox" >&2
set +e
"$@"
status=$?
exit $status
