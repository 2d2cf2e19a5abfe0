# Every library comes from a Debian package (see README.md).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship no CMake package on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(PM_${lib}_LIB ${lib} REQUIRED)
endforeach()
add_library(pm_recast INTERFACE)
target_include_directories(pm_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(pm_recast INTERFACE ${PM_DetourCrowd_LIB} ${PM_Detour_LIB} ${PM_Recast_LIB})

# Header-only libraries (CLI11, glm) live in /usr/include.
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

if(PM_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  # Debian builds cpp-httplib as a compiled library, not header-only.
  find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
endif()
if(PM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
