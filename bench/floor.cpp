// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The floor of a program linked against the shared C++ runtime: the writes
// of floor.c, with a refused one raised and caught, so that it loads and
// binds the runtime as any C++ program that raises does.
#include <csignal>

#include <unistd.h>

namespace {

struct Write_Refused {};

void Put(const char* Text, size_t Length) {
  if (write(1, Text, Length) != static_cast<ssize_t>(Length)) {
    throw Write_Refused{};
  }
}

}  // namespace

int main() {
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  try {
    Put("Zelvor_1: ", 10);
    Put("Zelvor_2: ", 10);
    Put("Zelvor_3_1: ", 12);
    Put("Zelvor_3: ", 10);
    Put("\n", 1);
  } catch (const Write_Refused&) {
    return 1;
  }
  return 0;
}
