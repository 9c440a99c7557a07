// Process entry: binds the text channels to the standard streams, runs
// Zelvor_1, closes the channels, and turns a failure into one diagnostic.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "text_channels.hpp"
#include "zelvor_1.hpp"

namespace {

// The process's arguments and environment, kept for the run. The program
// takes no input, so nothing reads them.
struct Program_Arguments {
  int Count = 0;
  char** Vector = nullptr;
  char** Environment = nullptr;
};

constinit Program_Arguments Arguments;
constinit Integer Exit_Status = 0;
constinit bool Runtime_Finalized = false;

// Takes the place of a failure raised while Shut_Down closes the channels,
// and carries its message.
class Program_Error : public std::exception {
 public:
  static constexpr const char* Full_Name = "PROGRAM_ERROR";

  // The replaced failure is kept for its message, not raised again.
  // NOLINTNEXTLINE(bugprone-throw-keyword-missing, modernize-pass-by-value)
  explicit Program_Error(const Device_Error& Failure) : Replaced(Failure) {}

  [[nodiscard]] const char* what() const noexcept override { return Replaced.what(); }

 private:
  Device_Error Replaced;
};

// By default the system ends a process that writes to a pipe nobody reads,
// or past its file size limit, with a signal and no word. Ignored, those
// signals leave a failed write that the channels report like any other.
void Report_Refused_Writes_As_Errors() {
#ifdef SIGPIPE
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
#ifdef SIGXFSZ
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
}

[[noreturn]] void Fail_Where_Raised();  // below, with the failure path

void Start_Up() {
  Report_Refused_Writes_As_Errors();
  static_cast<void>(std::set_terminate(Fail_Where_Raised));

  Standard_Input = {
      .Stream = stdin, .Mode = File_Mode::In_File, .Is_System = true, .Name = "standard input"};
  Standard_Output = {
      .Stream = stdout, .Mode = File_Mode::Out_File, .Is_System = true, .Name = "standard output"};
  Standard_Error = {
      .Stream = stderr, .Mode = File_Mode::Out_File, .Is_System = true, .Name = "standard error"};

  Chain_File(Standard_Input);
  Chain_File(Standard_Output);
  Chain_File(Standard_Error);

  Make_Unbuffered(Standard_Output);
  Make_Unbuffered(Standard_Error);
}

// Closes the open channels, which ends an unfinished output line. Runs its
// work once per process, so a failure path that comes back here after a
// failed shutdown adds nothing.
void Shut_Down() {
  if (Runtime_Finalized) {
    return;
  }
  Runtime_Finalized = true;
  try {
    while (Open_Files.Head != nullptr) {
      Close(*Open_Files.Head);
    }
  } catch (const Device_Error& Failure) {
    throw Program_Error(Failure);
  }
}

// "\nraised NAME : message\n", handed to standard error as one block. If
// standard error cannot take it the diagnostic is lost; the status still
// says the run failed.
void Write_Diagnostic(const char* Full_Name, const char* Message) {
  char Text[256];
  const int Length = std::snprintf(Text, sizeof Text, "\nraised %s%s%s\n", Full_Name,
                                   Message[0] != '\0' ? " : " : "", Message);
  if (Length > 0) {
    const auto Size = static_cast<std::size_t>(Length) < sizeof Text
                          ? static_cast<std::size_t>(Length)
                          : sizeof Text - 1;
    static_cast<void>(std::fwrite(Text, 1, Size, stderr));
  }
}

// The failure path: shut down if that has not happened yet, then report.
// A failure of the shutdown itself replaces the one that led here.
Integer Fail(const char* Full_Name, const char* Message) {
  try {
    Shut_Down();
  } catch (const Program_Error& Replacement) {
    Write_Diagnostic(Program_Error::Full_Name, Replacement.what());
    return 1;
  }
  Write_Diagnostic(Full_Name, Message);
  return 1;
}

// The no-memory path.
//
// What it guards: a failed write is raised as a Device_Error, and the C++
// runtime must allocate the exception object before it can throw. With
// little memory left (a data limit, or every allocation refused from some
// point of the run on), the program linked against the shared C++ runtime,
// as the Debian package links it, finds none; the runtime then calls
// std::terminate at the raise, whose default aborts the process with a line
// of the runtime's own, where the run must end with the program's
// diagnostic, what the stream took, and status 1.
//
// Why each step:
// - Raise (text_channels.cpp) copies the failure into static storage before
//   it throws, so that it is known here without the heap
//   (Last_Failure_Raised).
// - Start_Up makes this the terminate handler before anything can raise.
// - It runs the ordinary failure path, Fail: Shut_Down closes the channels
//   and ends the line, as it does for a failure main catches. A failure
//   raised once Shut_Down has begun is the one Program_Error replaces, which
//   Runtime_Finalized tells.
// - If that path in turn finds no memory, the runtime terminates again and
//   comes back here, with Shut_Down begun: it adds nothing, and the
//   replacement's diagnostic is written.
// - It ends with std::_Exit: exit's handlers and destructors have no place
//   in a terminating process, and the channels are closed already.
// - With no failure recorded, the termination is the runtime's own: abort.
// The same conditions never bring the fully static program here; its link
// points libstdc++'s verbose terminate handler, which this one replaces
// before it could run, at abort, to keep the demangler out
// (src/CMakeLists.txt).
//
// Measured: the scarce-memory tests run the program linked the package's
// way (shared_runtimes:Scarce_Memory.*). With this handler not installed,
// 8 of their runs, from the 24th allocation refused on, ended with signal 6
// and "terminate called without an active exception" on standard error;
// with it, every run ends as it does with memory to spare.
[[noreturn]] void Fail_Where_Raised() {
  const Device_Error* Failure = Last_Failure_Raised();
  if (Failure == nullptr) {
    std::abort();  // terminated for a reason of the runtime's own: none to report
  }
  std::_Exit(Runtime_Finalized ? Fail(Program_Error::Full_Name, Failure->what())
                               : Fail(Device_Error::Full_Name, Failure->what()));
}

}  // namespace

int main(int argc, char** argv, char** envp) {
  Arguments = {.Count = argc, .Vector = argv, .Environment = envp};
  Start_Up();
  try {
    Zelvor_1();
    Shut_Down();
  } catch (const Device_Error& Failure) {
    return Fail(Device_Error::Full_Name, Failure.what());
  } catch (const Program_Error& Failure) {
    return Fail(Program_Error::Full_Name, Failure.what());
  }
  return Exit_Status;
}
