#!/usr/bin/env bash
# Runs a command with a usable X display and a sound server. What is missing
# is started privately and torn down afterwards:
# - no display: Xvfb with the openbox window manager (maximize and fullscreen
#   need a window manager);
# - no sound server: PulseAudio with one null output "tavix_null" (float,
#   48 kHz, stereo) and no other device, reached through a private socket.
#   Whatever plays there can be recorded from its monitor, e.g.
#   `parec -d "$TAVIX_SOUND_MONITOR" --file-format=wav out.wav`.
# A machine's own display and sound server are used as they are.
#   tools/with-display.sh <command> [args...]
# TAVIX_FORCE_XVFB=1 / TAVIX_FORCE_NULL_SINK=1 start the private ones anyway.
# The command sees TAVIX_SOUND_MONITOR: the source that records the output
# ("tavix_null.monitor", or "@DEFAULT_MONITOR@" on the machine's own server).
set -euo pipefail

# Keep GTK from spending seconds looking for accessibility and session buses.
export NO_AT_BRIDGE=1 GTK_A11Y=none
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"

display_works() { [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1; }

# Asks for a running sound server without letting the client library spawn one.
sound_works() {
  command -v pactl >/dev/null 2>&1 || return 1
  local conf
  conf="$(mktemp)"
  echo 'autospawn = no' >"$conf"
  local ok=0
  PULSE_CLIENTCONFIG="$conf" timeout 5 pactl info >/dev/null 2>&1 || ok=1
  rm -f "$conf"
  return $ok
}

need_display=1
if display_works && [ -z "${TAVIX_FORCE_XVFB:-}" ]; then need_display=0; fi
need_sound=1
if [ -z "${TAVIX_FORCE_NULL_SINK:-}" ] && sound_works; then need_sound=0; fi
if ((!need_sound)); then export TAVIX_SOUND_MONITOR="${TAVIX_SOUND_MONITOR:-@DEFAULT_MONITOR@}"; fi

if ((!need_display && !need_sound)); then
  exec "$@"
fi

xvfb_pid=""
wm_pid=""
pulse_pid=""
pulse_dir=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "/tmp/tavix-xvfb-$$.fd"
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  [ -n "$pulse_dir" ] && rm -rf "$pulse_dir"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if ((need_display)); then
  screen="${TAVIX_XVFB_SCREEN:-1920x1080x24}"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>/tmp/tavix-xvfb-$$.fd >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s /tmp/tavix-xvfb-$$.fd ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 /tmp/tavix-xvfb-$$.fd)"
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # Wait until openbox owns the screen so the first window is managed.
  for _ in $(seq 100); do
    timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  echo "with-display: Xvfb on DISPLAY=$DISPLAY with openbox" >&2
fi

if ((need_sound)); then
  if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
    echo "with-display: no sound server and no pulseaudio/pactl to start one (tools/setup-deps.sh installs them)" >&2
  else
    # Everything of this server (socket, state, cookie, log) lives in one
    # private folder; clients find it through PULSE_SERVER only.
    pulse_dir="$(mktemp -d /tmp/tavix-pulse-XXXXXX)"
    HOME="$pulse_dir" PULSE_RUNTIME_PATH="$pulse_dir" PULSE_STATE_PATH="$pulse_dir" \
      pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no \
      --realtime=no --high-priority=no --disallow-exit -n \
      -L "module-null-sink sink_name=tavix_null format=float32le rate=48000 channels=2 sink_properties=device.description=Tavix-null-output" \
      -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
      --log-target="file:$pulse_dir/pulseaudio.log" </dev/null >/dev/null 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER="unix:$pulse_dir/native"
    unset PULSE_SINK PULSE_SOURCE
    for _ in $(seq 100); do
      pactl info >/dev/null 2>&1 && break
      kill -0 "$pulse_pid" 2>/dev/null || break
      sleep 0.05
    done
    if pactl info >/dev/null 2>&1; then
      export TAVIX_SOUND_MONITOR="tavix_null.monitor"
      echo "with-display: PulseAudio with a null output at $PULSE_SERVER" >&2
    else
      echo "with-display: the private sound server did not start:" >&2
      cat "$pulse_dir/pulseaudio.log" >&2 2>/dev/null || true
      unset PULSE_SERVER
    fi
  fi
fi

set +e
"$@"
status=$?
exit $status
