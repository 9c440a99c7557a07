# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Runs the program once under the emulator and compares the exact bytes of
# both streams, read as hexadecimal so that no line end is translated.
file(MAKE_DIRECTORY ${SCRATCH})
set(output_file ${SCRATCH}/output)
set(command ${EMULATOR} ${PROGRAM})
if(CHECK STREQUAL "full_device")
  set(output_file /dev/full)
  set(reason "Disk full")
elseif(CHECK STREQUAL "output_closed")
  # The Windows program starts with no standard output handle at all.
  set(command sh -c "exec \"$0\" \"$1\" >&-" ${EMULATOR} ${PROGRAM})
  set(reason "Invalid handle")
elseif(CHECK STREQUAL "pipe_with_no_reader")
  # The pipe's read end is closed before the program starts, so no write
  # can race a reader.
  set(command python3 -c [[
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
sys.exit(subprocess.run(sys.argv[1:], stdout=writer).returncode)
]] ${EMULATOR} ${PROGRAM})
  set(reason "Pipe not connected")
endif()
execute_process(COMMAND ${command}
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
  # and the system's own words for the reason, CR LF.
  file(READ ${SCRATCH}/error text)
  string(HEX "raised TEXT_CHANNELS.DEVICE_ERROR : src/text_channels.cpp:" head)
  string(HEX ": standard output: ${reason}" tail)
  if(NOT status EQUAL 1 OR NOT error MATCHES "^0d0a${head}(3[0-9])+${tail}0d0a$")
    message(FATAL_ERROR "status ${status}, error [${text}]")
  endif()
endif()
