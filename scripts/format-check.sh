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
unformatted=()
while IFS= read -r -d '' file; do
  if ! "$clang_format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'format-check: not formatted (run scripts/format.sh): %s\n' "${unformatted[@]}" >&2
  exit 1
fi
