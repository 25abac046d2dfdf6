# The real program read as a screen reader reads it: on an X server with an
# accessibility bus, every control that takes the focus has a name, the
# numbers read with their captions, and the picture opens by its action.
add_test(NAME screenreader_reads_main_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/screenreader/run-screenreader.sh $<TARGET_FILE:Merkulon>
          ${CMAKE_SOURCE_DIR}/resources/Beispiel.dic)
set_tests_properties(screenreader_reads_main_window PROPERTIES TIMEOUT 120)
