#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins
  libjpeg62-turbo-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev         # the fuzz targets
  clang-format                     # the format test
  xvfb xdotool x11-utils imagemagick dbus-daemon
  qt6-translations-l10n            # German texts for Qt's own dialogs
  at-spi2-core python3-pyatspi     # reading the windows as a screen reader does
  desktop-file-utils               # checking the desktop entry
  dpkg-dev file                    # the Debian package: cpack finds its libraries with dpkg-shlibdeps
  lintian appstream                # checking the Debian package and its software-centre entry
  qt6-charts-dev                   # the "Lernstand" window's charts
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin   # "vorlesen"
  speech-dispatcher speech-dispatcher-espeak-ng                   # the speech service the tests start
  qt6-image-formats-plugins        # WebP pictures
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
