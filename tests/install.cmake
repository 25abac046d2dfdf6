# Installing the program: `cmake --install` makes a complete program folder
# that starts, keeps the user's files when installed again and runs on; and
# the script behind ./run and the bundle's install.sh chooses and fills the
# user's program folder without touching what the user keeps there. cpack
# packs the bundle.
add_test(NAME install_program_folder
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/run-install.sh ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND}
          ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install_program_folder PROPERTIES TIMEOUT 120)
add_test(NAME install_script_keeps_user_files
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/install-program-test.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(install_script_keeps_user_files PROPERTIES TIMEOUT 60)
