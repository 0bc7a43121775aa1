#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what
# scripts/format.sh would make of it. Changes nothing.
# Files listed in scripts/format-pending.txt predate the house format and are
# skipped until they are formatted; a listed file that is already clean fails
# the check too, so the list can only shrink.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
  echo "format-check: $clang_format is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
declare -A pending=()
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  pending["$line"]=1
done < scripts/format-pending.txt
unformatted=()
now_clean=()
while IFS= read -r -d '' file; do
  if "$clang_format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
    [ -n "${pending[$file]:-}" ] && now_clean+=("$file")
  elif [ -z "${pending[$file]:-}" ]; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
status=0
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'format-check: not formatted (run scripts/format.sh FILE): %s\n' "${unformatted[@]}" >&2
  status=1
fi
if [ "${#now_clean[@]}" -gt 0 ]; then
  printf 'format-check: formatted now, remove from scripts/format-pending.txt: %s\n' "${now_clean[@]}" >&2
  status=1
fi
exit $status
