#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: only missing packages are fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtquick-dialogs
  qt6-l10n-tools libgl-dev libvulkan-dev
  qtkeychain-qt6-dev libcpp-httplib-dev libssl-dev openssl libpam0g-dev
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth fonts-dejavu-core fonts-inter
  # the fuzz targets (clang's libFuzzer runtime) and a headless look at the demo
  clang-14 libclang-rt-14-dev imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
