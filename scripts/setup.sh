#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and generates the
# Russian locale the tests run under a second time. Idempotent: only what is missing is fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format git ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtquick-dialogs qml6-module-qtqml
  qt6-l10n-tools libgl-dev libvulkan-dev
  qtkeychain-qt6-dev libcpp-httplib-dev libssl-dev openssl libpam0g-dev
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth fonts-dejavu-core fonts-inter
  # the accessibility bus the tests of what a screen reader is told run on
  at-spi2-core
  # the start of the program itself under a window manager, typed into through the X server
  openbox xdotool x11-utils
  # the fuzz targets (clang's libFuzzer runtime) and a headless look at the demo
  clang-14 libclang-rt-14-dev imagemagick
  # the second test run: a Russian user in New York
  locales tzdata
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

# The locale the second test run uses (a clean Debian image generates none).
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  if grep -q '^# *ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
    $sudo_cmd sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'ru_RU.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  fi
  $sudo_cmd locale-gen >/dev/null
fi
