# The booth's host program for Windows: what carries over from host/ (app
# rules, asset set, policy, bridge, store) and the Windows shell
# (host/windows/shell/: window, WebView2 adapter), linked into tavix-cabin.exe.

set(WEBVIEW2_SDK_DIR "" CACHE PATH "Unpacked Microsoft.Web.WebView2 package (tools/fetch-webview2.sh)")
set(BROTLI_MINGW_PREFIX "" CACHE PATH "libbrotli built for Windows (tools/build-brotli-mingw.sh)")
set(TAVIX_CLOUD_ORIGIN "http://127.0.0.1:8787" CACHE STRING "Cloud platform origin, e.g. https://cloud.example.com")
if(NOT EXISTS ${WEBVIEW2_SDK_DIR}/build/native/include/WebView2.h)
  message(FATAL_ERROR "WEBVIEW2_SDK_DIR='${WEBVIEW2_SDK_DIR}' holds no build/native/include/WebView2.h")
endif()
if(NOT EXISTS ${BROTLI_MINGW_PREFIX}/include/brotli/decode.h)
  message(FATAL_ERROR "BROTLI_MINGW_PREFIX='${BROTLI_MINGW_PREFIX}' holds no include/brotli/decode.h")
endif()
find_program(NODE_EXECUTABLE node REQUIRED)
set(TAVIX_HOST ${TAVIX_SOURCE_ROOT}/host)
set(TAVIX_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${TAVIX_HOST}/app/app_identity.h.in ${TAVIX_GENERATED}/app/app_identity.h @ONLY)

# ---- libbrotli's decoder and the WebView2 headers ---------------------------------
add_library(tavix_brotli_decoder INTERFACE)
target_include_directories(tavix_brotli_decoder SYSTEM INTERFACE ${BROTLI_MINGW_PREFIX}/include)
target_link_libraries(tavix_brotli_decoder INTERFACE ${BROTLI_MINGW_PREFIX}/lib/libbrotlidec.a
                                                     ${BROTLI_MINGW_PREFIX}/lib/libbrotlicommon.a)
# A system header: it is Microsoft's, used as it is. shell/sdk_shims/ holds
# the one header name Debian's mingw-w64 spells differently.
add_library(tavix_webview2_sdk INTERFACE)
target_include_directories(tavix_webview2_sdk SYSTEM INTERFACE ${WEBVIEW2_SDK_DIR}/build/native/include
                                                               ${CMAKE_CURRENT_SOURCE_DIR}/shell/sdk_shims)
set(TAVIX_WEBVIEW2_LOADER ${WEBVIEW2_SDK_DIR}/build/native/x64/WebView2Loader.dll)

# ---- the web asset set, staged and embedded as on Linux ----------------------------
include(ExternalProject)
set(TAVIX_BUILD_TOOLS ${CMAKE_CURRENT_BINARY_DIR}/build-tools)
ExternalProject_Add(tavix_build_tools
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/build_tools
  BINARY_DIR ${TAVIX_BUILD_TOOLS}
  CMAKE_ARGS -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++ -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TAVIX_BUILD_TOOLS}/embed_assets)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVIX_SOURCE_ROOT}/web/assets.json)
file(READ ${TAVIX_SOURCE_ROOT}/web/assets.json TAVIX_WEB_MANIFEST)
string(JSON TAVIX_WEB_ASSET_COUNT LENGTH "${TAVIX_WEB_MANIFEST}" assets)
math(EXPR TAVIX_WEB_ASSET_LAST "${TAVIX_WEB_ASSET_COUNT} - 1")
set(TAVIX_WEB_ASSETS)
foreach(index RANGE ${TAVIX_WEB_ASSET_LAST})
  string(JSON asset GET "${TAVIX_WEB_MANIFEST}" assets ${index})
  list(APPEND TAVIX_WEB_ASSETS ${asset})
endforeach()
set(TAVIX_WEB_STAGED ${CMAKE_BINARY_DIR}/web)
file(GLOB_RECURSE TAVIX_WEB_SOURCES CONFIGURE_DEPENDS ${TAVIX_SOURCE_ROOT}/web/*)
set(TAVIX_QRENCODE_OUT ${CMAKE_BINARY_DIR}/qrencode)
add_custom_command(
  OUTPUT ${TAVIX_QRENCODE_OUT}/qrencode.mjs
  COMMAND bash tools/build-qrencode.sh ${TAVIX_QRENCODE_OUT}
  DEPENDS ${TAVIX_SOURCE_ROOT}/tools/build-qrencode.sh
  WORKING_DIRECTORY ${TAVIX_SOURCE_ROOT}
  COMMENT "Building the QR encoder module"
  VERBATIM)
add_custom_command(
  OUTPUT ${TAVIX_WEB_STAGED}/.staged
  COMMAND ${NODE_EXECUTABLE} tools/build-web.mjs --out ${TAVIX_WEB_STAGED} --origin ${TAVIX_CLOUD_ORIGIN}
          --qrencode ${TAVIX_QRENCODE_OUT}/qrencode.mjs
  COMMAND ${CMAKE_COMMAND} -E touch ${TAVIX_WEB_STAGED}/.staged
  DEPENDS ${TAVIX_SOURCE_ROOT}/tools/build-web.mjs ${TAVIX_SOURCE_ROOT}/VERSION ${TAVIX_WEB_SOURCES}
          ${TAVIX_QRENCODE_OUT}/qrencode.mjs
  WORKING_DIRECTORY ${TAVIX_SOURCE_ROOT}
  COMMENT "Staging the web assets"
  VERBATIM)
add_custom_command(
  OUTPUT ${TAVIX_GENERATED}/embedded_assets.cpp
  COMMAND ${TAVIX_BUILD_TOOLS}/embed_assets ${TAVIX_WEB_STAGED} ${TAVIX_GENERATED}/embedded_assets.cpp
          ${TAVIX_WEB_ASSETS}
  DEPENDS tavix_build_tools ${TAVIX_WEB_STAGED}/.staged
  COMMENT "Compressing the web assets and computing their script hashes"
  VERBATIM)

# ---- what carries over from host/ ----------------------------------------------------
add_library(tavix_host_core STATIC
  ${TAVIX_HOST}/app/app_context.cpp
  ${TAVIX_HOST}/app/context_thread.cpp
  ${TAVIX_HOST}/app/crash_budget.cpp
  ${TAVIX_HOST}/app/download_names.cpp
  ${TAVIX_HOST}/app/local_answer.cpp
  ${TAVIX_HOST}/app/local_origin.cpp
  ${TAVIX_HOST}/app/navigation_rules.cpp
  ${TAVIX_HOST}/app/uri_parts_plain.cpp
  ${TAVIX_HOST}/assets/asset_lookup.cpp
  ${TAVIX_HOST}/assets/brotli_decode.cpp
  ${TAVIX_HOST}/policy/content_policy.cpp
  ${TAVIX_HOST}/bridge/bridge_reply.cpp
  ${TAVIX_HOST}/bridge/bridge_request.cpp
  ${TAVIX_HOST}/bridge/command_dispatch.cpp
  ${TAVIX_HOST}/bridge/window_state.cpp
  shell/bridge_secret_windows.cpp)
target_include_directories(tavix_host_core PUBLIC ${TAVIX_HOST} ${TAVIX_GENERATED})
target_link_libraries(tavix_host_core PUBLIC tavix_store tavix_brotli_decoder)
target_compile_options(tavix_host_core PRIVATE -Wall -Wextra)

add_library(tavix_embedded_assets STATIC ${TAVIX_GENERATED}/embedded_assets.cpp
                                         ${TAVIX_HOST}/app/embedded_app_context.cpp)
target_link_libraries(tavix_embedded_assets PUBLIC tavix_host_core)
set_source_files_properties(${TAVIX_GENERATED}/embedded_assets.cpp PROPERTIES COMPILE_OPTIONS "-O0;-g0")

# ---- the Windows shell -----------------------------------------------------------------
add_library(tavix_window STATIC shell/main_window.cpp)
target_link_libraries(tavix_window PUBLIC tavix_host_core user32)
target_include_directories(tavix_window PUBLIC shell)
target_compile_options(tavix_window PRIVATE -Wall -Wextra)

add_library(tavix_webview STATIC
  shell/com_object.cpp
  shell/download_placement.cpp
  shell/environment_options.cpp
  shell/page_handlers.cpp
  shell/page_script.cpp
  shell/program_folder.cpp
  shell/start_failure.cpp
  shell/webview_host.cpp
  shell/webview2_loader.cpp)
target_link_libraries(tavix_webview PUBLIC tavix_window tavix_webview2_sdk ole32 oleaut32 shlwapi uuid)
target_compile_options(tavix_webview PRIVATE -Wall -Wextra)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shell/page_script.js)
file(READ shell/page_script.js TAVIX_PAGE_SCRIPT_JS)
configure_file(shell/page_script_text.cpp.in ${TAVIX_GENERATED}/page_script_text.cpp @ONLY)
target_sources(tavix_webview PRIVATE ${TAVIX_GENERATED}/page_script_text.cpp)

# ---- the program -------------------------------------------------------------------------
set(TAVIX_RESOURCE_DESCRIPTION "${TAVIX_PRODUCT_NAME}")
set(TAVIX_RESOURCE_PROGRAM ${TAVIX_PROGRAM_NAME})
configure_file(program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tavix-cabin.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tavix-cabin.rc PROPERTIES
  OBJECT_DEPENDS "${TAVIX_ICON_ICO};${TAVIX_MANIFEST}")
add_executable(tavix-cabin WIN32 shell/main.cpp ${CMAKE_CURRENT_BINARY_DIR}/tavix-cabin.rc)
target_link_libraries(tavix-cabin PRIVATE tavix_webview tavix_embedded_assets)
target_link_options(tavix-cabin PRIVATE -municode)
target_compile_options(tavix-cabin PRIVATE -Wall -Wextra)
# The loader DLL goes beside the program (its notice with it, in the installer).
add_custom_command(TARGET tavix-cabin POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVIX_WEBVIEW2_LOADER} $<TARGET_FILE_DIR:tavix-cabin>/WebView2Loader.dll
  VERBATIM)

if(TAVIX_TEST_BUILD)
  add_subdirectory(shell/tests)
endif()
