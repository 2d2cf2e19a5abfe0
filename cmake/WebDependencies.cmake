# The browser build (emscripten): the libraries were built from Debian's source packages into
# PM_WEB_PREFIX by tools/web.sh, which also copied the header-only ones there. Each gets the
# target name the desktop build uses, so the modules link the same way.
set(PM_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the libraries built for the browser")
set(PM_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and the program go")
set(W "${PM_WEB_PREFIX}")

function(pm_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND "${W}/lib/lib")
  list(TRANSFORM ARG_LIBS APPEND ".a")
  list(TRANSFORM ARG_INCLUDES PREPEND "${W}/include")
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

pm_web_target(Threads::Threads)
pm_web_target(CURL::libcurl)          # HTTP goes through the browser's fetch
pm_web_target(PkgConfig::EPOXY)       # OpenGL ES comes with emscripten
pm_web_target(SQLite::SQLite3 LIBS sqlite3 INCLUDES "")
pm_web_target(nlohmann_json::nlohmann_json INCLUDES "")
# spdlog and fmt compiled into each user: the desktop build links Debian's compiled copies.
pm_web_target(spdlog::spdlog INCLUDES "" DEFINES FMT_HEADER_ONLY)
pm_web_target(SDL2::SDL2 LIBS SDL2 INCLUDES /SDL2)
pm_web_target(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype INCLUDES /SDL2)
pm_web_target(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES /SDL2)
pm_web_target(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES /bullet)
pm_web_target(pm_recast LIBS DetourCrowd Detour Recast INCLUDES /recastnavigation)
set(CLI11_INCLUDE_DIR "${W}/include")
set(GLM_INCLUDE_DIR "${W}/include")

# C++ exceptions as WebAssembly's own (far cheaper than emulating them in JavaScript).
# Coroutines hand over to each other by tail calls, which WebAssembly has as a feature of its own.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
