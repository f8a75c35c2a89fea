# Precompiled Qt headers. Most sources include the same Qt headers, and
# reading them is more than half of a source's compile time; each target
# reuses one precompiled set instead (four sets: Qt Core, Qt Widgets, and
# Qt Widgets with QtTest for the test programs, with and without Qt Network).
# A set is only an addition in front of a source: every source still includes
# what it uses, so a build without it (-DTAVREX_PCH=OFF) compiles the same code.
#
# gcc takes a precompiled set only where the macros its headers test are
# defined as when it was made, else it reads the whole set as text, which
# costs more than the set saves: QtTest tests QT_GUI_LIB, QT_WIDGETS_LIB and
# QT_NETWORK_LIB. A target takes the set of the Qt modules whose macros it
# is compiled with.
include(${CMAKE_CURRENT_LIST_DIR}/TavrexTargets.cmake)
option(TAVREX_PCH "Precompile the Qt headers most sources include" ON)

set(TAVREX_PCH_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile> <QFileInfo>
  <QHash> <QList> <QMap> <QMutex> <QObject> <QPointer> <QSet> <QSettings> <QString> <QStringList>
  <QTextCodec> <QThread> <QTimer> <QVariant> <QVector>)
set(TAVREX_PCH_WIDGETS ${TAVREX_PCH_CORE}
  <QImage> <QMouseEvent> <QPainter> <QPixmap>
  <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QHeaderView> <QLabel>
  <QLineEdit> <QMenu> <QPushButton> <QScrollBar> <QStackedWidget> <QTableWidget> <QVBoxLayout>
  <QWidget>)
set(TAVREX_PCH_TEST ${TAVREX_PCH_WIDGETS} <QSignalSpy> <QtTest>)
set(TAVREX_PCH_TEST_NETWORK ${TAVREX_PCH_TEST})

# Whether <target> is compiled with the usage requirements of <lib> (its
# macros, such as QT_NETWORK_LIB): <lib> is among the target's own links, or
# among the public links of those, and so on. A static library's private
# links ($<LINK_ONLY:x>) bring none.
function(tavrex_uses target lib out)
  set(seen)
  set(queue ${target})
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL lib)
      set(found TRUE)
      break()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(t STREQUAL target AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
    else()
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    endif()
    if(NOT libs)
      continue()
    endif()
    foreach(l ${libs})
      if(NOT l MATCHES "^\\$<")
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the project the set its Qt modules allow.
function(tavrex_precompile_qt_headers)
  if(NOT TAVREX_PCH)
    return()
  endif()
  foreach(set core widgets test test_network)
    string(TOUPPER ${set} upper)
    file(WRITE ${CMAKE_BINARY_DIR}/tavrex_pch_${set}.cpp "")
    add_library(tavrex_pch_${set} OBJECT ${CMAKE_BINARY_DIR}/tavrex_pch_${set}.cpp)
    set_target_properties(tavrex_pch_${set} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_precompile_headers(tavrex_pch_${set} PRIVATE ${TAVREX_PCH_${upper}})
  endforeach()
  target_link_libraries(tavrex_pch_core PRIVATE Qt5::Core)
  target_link_libraries(tavrex_pch_widgets PRIVATE Qt5::Widgets)
  target_link_libraries(tavrex_pch_test PRIVATE Qt5::Widgets Qt5::Test)
  # QtTest brings its network helpers where QT_NETWORK_LIB is defined.
  target_link_libraries(tavrex_pch_test_network PRIVATE Qt5::Widgets Qt5::Test Qt5::Network)

  tavrex_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^tavrex_pch_")
      continue()
    endif()
    get_target_property(srcs ${target} SOURCES)
    if(NOT srcs MATCHES "\\.(cpp|cc|cxx)(;|$)")
      continue()
    endif()
    # A program built with options of its own (the crash helper's -O0) reads
    # its headers itself.
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(dir ${target} SOURCE_DIR)
    get_directory_property(dir_options DIRECTORY ${dir} COMPILE_OPTIONS)
    if(NOT "${options}" STREQUAL "${dir_options}")
      continue()
    endif()
    tavrex_uses(${target} Qt5::Widgets widgets)
    tavrex_uses(${target} Qt5::Test test)
    tavrex_uses(${target} Qt5::Network network)
    tavrex_uses(${target} Qt5::Core core)
    if(widgets AND test AND network)
      set(set test_network)
    elseif(widgets AND test)
      set(set test)
    elseif(widgets)
      set(set widgets)
    elseif(core)
      set(set core)
    else()
      continue()
    endif()
    # A library with macros of its own (QT_NO_CAST_FROM_ASCII, or a package's
    # -D_REENTRANT) changes what the Qt headers say: it gets a set made with
    # its own flags. Programs' own macros are names of files and folders.
    get_target_property(defines ${target} COMPILE_DEFINITIONS)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT type STREQUAL "EXECUTABLE" AND (defines OR links MATCHES "PkgConfig::"))
      string(TOUPPER ${set} upper)
      target_precompile_headers(${target} PRIVATE ${TAVREX_PCH_${upper}})
    else()
      target_precompile_headers(${target} REUSE_FROM tavrex_pch_${set})
    endif()
    # A program's moc file is nearly always empty (its source includes its
    # own moc output): reading the whole set would be its only work.
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "EXECUTABLE" AND automoc)
      get_target_property(bin ${target} BINARY_DIR)
      set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
