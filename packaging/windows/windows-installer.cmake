# The Windows installer beside the Debian package: with TAVIX_WINDOWS_INSTALLER
# (on in the release preset) this build folder also cross-builds the Windows
# host (host/windows, mingw-w64, in <build>/windows) for the same cloud origin
# and makes <build>/tavix-cabin-setup-<version>.exe from it with
# packaging/windows/make-installer.sh.
option(TAVIX_WINDOWS_INSTALLER "Also cross-build the Windows host and its installer (mingw-w64, dotnet, nsis)" OFF)
if(NOT TAVIX_WINDOWS_INSTALLER)
  return()
endif()
include(ExternalProject)

# The WebView2 SDK and libbrotli for Windows, fetched and built into this build folder.
set(TAVIX_WEBVIEW2_SDK ${CMAKE_BINARY_DIR}/webview2-sdk)
set(TAVIX_BROTLI_MINGW ${CMAKE_BINARY_DIR}/brotli-mingw)
add_custom_target(tavix_windows_dependencies
  COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-webview2.sh ${TAVIX_WEBVIEW2_SDK}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/build-brotli-mingw.sh ${TAVIX_BROTLI_MINGW}
  COMMENT "WebView2 SDK and libbrotli for Windows"
  VERBATIM)

set(TAVIX_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(tavix_windows_host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/host/windows
  BINARY_DIR ${TAVIX_WINDOWS_BUILD}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    --toolchain ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DTAVIX_TEST_BUILD=OFF
    -DTAVIX_CLOUD_ORIGIN=${TAVIX_CLOUD_ORIGIN}
    -DWEBVIEW2_SDK_DIR=${TAVIX_WEBVIEW2_SDK}
    -DBROTLI_MINGW_PREFIX=${TAVIX_BROTLI_MINGW}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${TAVIX_WINDOWS_BUILD} --target tavix-cabin --parallel 2
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS tavix_windows_dependencies
  USES_TERMINAL_BUILD ON)

set(TAVIX_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/tavix-cabin-setup-${PROJECT_VERSION}.exe)
add_custom_target(tavix_windows_installer ALL
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/make-installer.sh
    --program ${TAVIX_WINDOWS_BUILD}/tavix-cabin.exe --sdk ${TAVIX_WEBVIEW2_SDK}
    --icon ${TAVIX_WINDOWS_BUILD}/tavix-cabin.ico --out ${CMAKE_BINARY_DIR}
    --notice QRENCODE-NOTICE.txt=${TAVIX_WINDOWS_BUILD}/qrencode/QRENCODE-NOTICE.txt
    --notice BROTLI-LICENSE.txt=${TAVIX_BROTLI_MINGW}/share/doc/brotli/LICENSE
  DEPENDS tavix_windows_host
  BYPRODUCTS ${TAVIX_WINDOWS_SETUP}
  COMMENT "Windows installer ${TAVIX_WINDOWS_SETUP}"
  VERBATIM)
