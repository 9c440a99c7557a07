// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The program the tests run, with its emulator if it was built for another
// machine, and what it writes: the line of a complete run and its diagnostics.
#pragma once

#include <string>
#include <vector>

// The program's path after the words of its emulator, if it needs one.
const std::vector<std::string>& Program_Under_Test();
const std::string& Strace_Path();

// The four labels, and the whole output of a complete run.
inline const std::string Line = "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: ";
inline const std::string Complete = Line + "\n";

// The one diagnostic of a failed run. Only the line number of the failed
// write in the source is left open, as Line_Number: Matches takes it for a
// run of digits.
inline const std::string Line_Number = "<line>";
std::string Device_Error(const std::string& Reason);
std::string Program_Error(const std::string& Reason);
bool Matches(const std::string& Text, const std::string& Expected);
