// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The program under test and the bytes it writes, shared by the tests that
// run it.
#include "program_under_test.hpp"

#include <cstdlib>

// The program this tree builds, or the one named in ZELVOR_1_PROGRAM (with
// its emulator in ZELVOR_1_EMULATOR), such as the program of an artifact;
// or that of a package installed in the system whose root is
// ZELVOR_1_INSTALLED_IN, which the emulator (qemu-user) is given with -L to
// take the program's libraries and loader from (its environment would not
// reach a child run with none).
const std::vector<std::string>& Program_Under_Test() {
  static const std::vector<std::string> Program = [] {
    const char* Named = std::getenv("ZELVOR_1_PROGRAM");
    const char* Named_Emulator = std::getenv("ZELVOR_1_EMULATOR");
    const char* Root = std::getenv("ZELVOR_1_INSTALLED_IN");
    if (Root != nullptr && *Root != '\0' && Named_Emulator != nullptr) {
      return std::vector<std::string>{Named_Emulator, "-L", Root,
                                      std::string(Root) + "/usr/bin/zelvor_1"};
    }
    const std::string Path = Named != nullptr ? Named : ZELVOR_1_PATH;
    const std::string Emulator =
        Named != nullptr ? (Named_Emulator != nullptr ? Named_Emulator : "") : ZELVOR_1_EMULATOR;
    return Emulator.empty() ? std::vector<std::string>{Path}
                            : std::vector<std::string>{Emulator, Path};
  }();
  return Program;
}

const std::string& Strace_Path() {
  static const std::string Path = STRACE_PATH;
  return Path;
}

namespace {

std::string Diagnostic(const std::string& Full_Name, const std::string& Reason) {
  return "\nraised " + Full_Name + " : src/text_channels.cpp:" + Line_Number +
         ": standard output: " + Reason + "\n";
}

}  // namespace

std::string Device_Error(const std::string& Reason) {
  return Diagnostic("TEXT_CHANNELS.DEVICE_ERROR", Reason);
}

std::string Program_Error(const std::string& Reason) { return Diagnostic("PROGRAM_ERROR", Reason); }

bool Matches(const std::string& Text, const std::string& Expected) {
  const auto Open = Expected.find(Line_Number);
  if (Open == std::string::npos) {
    return Text == Expected;
  }
  const std::string Before = Expected.substr(0, Open);
  const std::string After = Expected.substr(Open + Line_Number.size());
  if (Text.size() <= Before.size() + After.size() || Text.rfind(Before, 0) != 0 ||
      Text.compare(Text.size() - After.size(), After.size(), After) != 0) {
    return false;
  }
  const std::string Digits = Text.substr(Before.size(), Text.size() - Before.size() - After.size());
  return Digits.find_first_not_of("0123456789") == std::string::npos;
}
