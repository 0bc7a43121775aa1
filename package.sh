#!/usr/bin/env bash
# Builds the Debian package of the whole suite in build-package/:
#   ./package.sh          ->  build-package/desktop-suite_<version>_<arch>.deb
# Install it with: sudo apt install ./build-package/desktop-suite_*.deb
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
build_dir=${BUILD_DIR:-build-package}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/*.deb
