# Checks that every source file of the project is compiled with the project's options, as
# the compilation database of the build records them. Run by CTest as
#   cmake -DDATABASE=compile_commands.json -DSOURCE_DIR=... -DWERROR=ON|OFF
#         -DSANITIZE=... -DBUILD_TYPE=... -P check_compile_commands.cmake
# Every file needs the warnings, -ffp-contract=off and the map that names the source tree "."
# in the debug information, and -Werror when warnings are errors.
# With sanitizers, every file needs them but the preloaded shims, which must have none.
# Debug and sanitizer builds check the standard library's preconditions in every file but
# the shims; any other build checks them in none, so that its code is what it always was.

cmake_minimum_required(VERSION 3.25)

file(READ ${DATABASE} database)
string(JSON count LENGTH "${database}")
if(count EQUAL 0)
  message(FATAL_ERROR "${DATABASE} lists no file")
endif()
set(required -Wall -Wextra -Wconversion -ffp-contract=off -fdebug-prefix-map=${SOURCE_DIR}=.)
if(WERROR)
  list(APPEND required -Werror)
endif()
set(faults "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${database}" ${index} file)
  string(JSON command GET "${database}" ${index} command)
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "^\\.\\./")
    continue()  # not one of ours
  endif()
  separate_arguments(arguments UNIX_COMMAND "${command}")
  foreach(option ${required})
    if(NOT option IN_LIST arguments)
      string(APPEND faults "\n  ${relative}: no ${option}")
    endif()
  endforeach()
  if(SANITIZE)
    string(FIND "${command}" " -fsanitize=" at)
    if(relative MATCHES "^tests/shims/" AND NOT at EQUAL -1)
      string(APPEND faults "\n  ${relative}: a preloaded shim built with a sanitizer")
    elseif(NOT relative MATCHES "^tests/shims/" AND at EQUAL -1)
      string(APPEND faults "\n  ${relative}: built without the sanitizers")
    endif()
  endif()
  string(FIND "${command}" " -D_GLIBCXX_ASSERTIONS" at)
  if(NOT relative MATCHES "^tests/shims/" AND (SANITIZE OR BUILD_TYPE STREQUAL "Debug"))
    if(at EQUAL -1)
      string(APPEND faults "\n  ${relative}: built without the standard library's checks")
    endif()
  elseif(NOT at EQUAL -1)
    string(APPEND faults "\n  ${relative}: built with the standard library's checks")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "files not built with the project's options:${faults}")
endif()
message(STATUS "${count} files, each built with the project's options")
