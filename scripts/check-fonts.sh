#!/usr/bin/env bash
# Checks that fontconfig stands a real face in for every family the program's profiles name by
# default (the schematic control's font rows and the symbol editor's module fonts), not the
# fallback face every unknown name gets. Without one, texts draw in the fallback face with other
# metrics and the symbol editor says "Create Font failed" at its start.
# Prints one line naming the family and the package, and fails, when a family has no face.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v fc-match >/dev/null || { echo "check-fonts: fc-match is missing: install fontconfig (scripts/install-deps.sh does)"; exit 1; }

families=$( {
  grep -ho 'Fc("[^"]*", "[^"]*"' Skemora/control/src/ControlProfile.cpp | cut -d'"' -f4
  grep -ho '"[^"]*", [0-9]*, MakeColorRef\|face = "[^"]*"' GlyfedX/graphics/include/glyfedx/Module.h | cut -d'"' -f2
} | sort -u)
[ -n "$families" ] || { echo "check-fonts: found no default font families in the sources"; exit 1; }

fallback=$(fc-match -f '%{family[0]}' 'zx unknown face 0f3c')
while IFS= read -r family; do
  got=$(fc-match -f '%{family[0]}' "$family")
  if [ "$got" = "$fallback" ] && [ "$family" != "$fallback" ]; then
    echo "check-fonts: no face stands in for \"$family\" (fontconfig gives the fallback \"$fallback\"): install fonts-liberation2 (scripts/install-deps.sh does)"
    exit 1
  fi
done <<<"$families"
