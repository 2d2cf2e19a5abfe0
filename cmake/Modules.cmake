# One static library per source folder; the folder's .cpp files are picked up
# automatically so that adding a class never needs a CMake edit.
set(PM_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(PM_FUZZ)
  # The fuzz build uses clang, whose warnings differ from the compiler the project is kept clean with.
  set(PM_WARNINGS -Wall -Wextra)
endif()

# Precompiled headers only without ccache: ccache cannot reuse compiles that
# read a precompiled header, and a warm ccache beats any header cache.
if(CCACHE_PROGRAM AND NOT PM_FORCE_PCH)
  set(PM_USE_PCH OFF)
else()
  set(PM_USE_PCH ON)
endif()

function(pm_pch target)
  if(PM_USE_PCH)
    target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src/platform/core/Pch.h")
  endif()
endfunction()

function(pm_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${PM_WARNINGS})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    pm_pch(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test executable for one tests/ folder, registered test by test with ctest.
function(pm_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${PM_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_include_directories(${name} SYSTEM PRIVATE "${HTTPLIB_INCLUDE_DIR}")
  # Tests may start a real HTTP server on 127.0.0.1 (cpp-httplib).
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pm_testsupport GTest::gtest GTest::gmock ${HTTPLIB_LIBRARY})
  target_compile_definitions(${name} PRIVATE PM_TEST_DIR="${CMAKE_SOURCE_DIR}/tests"
                                               PM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  pm_pch(${name})
  # The test main picks the offscreen video and dummy audio drivers.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
