// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// The nested procedures with Standard_Output bound to an in-memory stream:
// the labels in call order, one write each, and where a failed write stops.
#include "zelvor_1.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "stream_sink.hpp"
#include "text_channels.hpp"

namespace {

using ::testing::ElementsAre;

class Zelvor_1_On_Sink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Sink.Stream, nullptr);
    Standard_Output = {
        .Stream = Sink.Stream, .Mode = File_Mode::Out_File, .Name = "standard output"};
    Make_Unbuffered(Standard_Output);
  }
  void TearDown() override { Standard_Output = {}; }

  Stream_Sink Sink;
};

TEST_F(Zelvor_1_On_Sink, WritesTheFourLabelsInCallOrderWithNoLineEnd) {
  Zelvor_1();
  EXPECT_EQ(Sink.Taken, "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: ");
  EXPECT_THAT(Sink.Writes, ElementsAre(10, 10, 12, 10));
  EXPECT_EQ(Standard_Output.Col, 43);
}

struct Refusal {
  std::size_t Refused_Write;
  const char* Left_Written;
  Integer Col;
};

std::string Name_Of(const Refusal& Case) { return "Write" + std::to_string(Case.Refused_Write); }

// A case prints as its name, which says which one ran.
// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest finds a printer by this name
void PrintTo(const Refusal& Case, std::ostream* Stream) { *Stream << Name_Of(Case); }

class Zelvor_1_Refused : public Zelvor_1_On_Sink, public ::testing::WithParamInterface<Refusal> {};

// The procedure whose label fails makes no further call, so no later label
// is even tried: the refused write is the last one asked for.
TEST_P(Zelvor_1_Refused, StopsAtTheRefusedLabel) {
  Sink.Refused_Write = GetParam().Refused_Write;
  Sink.Error = EIO;
  EXPECT_THROW(Zelvor_1(), Device_Error);
  EXPECT_EQ(Sink.Taken, GetParam().Left_Written);
  EXPECT_EQ(Sink.Writes.size(), GetParam().Refused_Write);
  EXPECT_EQ(Standard_Output.Col, GetParam().Col);
}

INSTANTIATE_TEST_SUITE_P(, Zelvor_1_Refused,
                         ::testing::Values(Refusal{1, "", 1}, Refusal{2, "Zelvor_1: ", 11},
                                           Refusal{3, "Zelvor_1: Zelvor_2: ", 21},
                                           Refusal{4, "Zelvor_1: Zelvor_2: Zelvor_3_1: ", 33}),
                         [](const auto& Info) { return Name_Of(Info.param); });

}  // namespace
