# The browser build's pieces, for the top CMakeLists.txt when WEB is on: the libraries ./web compiled for
# WebAssembly, each game's program for its page with its data folders packed beside it, and the site's pages.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "WEB builds with Emscripten: configure with its toolchain file, as ./web does")
endif()

set(WEB_LIBRARIES "${PROJECT_SOURCE_DIR}/build/web/libraries" CACHE PATH
    "Where ./web put SDL2, libpng and zlib compiled for WebAssembly (lib/ and include/)")
set(WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the pages and the games' programs go")

# -O2 as the libraries: -O3 makes the .wasm larger for no frame that needs it.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_library(web::zlib STATIC IMPORTED)
set_target_properties(web::zlib PROPERTIES IMPORTED_LOCATION ${WEB_LIBRARIES}/lib/libz.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBRARIES}/include)
add_library(web::png STATIC IMPORTED)
set_target_properties(web::png PROPERTIES IMPORTED_LOCATION ${WEB_LIBRARIES}/lib/libpng.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBRARIES}/include INTERFACE_LINK_LIBRARIES web::zlib)
# Included as <SDL.h>, as pkg-config's folder gives it on the desktop.
add_library(web::sdl2 STATIC IMPORTED)
set_target_properties(web::sdl2 PROPERTIES IMPORTED_LOCATION ${WEB_LIBRARIES}/lib/libSDL2.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBRARIES}/include/SDL2)

# How every game's program is linked: WebGL 2 only (the renderer is written for OpenGL ES 3.0), memory that
# grows as a page needs, and a runtime that really ends when the game does, so that the page hears its exit
# code (Module.onExit). Only for browsers: no code for node or workers. The browser's WebSocket for the relay
# link (platform_net) is Emscripten's library_websocket.js.
# GL_TESTING only asks for a drawing buffer that is kept between frames: a waiting game draws nothing, so the
# canvas must still hold its picture when the page copies the last frame at the game's end.
set(WEB_LINK_OPTIONS -O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sENVIRONMENT=web -sGL_TESTING=1 -lwebsocket.js)

# add_web_game(NAME name DATA folders...): the game's page (browser/game.html.in, with the game's 64-pixel icon)
# and its program, from the game's own main.cpp and modules, as NAME.js, NAME.wasm and NAME.data in the site: the
# data folders packed into NAME.data and found at /FOLDER, the program's working folder being /.
function(add_web_game)
  cmake_parse_arguments(G "" "NAME" "DATA" ${ARGN})
  add_executable(${G_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${G_NAME} PRIVATE ${G_NAME}_game platform project_warnings)
  set_target_properties(${G_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE})
  set(data_options)
  set(data_files)
  foreach(folder ${G_DATA})
    if(folder STREQUAL "icons")
      # Of the application icons a page needs only the one its window asks for; the larger ones are for the
      # desktop's menus, and would make every page's download larger for nothing.
      set(folder icons/64.png)
    endif()
    list(APPEND data_options "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/${folder}@/${folder}")
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*)
    else()
      set(files ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endif()
    list(APPEND data_files ${files})
  endforeach()
  target_link_options(${G_NAME} PRIVATE ${WEB_LINK_OPTIONS} ${data_options})
  # A changed picture or map packs the data again.
  set_target_properties(${G_NAME} PROPERTIES LINK_DEPENDS "${data_files}")

  set(GAME ${G_NAME})
  string(SUBSTRING ${G_NAME} 0 1 initial)
  string(SUBSTRING ${G_NAME} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  set(GAME_TITLE ${initial}${rest})
  configure_file(${PROJECT_SOURCE_DIR}/browser/game.html.in ${WEB_SITE}/${G_NAME}.html @ONLY)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/icons/64.png ${WEB_SITE}/${G_NAME}.png COPYONLY)
endfunction()

# add_web_site(): the landing page, the script and style the pages share (browser/site) and the games'
# screenshots, copied into the site beside the games' pages and programs.
function(add_web_site)
  file(GLOB pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/browser/site/*)
  file(GLOB screenshots CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
  add_custom_target(web_pages ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_SITE}/screenshots
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pages} ${WEB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${screenshots} ${WEB_SITE}/screenshots
    COMMENT "" VERBATIM)
endfunction()
