# Lays out each manual page as man shows it and fails on any warning of groff's: a Japanese line
# it cannot break, a stray request. Prints "manual pages test skipped" without man.
#   -DPAGES=page.1.gz;...
find_program(MAN man)
if(NOT MAN)
    message("manual pages test skipped: no man")
    return()
endif()
foreach(page IN LISTS PAGES)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80
            ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${page}
        OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
        message(SEND_ERROR "${page}: status ${status}\n${warnings}")
    endif()
endforeach()
