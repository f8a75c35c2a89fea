# AUTOMOC hands moc the include folders of the whole compile: Qt's, other
# libraries' and the compiler's own. moc follows every include it can resolve,
# so a file costs it seconds of header reading. The generated code depends on
# the project's own headers only (the meta types they declare, the macros they
# define): moc runs through a wrapper that keeps the include folders inside
# the source and build trees. A signal or slot that passes a type declared as
# a meta type in a library's header must register that type itself
# (qRegisterMetaType) before a queued connection carries it.
include(${CMAKE_CURRENT_LIST_DIR}/TavrexTargets.cmake)
option(TAVREX_MOC_OWN_HEADERS "Let moc read the project's own headers only" ON)
set(TAVREX_MOC_WRAPPER_IN ${CMAKE_CURRENT_LIST_DIR}/moc_own_headers.sh.in)

function(tavrex_moc_own_headers)
  if(NOT TAVREX_MOC_OWN_HEADERS OR NOT TARGET Qt5::moc)
    return()
  endif()
  get_target_property(TAVREX_MOC Qt5::moc IMPORTED_LOCATION)
  set(wrapper_dir ${PROJECT_BINARY_DIR}/moc_wrapper)
  configure_file(${TAVREX_MOC_WRAPPER_IN} ${PROJECT_BINARY_DIR}/CMakeFiles/moc_own_headers.sh @ONLY)
  file(COPY ${PROJECT_BINARY_DIR}/CMakeFiles/moc_own_headers.sh DESTINATION ${wrapper_dir}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  tavrex_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper_dir}/moc_own_headers.sh)
      endif()
    endif()
  endforeach()
endfunction()
