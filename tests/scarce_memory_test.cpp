// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The program with little or no memory left: under every data limit at which
// a complete run succeeds, and with every allocation refused from any point of
// a run on, a refused write ends with the bytes and status it ends with when
// memory is plentiful.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "program_under_test.hpp"

namespace {

using ::testing::IsEmpty;

constexpr rlim_t Kibibyte = 1024;
constexpr rlim_t Step = 4 * Kibibyte;
constexpr rlim_t Scanned_Above_The_Least = 256 * Kibibyte;
constexpr rlim_t Largest_Least_Limit = 16 * Kibibyte * Kibibyte;  // far above any start-up

// A run that fails, and how it ends when memory is plentiful.
struct Failing_Run {
  std::string Name;
  Child_Conditions Conditions;
  std::optional<std::string> Output;  // nullopt: a device that keeps nothing
  std::string Error;
};

// Standard error on a pipe: a file would be held to the file size limit too.
Child_Conditions File_Limited_To(rlim_t Bytes) {
  return {.Error = Stream_Kind::Pipe, .File_Size_Limit = Bytes};
}

const std::vector<Failing_Run>& Failing_Runs() {
  static const std::vector<Failing_Run> Runs = {
      {.Name = "onto a full device",
       .Conditions = {.Output = Stream_Kind::Full_Device},
       .Output = std::nullopt,
       .Error = Device_Error("No space left on device")},
      {.Name = "the first label refused",
       .Conditions = File_Limited_To(0),
       .Output = "",
       .Error = Device_Error("File too large")},
      {.Name = "the third label refused",
       .Conditions = File_Limited_To(20),
       .Output = Line.substr(0, 20),
       .Error = Program_Error("File too large")},
      {.Name = "the closing line feed refused",
       .Conditions = File_Limited_To(42),
       .Output = Line,
       .Error = Program_Error("File too large")},
  };
  return Runs;
}

// Runs the program under Scarcity (a data limit, a wrapper that refuses
// memory) on top of Conditions.
Child_Outcome Run_Under(const Child_Conditions& Scarcity, Child_Conditions Conditions) {
  Conditions.Data_Limit = Scarcity.Data_Limit;
  Conditions.Fixed_Addresses = Scarcity.Fixed_Addresses;
  Conditions.Wrapper = Scarcity.Wrapper;
  Child_Outcome Outcome = Run_Program(Program_Under_Test(), Conditions);
  // Before the program starts, strace warns that a 64-bit break it is to
  // return would not fit a 32-bit process. That line is strace's own.
  const std::string Own = Strace_Path() + ": Injected return value ";
  if (!Scarcity.Wrapper.empty() && Outcome.Error.rfind(Own, 0) == 0) {
    Outcome.Error.erase(0, Outcome.Error.find('\n') + 1);
  }
  return Outcome;
}

bool Completes(const Child_Conditions& Scarcity) {
  const Child_Outcome Outcome = Run_Under(Scarcity, {});
  return Outcome.Signal == 0 && Outcome.Exit_Status == 0 && Outcome.Output == Complete &&
         Outcome.Error.empty();
}

std::string Describe(const Child_Outcome& Outcome) {
  std::ostringstream Text;
  Text << "status " << Outcome.Exit_Status << ", signal " << Outcome.Signal << ", output \""
       << Outcome.Output << "\", error \"" << Outcome.Error << "\"";
  return Text.str();
}

// Each failing run under Scarcity that does not end as it should, described.
std::vector<std::string> Mismatches_Under(const Child_Conditions& Scarcity,
                                          const std::string& Scarcity_Name) {
  std::vector<std::string> Mismatches;
  for (const Failing_Run& Run : Failing_Runs()) {
    const Child_Outcome Outcome = Run_Under(Scarcity, Run.Conditions);
    const bool Right = Outcome.Signal == 0 && Outcome.Exit_Status == 1 &&
                       (!Run.Output || Outcome.Output == *Run.Output) &&
                       Matches(Outcome.Error, Run.Error);
    if (!Right) {
      Mismatches.push_back(Scarcity_Name + ", " + Run.Name + ": " + Describe(Outcome));
    }
  }
  return Mismatches;
}

TEST(Scarce_Memory, ARefusedWriteEndsAlikeUnderEveryDataLimitAtWhichARunCompletes) {
  rlim_t Least = Step;
  while (Least <= Largest_Least_Limit && !Completes({.Data_Limit = Least})) {
    Least += Step;
  }
  ASSERT_LE(Least, Largest_Least_Limit) << "no data limit up to 16 MiB lets a run complete";
  RecordProperty("least_data_limit_kib", std::to_string(Least / Kibibyte));

  std::vector<std::string> Mismatches;
  for (rlim_t Limit = Least; Limit <= Least + Scanned_Above_The_Least; Limit += Step) {
    const std::string Name = "data limit " + std::to_string(Limit / Kibibyte) + " KiB";
    if (!Completes({.Data_Limit = Limit})) {
      Mismatches.push_back(Name + ": a complete run fails above the least limit");
    }
    for (auto& Mismatch : Mismatches_Under({.Data_Limit = Limit}, Name)) {
      Mismatches.push_back(Mismatch);
    }
  }
  EXPECT_THAT(Mismatches, IsEmpty()) << "least limit: " << Least / Kibibyte << " KiB";
}

// The calls that ask the kernel for memory: brk, and mmap (mmap2 where the
// program is a 32-bit one).
const std::string Memory_Calls = "brk,mmap,mmap2";

// One memory request of a traced run: the call and what it returned.
struct Memory_Request {
  std::string Call;
  std::string Result;
};

std::vector<Memory_Request> Memory_Requests_Of_A_Run() {
  const std::string Log =
      ::testing::TempDir() + "zelvor_1_memory_" + std::to_string(getpid()) + ".log";
  const Child_Outcome Outcome =
      Run_Program(Program_Under_Test(),
                  {.Fixed_Addresses = true,
                   .Wrapper = {Strace_Path(), "-qq", "-o", Log, "-e", "trace=" + Memory_Calls}});
  EXPECT_EQ(Outcome.Exit_Status, 0);
  std::vector<Memory_Request> Requests;
  std::ifstream Stream(Log);
  for (std::string Text; std::getline(Stream, Text);) {
    const auto Open = Text.find('(');
    const auto Equals = Text.rfind(" = ");
    if (Open != std::string::npos && Equals != std::string::npos) {
      Requests.push_back({Text.substr(0, Open), Text.substr(Equals + 3)});
    }
  }
  static_cast<void>(std::remove(Log.c_str()));  // a scratch file; left over, it harms nothing
  return Requests;
}

// strace refusing every memory request from the First-th of a run on (one past
// the last: those the failure path would make). A refused brk returns the
// break unmoved, as the kernel's own refusal does, and a refused mapping
// ENOMEM. strace counts each call apart, so each is refused from its own
// first refused request on.
std::vector<std::string> Refusing_Memory_From(const std::vector<Memory_Request>& Requests,
                                              std::size_t First) {
  std::map<std::string, std::size_t> Granted;  // of each call, before the refusals
  std::string Break;                           // in effect when the first refused brk is made
  for (std::size_t Index = 0; Index < Requests.size(); ++Index) {
    const Memory_Request& Request = Requests[Index];
    if (Index < First) {
      ++Granted[Request.Call];
    }
    // The first brk only asks where the break is.
    if (Request.Call == "brk" && (Index < First || Break.empty())) {
      Break = Request.Result;
    }
  }
  std::vector<std::string> Command = {Strace_Path(), "-qq", "-o",
                                      "/dev/null",   "-e",  "trace=" + Memory_Calls};
  for (const std::string Call : {"brk", "mmap", "mmap2"}) {
    const std::string When = ":when=" + std::to_string(Granted[Call] + 1) + "+";
    Command.emplace_back("-e");
    std::string Injection = "inject=" + Call;
    Injection += Call == "brk" ? ":retval=" + Break : std::string(":error=ENOMEM");
    Injection += When;
    Command.push_back(Injection);
  }
  return Command;
}

TEST(Scarce_Memory, ARefusedWriteEndsAlikeWhenEveryAllocationFromAnyPointOnIsRefused) {
  const std::vector<Memory_Request> Requests = Memory_Requests_Of_A_Run();
  ASSERT_THAT(Requests, ::testing::Not(IsEmpty()));

  std::vector<std::string> Mismatches;
  std::vector<std::size_t> Completing;
  for (std::size_t First = 0; First <= Requests.size(); ++First) {
    const Child_Conditions Scarcity{.Fixed_Addresses = true,
                                    .Wrapper = Refusing_Memory_From(Requests, First)};
    // Refused early enough, the C library cannot start the program at all.
    if (!Completes(Scarcity)) {
      continue;
    }
    Completing.push_back(First + 1);
    for (auto& Mismatch :
         Mismatches_Under(Scarcity, "refused from request " + std::to_string(First + 1))) {
      Mismatches.push_back(Mismatch);
    }
  }
  // A run whose requests are all granted completes, so the last row always runs.
  EXPECT_THAT(Completing, ::testing::Contains(Requests.size() + 1));
  EXPECT_THAT(Mismatches, IsEmpty()) << Requests.size() << " memory requests in a run";
}

}  // namespace
