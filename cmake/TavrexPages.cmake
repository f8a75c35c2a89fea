# The floors of the libraries, and the pages that host another.
#
# Libraries link in one direction: a library links, directly or through any
# other library, only libraries of the floors below its own. A page library
# links another page library only where one page hosts the other: with
# tavrex_link_pages, for a pair that TAVREX_PAGE_HOSTS holds; a hosted page
# may host pages of its own. The README's Layout names each host.
# Include folders follow the same rule: a library compiles with its own
# folders and those of the libraries it may link, whether it names them
# itself or gets them from a library it links.
# tavrex_check_link_floors() stops the configuration, naming the link or the
# folder, at any other, and at a library of the project that has no floor
# (the tests' and the benchmarks' own stand above every floor).

set(TAVREX_PAGE_LIBRARIES
  devices liveview ptz playback eventcenter planconfig tvwall tvwallconfig
  face gateguard visitors emap substations setup)

# Bottom first.
set(TAVREX_FLOORS interfaces base stores core widgets kits pages shell window testcontrols)
# The stand-ins' interfaces.
set(TAVREX_FLOOR_interfaces LogicMdlApi FerolaSdkApi DornConfigApi)
# The platform and the stand-ins behind their interfaces.
set(TAVREX_FLOOR_base platform LogicMdl FerolaSDK DornConfig TaskPanel)
set(TAVREX_FLOOR_stores stores)
# The configuration import's rebuild program reads stores, and nothing above.
set(TAVREX_FLOOR_core core configrebuild)
set(TAVREX_FLOOR_widgets widgets)
# What the pages share below them.
set(TAVREX_FLOOR_kits services players devicetree faceservice gatemanager)
set(TAVREX_FLOOR_pages ${TAVREX_PAGE_LIBRARIES})
# The title bar, home page and login, and the main window over them.
set(TAVREX_FLOOR_shell shellui)
set(TAVREX_FLOOR_window mainwindow)
# The stand-ins' test controls: tests and benchmarks link them, the client
# never does.
set(TAVREX_FLOOR_testcontrols LogicMdlTestApi FerolaSdkTestApi DornConfigTestApi)

# host>hosted
set(TAVREX_PAGE_HOSTS
  # The live pages show the PTZ tab.
  liveview>ptz
  # Live page 1 shows the TV-wall scene page and its source bind table.
  liveview>tvwall
  # These play in the live view's video grid.
  playback>liveview planconfig>liveview eventcenter>liveview face>liveview)

# tavrex_link_pages(<page> <hosted pages...>)
# The link is private: the host compiles with its hosted pages' folders, what
# links the host does not.
function(tavrex_link_pages page)
  target_link_libraries(${page} PRIVATE ${ARGN})
  set_property(TARGET ${page} APPEND PROPERTY TAVREX_HOST_LINKS ${ARGN})
endfunction()

# The words of one entry of a target's property: the entry, or the names and
# paths inside a generator expression, whether the expression takes them or
# not.
function(_tavrex_entry_words entry out)
  set(words "${entry}")
  if(entry MATCHES "\\$<")
    string(REPLACE "::" "\n" words "${entry}")
    string(REGEX REPLACE "\\$<|[>:,]" ";" words "${words}")
    string(REPLACE "\n" "::" words "${words}")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# The libraries of the project that one entry of a link property names.
function(_tavrex_link_names entry out)
  _tavrex_entry_words("${entry}" names)
  set(result)
  foreach(name IN LISTS names)
    if(name STREQUAL "" OR NOT TARGET "${name}")
      continue()
    endif()
    get_target_property(aliased ${name} ALIASED_TARGET)
    if(aliased)
      set(name ${aliased})
    endif()
    get_target_property(imported ${name} IMPORTED)
    if(NOT imported)
      list(APPEND result ${name})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries of the project that <target> links, privately or not.
function(_tavrex_direct_links target out)
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  set(result)
  foreach(property ${properties})
    get_target_property(links ${target} ${property})
    if(NOT links)
      continue()
    endif()
    foreach(entry IN LISTS links)
      _tavrex_link_names("${entry}" names)
      list(APPEND result ${names})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries whose include folders <target> compiles with, or hands to
# what links it, as items "<library>|<path>": what it links, and what their
# interfaces link in turn, apart from links for the linker only.
function(_tavrex_usage_reach target out)
  get_target_property(type ${target} TYPE)
  set(entries)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(entries ${target} LINK_LIBRARIES)
    if(NOT entries)
      set(entries)
    endif()
  endif()
  set(result)
  set(work)
  set(from ${target})
  set(path ${target})
  while(TRUE)
    get_target_property(interface ${from} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND entries ${interface})
    endif()
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      _tavrex_link_names("${entry}" names)
      foreach(lib IN LISTS names)
        if(NOT lib STREQUAL target AND NOT "${lib}" IN_LIST seen)
          list(APPEND seen ${lib})
          list(APPEND result "${lib}|${path} -> ${lib}")
          list(APPEND work "${lib}|${path} -> ${lib}")
        endif()
      endforeach()
    endforeach()
    if(NOT work)
      break()
    endif()
    list(POP_FRONT work item)
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 from)
    list(GET item 1 path)
    set(entries)
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Whether <path> is <root> or lies inside it.
function(_tavrex_inside path root out)
  string(FIND "${path}/" "${root}/" at)
  if(at EQUAL 0)
    set(${out} YES PARENT_SCOPE)
  else()
    set(${out} NO PARENT_SCOPE)
  endif()
endfunction()

# The folders of the source tree among <entries>, paths or generator
# expressions holding paths.
function(_tavrex_tree_folders entries out)
  set(result)
  foreach(entry IN LISTS entries)
    _tavrex_entry_words("${entry}" paths)
    foreach(path IN LISTS paths)
      if(NOT IS_ABSOLUTE "${path}")
        continue()
      endif()
      get_filename_component(path "${path}" ABSOLUTE)
      _tavrex_inside("${path}" "${CMAKE_SOURCE_DIR}" in_tree)
      _tavrex_inside("${path}" "${CMAKE_BINARY_DIR}" in_build)
      if(in_tree AND NOT in_build)
        list(APPEND result "${path}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The folders of <target>'s own code: those of its C and C++ sources, or an
# interface library's include folders. None for a library of generated or
# compiled-in files only (the precompiled headers, the pictures).
function(_tavrex_own_folders target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  else()
    get_target_property(base ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(dirs)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx|h|hh|hpp)$")
        continue()
      endif()
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${base}")
      get_filename_component(dir "${source}" DIRECTORY)
      list(APPEND dirs "${dir}")
    endforeach()
  endif()
  _tavrex_tree_folders("${dirs}" folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The libraries of the project's own code in <dir> and below, apart from the
# tests' and the benchmarks'.
function(_tavrex_code_libraries dir out)
  set(result)
  _tavrex_inside("${dir}" "${CMAKE_SOURCE_DIR}/tests" in_tests)
  _tavrex_inside("${dir}" "${CMAKE_SOURCE_DIR}/bench" in_bench)
  if(NOT in_tests AND NOT in_bench)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "_LIBRARY$")
        continue()
      endif()
      _tavrex_own_folders(${target} folders)
      if(folders OR type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND result ${target})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _tavrex_code_libraries("${subdir}" below)
    list(APPEND result ${below})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Walks every library <start> reaches. A page is passed through only along
# host links from <start>; any other page, or a library not below <start>'s
# floor, stops the configuration.
function(_tavrex_check_reach start)
  set(start_floor ${floor_of_${start}})
  set(start_is_page NO)
  if(start IN_LIST TAVREX_PAGE_LIBRARIES)
    set(start_is_page YES)
  endif()
  # Items "<library>|<reached along host links only>|<path>".
  set(work "${start}|YES|${start}")
  set(seen)
  while(work)
    list(POP_FRONT work item)
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 from)
    list(GET item 1 hosted_path)
    list(GET item 2 path)
    get_target_property(marked ${from} TAVREX_HOST_LINKS)
    _tavrex_direct_links(${from} links)
    foreach(lib IN LISTS links)
      if(lib STREQUAL start)
        continue()
      endif()
      set(lib_path "${path} -> ${lib}")
      set(lib_hosted NO)
      if(start_is_page AND lib IN_LIST TAVREX_PAGE_LIBRARIES)
        if(NOT hosted_path OR NOT from IN_LIST TAVREX_PAGE_LIBRARIES)
          message(FATAL_ERROR "The page library ${start} reaches the page library ${lib} through "
                              "another library (${lib_path}): a page links a page it hosts "
                              "itself, with tavrex_link_pages.")
        endif()
        if(NOT "${from}>${lib}" IN_LIST TAVREX_PAGE_HOSTS)
          message(FATAL_ERROR "The page library ${from} links the page library ${lib}: "
                              "no host in cmake/TavrexPages.cmake allows ${from}>${lib}. "
                              "Move what both use below the pages (widgets, services, players).")
        endif()
        if(NOT marked OR NOT lib IN_LIST marked)
          message(FATAL_ERROR "The page library ${from} links the page library ${lib} as a common "
                              "library: link a hosted page with tavrex_link_pages(${from} ${lib}).")
        endif()
        set(lib_hosted YES)
      elseif(DEFINED floor_of_${lib} AND NOT floor_of_${lib} LESS start_floor)
        list(GET TAVREX_FLOORS ${floor_of_${lib}} lib_floor)
        if(from STREQUAL start)
          set(how "links")
        else()
          set(how "reaches, through another library (${lib_path}),")
        endif()
        message(FATAL_ERROR "The library ${start} ${how} the library ${lib} of the floor "
                            "\"${lib_floor}\", which is not below its own: a library links only "
                            "libraries of lower floors (cmake/TavrexPages.cmake).")
      endif()
      if(NOT "${lib}|${lib_hosted}" IN_LIST seen)
        list(APPEND seen "${lib}|${lib_hosted}")
        list(APPEND work "${lib}|${lib_hosted}|${lib_path}")
      endif()
    endforeach()
  endwhile()
endfunction()

# Every include folder <start> compiles with or hands on, its own or one it
# gets from a library it links, is one of its own folders or belongs only to
# libraries it may link: of lower floors, or pages it hosts. A folder belongs
# to the libraries whose own folder it is; a folder that is no library's own
# belongs to every library whose folders are inside it.
function(_tavrex_check_folders start)
  set(start_floor ${floor_of_${start}})
  get_target_property(hosted ${start} TAVREX_HOST_LINKS)
  get_target_property(type ${start} TYPE)
  # Items "<folder>|<how start has it>".
  set(items)
  set(properties INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties INCLUDE_DIRECTORIES)
  endif()
  foreach(property ${properties})
    get_target_property(dirs ${start} ${property})
    if(dirs)
      _tavrex_tree_folders("${dirs}" folders)
      foreach(folder IN LISTS folders)
        list(APPEND items "${folder}|takes")
      endforeach()
    endif()
  endforeach()
  _tavrex_usage_reach(${start} reached)
  foreach(item IN LISTS reached)
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 lib)
    list(GET item 1 path)
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      _tavrex_tree_folders("${dirs}" folders)
      foreach(folder IN LISTS folders)
        list(APPEND items "${folder}|gets, from ${lib} (${path}),")
      endforeach()
    endif()
  endforeach()
  foreach(item IN LISTS items)
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 folder)
    list(GET item 1 how)
    if(folder IN_LIST folders_of_${start})
      continue()
    endif()
    set(owners)
    set(holders)
    foreach(lib IN LISTS floored_libraries)
      if(folder IN_LIST folders_of_${lib})
        list(APPEND owners ${lib})
      else()
        foreach(owned IN LISTS folders_of_${lib})
          _tavrex_inside("${owned}" "${folder}" inside)
          if(inside)
            list(APPEND holders ${lib})
            break()
          endif()
        endforeach()
      endif()
    endforeach()
    if(NOT owners)
      set(owners ${holders})
    endif()
    foreach(owner IN LISTS owners)
      if(owner STREQUAL start OR floor_of_${owner} LESS start_floor
         OR (hosted AND owner IN_LIST hosted))
        continue()
      endif()
      file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${folder}")
      if(shown STREQUAL "")
        set(shown .)
      endif()
      list(GET TAVREX_FLOORS ${floor_of_${owner}} owner_floor)
      message(FATAL_ERROR "The library ${start} ${how} the include folder ${shown}/ of the "
                          "library ${owner} of the floor \"${owner_floor}\", which it may not "
                          "link: a library compiles with its own folders and those of lower "
                          "floors, a page with those of the pages it hosts, which it links "
                          "privately (cmake/TavrexPages.cmake).")
    endforeach()
  endforeach()
endfunction()

function(tavrex_check_link_floors)
  set(index 0)
  foreach(floor ${TAVREX_FLOORS})
    foreach(lib ${TAVREX_FLOOR_${floor}})
      if(DEFINED floor_of_${lib})
        list(GET TAVREX_FLOORS ${floor_of_${lib}} first)
        message(FATAL_ERROR "The library ${lib} is listed on two floors, \"${first}\" and "
                            "\"${floor}\" (cmake/TavrexPages.cmake): give it one.")
      endif()
      set(floor_of_${lib} ${index})
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  # Bottom first.
  set(floored_libraries)
  foreach(floor ${TAVREX_FLOORS})
    foreach(lib ${TAVREX_FLOOR_${floor}})
      if(TARGET ${lib})
        list(APPEND floored_libraries ${lib})
        _tavrex_own_folders(${lib} folders_of_${lib})
      endif()
    endforeach()
  endforeach()
  _tavrex_code_libraries("${CMAKE_SOURCE_DIR}" libraries)
  set(floorless)
  foreach(lib IN LISTS libraries)
    if(NOT DEFINED floor_of_${lib})
      list(APPEND floorless ${lib})
    endif()
  endforeach()
  foreach(lib IN LISTS floored_libraries)
    _tavrex_check_reach(${lib})
  endforeach()
  foreach(lib IN LISTS floored_libraries)
    _tavrex_check_folders(${lib})
  endforeach()
  # Last, so that a wrong link is named even while a library on its way has
  # no floor yet.
  if(floorless)
    list(JOIN floorless ", " floorless)
    message(FATAL_ERROR "These libraries have no floor: ${floorless}. Give each one in "
                        "cmake/TavrexPages.cmake.")
  endif()
endfunction()
