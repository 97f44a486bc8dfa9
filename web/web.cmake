# The web page: the game library and the browser backend compiled to
# WebAssembly (configure with emcmake into its own build directory). The
# pictures and sounds come from a native build's asset generator and are
# packed into the page's data file.
set(ORV_ASSET_DIR "${CMAKE_SOURCE_DIR}/build" CACHE PATH "A native build directory holding the drawn pictures and sounds")
if(NOT EXISTS "${ORV_ASSET_DIR}/bmp_unit")
  message(FATAL_ERROR "No pictures in ${ORV_ASSET_DIR}: build orv_data natively first (web.sh does)")
endif()

add_executable(orv-web platform/web/web_main.cpp platform/web/web_backend.cpp)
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
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8']"
  ${ORV_WEB_DATA})
# Relinked when the pictures are drawn anew.
set_target_properties(orv-web PROPERTIES LINK_DEPENDS "${ORV_ASSET_DIR}/sound/level.wav")

# The page itself and its server beside the build's output.
foreach(file index.html page.js serve.mjs)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()

# Debian's emscripten finds its optimizer's parser (acorn) only through
# NODE_PATH.
set_target_properties(orv-web PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
