# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# What the program writes, for the shell checks that cannot take it from the
# C++ tests (tests/program_under_test.hpp holds it for those); sourced by sh
# and bash alike.
#   expected_line           a complete run's line, without its line end
#   diagnostic NAME REASON  the diagnostic's one line, without its line ends,
#                           with its source line written N
#   line_number_as_n        a filter: standard input with a diagnostic's
#                           source line written N
# shellcheck shell=sh
# shellcheck disable=SC2034  # read by the scripts that source this file
expected_line='Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: '

diagnostic() {  # NAME REASON
  printf 'raised %s : src/text_channels.cpp:N: standard output: %s' "$1" "$2"
}

line_number_as_n() {
  sed 's/^\(raised .* : src\/text_channels\.cpp:\)[0-9][0-9]*:/\1N:/'
}
