# Unity builds. Reading the Qt headers (or mapping their precompiled set) is
# most of a source's compile time, and under the sanitizers it is paid once
# per translation unit: each target compiles its sources in batches, several
# sources to a unit, which cuts the build's time by a third and more. Sources
# of a batch share one unit, so names private to a source (static functions,
# anonymous namespaces, file-local constants) must not repeat across the
# sources of a target; a source that cannot share is listed below and
# compiled by itself. -DTAVREX_UNITY=OFF compiles every source by itself.
include(${CMAKE_CURRENT_LIST_DIR}/TavrexTargets.cmake)
option(TAVREX_UNITY "Compile each target's sources in batches (unity build)" ON)
set(TAVREX_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# Sources with a private name (a constant, a helper function or type, a
# singleton's instance pointer) that another source of their target also
# defines: each is compiled by itself.
set(TAVREX_UNITY_ALONE
  services/EventPlanManage.cpp
  services/NvdDataManager.cpp
  EventCenterModule/LayoutLabel.cpp
  EventCenterModule/LeftLogListWidget.cpp
  EventCenterModule/RightEventTypeWidget.cpp
  services/TvWallPushLinkAlarmThread.cpp
  core/CCommonPlayback.cpp
  core/CDevManager.cpp
  core/GlobalDataCenter.cpp
  core/LiveScreenManager.cpp
  core/MessageCenter.cpp
  core/PlaybackNotices.cpp
  ferolasdk/src/FerolaTestControl.cpp
  gateguard/SearchCondLeftWidget.cpp
  liveview/CustomSplitWidget.cpp
  liveview/RealMonitorWidget.cpp
  liveview/ptz/PtzLineScanWidget.cpp
  logicmdl/src/DecoderSim.cpp
  logicmdl/src/PlayClock.cpp
  logicmdl/src/RecordingFile.cpp
  logicmdl/src/TestControl.cpp
  logicmdl/src/TestPicture.cpp
  planconfig/SingleParameter.cpp
  playback/DownloadFinishedWidget.cpp
  players/EventRecordvideoWidget.cpp
  playback/PlaybackWidgetPlay.cpp
  playback/PlaybackWidgetSearch.cpp
  playback/VideoKeepToWidget.cpp
  setup/storerebuild/ConfigStoreRebuild.cpp
  setup/ConfigStoreSwap.cpp
  setup/UserManagerWidget.cpp
  stores/DeviceDatabase.cpp
  stores/LoginTokenStore.cpp
  stores/SharedConnection.cpp
  stores/SqlEventDatabase.cpp
  stores/SqlLogDatabase.cpp
  stores/SqlSplitDatabase.cpp
  stores/SqlVisitorDatabaseGuests.cpp
  services/SlaveManage.cpp
  substations/SlaveSetAddUserWidget.cpp
  services/TvWallManage.cpp
  tvwallconfig/taskplan/TvWallTaskPlanWidget.cpp
  visitors/OrgTree.cpp
  widgets/ZMessageBox.cpp
  widgets/ZTabTitle.cpp
  # Test programs share their folder's bundle (cmake/TavrexTest.cmake): these
  # define a private name that another test source of their bundle, or a
  # header of the tests, also defines.
  tests/eventcenter/tst_alarmlinkage_e2e.cpp
  tests/eventcenter/tst_eventcentre_e2e.cpp
  tests/shell/tst_firstclicks_e2e.cpp
  tests/shell/tst_loginwindow.cpp
  tests/visitors/tst_guestrecords.cpp)

# Gives every C++ target of the project a unity build.
function(tavrex_unity_build)
  if(NOT TAVREX_UNITY)
    return()
  endif()
  tavrex_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT target MATCHES "^tavrex_pch_")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVREX_UNITY_BATCH})
      get_target_property(srcs ${target} SOURCES)
      get_target_property(dir ${target} SOURCE_DIR)
      foreach(src ${srcs})
        get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        if(rel IN_LIST TAVREX_UNITY_ALONE)
          set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
