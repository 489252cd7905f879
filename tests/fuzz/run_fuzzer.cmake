# Runs a fuzzer (the PNG loader's, the relay protocol's) for a while on a fresh copy of the seed corpus, so that the committed seeds are never
# changed and each run starts from the same inputs. Called by CTest with FUZZER, CORPUS, WORK and SECONDS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${CORPUS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} ${WORK}/corpus -max_total_time=${SECONDS} -detect_leaks=1 -print_final_stats=1
          -artifact_prefix=${WORK}/artifacts/
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer ${FUZZER} failed (exit ${result}); the input that broke it is in ${WORK}/artifacts")
endif()
