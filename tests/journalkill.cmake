# The real program killed with SIGKILL in the middle of a round: every answer
# whose solution window was closed before stays in the journal as a whole
# line, and the answer on screen is not there.
add_test(NAME journal_kill_mid_round
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/journalkill/run-kill.sh $<TARGET_FILE:Merkulon>)
set_tests_properties(journal_kill_mid_round PROPERTIES TIMEOUT 180 RUN_SERIAL ON)
