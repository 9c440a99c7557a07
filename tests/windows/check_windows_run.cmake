# Runs the program once under the emulator and compares the exact bytes of
# both streams, read as hexadecimal so that no line end is translated.
file(MAKE_DIRECTORY ${SCRATCH})
set(output_file ${SCRATCH}/output)
if(CHECK STREQUAL "full_device")
  set(output_file /dev/full)
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE /dev/null OUTPUT_FILE ${output_file} ERROR_FILE ${SCRATCH}/error
  RESULT_VARIABLE status)
file(READ ${SCRATCH}/error error HEX)

# "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: " in hexadecimal.
set(line "5a656c766f725f313a205a656c766f725f323a205a656c766f725f335f313a205a656c766f725f333a20")
if(CHECK STREQUAL "complete_run")
  file(READ ${output_file} output HEX)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "${line}0d0a" OR NOT error STREQUAL "")
    message(FATAL_ERROR "status ${status}, output ${output}, error ${error}")
  endif()
else()
  # One diagnostic: CR LF, "raised TEXT_CHANNELS.DEVICE_ERROR : ", the place
  # and the reason, CR LF.
  file(READ ${SCRATCH}/error text)
  string(HEX "raised TEXT_CHANNELS.DEVICE_ERROR : src/text_channels.cpp:" head)
  string(HEX ": standard output: No space left on device" tail)
  if(NOT status EQUAL 1 OR NOT error MATCHES "^0d0a${head}(3[0-9])+${tail}0d0a$")
    message(FATAL_ERROR "status ${status}, error [${text}]")
  endif()
endif()
