// Text channels: the program's only way to the standard streams. A channel
// counts the column it writes at and raises Device_Error on a write that fails.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>

using Integer = std::int32_t;

// Named, never defined: a constant that calls it does not compile, and the
// compiler's error names it.
void Label_Does_Not_End_In_The_Terminator();

// A label: a fixed run of characters indexed from 1, without terminator.
// It is made when the program is compiled, from a constant character array
// whose last element is the terminator, as a string literal's is; the
// terminator is not part of it. An array that does not end so (a braced
// list of characters, say) would lose its last character: it does not
// compile.
struct Label_String {
  const char* Characters;
  Integer Last;  // First is 1, so Last is also the length.

  template <std::size_t N>
  consteval Label_String(const char (&Text)[N])  // implicit: Put("Zelvor_1: ")
      : Characters(Text), Last(static_cast<Integer>(N - 1)) {
    if (Text[N - 1] != '\0') {
      Label_Does_Not_End_In_The_Terminator();
    }
  }

  [[nodiscard]] constexpr Integer Length() const { return Last; }
};

enum class File_Mode : std::uint8_t { In_File, Out_File };

struct Text_Channel {
  // Lines and pages are unbounded: a channel never starts a line or a page
  // on its own, so no form feed is ever written.
  static constexpr Integer Line_Length = 0;
  static constexpr Integer Page_Length = 0;

  std::FILE* Stream = nullptr;
  File_Mode Mode = File_Mode::In_File;
  // A system channel is bound to one of the process's standard streams,
  // which outlive it: closing the channel leaves the stream open.
  bool Is_System = false;
  const char* Name = "";  // for diagnostics: "standard output"
  Integer Col = 1;        // column of the next character, from 1

  // Links on Open_Files.
  Text_Channel* Next = nullptr;
  Text_Channel* Prev = nullptr;
};

// The open channels, most recently chained first.
struct Channel_List {
  Text_Channel* Head = nullptr;
};

extern Text_Channel Standard_Input;
extern Text_Channel Standard_Output;
extern Text_Channel Standard_Error;
extern Channel_List Open_Files;

// A place in the source: the default arguments take the caller's. (The
// compilers' builtins rather than std::source_location, which the Clang
// that analyses this code lacks on top of libstdc++.)
struct Source_Place {
  const char* File;
  unsigned Line;

  static constexpr Source_Place Here(const char* File = __builtin_FILE(),
                                     unsigned Line = __builtin_LINE()) {
    return {.File = File, .Line = Line};
  }
};

// Why a write failed, as the system said it: errno, and on Windows the
// system's own error code beneath it, which the C runtime maps onto errno
// too coarsely to tell users what happened. Zero where nothing was said.
struct System_Reason {
  int Error_Number = 0;
  unsigned long System_Code = 0;
};

// Raised where a write to a channel does not complete. It says where
// (source file and line, and the channel) and why (the system's reason).
// The message lives inside the object: raising it allocates nothing of ours.
class Device_Error : public std::exception {
 public:
  static constexpr const char* Full_Name = "TEXT_CHANNELS.DEVICE_ERROR";

  Device_Error(const Text_Channel& Channel, System_Reason Reason,
               Source_Place Where = Source_Place::Here());

  [[nodiscard]] const char* what() const noexcept override { return Message; }

 private:
  char Message[192]{};
};

// Raises Failure. Raising takes memory for the exception object; where none
// can be had, the C++ runtime calls std::terminate at the raise instead of
// unwinding. The failure stays readable through Last_Failure_Raised, so that
// the terminate handler can end the run as main's catch would have.
[[noreturn]] void Raise(const Device_Error& Failure);
// The failure most recently raised, or none if none was; it lives in static
// storage and stays after the failure is caught, so it is the one being
// raised only while a raise is under way.
const Device_Error* Last_Failure_Raised();

// Writes Item to the channel as one block; Col moves on only if the stream
// took all of it.
void Put(Text_Channel& Channel, Label_String Item);
void Put(Label_String Item);  // on Standard_Output

void New_Line(Text_Channel& Channel);
void Terminate_Line(Text_Channel& Channel);  // ends an unfinished output line

void Chain_File(Text_Channel& Channel);  // onto the head of Open_Files
void Make_Unbuffered(Text_Channel& Channel);
// Ends an unfinished output line, takes the channel off Open_Files and, for
// a channel that is not a system one, closes its stream.
void Close(Text_Channel& Channel);
