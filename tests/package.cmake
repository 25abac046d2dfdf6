# The Debian package: packed by cpack from the release build (which the test
# builds when it is missing or old; ./test builds it before), checked as
# Debian checks a package, and the program unpacked from it started on an X
# server for a user with an empty home. The screenshot of its main window
# stays in the build folder.
add_test(NAME package_deb
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/run-package.sh ${CMAKE_SOURCE_DIR} ${CMAKE_COMMAND}
          ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/package-main-window.png)
# 77: root here cannot become another user, so the program cannot be
# started as a user who may not write into /usr.
set_tests_properties(package_deb PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
