#!/usr/bin/env bash
# Installs the Debian packages the project needs (as root); skips what is installed.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache lld mold pkg-config git python3
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-datavisualization-dev libqt6opengl6-dev
  libgl1-mesa-dri
  libqcustomplot-dev libsqlite3-dev sqlite3 libfftw3-dev
  libturbojpeg0-dev libjpeg62-turbo-dev zlib1g-dev
  libngspice0-dev ngspice
  libgtest-dev libgmock-dev
  locales xdg-utils
  # Faces for the fonts the program names by default (Arial, Courier New: fontconfig stands
  # Liberation's metric-compatible ones in) and the fallback face the tests name.
  fontconfig fonts-dejavu-core fonts-liberation2
  xvfb xauth qt6-qpa-plugins
  poppler-utils
  pcb-rnd-core pcb-rnd-import-net
  iverilog
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A locale with a decimal comma, so the tests can show that files and decks never use it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
