# Run by CPack on the package's install tree before it is packed: Debian keeps games' programs
# in /usr/games. The game finds /usr/share/quivera from there as from /usr/bin.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT EXISTS "${root}/usr/bin")
  # Some CPack versions stage per component or under the package's own name.
  file(GLOB root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
endif()
file(MAKE_DIRECTORY "${root}/usr/games")
foreach(program quivera quivera-house)
  file(RENAME "${root}/usr/bin/${program}" "${root}/usr/games/${program}")
endforeach()
file(REMOVE_RECURSE "${root}/usr/bin")
# The reminders' user unit starts the companion where it now is.
file(GLOB units "${root}/usr/lib/systemd/user/*.service")
foreach(unit IN LISTS units)
  file(READ "${unit}" text)
  string(REPLACE "/usr/bin/quivera-house" "/usr/games/quivera-house" text "${text}")
  file(WRITE "${unit}" "${text}")
endforeach()
# DejaVu comes from Debian's own font packages (the package depends on them) instead of copies.
file(GLOB dejavu RELATIVE "${root}/usr/share/quivera/fonts" "${root}/usr/share/quivera/fonts/DejaVu*.ttf")
foreach(font IN LISTS dejavu)
  file(REMOVE "${root}/usr/share/quivera/fonts/${font}")
  file(CREATE_LINK "../../fonts/truetype/dejavu/${font}" "${root}/usr/share/quivera/fonts/${font}" SYMBOLIC)
endforeach()
