// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

#include "stream_sink.hpp"

#include <algorithm>
#include <cerrno>

namespace {

// A refusal takes no byte and sets errno. It returns 0 rather than -1: an
// unbuffered glibc cookie stream counts a -1 from its write function as
// bytes written and reports the write as complete.
ssize_t Sink_Write(void* Cookie, const char* Data, std::size_t Size) {
  auto& Sink = *static_cast<Stream_Sink*>(Cookie);
  Sink.Writes.push_back(Size);
  if (Sink.Writes.size() == Sink.Refused_Write) {
    errno = Sink.Error;
    return 0;
  }
  const std::size_t Room = Sink.Capacity - std::min(Sink.Capacity, Sink.Taken.size());
  if (Room == 0) {
    errno = ENOSPC;
    return 0;
  }
  const std::size_t Count = std::min(Size, Room);
  Sink.Taken.append(Data, Count);
  return static_cast<ssize_t>(Count);
}

// The stream is gone either way, as with a real descriptor.
int Sink_Close(void* Cookie) {
  auto& Sink = *static_cast<Stream_Sink*>(Cookie);
  Sink.Closed = true;
  if (Sink.Close_Error != 0) {
    errno = Sink.Close_Error;
    return -1;
  }
  return 0;
}

cookie_io_functions_t Sink_Functions() {
  cookie_io_functions_t Functions{};
  Functions.write = Sink_Write;
  Functions.close = Sink_Close;
  return Functions;
}

}  // namespace

Stream_Sink::Stream_Sink() : Stream(fopencookie(this, "w", Sink_Functions())) {}

Stream_Sink::~Stream_Sink() {
  if (Stream != nullptr && !Closed) {
    static_cast<void>(std::fclose(Stream));  // an in-memory sink: nothing is lost
  }
}
