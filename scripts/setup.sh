#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
shift

packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libxcb1-dev libsqlite3-dev
          libcurl4-openssl-dev libsimpleini-dev libssl-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth fonts-dejavu-core fonts-liberation sqlite3
          clang libclang-rt-dev libtsan2 clang-tidy clang-format
          dpkg-dev file lintian desktop-file-utils appstream
          libsystemd-dev dbus-daemon python3-dbusmock nlohmann-json3-dev bash-completion x11-utils
          sway grim wtype qt6-wayland libwayland-dev trayer xdotool imagemagick at-spi2-core python3-pyatspi
          locales)
# A sound server with a null output and its recorder: the exit sound's test listens there.
packages+=(pulseaudio pulseaudio-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
