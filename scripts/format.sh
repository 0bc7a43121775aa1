#!/usr/bin/env bash
# Formats every tracked C++ file in place with the house .clang-format.
#   scripts/format.sh            all tracked .cpp and .h files
#   scripts/format.sh FILE...    only these
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if [ "$#" -gt 0 ]; then
  printf '%s\0' "$@" | xargs -0 -r "$clang_format" -i --style=file
else
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$clang_format" -i --style=file
fi
