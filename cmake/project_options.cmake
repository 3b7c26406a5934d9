# Compiler settings shared by every target of the project, given to each target PRIVATE
# through the helpers in helpers.cmake, so that no target depends on another's links for them.
#
# The floating-point results are part of the programs' output, so every target is built
# without contracted (fused) multiply-adds and never with -ffast-math: the same source gives
# the same bits whatever -march is chosen.

# Warnings, and the code generation the results depend on: for every target.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast
  -Wcast-qual -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -ffp-contract=off
  # Source locations in fatal reports show paths relative to the repository.
  -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=
  # The debug information names the source tree ".", as Debian's packages do, so that two
  # builds of the same sources in two folders give the same programs and debug files.
  -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(WARNINGS_AS_ERRORS)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

# Sanitizers and fuzzing coverage: for every target but the preloaded shims, which stand in
# for C library functions and must not pull in a sanitizer runtime.
add_library(project_instrumentation INTERFACE)
if(SANITIZE)
  target_compile_options(project_instrumentation INTERFACE
    -fsanitize=${SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(project_instrumentation INTERFACE -fsanitize=${SANITIZE})
  target_compile_definitions(project_instrumentation INTERFACE BUILT_WITH_SANITIZERS=1)
endif()
# The standard library's own precondition checks (the value of an empty optional, an index
# past a vector's end, the front of an empty container), which neither sanitizer makes: in
# debug and sanitizer builds. An optimised build without sanitizers keeps its code and speed.
if(SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_definitions(project_instrumentation INTERFACE _GLIBCXX_ASSERTIONS)
endif()
if(BUILD_FUZZERS)
  # Coverage feedback from all the code a fuzz target reaches, not only from the target.
  target_compile_options(project_instrumentation INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(project_instrumentation INTERFACE -fsanitize=fuzzer-no-link)
endif()

add_library(project_options INTERFACE)
target_link_libraries(project_options INTERFACE project_warnings project_instrumentation)
