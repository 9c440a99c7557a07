// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The built program, run as a child with its standard streams on files,
// pipes, terminals and devices that take or refuse its writes: the exact
// bytes on both streams and the exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.hpp"
#include "program_under_test.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string>& Program = Program_Under_Test();
const std::string& Strace = Strace_Path();

std::vector<std::string> Refusing_Write(int Which) {
  return {Strace, "-qq",         "-o", "/dev/null",
          "-e",   "trace=write", "-e", "inject=write:error=EIO:when=" + std::to_string(Which)};
}

struct Run_Case {
  std::string Name;
  Child_Conditions Conditions;
  std::optional<std::string> Output;  // nullopt: the stream keeps nothing to compare
  std::string Error;                  // the whole of standard error, as Matches takes it
  int Exit_Status;
};

// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest finds a printer by this name
void PrintTo(const Run_Case& Case, std::ostream* Stream) { *Stream << Case.Name; }

class Program_Run : public ::testing::TestWithParam<Run_Case> {};

// Why no pseudo-terminal can be had here, if none can: a chroot may have
// no /dev/pts mounted.
std::optional<std::string> No_Terminal() {
  int Master = -1;
  int Slave = -1;
  if (openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0) {
    return std::string("openpty: ") + std::strerror(errno);
  }
  close(Master);
  close(Slave);
  return std::nullopt;
}

TEST_P(Program_Run, WritesExactlyTheseBytesAndEndsWithThisStatus) {
  const Run_Case& Case = GetParam();
  if (Case.Conditions.Output == Stream_Kind::Terminal ||
      Case.Conditions.Error == Stream_Kind::Terminal) {
    if (const auto Why = No_Terminal()) {
      GTEST_SKIP() << "skipped: no pseudo-terminal to run into: " << *Why;
    }
  }
  const Child_Outcome Outcome = Run_Program(Program, Case.Conditions);
  EXPECT_EQ(Outcome.Signal, 0) << "killed by a signal";
  EXPECT_EQ(Outcome.Exit_Status, Case.Exit_Status);
  if (Case.Output) {
    EXPECT_EQ(Outcome.Output, *Case.Output);
  }
  EXPECT_TRUE(Matches(Outcome.Error, Case.Error))
      << "standard error: \"" << Outcome.Error << "\"\nexpected: \"" << Case.Error << "\"";
}

Child_Conditions Output_On(Stream_Kind Kind) { return {.Output = Kind}; }
// Standard error goes to a pipe here: a file would be held to the limit too.
Child_Conditions File_Limited_To(rlim_t Bytes) {
  return {.Error = Stream_Kind::Pipe, .File_Size_Limit = Bytes};
}

std::vector<std::string> Many_Arguments() {
  constexpr int Count = 5000;
  std::vector<std::string> Arguments;
  Arguments.reserve(Count);
  for (int Index = 0; Index < Count; ++Index) {
    Arguments.push_back("argument-" + std::to_string(Index));
  }
  return Arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Complete, Program_Run,
    ::testing::Values(
        Run_Case{"IntoAFile", {}, Complete, "", 0},
        Run_Case{"IntoAPipe", Output_On(Stream_Kind::Pipe), Complete, "", 0},
        Run_Case{"IntoATerminal", Output_On(Stream_Kind::Terminal), Line + "\r\n", "", 0},
        Run_Case{"WithThousandsOfArguments", {.Arguments = Many_Arguments()}, Complete, "", 0},
        Run_Case{"WithArgumentsThatAreNotText",
                 {.Arguments = {"\xff\xfe", "\x80", "", "-", "--help", "--version"}},
                 Complete,
                 "",
                 0},
        Run_Case{"WithAnEmptyEnvironment", {.Empty_Environment = true}, Complete, "", 0},
        Run_Case{"WithStandardInputClosed", {.Input_Closed = true}, Complete, "", 0},
        Run_Case{"WithStandardErrorClosed", {.Error = Stream_Kind::Closed}, Complete, "", 0},
        Run_Case{"AtAFileSizeLimitOfTheWholeLine", File_Limited_To(43), Complete, "", 0}),
    [](const auto& Info) { return Info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Refused, Program_Run,
    ::testing::Values(
        Run_Case{"OntoAFullDevice", Output_On(Stream_Kind::Full_Device), std::nullopt,
                 Device_Error("No space left on device"), 1},
        Run_Case{"WithStandardOutputClosed", Output_On(Stream_Kind::Closed), std::nullopt,
                 Device_Error("Bad file descriptor"), 1},
        Run_Case{"IntoAPipeWithNoReader", Output_On(Stream_Kind::Broken_Pipe), std::nullopt,
                 Device_Error("Broken pipe"), 1},
        // A first label cut short leaves the column at 1: no line feed.
        Run_Case{"FileSizeLimitZero", File_Limited_To(0), "", Device_Error("File too large"), 1},
        Run_Case{"FileSizeLimitInsideTheFirstLabel", File_Limited_To(5), "Zelvo",
                 Device_Error("File too large"), 1},
        // Past the first label the closing line feed is tried and fails too.
        Run_Case{"FileSizeLimitAfterTheFirstLabel", File_Limited_To(10),
                 "Zelvor_1: ", Program_Error("File too large"), 1},
        Run_Case{"FileSizeLimitInsideALaterLabel", File_Limited_To(25), Line.substr(0, 25),
                 Program_Error("File too large"), 1},
        Run_Case{"FileSizeLimitJustBeforeTheLineFeed", File_Limited_To(42), Line,
                 Program_Error("File too large"), 1},
        Run_Case{"FirstWriteRefused",
                 {.Wrapper = Refusing_Write(1)},
                 "",
                 Device_Error("Input/output error"),
                 1},
        Run_Case{"SecondWriteRefused",
                 {.Wrapper = Refusing_Write(2)},
                 "Zelvor_1: \n",
                 Device_Error("Input/output error"),
                 1},
        Run_Case{"ThirdWriteRefused",
                 {.Wrapper = Refusing_Write(3)},
                 "Zelvor_1: Zelvor_2: \n",
                 Device_Error("Input/output error"),
                 1},
        Run_Case{"FourthWriteRefused",
                 {.Wrapper = Refusing_Write(4)},
                 "Zelvor_1: Zelvor_2: Zelvor_3_1: \n",
                 Device_Error("Input/output error"),
                 1},
        Run_Case{"LineFeedRefused",
                 {.Wrapper = Refusing_Write(5)},
                 Line,
                 Program_Error("Input/output error"),
                 1},
        // Nowhere to say why: the status alone tells.
        Run_Case{"OntoAFullDeviceWithStandardErrorClosed",
                 {.Output = Stream_Kind::Full_Device, .Error = Stream_Kind::Closed},
                 std::nullopt,
                 "",
                 1},
        Run_Case{"OntoAFullDeviceWithStandardErrorAPipeWithNoReader",
                 {.Output = Stream_Kind::Full_Device, .Error = Stream_Kind::Broken_Pipe},
                 std::nullopt,
                 "",
                 1},
        Run_Case{"InsideALaterLabelWithStandardErrorOnAFullDevice",
                 {.Error = Stream_Kind::Full_Device, .File_Size_Limit = 25},
                 Line.substr(0, 25),
                 "",
                 1}),
    [](const auto& Info) { return Info.param.Name; });

// One traced system call: its name, first argument and the rest.
struct Traced_Call {
  std::string Name;
  std::string First_Argument;
  std::string Line;
};

// strace pads the calls to a column before " = result"; the padding goes.
Traced_Call Parse_Call(const std::string& Text) {
  const auto Open = Text.find('(');
  const auto First_End = Text.find_first_of(",)", Open);
  std::string Normalized = Text;
  const auto Equals = Normalized.rfind(" = ");
  if (Equals != std::string::npos) {
    const auto Padding_Start = Normalized.find_last_not_of(' ', Equals) + 1;
    Normalized.erase(Padding_Start, Equals - Padding_Start);
  }
  return {.Name = Text.substr(0, Open),
          .First_Argument = Text.substr(Open + 1, First_End - Open - 1),
          .Line = Normalized};
}

std::vector<Traced_Call> Trace(const std::string& Calls) {
  const std::string Log =
      ::testing::TempDir() + "zelvor_1_trace_" + std::to_string(getpid()) + ".log";
  const Child_Outcome Outcome =
      Run_Program(Program, {.Wrapper = {Strace, "-qq", "-o", Log, "-e", "trace=" + Calls}});
  EXPECT_EQ(Outcome.Exit_Status, 0);
  std::vector<Traced_Call> Traced;
  std::ifstream Stream(Log);
  for (std::string Text; std::getline(Stream, Text);) {
    if (Text.find('(') != std::string::npos && Text.rfind("+++", 0) != 0) {
      Traced.push_back(Parse_Call(Text));
    }
  }
  static_cast<void>(std::remove(Log.c_str()));  // a scratch file; left over, it harms nothing
  return Traced;
}

TEST(Program_System_Calls, ACompleteRunIsFiveWritesToStandardOutput) {
  std::vector<std::string> Writes;
  for (const auto& Each : Trace("write")) {
    Writes.push_back(Each.Line);
  }
  EXPECT_THAT(
      Writes,
      ElementsAre(R"(write(1, "Zelvor_1: ", 10) = 10)", R"(write(1, "Zelvor_2: ", 10) = 10)",
                  R"(write(1, "Zelvor_3_1: ", 12) = 12)", R"(write(1, "Zelvor_3: ", 10) = 10)",
                  R"(write(1, "\n", 1) = 1)"));
}

// Every call that takes a descriptor: none may touch standard input or
// standard error, not even to ask what they are.
TEST(Program_System_Calls, ACompleteRunLeavesStandardInputAndStandardErrorAlone) {
  std::vector<std::string> Touching;
  for (const auto& Each : Trace("%desc")) {
    if (Each.First_Argument == "0" || Each.First_Argument == "2") {
      Touching.push_back(Each.Line);
    }
  }
  EXPECT_THAT(Touching, IsEmpty());
}

}  // namespace
