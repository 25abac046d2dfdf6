# Every C++ file of the project is formatted as the committed .clang-format
# says, so that a change shows only what it changes.
add_test(NAME sources_formatted_as_clang_format_says
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/format/check-format.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(sources_formatted_as_clang_format_says PROPERTIES TIMEOUT 120)
