// Text channels bound to the standard streams: column accounting, line ends
// at close, and Device_Error at the point where a write fails.
#include "text_channels.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

constinit Text_Channel Standard_Input;
constinit Text_Channel Standard_Output;
constinit Text_Channel Standard_Error;
constinit Channel_List Open_Files;

namespace {

// A copy of the last failure raised, made in static storage, which needs no
// allocation, and never destroyed, which spares the start-up registering a
// destructor: whoever reads it ends the process.
alignas(Device_Error) constinit unsigned char Raised_Storage[sizeof(Device_Error)]{};
constinit const Device_Error* Last_Raised = nullptr;

// A reason is read right after the call that failed, so any left from an
// earlier call is cleared before it.
void Forget_Reason() {
  errno = 0;
#ifdef _WIN32
  _doserrno = 0;  // where the C runtime keeps the system's own error code
#endif
}

System_Reason Last_Reason() {
#ifdef _WIN32
  return {.Error_Number = errno, .System_Code = _doserrno};
#else
  return {.Error_Number = errno};
#endif
}

// The system's own words for Reason: on Windows from the system's message
// table, into Text, so that a pipe whose reader has gone says so rather than
// "Invalid argument", as the C runtime's errno would have it; elsewhere the
// C library's own text for errno.
const char* Describe(System_Reason Reason, [[maybe_unused]] char* Text,
                     [[maybe_unused]] std::size_t Size) {
#ifdef _WIN32
  if (Reason.System_Code != 0) {
    DWORD Length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, static_cast<DWORD>(Reason.System_Code), 0, Text, static_cast<DWORD>(Size),
        nullptr);
    while (Length > 0 && (Text[Length - 1] == ' ' || Text[Length - 1] == '\r' ||
                          Text[Length - 1] == '\n' || Text[Length - 1] == '.')) {
      // The message table ends its texts with a full stop and a line end; the
      // diagnostic's own line end follows the reason, as after strerror's.
      Text[--Length] = '\0';
    }
    if (Length > 0) {
      return Text;
    }
  }
#endif
  return Reason.Error_Number != 0 ? std::strerror(Reason.Error_Number) : "write incomplete";
}

// Hands Length characters to the stream as one block. A stream that takes
// fewer (the system refused the rest) raises here, with the system's reason
// if it gave one, and the stream's error flag is cleared so that a later
// write, such as the line end at close, is tried afresh.
void Write(Text_Channel& Channel, const char* Data, Integer Length,
           Source_Place Where = Source_Place::Here()) {
  const auto Wanted = static_cast<std::size_t>(Length);
  Forget_Reason();
  if (std::fwrite(Data, 1, Wanted, Channel.Stream) == Wanted) {
    return;
  }
  const System_Reason Reason = Last_Reason();
  std::clearerr(Channel.Stream);
  Raise(Device_Error(Channel, Reason, Where));
}

void Unchain_File(Text_Channel& Channel) {
  if (Channel.Prev != nullptr) {
    Channel.Prev->Next = Channel.Next;
  } else {
    Open_Files.Head = Channel.Next;
  }
  if (Channel.Next != nullptr) {
    Channel.Next->Prev = Channel.Prev;
  }
  Channel.Next = nullptr;
  Channel.Prev = nullptr;
}

}  // namespace

Device_Error::Device_Error(const Text_Channel& Channel, System_Reason Reason, Source_Place Where) {
  // The build maps the source directory away, so the file reads the same on
  // every machine: "src/text_channels.cpp". snprintf cuts a message too long
  // for the buffer rather than overrun it, and a cut message still says where.
  char Text[128];
  static_cast<void>(std::snprintf(Message, sizeof Message, "%s:%u: %s: %s", Where.File, Where.Line,
                                  Channel.Name, Describe(Reason, Text, sizeof Text)));
}

void Raise(const Device_Error& Failure) {
  Last_Raised = new (Raised_Storage) Device_Error(Failure);
  throw Failure;
}

const Device_Error* Last_Failure_Raised() { return Last_Raised; }

void Put(Text_Channel& Channel, Label_String Item) {
  if (Item.Length() == 0) {
    return;  // nothing to hand over, so nothing can fail
  }
  Write(Channel, Item.Characters, Item.Length());
  Channel.Col += Item.Length();
}

void Put(Label_String Item) { Put(Standard_Output, Item); }

void New_Line(Text_Channel& Channel) {
  // A plain line feed: a platform whose text streams end lines otherwise
  // turns it into its own line end.
  Write(Channel, "\n", 1);
  Channel.Col = 1;
}

void Terminate_Line(Text_Channel& Channel) {
  if (Channel.Mode == File_Mode::Out_File && Channel.Col != 1) {
    New_Line(Channel);
  }
}

void Chain_File(Text_Channel& Channel) {
  Channel.Prev = nullptr;
  Channel.Next = Open_Files.Head;
  if (Open_Files.Head != nullptr) {
    Open_Files.Head->Prev = &Channel;
  }
  Open_Files.Head = &Channel;
}

void Make_Unbuffered(Text_Channel& Channel) {
  // setvbuf may be called only before any other operation on the stream: a
  // later call is undefined, not a failure to report, so Start_Up makes the
  // channels unbuffered before their first write. Unbuffered, it asks for no
  // memory, and its one failure is a mode it does not know.
  static_cast<void>(std::setvbuf(Channel.Stream, nullptr, _IONBF, 0));
}

void Close(Text_Channel& Channel) {
  // If the line end cannot be written the failure leaves from here and the
  // channel stays on Open_Files: the close did not happen.
  Terminate_Line(Channel);
  Unchain_File(Channel);
  if (Channel.Is_System) {
    return;  // the stream belongs to the process, not to the channel
  }
  // fclose gives up the stream even when it fails, so the channel lets go of
  // it first; a failure here is a write the system could not finish.
  std::FILE* Stream = std::exchange(Channel.Stream, nullptr);
  Forget_Reason();
  if (std::fclose(Stream) != 0) {
    Raise(Device_Error(Channel, Last_Reason()));
  }
}
