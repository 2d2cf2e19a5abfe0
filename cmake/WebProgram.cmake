# The program as a page: pellmark.js and pellmark.wasm, the content packed in pellmark.data,
# index.html beside them, all in PM_WEB_OUT.
set(PM_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(pm_web_files
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PM_FONT_DIR}/DejaVuSans.ttf@${PM_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${PM_FONT_DIR}/DejaVuSans-Bold.ttf@${PM_FONT_DIR}/DejaVuSans-Bold.ttf")
# SDL's audio for the browser calls these from its JavaScript (it starts the sound on the first
# touch or key, as browsers require). Their names start with '$', which no shell may see.
file(WRITE "${CMAKE_BINARY_DIR}/web-link.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(pellmark PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  # htons and ntohs: Debian's emscripten 3.1.6 leaves them out of the socket calls that need them.
  -sEXPORTED_FUNCTIONS=_main,_pm_read_value,_pm_run_script,_pm_graphics_restored,_pm_frame_now,_htons,_ntohs
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/platform.js"
  ${pm_web_files})
set_property(TARGET pellmark APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/platform.js"
                                                          "${CMAKE_SOURCE_DIR}/web/index.html")
set_target_properties(pellmark PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PM_WEB_OUT}")
add_custom_command(TARGET pellmark POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${PM_WEB_OUT}/index.html")
