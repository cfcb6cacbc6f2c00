#!/usr/bin/env bash
# Configures and builds into build/ (or $ZX_BUILD_DIR) with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZX_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZX_BUILD_TYPE:-RelWithDebInfo}" ${ZX_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
