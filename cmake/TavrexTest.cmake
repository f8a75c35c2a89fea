# tavrex_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable registered with CTest, run headless in a temporary
# working folder (the test makes it current itself).
function(tavrex_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
  if(TAVREX_SANITIZE)
    # Qt's platform plugins keep a few allocations until exit.
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
