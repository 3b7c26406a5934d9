# Checks that each of ctest's lines for the tests of a build fits in 100 columns, so that a
# run does not wrap on a terminal of 80 to 100 columns. Run by CTest as
#   cmake -DCTEST=ctest -DBUILD_DIR=... -P check_test_names.cmake
# ctest pads every name to the longest one, so the longest decides every line's width:
#   "NNN/NNN Test #NNN: " NAME " ..." "   Passed" "  123.45 sec"
# with as many digits in each count as the number of tests has.

cmake_minimum_required(VERSION 3.25)

set(columns 100)
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()
string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no test in ${BUILD_DIR}")
endif()
string(LENGTH "${count}" digits)
# The line without the name: three counts of `digits`, and the rest is fixed.
math(EXPR around "3 * ${digits} + 35")
math(EXPR longest "${columns} - ${around}")
set(faults "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${listing}" tests ${index} name)
  string(LENGTH "${name}" length)
  if(length GREATER longest)
    string(APPEND faults "\n  ${name} (${length} characters)")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR
          "with ${count} tests a name can have ${longest} characters for ctest's lines to fit in "
          "${columns} columns; these have more:${faults}")
endif()
