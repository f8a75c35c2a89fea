include(${CMAKE_CURRENT_LIST_DIR}/TavrexTargets.cmake)

# tavrex_add_test(<name> SOURCES <files...> LIBS <targets...> [INCLUDES <folders...>]
#                 [DEFINES <macros...>] [DEPENDS <targets...>] [ARGS <arguments...>] [PLAIN])
# One QtTest program registered with CTest, run headless in a temporary
# working folder (the test makes it current itself). INCLUDES, DEFINES and
# LIBS are the program's own; DEPENDS are targets built before it runs
# (programs it starts). tests/support is always on the include path.
#
# A program whose main is TAVREX_TEST_MAIN (tests/support/TestMain.h) is
# linked with the other such programs of its folder into one executable, a
# bundle, whose sources compile in batches (the unity build): each compiled
# unit costs seconds before its first line, and a folder's programs share
# their units and their link. The bundle gets a hard link named after each
# of its programs and runs the one it is started as, so <name> starts,
# lists its cases and restarts itself as a program of its own would. <name>
# is then an interface library that carries the program's settings to its
# bundle. A program with a main of its own, and a PLAIN one, is built by
# itself. Sources of one bundle must not define the same name twice, not
# even inside an anonymous namespace: the sources of a batch are one
# translation unit, so two file-local functions of one name and arguments
# fail the build there, and of one name with other arguments become
# overloads without a word. Across batches file-local names never meet;
# names with external linkage defined twice fail the link, except inline
# functions and classes, which link silently with one of the definitions.
#
# PLAIN marks a test that cannot run under the sanitizers. A sanitizer build
# leaves it out and lists it in plain_tests.txt; scripts/test.sh then builds
# just those tests in the plain build and runs them there.
#
# A program that passes but skipped a case is reported as skipped, not passed
# (cmake/run_test.sh turns that into exit code 77).

file(WRITE ${CMAKE_BINARY_DIR}/plain_tests.txt "")
option(TAVREX_TEST_BUNDLES "Link each test folder's QtTest programs into one executable" ON)

function(tavrex_add_test name)
  cmake_parse_arguments(T "PLAIN" "" "SOURCES;LIBS;ARGS;INCLUDES;DEFINES;DEPENDS" ${ARGN})
  set(main_source)
  foreach(src ${T_SOURCES})
    if(src MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(src ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TAVREX_TEST_SOURCES ${src})
    if(NOT main_source AND src MATCHES "\\.cpp$")
      set(main_source ${src})
    endif()
  endforeach()
  # A program that puts windows on Xvfb's one display (the xcb platform, the
  # client started there, the server's own pointer) must run alone on it:
  # another test's window on top takes its clicks. One with a display of its
  # own is free.
  if(main_source)
    file(STRINGS ${main_source} on_display REGEX "\"xcb\"|UiClient\\.h|ServerPointer\\.h")
    file(STRINGS ${main_source} own_display REGEX "PrivateDisplay\\.h")
    if(on_display AND NOT own_display AND NOT name IN_LIST TAVREX_DISPLAY_TESTS)
      message(FATAL_ERROR "${name} puts windows on the shared display: list it in TAVREX_DISPLAY_TESTS")
    endif()
  endif()
  if(T_PLAIN AND TAVREX_SANITIZE)
    file(APPEND ${CMAKE_BINARY_DIR}/plain_tests.txt "${name}\n")
    return()
  endif()
  set(bundled FALSE)
  if(TAVREX_TEST_BUNDLES AND NOT T_PLAIN AND main_source)
    file(STRINGS ${main_source} test_main REGEX "^TAVREX_TEST_(GUILESS_|APPLESS_)?MAIN\\(")
    if(test_main)
      set(bundled TRUE)
    endif()
  endif()
  set(includes ${PROJECT_SOURCE_DIR}/tests/support ${T_INCLUDES})
  if(NOT bundled)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
    target_include_directories(${name} PRIVATE ${includes})
    target_compile_definitions(${name} PRIVATE ${T_DEFINES})
    if(T_DEPENDS)
      add_dependencies(${name} ${T_DEPENDS})
    endif()
    set_property(GLOBAL PROPERTY TAVREX_TEST_PROGRAM_${name} $<TARGET_FILE:${name}>)
    tavrex_register_test(${name} ${name} ${T_ARGS})
    return()
  endif()

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE Qt5::Test ${T_LIBS})
  target_include_directories(${name} INTERFACE ${includes})
  target_compile_definitions(${name} INTERFACE ${T_DEFINES})
  # QTEST_MAIN's application (widgets, GUI or core) follows the Qt modules
  # the program is compiled with: a bundle holds programs of one kind.
  tavrex_uses(${name} Qt5::Widgets widgets)
  tavrex_uses(${name} Qt5::Gui gui)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(bundle tests_${folder})
  if(NOT widgets AND gui)
    set(bundle ${bundle}_gui)
  elseif(NOT widgets)
    set(bundle ${bundle}_core)
  endif()
  if(NOT TARGET ${bundle})
    add_executable(${bundle})
    target_link_libraries(${bundle} PRIVATE tavrex_test_bundle)
    target_compile_definitions(${bundle} PRIVATE TAVREX_TEST_BUNDLE)
  endif()
  target_sources(${bundle} PRIVATE ${T_SOURCES})
  target_link_libraries(${bundle} PRIVATE ${name})
  if(T_DEPENDS)
    add_dependencies(${bundle} ${T_DEPENDS})
  endif()
  # Made again after every link: the linker writes a new file.
  add_custom_command(TARGET ${bundle} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E rm -f $<TARGET_FILE_DIR:${bundle}>/${name}
                     COMMAND ${CMAKE_COMMAND} -E create_hardlink $<TARGET_FILE:${bundle}> $<TARGET_FILE_DIR:${bundle}>/${name})
  set_property(GLOBAL PROPERTY TAVREX_TEST_PROGRAM_${name} $<TARGET_FILE_DIR:${bundle}>/${name})
  tavrex_register_test(${name} ${name} ${T_ARGS})
endfunction()

# Tests on Xvfb's one display (real pointer drags, grabs of the screen, the
# client started there) run one at a time: another test's window on top, or
# its pointer, would change what they see and where their drags and clicks
# land. tavrex_add_test refuses a program that shows windows there and is
# not listed.
set(TAVREX_DISPLAY_TESTS
  tst_groupsetpointer tst_emappointer tst_planvieweditor tst_planviewlive tst_tvwalllivepage
  tst_decodingtree tst_tvwallwizard tst_tvwalllayout tst_nvdconfig tst_tvwalltaskplan
  tst_facehistory tst_realtimeface tst_livevideo tst_playbackpage tst_playbackpage_2 tst_startup_e2e
  tst_playbacktrees tst_firstclicks_e2e tst_zwebview tst_restart_e2e)

# tavrex_register_test(<test name> <program target> [arguments...])
# Registers a run of a test program with CTest, with the environment and
# checks every test gets.
function(tavrex_register_test name target)
  get_property(program GLOBAL PROPERTY TAVREX_TEST_PROGRAM_${target})
  if(NOT program)
    set(program $<TARGET_FILE:${target}>)
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_test.sh ${program} ${ARGN})
  # No session bus: under Xvfb libdbus would start one for SDL's audio start
  # in every test, and SDL leaves libdbus's buffers of it allocated.
  # The stand-ins do nothing by themselves (face captures, terminal passes)
  # that a test did not ask for; a test sets the rates it needs.
  # No OpenGL for Qt's own windows: with a display at hand (the suite runs
  # under Xvfb) the offscreen and xcb platforms would open GLX, and Mesa's
  # driver, unloaded before the program ends, leaves an allocation that
  # LeakSanitizer can only name as an unknown module. No test draws with
  # OpenGL; the web engine draws with its own.
  set(env "QT_QPA_PLATFORM=offscreen;QT_QPA_OFFSCREEN_NO_GLX=1;QT_XCB_GL_INTEGRATION=none;SDL_AUDIODRIVER=dummy;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox"
          "DBUS_SESSION_BUS_ADDRESS=disabled:" "TAVREX_STANDIN_RATES=none")
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  if(name IN_LIST TAVREX_DISPLAY_TESTS OR target IN_LIST TAVREX_DISPLAY_TESTS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb_display)
  endif()
  if(TAVREX_SANITIZE)
    # Every finding ends its program with exit code 86, which no program of
    # ours uses, so a test that expects a helper to fail with 1 still sees it.
    # Programs a test starts inherit these settings; a report that reaches
    # the test's output from any of them fails the test too.
    # Reports are written unnamed (symbolize=0) and cmake/run_test.sh names
    # their frames afterwards: naming them in the program costs every exit
    # half a second, leak suppressions match by module name without it.
    list(APPEND env
      "ASAN_OPTIONS=exitcode=86:symbolize=0"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86:symbolize=0"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:symbolize=0")
    set_tests_properties(${name} PROPERTIES
      FAIL_REGULAR_EXPRESSION "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: ")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# tavrex_test_in_parts(<test program> <n>)
# Runs a long test program as <n> CTest entries side by side, each every n-th
# of its test functions (cmake/run_test.sh): <program> is the first part,
# <program>_2 to _<n> the others.
function(tavrex_test_in_parts name n)
  set_property(GLOBAL APPEND PROPERTY TAVREX_TEST_PARTS "${name}=${n}")
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TAVREX_TEST_PART=1/${n}")
  foreach(part RANGE 2 ${n})
    tavrex_register_test(${name}_${part} ${name})
    set_property(TEST ${name}_${part} APPEND PROPERTY ENVIRONMENT "TAVREX_TEST_PART=${part}/${n}")
  endforeach()
endfunction()

# tavrex_check_readme_parts(<readme>)
# The README lists the programs run in parts with their counts, in the
# paragraph that names tavrex_test_in_parts, up to "run so.": a program
# listed with a count other than the build's, one run in parts and not
# listed, or one listed and not run in parts stops the configuration, so
# that a changed count cannot leave the README behind. A list item is a
# program in backticks; a count in brackets after one or more of them
# ("(20 parts)", "(7: ...)", "(3 each)") is theirs.
function(tavrex_check_readme_parts readme)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  get_filename_component(shown ${readme} NAME)
  file(READ ${readme} text)
  string(REPLACE "\n" " " text "${text}")
  string(FIND "${text}" "`tavrex_test_in_parts(" start)
  if(start GREATER -1)
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" " run so." end)
  endif()
  if(start EQUAL -1 OR end EQUAL -1)
    message(FATAL_ERROR "${shown} no longer lists the programs run in parts (tavrex_test_in_parts) "
                        "with their counts, ending with \"run so.\"")
  endif()
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX MATCHALL "`[a-z][a-z0-9_]*`|\\([0-9]+" tokens "${text}")
  set(listed)
  set(waiting)
  foreach(token ${tokens})
    if(token MATCHES "^`(.*)`$")
      list(APPEND waiting ${CMAKE_MATCH_1})
    else()
      string(SUBSTRING "${token}" 1 -1 count)
      foreach(program ${waiting})
        list(APPEND listed "${program}=${count}")
      endforeach()
      set(waiting)
    endif()
  endforeach()
  get_property(built GLOBAL PROPERTY TAVREX_TEST_PARTS)
  set(problems)
  foreach(program ${waiting})
    list(APPEND problems "${shown} lists ${program} without a count of parts")
  endforeach()
  foreach(entry ${built})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 count)
    set(said)
    foreach(item ${listed})
      if(item MATCHES "^${program}=(.*)$")
        set(said ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT said)
      list(APPEND problems "${shown} does not list ${program}, which runs in ${count} CTest parts")
    elseif(NOT said EQUAL count)
      list(APPEND problems "${shown} says ${program} runs in ${said} CTest parts, the build runs it in ${count}")
    endif()
  endforeach()
  foreach(item ${listed})
    string(REPLACE "=" ";" item "${item}")
    list(GET item 0 program)
    list(GET item 1 count)
    if(NOT "${built}" MATCHES "(^|;)${program}=")
      list(APPEND problems "${shown} lists ${program} in ${count} parts, which the build does not run in parts")
    endif()
  endforeach()
  if(problems)
    string(REPLACE ";" "\n  " problems "${problems}")
    message(FATAL_ERROR "The programs run in parts and ${shown} disagree; mend its list (tavrex_test_in_parts, in "
                        "\"Tests and the sanitizers\"):\n  ${problems}")
  endif()
endfunction()

# Every C++ source under tests/ belongs to a test program or a target the
# tests build; a file that none lists fails the configuration (and so the
# build, which re-globs) instead of never being built.
function(tavrex_check_test_sources)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  get_property(listed GLOBAL PROPERTY TAVREX_TEST_SOURCES)
  tavrex_targets_below(${PROJECT_SOURCE_DIR}/tests targets)
  foreach(target ${targets})
    get_target_property(srcs ${target} SOURCES)
    get_target_property(srcdir ${target} SOURCE_DIR)
    foreach(src ${srcs})
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${srcdir})
      list(APPEND listed ${src})
    endforeach()
  endforeach()
  set(missing)
  foreach(src ${all})
    if(NOT src IN_LIST listed)
      list(APPEND missing ${src})
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "Test sources that no test program builds (register them with tavrex_add_test):\n  ${missing}")
  endif()
endfunction()
