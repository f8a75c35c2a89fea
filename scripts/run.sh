#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the built-in
# simulated installation, in a working folder of its own (./run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only what the client needs to run: the client (with the stand-ins it links,
# its translations and sounds), the restart program and the import's rebuild
# program, not the tests and benchmarks.
TARGETS="tavrex gd storerebuild" bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
CLIENT="$(pwd)/$BUILD_DIR/bin/tavrex"
mkdir -p run
cd run
# Writes key=value into config.ini's [system] section unless the key is set,
# so an operator's own choice stays.
system_default() {
  if grep -qs "^$1=" config.ini; then
    return
  fi
  if grep -qs '^\[system\]' config.ini; then
    sed -i "/^\[system\]/a $1=$2" config.ini
  else
    (umask 077 && printf '[system]\n%s=%s\n' "$1" "$2" >> config.ini)
  fi
}
# The simulated encoders serve their web pages on port 8080, which needs no
# root; the client opens device pages on the port its setting names.
system_default devicewebport 8080
# The simulated encoders raise intelligent alarms: offer their categories
# (subscriptions, event plans, event searches) unless the operator chose.
system_default enablesmart 1
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$CLIENT"
fi
# No display: run inside a virtual one.
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$CLIENT"
