# Builds tests/engine/renders-alike with COMPILER at OPTIMISATION in
# BUILD_DIR and runs it: the renders must have the recorded hashes.
# cmake -DCOMPILER=... -DOPTIMISATION=-O0 -DSOURCE_DIR=... -DBUILD_DIR=... -P RendersAlike.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_BUILD_TYPE=None
          -DCMAKE_CXX_COMPILER=${COMPILER} -DVELMORA_OPTIMISATION=${OPTIMISATION}
  RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring with ${COMPILER} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel 4 RESULT_VARIABLE built OUTPUT_QUIET)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building with ${COMPILER} ${OPTIMISATION} failed")
endif()
execute_process(COMMAND ${BUILD_DIR}/render_hashes RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "${COMPILER} ${OPTIMISATION}: the renders differ from the recorded bits")
endif()
