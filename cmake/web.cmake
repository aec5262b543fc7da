# The browser build (emcmake): the same targets as the desktop build, with the libraries scripts/web-setup
# built for WebAssembly from their Debian source packages under TRACKBED_WEB_DEPS, and the header-only
# ones from the system's Debian packages.
set(TRACKBED_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built by scripts/web-setup")
set(web_prefix "${TRACKBED_WEB_DEPS}/prefix")
foreach(needed lib/libSDL2.a lib/libBulletDynamics.a lib/libsqlite3.a)
  if(NOT EXISTS "${web_prefix}/${needed}")
    message(FATAL_ERROR "${web_prefix}/${needed} is missing: run scripts/web-setup")
  endif()
endforeach()

# Only the folders themselves: /usr/include as a whole would bring the desktop's C library headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${TRACKBED_WEB_DEPS}/system-include")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${TRACKBED_WEB_DEPS}/system-include")
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_prefix}/lib/libsqlite3.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${web_prefix}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${web_prefix}/lib/libBulletDynamics.a"
                      "${web_prefix}/lib/libBulletCollision.a" "${web_prefix}/lib/libLinearMath.a")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${web_prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_prefix}/lib/libSDL2.a")

# Dear ImGui from its source package, with the SDL2 and OpenGL ES 3 backends the window uses.
set(imgui_dir "${TRACKBED_WEB_DEPS}/imgui")
add_library(trackbed_web_imgui STATIC "${imgui_dir}/imgui.cpp" "${imgui_dir}/imgui_draw.cpp"
            "${imgui_dir}/imgui_tables.cpp" "${imgui_dir}/imgui_widgets.cpp"
            "${imgui_dir}/backends/imgui_impl_sdl.cpp" "${imgui_dir}/backends/imgui_impl_opengl3.cpp")
target_include_directories(trackbed_web_imgui SYSTEM PUBLIC "${imgui_dir}" "${TRACKBED_WEB_DEPS}/system-include")
target_compile_definitions(trackbed_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3=1)
target_compile_options(trackbed_web_imgui PRIVATE -w)
target_link_libraries(trackbed_web_imgui PUBLIC PkgConfig::SDL2)
add_library(PkgConfig::IMGUI ALIAS trackbed_web_imgui)

# C++ exceptions are how content and settings errors reach the player, so the page catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The C++ library above offers coroutines under their draft name, behind this flag.
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine)
