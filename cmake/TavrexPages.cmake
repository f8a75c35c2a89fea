# The floors of the libraries, and the pages that host another.
#
# Libraries link in one direction: a library links, directly or through any
# other library, only libraries of the floors below its own. A page library
# links another page library only where one page hosts the other: with
# tavrex_link_pages, for a pair that TAVREX_PAGE_HOSTS holds; a hosted page
# may host pages of its own. The README's Layout names each host.
# tavrex_check_link_floors() stops the configuration, naming the link, at any
# other link.

set(TAVREX_PAGE_LIBRARIES
  devices liveview ptz playback eventcenter planconfig tvwall tvwallconfig
  face gateguard visitors emap substations setup)

# Bottom first.
set(TAVREX_FLOORS interfaces base stores core widgets kits pages shell window)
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

# host>hosted
set(TAVREX_PAGE_HOSTS
  # The live pages show the PTZ tab.
  liveview>ptz
  # Live page 1 shows the TV-wall scene page and its source bind table.
  liveview>tvwall
  # These play in the live view's video grid.
  playback>liveview planconfig>liveview eventcenter>liveview face>liveview)

# tavrex_link_pages(<page> <hosted pages...>)
function(tavrex_link_pages page)
  target_link_libraries(${page} PUBLIC ${ARGN})
  set_property(TARGET ${page} APPEND PROPERTY TAVREX_HOST_LINKS ${ARGN})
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
    foreach(lib IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(NOT TARGET "${lib}")
        continue()
      endif()
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        set(lib ${aliased})
      endif()
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        list(APPEND result ${lib})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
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

function(tavrex_check_link_floors)
  set(index 0)
  foreach(floor ${TAVREX_FLOORS})
    foreach(lib ${TAVREX_FLOOR_${floor}})
      set(floor_of_${lib} ${index})
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(floor ${TAVREX_FLOORS})
    foreach(lib ${TAVREX_FLOOR_${floor}})
      if(TARGET ${lib})
        _tavrex_check_reach(${lib})
      endif()
    endforeach()
  endforeach()
endfunction()
