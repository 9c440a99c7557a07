// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The text channels against an in-memory stream: column accounting, the line
// end at close, Open_Files, and writes the stream refuses in whole or part.
#include "text_channels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "stream_sink.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An output channel bound to a sink, unbuffered as Start_Up leaves it.
class Channel_On_Sink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Sink.Stream, nullptr);
    Channel = {.Stream = Sink.Stream, .Mode = File_Mode::Out_File, .Name = "test output"};
    Make_Unbuffered(Channel);
  }

  Stream_Sink Sink;
  Text_Channel Channel;
};

TEST_F(Channel_On_Sink, EachPutIsOneWriteAndMovesTheColumnByItsLength) {
  Put(Channel, "Zelvor_1: ");
  EXPECT_EQ(Sink.Taken, "Zelvor_1: ") << "on the stream before Put returns";
  Put(Channel, "Zelvor_2: ");
  Put(Channel, "Zelvor_3_1: ");
  Put(Channel, "Zelvor_3: ");

  EXPECT_EQ(Channel.Col, 43);
  EXPECT_THAT(Sink.Writes, ElementsAre(10, 10, 12, 10));
  EXPECT_EQ(Sink.Taken, "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: ");
}

TEST_F(Channel_On_Sink, EmptyPutWritesNothingAndCannotFail) {
  Sink.Capacity = 0;
  Put(Channel, "");
  EXPECT_EQ(Channel.Col, 1);
  EXPECT_THAT(Sink.Writes, IsEmpty());
}

TEST_F(Channel_On_Sink, NewLineWritesOneLineFeedAndResetsTheColumn) {
  Put(Channel, "abc");
  New_Line(Channel);
  EXPECT_EQ(Sink.Taken, "abc\n");
  EXPECT_EQ(Channel.Col, 1);
}

struct Terminate_Case {
  const char* Name;
  File_Mode Mode;
  Integer Col;
  const char* Expected;
};

// A case prints as its name, which says which one ran.
// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest finds a printer by this name
void PrintTo(const Terminate_Case& Case, std::ostream* Stream) { *Stream << Case.Name; }

class Terminate_Line_Cases : public Channel_On_Sink,
                             public ::testing::WithParamInterface<Terminate_Case> {};

TEST_P(Terminate_Line_Cases, EndsOnlyAnUnfinishedOutputLineAndOnlyOnce) {
  Channel.Mode = GetParam().Mode;
  Channel.Col = GetParam().Col;
  Terminate_Line(Channel);
  Terminate_Line(Channel);
  EXPECT_EQ(Sink.Taken, GetParam().Expected);
  if (GetParam().Mode == File_Mode::Out_File) {
    EXPECT_EQ(Channel.Col, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , Terminate_Line_Cases,
    ::testing::Values(Terminate_Case{"OutputAtColumnOne", File_Mode::Out_File, 1, ""},
                      Terminate_Case{"OutputInsideALine", File_Mode::Out_File, 43, "\n"},
                      Terminate_Case{"OutputAtColumnTwo", File_Mode::Out_File, 2, "\n"},
                      Terminate_Case{"InputInsideALine", File_Mode::In_File, 7, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The message names the place of the failure, the channel and the reason,
// or says the write was incomplete when the stream gave no reason.
void Expect_Says_Why(const Device_Error& Failure, int Reason) {
  EXPECT_THAT(Failure.what(), HasSubstr("src/text_channels.cpp:"));
  EXPECT_THAT(Failure.what(), HasSubstr(": test output: "));
  EXPECT_THAT(Failure.what(), HasSubstr(Reason != 0 ? std::strerror(Reason) : "write incomplete"));
}

TEST_F(Channel_On_Sink, RefusedPutRaisesAndLeavesTheColumn) {
  Put(Channel, "Zelvor_1: ");
  Sink.Refused_Write = 2;
  Sink.Error = EIO;
  try {
    Put(Channel, "Zelvor_2: ");
    FAIL() << "Put did not raise";
  } catch (const Device_Error& Failure) {
    Expect_Says_Why(Failure, EIO);
  }
  EXPECT_EQ(Channel.Col, 11);
  EXPECT_EQ(Sink.Taken, "Zelvor_1: ");
}

// The sink takes part of the block and gives no reason, as a stream may.
// The errno left by some earlier call is not taken for the reason.
TEST_F(Channel_On_Sink, ShortPutRaisesKeepsWhatWasTakenAndLeavesTheColumn) {
  Sink.Capacity = 4;
  errno = EIO;
  try {
    Put(Channel, "Zelvor_1: ");
    FAIL() << "Put did not raise";
  } catch (const Device_Error& Failure) {
    Expect_Says_Why(Failure, 0);
  }
  EXPECT_EQ(Channel.Col, 1);
  EXPECT_EQ(Sink.Taken, "Zelv");
}

TEST_F(Channel_On_Sink, RefusedLineFeedRaisesAndLeavesTheColumn) {
  Put(Channel, "abc");
  Sink.Capacity = 3;
  EXPECT_THROW(New_Line(Channel), Device_Error);
  EXPECT_EQ(Channel.Col, 4);
  EXPECT_THROW(Terminate_Line(Channel), Device_Error);
  EXPECT_EQ(Sink.Taken, "abc");
}

TEST_F(Channel_On_Sink, WriteAfterARefusedOneIsTriedAfresh) {
  Sink.Refused_Write = 1;
  Sink.Error = EAGAIN;
  EXPECT_THROW(Put(Channel, "first "), Device_Error);
  EXPECT_EQ(std::ferror(Sink.Stream), 0) << "the stream still holds the refusal";
  Put(Channel, "second");
  EXPECT_EQ(Sink.Taken, "second");
  EXPECT_EQ(Channel.Col, 7);
}

// Three channels chained as Start_Up chains the standard ones.
class Open_Files_List : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Open_Files.Head, nullptr);
    for (auto* Each : {&Input, &Output, &Error}) {
      Chain_File(*Each);
    }
  }
  void TearDown() override { Open_Files.Head = nullptr; }

  // The list from the head, checking each back link on the way.
  static std::vector<const Text_Channel*> Listed() {
    std::vector<const Text_Channel*> Channels;
    const Text_Channel* Previous = nullptr;
    for (const Text_Channel* Each = Open_Files.Head; Each != nullptr; Each = Each->Next) {
      EXPECT_EQ(Each->Prev, Previous);
      Channels.push_back(Each);
      Previous = Each;
    }
    return Channels;
  }

  Stream_Sink Output_Sink;
  Stream_Sink Error_Sink;
  // System channels, as Start_Up makes them: closing one leaves its stream.
  Text_Channel Input{
      .Stream = stdin, .Mode = File_Mode::In_File, .Is_System = true, .Name = "input"};
  Text_Channel Output{.Stream = Output_Sink.Stream,
                      .Mode = File_Mode::Out_File,
                      .Is_System = true,
                      .Name = "output"};
  Text_Channel Error{
      .Stream = Error_Sink.Stream, .Mode = File_Mode::Out_File, .Is_System = true, .Name = "error"};
};

TEST_F(Open_Files_List, ChainFileInsertsAtTheHead) {
  EXPECT_THAT(Listed(), ElementsAre(&Error, &Output, &Input));
}

TEST_F(Open_Files_List, CloseUnlinksFromAnyPlace) {
  Close(Output);
  EXPECT_THAT(Listed(), ElementsAre(&Error, &Input));
  Close(Error);
  EXPECT_THAT(Listed(), ElementsAre(&Input));
  Close(Input);
  EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(Open_Files_List, CloseEndsTheLineAndLeavesTheStreamOpen) {
  Make_Unbuffered(Output);
  Put(Output, "Zelvor_1: ");
  Close(Output);
  Close(Error);
  EXPECT_EQ(Output_Sink.Taken, "Zelvor_1: \n");
  EXPECT_THAT(Error_Sink.Writes, IsEmpty());
  EXPECT_FALSE(Output_Sink.Closed);
  EXPECT_EQ(Output.Stream, Output_Sink.Stream);
  EXPECT_GE(std::fputs("still open", Output_Sink.Stream), 0) << std::strerror(errno);
  EXPECT_EQ(Output_Sink.Taken, "Zelvor_1: \nstill open");
}

// A channel of the program's own, not bound to a standard stream, owns its
// stream: the close ends the line, then closes the stream too.
TEST_F(Channel_On_Sink, CloseOfAChannelThatIsNotASystemOneClosesItsStream) {
  ASSERT_FALSE(Channel.Is_System);
  Chain_File(Channel);
  Put(Channel, "Zelvor_1: ");
  Close(Channel);
  EXPECT_EQ(Sink.Taken, "Zelvor_1: \n");
  EXPECT_TRUE(Sink.Closed);
  EXPECT_EQ(Channel.Stream, nullptr);
  EXPECT_EQ(Open_Files.Head, nullptr);
}

// A close can be where the system reports a write it could not finish.
TEST_F(Channel_On_Sink, RefusedCloseRaisesWithTheSystemsReasonAndLetsGoOfTheStream) {
  Chain_File(Channel);
  Sink.Close_Error = EIO;
  try {
    Close(Channel);
    FAIL() << "Close did not raise";
  } catch (const Device_Error& Failure) {
    Expect_Says_Why(Failure, EIO);
  }
  EXPECT_TRUE(Sink.Closed);
  EXPECT_EQ(Channel.Stream, nullptr);
  EXPECT_EQ(Open_Files.Head, nullptr);
}

TEST_F(Open_Files_List, FailedCloseLeavesTheChannelOnTheList) {
  Make_Unbuffered(Output);
  Put(Output, "abc");
  Output_Sink.Capacity = 3;
  EXPECT_THROW(Close(Output), Device_Error);
  EXPECT_THAT(Listed(), ElementsAre(&Error, &Output, &Input));
}

}  // namespace
