#!/usr/bin/env bash
# The kiosk where it runs: the release package in a throwaway Debian 12 root,
# booted with systemd as PID 1.
#
# 1. A minimal Debian tree (tools/kiosk-test/debian-root.sh, cached in
#    /var/cache/tavix-cabin-tests/) under an overlay of this run, booted with
#    systemd-nspawn; inside: `apt install ./tavix-cabin_<version>_amd64.deb`
#    alone, both units pass `systemd-analyze verify`, and
#    `systemctl enable --now tavix-kiosk.service`. A container has no console
#    and no seat, so the session fails at every start (a test drop-in removes
#    only the console settings); the journal must show the restarts 3 s apart,
#    the stop after 5 starts, the gave-up line under the kiosk's journal name,
#    `systemctl restart` refused until `systemctl reset-failed`, then working.
# 2. The same tree as a disk image booted in qemu (software emulation, a
#    virtio GPU, bounded in time) with the service enabled: screendumps until
#    the booth fills the screen with its enrollment screen (colour layout:
#    not black, not one flat colour; tools/kiosk-test/screen-colours.sh) and
#    its texts are read back from the screen (tools/kiosk-test/screen-texts.sh).
# Nothing is installed on this machine; the overlay and image are removed.
# Screens and journals go to artifacts/kiosk-boot/.
#   TAVIX_KIOSK_QEMU_SECONDS   bound on the qemu boot until the booth shows (default 600)
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=TAVIX_KIOSK_QEMU_SECONDS,TAVIX_TEST_CACHE "$0" "$@"
cd "$(dirname "$0")/.."
started=$SECONDS
out="$PWD/artifacts/kiosk-boot"
mkdir -p "$out"
rm -f "$out"/*
ARCH="$(dpkg --print-architecture)"
VERSION="$(head -n 1 VERSION)"
QEMU_SECONDS="${TAVIX_KIOSK_QEMU_SECONDS:-600}"
fail() { echo "test-extra-kiosk-boot: FAIL: $*" >&2; exit 1; }
step() { echo "== [$((SECONDS - started)) s] $*"; }
tesseract --list-langs 2>/dev/null | grep -qx chi_sim || fail "no tesseract with its simplified Chinese data (tools/setup-deps.sh test)"

step "release package"
deb="build-release/tavix-cabin_${VERSION}_${ARCH}.deb"
if [ ! -f "$deb" ] || [ -n "$(find kiosk packaging host web -newer "$deb" -type f -print -quit)" ]; then
  TAVIX_CLOUD_ORIGIN="https://cloud.example.com" cmake --workflow --preset release >/dev/null
fi
[ -f "$deb" ] || fail "no $deb"

step "Debian tree"
base="$(./tools/kiosk-test/debian-root.sh)"
cache="$(dirname "$base")"
work="$(mktemp -d /var/tmp/tavix-kiosk-boot.XXXXXX)"
tree="$work/tree"
nspawn_pid="" qemu_pid=""
cleanup() {
  set +e
  [ -n "$qemu_pid" ] && kill "$qemu_pid" 2>/dev/null
  if [ -n "$nspawn_pid" ] && kill -0 "$nspawn_pid" 2>/dev/null; then
    kill "$nspawn_pid" 2>/dev/null
    for _ in $(seq 60); do kill -0 "$nspawn_pid" 2>/dev/null || break; sleep 0.5; done
    kill -9 "$nspawn_pid" 2>/dev/null
  fi
  wait 2>/dev/null
  mountpoint -q "$tree" && umount "$tree"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir -p "$tree" "$work/upper" "$work/overlay-work" "$work/deb"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" "$tree"
cp "$deb" "$work/deb/"

# ---- 1. booted with systemd-nspawn ------------------------------------------------
step "boot the tree with systemd-nspawn"
systemd-nspawn --boot --register=no --keep-unit --quiet --console=pipe -D "$tree" \
  --bind="$cache/archives:/var/cache/apt/archives" --bind-ro="$work/deb:/mnt/deb" \
  --resolv-conf=copy-host > "$out/nspawn-console.log" 2>&1 < /dev/null &
nspawn_pid=$!
leader=""
for _ in $(seq 100); do
  leader="$(pgrep -P "$nspawn_pid" | head -n 1)" && [ -n "$leader" ] && [ "$(ps -o comm= -p "$leader")" = systemd ] && break
  leader=""; sleep 0.2
done
[ -n "$leader" ] || fail "systemd did not start in the container ($(tail -n 5 "$out/nspawn-console.log"))"
inside() { nsenter --target "$leader" --all -- env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
state=""
for _ in $(seq 120); do
  # Until systemd's own socket is there, systemctl cannot ask it.
  state="$(inside timeout 120 systemctl is-system-running --wait 2>/dev/null || true)"
  [ -n "$state" ] && break
  sleep 0.5
done
echo "container: $state"
case "$state" in running | degraded) ;; *) fail "the container did not finish booting ($state)" ;; esac

step "apt install ./$(basename "$deb")"
# The tree's initramfs already boots it; remaking it for every new package
# hook costs minutes and changes nothing the test looks at.
inside sed -i 's/^update_initramfs=.*/update_initramfs=no/' /etc/initramfs-tools/update-initramfs.conf
# dpkg's unsafe-io: no sync after every file of a tree that is thrown away.
inside sh -c "cd /mnt/deb && apt-get install -y -o DPkg::Options::=--force-unsafe-io ./$(basename "$deb")" \
  > "$out/apt-install.log" 2>&1 \
  || fail "apt install failed ($(tail -n 5 "$out/apt-install.log"))"
grep -E '^(Need to get|After this operation|[0-9]+ upgraded, [0-9]+ newly installed)' "$out/apt-install.log" | tee "$out/apt-summary.txt"
[ "$(inside dpkg-query -W -f='${Version}' tavix-cabin)" = "$VERSION" ] || fail "tavix-cabin $VERSION is not installed"

inside systemd-analyze verify --man=no tavix-kiosk.service tavix-kiosk-gave-up.service > "$out/verify.txt" 2>&1 \
  || fail "systemd-analyze verify: $(cat "$out/verify.txt")"
[ ! -s "$out/verify.txt" ] || fail "systemd-analyze verify is not clean: $(cat "$out/verify.txt")"
echo "systemd-analyze verify: clean for both units"

# A container has no /dev/tty1: the test drop-in removes the console settings
# and nothing else. Without a seat the session fails at every start.
inside mkdir -p /etc/systemd/system/tavix-kiosk.service.d
inside sh -c 'cat > /etc/systemd/system/tavix-kiosk.service.d/test-no-console.conf' <<'DROPIN'
# Test only (tools/test-extra-kiosk-boot.sh): a container has no first console.
[Service]
TTYPath=
TTYReset=no
TTYVHangup=no
TTYVTDisallocate=no
StandardInput=null
UtmpIdentifier=
DROPIN
inside systemctl daemon-reload

step "systemctl enable --now tavix-kiosk.service"
inside systemctl enable --now tavix-kiosk.service 2>&1 | tail -n 2 || true
for _ in $(seq 120); do
  inside journalctl -b -t tavix-kiosk -p err --no-pager -q | grep -q 'gave up' && break
  sleep 1
done
inside journalctl -b -t tavix-kiosk -o short-precise --no-pager > "$out/journal-tavix-kiosk.txt" || true
inside journalctl -b -u tavix-kiosk.service -u tavix-kiosk-gave-up.service -o short-precise --no-pager \
  > "$out/journal-units.txt" || true
gave_up="$(inside journalctl -b -t tavix-kiosk -p err -o cat --no-pager | grep 'gave up' || true)"
[ -n "$gave_up" ] || fail "no gave-up line under journalctl -b -t tavix-kiosk -p err (artifacts/kiosk-boot/journal-*.txt)"
echo "gave-up line: $gave_up"

# Starts of the main process and failures, with their times (microseconds).
inside journalctl -b -u tavix-kiosk.service -o json --no-pager \
  | node -e '
    const lines = require("fs").readFileSync(0, "utf8").trim().split("\n").map((l) => JSON.parse(l));
    const at = (e) => Number(e.__REALTIME_TIMESTAMP) / 1e6;
    const starts = lines.filter((e) => /^Started /.test(e.MESSAGE ?? "")).map(at);
    const failures = lines.filter((e) => /Failed with result|Main process exited, code=/.test(e.MESSAGE ?? "") && /Main process exited/.test(e.MESSAGE)).map(at);
    const limit = lines.some((e) => /Start request repeated too quickly/.test(e.MESSAGE ?? ""));
    const gaps = starts.slice(1).map((s) => { const f = failures.filter((x) => x <= s).at(-1); return +(s - f).toFixed(2); });
    console.log(JSON.stringify({ starts: starts.length, restartAfterSeconds: gaps, limit, span: +(starts.at(-1) - starts[0]).toFixed(1) }));
  ' > "$out/restarts.json"
cat "$out/restarts.json"
node -e '
  const r = JSON.parse(require("fs").readFileSync(process.argv[1]));
  const bad = [];
  if (r.starts !== 5) bad.push(`${r.starts} starts, not 5`);
  if (!r.limit) bad.push("no \"Start request repeated too quickly\"");
  if (r.restartAfterSeconds.some((g) => g < 3 || g > 4.5)) bad.push(`restarts after ${r.restartAfterSeconds} s, not 3 s`);
  if (bad.length) { console.error(bad.join("; ")); process.exit(1); }' "$out/restarts.json" \
  || fail "the unit's restarts (artifacts/kiosk-boot/journal-units.txt)"
# The session's own lines carry the same journal name as the gave-up line.
grep -q 'tavix-kiosk: cage ended' "$out/journal-tavix-kiosk.txt" \
  || fail "no line of the session under the journal name tavix-kiosk"

step "after giving up: restart refused until reset-failed"
if inside systemctl restart tavix-kiosk.service > "$out/restart-refused.txt" 2>&1; then
  fail "systemctl restart worked before reset-failed; the gave-up text says to reset first"
fi
inside systemctl reset-failed tavix-kiosk.service
inside systemctl restart tavix-kiosk.service || fail "systemctl restart after reset-failed"
inside journalctl -b -u tavix-kiosk.service -o cat --no-pager | grep -c '^Started ' | grep -qx 6 \
  || fail "no sixth start after reset-failed and restart"
echo "reset-failed + restart: started again"
inside systemctl stop tavix-kiosk.service
inside systemctl reset-failed tavix-kiosk.service
inside rm -r /etc/systemd/system/tavix-kiosk.service.d
inside systemctl is-enabled tavix-kiosk.service | grep -qx enabled || fail "the unit is not enabled"
inside systemctl poweroff || true
for _ in $(seq 120); do kill -0 "$nspawn_pid" 2>/dev/null || break; sleep 0.5; done
kill -0 "$nspawn_pid" 2>/dev/null && fail "the container did not power off"
wait "$nspawn_pid" || true
nspawn_pid=""

echo "== [$((SECONDS - started)) s] systemd-nspawn part passed"

# ---- 2. booted in qemu ---------------------------------------------------------------
step "disk image of the tree"
kernel="$(ls "$tree"/boot/vmlinuz-* | sort -V | tail -n 1)"
initrd="$(ls "$tree"/boot/initrd.img-* | sort -V | tail -n 1)"
[ -f "$kernel" ] && [ -f "$initrd" ] || fail "no kernel and initramfs in the tree"
cp "$kernel" "$work/vmlinuz"
cp "$initrd" "$work/initrd.img"
kernel="$work/vmlinuz" initrd="$work/initrd.img"
mkfs.ext4 -q -F -L tavix-root -d "$tree" "$work/disk.raw" 4G
umount "$tree"

step "boot it in qemu (software emulation, -vga virtio, at most $QEMU_SECONDS s)"
qemu-system-x86_64 -machine pc -accel tcg -cpu max -smp 2 -m 2048 -vga virtio -display none -nic none \
  -kernel "$kernel" -initrd "$initrd" -append "root=/dev/vda rw console=ttyS0 quiet systemd.journald.forward_to_console=1" \
  -drive "file=$work/disk.raw,format=raw,if=virtio" \
  -serial "file:$out/qemu-serial.log" -qmp "unix:$work/qmp.sock,server=on,wait=off" \
  > "$out/qemu.log" 2>&1 < /dev/null &
qemu_pid=$!
dump() { node tools/kiosk-test/qmp-screendump.mjs "$work/qmp.sock" "$work/screen.ppm" && convert "$work/screen.ppm" "$1"; }

# The booth's enrollment screen, full screen: hardly any black, no colour
# covering most of the screen (a console is black, a window whose page has not
# been drawn is one flat colour), and the many colours of its picture, card
# and button. Then its texts, read back from the screen: a page painted
# without its glyphs has the same colours. Latin and Chinese, from
# web/index.html: the brand, the title, the code's label, the second button.
texts=(Tavix 激活这台学习舱 一次性激活码 声道试听与设备验收)
booted=$SECONDS shown=""
while ((SECONDS - booted < QEMU_SECONDS)); do
  sleep 10
  kill -0 "$qemu_pid" 2>/dev/null || fail "qemu ended ($(tail -n 3 "$out/qemu.log"))"
  dump "$out/qemu-screen.png" 2>/dev/null || continue
  screen="$(tools/kiosk-test/screen-colours.sh "$out/qemu-screen.png")"
  read -r size black colour share colours <<<"$screen"
  echo "[$((SECONDS - booted)) s] virtual screen: $screen"
  ((black < 10 && share < 80 && colours >= 8)) || continue
  if tools/kiosk-test/screen-texts.sh "$out/qemu-screen.png" "${texts[@]}" > "$out/qemu-screen-text.txt" 2> "$out/qemu-screen-text-missing.txt"; then
    shown=$((SECONDS - booted))
    break
  fi
  echo "[$((SECONDS - booted)) s] $(cat "$out/qemu-screen-text-missing.txt")"
done
cp "$out/qemu-screen.png" "$out/qemu-last-screen.png" 2>/dev/null || true
[ -n "$shown" ] || fail "within $QEMU_SECONDS s the virtual screen never showed the booth's enrollment screen with its texts (artifacts/kiosk-boot/qemu-*.png, qemu-screen-text*.txt, qemu-serial.log)"
rm -f "$out/qemu-screen-text-missing.txt"
echo "the booth fills the virtual screen ($size) after $shown s: $screen"
echo "read back: $(tr '\n' ' ' < "$out/qemu-screen-text.txt")"
# What the session and the booth said about the screen (the journal goes to
# the serial console).
grep -aE 'tavix-kiosk\[' "$out/qemu-serial.log" | tail -n 5 || true
kill "$qemu_pid"; wait "$qemu_pid" 2>/dev/null || true
qemu_pid=""
echo "== [$((SECONDS - started)) s] kiosk boot test passed"
