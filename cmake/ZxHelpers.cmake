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
# holder program, and every test program reuses it. A test program whose definitions do not
# match (QT_NO_KEYWORDS picks its own Qt set) would get the plain headers: gcc checks the fit.
# clang refuses a precompiled header made with other macros instead of ignoring it, so gcc only;
# and not with ZX_WERROR: gcc 12 then reports std::string's inlined copies in a few sources as
# out of bounds (-Warray-bounds), which it does not when the same headers are parsed in place.
option(ZX_PCH "Precompile the standard, GoogleTest and Qt headers the libraries and tests share" ON)
if(ZX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZX_FUZZ AND NOT ZX_WERROR)
  set(ZX_USE_PCH ON)
else()
  set(ZX_USE_PCH OFF)
endif()
set(ZX_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <utility> <vector>)
set(ZX_TEST_PCH_QT_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QTimer> <QtGui/QImage>
    <QtGui/QPainter> <QtWidgets/QApplication> <QtWidgets/QWidget> <QtTest/QTest>)

# How test programs compile. gcc takes a precompiled header only into code of its own code
# model; Qt asks for -fPIC, which comes after the executables' -fPIE, in every target that links
# it, often only through a library: so all test programs are position-independent code and one
# header set fits all. Full debug info of the test sources themselves costs a third of their
# compile time; by default they get line tables (breakpoints and backtraces by file and line),
# while the libraries they test keep full debug info. ZX_TEST_DEBUG_INFO=full gives tests it too.
set(ZX_TEST_DEBUG_INFO "lines" CACHE STRING "Debug info of the test sources: lines or full")
set_property(CACHE ZX_TEST_DEBUG_INFO PROPERTY STRINGS lines full)
function(zx_test_compile_options target)
  target_compile_options(${target} PRIVATE -fPIC)
  if(ZX_TEST_DEBUG_INFO STREQUAL "lines")
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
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
  zx_add_test_pch_holder(zx_test_pch_qt Qt6::Widgets Qt6::Test)
  target_precompile_headers(zx_test_pch_qt PRIVATE ${ZX_TEST_PCH_HEADERS} ${ZX_TEST_PCH_QT_HEADERS})
  zx_add_test_pch_holder(zx_test_pch_qt_nokeywords Qt6::Widgets Qt6::Test)
  target_compile_definitions(zx_test_pch_qt_nokeywords PRIVATE QT_NO_KEYWORDS)
  target_precompile_headers(zx_test_pch_qt_nokeywords PRIVATE ${ZX_TEST_PCH_HEADERS} ${ZX_TEST_PCH_QT_HEADERS})
endif()

# The libraries' sources spend a large share of their parsing in the standard headers.
# One precompiled set of them serves every static library (all position-independent code);
# zx_precompile_library_headers, called once every folder is added, gives it to each static
# library that has no headers of its own and no visibility setting (which a precompiled header
# would not carry over). Only the standard library: a header set rejected for a target falls back
# to the plain headers, and those must be found by every library.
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

function(zx_precompile_library_headers)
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
      target_precompile_headers(${target} REUSE_FROM zx_library_pch)
    endif()
  endforeach()
endfunction()

# Called at the end of the folder that added the test, once its own definitions are set.
function(zx_use_test_pch target qt)
  if(NOT qt)
    set(holder zx_test_pch)
  else()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(definitions AND "QT_NO_KEYWORDS" IN_LIST definitions)
      set(holder zx_test_pch_qt_nokeywords)
    else()
      set(holder zx_test_pch_qt)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# zx_add_test(NAME name SOURCES ... [LIBS ...] [QT] [DATA folder])
# One GoogleTest executable registered as one CTest test. Every test runs with the
# message layer's recording sink (platform_testing), offscreen Qt and its own config folder.
# Its fixtures are found through platform::testing::DataPath, in tests/data beside the
# CMakeLists.txt that adds it unless DATA names another folder.
function(zx_add_test)
  cmake_parse_arguments(ZT "QT" "NAME;DATA" "SOURCES;LIBS" ${ARGN})
  if(NOT ZT_DATA)
    set(ZT_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  endif()
  add_executable(${ZT_NAME} ${ZT_SOURCES})
  target_link_libraries(${ZT_NAME} PRIVATE ${ZT_LIBS} platform_testing GTest::gtest GTest::gmock)
  if(ZT_QT)
    target_link_libraries(${ZT_NAME} PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  zx_test_compile_options(${ZT_NAME})
  if(ZX_USE_PCH)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zx_use_test_pch [[${ZT_NAME}]] [[${ZT_QT}]])")
  endif()
  add_test(NAME ${ZT_NAME} COMMAND ${ZT_NAME})
  set_tests_properties(${ZT_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${ZX_TEST_TMP}/${ZT_NAME}/config;ZX_TEST_TMP=${ZX_TEST_TMP}/${ZT_NAME};ZX_TEST_DATA=${ZT_DATA}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    TIMEOUT 600)
endfunction()

# zx_control_library(target): makes a MODULE or SHARED library target a control library
# that exports the four automation functions (ZX_AUTOMATION_EXPORTS) and nothing else, so
# the copies of the static layers linked into it stay its own inside a host.
function(zx_control_library target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
endfunction()
