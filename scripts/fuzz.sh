#!/usr/bin/env bash
# Open-ended fuzzing of the suite's fuzz targets with clang's libFuzzer, the
# AddressSanitizer and the UndefinedBehaviorSanitizer. Not part of CI: run it
# by hand after changing a reader (see CONTRIBUTING.md).
#   scripts/fuzz.sh                  every fuzz target, 60 s each
#   scripts/fuzz.sh TARGET [SECONDS] one target (e.g. leafwise_rtf_fuzz)
#   scripts/fuzz.sh all SECONDS      every target, SECONDS each
# Builds in build-fuzz/ (SUITE_PROGRAMS narrows it, as for cmake). Each
# target starts from its seeds; what it learns is kept in
# build-fuzz/fuzz-corpus/TARGET for the next run, and inputs that fail land
# in build-fuzz/fuzz-findings/. Exits non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-all}
seconds=${2:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "fuzz.sh: SECONDS must be a whole number above 0" >&2
  exit 2
fi

./scripts/install-deps.sh --fuzz
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
build_dir=${BUILD_DIR:-build-fuzz}

configure=(-DSUITE_LIBFUZZER=ON -DSUITE_BENCHMARKS=OFF -DSUITE_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${SUITE_PROGRAMS:-}" ]; then
  configure+=("-DSUITE_PROGRAMS=$SUITE_PROGRAMS")
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -G Ninja "${configure[@]}" >/dev/null

list="$build_dir/fuzz-targets.txt"
mapfile -t entries < "$list"
selected=()
for entry in "${entries[@]}"; do
  name=${entry%%|*}
  if [ "$target" = "all" ] || [ "$target" = "$name" ]; then
    selected+=("$entry")
  fi
done
if [ ${#selected[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz target named '$target'; there are:" >&2
  for entry in "${entries[@]}"; do echo "  ${entry%%|*}" >&2; done
  exit 2
fi

names=()
for entry in "${selected[@]}"; do names+=("${entry%%|*}"); done
cmake --build "$build_dir" --target "${names[@]}"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
findings="$build_dir/fuzz-findings"
mkdir -p "$findings"
failed=()
for entry in "${selected[@]}"; do
  name=${entry%%|*}
  corpus="$build_dir/fuzz-corpus/$name"
  mkdir -p "$corpus"
  # The seeds go into a corpus folder of our own: libFuzzer adds what it
  # finds to the first folder it is given, and the seed folders stay as
  # they are in the source tree.
  IFS=';' read -r -a seeds <<< "${entry#*|}"
  for seed in "${seeds[@]}"; do
    if [ -d "$seed" ]; then
      find "$seed" -maxdepth 1 -type f -exec cp -n {} "$corpus/" \;
    elif [ -f "$seed" ]; then
      cp -n "$seed" "$corpus/"
    fi
  done
  echo "== $name: $seconds s from $(find "$corpus" -type f | wc -l) inputs"
  if "$build_dir/bin/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$corpus" > "$build_dir/fuzz-$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build_dir/fuzz-$name.log" | tr '\n' ' '
    echo
  else
    echo "!! $name failed; see $build_dir/fuzz-$name.log and $findings/"
    tail -n 30 "$build_dir/fuzz-$name.log"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failures in ${failed[*]}"
  exit 1
fi
echo "fuzz.sh: ${#selected[@]} target(s) ran $seconds s each without a finding"
