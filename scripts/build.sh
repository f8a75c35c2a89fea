#!/usr/bin/env bash
# Configures and builds the client, the logic-module stand-in and the tests.
# BUILD_DIR (default: build), CMAKE_ARGS and TARGETS (default: everything)
# may be set by the caller.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
GENERATOR=()
command -v ninja >/dev/null 2>&1 && GENERATOR=(-G Ninja)
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
elif [ -n "${CMAKE_ARGS:-}" ]; then
  cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS} >/dev/null
fi
TARGET_ARGS=()
[ -n "${TARGETS:-}" ] && TARGET_ARGS=(--target ${TARGETS})
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${TARGET_ARGS[@]}"
