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

// A raise that finds no memory for its exception object never leaves the
// raise: the C++ runtime calls std::terminate there instead. The failure it
// was to carry is still known, and one raised after Shut_Down began is the one
// Program_Error replaces, so the run ends on the same failure path, with the
// same bytes and status, as if main had caught it. A failure path that itself
// finds no memory comes back here, by then with Shut_Down begun.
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
