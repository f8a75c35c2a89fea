# The page libraries, and the pages that host another.
#
# A page library links the floors below the pages (stores, core, widgets,
# services, players, devicetree and the stand-ins) with
# target_link_libraries, and another page library only where one page hosts
# the other: with
# tavrex_link_pages, for a pair that TAVREX_PAGE_HOSTS holds. The README's
# Layout names each host. tavrex_check_page_links() stops the configuration,
# naming the link, at any other link from a page library to a page library.

set(TAVREX_PAGE_LIBRARIES
  devices liveview ptz playback eventcenter planconfig tvwall tvwallconfig
  face gateguard visitors emap substations setup)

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

function(tavrex_check_page_links)
  foreach(page ${TAVREX_PAGE_LIBRARIES})
    if(NOT TARGET ${page})
      continue()
    endif()
    get_target_property(links ${page} LINK_LIBRARIES)
    get_target_property(interface_links ${page} INTERFACE_LINK_LIBRARIES)
    get_target_property(marked ${page} TAVREX_HOST_LINKS)
    foreach(lib IN LISTS links interface_links)
      if(NOT lib IN_LIST TAVREX_PAGE_LIBRARIES OR lib STREQUAL page)
        continue()
      endif()
      if(NOT "${page}>${lib}" IN_LIST TAVREX_PAGE_HOSTS)
        message(FATAL_ERROR "The page library ${page} links the page library ${lib}: "
                            "no host in cmake/TavrexPages.cmake allows ${page}>${lib}. "
                            "Move what both use below the pages (widgets, services, players).")
      endif()
      if(NOT marked OR NOT lib IN_LIST marked)
        message(FATAL_ERROR "The page library ${page} links the page library ${lib} as a common "
                            "library: link a hosted page with tavrex_link_pages(${page} ${lib}).")
      endif()
    endforeach()
  endforeach()
endfunction()
