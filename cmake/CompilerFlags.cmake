# Warnings and floating-point rules for our own targets.
#
# The engine's results are specified to the bit: every expression must run in
# the order and precision written, so no fast-math and no fused multiply-add
# contraction. NaN checks must also survive optimisation.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -ffp-contract=off -fno-fast-math>)

# Release builds of our code optimise fully (vectorisation included).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  string(REPLACE "-O2" "-O3" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
endif()
