#!/usr/bin/env bash
# Checks of the build and test machinery itself:
#  - a test program that passes but skipped a case is reported as skipped
#    (exit 77), a failing one keeps its failure, a sanitizer report is never
#    hidden behind a skip;
#  - a test source no test program builds stops the configuration, and so
#    does a README whose counts of the programs run in parts differ from
#    the build's, a library linking one that is not below it, or a page
#    library reaching a page library it does not host, by a link, inside a
#    generator expression or by an include folder, and a library without a
#    floor;
#  - the client operators run has no UI script seam, the tests' client has;
#  - a bundle of test programs runs the program it is started as, and fails
#    when started under a name it does not hold; a build without bundles
#    skips these checks with a message (exit 77).
# Arguments: the source folder, the client, the tests' client.
set -u
source_dir=$1
client=$2
test_client=$3
failures=0
passes=0
check() {   # description, expected, actual
  if [ "$2" = "$3" ]; then
    echo "PASS   : $1"
    passes=$((passes + 1))
  else
    echo "FAIL!  : $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}
# Configures a probe project: its exit code, and that its message says
# what it should when given. Arguments: description, expected exit code,
# what the message says, what it names, the project's folder.
configures() {
  local out
  out=$(cmake -S "$5" -B "$5/build" 2>&1 < /dev/null)
  check "$1" "$2" $?
  if [ -n "$3" ]; then
    case "$(tr -s ' \n' '  ' <<< "$out")" in
      *"$3"*) check "$1: the message names $4" yes yes ;;
      *) check "$1: the message names $4" yes no; echo "$out" ;;
    esac
  fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runner="$source_dir/cmake/run_test.sh"
bash "$runner" sh -c 'echo "PASS   : a"; echo "SKIP   : b needs a display"; exit 0' >/dev/null
check "a skip in a passing program is reported as skipped" 77 $?
bash "$runner" sh -c 'echo "SKIP   : b needs a display"; echo "FAIL!  : c"; exit 1' >/dev/null
check "a failure beside a skip stays a failure" 1 $?
bash "$runner" sh -c 'echo "SKIP   : b"; echo "ERROR: AddressSanitizer: heap-buffer-overflow"; exit 0' >/dev/null
check "a sanitizer report beside a skip is not reported as a skip" 0 $?
bash "$runner" sh -c 'echo "PASS   : a"; exit 0' >/dev/null
check "a program without skips passes" 0 $?

# Reports come unnamed; the runner names their frames afterwards.
main_at=$(nm "$client" | sed -n 's/^0*\([0-9a-f]*\) T main$/\1/p' | head -1)
out=$(bash "$runner" sh -c "echo 'ERROR: AddressSanitizer: heap-buffer-overflow'; echo '    #0 0x1  ($client+0x$main_at)'; exit 86")
check "a report keeps its exit code when its frames are named" 86 $?
case "$out" in
  *"Frames of the reports above, named:"*"#0 0x1  ($client+0x$main_at) main at "*)
    check "the frames of a report are named after the program" yes yes ;;
  *) check "the frames of a report are named after the program" yes no ;;
esac

# The parts of a program list its cases once.
cat > "$work/parts" <<'PROGRAM'
#!/bin/sh
if [ "$1" = -datatags ]; then
  echo listed >> "${0%/*}/listings"
  printf 'tst_P first\ntst_P second\n'
else
  echo "ran $*"
fi
PROGRAM
chmod +x "$work/parts"
first=$(TAVREX_TEST_PART=1/2 bash "$runner" "$work/parts")
second=$(TAVREX_TEST_PART=2/2 bash "$runner" "$work/parts")
check "each part runs its own cases" "ran first/ran second" "$first/$second"
check "the parts list the program's cases once" 1 "$(wc -l < "$work/listings")"
touch -d '+1 minute' "$work/parts"
TAVREX_TEST_PART=1/2 bash "$runner" "$work/parts" >/dev/null
check "a program built again is listed again" 2 "$(wc -l < "$work/listings")"

# A project with the test machinery and one test source nothing builds.
mkdir -p "$work/project/tests/core" "$work/project/cmake"
cp "$source_dir/cmake/TavrexTest.cmake" "$source_dir/cmake/TavrexTargets.cmake" "$source_dir/cmake/run_test.sh" \
   "$work/project/cmake/"
cat > "$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(probe LANGUAGES CXX)
enable_testing()
add_library(Qt5::Test INTERFACE IMPORTED)
include(cmake/TavrexTest.cmake)
add_subdirectory(tests)
CMAKE
printf 'add_subdirectory(core)\ntavrex_check_test_sources()\n' > "$work/project/tests/CMakeLists.txt"
echo 'tavrex_add_test(tst_listed SOURCES tst_listed.cpp)' > "$work/project/tests/core/CMakeLists.txt"
echo 'int main() { return 0; }' > "$work/project/tests/core/tst_listed.cpp"
cmake -S "$work/project" -B "$work/build" >/dev/null 2>&1
check "a project whose test sources are all built configures" 0 $?
echo 'int main() { return 1; }' > "$work/project/tests/core/tst_forgotten.cpp"
out=$(cmake -S "$work/project" -B "$work/build" 2>&1)
check "a test source nothing builds stops the configuration" 1 $?
case "$out" in
  *tst_forgotten.cpp*) check "the message names the forgotten source" yes yes ;;
  *) check "the message names the forgotten source" yes no ;;
esac

# The README's list of the programs run in parts follows the build's counts.
mkdir -p "$work/readme/cmake"
cp "$source_dir/cmake/TavrexTest.cmake" "$source_dir/cmake/TavrexTargets.cmake" "$source_dir/cmake/run_test.sh" \
   "$work/readme/cmake/"
cat > "$work/readme/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(readme LANGUAGES CXX)
enable_testing()
add_library(Qt5::Test INTERFACE IMPORTED)
include(cmake/TavrexTest.cmake)
foreach(program tst_long tst_wide tst_short)
  tavrex_add_test(${program} SOURCES ${program}.cpp)
endforeach()
tavrex_test_in_parts(tst_long 4)
tavrex_test_in_parts(tst_wide 2)
tavrex_test_in_parts(tst_short 2)
tavrex_check_readme_parts(${CMAKE_SOURCE_DIR}/README.md)
CMAKE
for program in tst_long tst_wide tst_short; do
  echo 'int main() { return 0; }' > "$work/readme/$program.cpp"
done
# description | expected exit code | what the message says | the README's list
while IFS='|' read -r description expected says list; do
  [ -n "$list" ] || list=none
  printf -- '- A long test program runs as several CTest entries side by side:\n  `tavrex_test_in_parts(<program> <n>)` registers `<program>` and\n  `<program>_2` to `_<n>`, as `-datatags` lists them (`bin/.cases/`).\n  %s run so.\n' \
    "$list" > "$work/readme/README.md"
  [ "$list" != none ] || echo '# A project that lists nothing' > "$work/readme/README.md"
  configures "$description" "$expected" "$says" "the program" "$work/readme"
done <<'CASES'
a list that matches the build configures|0||`tst_long` (4 parts: each row is a case), `tst_wide` and `tst_short` (2 each)
a count the build changed stops the configuration|1|README.md says tst_long runs in 3 CTest parts, the build runs it in 4|`tst_long` (3 parts), `tst_wide` and `tst_short` (2 each)
a count of a program listed with others stops the configuration|1|README.md says tst_short runs in 3 CTest parts, the build runs it in 2|`tst_long` (4 parts), `tst_wide` and `tst_short` (3 each)
a program in parts missing from the list stops the configuration|1|README.md does not list tst_short, which runs in 2 CTest parts|`tst_long` (4 parts), `tst_wide` (2)
a program listed that runs whole stops the configuration|1|README.md lists tst_gone in 5 parts, which the build does not run in parts|`tst_long` (4 parts), `tst_wide` and `tst_short` (2 each), `tst_gone` (5)
a README without the list stops the configuration|1|README.md no longer lists the programs run in parts|
CASES

# Libraries link only libraries of lower floors, directly or through any
# other library; a page links a page only where it hosts it. Include folders
# follow the links. "kit" is a library of no floor. Each library's source
# is in a folder of its own, named after it, which it hands on to what links
# it.
mkdir -p "$work/pages/cmake"
cp "$source_dir/cmake/TavrexPages.cmake" "$work/pages/cmake/"
for lib in core widgets services devicetree liveview tvwall playback visitors face shellui kit; do
  mkdir -p "$work/pages/$lib"
  : > "$work/pages/$lib/$lib.c"
done
# description | expected exit code | what the message says | link lines, ";" between
while IFS='|' read -r description expected says links; do
  cat > "$work/pages/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(pages LANGUAGES C)
include(cmake/TavrexPages.cmake)
foreach(lib core widgets services devicetree liveview tvwall playback visitors face shellui kit)
  add_library(\${lib} STATIC \${lib}/\${lib}.c)
  target_include_directories(\${lib} PUBLIC \${CMAKE_SOURCE_DIR}/\${lib})
endforeach()
$(tr ';' '\n' <<< "$links")
tavrex_check_link_floors()
CMAKE
  configures "$description" "$expected" "$says" "the link" "$work/pages"
done <<'CASES'
links down the floors and along hosts, a hosted page's host included, configure|0||list(APPEND TAVREX_FLOOR_widgets kit);target_link_libraries(widgets PUBLIC core);target_link_libraries(services PRIVATE widgets kit);target_link_libraries(kit PUBLIC core);tavrex_link_pages(playback liveview);target_link_libraries(playback PUBLIC services devicetree);tavrex_link_pages(liveview tvwall);target_link_libraries(shellui PUBLIC playback visitors)
a page linking a page no host allows stops the configuration|1|visitors links the page library face: no host|tavrex_link_pages(visitors face)
a host link made as a common link stops the configuration|1|tavrex_link_pages(playback liveview)|target_link_libraries(playback PUBLIC liveview)
a page reaching another through a library stops the configuration|1|visitors reaches the page library face through another library (visitors -> kit -> face)|target_link_libraries(visitors PUBLIC kit);target_link_libraries(kit PRIVATE face)
a host reaching its page through a library stops the configuration|1|playback reaches the page library liveview through another library (playback -> kit -> liveview)|target_link_libraries(playback PUBLIC kit);target_link_libraries(kit PUBLIC liveview)
a library below the pages linking a page stops the configuration|1|widgets links the library face of the floor "pages"|target_link_libraries(widgets PRIVATE face)
a library linking a higher floor stops the configuration|1|core links the library widgets of the floor "widgets"|target_link_libraries(core PUBLIC widgets)
a library linking one of its own floor stops the configuration|1|services links the library devicetree of the floor "kits"|target_link_libraries(services PUBLIC devicetree)
a library reaching a page through another library stops the configuration|1|core reaches, through another library (core -> kit -> liveview), the library liveview|target_link_libraries(core PUBLIC kit);target_link_libraries(kit PUBLIC liveview)
a page linking the shell stops the configuration|1|liveview links the library shellui of the floor "shell"|target_link_libraries(liveview PUBLIC shellui)
include folders of lower floors and of a hosted page configure|0||list(APPEND TAVREX_FLOOR_widgets kit);target_include_directories(services PRIVATE ${CMAKE_SOURCE_DIR}/core PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/widgets>);tavrex_link_pages(playback liveview);target_include_directories(playback PRIVATE ${CMAKE_SOURCE_DIR}/liveview ${CMAKE_SOURCE_DIR}/services)
a link inside a generator expression is checked as a link|1|core links the library widgets of the floor "widgets"|list(APPEND TAVREX_FLOOR_widgets kit);target_link_libraries(core PRIVATE $<$<BOOL:1>:widgets>)
a page reached inside a generator expression is checked as a link|1|visitors links the page library face: no host|list(APPEND TAVREX_FLOOR_widgets kit);tavrex_link_pages(visitors $<$<BOOL:1>:face>)
a public link inside a generator expression is checked as a link|1|core links the library widgets of the floor "widgets"|list(APPEND TAVREX_FLOOR_widgets kit);target_link_libraries(core PUBLIC $<$<BOOL:1>:widgets>)
a public link inside a generator expression hands folders on|1|playback gets, from tvwall (playback -> liveview -> tvwall), the include folder tvwall/|list(APPEND TAVREX_FLOOR_widgets kit);tavrex_link_pages(playback liveview);tavrex_link_pages(liveview tvwall);target_link_libraries(liveview INTERFACE $<BUILD_INTERFACE:tvwall>)
an include folder inside a generator expression is checked as a folder|1|core takes the include folder widgets/ of the library widgets of the floor "widgets"|list(APPEND TAVREX_FLOOR_widgets kit);target_include_directories(core PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/widgets>)
an include folder inside a generator expression is handed on|1|playback gets, from liveview (playback -> liveview), the include folder tvwall/ of the library tvwall|list(APPEND TAVREX_FLOOR_widgets kit);tavrex_link_pages(playback liveview);tavrex_link_pages(liveview tvwall);target_include_directories(liveview INTERFACE $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/tvwall>)
an include folder of a higher floor stops the configuration|1|core takes the include folder widgets/ of the library widgets of the floor "widgets"|list(APPEND TAVREX_FLOOR_widgets kit);target_include_directories(core PRIVATE ${CMAKE_SOURCE_DIR}/widgets)
a page taking another page's folder stops the configuration|1|visitors takes the include folder face/ of the library face of the floor "pages"|list(APPEND TAVREX_FLOOR_widgets kit);target_include_directories(visitors PRIVATE ${CMAKE_SOURCE_DIR}/face)
a folder holding a higher floor's folder stops the configuration|1|core takes the include folder ./ of the library|list(APPEND TAVREX_FLOOR_widgets kit);target_include_directories(core PRIVATE ${CMAKE_SOURCE_DIR})
a folder handed on by a library of no floor is checked where it arrives|1|services gets, from kit (services -> kit), the include folder devicetree/ of the library devicetree of the floor "kits"|target_link_libraries(services PRIVATE kit);target_include_directories(kit INTERFACE ${CMAKE_SOURCE_DIR}/devicetree)
a host handing its hosted page's folder on stops the configuration|1|playback gets, from liveview (playback -> liveview), the include folder tvwall/ of the library tvwall of the floor "pages"|list(APPEND TAVREX_FLOOR_widgets kit);tavrex_link_pages(playback liveview);tavrex_link_pages(liveview tvwall);target_include_directories(liveview INTERFACE ${CMAKE_SOURCE_DIR}/tvwall)
a library without a floor stops the configuration|1|These libraries have no floor: kit.|
a library on two floors stops the configuration|1|The library kit is listed on two floors, "core" and "widgets"|list(APPEND TAVREX_FLOOR_core kit);list(APPEND TAVREX_FLOOR_widgets kit)
CASES

grep -qa TAVREX_UI_SCRIPT "$client"
check "the client operators run reads no UI script" 1 $?
grep -qa TAVREX_UI_SCRIPT "$test_client"
check "the client the tests start reads the UI script" 0 $?

# The core's test programs share one executable (a build with bundles).
bin=$(dirname "$client")
skipped=0
if [ ! -x "$bin/tests_core" ]; then
  echo "SKIP   : the bundle checks: $bin/tests_core is absent (a build without test bundles)"
  skipped=1
else
  # The checks below read a function of tst_corerecords from the bundle run
  # as tst_refcount: both must be the bundle itself, or a program that left
  # it would make the second check pass for nothing.
  for program in tst_refcount tst_corerecords; do
    if [ "$bin/$program" -ef "$bin/tests_core" ]; then
      check "$program is a program of the core's bundle" yes yes
    else
      check "$program is a program of the core's bundle" yes no
    fi
  done
  functions=$(QT_QPA_PLATFORM=offscreen "$bin/tst_corerecords" -functions 2>&1)
  case "$functions" in
    *clearLeavesOnlyTheGap*) check "the bundle run as tst_corerecords lists its cases" yes yes ;;
    *) check "the bundle run as tst_corerecords lists its cases" yes no ;;
  esac
  functions=$(QT_QPA_PLATFORM=offscreen "$bin/tst_refcount" -functions 2>&1)
  case "$functions" in
    *firstReferenceAndRelease*) check "a bundle runs the program it is started as" yes yes ;;
    *) check "a bundle runs the program it is started as" yes no ;;
  esac
  case "$functions" in
    *clearLeavesOnlyTheGap*) check "a bundle runs no other program than the one started" yes no ;;
    *) check "a bundle runs no other program than the one started" yes yes ;;
  esac
  cp "$bin/tests_core" "$work/tst_nosuchprogram"
  out=$("$work/tst_nosuchprogram" -functions 2>&1)
  check "a bundle started under a name it does not hold fails" 1 $?
  case "$out" in
    *tst_refcount*) check "the failure names the programs the bundle holds" yes yes ;;
    *) check "the failure names the programs the bundle holds" yes no ;;
  esac
fi

echo "Totals: $passes passed, $failures failed, $skipped skipped"
[ "$failures" -eq 0 ] || exit 1
# CTest reports 77 as a skip.
[ "$skipped" -eq 0 ] || exit 77
