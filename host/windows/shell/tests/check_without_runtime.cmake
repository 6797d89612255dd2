# The built program on a machine without the WebView2 runtime (wine has
# none): it ends with status 101 and exactly "error while running tavix
# cabin: " and the system's description of "file not found" (what the loader
# answers) on standard error, at once, without a dialog (a dialog would hold
# the program until the timeout). Its imports are system DLLs only: the
# WebView2 loader is loaded at run time, and no MinGW DLL is needed.
#   cmake -DEMULATOR=wine -DPROGRAM=tavix-cabin.exe -DDESCRIBE=describe_error.exe -DOBJDUMP=objdump -P check_without_runtime.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(system_dlls "bcrypt.dll;crypt32.dll;kernel32.dll;msvcrt.dll;ole32.dll;oleaut32.dll;shell32.dll;shlwapi.dll;user32.dll;advapi32.dll;gdi32.dll")
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "tavix-cabin.exe imports ${dll}, which is not a system DLL")
  endif()
endforeach()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "tavix-cabin.exe is not a program of the graphical subsystem")
endif()

execute_process(COMMAND ${EMULATOR} ${DESCRIBE} 80070002 OUTPUT_VARIABLE description COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(expected "error while running tavix cabin: ${description}\n")
if(NOT status EQUAL 101)
  message(FATAL_ERROR "expected status 101, got '${status}' (stderr: ${err})")
endif()
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "expected on standard error:\n[${expected}]\ngot:\n[${err}]")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "expected nothing on standard output, got: ${out}")
endif()
message(STATUS "no runtime: status 101, \"${expected}\"")
