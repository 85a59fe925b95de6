#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing:
# a machine that has them all never touches apt.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config libasan8 libubsan1
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick xdg-utils
  qt6-wayland weston sway libwayland-dev libwayland-bin wayland-protocols
  fonts-dejavu-core fonts-dejavu-extra locales
  desktop-file-utils appstream man-db dpkg-dev file lintian python3
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
