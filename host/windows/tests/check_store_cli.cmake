# Runs the store's command-line driver under the emulator against the user's
# own store folders (the wine prefix's), through all four commands.
#   cmake -DEMULATOR=wine -DPROGRAM=store-cli.exe -DPRODUCT=... -DVERSION=0.5.13.0 -P check_store_cli.cmake
foreach(variable PROGRAM PRODUCT VERSION)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

# Runs the driver; `expect_status` and `expect_output` (standard output, or
# standard error for a failure) must match exactly.
function(run_cli expect_status expect_output)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN} TIMEOUT 60
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(expect_status EQUAL 0)
    set(answer "${out}")
  else()
    set(answer "${err}")
  endif()
  if(NOT status EQUAL expect_status OR NOT answer STREQUAL expect_output)
    message(FATAL_ERROR "store-cli ${ARGN}: status ${status}, expected ${expect_status}\n"
                        "answer:   ${answer}\nexpected: ${expect_output}\nstderr: ${err}")
  endif()
endfunction()

set(activation [=[{"activation":{"campusName":"北区校园","apiBase":"https://cloud.example.com/api/v1","deviceId":"dev-cli","deviceSecret":"secret-cli","wordLabUrl":"https://cloud.example.com/word-lab/"}}]=])
set(loaded [=[{"activatedAt":null,"apiBase":"https://cloud.example.com/api/v1","campusId":null,"campusName":"北区校园","deviceId":"dev-cli","deviceLabel":null,"deviceSecret":"secret-cli","tenantName":null,"wordLabUrl":"https://cloud.example.com/word-lab/"}]=])
set(blank [=[{"activation":{"apiBase":"https://cloud.example.com/api/v1","deviceId":" ","deviceSecret":"s","wordLabUrl":"w"}}]=])

run_cli(0 "${PRODUCT} ${VERSION}" --version)
run_cli(0 "null" clear_cabin_activation)
run_cli(0 "null" load_cabin_activation)
run_cli(0 "null" save_cabin_activation "${activation}")
run_cli(0 "${loaded}" load_cabin_activation)
run_cli(1 "学习舱激活信息不完整" save_cabin_activation "${blank}")
run_cli(0 "null" clear_cabin_activation)
run_cli(0 "null" load_cabin_activation)

# The installation id outlives clear; two calls answer the same id.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} get_or_create_cabin_installation_id TIMEOUT 60
  OUTPUT_VARIABLE first RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT first MATCHES "^\"[A-Za-z0-9._:-]+\"$")
  message(FATAL_ERROR "get_or_create_cabin_installation_id answered ${status}: ${first}")
endif()
run_cli(0 "${first}" get_or_create_cabin_installation_id [=[{"legacyInstallationId":"legacy-installation-1"}]=])
message(STATUS "store-cli ran the four commands; installation id ${first}")
