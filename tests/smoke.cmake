# The real program on a real X server: it starts, shows its main window with
# its caption, can be used and ends. The screenshot stays in the build folder.
add_test(NAME smoke_program_on_x
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-smoke.sh $<TARGET_FILE:Merkulon>
          ${CMAKE_SOURCE_DIR}/resources/Beispiel.dic ${CMAKE_BINARY_DIR}/smoke-screenshot.png)
set_tests_properties(smoke_program_on_x PROPERTIES TIMEOUT 120)
