# The web page: the game library and the browser backend compiled to
# WebAssembly (configure with emcmake into its own build directory). The
# pictures and sounds come from a native build's asset generator and are
# packed into the page's data file.
set(ORV_ASSET_DIR "${CMAKE_SOURCE_DIR}/build" CACHE PATH "A native build directory holding the drawn pictures and sounds")
if(NOT EXISTS "${ORV_ASSET_DIR}/bmp_unit")
  message(FATAL_ERROR "No pictures in ${ORV_ASSET_DIR}: build orv_data natively first (web.sh does)")
endif()

# The page records its sessions and plays recordings with the window's
# recorder; the few zlib calls it makes are the page's own.
# The replay's save folder is web_main's: the window's guards it against
# signals, which a page never gets, through calls the page does not have.
file(GLOB ORV_RECORDER_SOURCES CONFIGURE_DEPENDS platform/record/*.cpp)
add_executable(orv-web platform/web/web_main.cpp platform/web/web_backend.cpp platform/web/web_settings.cpp
  platform/web/zlib/zlib_calls.cpp
  ${ORV_RECORDER_SOURCES})
target_include_directories(orv-web PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/zlib)
# The web compiler takes the recording's event kinds (pointerX, pointerY ...)
# for shadows of the platform's functions of the same names.
set_source_files_properties(${ORV_RECORDER_SOURCES} platform/web/web_main.cpp PROPERTIES
  COMPILE_OPTIONS "-Wno-shadow")
target_link_libraries(orv-web PRIVATE orv_game)
set_target_properties(orv-web PROPERTIES OUTPUT_NAME orv SUFFIX ".js")

set(ORV_WEB_DATA "")
foreach(dir bmp_unit bmp_land bmp_dungeon bmp_structure bmp_item bmp_scr sound)
  # One option each: CMake would merge repeated --preload-file words.
  list(APPEND ORV_WEB_DATA "SHELL:--preload-file ${ORV_ASSET_DIR}/${dir}@/orv/${dir}")
endforeach()
target_link_options(orv-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8']"
  ${ORV_WEB_DATA})
# Relinked when the pictures are drawn anew.
set_target_properties(orv-web PROPERTIES LINK_DEPENDS "${ORV_ASSET_DIR}/sound/level.wav")

# The page itself, its offline worker, manifest and icons, and its server
# beside the build's output.
set(ORV_PAGE_FILES index.html page.js layout.js slots.js settings.js touch.js sw.js manifest.webmanifest)
foreach(file ${ORV_PAGE_FILES} serve.mjs)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
foreach(size 64 128 256)
  if(NOT EXISTS "${ORV_ASSET_DIR}/icons/${size}x${size}/orv.png")
    message(FATAL_ERROR "No ${size}x${size} icon in ${ORV_ASSET_DIR}: build orv_data natively first (web.sh does)")
  endif()
  configure_file("${ORV_ASSET_DIR}/icons/${size}x${size}/orv.png" ${CMAKE_BINARY_DIR}/icon-${size}.png COPYONLY)
endforeach()

# Every file the page fetches, also in gzip and brotli for the server to send
# as they are (node's zlib, which emscripten's node brings, makes both).
set(ORV_SENT_FILES ${ORV_PAGE_FILES} orv.js orv.wasm orv.data)
set(ORV_SENT_PATHS "")
set(ORV_COMPRESSED "")
foreach(file ${ORV_SENT_FILES})
  list(APPEND ORV_SENT_PATHS ${CMAKE_BINARY_DIR}/${file})
  list(APPEND ORV_COMPRESSED ${CMAKE_BINARY_DIR}/${file}.gz ${CMAKE_BINARY_DIR}/${file}.br)
endforeach()
find_program(ORV_NODE node REQUIRED)
add_custom_command(OUTPUT ${ORV_COMPRESSED}
  COMMAND ${ORV_NODE} ${CMAKE_SOURCE_DIR}/web/precompress.mjs ${ORV_SENT_PATHS}
  DEPENDS orv-web ${ORV_SENT_PATHS} ${CMAKE_SOURCE_DIR}/web/precompress.mjs
  COMMENT "Compressing the page's files")
add_custom_target(orv_web_compressed ALL DEPENDS ${ORV_COMPRESSED})

# Debian's emscripten finds its optimizer's parser (acorn) only through
# NODE_PATH.
set_target_properties(orv-web PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
