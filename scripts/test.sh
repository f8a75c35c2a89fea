#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite there under Xvfb;
# any finding fails its test. Tests that cannot run under the sanitizers are
# built and run in the plain build. Ends with CTest's summary line; exits
# non-zero on any failure.
# BUILD_DIR (default: build-asan) and PLAIN_BUILD_DIR (default: build-tests)
# may be set by the caller. The plain build of the tests is a folder of its
# own, built as leanly as the sanitizer build; the run command's ./build is
# not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build-asan}
PLAIN_BUILD_DIR=${PLAIN_BUILD_DIR:-build-tests}
BUILD_DIR=$BUILD_DIR CMAKE_ARGS="-DTAVREX_SANITIZE=ON ${CMAKE_ARGS:-}" bash scripts/build.sh

export QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 QT_XCB_GL_INTEGRATION=none SDL_AUDIODRIVER=dummy QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
# Twice as many test programs as cores: many of them wait on timers and
# answers much of their time, and every test passes under that load.
run_ctest() {
  (cd "$1" && shift && xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --output-on-failure --parallel "$(( 2 * $(nproc) ))" --timeout 600 "$@")
}

mapfile -t plain < "$BUILD_DIR/plain_tests.txt"
if [ ${#plain[@]} -eq 0 ]; then
  run_ctest "$BUILD_DIR"
  exit
fi
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_ctest "$BUILD_DIR" | tee "$log" || status=$?
echo "Tests that run without the sanitizers: ${plain[*]}"
BUILD_DIR=$PLAIN_BUILD_DIR CMAKE_ARGS="-DTAVREX_SANITIZE=OFF -DTAVREX_TESTS_ONLY=ON" TARGETS="${plain[*]}" bash scripts/build.sh
pattern="^($(IFS='|'; echo "${plain[*]}"))\$"
run_ctest "$PLAIN_BUILD_DIR" -R "$pattern" | tee -a "$log" || status=$?
# One summary over both runs, in CTest's own words.
read -r failed total < <(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log" |
  awk '{f += $1; t += $2} END {print f + 0, t + 0}')
if [ "$failed" -ne 0 ] || [ "$total" -eq 0 ]; then
  [ "$status" -ne 0 ] || status=1
fi
echo
echo "$(( total > 0 ? (total - failed) * 100 / total : 0 ))% tests passed, $failed tests failed out of $total"
exit $status
