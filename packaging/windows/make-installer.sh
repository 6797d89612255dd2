#!/usr/bin/env bash
# Builds the booth's Windows installer, tavix-cabin-setup-<version>.exe, with
# Debian's makensis from a Windows build's output:
#
#   packaging/windows/make-installer.sh --program <tavix-cabin.exe> --sdk <webview2 sdk dir>
#       --icon <tavix-cabin.ico> --out <dir> [--notice <name>.txt=<file>]...
#
# --sdk is a folder made by tools/fetch-webview2.sh (the x64 loader DLL and its
# licence come from it). --notice installs a notice of something the program
# embeds under <name>.txt (QRENCODE-NOTICE.txt from tools/build-qrencode.sh,
# libbrotli's licence from tools/build-brotli-mingw.sh, ...); the booth's own copyright
# file, the Windows build's notice and mingw-w64's runtime notice are always
# added. Prints the installer's path.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

program="" sdk="" icon="" out="" notices=()
while (($#)); do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --sdk) sdk="$2"; shift 2 ;;
    --icon) icon="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --notice) notices+=("$2"); shift 2 ;;
    *) echo "make-installer: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$program" ] && [ -n "$sdk" ] && [ -n "$icon" ] && [ -n "$out" ] || {
  echo "usage: $0 --program <exe> --sdk <dir> --icon <ico> --out <dir> [--notice <name>.txt=<file>]..." >&2
  exit 2
}
command -v makensis >/dev/null || { echo "make-installer: makensis missing (Debian package nsis)" >&2; exit 1; }

version="$(head -n 1 "$root/VERSION")"
# The identity the Linux build uses too (cmake/identity.cmake).
identity() { sed -nE "s/^set\($1 \"([^\"]*)\"\).*/\1/p" "$root/cmake/identity.cmake"; }
product="$(identity TAVIX_PRODUCT_NAME)" app_id="$(identity TAVIX_APP_ID)"
[ -n "$product" ] && [ -n "$app_id" ] || { echo "make-installer: cannot read the identity from cmake/identity.cmake" >&2; exit 1; }

loader="$sdk/build/native/x64/WebView2Loader.dll"
for n in "${notices[@]}"; do
  case "$n" in *.txt=?*) ;; *) echo "make-installer: --notice takes <name>.txt=<file>, not $n" >&2; exit 2 ;; esac
done
for f in "$program" "$loader" "$sdk/LICENSE.txt" "$icon" "${notices[@]#*=}"; do
  [ -f "$f" ] || { echo "make-installer: missing $f" >&2; exit 1; }
done

mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$out/installer-stage"
rm -rf "$stage"
mkdir -p "$stage/notices"
cp "$program" "$stage/tavix-cabin.exe"
# Symbols stay in the build folder; what ships is the program alone.
x86_64-w64-mingw32-strip --strip-all "$stage/tavix-cabin.exe"
cp "$loader" "$stage/WebView2Loader.dll"
cp "$root/packaging/copyright" "$stage/notices/COPYRIGHT.txt"
cp "$here/WINDOWS-NOTICE.txt" "$stage/notices/WINDOWS-NOTICE.txt"
cp "$sdk/LICENSE.txt" "$stage/notices/WEBVIEW2-LOADER-LICENSE.txt"
# The program links mingw-w64's C runtime and winpthreads statically.
cp /usr/share/doc/mingw-w64-common/copyright "$stage/notices/MINGW-W64-COPYRIGHT.txt"
for n in "${notices[@]}"; do
  cp "${n#*=}" "$stage/notices/${n%%=*}"
done

setup="$out/tavix-cabin-setup-$version.exe"
installed_kb="$(du -sk --apparent-size "$stage" | cut -f1)"
makensis -V2 -INPUTCHARSET UTF8 -NOCD \
  -DVERSION="$version" -DWINDOWS_VERSION="$version.0" \
  -DPRODUCT_NAME="$product" -DAPP_ID="$app_id" -DPUBLISHER="Tavix cabin developers" \
  -DSTAGE="$stage" -DOUTFILE="$setup" -DICON="$(cd "$(dirname "$icon")" && pwd)/$(basename "$icon")" \
  -DINSTALLED_KB="$installed_kb" \
  "$here/tavix-cabin.nsi" >&2
echo "$setup"
