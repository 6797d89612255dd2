#!/usr/bin/env bash
# The booth's Windows installer under wine, in a fresh wine prefix of its own
# (build-mingw/installer-test/): builds tavix-cabin.exe (the same build folder
# as tools/test-extra-wine.sh) and the installer, then
#   - installs silently (/S): program, WebView2 loader and notices in place,
#     Start-menu entry, uninstaller registered under installed programs;
#   - starts the installed program: wine has no WebView2 runtime, so it must
#     write the start-failure line on standard error and end with 101 without
#     showing any window;
#   - installs with its interface: without a runtime it tells the person, in a
#     box, where the runtime comes from; with a runtime recorded (per machine or
#     per user) it finishes without asking;
#   - uninstalls silently: everything installed is gone, the booth's store
#     files and page storage stay.
# Screens of the installer's box: artifacts/windows-installer/.
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
# Everything runs on a private X display (wine's windows never reach a desktop).
if [ -z "${TAVIX_INSTALLER_TEST_DISPLAY:-}" ]; then
  TAVIX_FORCE_XVFB=1 TAVIX_INSTALLER_TEST_DISPLAY=1 exec ./tools/with-display.sh "$self" "$@"
fi
started=$(date +%s%N)
BUILD_DIR=build-mingw
WORK="$PWD/$BUILD_DIR/installer-test"
ARTIFACTS="$PWD/artifacts/windows-installer"
# The same SDK and libbrotli folders as tools/test-extra-wine.sh, so the two
# scripts share one build of the program whichever runs first.
SDK="$BUILD_DIR/webview2-sdk"
BROTLI="$BUILD_DIR/brotli-mingw"
PRODUCT="Tavix学习舱"
APP_ID="com.velmo.durvo.cabin"
VERSION="$(head -n 1 VERSION)"
# What the program says on a machine without the runtime: its start-failure
# line with the system's description of "file not found" (wine's wording).
EXPECTED_START_FAILURE="error while running tavix cabin: File not found."

passed=0 failed=0
check() {  # check <description> <command...>
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $what"
  else failed=$((failed + 1)); echo "FAILED: $what"; fi
}

# ---- the program and its installer -------------------------------------------------
./tools/fetch-webview2.sh "$SDK"
./tools/build-brotli-mingw.sh "$BROTLI"
cmake -S host/windows -B "$BUILD_DIR" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DTAVIX_TEST_BUILD=ON -DWEBVIEW2_SDK_DIR="$PWD/$SDK" -DBROTLI_MINGW_PREFIX="$PWD/$BROTLI" >/dev/null
cmake --build "$BUILD_DIR" --parallel 2 --target tavix-cabin
built=$(date +%s%N)
setup="$(packaging/windows/make-installer.sh --program "$BUILD_DIR/tavix-cabin.exe" --sdk "$SDK" \
  --icon "$BUILD_DIR/tavix-cabin.ico" --out "$WORK" \
  --notice QRENCODE-NOTICE.txt="$BUILD_DIR/qrencode/QRENCODE-NOTICE.txt" \
  --notice BROTLI-LICENSE.txt="$BROTLI/share/doc/brotli/LICENSE")"
stage="$WORK/installer-stage"

# ---- a fresh prefix -------------------------------------------------------------------
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all
# No .NET or HTML engine prompts, no menu entries or file associations written
# into the user's home, no browser opened from inside a test.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winebrowser.exe=d"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
if [ -d "$WINEPREFIX" ]; then WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true; fi
rm -rf "$WINEPREFIX" "$ARTIFACTS"
mkdir -p "$WINEPREFIX" "$ARTIFACTS"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot </dev/null >/dev/null 2>&1
# The booth's Chinese texts in wine's dialogs (for the screens only).
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
booted=$(date +%s%N)

drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/$PRODUCT"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$PRODUCT.lnk"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$APP_ID"
runtime_key='Software\Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}'
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# A registry key as UTF-8 text (reg's own output loses the Chinese characters).
reg_text() {
  local file="$WORK/key.reg"
  rm -f "$file"
  wine reg export "$1" "$(wine winepath -w "$file" 2>/dev/null | tr -d '\r')" >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}

# ---- silent install ------------------------------------------------------------------
install_status=0
wine "$setup" /S </dev/null >/dev/null 2>&1 || install_status=$?
check "silent install ends with 0" [ "$install_status" -eq 0 ]
same_file() { cmp -s "$1" "$2"; }
check "program installed unchanged" same_file "$stage/tavix-cabin.exe" "$installed/tavix-cabin.exe"
check "WebView2 loader beside it" same_file "$SDK/build/native/x64/WebView2Loader.dll" "$installed/WebView2Loader.dll"
for notice in "$stage"/notices/*.txt; do
  check "notice $(basename "$notice") installed" same_file "$notice" "$installed/notices/$(basename "$notice")"
done
check "loader licence among the notices" same_file "$SDK/LICENSE.txt" "$installed/notices/WEBVIEW2-LOADER-LICENSE.txt"
check "uninstaller in place" [ -f "$installed/uninstall.exe" ]
check "Start-menu entry for all users" [ -f "$shortcut" ]
registered="$(reg_text "$uninstall_key" || true)"
has_line() { grep -qxF "$1" <<<"$registered"; }
check "listed under installed programs by its product name" has_line "\"DisplayName\"=\"$PRODUCT\""
check "listed with its version" has_line "\"DisplayVersion\"=\"$VERSION\""
check "uninstaller registered" has_line "\"UninstallString\"=\"\\\"C:\\\\Program Files\\\\$PRODUCT\\\\uninstall.exe\\\"\""

# ---- the installed program on a machine without the WebView2 runtime ---------------
run_program() {
  local before after seen=0 pid status=0 n
  before="$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)"
  wine "C:\\Program Files\\$PRODUCT\\tavix-cabin.exe" </dev/null >"$WORK/program.out" 2>"$WORK/program.err" &
  pid=$!
  # Any window that appears while it runs (its own or an error box) counts.
  for n in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    after="$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)"
    [ "$after" != "$before" ] && seen=1
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "$ARTIFACTS/program-still-running.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  echo "$status $seen" >"$WORK/program.result"
}
run_program
read -r program_status program_windows <"$WORK/program.result"
check "installed program ends with 101 (got $program_status)" [ "$program_status" -eq 101 ]
check "installed program shows no window" [ "$program_windows" -eq 0 ]
error_text="$(cat "$WORK/program.err")"
check "start failure on standard error: '$error_text'" [ "$error_text" = "$EXPECTED_START_FAILURE" ]
check "nothing on standard output" [ ! -s "$WORK/program.out" ]

# ---- the interface install tells about a missing runtime ---------------------------
# Runs the installer with its window; answers "no" (N) when its box appears.
# Prints "box" or "no box" and the installer's status.
interactive_install() {
  local pid box=0 status=0 n win
  wine "$setup" </dev/null >/dev/null 2>&1 &
  pid=$!
  for n in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    # The installer's main window is titled "<name> 安装: <page>"; its box "<name> 安装".
    win="$(xdotool search --onlyvisible --name "^$PRODUCT 安装\$" 2>/dev/null | head -n 1)"
    if [ -n "$win" ]; then
      box=1
      sleep 0.5
      import -window "$win" "$ARTIFACTS/$1.png" 2>/dev/null || true
      xdotool windowactivate --sync "$win" key --clearmodifiers n 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  for n in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; status=124; }
  wait "$pid" || status=$?
  if ((box)); then echo "box $status"; else echo "no-box $status"; fi
}
set_runtime() {  # set_runtime <root key> <registry view: 32|64> <pv or "">
  if [ -n "$3" ]; then
    wine reg add "$1\\$runtime_key" /v pv /d "$3" /f "/reg:$2" >/dev/null 2>&1
  else
    wine reg delete "$1\\$runtime_key" /f "/reg:$2" >/dev/null 2>&1 || true
  fi
}
# One row per machine state: where a runtime version is recorded, and whether the installer must ask.
while IFS='|' read -r name root view pv expected; do
  set_runtime "$root" "$view" "$pv"
  read -r outcome status <<<"$(interactive_install "$name")"
  check "installer with $name: $expected (got $outcome, status $status)" \
    [ "$outcome $status" = "$expected 0" ]
  set_runtime "$root" "$view" ""
done <<'TABLE'
no-runtime|HKLM|32||box
runtime-version-0.0.0.0|HKLM|32|0.0.0.0|box
runtime-per-machine|HKLM|32|131.0.2903.40|no-box
runtime-per-user|HKCU|64|131.0.2903.40|no-box
TABLE
check "interface install leaves the program in place" same_file "$stage/tavix-cabin.exe" "$installed/tavix-cabin.exe"

# ---- silent uninstall keeps the booth's data ------------------------------------------
folder_of() { unix_path "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
roaming="$(folder_of APPDATA)" local_data="$(folder_of LOCALAPPDATA)"
planted=(
  "$roaming/$APP_ID/cabin-activation-v1.json"
  "$local_data/$APP_ID/cabin-activation-v1.json"
  "$local_data/$APP_ID/cabin-installation-v1.txt"
  "$local_data/$APP_ID/webview/EBWebView/Default/Local Storage/leveldb/000003.log"
)
for f in "${planted[@]}"; do
  mkdir -p "$(dirname "$f")"
  printf 'planted %s\n' "$(basename "$f")" >"$f"
done
uninstall_status=0
wine "C:\\Program Files\\$PRODUCT\\uninstall.exe" /S </dev/null >/dev/null 2>&1 || uninstall_status=$?
check "silent uninstall starts" [ "$uninstall_status" -eq 0 ]
# The uninstaller runs from a copy of itself in the temporary folder; wait for it.
for _ in $(seq 300); do [ -e "$installed" ] || break; sleep 0.1; done
check "program folder removed" [ ! -e "$installed" ]
check "Start-menu entry removed" [ ! -e "$shortcut" ]
check "no longer listed under installed programs" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
for f in "${planted[@]}"; do
  check "kept ${f#"$drive_c/"}" grep -qxF "planted $(basename "$f")" "$f"
done

# ---- figures -----------------------------------------------------------------------
ended=$(date +%s%N)
echo "windows installer: $(stat -c %s "$setup") bytes; installed: $(du -sk --apparent-size "$stage" | cut -f1) KiB" \
  "(program $(stat -c %s "$stage/tavix-cabin.exe") bytes)"
echo "windows installer test: build $(((built - started) / 1000000)) ms, prefix $(((booted - built) / 1000000)) ms," \
  "checks $(((ended - booted) / 1000000)) ms, total $(((ended - started) / 1000000)) ms"
echo "windows installer: $passed passed, $failed failed"
((failed == 0))
