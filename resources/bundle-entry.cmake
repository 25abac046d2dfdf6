# Runs as cpack's pre-build script, on the packed program folder before it
# is archived. The bundle is unpacked wherever its user likes, so the
# packager's install path in the desktop entry would name nothing there: the
# entry names the program only, and install.sh writes the real path when it
# puts the entry into the user's menu.
file(GLOB_RECURSE entries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/merkulon.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=Merkulon" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()
