#!/usr/bin/env bash
# Installs what is needed, builds and starts TestZantrax.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "${ZX_BUILD_DIR:-build}/bin/TestZantrax"
