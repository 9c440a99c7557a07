// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

/* The floor: the least a program can do for the same job. It ignores the
 * same two signals, makes the same five writes to standard output and fails
 * with status 1 on the first one refused; it has no diagnostic text. */
#include <signal.h>
#include <unistd.h>

static int put(const char* text, size_t length) {
  return write(1, text, length) == (ssize_t)length;
}

int main(void) {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  if (!put("Zelvor_1: ", 10) || !put("Zelvor_2: ", 10) || !put("Zelvor_3_1: ", 12) ||
      !put("Zelvor_3: ", 10) || !put("\n", 1)) {
    return 1;
  }
  return 0;
}
