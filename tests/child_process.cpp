// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

#include "child_process.hpp"

#include <fcntl.h>
#include <pty.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

[[noreturn]] void Fail_With_Errno(const std::string& What) {
  throw std::system_error(errno, std::generic_category(), What);
}

int Checked(int Result, const char* What) {
  if (Result < 0) {
    Fail_With_Errno(What);
  }
  return Result;
}

// One standard stream of the child: the descriptor it gets (-1: closed) and
// the one the parent reads it back from (-1: nothing to read).
struct Stream_End {
  int Child = -1;
  int Parent = -1;
};

Stream_End Make_Stream(Stream_Kind Kind) {
  Stream_End End;
  switch (Kind) {
    case Stream_Kind::File: {
      char Path[] = "/tmp/zelvor_1_test_XXXXXX";
      End.Child = Checked(mkstemp(Path), "mkstemp");
      unlink(Path);
      End.Parent = Checked(dup(End.Child), "dup");
      break;
    }
    case Stream_Kind::Pipe:
    case Stream_Kind::Broken_Pipe: {
      int Ends[2];
      Checked(pipe(Ends), "pipe");
      End.Child = Ends[1];
      End.Parent = Ends[0];
      if (Kind == Stream_Kind::Broken_Pipe) {
        close(End.Parent);
        End.Parent = -1;
      }
      break;
    }
    case Stream_Kind::Full_Device:
      End.Child = Checked(open("/dev/full", O_WRONLY), "open /dev/full");
      break;
    case Stream_Kind::Terminal: {
      int Master = -1;
      int Slave = -1;
      Checked(openpty(&Master, &Slave, nullptr, nullptr, nullptr), "openpty");
      End.Child = Slave;
      End.Parent = Master;
      break;
    }
    case Stream_Kind::Closed:
      break;
  }
  return End;
}

std::string Read_All(int Descriptor, Stream_Kind Kind) {
  std::string Text;
  if (Descriptor < 0) {
    return Text;
  }
  if (Kind == Stream_Kind::File) {
    Checked(static_cast<int>(lseek(Descriptor, 0, SEEK_SET)), "lseek");
  }
  char Buffer[4096];
  for (;;) {
    const ssize_t Count = read(Descriptor, Buffer, sizeof Buffer);
    if (Count > 0) {
      Text.append(Buffer, static_cast<std::size_t>(Count));
    } else if (Count == 0 || errno == EIO) {  // EIO: the terminal's far side is gone
      break;
    } else if (errno != EINTR) {
      Fail_With_Errno("read");
    }
  }
  close(Descriptor);
  return Text;
}

// The runner, such as valgrind, needs standard error, files and memory of
// its own: it cannot start with a standard stream closed or under a file
// size or data limit, so those runs go without it.
std::vector<std::string> Runner_From_Environment(const Child_Conditions& Conditions) {
  std::vector<std::string> Words;
  const bool Runner_Can_Start =
      Conditions.Output != Stream_Kind::Closed && Conditions.Error != Stream_Kind::Closed &&
      Conditions.File_Size_Limit == RLIM_INFINITY && Conditions.Data_Limit == RLIM_INFINITY;
  const char* Runner = std::getenv("ZELVOR_1_RUNNER");
  if (Runner != nullptr && Runner_Can_Start) {
    std::istringstream Stream(Runner);
    for (std::string Word; Stream >> Word;) {
      Words.push_back(Word);
    }
  }
  return Words;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Become_Child(const Child_Conditions& Conditions, int Input, Stream_End Output,
                               Stream_End Error, char* const* Argv, char* const* Envp) {
  struct sigaction Default = {};
  Default.sa_handler = SIG_DFL;
  for (int Signal = 1; Signal < NSIG; ++Signal) {
    sigaction(Signal, &Default, nullptr);
  }
  sigset_t None;
  sigemptyset(&None);
  sigprocmask(SIG_SETMASK, &None, nullptr);

  const rlimit File_Size{.rlim_cur = Conditions.File_Size_Limit, .rlim_max = RLIM_INFINITY};
  const rlimit Data{.rlim_cur = Conditions.Data_Limit, .rlim_max = RLIM_INFINITY};
  if (setrlimit(RLIMIT_FSIZE, &File_Size) != 0 || setrlimit(RLIMIT_DATA, &Data) != 0) {
    _exit(126);
  }
  if (Conditions.Fixed_Addresses && personality(ADDR_NO_RANDOMIZE) < 0) {
    _exit(126);
  }

  // Move the child's ends above the standard descriptors first, so that
  // placing one never overwrites another.
  const int Ends[3] = {Input, Output.Child, Error.Child};
  int Moved[3];
  for (int Index = 0; Index < 3; ++Index) {
    Moved[Index] = Ends[Index] < 0 ? -1 : fcntl(Ends[Index], F_DUPFD, 10);
  }
  for (int Index = 0; Index < 3; ++Index) {
    if (Moved[Index] < 0) {
      close(Index);
    } else if (dup2(Moved[Index], Index) < 0) {
      _exit(126);
    }
  }
  close_range(3, ~0U, 0);
  execvpe(Argv[0], Argv, Envp);
  _exit(127);
}

bool Starts_With(const char* Entry, std::string_view Prefix) {
  return std::strncmp(Entry, Prefix.data(), Prefix.size()) == 0;
}

// What the dynamic loader would put into the child beside the program: a
// build environment may set these for its own ends (reprotest's faked clock
// is a preloaded library, which takes the lowest free descriptor at start-up,
// so that a run with standard output closed would write into it).
bool Loads_Into_The_Child(const char* Entry) {
  return Starts_With(Entry, "LD_PRELOAD=") || Starts_With(Entry, "LD_AUDIT=");
}

// The child's environment: the test's own less what would load into the
// child, or none. A traced child runs with LeakSanitizer off, since it
// cannot work under another tracer.
std::vector<std::string> Child_Environment(const Child_Conditions& Conditions) {
  std::vector<std::string> Entries;
  if (Conditions.Empty_Environment) {
    return Entries;
  }
  const bool Traced = !Conditions.Wrapper.empty();
  for (char** Entry = environ; *Entry != nullptr; ++Entry) {
    if (!Loads_Into_The_Child(*Entry) && (!Traced || !Starts_With(*Entry, "ASAN_OPTIONS="))) {
      Entries.emplace_back(*Entry);
    }
  }
  if (Traced) {
    const char* Options = std::getenv("ASAN_OPTIONS");
    Entries.push_back(std::string("ASAN_OPTIONS=") + (Options != nullptr ? Options : "") +
                      ":detect_leaks=0");
  }
  return Entries;
}

// The null-terminated array of pointers that exec takes, into Words.
std::vector<char*> Exec_Array(std::vector<std::string>& Words) {
  std::vector<char*> Pointers;
  Pointers.reserve(Words.size() + 1);
  for (auto& Word : Words) {
    Pointers.push_back(Word.data());
  }
  Pointers.push_back(nullptr);
  return Pointers;
}

}  // namespace

Child_Outcome Run_Program(const std::vector<std::string>& Program,
                          const Child_Conditions& Conditions) {
  std::vector<std::string> Command =
      Conditions.Wrapper.empty() ? Runner_From_Environment(Conditions) : Conditions.Wrapper;
  Command.insert(Command.end(), Program.begin(), Program.end());
  Command.insert(Command.end(), Conditions.Arguments.begin(), Conditions.Arguments.end());
  std::vector<std::string> Environment = Child_Environment(Conditions);
  std::vector<char*> Argv = Exec_Array(Command);
  std::vector<char*> Envp = Exec_Array(Environment);

  const int Input = Conditions.Input_Closed ? -1 : Checked(open("/dev/null", O_RDONLY), "open");
  const Stream_End Output = Make_Stream(Conditions.Output);
  const Stream_End Error = Make_Stream(Conditions.Error);

  static_cast<void>(std::fflush(nullptr));  // the child's copies would write it again
  const pid_t Child = fork();
  if (Child < 0) {
    Fail_With_Errno("fork");
  }
  if (Child == 0) {
    Become_Child(Conditions, Input, Output, Error, Argv.data(), Envp.data());
  }
  for (const int Descriptor : {Input, Output.Child, Error.Child}) {
    if (Descriptor >= 0) {
      close(Descriptor);
    }
  }
  int Status = 0;
  while (waitpid(Child, &Status, 0) < 0) {
    if (errno != EINTR) {
      Fail_With_Errno("waitpid");
    }
  }

  Child_Outcome Outcome;
  Outcome.Output = Read_All(Output.Parent, Conditions.Output);
  Outcome.Error = Read_All(Error.Parent, Conditions.Error);
  if (WIFEXITED(Status)) {
    Outcome.Exit_Status = WEXITSTATUS(Status);
  } else if (WIFSIGNALED(Status)) {
    Outcome.Signal = WTERMSIG(Status);
  }
  return Outcome;
}
