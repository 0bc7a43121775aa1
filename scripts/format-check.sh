#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what
# scripts/format.sh would make of it. Changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
  echo "format-check: $clang_format is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
# One clang-format run over every file; it names each place that differs.
report=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$clang_format" --style=file --dry-run 2>&1 || true)
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  printf 'format-check: not formatted (run scripts/format.sh FILE):\n%s\n' "$unformatted" >&2
  exit 1
fi
