#!/usr/bin/env bash
# Installs everything the booth needs to build, run and test on Debian 12.
# Safe to run repeatedly: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake pkg-config ninja-build clang
  libwebkit2gtk-4.1-dev libgtk-3-dev
  libbrotli-dev libsodium-dev nlohmann-json3-dev libgtest-dev googletest
  libqrencode-dev qrencode
  xvfb openbox xdotool wmctrl x11-utils imagemagick
  librsvg2-bin webp
  fonts-wqy-microhei
  emscripten
  chromium
  espeak-ng lame sox
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  pulseaudio pulseaudio-utils
  zbar-tools unicode-data
  dpkg-dev
  lintian cage xwayland grim iproute2 systemd adduser
  clang-16 libclang-rt-16-dev clang-format clang-tidy-16
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64
  nsis  # Windows installer (packaging/windows/, tools/test-extra-windows-installer.sh)
)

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
# where the Windows build and its tests look for it.
if command -v dotnet >/dev/null; then
  ./tools/fetch-webview2.sh build-mingw/webview2-sdk
else
  echo "setup-deps: no dotnet on PATH: the Windows host and its installer cannot be built here" >&2
fi
