#!/usr/bin/env bash
# Installs what is missing, builds one program and starts it.
#   ./run.sh PROGRAM [ARGS...]
set -euo pipefail
cd "$(dirname "$0")"
programs="stockharbour quillmere cradlekit clipsheaf leafwise ramsweep"
program=${1:-}
if [ -z "$program" ] || ! grep -qw -- "$program" <<<"$programs"; then
  echo "usage: ./run.sh PROGRAM [ARGS...]   (PROGRAM: ${programs// /, })" >&2
  exit 2
fi
shift

./scripts/install-deps.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
if ! cmake --build "$build_dir" --target help | grep -q "^$program:"; then
  built=$(cmake --build "$build_dir" --target help | sed -n 's/: phony$//p' | grep -xE "${programs// /|}" | tr '\n' ' ')
  echo "run.sh: $program has no program to start yet; these do: ${built:-none}" >&2
  exit 2
fi
cmake --build "$build_dir" --target "$program"
exec "$build_dir/bin/$program" "$@"
