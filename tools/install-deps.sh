#!/usr/bin/env bash
# Installs the Debian packages Tidewell needs, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libglew-dev libspdlog-dev libfmt-dev rapidjson-dev libsoil-dev libpng-dev libimgui-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils libgl1-mesa-dri fonts-dejavu-core
  xdotool xfonts-base
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
