# The page's program: trackbed.js + trackbed.wasm + trackbed.data (the content and the interface fonts,
# at the paths the desktop reads them from), started by engine/frontend/web/index.html.
set(web_dir "${CMAKE_SOURCE_DIR}/engine/frontend/web")
set(font_dir "/usr/share/fonts/truetype/dejavu")
target_link_options(trackbed PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=16777216
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  -lidbfs.js "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json"  # what SDL's sound calls
  "--pre-js=${web_dir}/page.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "--preload-file=${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_target_properties(trackbed PROPERTIES LINK_DEPENDS "${web_dir}/page.js")
add_custom_command(TARGET trackbed POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web_dir}/index.html" "$<TARGET_FILE_DIR:trackbed>/index.html")
