; The booth's Windows installer (NSIS 3, 64-bit Unicode stub). Built by
; packaging/windows/make-installer.sh, which stages the files and passes:
;   VERSION (0.5.13), WINDOWS_VERSION (0.5.13.0), STAGE (staged files),
;   OUTFILE, INSTALLED_KB, ICON, PRODUCT_NAME, APP_ID, PUBLISHER.
; Per machine into Program Files, one Start-menu entry, an uninstaller listed
; under installed programs. The WebView2 runtime is not bundled: the person
; installing is told when it is missing and where it comes from. The user's
; store files and page storage (application data folders named APP_ID) are
; never touched, neither here nor by the uninstaller.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
; Where the WebView2 runtime records its version ("pv"), per machine and per user.
!define WEBVIEW2_CLIENT_KEY "Software\Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
!define WEBVIEW2_PAGE "https://developer.microsoft.com/microsoft-edge/webview2/"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${PRODUCT_NAME}"
ShowInstDetails show
ShowUninstDetails show
AutoCloseWindow true

VIProductVersion "${WINDOWS_VERSION}"
VIFileVersion "${WINDOWS_VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${WINDOWS_VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Sets $R0 to the runtime's version, or to "" when no usable runtime is recorded.
Function FindWebView2Runtime
  StrCpy $R0 ""
  SetRegView 32
  ReadRegStr $R0 HKLM "${WEBVIEW2_CLIENT_KEY}" "pv"
  ${If} $R0 == ""
  ${OrIf} $R0 == "0.0.0.0"
    SetRegView 64
    ReadRegStr $R0 HKLM "${WEBVIEW2_CLIENT_KEY}" "pv"
  ${EndIf}
  ${If} $R0 == ""
  ${OrIf} $R0 == "0.0.0.0"
    ReadRegStr $R0 HKCU "${WEBVIEW2_CLIENT_KEY}" "pv"
  ${EndIf}
  ${If} $R0 == "0.0.0.0"
    StrCpy $R0 ""
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "Install"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\tavix-cabin.exe"
  File "${STAGE}\WebView2Loader.dll"
  SetOutPath "$INSTDIR\notices"
  File "${STAGE}\notices\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT_NAME}.lnk" "$INSTDIR\tavix-cabin.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavix-cabin.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}

  Call FindWebView2Runtime
  ${If} $R0 == ""
    DetailPrint "未找到 Microsoft Edge WebView2 运行时"
    MessageBox MB_YESNO|MB_ICONEXCLAMATION \
      "${PRODUCT_NAME} 已安装，但这台电脑还没有 Microsoft Edge WebView2 运行时，没有它学习舱无法启动。$\r$\n$\r$\nWindows 11 自带这个运行时。Windows 10 请到微软官网下载“常青版引导程序”（Evergreen Bootstrapper）并安装：$\r$\n${WEBVIEW2_PAGE}$\r$\n$\r$\n现在打开这个网页吗？" \
      /SD IDNO IDYES open_page IDNO done
    ; Closed without an answer: nothing to open.
    Goto done
    open_page:
      ExecShell "open" "${WEBVIEW2_PAGE}"
    done:
  ${Else}
    DetailPrint "Microsoft Edge WebView2 运行时：$R0"
  ${EndIf}
SectionEnd

; Removes exactly what the installer put in place. The application data
; folders (store files, page storage) stay: they belong to the booth, not to
; this version of the program.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
  Delete "$INSTDIR\tavix-cabin.exe"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\notices\*.txt"
  RMDir "$INSTDIR\notices"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
