# Checks the bundled games with the instrumented checker, which writes its profile on exit.
# Run as: cmake -DCHECKER=... -DPROFILE_DIR=... -DGAMES=folder -P TrainProfile.cmake
file(REMOVE_RECURSE ${PROFILE_DIR})
file(GLOB games ${GAMES}/*.pgn)
# With and without variations, so that both paths of the check are measured.
foreach(options "--jobs;1" "--jobs;1;--variations")
  execute_process(COMMAND ${CHECKER} ${options} ${games}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  # 1 says that faulty games were found, which the bundled games hold on purpose.
  if(NOT result MATCHES "^[01]$")
    message(FATAL_ERROR "The measured check of ${GAMES} failed: ${result}")
  endif()
endforeach()
file(GLOB measured ${PROFILE_DIR}/*.gcda)
if(NOT measured)
  message(FATAL_ERROR "The measured check wrote no profile into ${PROFILE_DIR}")
endif()
