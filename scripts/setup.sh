#!/usr/bin/env bash
# Installs every Debian 12 package the build, the client and the tests need.
# Idempotent: when everything is already there it installs nothing and prints nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite
  qttools5-dev qttools5-dev-tools
  qttranslations5-l10n
  qtwebengine5-dev
  libqwt-qt5-dev
  libsdl2-dev
  libxlsxwriter-dev
  libzip-dev
  libjpeg62-turbo-dev
  libpng-dev
  libsqlite3-dev
  libbenchmark-dev
  libxcb1-dev
  libxtst-dev
  xvfb xauth
  openbox
  fonts-noto-cjk
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
