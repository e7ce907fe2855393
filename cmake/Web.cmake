# The browser build (the `web` preset, Debian's emscripten): what differs
# from the desktop build. Included by the top-level CMakeLists.txt in place
# of the desktop's library look-ups.

# FreeType comes from build/web-deps (tools/web-deps), through its own
# pkg-config file and nothing of the build machine's.
set(EMBREL_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
    "Where tools/web-deps installed the libraries of the browser build")
if(NOT EXISTS ${EMBREL_WEB_DEPS}/.built)
  message(FATAL_ERROR "FreeType for wasm is not in ${EMBREL_WEB_DEPS}: run tools/web-deps first")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${EMBREL_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The toolchain finds libraries only under its roots; web-deps is one.
list(APPEND CMAKE_FIND_ROOT_PATH ${EMBREL_WEB_DEPS})
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

# emscripten's JavaScript optimiser, run at link time, needs acorn from
# /usr/share/nodejs, which a node not built by Debian does not search.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Node 18 and later have a fetch of their own, with which emscripten 3.1.6's
# loader tries to fetch the .wasm by its file name; browsers are unaffected.
set(EMBREL_NODE ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch)

# The preset has no recorders: --record says where recording is had.
set(EMBREL_NO_RECORDING "recording is not available in the browser (embrel on the desktop records)")

# Fonts: the face compiled into the program (platform/win32's embedded
# face provider); there is no fontconfig in the browser.
set(EMBREL_FACES embedded CACHE STRING "Where fonts come from: fontconfig or embedded" FORCE)

# Links a program for the browser: the settings it runs with there.
function(embrel_web_link target)
  target_link_options(${target} PRIVATE
    # Win32 reads a pointer below 0x10000 as an integer id (a resource
    # name, a class atom); static data must lie above it.
    -sGLOBAL_BASE=65536
    # The host's frame call yields to the browser inside the program's loop.
    -sASYNCIFY
    -sALLOW_MEMORY_GROWTH
    # Static destructors and exit handlers run, so the screen is given back.
    -sEXIT_RUNTIME
    # Debian's emcc fails minifying an HTML shell.
    -sMINIFY_HTML=0)
endfunction()

# The page: a static folder that any web server can serve (make web, make
# serve-web): index.html and its scripts, the program's .js and .wasm, the
# icons, drawn from a frame of the program, the manifest that makes the
# page installable, and the service worker that keeps all of them for
# offline use, written last with their names and a hash of them.
set(EMBREL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build lays out its page")

function(embrel_web_site program)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  set(site ${EMBREL_WEB_SITE})
  # A build-time tool, run under node with the build machine's files: the
  # program, linked as the executable is, run headless to frame
  # EMBREL_ICON_FRAME on a host that keeps it (no Asyncify: the headless host
  # never yields), and the desktop's icon drawing.
  add_executable(embrel_page_icons ${web}/icons.cpp ${PROJECT_SOURCE_DIR}/desktop/icon_art.cpp)
  embrel_link_program(embrel_page_icons)
  target_link_libraries(embrel_page_icons PRIVATE embrel_res platform_host_core
    platform_host_internal platform_win32_internal)
  target_link_options(embrel_page_icons PRIVATE -sNODERAWFS -sGLOBAL_BASE=65536
    -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME)
  set(icons favicon.ico icon-192.png icon-512.png)
  list(TRANSFORM icons PREPEND ${site}/ OUTPUT_VARIABLE icon_files)
  add_custom_command(
    OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${EMBREL_NODE} $<TARGET_FILE:embrel_page_icons> ${site} ${EMBREL_ICON_FRAME}
    DEPENDS embrel_page_icons
    COMMENT "Drawing the page's icons from frame ${EMBREL_ICON_FRAME} of a headless run"
    VERBATIM)
  set(sources index.html page.js args.js manifest.webmanifest)
  list(TRANSFORM sources PREPEND ${web}/ OUTPUT_VARIABLE source_files)
  set(copied ${sources} embrel.js embrel.wasm)
  list(TRANSFORM copied PREPEND ${site}/ OUTPUT_VARIABLE copied_files)
  add_custom_command(
    OUTPUT ${copied_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${source_files} $<TARGET_FILE:${program}>
            $<TARGET_FILE_DIR:${program}>/embrel.wasm ${site}
    DEPENDS ${program} ${source_files}
    COMMENT "Laying out the page in ${site}"
    VERBATIM)
  set(kept ${copied} ${icons})
  list(JOIN kept "," kept_list)
  add_custom_command(
    OUTPUT ${site}/offline.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DWORKER=${web}/offline.js -DFILES=${kept_list}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebOffline.cmake
    DEPENDS ${copied_files} ${icon_files} ${web}/offline.js
            ${PROJECT_SOURCE_DIR}/cmake/WebOffline.cmake
    COMMENT "Writing the page's service worker"
    VERBATIM)
  add_custom_target(embrel_site ALL DEPENDS ${site}/offline.js)
endfunction()

# The program itself: platform/main.cpp becomes EmbrelMain, ended through
# std::exit by platform/web/main_web.cpp; and its page.
function(embrel_web_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/main_web.cpp)
  embrel_main_renamed(${target})
  embrel_web_link(${target})
  embrel_web_site(${target})
endfunction()
