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
