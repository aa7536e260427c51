#!/usr/bin/env bash
# Installs every Debian package the program, its generators and its tests need.
# Idempotent: does nothing when all packages are already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libbullet-dev libode-dev libomp-dev
  libsdl2-dev libimgui-dev libstb-dev
  libfluidsynth-dev timgm6mb-soundfont libasound2-dev
  libjpeg-dev libpng-dev libzip-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl1 libegl-mesa0 mesa-utils
  libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils xfonts-base fonts-dejavu-core libx11-dev
  clang libclang-rt-14-dev llvm
  gnuplot-nox
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
