#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the built-in
# simulated installation, in a working folder of its own (./run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
CLIENT="$(pwd)/$BUILD_DIR/bin/tavrex"
mkdir -p run
cd run
# The simulated encoders serve their web pages on port 8080, which needs no
# root; the client opens device pages on the port its setting names.
if ! grep -qs '^devicewebport=' config.ini; then
  if grep -qs '^\[system\]' config.ini; then
    sed -i 's/^\[system\]$/[system]\ndevicewebport=8080/' config.ini
  else
    (umask 077; printf '[system]\ndevicewebport=8080\n' >> config.ini)
  fi
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$CLIENT"
fi
# No display: run inside a virtual one.
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$CLIENT"
