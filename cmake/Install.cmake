# Installing: `cmake --install build --prefix P` puts the game and the companion in P/bin, the
# built assets and the build settings in P/share/quivera, the desktop entry, the icons, the
# AppStream file and the man pages where desktops look for them, and the licences in
# P/share/doc/quivera. The game finds share/quivera from its own place, so a copied prefix works.
# `scripts/package` turns the same install into a Debian package (CPack's DEB generator).
include(GNUInstallDirs)

# What the published game is called and where it lives on the web; the AppStream file points its
# screenshots at <web address>/screenshots/.
set(QUIVERA_APP_ID "it.quivera.Quivera" CACHE STRING "Reverse-domain name of the desktop application")
set(QUIVERA_WEB_URL "https://www.quivera.it" CACHE STRING "The game's home page")
set(QUIVERA_MAINTAINER "The Quivera developers <dev@quivera.it>" CACHE STRING "Package maintainer")
set(QUIVERA_RELEASE_DATE "2026-12-25" CACHE STRING "Date of this version (YYYY-MM-DD)")
# The tour pictures the AppStream file shows, with their captions.
set(QUIVERA_METAINFO_SHOTS
  "house_late_640x960.png=The house, with the statistics, the ranking strip and the day"
  "start_gioca_640x960.png=The start screen"
  "creator_hair_F_640x960.png=Drawing the avatar"
  "memory_play_640x960.png=Memory, one of the six minigames")

foreach(target quivera quivera-house)
  if(TARGET ${target})
    target_compile_definitions(${target} PRIVATE QUIVERA_VERSION="${PROJECT_VERSION}")
  endif()
endforeach()

set(QUIVERA_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(QUIVERA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quivera)
# The data folder's name in the man page, as installed.
set(QUIVERA_INSTALL_DATADIR ${CMAKE_INSTALL_FULL_DATADIR})

# --- the desktop entry and the AppStream file
configure_file(${CMAKE_SOURCE_DIR}/packaging/quivera.desktop.in
  ${QUIVERA_DESKTOP_DIR}/${QUIVERA_APP_ID}.desktop @ONLY)
set(QUIVERA_METAINFO_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(shot IN LISTS QUIVERA_METAINFO_SHOTS)
  string(REPLACE "=" ";" shot "${shot}")
  list(GET shot 0 file)
  list(GET shot 1 caption)
  string(APPEND QUIVERA_METAINFO_SCREENSHOTS
    "    <screenshot${kind}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"640\" height=\"960\">${QUIVERA_WEB_URL}/screenshots/${file}</image>\n"
    "    </screenshot>\n")
  set(kind "")
endforeach()
string(STRIP "${QUIVERA_METAINFO_SCREENSHOTS}" QUIVERA_METAINFO_SCREENSHOTS)
set(QUIVERA_METAINFO_SCREENSHOTS "    ${QUIVERA_METAINFO_SCREENSHOTS}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/quivera.metainfo.xml.in
  ${QUIVERA_DESKTOP_DIR}/${QUIVERA_APP_ID}.metainfo.xml @ONLY)
# The pictures the AppStream file names, gathered from the tour for the web site:
# `cmake --build build --target metainfo_screenshots` copies them to build/desktop/screenshots/.
set(shot_copies)
foreach(shot IN LISTS QUIVERA_METAINFO_SHOTS)
  string(REPLACE "=" ";" shot "${shot}")
  list(GET shot 0 file)
  list(APPEND shot_copies COMMAND ${CMAKE_COMMAND} -E copy
    ${CMAKE_BINARY_DIR}/screenshots/${file} ${QUIVERA_DESKTOP_DIR}/screenshots/${file})
endforeach()
add_custom_target(metainfo_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIVERA_DESKTOP_DIR}/screenshots ${shot_copies}
  COMMENT "Copying the AppStream screenshots from the tour (run ./test first)"
  VERBATIM)

# --- the icon at the hicolor sizes, from art/icon/: the lettering only where it can be read
find_program(QUIVERA_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUIVERA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_outputs)
foreach(size IN LISTS QUIVERA_ICON_SIZES)
  if(size LESS 48)
    set(svg ${CMAKE_SOURCE_DIR}/art/icon/quivera-small.svg)
  else()
    set(svg ${CMAKE_SOURCE_DIR}/art/icon/quivera.svg)
  endif()
  set(png ${QUIVERA_DESKTOP_DIR}/icons/${size}x${size}/${QUIVERA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIVERA_DESKTOP_DIR}/icons/${size}x${size}
    COMMAND ${QUIVERA_SVG_ENV} ${QUIVERA_RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${png}
    DEPENDS ${svg} ${QUIVERA_FONTS_CONF}
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# --- the man pages, compressed as Debian wants them
find_program(QUIVERA_GZIP gzip REQUIRED)
set(man_outputs)
foreach(page quivera quivera-house)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${page}.6 ${QUIVERA_DESKTOP_DIR}/man/${page}.6 @ONLY)
  set(gz ${QUIVERA_DESKTOP_DIR}/man/${page}.6.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${QUIVERA_GZIP} -9nf -k ${QUIVERA_DESKTOP_DIR}/man/${page}.6
    DEPENDS ${QUIVERA_DESKTOP_DIR}/man/${page}.6
    COMMENT "Compressing the man page ${page}(6)"
    VERBATIM)
  list(APPEND man_outputs ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# --- the licences, and a machine-readable copyright file that gathers them
function(quivera_dep5_text file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
quivera_dep5_text(${CMAKE_SOURCE_DIR}/licenses/Quivera.txt QUIVERA_LICENSE_OURS)
quivera_dep5_text(${CMAKE_SOURCE_DIR}/licenses/Orbitron-OFL.txt QUIVERA_LICENSE_OFL)
quivera_dep5_text(${CMAKE_SOURCE_DIR}/licenses/DejaVu-LICENSE.txt QUIVERA_LICENSE_DEJAVU)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${QUIVERA_DESKTOP_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${QUIVERA_DESKTOP_DIR}/changelog @ONLY)
set(changelog_gz ${QUIVERA_DESKTOP_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${QUIVERA_GZIP} -9nf -k ${QUIVERA_DESKTOP_DIR}/changelog
  DEPENDS ${QUIVERA_DESKTOP_DIR}/changelog
  VERBATIM)

add_custom_target(quivera_desktop_files ALL DEPENDS ${icon_outputs} ${man_outputs} ${changelog_gz})

# --- what goes where
# (quivera-house is installed with the reminders' user timer that starts it.)
install(TARGETS quivera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUIVERA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quivera)
install(FILES ${CMAKE_BINARY_DIR}/config/settings.json DESTINATION ${CMAKE_INSTALL_DATADIR}/quivera)
install(FILES ${QUIVERA_DESKTOP_DIR}/${QUIVERA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUIVERA_DESKTOP_DIR}/${QUIVERA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES
  ${CMAKE_SOURCE_DIR}/licenses/Quivera.txt
  ${CMAKE_SOURCE_DIR}/licenses/Orbitron-OFL.txt
  ${CMAKE_SOURCE_DIR}/licenses/DejaVu-LICENSE.txt
  ${QUIVERA_DESKTOP_DIR}/copyright
  ${changelog_gz}
  DESTINATION ${QUIVERA_DOC_DIR})

# --- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quivera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quivera developers")
set(CPACK_PACKAGE_CONTACT "${QUIVERA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUIVERA_WEB_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded when the game first sends a request, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, libcurl4 (>= 7.85)")
# The assets are pictures and sounds, compressed already: xz would take long for nothing.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianLayout.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reality-show game: stay in the house until day 100")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Draw your avatar, give it a name and move into a televised house with
nineteen computer housemates. An edition lasts one hundred virtual days
that pass in ten real days, whether the game is open or not; six short
minigames raise the player's likeability, charm and popularity.
.
The package also holds quivera-house, which drives an edition's calendar
from the command line.")
include(CPack)
