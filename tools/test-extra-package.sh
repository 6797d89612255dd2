#!/usr/bin/env bash
# The shipped booth: the release build, its Debian package and the kiosk session.
#
# 1. The release build (build-release/, the release preset with a placeholder
#    https origin) carries no control-channel code, listens on nothing, and
#    lintian finds no error in its package.
# 2. A package of the same install rules built against the simulator
#    (build-package-sim/) is installed with apt into a throwaway root: an
#    overlay of this machine's own file systems in a mount namespace of its
#    own, whose writes (the package, the kiosk user and its home) land on a
#    memory file system that goes with the namespace. There, under cage's
#    headless backend, as the package's kiosk user:
#    a. a test build proves the window, fullscreen and the bridge on Wayland
#       (tests/kiosk/wayland-probe.mjs) and leaves an enrollment record in
#       page storage, as a browser run would;
#    b. the installed kiosk session runs /usr/bin/tavix-cabin: it moves that
#       record from the kiosk user's page storage into its store and shows the
#       simulator's QR code (read back from a grim screenshot); aborted (a
#       crash), the session ends with the crash status the unit restarts on.
#    Afterwards the machine itself is as before: the package's state, the
#    kiosk user, /usr/bin/tavix-cabin and /var/lib/tavix-kiosk (on a test
#    machine: none of them), and no process of the kiosk user is left.
# Screens and the lintian report go to artifacts/package/.
#
# Environment: TAVIX_BOOTH_BIN (the test build, default build/host/tavix-cabin),
# TAVIX_KIOSK_SIM_PORT (simulator port, default 18787).
set -euo pipefail
# Mounting, installing a package and acting as the kiosk user need root.
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=TAVIX_BOOTH_BIN,TAVIX_KIOSK_SIM_PORT "$0" "$@"
self="$(realpath -e "$0")"
cd "$(dirname "$0")/.."
root="$PWD"
RELEASE_ORIGIN="https://cloud.example.com"   # placeholder: nothing is fetched from it here
PORT="${TAVIX_KIOSK_SIM_PORT:-18787}"
TEST_BOOTH="$(realpath -e "${TAVIX_BOOTH_BIN:-build/host/tavix-cabin}")"
KIOSK_USER=tavix-kiosk
ARCH="$(dpkg --print-architecture)"
VERSION="$(head -n 1 VERSION)"
sim_deb="build-package-sim/tavix-cabin_${VERSION}_${ARCH}.deb"
out=artifacts/package
mkdir -p "$out"

fail() { echo "test-extra-package: FAIL: $*" >&2; exit 1; }
descendants() { local child; for child in $(ps -o pid= --ppid "$1"); do echo "$child"; descendants "$child"; done; }
export -f descendants

# Part 2 runs this script again inside the throwaway root, with this argument.
if [ "${1:-}" != --in-throwaway-root ]; then
  # ---- 1. the release build ---------------------------------------------------------
  echo "== release build and package (build-release/, cloud origin $RELEASE_ORIGIN)"
  TAVIX_CLOUD_ORIGIN="$RELEASE_ORIGIN" cmake --workflow --preset release
  release_deb="build-release/tavix-cabin_${VERSION}_${ARCH}.deb"
  [ -f "$release_deb" ] || fail "no $release_deb"

  # Traces of the control channel: its code's symbols, its type names, its flag.
  control_traces() { { nm -C "$1" 2>/dev/null || true; strings -a "$1"; } | grep -cE 'test_hook|ControlChannel|--test-control-fd' || true; }
  work="$(mktemp -d)"
  chmod 755 "$work"
  dpkg-deb -x "$release_deb" "$work/release-root"
  echo "control-channel traces: test build $(control_traces "$TEST_BOOTH"), release build $(control_traces build-release/host/tavix-cabin), packaged $(control_traces "$work/release-root/usr/bin/tavix-cabin")"
  (($(control_traces "$TEST_BOOTH") > 0)) || fail "the check sees no control channel in the test build either"
  (($(control_traces build-release/host/tavix-cabin) == 0)) || fail "the release build carries control-channel code"
  (($(control_traces "$work/release-root/usr/bin/tavix-cabin") == 0)) || fail "the packaged program carries control-channel code"

  # Runs a program for a while and lists the listening sockets of it and of every
  # process it started (the engine's web and network processes included).
  listening_sockets() {
    local home; home="$(mktemp -d)"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" "$1" &
    local booth=$! pids="" _
    for _ in $(seq 100); do
      pids="$(echo "$booth"; descendants "$booth")"
      ps -o comm= -p "$(echo $pids | tr ' ' ,)" | grep -q WebKitNetwork && break
      sleep 0.2
    done
    sleep 3
    pids="$(echo "$booth"; descendants "$booth")"
    echo "processes: $(ps -o comm= -p "$(echo $pids | tr ' ' ,)" | sort | uniq -c | xargs)" >&2
    ps -o comm= -p "$(echo $pids | tr ' ' ,)" | grep -q WebKitNetwork || echo "no network process seen"
    ss -Hlnptuwx | grep -E "pid=($(echo $pids | tr ' ' '|'))," || true
    kill "$booth"; wait "$booth" 2>/dev/null || true
    rm -rf "$home"
  }
  export -f listening_sockets
  listening="$(TAVIX_FORCE_XVFB=1 ./tools/with-display.sh bash -c 'listening_sockets "$1"' _ build-release/host/tavix-cabin)"
  [ -z "$listening" ] || fail "the release build listens: $listening"
  echo "release build: listens on nothing"

  echo "== lintian $release_deb"
  lintian_status=0
  lintian --fail-on error --display-info "$release_deb" > "$work/lintian.txt" 2>&1 || lintian_status=$?
  grep -v 'running with root privileges' "$work/lintian.txt" | tee "$out/lintian.txt" || true
  ((lintian_status == 0)) || fail "lintian reports errors (artifacts/package/lintian.txt)"
  installed_kib="$(dpkg-deb -f "$release_deb" Installed-Size)"
  echo "package $(stat -c %s "$release_deb") bytes, installed ${installed_kib} KiB" | tee "$out/sizes.txt"

  # ---- 2. the package against the simulator, installed in a throwaway root, under cage ----
  echo "== package against the simulator (build-package-sim/, cloud origin http://127.0.0.1:$PORT)"
  cmake -S . -B build-package-sim -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIX_TEST_BUILD=OFF \
    -DTAVIX_CLOUD_ORIGIN="http://127.0.0.1:$PORT"
  cmake --build build-package-sim --parallel 2 --target package

  # What installing the package and running its session could leave on the machine.
  machine_traces() {
    dpkg -s tavix-cabin 2>/dev/null | grep -E '^(Status|Version):' || echo "dpkg -s tavix-cabin: not installed"
    getent passwd "$KIOSK_USER" || echo "getent passwd $KIOSK_USER: none"
    for path in /usr/bin/tavix-cabin /var/lib/tavix-kiosk; do
      stat -c '%n: %F %U:%G %a %s bytes, changed %z' "$path" 2>/dev/null || echo "$path: none"
    done
  }
  machine_before="$(machine_traces)"

  # Runs a command chrooted into a throwaway root (to be called in a mount
  # namespace of its own): the machine's root and every further mount but the
  # kernel's /proc, /sys and /dev (bound in as they are) become the lower layers
  # of overlays whose upper layers are on a memory file system, so whatever the
  # command writes ends with the namespace. A mount overlayfs cannot stack on (a
  # single bound file, say) is bound in read-only. The clone (artifacts/) and the
  # test's folder are bound in writable.
  throwaway_root() {
    local layers="$1" top="$2" target count=0
    shift 2
    local -a mounts
    # findmnt lists parents before the mounts on them, and writes a blank in a path as \x20.
    mapfile -t mounts < <(findmnt -rn -o TARGET | while read -r target; do printf '%b\n' "$target"; done)
    overlay() {
      count=$((count + 1))
      mkdir -p "$layers/$count/upper" "$layers/$count/work"
      mount -t overlay -o "lowerdir=$1,upperdir=$layers/$count/upper,workdir=$layers/$count/work" throwaway "$2"
    }
    mount -t tmpfs -o mode=700 throwaway-layers "$layers"
    overlay / "$top"
    for target in "${mounts[@]}"; do
      case "$target" in / | /proc | /proc/* | /sys | /sys/* | /dev | /dev/*) continue ;; esac
      overlay "$target" "$top$target" 2>/dev/null \
        || { mount --bind "$target" "$top$target" && mount -o remount,bind,ro "$top$target"; }
    done
    for target in /proc /sys /dev; do mount --rbind "$target" "$top$target"; done
    mount --bind "$TAVIX_PACKAGE_CLONE" "$top$TAVIX_PACKAGE_CLONE"
    mount --bind "$TAVIX_PACKAGE_WORK" "$top$TAVIX_PACKAGE_WORK"
    exec chroot "$top" "$@"
  }
  export -f throwaway_root
  mkdir "$work/layers" "$work/root"
  trap 'rm -rf "$work"' EXIT
  echo "== into a throwaway root: this machine's file systems under an overlay in a mount namespace"
  TAVIX_PACKAGE_CLONE="$root" TAVIX_PACKAGE_WORK="$work" TAVIX_BOOTH_BIN="$TEST_BOOTH" \
    unshare --mount --propagation private -- bash -c 'throwaway_root "$@"' throwaway-root "$work/layers" "$work/root" \
    "$self" --in-throwaway-root

  echo "== the machine itself after the throwaway root"
  machine_after="$(machine_traces)"
  diff <(echo "$machine_before") <(echo "$machine_after") >&2 || fail "the test changed the machine (< before, > after)"
  echo "$machine_after"
  kiosk_uid="$(cat "$work/kiosk-uid")"
  left="$(ps -o pid=,comm= -u "$kiosk_uid" || true)"
  [ -z "$left" ] || fail "processes of the kiosk user (uid $kiosk_uid) outlive the throwaway root: $left"
  echo "no process of the kiosk user (uid $kiosk_uid) is left"
  echo "== package and kiosk session: passed"
  exit 0
fi

# ---- 2, inside the throwaway root: the package installed, the kiosk session under cage ----
work="$TAVIX_PACKAGE_WORK"
sim_pid="" session_pid=""
cleanup() {
  # shellcheck disable=SC2046 # one id a word
  [ -n "$session_pid" ] && kill $(descendants "$session_pid") "$session_pid" 2>/dev/null
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
  wait 2>/dev/null
  # The engine's helper processes end shortly after the booth they served.
  for _ in $(seq 50); do ps -u "$KIOSK_USER" >/dev/null 2>&1 || break; sleep 0.2; done
}
trap cleanup EXIT

# apt runs without a network (in a network namespace of its own): the package's
# dependencies are the machine's own, which the test set-up installs.
echo "== apt install ./$sim_deb (in the throwaway root)"
DEBIAN_FRONTEND=noninteractive unshare --net -- apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
  --reinstall "./$sim_deb" | grep -E '^(Setting up|Unpacking) tavix-cabin' || true
[ "$(dpkg-query -W -f='${Version}' tavix-cabin)" = "$VERSION" ] || fail "tavix-cabin $VERSION is not installed"
kiosk_home="$(getent passwd "$KIOSK_USER" | cut -d: -f6)"
[ -n "$kiosk_home" ] && [ "$(stat -c %U:%a "$kiosk_home")" = "$KIOSK_USER:700" ] \
  || fail "the package made no kiosk user with a private home"
id -u "$KIOSK_USER" > "$work/kiosk-uid"
for file in /usr/bin/tavix-cabin /usr/libexec/tavix-cabin/kiosk-session /usr/share/applications/com.velmo.durvo.cabin.desktop \
  /usr/share/icons/hicolor/256x256/apps/com.velmo.durvo.cabin.png /usr/share/doc/tavix-cabin/QRENCODE-NOTICE.txt; do
  [ -e "$file" ] || fail "$file is not installed"
done
systemd-analyze verify --man=no /usr/lib/systemd/system/tavix-kiosk.service /usr/lib/systemd/system/tavix-kiosk-gave-up.service

runtime="$work/runtime" shots="$work/shots"
install -d -m 700 -o "$KIOSK_USER" -g "$KIOSK_USER" "$runtime" "$shots"
# The kiosk user's session as cage on the headless backend sees it. The pixman
# renderer needs no GPU.
as_kiosk() {
  runuser -u "$KIOSK_USER" -- env -i PATH=/usr/bin:/bin HOME="$kiosk_home" USER="$KIOSK_USER" LOGNAME="$KIOSK_USER" \
    XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    NO_AT_BRIDGE=1 GTK_A11Y=none DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
}
wayland_socket() { (cd "$runtime" && ls -t wayland-[0-9]* 2>/dev/null | grep -v '\.lock$' | head -n 1); }
# cage 0.1.4 hands a window that covers the whole output straight to the output
# (direct scan-out); on the headless backend captures of such an output keep
# showing its first frame. A turned output (180 degrees, the same 1280x720)
# takes cage's composing path, as a real screen does with the booth's buffers.
CAGE_TEST_OPTIONS="-r -r"

echo "== kiosk session: the status of a booth that fails to start"
printf '#!/bin/sh\nexit 101\n' > "$work/fails-to-start"
chmod 755 "$work/fails-to-start"
status=0
as_kiosk /usr/libexec/tavix-cabin/kiosk-session "$work/fails-to-start" > "$work/fails.log" 2>&1 || status=$?
((status == 101)) || fail "a booth exiting with 101 ends the session with $status ($(cat "$work/fails.log"))"

node sim/server.mjs --port "$PORT" > "$work/sim.log" 2>&1 &
sim_pid=$!
sim_get() { node -e 'fetch(process.argv[1]).then((r) => r.json()).then((j) => console.log(JSON.stringify(j)))' "http://127.0.0.1:$PORT$1"; }
for _ in $(seq 50); do sim_get /__sim/state > /dev/null 2>&1 && break; sleep 0.2; done
sim_get /__sim/state > /dev/null || fail "the simulator does not answer on port $PORT ($(cat "$work/sim.log"))"

echo "== Wayland: window, fullscreen and bridge of the test build under cage"
as_kiosk TAVIX_BOOTH_BIN="$TEST_BOOTH" TAVIX_SIM_ORIGIN="http://127.0.0.1:$PORT" \
  timeout 120 cage -d $CAGE_TEST_OPTIONS -- node "$root/tests/kiosk/wayland-probe.mjs" "$shots/probe.json" "$shots" \
  > "$work/probe-cage.log" 2>&1 || true
[ -s "$shots/probe.json" ] || fail "the Wayland probe wrote no result ($(tail -n 5 "$work/probe-cage.log"))"
cat "$shots/probe.json"
node -e 'process.exit(JSON.parse(require("fs").readFileSync(process.argv[1])).ok ? 0 : 1)' "$shots/probe.json" \
  || fail "the booth under Wayland"
device_id="$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).deviceId' "$shots/probe.json")"
store="com.velmo.durvo.cabin/cabin-activation-v1.json"
[ ! -e "$kiosk_home/.config/$store" ] || fail "the record is in the store before the installed booth ran"

echo "== the installed kiosk session: /usr/bin/tavix-cabin under cage"
(ulimit -c 0; as_kiosk TAVIX_KIOSK_CAGE_OPTIONS="$CAGE_TEST_OPTIONS" /usr/libexec/tavix-cabin/kiosk-session) \
  > "$work/session.log" 2>&1 &
session_pid=$!
payload="" expected=""
for _ in $(seq 60); do
  sleep 1
  socket="$(wayland_socket)"
  [ -n "$socket" ] || continue
  as_kiosk WAYLAND_DISPLAY="$socket" grim "$shots/kiosk-first-screen.png" 2>/dev/null || continue
  payload="$(zbarimg -q --raw "$shots/kiosk-first-screen.png" 2>/dev/null || true)"
  [ -n "$payload" ] && break
done
cp "$shots"/*.png "$out/" 2>/dev/null || true
current="$(sim_get /__sim/handoffs/current)"
expected="$(node -p 'JSON.parse(process.argv[1]).qrPayload' "$current")"
[ -n "$payload" ] && [ "$payload" = "$expected" ] \
  || fail "the kiosk's screen shows no QR code of the simulator (read '$payload', expected '$expected'; artifacts/package/kiosk-first-screen.png)"
[ "$(node -p 'JSON.parse(process.argv[1]).deviceId' "$current")" = "$device_id" ] || fail "the QR code is not for the enrolled booth"
echo "the installed booth shows the QR code $payload"
for folder in .config .local/share; do
  [ "$(stat -c %U "$kiosk_home/$folder/$store" 2>/dev/null)" = "$KIOSK_USER" ] \
    || fail "the installed booth kept no record in $kiosk_home/$folder"
done
find "$kiosk_home/.local/share/com.velmo.durvo.cabin/webview" -name 'localstorage*' -user "$KIOSK_USER" | grep -q . \
  || fail "no page storage in the kiosk user's data folder"
echo "page storage and store in $kiosk_home"

booth_pid=""
for pid in $(descendants "$session_pid"); do
  [ "$(ps -o comm= -p "$pid")" = tavix-cabin ] && booth_pid="$pid" && break
done
[ -n "$booth_pid" ] || fail "no booth process in the kiosk session"
# SIGABRT: the engine's own SIGSEGV handler lets a SIGSEGV sent from outside pass once.
kill -ABRT "$booth_pid"
status=0
wait "$session_pid" || status=$?
session_pid=""
((status == 134)) || fail "a crashed booth ends the session with $status, not 134 ($(cat "$work/session.log"))"
grep -q 'tavix-kiosk: the booth was killed by signal ABRT' "$work/session.log" || fail "no crash line from the kiosk session"
echo "a crash ends the kiosk session with status 134: $(grep 'tavix-kiosk:' "$work/session.log")"
