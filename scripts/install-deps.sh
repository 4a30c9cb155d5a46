#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need. Idempotent and quiet:
# packages already present are not touched, and nothing asks a question.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-serialport-dev qt6-svg-dev libgl-dev
  qt6-charts-dev libqt6opengl6-dev
  fonts-liberation poppler-utils xvfb xauth x11-utils socat ser2net
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 valgrind desktop-file-utils
  qt6-l10n-tools qt6-translations-l10n lintian appstream bash-completion
  libquazip1-qt6-dev libreoffice-calc-nogui
  libqt6sql6-sqlite libqt6sql6-psql postgresql
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq </dev/null >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
