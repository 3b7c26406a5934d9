# One way to declare a library, a program, a test program and a benchmark program, for every
# part of the tree. Each target that compiles code gets the project's options PRIVATE here:
# none depends on another's links for its warnings, its floating-point settings or its
# sanitizers.

# project_library(NAME [INTERFACE | MODULE] [SOURCES file...] [LIBRARIES lib...])
# declares a static library of SOURCES, or a library of headers only (INTERFACE), whose
# headers are included by their path from the top of the tree and whose users also link
# LIBRARIES. A MODULE is a library to preload into a program: it gets the warnings but no
# sanitizer or fuzzing instrumentation, since it stands in for C library functions and must
# not pull in a sanitizer runtime.
function(project_library name)
  cmake_parse_arguments(arg "INTERFACE;MODULE" "" "SOURCES;LIBRARIES" ${ARGN})
  if(arg_INTERFACE)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_LIBRARIES})
  elseif(arg_MODULE)
    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} project_warnings)
  else()
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES} PRIVATE project_options)
  endif()
endfunction()

# project_executable(NAME SOURCES file... [LIBRARIES lib...]) declares a program of SOURCES
# linked with LIBRARIES.
function(project_executable name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} project_options)
endfunction()

# project_test(NAME SOURCES file... LIBRARIES lib... [LABEL label] [DEFINITIONS def...]
#              [ENVIRONMENT var...])
# builds a GoogleTest program and registers each of its tests with CTest under LABEL (unit
# by default).
function(project_test name)
  cmake_parse_arguments(arg "" "LABEL" "SOURCES;LIBRARIES;DEFINITIONS;ENVIRONMENT" ${ARGN})
  if(NOT arg_LABEL)
    set(arg_LABEL unit)
  endif()
  project_executable(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  # A hung test fails after two minutes, a real-time one or a sweep after ten, rather than at
  # CI's limit.
  # Under the sanitizers every test runs ten times slower, and on a busy machine slower
  # again, so that a timeout would fail working code: there every test has ten minutes.
  if(arg_LABEL MATCHES "^(slow|sweep)$" OR SANITIZE)
    set(properties LABELS ${arg_LABEL} TIMEOUT 600)
  else()
    set(properties LABELS ${arg_LABEL} TIMEOUT 120)
  endif()
  # A case of a value-parameterised test is named by its parameter's name alone, so that
  # ctest's lines, padded to the longest name, fit in 100 columns.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES ${properties})
  # The discovered tests' properties pass through lists that split at every ";", so the
  # environment, a list itself, is set by a script that CTest reads after the discovery, with
  # every variable apart.
  if(arg_ENVIRONMENT)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(GENERATE OUTPUT ${script} CONTENT
         "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

# project_benchmark(NAME SOURCE LIBRARY...) builds a Google Benchmark program.
function(project_benchmark name source)
  project_executable(${name} SOURCES ${source} LIBRARIES ${ARGN} benchmark::benchmark)
endfunction()

# project_program(NAME [SOURCES file...] LIBRARIES lib... TESTS file...
#                 [DEFINITIONS def...] [TREE_DEFINITIONS def...])
# declares the program NAME from the sources of its folder: NAME_core holds everything but
# main.cpp (the SOURCES, or headers only when there are none) and links LIBRARIES; the
# executable NAME is main.cpp, compiled with DEFINITIONS, linked with it, installed with its
# manual page NAME.1; NAME_test runs the TESTS and NAME_bench is NAME_bench.cpp, both linked
# with NAME_core and the test support.
# TREE_DEFINITIONS are for the program as it runs from the build tree, such as the paths of
# files in the source tree: with them, NAME is built with them for the tree, and once more
# without them as NAME_installed (the file installed/NAME) for installing, so that an
# installed program names no path of the machine it was built on.
function(project_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;TESTS;DEFINITIONS;TREE_DEFINITIONS" ${ARGN})
  if(arg_SOURCES)
    project_library(${name}_core SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES})
  else()
    project_library(${name}_core INTERFACE LIBRARIES ${arg_LIBRARIES})
  endif()

  project_executable(${name} SOURCES main.cpp LIBRARIES ${name}_core)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS} ${arg_TREE_DEFINITIONS})
  if(arg_TREE_DEFINITIONS)
    project_executable(${name}_installed SOURCES main.cpp LIBRARIES ${name}_core)
    target_compile_definitions(${name}_installed PRIVATE ${arg_DEFINITIONS})
    set_target_properties(${name}_installed PROPERTIES
      OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed)
    install(TARGETS ${name}_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  # The manual page is installed gzip-compressed, as Debian's policy asks.
  add_custom_command(OUTPUT ${name}.1.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${name}.1 > ${name}.1.gz
    DEPENDS ${name}.1
    VERBATIM)
  add_custom_target(${name}_manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  if(BUILD_TESTING)
    project_test(${name}_test SOURCES ${arg_TESTS} LIBRARIES ${name}_core test_support)
  endif()
  if(BUILD_BENCHMARKS)
    project_benchmark(${name}_bench ${name}_bench.cpp ${name}_core test_support)
  endif()
endfunction()
