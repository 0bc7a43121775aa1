#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test.
# Idempotent and quiet when everything is already there.
#   scripts/install-deps.sh          what the build and the tests need
#   scripts/install-deps.sh --fuzz   also clang and libFuzzer (scripts/fuzz.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format-14
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-multimedia-dev
  qt6-tools-dev libqt6svg6
  libgl-dev libxkbcommon-dev
  libx11-dev libxtst-dev libxcb1-dev libxcb-keysyms1-dev libxss-dev
  libsqlite3-dev libjpeg62-turbo-dev libhunspell-dev hunspell-en-us
  qtkeychain-qt6-dev libsecret-1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox trayer xdotool xclip x11-utils imagemagick
  unrtf tinyproxy
  libenchant-2-dev libatspi2.0-dev at-spi2-core dbus-x11 poppler-utils zenity libreoffice-writer-nogui
  desktop-file-utils appstream shared-mime-info xdg-utils help2man dpkg-dev file libxml2-utils libfile-mimeinfo-perl libglib2.0-bin
  pulseaudio pulseaudio-utils libcanberra-pulse
  fonts-dejavu-core
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
