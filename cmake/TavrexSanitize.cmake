# TAVREX_SANITIZE builds everything with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; the test command uses it, the run command does not.
option(TAVREX_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UBSan" OFF)
# Under clang the fuzz test of the notice conversion can use libFuzzer.
option(TAVREX_LIBFUZZER "Build the fuzz test with libFuzzer (clang only)" OFF)
if(TAVREX_LIBFUZZER AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TAVREX_LIBFUZZER needs clang (CC=clang CXX=clang++)")
endif()
# TAVREX_TESTS_ONLY marks a plain build made only to run the tests that
# cannot run under the sanitizers (scripts/test.sh): it is built as leanly as
# the sanitizer build.
option(TAVREX_TESTS_ONLY "A plain build only for running tests, built like the sanitizer build" OFF)
if(NOT TAVREX_SANITIZE AND NOT TAVREX_TESTS_ONLY)
  return()
endif()

# Kept lean for CI on two cores: -O1 is the level ASan is tuned for, and line
# tables (-g1) are all a report needs to name files and lines. Debug keeps -O0 -g.
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endforeach()

# Instrumented static libraries make large executables; lld links them in a
# fraction of the default linker's time.
find_program(TAVREX_LLD ld.lld)
if(TAVREX_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# Position-independent programs carry a dynamic relocation for every address
# the instrumented code holds (over a million in a test bundle), which the
# loader applies again at each of the suite's several hundred starts.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)

if(NOT TAVREX_SANITIZE)
  return()
endif()

# An undefined-behaviour finding ends the program like an ASan one, so the
# test that raised it fails instead of printing a line nobody reads.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
