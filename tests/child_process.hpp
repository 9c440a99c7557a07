// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// Runs the built program as a child under chosen conditions of its standard
// streams and limits, and collects the bytes it wrote and how it ended.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

enum class Stream_Kind : std::uint8_t {
  File,         // a regular file, read back afterwards
  Pipe,         // a pipe the test reads
  Broken_Pipe,  // a pipe whose read end is already closed
  Full_Device,  // /dev/full: every write fails with ENOSPC
  Terminal,     // a pseudo-terminal, read from its master side
  Closed,       // no descriptor at all
};

struct Child_Conditions {
  std::vector<std::string> Arguments;  // after the program's name
  Stream_Kind Output = Stream_Kind::File;
  Stream_Kind Error = Stream_Kind::File;
  bool Input_Closed = false;  // else /dev/null
  bool Empty_Environment = false;
  rlim_t File_Size_Limit = RLIM_INFINITY;
  rlim_t Data_Limit = RLIM_INFINITY;  // RLIMIT_DATA: the heap and private mappings
  // The same addresses on every run (no address space randomisation), so that
  // a traced run's program break is the break of the next run too.
  bool Fixed_Addresses = false;
  // Put before the program's path, e.g. strace and its options. When empty,
  // the command in ZELVOR_1_RUNNER (e.g. valgrind and its options) is used
  // where that command can start.
  std::vector<std::string> Wrapper;
};

struct Child_Outcome {
  std::string Output;  // what a File, Pipe or Terminal received
  std::string Error;
  int Exit_Status = -1;  // -1 unless the child exited
  int Signal = 0;        // the signal that ended the child, if one did
};

// Runs Program, the program's path after the words of the emulator it needs,
// if any. The child starts with every signal at its default disposition and
// none blocked, whatever the test runner's own are.
Child_Outcome Run_Program(const std::vector<std::string>& Program,
                          const Child_Conditions& Conditions);
