#!/usr/bin/env bash
# Runs one test program for CTest. A run that passed while skipping some of
# its cases ends with 77, which CTest reports as skipped; any failure keeps
# its own exit code.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$log" &&
   ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: ' "$log"; then
  exit 77
fi
exit "$status"
