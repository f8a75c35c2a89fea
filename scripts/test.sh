#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Xvfb.
# Ends with CTest's summary line; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600
