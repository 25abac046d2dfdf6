# A user's journey with the real program on a real X server: a new
# dictionary typed in the editor, saved, picked and quizzed. The screenshots
# of the editor and of the finished quiz stay in the build folder.
add_test(NAME journey_new_dictionary_to_quiz
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/journey/run-journey.sh $<TARGET_FILE:Merkulon>
          ${CMAKE_BINARY_DIR}/journey-editor.png ${CMAKE_BINARY_DIR}/journey-quiz.png)
set_tests_properties(journey_new_dictionary_to_quiz PROPERTIES TIMEOUT 240 RUN_SERIAL ON)
