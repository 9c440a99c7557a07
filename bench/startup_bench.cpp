// Measures the program against the floor, a static C program making the same
// writes: instructions of one run, wall time over many runs, peak resident
// memory and system calls, each with its ratio to the floor.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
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

extern char** environ;

namespace {

constexpr int Rounds = 20;
constexpr int Runs_Per_Round = 100;  // 2000 runs of each in all
constexpr int Memory_Samples = 15;

// Runs Command with standard output on /dev/null and standard error on
// Error_Path (or /dev/null), and waits for it.
int Run(const std::vector<std::string>& Command, const char* Error_Path = "/dev/null") {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, Error_Path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> Argv;
  for (const auto& Word : Command) {
    Argv.push_back(const_cast<char*>(Word.c_str()));
  }
  Argv.push_back(nullptr);
  pid_t Child = 0;
  if (posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0) {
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

// The high-water mark of the program's own resident set, read from
// /proc at the moment it exits. The rusage of a child would also count the
// memory of the process it was forked from, before its exec.
long Peak_Resident_KiB_Of_One_Run(const std::string& Program) {
  const pid_t Child = fork();
  if (Child == 0) {
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, 0);
    dup2(Null, 1);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);  // stopped after its exec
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

double Peak_Memory_KiB(const std::string& Program) {
  std::vector<long> Samples;
  for (int Sample = 0; Sample < Memory_Samples; ++Sample) {
    Samples.push_back(Peak_Resident_KiB_Of_One_Run(Program));
  }
  std::sort(Samples.begin(), Samples.end());
  return static_cast<double>(Samples[Samples.size() / 2]);
}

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

struct Wall_Times {
  double Program_Microseconds;
  double Floor_Microseconds;
  double Median_Ratio;
};

// Rounds alternate which program goes first, so that drift in the machine's
// load falls on both alike; the ratio is taken within each round.
Wall_Times Wall_Time(const std::string& Program, const std::string& Floor) {
  std::vector<double> Program_Times;
  std::vector<double> Floor_Times;
  std::vector<double> Ratios;
  for (int Round = 0; Round < Rounds; ++Round) {
    double Program_Seconds = 0;
    double Floor_Seconds = 0;
    if (Round % 2 == 0) {
      Program_Seconds = Seconds_For_Runs(Program);
      Floor_Seconds = Seconds_For_Runs(Floor);
    } else {
      Floor_Seconds = Seconds_For_Runs(Floor);
      Program_Seconds = Seconds_For_Runs(Program);
    }
    Program_Times.push_back(Program_Seconds / Runs_Per_Round * 1e6);
    Floor_Times.push_back(Floor_Seconds / Runs_Per_Round * 1e6);
    Ratios.push_back(Program_Seconds / Floor_Seconds);
  }
  return {Median(Program_Times), Median(Floor_Times), Median(Ratios)};
}

void Row(const char* What, double Program, double Floor, double Ratio, double Target) {
  std::printf("%-28s %14.1f %14.1f %8.3f %8s\n", What, Program, Floor, Ratio,
              Target > 0 ? (Ratio <= Target ? "met" : "MISSED") : "-");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR\n", argv[0]);
    return 2;
  }
  const std::string Program = argv[1];
  const std::string Floor = argv[2];
  char Scratch_Template[] = "/tmp/zelvor_1_bench_XXXXXX";
  const int Scratch_File = mkstemp(Scratch_Template);
  if (Scratch_File < 0) {
    std::perror("mkstemp");
    return 2;
  }
  close(Scratch_File);
  const std::string Scratch = Scratch_Template;
  try {
    const double Program_Instructions = Instructions(Program, Scratch);
    const double Floor_Instructions = Instructions(Floor, Scratch);
    const Wall_Times Wall = Wall_Time(Program, Floor);
    const double Program_Memory = Peak_Memory_KiB(Program);
    const double Floor_Memory = Peak_Memory_KiB(Floor);
    const double Program_Calls = System_Calls(Program, Scratch);
    const double Floor_Calls = System_Calls(Floor, Scratch);
    unlink(Scratch.c_str());

    std::printf("%-28s %14s %14s %8s %8s\n", "per run", "zelvor_1", "floor", "ratio", "target");
    Row("instructions (callgrind)", Program_Instructions, Floor_Instructions,
        Program_Instructions / Floor_Instructions, 1.10);
    Row("wall time, median us", Wall.Program_Microseconds, Wall.Floor_Microseconds,
        Wall.Median_Ratio, 1.10);
    Row("peak resident memory, KiB", Program_Memory, Floor_Memory, Program_Memory / Floor_Memory,
        1.15);
    Row("system calls", Program_Calls, Floor_Calls, Program_Calls / Floor_Calls, 0);
    std::printf(
        "wall time: %d interleaved rounds of %d runs of each; ratio: median of the "
        "per-round ratios\n",
        Rounds, Runs_Per_Round);
  } catch (const std::exception& Failure) {
    unlink(Scratch.c_str());
    std::fprintf(stderr, "startup_bench: %s\n", Failure.what());
    return 1;
  }
  return 0;
}
