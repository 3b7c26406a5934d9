# Compiler settings shared by every target of the project.
#
# The floating-point results are part of the programs' output, so every target is built
# without contracted (fused) multiply-adds and never with -ffast-math: the same source gives
# the same bits whatever -march is chosen.

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast
  -Wcast-qual -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -ffp-contract=off
  # Source locations in fatal reports show paths relative to the repository.
  -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
if(WARNINGS_AS_ERRORS)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=${SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(project_options INTERFACE -fsanitize=${SANITIZE})
  target_compile_definitions(project_options INTERFACE BUILT_WITH_SANITIZERS=1)
endif()
if(BUILD_FUZZERS)
  # Coverage feedback from all the code a fuzz target reaches, not only from the target.
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(project_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
