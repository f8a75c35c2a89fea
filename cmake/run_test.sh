#!/usr/bin/env bash
# Runs one test program for CTest. A run that passed while skipping some of
# its cases ends with 77, which CTest reports as skipped; any failure keeps
# its own exit code.
#
# Each run gets a temporary folder of its own, made fresh and removed after:
# QTemporaryDir, QDir::tempPath() and mktemp land in it, so a test never
# reads what another program left in the shared temporary folder, nor leaves
# anything there.
shared=${TMPDIR:-/tmp}
log=$(mktemp "$shared/tavrex-test-log.XXXXXX") || exit 1
private=$(mktemp -d "$shared/tavrex-test.XXXXXX") || exit 1
trap 'rm -rf "$private" "$log"' EXIT
export TMPDIR=$private
# A long QtTest program runs as several CTest entries side by side: with
# TAVREX_TEST_PART set to "k/n" and no arguments, this run takes every n-th
# of the program's cases (a test function, or one row of a data-driven one),
# starting with the k-th, so a case added later lands in one part by itself.
if [[ ${TAVREX_TEST_PART:-} =~ ^([0-9]+)/([0-9]+)$ ]] && [ $# -eq 1 ]; then
  k=${BASH_REMATCH[1]} n=${BASH_REMATCH[2]}
  # Lines of "<class> <function>" or "<class> <function> <row>". The parts
  # of a program share one listing, kept beside the programs until the
  # program is built again.
  listing="$(dirname "$1")/.cases/$(basename "$1")"
  if [ ! -s "$listing" ] || [ "$1" -nt "$listing" ]; then
    mkdir -p "$(dirname "$listing")" && "$1" -datatags >"$listing.$$" 2>/dev/null
    mv -f "$listing.$$" "$listing" 2>/dev/null
  fi
  mapfile -t cases < <(sed -n -e 's/^[A-Za-z_][A-Za-z_0-9:]* \([A-Za-z_][A-Za-z_0-9]*\) \(.*\)$/\1:\2/p;t' \
    -e 's/^[A-Za-z_][A-Za-z_0-9:]* \([A-Za-z_][A-Za-z_0-9]*\)$/\1/p' "$listing" 2>/dev/null)
  if [ ${#cases[@]} -eq 0 ] || [ "$k" -lt 1 ] || [ "$k" -gt "$n" ]; then
    echo "run_test.sh: part $k/$n of $1: no test cases listed" >&2
    exit 1
  fi
  part=()
  for (( i = k - 1; i < ${#cases[@]}; i += n )); do
    part+=("${cases[i]}")
  done
  set -- "$1" "${part[@]}"
fi
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# The sanitizers write their reports here without naming functions (naming
# them reads every loaded module's line tables, half a second at each exit
# even when every leak is a suppressed one): the frames of a report are named
# here, after the program ended, only when there is a report.
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: ' "$log"; then
  echo "Frames of the reports above, named:"
  frame='^ *#[0-9]+ 0x[0-9a-f]+ +\((.+)\+(0x[0-9a-f]+)\)$'
  while IFS= read -r line; do
    if [[ $line =~ $frame ]]; then
      echo "$line $(addr2line -C -f -i -p -e "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" 2>/dev/null | tr '\n' ' ')"
    fi
  done < "$log"
fi
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$log" &&
   ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: ' "$log"; then
  exit 77
fi
exit "$status"
