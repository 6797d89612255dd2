#!/usr/bin/env bash
# Fetches the WebView2 SDK (NuGet package Microsoft.Web.WebView2, one pinned
# version) with the machine's own .NET SDK and unpacks the parts the Windows
# host needs:
#
#   tools/fetch-webview2.sh <dest-dir>
#     <dest-dir>/build/native/include/WebView2.h (and WebView2EnvironmentOptions.h)
#     <dest-dir>/build/native/x64/WebView2Loader.dll (and its import library)
#     <dest-dir>/LICENSE.txt, <dest-dir>/NOTICE.txt
#     <dest-dir>/microsoft.web.webview2.<version>.nupkg (the checked package)
#
# The package source is whatever the machine's NuGet configuration names; the
# package is checked against the SHA-256 below before anything is unpacked.
# Does nothing when <dest-dir> already holds the package with that hash and
# the files above. Nothing of the SDK is kept in the repository.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <dest-dir>" >&2; exit 2; }

readonly PACKAGE=Microsoft.Web.WebView2
readonly VERSION=1.0.2903.40
readonly SHA256=ef128016dd1e51c59178c827ed5b8aa3322c57afa8675d930f8109505542ad74
readonly NUPKG="microsoft.web.webview2.$VERSION.nupkg"
# What the host build and the installer use; the rest of the package (.NET
# assemblies, the static loader that GNU ld cannot link) stays out.
readonly WANTED=(LICENSE.txt NOTICE.txt build/native/include
  build/native/x64/WebView2Loader.dll build/native/x64/WebView2Loader.dll.lib)
readonly REQUIRED=(build/native/include/WebView2.h build/native/x64/WebView2Loader.dll LICENSE.txt)

mkdir -p "$1"
dest="$(cd "$1" && pwd)"

complete() {
  local dir="$1" f
  [ -f "$dir/$NUPKG" ] || return 1
  for f in "${REQUIRED[@]}"; do [ -f "$dir/$f" ] || return 1; done
  [ "$(sha256sum "$dir/$NUPKG" | cut -d' ' -f1)" = "$SHA256" ]
}
if complete "$dest"; then
  echo "fetch-webview2: $PACKAGE $VERSION already in $dest" >&2
  exit 0
fi

command -v dotnet >/dev/null || {
  echo "fetch-webview2: no dotnet on PATH; the WebView2 SDK comes from NuGet through the .NET SDK" >&2
  exit 1
}
export DOTNET_NOLOGO=1 DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1

work="$(mktemp -d "$(dirname "$dest")/.fetch-webview2.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# A packages folder of this run's own, so the user's NuGet package cache stays as it was.
export NUGET_PACKAGES="$work/nuget-packages"

if dotnet package download --help >/dev/null 2>&1; then
  dotnet package download "$PACKAGE@$VERSION" --output "$work/download" --verbosity quiet >&2
else
  # Older .NET SDKs: restore a throwaway project that only downloads the package.
  mkdir -p "$work/project"
  cat >"$work/project/fetch.csproj" <<EOF
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup><TargetFramework>netstandard2.0</TargetFramework></PropertyGroup>
  <ItemGroup><PackageDownload Include="$PACKAGE" Version="[$VERSION]" /></ItemGroup>
</Project>
EOF
  dotnet restore "$work/project/fetch.csproj" --packages "$work/download" --verbosity quiet >&2
fi

nupkg="$(find "$work/download" -iname "$NUPKG" -print -quit)"
[ -n "$nupkg" ] || { echo "fetch-webview2: the download holds no $NUPKG" >&2; exit 1; }
actual="$(sha256sum "$nupkg" | cut -d' ' -f1)"
if [ "$actual" != "$SHA256" ]; then
  echo "fetch-webview2: $NUPKG has SHA-256 $actual, expected $SHA256; refusing it" >&2
  exit 1
fi

# Unpacked from the checked package itself (not from the client's own unpacking).
mkdir -p "$work/unpacked"
cp "$nupkg" "$work/unpacked/$NUPKG"
(cd "$work/unpacked" && cmake -E tar xf "$NUPKG" "${WANTED[@]}")
complete "$work/unpacked" || { echo "fetch-webview2: $NUPKG lacks the expected files" >&2; exit 1; }

# Replaces only a folder this script made (or an empty one), never anything else.
if [ -n "$(ls -A "$dest")" ] && ! compgen -G "$dest/microsoft.web.webview2.*.nupkg" >/dev/null; then
  echo "fetch-webview2: $dest holds other files; give an empty or SDK folder" >&2
  exit 1
fi
rm -rf "$dest"
mv "$work/unpacked" "$dest"
echo "fetch-webview2: $PACKAGE $VERSION (SHA-256 checked) in $dest" >&2
