# Installing the game as a desktop program, and its Debian package:
#   cmake --install build-play --prefix /usr/local     (or DESTDIR=... for a staging root)
#   cd build-play && cpack -G DEB
# The programs go to games/ (Debian's place for games; the pictures and
# sounds are found from there in ../share/orv/ as from bin/), and the menu
# entry, icons, AppStream file and manual pages to their usual places.
include(GNUInstallDirs)
# Installing and packaging take the programs and data the build made: the
# build runs on every core, cpack would rebuild on one.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(ORV_SUMMARY "Lead a party of seven through nine dungeon levels")
set(ORV_GAMES_DIR games)

if(TARGET orv)
  target_compile_definitions(orv PRIVATE ORV_VERSION="${PROJECT_VERSION}")
  install(TARGETS orv RUNTIME DESTINATION ${ORV_GAMES_DIR})
endif()
install(TARGETS orv-tool RUNTIME DESTINATION ${ORV_GAMES_DIR})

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
# AppStream wants web addresses for a home page and for screenshots; the
# project has none yet, so they are written only when given.
set(ORV_HOMEPAGE "" CACHE STRING "The project's home page, for the AppStream file")
set(ORV_SCREENSHOT_URL "" CACHE STRING "A web address of a screenshot, for the AppStream file")
set(ORV_METAINFO_WEB "")
if(ORV_HOMEPAGE)
  string(APPEND ORV_METAINFO_WEB "  <url type=\"homepage\">${ORV_HOMEPAGE}</url>\n")
endif()
if(ORV_SCREENSHOT_URL)
  string(APPEND ORV_METAINFO_WEB "  <screenshots>\n    <screenshot type=\"default\">\n"
    "      <caption>The party on the first dungeon level</caption>\n"
    "      <image>${ORV_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
configure_file(${ORV_DIST}/orv.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${ORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The desktop entry runs the game where it was installed: written at install
# time, when the prefix (the package's /usr, or --prefix) is known.
install(CODE "
  set(ORV_SUMMARY \"${ORV_SUMMARY}\")
  set(ORV_APP_ID \"${ORV_APP_ID}\")
  set(ORV_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ORV_GAMES_DIR}/orv\")
  configure_file(\"${ORV_DIST}/orv.desktop.in\" \"${CMAKE_BINARY_DIR}/dist/install/${ORV_APP_ID}.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/dist/install/${ORV_APP_ID}.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")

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

# Debian wants a packager's mail address. The project has none of its own:
# the packager's, as Debian's tools take it (DEBFULLNAME, DEBEMAIL), else an
# address under .invalid, which no mail can ever reach by mistake.
if("$ENV{DEBEMAIL}" MATCHES "@")
  set(ORV_PACKAGER_DEFAULT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${ORV_PACKAGER_DEFAULT}" ORV_PACKAGER_DEFAULT)
else()
  set(ORV_PACKAGER_DEFAULT "The ORV developers <packager@orv.invalid>")
endif()
set(ORV_PACKAGER "${ORV_PACKAGER_DEFAULT}" CACHE STRING "The package's maintainer, Name <address>")

# The licence as Debian keeps it (copyright, machine-readable, the licence's
# lines indented with empty ones as " ."), and the changelog, gzipped.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE ORV_LICENSE_TEXT)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" ORV_LICENSE_TEXT "${ORV_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" ORV_LICENSE_TEXT "${ORV_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" ORV_LICENSE_TEXT "${ORV_LICENSE_TEXT}")
string(REGEX REPLACE "\n" "\n " ORV_LICENSE_BODY " ${ORV_LICENSE_TEXT}")
configure_file(${ORV_DIST}/debian/copyright.in ${CMAKE_BINARY_DIR}/dist/copyright @ONLY)
configure_file(${ORV_DIST}/debian/changelog.in ${CMAKE_BINARY_DIR}/dist/changelog @ONLY)
execute_process(COMMAND ${ORV_GZIP} -9nc ${CMAKE_BINARY_DIR}/dist/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/dist/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ORV_DIST}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orv)

# Stripped as Debian strips: the compiler's notes go too. CPack sets
# CMAKE_INSTALL_DO_STRIP for the package; a plain install keeps everything.
find_program(ORV_STRIP strip REQUIRED)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program orv orv-tool)
      set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORV_GAMES_DIR}/\${program}\")
      if(EXISTS \"\${installed}\")
        execute_process(COMMAND ${ORV_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
                        \"\${installed}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()
")

# The Debian package. Its dependencies are Debian 12's packages of the
# libraries the programs link (as dpkg-shlibdeps finds them) and of those SDL
# opens itself for the window: the GL loader and Mesa's drivers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ORV_SUMMARY}")
set(CPACK_PACKAGE_CONTACT "${ORV_PACKAGER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(ORV_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORV_HOMEPAGE}")
endif()
# The summary above makes the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player dungeon role-playing game. The party fights on its own
between your orders, rises in level, founds castles, trades with a
merchant and casts spells, in worlds grown from a seed. Saved games are
kept in ~/.local/share/orv/map.")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libsdl2-2.0-0 (>= 2.0.12), libsdl2-mixer-2.0-0 (>= 2.6.0), libx11-6, libopengl0, libglu1-mesa | libglu1, libgl1, libgl1-mesa-dri, zlib1g (>= 1:1.1.4)")
include(CPack)
