# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# in name order, so subsystem folders join the build by existing.
function(zx_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt
       AND NOT child STREQUAL "tests")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

set(ZX_TEST_TMP ${CMAKE_BINARY_DIR}/test-tmp)

# Precompiled headers for the test programs: GoogleTest, gMock and the standard library take
# about as long to parse as a test source itself. Each header set is compiled once, in a small
# holder program, and every test program reuses it. gcc takes a precompiled header only where the
# macros it reads are defined as they were when it was made: Qt's headers read the QT_*_LIB macro
# of every Qt module in the link (QTest includes its network helpers under QT_NETWORK_LIB) and
# QT_NO_KEYWORDS, so a Qt test program gets the holder made with the same Qt modules and QT_
# macros as its own (see zx_assign_precompiled_headers); one that still does not fit gets the plain headers.
# clang refuses a precompiled header made with other macros instead of ignoring it, so gcc only.
# gcc 12 inlines a little differently with the precompiled headers than with the same headers
# parsed in place, so the calls where it misreads std::string's copies as out of bounds differ
# between the two; each such call is wrapped for both (platform/StringCopyWarnings.h), and
# ZX_WERROR keeps the precompiled headers (the top CMakeLists.txt leaves -Winvalid-pch a warning).
option(ZX_PCH "Precompile the standard, GoogleTest and Qt headers the libraries and tests share" ON)
if(ZX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZX_FUZZ)
  set(ZX_USE_PCH ON)
else()
  set(ZX_USE_PCH OFF)
endif()
set(ZX_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <utility> <vector>)
# The Qt headers the widget code includes most; QWidget and its bases are most of their weight.
set(ZX_QT_WIDGET_PCH_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QTimer> <QtGui/QAction>
    <QtGui/QFontMetrics> <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QApplication>
    <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QDialogButtonBox> <QtWidgets/QFormLayout>
    <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
    <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(ZX_TEST_PCH_QT_HEADERS ${ZX_QT_WIDGET_PCH_HEADERS} <QtTest/QTest>)

# How test programs compile. gcc takes a precompiled header only into code of its own code
# model; Qt asks for -fPIC, which comes after the executables' -fPIE, in every target that links
# it, often only through a library: so all test programs are position-independent code and one
# header set fits all. The test sources themselves are compiled without optimisation (half the
# compile time of -O2; the libraries they test keep the build type's optimisation, so what runs
# under test is what ships) unless ZX_TEST_OPTIMIZE says otherwise. Full debug info of the test
# sources costs a third of their compile time; by default they get line tables (breakpoints and
# backtraces by file and line), while the libraries keep full debug info.
# ZX_TEST_DEBUG_INFO=full gives tests it too.
set(ZX_TEST_DEBUG_INFO "lines" CACHE STRING "Debug info of the test sources: lines or full")
set_property(CACHE ZX_TEST_DEBUG_INFO PROPERTY STRINGS lines full)
set(ZX_TEST_OPTIMIZE "0" CACHE STRING "Optimisation level of the test sources (-O<level>): 0, g, 1, 2 or empty for the build type's")
set_property(CACHE ZX_TEST_OPTIMIZE PROPERTY STRINGS 0 g 1 2 "")
# Test programs share heavy headers (GoogleTest, Qt, the fixtures) that a unity batch parses and
# whose inline code it generates once: at -O0 a test source costs a third of a batch of its own,
# so their batches are larger than the libraries' eight.
set(ZX_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Test sources compiled in one unity batch (ZX_UNITY)")
function(zx_test_compile_options target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ZX_TEST_UNITY_BATCH_SIZE})
  target_compile_options(${target} PRIVATE -fPIC)
  if(NOT ZX_TEST_OPTIMIZE STREQUAL "")
    target_compile_options(${target} PRIVATE -O${ZX_TEST_OPTIMIZE})
  endif()
  if(ZX_TEST_DEBUG_INFO STREQUAL "lines")
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
endfunction()

# zx_screen_test_options(target): a test program made without zx_add_test (the screen tests,
# which ctest runs under xvfb-run) compiles as the test programs do and gets their Qt header set.
function(zx_screen_test_options target)
  zx_test_compile_options(${target})
  set_property(GLOBAL APPEND PROPERTY ZX_PCH_TESTS ${target})
  set_property(GLOBAL APPEND PROPERTY ZX_PCH_QT_TESTS ${target})
endfunction()

function(zx_add_test_pch_holder name)
  add_executable(${name} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/TestPchHolder.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARGN})
  zx_test_compile_options(${name})
endfunction()

if(ZX_USE_PCH)
  zx_add_test_pch_holder(zx_test_pch)
  target_precompile_headers(zx_test_pch PRIVATE ${ZX_TEST_PCH_HEADERS})
endif()

# The libraries' sources spend a large share of their parsing in the standard headers.
# One precompiled set of them serves every static library (all position-independent code);
# zx_assign_precompiled_headers, called once every folder is added, gives it to each static
# library that has no headers of its own and no visibility setting (which a precompiled header
# would not carry over). Only the standard library: a header set rejected for a target falls back
# to the plain headers, and those must be found by every library. A widget library (one that
# links Qt Widgets itself, whose sources nearly all include it) gets the standard and widget
# headers instead, made with its own Qt modules and macros like the Qt test programs' sets; the
# other libraries that reach Qt only through their links keep the smaller set, which loads faster.
set(ZX_LIBRARY_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <functional>
    <map> <memory> <optional> <set> <span> <sstream> <string> <string_view> <utility> <vector>)
if(ZX_USE_PCH)
  add_library(zx_library_pch STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/LibraryPchHolder.cpp)
  set_target_properties(zx_library_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(zx_library_pch PRIVATE ${ZX_LIBRARY_PCH_HEADERS})
endif()

function(zx_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zx_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The macros that Qt's headers in the sets above read: QT_NO_KEYWORDS, and in QtTest, which includes
# its widget, GUI and network helpers under QT_WIDGETS_LIB, QT_GUI_LIB and QT_NETWORK_LIB. The
# other QT_ macros of a target leave a precompiled set usable.
set(ZX_TEST_PCH_QT_MACROS QT_GUI_LIB QT_NETWORK_LIB QT_NO_KEYWORDS QT_WIDGETS_LIB)
set(ZX_LIBRARY_PCH_QT_MACROS QT_NO_KEYWORDS)

# Of the macros in the list named by watched, those that reach target's sources through its own
# definitions and the usage requirements of what it links, direct or through libraries; and the
# Qt modules that bring them, which a holder links to be made with the same macros and folders.
function(zx_qt_usage target watched out_modules out_macros)
  set(modules "")
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(NOT definitions)
    set(definitions "")
  endif()
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  while(queue)
    list(POP_FRONT queue item)
    # A library's private links ($<LINK_ONLY:...>) carry no usage requirements; other generator
    # expressions and the folder markers of links made from another folder are left out too.
    if(item MATCHES "^::@" OR item MATCHES "\\$<" OR item IN_LIST seen)
      continue()
    endif()
    # A Qt module found in one folder only is an imported target of that folder: find it here.
    if(NOT TARGET ${item} AND item MATCHES "^Qt6::(.+)$")
      find_package(Qt6 QUIET COMPONENTS ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(item_definitions ${item} INTERFACE_COMPILE_DEFINITIONS)
    if(item_definitions)
      list(APPEND definitions ${item_definitions})
      if(item MATCHES "^Qt6::")
        foreach(macro ${${watched}})
          if(macro IN_LIST item_definitions)
            list(APPEND modules ${item})
          endif()
        endforeach()
      endif()
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(macros "")
  foreach(macro ${${watched}})
    if(macro IN_LIST definitions)
      list(APPEND macros ${macro})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES modules)
  list(SORT modules)
  set(${out_modules} ${modules} PARENT_SCOPE)
  set(${out_macros} ${macros} PARENT_SCOPE)
endfunction()

# The holder of a Qt header set (kind "test" or "library") made with the given macros, created on
# first use; targets with the same macros share one. A holder is named by its kind and macros.
function(zx_qt_pch_holder kind modules macros out)
  set(holder zx_${kind}_pch_qt)
  foreach(macro ${macros})
    string(REGEX REPLACE "^QT_|_LIB$" "" part ${macro})
    string(TOLOWER ${part} part)
    string(APPEND holder _${part})
  endforeach()
  if(NOT TARGET ${holder})
    if(kind STREQUAL "test")
      zx_add_test_pch_holder(${holder} Qt6::Widgets Qt6::Test ${modules})
      target_precompile_headers(${holder} PRIVATE ${ZX_TEST_PCH_HEADERS} ${ZX_TEST_PCH_QT_HEADERS})
    else()
      add_library(${holder} STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/LibraryPchHolder.cpp)
      set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
      target_link_libraries(${holder} PRIVATE Qt6::Widgets ${modules})
      target_precompile_headers(${holder} PRIVATE ${ZX_LIBRARY_PCH_HEADERS} ${ZX_QT_WIDGET_PCH_HEADERS})
    endif()
    if(macros)
      target_compile_definitions(${holder} PRIVATE ${macros})
    endif()
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# Whether target links Qt Widgets itself (not only through another library).
function(zx_links_qt_widgets target out)
  set(result OFF)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link ${links})
    if(link STREQUAL "Qt6::Widgets" OR link STREQUAL "Qt::Widgets")
      set(result ON)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# An empty mocs_compilation.cpp (a target without moc output) would pay for loading the
# precompiled headers, which costs as much as a small source; the few with moc output parse
# their Qt headers in place.
function(zx_skip_pch_for_moc_compilation target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(autogen_dir ${binary_dir}/${target}_autogen)
  endif()
  set_source_files_properties(${autogen_dir}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Called once every folder is added (the top CMakeLists.txt), when every library a test program
# links and every definition of its folder is known.
function(zx_assign_precompiled_headers)
  if(NOT ZX_USE_PCH)
    return()
  endif()
  zx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT target STREQUAL "zx_library_pch"
       AND NOT own AND NOT reused AND NOT visibility)
      zx_links_qt_widgets(${target} widgets)
      if(widgets)
        zx_qt_usage(${target} ZX_LIBRARY_PCH_QT_MACROS modules macros)
        zx_qt_pch_holder(library "${modules}" "${macros}" holder)
      else()
        set(holder zx_library_pch)
      endif()
      target_precompile_headers(${target} REUSE_FROM ${holder})
      zx_skip_pch_for_moc_compilation(${target})
    endif()
  endforeach()
  # The programs that take a library's set (the benchmarks): compiled as position-independent
  # code, so that the libraries' sets fit them.
  get_property(programs GLOBAL PROPERTY ZX_PCH_PROGRAMS)
  foreach(target ${programs})
    target_compile_options(${target} PRIVATE -fPIC)
    zx_links_qt_widgets(${target} widgets)
    if(widgets)
      zx_qt_usage(${target} ZX_LIBRARY_PCH_QT_MACROS modules macros)
      zx_qt_pch_holder(library "${modules}" "${macros}" holder)
    else()
      set(holder zx_library_pch)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    zx_skip_pch_for_moc_compilation(${target})
  endforeach()
  get_property(tests GLOBAL PROPERTY ZX_PCH_TESTS)
  get_property(qt_tests GLOBAL PROPERTY ZX_PCH_QT_TESTS)
  foreach(target ${tests})
    # A program whose folder gives it a larger set of its own (the shell's tests) keeps it.
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(reused)
      zx_skip_pch_for_moc_compilation(${target})
      continue()
    endif()
    if(target IN_LIST qt_tests)
      zx_qt_usage(${target} ZX_TEST_PCH_QT_MACROS modules macros)
      zx_qt_pch_holder(test "${modules}" "${macros}" holder)
    else()
      set(holder zx_test_pch)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    zx_skip_pch_for_moc_compilation(${target})
  endforeach()
endfunction()

# zx_test_data_folder(target folder): compiles the folder into the test program as the one
# platform::testing::DataPath reads its fixtures from, so the program finds them whatever folder
# it is started from (ZX_TEST_DATA, when set, still comes first). The source declares the one
# function it calls instead of including platform/TestSupport.h, whose standard headers would
# make each of these sources cost half a second to compile (a changed signature fails the link).
function(zx_test_data_folder target folder)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_data_folder.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
       "namespace platform::testing {\nbool SetDataFolder(const char* folder);\n}\n[[maybe_unused]] static const bool zx_data_folder_set = platform::testing::SetDataFolder(\"${folder}\");\n")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# zx_add_test(NAME name SOURCES ... [LIBS ...] [QT] [DATA folder] [COST seconds])
# One GoogleTest executable registered as one CTest test. Every test runs with the
# message layer's recording sink (platform_testing), offscreen Qt and its own config folder.
# Its fixtures are found through platform::testing::DataPath, in tests/data beside the
# CMakeLists.txt that adds it unless DATA names another folder; the folder is compiled into the
# program, so it runs the same from any working folder. COST (about the seconds it runs) makes
# `ctest -j` start a long program first: a fresh clone has no timing history, and ctest would
# start the programs in the order the folders add them, the longest near the end, where each
# runs alone on the machine. SHARDS n registers the program as n CTest tests (name_1 ... name_n)
# that `ctest -j` runs side by side: GoogleTest's own sharding gives each every n-th test of the
# program, in the program's order, so every test runs once; each has its own config and temporary
# folders, which the program's tests share from one test to the next. COST is the whole program's.
function(zx_add_test)
  cmake_parse_arguments(ZT "QT" "NAME;DATA;COST;SHARDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ZT_DATA)
    set(ZT_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  endif()
  add_executable(${ZT_NAME} ${ZT_SOURCES})
  zx_test_data_folder(${ZT_NAME} ${ZT_DATA})
  target_link_libraries(${ZT_NAME} PRIVATE ${ZT_LIBS} platform_testing GTest::gtest GTest::gmock)
  if(ZT_QT)
    target_link_libraries(${ZT_NAME} PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  zx_test_compile_options(${ZT_NAME})
  set_property(GLOBAL APPEND PROPERTY ZX_PCH_TESTS ${ZT_NAME})
  if(ZT_QT)
    set_property(GLOBAL APPEND PROPERTY ZX_PCH_QT_TESTS ${ZT_NAME})
  endif()
  if(NOT ZT_SHARDS OR ZT_SHARDS LESS 2)
    add_test(NAME ${ZT_NAME} COMMAND ${ZT_NAME})
    set_tests_properties(${ZT_NAME} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${ZX_TEST_TMP}/${ZT_NAME}/config;ZX_TEST_TMP=${ZX_TEST_TMP}/${ZT_NAME};ZX_TEST_DATA=${ZT_DATA}"
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      TIMEOUT 600)
    if(ZT_COST)
      set_tests_properties(${ZT_NAME} PROPERTIES COST ${ZT_COST})
    endif()
    return()
  endif()
  math(EXPR last "${ZT_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(shard ${ZT_NAME}_${number})
    add_test(NAME ${shard} COMMAND ${ZT_NAME})
    set_tests_properties(${shard} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${ZX_TEST_TMP}/${shard}/config;ZX_TEST_TMP=${ZX_TEST_TMP}/${shard};ZX_TEST_DATA=${ZT_DATA};GTEST_TOTAL_SHARDS=${ZT_SHARDS};GTEST_SHARD_INDEX=${index}"
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      TIMEOUT 600)
    if(ZT_COST)
      math(EXPR cost "${ZT_COST} / ${ZT_SHARDS}")
      set_tests_properties(${shard} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# zx_control_library(target): makes a MODULE or SHARED library target a control library
# that exports the four automation functions (ZX_AUTOMATION_EXPORTS) and nothing else, so
# the copies of the static layers linked into it stay its own inside a host.
function(zx_control_library target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
endfunction()

# AUTOMOC gives every target that links Qt a moc step and a mocs_compilation.cpp to compile,
# also when none of its sources declares a meta-object: most of ours, at a quarter of a second
# of a clean build each. With ZX_MOC_SCAN, the configure run switches AUTOMOC off for a target
# when no file that AUTOMOC would read (its listed sources and the headers named like a source
# beside it) names a moc macro or a moc file. A file is not watched once read: a Q_OBJECT added
# later to such a target needs a new configure, so only the scripts that configure at every
# run (scripts/build.sh, scripts/test.sh and so CI) switch it on.
option(ZX_MOC_SCAN "Switch AUTOMOC off for targets whose sources declare no Qt meta-object" OFF)
function(zx_trim_automoc)
  if(NOT ZX_MOC_SCAN)
    return()
  endif()
  zx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(imported ${target} IMPORTED)
    if(NOT automoc OR imported)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    set(needed OFF)
    foreach(source ${sources})
      if(source MATCHES "\\$<")
        set(needed ON)  # a generated list: not read here
        break()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      get_filename_component(folder ${source} DIRECTORY)
      get_filename_component(base ${source} NAME_WLE)
      set(files ${source})
      foreach(ext h hh h++ hm hpp hxx in txx)
        list(APPEND files ${folder}/${base}.${ext} ${folder}/${base}_p.${ext})
      endforeach()
      foreach(file ${files})
        if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
          file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|moc" LIMIT_COUNT 1)
          if(hits)
            set(needed ON)
            break()
          endif()
        elseif(NOT EXISTS ${file} AND file STREQUAL source)
          set(needed ON)  # made during the build: not read here
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
