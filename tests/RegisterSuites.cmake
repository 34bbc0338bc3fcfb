# Writes the CTest file that registers one test per test suite of a test
# program (cmake -P, after the program is built):
#   PROGRAM      the test program
#   OUTPUT       the file to write
#   ENVIRONMENT  the tests' environment, its variables separated by "|"
#   LABELS       their labels, separated by "|" (may be empty)
#   TIMEOUT      seconds a suite may take
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE _listed ERROR_VARIABLE _said RESULT_VARIABLE _result TIMEOUT 120)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${_result}):\n${_listed}\n${_said}")
endif()
get_filename_component(_program_name "${PROGRAM}" NAME)
# Property values in bracket quotes: a list value (the environment) stays one.
string(REPLACE "|" ";" _environment "${ENVIRONMENT}")
string(REPLACE "|" ";" _labels "${LABELS}")
set(_written " ENVIRONMENT [==[${_environment}]==] TIMEOUT ${TIMEOUT}")
if(_labels)
  string(APPEND _written " LABELS [==[${_labels}]==]")
endif()
set(_content "")
string(REPLACE "\n" ";" _lines "${_listed}")
foreach(_line IN LISTS _lines)
  # A suite's line starts at the margin ("Suite." or "Prefix/Suite.  # TypeParam = ...");
  # its tests' lines are indented.
  if(_line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    set(_test "${_program_name}:${_suite}")
    string(APPEND _content "add_test([==[${_test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${_suite}.*]==])\n")
    string(APPEND _content "set_tests_properties([==[${_test}]==] PROPERTIES${_written})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${_content}")
