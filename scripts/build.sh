#!/usr/bin/env bash
# Configures and builds into build/ (or $ZX_BUILD_DIR) with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZX_BUILD_DIR:-build}"
# Configured at every run, so the scan for Qt meta-objects (ZX_MOC_SCAN) is never out of date.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZX_BUILD_TYPE:-RelWithDebInfo}" -DZX_MOC_SCAN=ON ${ZX_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
