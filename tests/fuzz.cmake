# Each fuzz target runs briefly on its committed seed corpus.
if(MERKULON_FUZZ_BIN_DIR)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
  foreach(source ${fuzz_sources})
    get_filename_component(name ${source} NAME_WE)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzzwork/${name})
    add_test(NAME ${name}_brief
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              ${CMAKE_SOURCE_DIR}/fuzz/run-fuzzer ${MERKULON_FUZZ_BIN_DIR}/${name}
              ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${work} 40)
    set_tests_properties(${name}_brief PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
  endforeach()
endif()
