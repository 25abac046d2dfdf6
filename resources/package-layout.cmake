# Read by cpack for each generator: the Debian package holds the
# installation for everyone under /usr, not the bundle's program folder, and
# its desktop entry names the program on the PATH already.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_MERKULON_SYSTEM_PROJECT}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PRE_BUILD_SCRIPTS "")
endif()
