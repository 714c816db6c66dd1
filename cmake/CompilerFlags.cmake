# Warnings and floating-point rules for our own targets.
#
# The engine's results are reproducible to the bit: every expression must run
# in the order and precision written, so no fast-math and no fused
# multiply-add contraction. NaN checks must also survive optimisation.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -ffp-contract=off -fno-fast-math>)
