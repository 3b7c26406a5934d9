# One way to register a test program and a benchmark program, for every part of the tree.

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# project_test(NAME SOURCES file... LIBRARIES lib... [DEFINITIONS def...] [ENVIRONMENT var...])
# builds a GoogleTest program and registers each of its tests with CTest.
function(project_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;DEFINITIONS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  if(arg_ENVIRONMENT)
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()

# project_benchmark(NAME SOURCE LIBRARY) builds a Google Benchmark program.
function(project_benchmark name source library)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${library} benchmark::benchmark)
endfunction()
