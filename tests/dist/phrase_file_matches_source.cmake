# Writes the phrase file afresh from its source and compares it with the shipped one.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND bash ${SCRIPT} ${SOURCE} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make-phrase-file failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${SHIPPED}
    RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${SHIPPED} is out of date: run data/make-phrase-file")
endif()
