# Cross build for Windows x86-64 with Debian's mingw-w64 (posix thread model,
# which std::thread and std::future need).
#   cmake -S host/windows -B build-mingw -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" -DTAVIX_TEST_BUILD=ON
# Tests run under wine (CMAKE_CROSSCOMPILING_EMULATOR); see tools/test-extra-wine.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: no libstdc++, libgcc or winpthread DLL to ship or
# to find under wine.
# GCC 12's libstdc++ defines std::type_info::operator== in its static
# library and, for C++23, inline in <typeinfo> as well; the two are the same
# function, so the linker may keep either (fixed in GCC 13).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--allow-multiple-definition")

find_program(TAVIX_WINE NAMES wine64 wine)
if(TAVIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIX_WINE})
endif()
