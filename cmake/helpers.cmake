# One way to declare a program, a test program and a benchmark program, for every part of the
# tree.

# project_test(NAME SOURCES file... LIBRARIES lib... [LABEL label] [DEFINITIONS def...]
#              [ENVIRONMENT var...])
# builds a GoogleTest program and registers each of its tests with CTest under LABEL (unit
# by default).
function(project_test name)
  cmake_parse_arguments(arg "" "LABEL" "SOURCES;LIBRARIES;DEFINITIONS;ENVIRONMENT" ${ARGN})
  if(NOT arg_LABEL)
    set(arg_LABEL unit)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  # A hung test fails after two minutes, a real-time one after ten, rather than at CI's limit.
  if(arg_LABEL STREQUAL "slow")
    set(properties LABELS ${arg_LABEL} TIMEOUT 600)
  else()
    set(properties LABELS ${arg_LABEL} TIMEOUT 120)
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} PROPERTIES ${properties})
endfunction()

# project_benchmark(NAME SOURCE LIBRARY...) builds a Google Benchmark program.
function(project_benchmark name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()

# project_program(NAME [SOURCES file...] LIBRARIES lib... TESTS file...)
# declares the program NAME from the sources of its folder: NAME_core holds everything but
# main.cpp (the SOURCES, or headers only when there are none) and links LIBRARIES; the
# executable NAME is main.cpp linked with it, installed with its manual page NAME.1;
# NAME_test runs the TESTS and NAME_bench is NAME_bench.cpp, both linked with NAME_core and
# the test support.
function(project_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;TESTS" ${ARGN})
  if(arg_SOURCES)
    add_library(${name}_core STATIC ${arg_SOURCES})
    target_link_libraries(${name}_core PUBLIC ${arg_LIBRARIES})
  else()
    add_library(${name}_core INTERFACE)
    target_link_libraries(${name}_core INTERFACE ${arg_LIBRARIES})
  endif()

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
