#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite,
# GUI tests included, under a private X server.
#   ./test.sh                 normal build in build/
#   SUITE_SANITIZE=1 ./test.sh  AddressSanitizer + UBSan build in build-asan/
#   ./test.sh -R pattern      extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
# Lets the compiler cache serve clones in other folders too.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Debug builds record the folder they were built in; leaving it out of the cache
# key lets a fresh clone reuse what another clone compiled.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

if [ "${SUITE_SANITIZE:-0}" = "1" ]; then
  build_dir=${BUILD_DIR:-build-asan}
  extra=(-DSUITE_SANITIZE=ON -DSUITE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
  # Leaks are errors; scripts/lsan.supp would list what an outside library
  # keeps until the process ends (nothing needs listing today).
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build_dir=${BUILD_DIR:-build}
  extra=()
fi

cmake -S . -B "$build_dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build_dir"
./scripts/with-xvfb.sh ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
