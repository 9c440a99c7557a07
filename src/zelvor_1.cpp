// Zelvor_1 encloses Zelvor_2, which encloses Zelvor_3 and Zelvor_3_1. Each
// frame is a record on the call stack; a nested procedure's frame link is a
// reference typed as the frame of the procedure that lexically encloses it,
// so a link to any other frame does not compile.
#include "zelvor_1.hpp"

#include "text_channels.hpp"

namespace {

struct Zelvor_1_Frame {
  Integer Object;
};

struct Zelvor_2_Frame {
  const Zelvor_1_Frame& Link;
  Integer Object;
};

struct Zelvor_3_Frame {
  const Zelvor_2_Frame& Link;
  Integer Object;
};

struct Zelvor_3_1_Frame {
  const Zelvor_2_Frame& Link;
  Integer Value;  // the parameter, in mode, by value
  Integer Object_1;
  Integer Object_2;
};

// Nothing reads the frames; they are the procedures' state all the same,
// set on entry before the label goes out.

void Zelvor_3(const Zelvor_2_Frame& Link) {
  [[maybe_unused]] const Zelvor_3_Frame Frame{.Link = Link, .Object = 30};
  Put("Zelvor_3: ");
}

// Zelvor_3 is a sibling, nested in Zelvor_2 like this procedure: it gets the
// link to Zelvor_2's frame that this procedure got, not one to this frame.
void Zelvor_3_1(const Zelvor_2_Frame& Link, const Integer Value) {
  [[maybe_unused]] const Zelvor_3_1_Frame Frame{
      .Link = Link, .Value = Value, .Object_1 = 40, .Object_2 = 100};
  Put("Zelvor_3_1: ");
  Zelvor_3(Frame.Link);
}

void Zelvor_2(const Zelvor_1_Frame& Link) {
  const Zelvor_2_Frame Frame{.Link = Link, .Object = 20};
  Put("Zelvor_2: ");
  Zelvor_3_1(Frame, 10);
}

}  // namespace

void Zelvor_1() {
  const Zelvor_1_Frame Frame{.Object = 10};
  Put("Zelvor_1: ");
  Zelvor_2(Frame);
}
