# Checks that the Windows program carries its resources: the version
# information, the application manifest with the UTF-8 code page and
# per-monitor DPI awareness, and the product icon in every size.
#   cmake -DOBJDUMP=... -DWINDRES=... -DPROGRAM=store-cli.exe -DVERSION=0.5.13.0 -P check_resources.cmake
foreach(variable OBJDUMP WINDRES PROGRAM VERSION)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

# The resource section as a resource script.
execute_process(COMMAND ${WINDRES} --input-format=coff --output-format=rc -i ${PROGRAM}
  OUTPUT_VARIABLE script ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "windres cannot read the resources of ${PROGRAM}: ${errors}")
endif()

# windres lists the numbers as "0, 5, 13, 0".
string(REPLACE "." ", " version_list "${VERSION}")
foreach(needle "1 VERSIONINFO" "FILEVERSION ${version_list}" "PRODUCTVERSION ${version_list}"
               "VALUE \"FileVersion\", \"${VERSION}\"" "1 14 /* RT_GROUP_ICON */" "1 24 /* RT_MANIFEST */")
  string(FIND "${script}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the resources of ${PROGRAM} lack ${needle}")
  endif()
endforeach()

# The manifest's text: the resource script prints it byte by byte, so it is
# looked for in the program file itself.
file(READ ${PROGRAM} program HEX)
foreach(needle
    "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>"
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>")
  string(HEX "${needle}" needle_hex)
  string(FIND "${program}" "${needle_hex}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manifest of ${PROGRAM} lacks ${needle}")
  endif()
endforeach()

# One icon image per rendered size (16, 24, 32, 48, 64 and 256 pixels).
string(REGEX MATCHALL "[0-9]+ 3 /\\* RT_ICON \\*/" icons "${script}")
list(LENGTH icons icon_count)
if(NOT icon_count EQUAL 6)
  message(FATAL_ERROR "expected 6 icon images in ${PROGRAM}, found ${icon_count}")
endif()
message(STATUS "resources of ${PROGRAM}: version ${VERSION}, manifest, ${icon_count} icon images")
