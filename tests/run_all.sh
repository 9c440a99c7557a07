#!/usr/bin/env bash
# Builds and runs every suite: the release build (with formatting, clang-tidy
# and an install), the sanitizers, the program under memcheck, and last the
# Windows program under Wine where MinGW-w64 and Wine are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck

if command -v x86_64-w64-mingw32-g++ >/dev/null &&
   { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
  cmake --workflow --preset windows
else
  echo "Windows check skipped: it needs g++-mingw-w64-x86-64 and wine64" >&2
fi
