# How the tree is compiled and linked, chosen for build time: a compiler cache shared by every
# checkout of the machine, the fastest linker found, and debug info kept out of the link.
# Each part falls back to the plain toolchain when its tool is missing.
include(CheckLinkerFlag)

option(ZX_CCACHE_ENABLE "Compile through ccache when it is installed" ON)
option(ZX_SPLIT_DWARF "Keep debug info in .dwo files beside the objects (-gsplit-dwarf)" ON)
set(ZX_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, mold, bfd...); empty picks lld, then mold, then the default")

# The cache hashes paths under the source root relative to it and leaves the working folder out,
# so a fresh clone in another folder (CI, a second worktree) reuses what a build of another
# checkout compiled; set here rather than in a ccache.conf so every checkout and CI gets it.
# The price of leaving the folder out: an object taken from the cache keeps the compile folder of
# the checkout that first built it in its debug info (where a debugger looks for its .dwo and its
# sources). A debugger in this checkout then reads that checkout's files; to debug one file
# exactly, rebuild it with CCACHE_DISABLE=1. The sloppiness is what ccache needs to cache the
# test programs' precompiled headers (made and used within one build, see ZxHelpers.cmake).
find_program(ZX_CCACHE ccache)
find_program(ZX_ENV env)
if(ZX_CCACHE AND ZX_CCACHE_ENABLE AND ZX_ENV)
  set(ZX_CCACHE_LAUNCHER ${ZX_ENV} CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ZX_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZX_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZX_CCACHE_LAUNCHER})
endif()

# lld and mold link the test programs several times faster than the default linker. lld comes
# first: the mold of Debian 12 (1.10) can lay a program's read-only-after-relocation pages over its
# thread-local block, and such a program fails to load ("cannot apply additional memory protection
# after relocation"), depending only on its code size.
if(NOT ZX_LINKER)
  foreach(candidate lld mold)
    check_linker_flag(CXX "-fuse-ld=${candidate}" ZX_LINKER_${candidate}_WORKS)
    if(ZX_LINKER_${candidate}_WORKS)
      set(ZX_LINKER ${candidate})
      break()
    endif()
  endforeach()
endif()
if(ZX_LINKER)
  add_link_options(-fuse-ld=${ZX_LINKER})
  message(STATUS "Linker: ${ZX_LINKER}")
endif()

# With split debug info the linker copies only a skeleton of it into each program; the .dwo files
# stay in the build folder, where gdb finds them, so RelWithDebInfo stays as debuggable.
if(ZX_SPLIT_DWARF)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

# The skeleton debug info the linker still copies is most of a test program's size (some 70 of
# 100 MB); compressed, a build folder needs a third less disk, for about a second of linking a
# program. Off by default: CI's time is worth more than its disk.
option(ZX_COMPRESS_DEBUG "Compress the debug sections of the linked programs and libraries" OFF)
if(ZX_COMPRESS_DEBUG)
  add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>)
endif()

# Full debug info costs about a quarter of a library source's compile time. Line tables (-g1) keep
# backtraces and breakpoints by file and line, without variables; a CI run (CI set in the
# environment of the first configure, as CI services do) needs no more and takes them.
if(NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" MATCHES "^(0|false|FALSE|no)$")
  set(zx_debug_info_default lines)
else()
  set(zx_debug_info_default full)
endif()
set(ZX_DEBUG_INFO ${zx_debug_info_default} CACHE STRING "Debug info of Debug and RelWithDebInfo builds: full or lines")
set_property(CACHE ZX_DEBUG_INFO PROPERTY STRINGS full lines)
if(ZX_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()

# The optimisation of a RelWithDebInfo build: empty keeps the build type's -O2. -O1 compiles a
# unity batch in about two thirds of the time and runs the tests about as fast; scripts/test.sh
# takes it (kept in the build folder's cache, as the other options are).
set(ZX_OPTIMIZE "" CACHE STRING "Optimisation level of RelWithDebInfo builds (1, 2, s, g; empty: the build type's)")
if(NOT ZX_OPTIMIZE STREQUAL "")
  if(NOT ZX_OPTIMIZE MATCHES "^[0-3sg]$")
    message(FATAL_ERROR "ZX_OPTIMIZE is ${ZX_OPTIMIZE}: give 0, 1, 2, 3, s or g")
  endif()
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-O${ZX_OPTIMIZE}>)
endif()

# Qt's test library puts the absolute build and source folders of every target that links it
# into its compile definitions, for QFINDTESTDATA and QTEST_MAIN, which no test here uses
# (GoogleTest runs them and fixtures are found through ZX_TEST_DATA). Those folders would make
# every Qt test source miss the shared cache in any other checkout.
macro(zx_trim_qt_test_definitions)
  if(TARGET Qt6::Test)
    get_target_property(zx_qt_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER zx_qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${zx_qt_test_defs})
  endif()
endmacro()
