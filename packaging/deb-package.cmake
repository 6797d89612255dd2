# The booth's Debian package, made by CPack from the install rules of the
# build folder it is run in:
#   TAVIX_CLOUD_ORIGIN=https://cloud.example.com cmake --workflow --preset release
#   cmake --build <build folder> --target package        (a development build folder)
# A test build makes no package: its control channel never ships.
# It carries the program with its desktop entry and icons (host/), the kiosk
# session (kiosk/), the manual page, the changelog, the copyright file and the
# notice of the embedded QR library.
if(TAVIX_TEST_BUILD)
  return()
endif()
include(GNUInstallDirs)

set(TAVIX_PACKAGE_NAME tavix-cabin)
set(TAVIX_PACKAGE_CONTACT "Tavix booth maintainers <booth@tavix.invalid>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(TAVIX_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(TAVIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${TAVIX_PACKAGE_NAME})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog's date follows SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP TAVIX_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${TAVIX_PACKAGING_OUT}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavix-cabin.1.in ${TAVIX_PACKAGING_OUT}/tavix-cabin.1 @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(TAVIX_PACKAGE_DOCS)
foreach(doc changelog tavix-cabin.1)
  # -n: no name or time stamp in the header, so the same text gives the same bytes.
  add_custom_command(
    OUTPUT ${TAVIX_PACKAGING_OUT}/${doc}.gz
    COMMAND ${GZIP_EXECUTABLE} -9nkf ${TAVIX_PACKAGING_OUT}/${doc}
    DEPENDS ${TAVIX_PACKAGING_OUT}/${doc}
    VERBATIM)
  list(APPEND TAVIX_PACKAGE_DOCS ${TAVIX_PACKAGING_OUT}/${doc}.gz)
endforeach()
add_custom_target(tavix_package_docs ALL DEPENDS ${TAVIX_PACKAGE_DOCS})

install(FILES ${TAVIX_PACKAGING_OUT}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${TAVIX_DOC_DIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/build-qrencode.sh)
  install(FILES ${CMAKE_BINARY_DIR}/qrencode/QRENCODE-NOTICE.txt DESTINATION ${TAVIX_DOC_DIR})
endif()
install(FILES ${TAVIX_PACKAGING_OUT}/tavix-cabin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/kiosk/kiosk-session ${PROJECT_SOURCE_DIR}/kiosk/kiosk-gave-up DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/${TAVIX_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/kiosk/tavix-kiosk.service ${PROJECT_SOURCE_DIR}/kiosk/tavix-kiosk-gave-up.service
        DESTINATION lib/systemd/system)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAVIX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVIX_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "station program of the Tavix learning cabin")
set(CPACK_PACKAGE_DESCRIPTION
  "The booth program of a Tavix learning cabin: one window with the booth's\n"
  "interface, which enrolls the booth with its cloud service, hands listening\n"
  "sessions over to students by QR code, runs the cloud's listening player and\n"
  "reports each session, and runs the installer's device acceptance.\n"
  "\n"
  "The tavix-kiosk service turns a Debian PC into a booth: it shows the booth\n"
  "full screen in a Wayland kiosk (cage) on the first console.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the program itself (dpkg-shlibdeps), plus what it needs at
# run time without linking to it: the media framework's plugins for the MP3
# clips and music and its sound-server output, a sound server, TLS for the
# cloud, a font with the interface's Chinese characters, the kiosk's
# compositor with the X server it insists on, and what the kiosk's login
# session stands on: the PAM module that registers it with logind (which hands
# cage the seat) and the system bus they talk over; and fbterm, which shows the
# kiosk's Chinese gave-up note on the first console (the text console has no
# Chinese glyphs).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio, pulseaudio | pipewire-pulse, glib-networking, fonts-wqy-microhei | fonts-noto-cjk, cage, xwayland, libpam-systemd, dbus, fbterm, adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_LIST_DIR}/postinst ${CMAKE_CURRENT_LIST_DIR}/prerm ${CMAKE_CURRENT_LIST_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
