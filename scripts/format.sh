#!/usr/bin/env bash
# Formats every tracked C++ file in place with the house .clang-format.
#   scripts/format.sh            all tracked .cpp and .h files
#   scripts/format.sh FILE...    only these (other files named are passed over)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if [ "$#" -gt 0 ]; then
  for file in "$@"; do
    case "$file" in *.cpp | *.h) printf '%s\0' "$file" ;; esac
  done | xargs -0 -r "$clang_format" -i --style=file
else
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$clang_format" -i --style=file
fi
