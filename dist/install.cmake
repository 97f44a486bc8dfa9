# Installing the game as a desktop program, and its Debian package:
#   cmake --install build --prefix /usr/local     (or DESTDIR=... for a staging root)
#   cd build && cpack -G DEB
# The programs go to bin/, the pictures and sounds to share/orv/ (where the
# game looks for them when it is not run from its build directory), and the
# menu entry, icons, AppStream file and manual pages to their usual places.
include(GNUInstallDirs)

set(ORV_APP_ID org.example.orv)
set(ORV_SUMMARY "Lead a party of seven through nine dungeon levels")
set(ORV_HOMEPAGE "https://orv.example.org")

if(TARGET orv)
  target_compile_definitions(orv PRIVATE ORV_VERSION="${PROJECT_VERSION}")
  install(TARGETS orv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS orv-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The asset generator draws the data at build time, so its folders are
# looked up when installing. The map folder of the build directory stays
# behind: installed, the saves go to the player's home.
install(CODE "
  file(GLOB orv_data_folders LIST_DIRECTORIES true \"${CMAKE_BINARY_DIR}/bmp_*\" \"${CMAKE_BINARY_DIR}/sound\")
  if(NOT orv_data_folders)
    message(FATAL_ERROR \"No pictures or sounds in ${CMAKE_BINARY_DIR}: build first\")
  endif()
  file(INSTALL \${orv_data_folders} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/orv\")
")

# The icons come from the asset generator too, as icons/SIZE/orv.png; a
# build that has none yet installs everything else.
install(CODE "
  file(GLOB orv_icons \"${CMAKE_BINARY_DIR}/icons/*/orv.png\")
  foreach(icon \${orv_icons})
    get_filename_component(size \"\${icon}\" DIRECTORY)
    get_filename_component(size \"\${size}\" NAME)
    file(INSTALL \"\${icon}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}/apps\")
  endforeach()
")

set(ORV_DIST ${CMAKE_CURRENT_LIST_DIR})
configure_file(${ORV_DIST}/orv.desktop.in ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.desktop @ONLY)
configure_file(${ORV_DIST}/orv.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages, compressed as Debian keeps them: best compression, and no
# name or time in the gzip header, so the same page gives the same bytes.
find_program(ORV_GZIP gzip REQUIRED)
foreach(page orv.6 orv-tool.6)
  configure_file(${ORV_DIST}/${page}.in ${CMAKE_BINARY_DIR}/dist/${page} @ONLY)
  execute_process(COMMAND ${ORV_GZIP} -9nc ${CMAKE_BINARY_DIR}/dist/${page}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/dist/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_BINARY_DIR}/dist/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its dependencies are Debian 12's packages of the
# libraries the programs link (as dpkg-shlibdeps finds them) and of those SDL
# opens itself for the window: the GL loader and Mesa's drivers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ORV_SUMMARY}")
set(CPACK_PACKAGE_CONTACT "The ORV developers <developers@orv.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORV_HOMEPAGE}")
# The summary above makes the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player dungeon role-playing game. The party fights on its own
between your orders, rises in level, founds castles, trades with a
merchant and casts spells, in worlds grown from a seed. Saved games are
kept in ~/.local/share/orv/map.")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libsdl2-2.0-0 (>= 2.0.12), libsdl2-mixer-2.0-0 (>= 2.6.0), libopengl0, libglu1-mesa | libglu1, libgl1, libgl1-mesa-dri, zlib1g (>= 1:1.1.4)")
include(CPack)
