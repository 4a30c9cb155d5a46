# Builds TARGET in BINARY_DIR. With EXPECT set the build must fail and its output must hold
# EXPECT (the #error of a poisoned header, so it failed for that reason); without, it must pass.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --config ${CONFIG} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but it includes a header a logic library may not use")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed without the expected \"${EXPECT}\":\n${output}")
endif()
