#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing:
# a machine that has them all never touches apt.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config libasan8 libubsan1
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 fonts-wine nsis
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick xdg-utils
  qt6-wayland weston sway libwayland-dev libwayland-bin wayland-protocols
  fonts-dejavu-core fonts-dejavu-extra locales
  desktop-file-utils appstream man-db dpkg-dev file lintian python3
)
installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true) == "install ok installed" ]]; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# The 32-bit Windows program runs under Wine's 32-bit part, from Debian's i386
# architecture (on amd64 machines only).
wine32=()
if [[ $(dpkg --print-architecture) == amd64 ]] && ! installed wine32:i386; then wine32=(wine32:i386); fi
[[ ${#missing[@]} -eq 0 && ${#wine32[@]} -eq 0 ]] && exit 0
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
added_i386=no
if [[ ${#wine32[@]} -gt 0 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture for wine32"
  $sudo dpkg --add-architecture i386
  added_i386=yes
fi
# A mirror that has no i386 lists fails the update: the architecture goes again, and
# wine32 with it.
if ! $sudo apt-get update -qq; then
  [[ $added_i386 == yes ]] || exit 1
  echo "*** The package lists for i386 could not be read: no wine32" >&2
  $sudo dpkg --remove-architecture i386
  wine32=()
  $sudo apt-get update -qq
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# A mirror without i386 packages leaves the 32-bit tests to be skipped (make test says
# so), not the whole build to fail.
if [[ ${#wine32[@]} -gt 0 ]]; then
  echo "Installing: ${wine32[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${wine32[@]}" ||
    echo "*** wine32:i386 could not be installed: the tests of the 32-bit Windows program will be skipped" >&2
fi
