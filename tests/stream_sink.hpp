// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// A stdio stream whose writes land in memory, for driving the text channels
// in-process: it can stop taking bytes after a given count, or refuse one
// chosen write, the way a full disk or a broken device does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

struct Stream_Sink {
  Stream_Sink();
  ~Stream_Sink();
  Stream_Sink(const Stream_Sink&) = delete;  // the stream writes to this object
  Stream_Sink& operator=(const Stream_Sink&) = delete;
  Stream_Sink(Stream_Sink&&) = delete;
  Stream_Sink& operator=(Stream_Sink&&) = delete;

  // A stream writing into this sink, buffered as fopencookie makes it: the
  // channel under test must make it unbuffered. Open for the sink's life
  // unless the code under test closes it.
  std::FILE* Stream;

  std::string Taken;                // every byte the stream accepted
  std::vector<std::size_t> Writes;  // size asked for by each write, in order
  std::size_t Capacity = std::numeric_limits<std::size_t>::max();
  std::size_t Refused_Write = 0;  // 1-based index of a write to refuse; 0: none
  int Error = 0;                  // errno for a refused write
  bool Closed = false;            // whether the stream was closed, by whomever
  int Close_Error = 0;            // errno for a refused close; 0: the close succeeds
};
