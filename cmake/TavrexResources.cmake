# tavrex_add_resources(<library> <object library> <resource files...>)
#
# The pictures of <library>'s resource files, compiled into <object library>.
# Its objects are link items of <library>'s interface, not sources: they reach
# the link line of every program that links <library>, directly or through a
# library that links it privately (a page hosted with tavrex_link_pages), and
# are linked whole there. An object handed on as an interface source instead
# lands in the archive of the first library that links <library> privately;
# nothing refers to it, so the linker drops it and its pictures with it.
#
# The resource sources are made by a rule of their own (not by AUTORCC, which
# adds them only while the build files are written): the objects are known
# whole whenever a program's link line is worked out.
function(tavrex_add_resources library objects)
  qt5_add_resources(compiled ${ARGN})
  # Each resource source defines the same file-local tables: one a unit.
  set_source_files_properties(${compiled} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  add_library(${objects} OBJECT ${compiled})
  set_target_properties(${objects} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_link_libraries(${objects} PRIVATE Qt5::Core)
  target_link_libraries(${library} INTERFACE "$<TARGET_OBJECTS:${objects}>")
endfunction()
