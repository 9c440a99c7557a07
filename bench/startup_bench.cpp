// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// Measures the program against the floor, a program making the same writes
// linked as the program is, and against any other references it is given
// (the limit, the same system calls with no C library at all; the floor
// linked otherwise): instructions of one run, wall time over many runs, peak
// resident memory and system calls, each with its ratios. Exits with status
// 1 when a figure misses its target, which is set against the floor. With
// ZELVOR_1_BENCH_WALL_TIME=warn, a missed wall-time target is a warning
// alone: wall time moves with the machine's load, where instructions,
// memory and system calls do not, so a gate on a shared machine holds to
// those.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

// Every program measured starts in this one environment, not the caller's:
// the C library's start-up reads the whole environment, so its size would
// move the figures from one shell to the next.
char Path_Setting[] = "PATH=/usr/bin:/bin";
char Locale_Setting[] = "LC_ALL=C";
char* Fixed_Environment[] = {Path_Setting, Locale_Setting, nullptr};

constexpr int Rounds = 20;
constexpr int Runs_Per_Round = 100;  // 2000 runs of each in all
constexpr int Memory_Samples = 101;

// Runs Command with standard output on /dev/null and standard error on
// Error_Path (or /dev/null), and waits for it.
int Run(const std::vector<std::string>& Command, const char* Error_Path = "/dev/null") {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, Error_Path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> Argv;
  Argv.reserve(Command.size() + 1);
  for (const auto& Word : Command) {
    Argv.push_back(const_cast<char*>(Word.c_str()));
  }
  Argv.push_back(nullptr);
  pid_t Child = 0;
  if (posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), Fixed_Environment) != 0) {
    throw std::runtime_error("cannot start " + Command[0]);
  }
  posix_spawn_file_actions_destroy(&Actions);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string Slurp(const std::string& Path) {
  std::ifstream Stream(Path);
  std::stringstream Text;
  Text << Stream.rdbuf();
  return Text.str();
}

double Instructions(const std::string& Program, const std::string& Scratch) {
  Run({"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", Program}, Scratch.c_str());
  std::smatch Match;
  const std::string Log = Slurp(Scratch);
  if (!std::regex_search(Log, Match, std::regex("Collected : ([0-9]+)"))) {
    throw std::runtime_error("callgrind gave no count for " + Program + ":\n" + Log);
  }
  return std::stod(Match[1]);
}

double System_Calls(const std::string& Program, const std::string& Scratch) {
  Run({"strace", "-qq", "-o", Scratch, Program});
  std::ifstream Stream(Scratch);
  int Count = 0;
  for (std::string Line; std::getline(Stream, Line);) {
    Count += Line.rfind("+++", 0) != 0 ? 1 : 0;  // not the exit notice
  }
  return Count;
}

// Starts Program traced, with its standard input and output on /dev/null,
// and returns once it has stopped right after its exec.
pid_t Start_Traced(const std::string& Program) {
  const pid_t Child = fork();
  if (Child == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, 0);
    dup2(Null, 1);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execle(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr), Fixed_Environment);
    _exit(127);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  return Child;
}

// The kernel maps a program's text from the page cache a block of pages
// around each fault, as the cache happens to hold them from the file's last
// write or read; so each run first has the file read afresh, and its
// resident set does not depend on what ran it before.
void Drop_From_Page_Cache(const std::string& Program) {
  const int File = open(Program.c_str(), O_RDONLY);
  const bool Dropped = File >= 0 && posix_fadvise(File, 0, 0, POSIX_FADV_DONTNEED) == 0;
  if (File >= 0) {
    close(File);
  }
  if (!Dropped) {
    throw std::runtime_error("cannot drop " + Program + " from the page cache");
  }
}

// The high-water mark of the program's own resident set, read from
// /proc at the moment it exits. The rusage of a child would also count the
// memory of the process it was forked from, before its exec.
long Peak_Resident_Kibibytes_Of_One_Run(const std::string& Program) {
  Drop_From_Page_Cache(Program);
  const pid_t Child = Start_Traced(Program);
  int Status = 0;
  ptrace(PTRACE_SETOPTIONS, Child, nullptr, PTRACE_O_TRACEEXIT);
  ptrace(PTRACE_CONT, Child, nullptr, nullptr);
  waitpid(Child, &Status, 0);  // stopped on its way out
  std::smatch Match;
  const std::string Proc_Status = Slurp("/proc/" + std::to_string(Child) + "/status");
  ptrace(PTRACE_CONT, Child, nullptr, nullptr);
  waitpid(Child, &Status, 0);
  if (!std::regex_search(Proc_Status, Match, std::regex("VmHWM:\\s*([0-9]+) kB"))) {
    throw std::runtime_error("no VmHWM for " + Program);
  }
  return std::stol(Match[1]);
}

// The mean over many runs: where the program loads at a random address (a
// static-pie program), the blocks of text mapped around its faults vary
// with where it lands, so one run, or the middle of a few, is a draw from
// two or three values.
double Peak_Memory_Kibibytes(const std::string& Program) {
  double Sum = 0;
  for (int Sample = 0; Sample < Memory_Samples; ++Sample) {
    Sum += static_cast<double>(Peak_Resident_Kibibytes_Of_One_Run(Program));
  }
  return Sum / Memory_Samples;
}

#if defined(__x86_64__)
// On a virtual machine cpuid traps to the host, so the C library's start-up,
// which asks the processor about itself with it, costs far more than its
// instruction count says. The program is stepped one instruction at a time
// and its cpuid instructions (0f a2) counted. Stepping costs some 40 us an
// instruction, so a program of more than Most_Steps (one on the shared
// runtimes) is not stepped.
constexpr double Most_Steps = 500000;

double Cpuid_Executed(const std::string& Program) {
  const pid_t Child = Start_Traced(Program);
  double Count = 0;
  for (;;) {
    user_regs_struct Registers{};
    ptrace(PTRACE_GETREGS, Child, nullptr, &Registers);
    const long Word = ptrace(PTRACE_PEEKTEXT, Child, Registers.rip, nullptr);
    Count += (Word & 0xffff) == 0xa20f ? 1 : 0;
    ptrace(PTRACE_SINGLESTEP, Child, nullptr, nullptr);
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (WIFEXITED(Status) || WIFSIGNALED(Status)) {
      return Count;
    }
  }
}

// What one cpuid costs here, in microseconds.
double Cpuid_Microseconds() {
  constexpr int Count = 10000;
  unsigned Registers[4] = {};
  const auto Start = std::chrono::steady_clock::now();
  for (int Each = 0; Each < Count; ++Each) {
    __cpuid_count(2, 0, Registers[0], Registers[1], Registers[2], Registers[3]);
    asm volatile("" : : "r"(Registers[0]));
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start)
             .count() /
         Count;
}
#endif

double Seconds_For_Runs(const std::string& Program) {
  const auto Start = std::chrono::steady_clock::now();
  for (int Each = 0; Each < Runs_Per_Round; ++Each) {
    if (Run({Program}) != 0) {
      throw std::runtime_error(Program + " failed");
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Middle = Values.size() / 2;
  return Values.size() % 2 != 0 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

// Rounds rotate which program goes first, so that drift in the machine's
// load falls on all alike; each ratio is taken within a round.
struct Wall_Times {
  std::vector<double> Microseconds;  // per program, the median over rounds
  std::vector<double> Median_Ratio;  // of each program to the first
};

Wall_Times Wall_Time(const std::vector<std::string>& Programs) {
  const std::size_t Count = Programs.size();
  std::vector<std::vector<double>> Times(Count);
  std::vector<std::vector<double>> Ratios(Count);
  for (int Round = 0; Round < Rounds; ++Round) {
    std::vector<double> Seconds(Count);
    for (std::size_t Turn = 0; Turn < Count; ++Turn) {
      const std::size_t Which = (Turn + static_cast<std::size_t>(Round)) % Count;
      Seconds[Which] = Seconds_For_Runs(Programs[Which]);
    }
    for (std::size_t Which = 0; Which < Count; ++Which) {
      Times[Which].push_back(Seconds[Which] / Runs_Per_Round * 1e6);
      Ratios[Which].push_back(Seconds[0] / Seconds[Which]);
    }
  }
  Wall_Times Wall;
  for (std::size_t Which = 0; Which < Count; ++Which) {
    Wall.Microseconds.push_back(Median(Times[Which]));
    Wall.Median_Ratio.push_back(Median(Ratios[Which]));
  }
  return Wall;
}

// One row: the figures of each program, then the program's ratio to each
// reference. The target is for the ratio to the floor; 0: none. A row that
// does not gate reports a miss as a warning.
struct Row_Figures {
  const char* What;
  std::vector<double> Figures;  // zelvor_1, the floor, the other references
  std::vector<double> Ratios;   // to the floor, to the other references
  double Target;
  bool Gates = true;
};

bool Met(const Row_Figures& Row) { return Row.Target <= 0 || Row.Ratios[0] <= Row.Target; }

void Print_Row(const Row_Figures& Row) {
  std::printf("%-28s", Row.What);
  for (const double Figure : Row.Figures) {
    std::printf(" %12.1f", Figure);
  }
  for (const double Ratio : Row.Ratios) {
    std::printf(" %9.3f", Ratio);
  }
  const char* Verdict = Row.Target <= 0 ? "-" : Met(Row) ? "met" : Row.Gates ? "MISSED" : "warning";
  std::printf(" %8s\n", Verdict);
}

// Whether a missed wall-time target fails the run (the default, for a
// measurement on a quiet machine) or is only reported.
bool Wall_Time_Gates() {
  const char* Setting = std::getenv("ZELVOR_1_BENCH_WALL_TIME");
  return Setting == nullptr || std::string(Setting) != "warn";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Arguments(argv + 1, argv + argc);
  double Instruction_Target = 1.10;
  if (Arguments.size() >= 2 && Arguments[0] == "--instruction-target") {
    Instruction_Target = std::strtod(Arguments[1].c_str(), nullptr);
    Arguments.erase(Arguments.begin(), Arguments.begin() + 2);
  }
  if (Arguments.size() < 2) {
    // The status says the run failed; a usage line that cannot be written
    // has nowhere else to go.
    (void)std::fprintf(stderr,
                       "usage: %s [--instruction-target RATIO] PROGRAM FLOOR [NAME=REFERENCE...]\n",
                       argv[0]);
    return 2;
  }
  // The program, the floor, then the other references, each with its name.
  std::vector<std::string> Programs;
  std::vector<std::string> Names{"zelvor_1", "floor"};
  for (const auto& Argument : Arguments) {
    const std::size_t Equals = Argument.find('=');
    if (Programs.size() >= 2 && Equals != std::string::npos) {
      Names.push_back(Argument.substr(0, Equals));
      Programs.push_back(Argument.substr(Equals + 1));
    } else {
      Programs.push_back(Argument);
    }
  }
  char Scratch_Template[] = "/tmp/zelvor_1_bench_XXXXXX";
  const int Scratch_File = mkstemp(Scratch_Template);
  if (Scratch_File < 0) {
    std::perror("mkstemp");
    return 2;
  }
  close(Scratch_File);
  const std::string Scratch = Scratch_Template;
  bool All_Met = true;
  try {
    std::vector<double> Instruction_Counts;
    std::vector<double> Memory;
    std::vector<double> Calls;
    std::vector<double> Cpuids;
    for (const auto& Program : Programs) {
      Instruction_Counts.push_back(Instructions(Program, Scratch));
      Memory.push_back(Peak_Memory_Kibibytes(Program));
      Calls.push_back(System_Calls(Program, Scratch));
#if defined(__x86_64__)
      Cpuids.push_back(Instruction_Counts.back() <= Most_Steps ? Cpuid_Executed(Program) : -1);
#endif
    }
    const Wall_Times Wall = Wall_Time(Programs);
    unlink(Scratch.c_str());

    // The program's figure over each reference's.
    const auto Over_References = [](const std::vector<double>& Figures) {
      std::vector<double> Result;
      for (std::size_t Which = 1; Which < Figures.size(); ++Which) {
        Result.push_back(Figures[0] / Figures[Which]);
      }
      return Result;
    };
    const std::vector<double> Wall_Ratios(Wall.Median_Ratio.begin() + 1, Wall.Median_Ratio.end());

    std::printf("%-28s", "per run");
    for (const auto& Name : Names) {
      std::printf(" %12s", Name.c_str());
    }
    for (std::size_t Which = 1; Which < Names.size(); ++Which) {
      std::printf(" %9s", ("vs " + Names[Which]).c_str());
    }
    std::printf(" %8s\n", "target");
    const Row_Figures Rows[] = {
        {.What = "instructions (callgrind)",
         .Figures = Instruction_Counts,
         .Ratios = Over_References(Instruction_Counts),
         .Target = Instruction_Target},
        {.What = "wall time, median us",
         .Figures = Wall.Microseconds,
         .Ratios = Wall_Ratios,
         .Target = 1.10,
         .Gates = Wall_Time_Gates()},
        {.What = "peak resident memory, KiB",
         .Figures = Memory,
         .Ratios = Over_References(Memory),
         .Target = 1.15},
        {.What = "system calls",
         .Figures = Calls,
         .Ratios = Over_References(Calls),
         .Target = 1.00},
    };
    for (const auto& Row : Rows) {
      Print_Row(Row);
      All_Met = All_Met && (Met(Row) || !Row.Gates);
    }
#if defined(__x86_64__)
    // Not a ratio: the limit executes none.
    std::printf("%-28s", "cpuid instructions");
    for (const double Count : Cpuids) {
      if (Count < 0) {
        std::printf(" %12s", "-");
      } else {
        std::printf(" %12.1f", Count);
      }
    }
    std::printf("\none cpuid here: %.2f us\n", Cpuid_Microseconds());
#endif
    std::printf(
        "floor: the same writes, linked as zelvor_1 is; the target is for the ratio to it\n"
        "wall time: %d rotated rounds of %d runs of each; ratio: median of the per-round "
        "ratios\n",
        Rounds, Runs_Per_Round);
    const Row_Figures& Wall_Row = Rows[1];  // the one row that may only warn
    if (!Met(Wall_Row) && !Wall_Row.Gates) {
      std::printf(
          "warning: the wall time is %.3f of the floor's, over its target of %.2f; the "
          "machine's load moves it, so here that fails no run\n",
          Wall_Row.Ratios[0], Wall_Row.Target);
    }
    // Last, the ratios to the floor on one line, which the gate shows as
    // the run's result.
    std::printf(
        "summary: instructions %.3f, memory %.3f, system calls %.3f, wall time %.3f of "
        "the floor's%s\n",
        Rows[0].Ratios[0], Rows[2].Ratios[0], Rows[3].Ratios[0], Wall_Row.Ratios[0],
        Met(Wall_Row) || Wall_Row.Gates ? "" : "; the wall time missed its target, a warning only");
  } catch (const std::exception& Failure) {
    unlink(Scratch.c_str());
    (void)std::fprintf(stderr, "startup_bench: %s\n", Failure.what());  // as above
    return 2;
  }
  if (!All_Met) {
    std::printf("a target was missed\n");
    return 1;
  }
  return 0;
}
