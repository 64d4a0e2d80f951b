# What Windows shows of the programs and of their installer: the product and publisher names,
# the copyright line (the one in LICENSE), and each program's icon and version resource.

set(UTAHAKO_PRODUCT_NAME "ウタハコ")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _utahako_copyright REGEX "^Copyright " LIMIT_COUNT 1
    ENCODING UTF-8)
# "Copyright (c) 2026 ウタハコの作者たち / The Utahako authors": the Japanese name publishes it.
string(REGEX REPLACE " / .*$" "" UTAHAKO_COPYRIGHT "${_utahako_copyright}")
string(REGEX REPLACE "^Copyright \\([cC]\\) [0-9, -]+ " "" UTAHAKO_PUBLISHER "${UTAHAKO_COPYRIGHT}")
if(NOT UTAHAKO_PUBLISHER OR UTAHAKO_PUBLISHER STREQUAL UTAHAKO_COPYRIGHT)
    message(FATAL_ERROR "No copyright line of the form 'Copyright (c) YEAR NAME' in LICENSE")
endif()

# utahako_windows_program(TARGET DESCRIPTION): the book icon and the version resource, with
# DESCRIPTION as the file's description (Task Manager shows it too).
function(utahako_windows_program target description)
    set(UTAHAKO_APP_ICON_ICO ${PROJECT_SOURCE_DIR}/ui/resources/icons/app-icon.ico)
    set(UTAHAKO_RC_NAME ${target})
    set(UTAHAKO_RC_DESCRIPTION "${description}")
    configure_file(${PROJECT_SOURCE_DIR}/dist/windows/program.rc.in
        ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
