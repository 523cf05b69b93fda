# Installs BUILD in PREFIX, then builds the project in consumer/ against that copy alone, in CONSUMER.
function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${CONSUMER})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}-at-first)
# The package must not depend on where it was installed.
file(RENAME ${PREFIX}-at-first ${PREFIX})

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer -B ${CONSUMER} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${CONSUMER})
