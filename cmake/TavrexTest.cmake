include(${CMAKE_CURRENT_LIST_DIR}/TavrexTargets.cmake)

# tavrex_add_test(<name> SOURCES <files...> LIBS <targets...> [ARGS <arguments...>] [PLAIN])
# One QtTest executable registered with CTest, run headless in a temporary
# working folder (the test makes it current itself).
#
# PLAIN marks a test that cannot run under the sanitizers. A sanitizer build
# leaves it out and lists it in plain_tests.txt; scripts/test.sh then builds
# just those tests in the plain build and runs them there.
#
# A program that passes but skipped a case is reported as skipped, not passed
# (cmake/run_test.sh turns that into exit code 77).

file(WRITE ${CMAKE_BINARY_DIR}/plain_tests.txt "")

function(tavrex_add_test name)
  cmake_parse_arguments(T "PLAIN" "" "SOURCES;LIBS;ARGS" ${ARGN})
  foreach(src ${T_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TAVREX_TEST_SOURCES ${src})
  endforeach()
  if(T_PLAIN AND TAVREX_SANITIZE)
    file(APPEND ${CMAKE_BINARY_DIR}/plain_tests.txt "${name}\n")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  tavrex_register_test(${name} ${name} ${T_ARGS})
endfunction()

# Tests on Xvfb's one display (real pointer drags, grabs of the screen) run
# one at a time: another test's window on top, or its pointer, would change
# what they see and where their drags land.
set(TAVREX_DISPLAY_TESTS
  tst_groupsetpointer tst_emappointer tst_planvieweditor tst_planviewlive tst_tvwalllivepage
  tst_decodingtree tst_tvwallwizard tst_tvwalllayout tst_nvdconfig tst_tvwalltaskplan
  tst_facehistory tst_realtimeface tst_livevideo tst_playbackpage tst_playbackpage_2 tst_startup_e2e
  tst_playbacktrees tst_firstclicks_e2e tst_zwebview)

# tavrex_register_test(<test name> <program target> [arguments...])
# Registers a run of a test program with CTest, with the environment and
# checks every test gets.
function(tavrex_register_test name target)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_test.sh $<TARGET_FILE:${target}> ${ARGN})
  # No session bus: under Xvfb libdbus would start one for SDL's audio start
  # in every test, and SDL leaves libdbus's buffers of it allocated.
  # The stand-ins do nothing by themselves (face captures, terminal passes)
  # that a test did not ask for; a test sets the rates it needs.
  set(env "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox"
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
    list(APPEND env
      "ASAN_OPTIONS=exitcode=86"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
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
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TAVREX_TEST_PART=1/${n}")
  foreach(part RANGE 2 ${n})
    tavrex_register_test(${name}_${part} ${name})
    set_property(TEST ${name}_${part} APPEND PROPERTY ENVIRONMENT "TAVREX_TEST_PART=${part}/${n}")
  endforeach()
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
