# Installs BUILD in PREFIX, then builds the project in consumer/ against that copy alone, in CONSUMER, and
# installs its example host in HOST_PREFIX, from where it runs as HOST.
function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${CONSUMER} ${HOST_PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}-at-first)
# The package must not depend on where it was installed.
file(RENAME ${PREFIX}-at-first ${PREFIX})

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer -B ${CONSUMER} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${CONSUMER})
run(${CMAKE_COMMAND} --install ${CONSUMER} --prefix ${HOST_PREFIX})

# Without a screen, the host gets as far as the library and its refusal of a title that cannot be played.
set(noTitle ${HOST_PREFIX}/no-such-title)
execute_process(COMMAND ${HOST} ${noTitle} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR NOT output STREQUAL ""
        OR NOT errors MATCHES "^menu-host: [^\n]+: ${noTitle}/0a/ui/ui.layout\n$")
    message(FATAL_ERROR "The installed host does not refuse a title that it cannot play. It ended with "
        "${result}, and wrote:\n${output}${errors}")
endif()
