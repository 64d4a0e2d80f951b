# Reads a Windows program's version resource and icons back through resource_probe under Wine
# and compares them with what the build gave it.
#   -DEMULATOR= -DPROBE= -DPROGRAM= -DVERSION= -DDESCRIPTION= -DPUBLISHER=
execute_process(COMMAND ${EMULATOR} ${PROBE} ${PROGRAM}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "resource_probe failed (${status}) on ${PROGRAM}: ${err}")
endif()
string(REPLACE "\r" "" out "${out}")
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
set(failures "")
foreach(expected
        "ProductName=ウタハコ" "ProductVersion=${VERSION}" "FileVersion=${VERSION}"
        "Fixed=${major}.${minor}.${patch}.0" "FileDescription=${DESCRIPTION}"
        "CompanyName=${PUBLISHER}" "Translation=0411 1200")
    string(FIND "${out}\n" "${expected}\n" at)
    if(at EQUAL -1)
        string(APPEND failures "  no line ${expected}\n")
    endif()
endforeach()
if(NOT PUBLISHER OR NOT out MATCHES "\nLegalCopyright=Copyright \\(c\\) [0-9]+ ${PUBLISHER}\n")
    string(APPEND failures "  no copyright line naming ${PUBLISHER}\n")
endif()
if(NOT out MATCHES "\nIcons=[1-9]")
    string(APPEND failures "  no icon\n")
endif()
if(failures)
    message(FATAL_ERROR "${PROGRAM}:\n${failures}resource_probe said:\n${out}")
endif()
message(STATUS "${PROGRAM}:\n${out}")
