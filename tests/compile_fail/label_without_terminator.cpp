// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

// Must not compile: a label from a character array that does not end in the
// terminator. With LABEL_ENDS_IN_THE_TERMINATOR it must, which shows that
// nothing else here fails.
#include "text_channels.hpp"

#ifdef LABEL_ENDS_IN_THE_TERMINATOR
constexpr char Text[]{'a', 'b', 'c', '\0'};
#else
constexpr char Text[]{'a', 'b', 'c'};
#endif

constexpr Label_String Label = Text;
static_assert(Label.Length() == 3);
