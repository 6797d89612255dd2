#!/usr/bin/env bash
# Installs what the booth needs on Debian 12, by need:
#   tools/setup-deps.sh demo   build the booth, run it against the simulator, show it, play its sound
#                              (tools/run-booth.sh)
#   tools/setup-deps.sh [test] the demo's packages and everything the tests use (tools/test-all.sh)
#   tools/setup-deps.sh <need> --list   only print the Debian packages of that need
# Safe to run repeatedly: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
need="${1:-test}"
case "$need" in demo | test) ;; *) echo "usage: $0 [demo|test]" >&2; exit 2 ;; esac

DEMO_PACKAGES=(
  # compiler and build tools; the QR encoder is compiled to JavaScript with emscripten
  # from Debian's source package (dpkg-dev for apt-get source)
  build-essential cmake pkg-config ninja-build emscripten dpkg-dev
  # the engine and the host's libraries; rsvg-convert renders the icons
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libsodium-dev nlohmann-json3-dev librsvg2-bin
  # the simulator's course clips (speech, MP3, cutting)
  espeak-ng lame sox
  # a display where there is none, and the demo's screenshots (import)
  xvfb openbox x11-utils imagemagick fonts-wqy-microhei
  # sound: the media framework's MP3 and sound-server output, a sound server where there is none
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio pulseaudio pulseaudio-utils
)
TEST_PACKAGES=(
  clang libgtest-dev googletest libqrencode-dev qrencode unicode-data
  xdotool wmctrl webp chromium zbar-tools
  clang-16 libclang-rt-16-dev clang-format clang-tidy-16
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64
  nsis  # Windows installer (packaging/windows/, tools/test-extra-windows-installer.sh)
  # the package test: lintian, a throwaway Debian root booted with systemd-nspawn and in qemu
  lintian cage xwayland grim iproute2 systemd adduser debootstrap systemd-container qemu-system-x86 e2fsprogs
  fbterm  # the package's dependency for the kiosk's gave-up note, installed for the package test
  # the kiosk boot test reads the booth's texts back from the virtual screen
  tesseract-ocr tesseract-ocr-chi-sim
  # the TLS test: certificates made at test time, the booth in a mount namespace (unshare)
  openssl util-linux
)
APT_PACKAGES=("${DEMO_PACKAGES[@]}")
[ "$need" = demo ] || APT_PACKAGES+=("${TEST_PACKAGES[@]}")
if [ "${2:-}" = --list ]; then printf '%s\n' "${APT_PACKAGES[@]}"; exit 0; fi

# Another apt run (a parallel set-up, unattended upgrades) is waited for, not failed on.
APT_GET=(apt-get -o DPkg::Lock::Timeout=600)

# Source package index (deb-src), for libqrencode's source (tools/build-qrencode.sh):
# twins of the machine's own binary entries that ship libqrencode-dev.
need_update=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  apt-cache madison libqrencode-dev | grep -q ' Packages$' || $SUDO "${APT_GET[@]}" update -q
  $SUDO ./tools/deb-src-entries.sh libqrencode-dev /etc/apt/sources.list.d/tavix-deb-src
  need_update=1
fi

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})) || ((need_update)); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO "${APT_GET[@]}" update -q
  if ((${#missing[@]})); then
    $SUDO "${APT_GET[@]}" install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

if [ -f package-lock.json ]; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
fi

# The WebView2 SDK for the Windows host, from NuGet through the machine's .NET SDK,
# where the Windows build and its tests look for it. The demo does not build it.
if [ "$need" = demo ]; then
  :
elif command -v dotnet >/dev/null; then
  ./tools/fetch-webview2.sh build-mingw/webview2-sdk
else
  echo "setup-deps: no dotnet on PATH: the Windows host and its installer cannot be built here" >&2
fi
