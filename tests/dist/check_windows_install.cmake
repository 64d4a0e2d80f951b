# Installs a Windows build into a staging folder and looks at what landed: the programs, one
# phrase_m beside them, MeCab with its settings file and the whole dictionary, and the texts a
# Windows user reads (the licences in UTF-8 with a byte-order mark and CR+LF, the guide's pages).
#   -DBUILD_DIR= -DSTAGING= -DPHRASE_FILE= -DDICTIONARY= -DLICENSE=
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGING}
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(failures "")
foreach(file bin/utahako-cli.exe bin/libmecab-2.dll bin/mecabrc bin/libstdc++-6.dll
        bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll LICENSE.txt THIRD-PARTY-NOTICES.txt
        utahako-guide.html utahako-guide.en.html)
    if(NOT EXISTS ${STAGING}/${file})
        string(APPEND failures "  ${file} missing\n")
    endif()
endforeach()
# One copy of the bundled phrase file, beside the programs.
file(GLOB_RECURSE phrase_files RELATIVE ${STAGING} ${STAGING}/*phrase_m*)
if(NOT phrase_files STREQUAL "bin/phrase_m")
    string(APPEND failures "  the phrase files are '${phrase_files}', not bin/phrase_m alone\n")
else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PHRASE_FILE} ${STAGING}/bin/phrase_m
        RESULT_VARIABLE differ)
    if(differ)
        string(APPEND failures "  bin/phrase_m is not the bundled file\n")
    endif()
endif()
foreach(part char.bin dicrc matrix.bin sys.dic unk.dic)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DICTIONARY}/${part}
        ${STAGING}/bin/dic/ipadic/${part} RESULT_VARIABLE differ)
    if(differ)
        string(APPEND failures "  bin/dic/ipadic/${part} is not the dictionary's\n")
    endif()
endforeach()
if(EXISTS ${STAGING}/bin/mecabrc)
    file(READ ${STAGING}/bin/mecabrc rc)
    if(NOT rc MATCHES "dicdir = \\$\\(rcpath\\)\\\\dic\\\\ipadic")
        string(APPEND failures "  bin/mecabrc names no dictionary beside it: ${rc}\n")
    endif()
endif()
# The texts: a byte-order mark, CR+LF only, and what each must hold.
file(READ ${LICENSE} licence_source)
string(REGEX MATCH "^[^\n]*" licence_title "${licence_source}")
foreach(check
        "LICENSE.txt|${licence_title}"
        "LICENSE.txt|Permission is hereby granted"
        "THIRD-PARTY-NOTICES.txt|MeCab 0.996"
        "THIRD-PARTY-NOTICES.txt|IPA dictionary"
        "THIRD-PARTY-NOTICES.txt|GCC RUNTIME LIBRARY EXCEPTION"
        "THIRD-PARTY-NOTICES.txt|winpthreads")
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 file)
    list(GET check 1 text)
    if(NOT EXISTS ${STAGING}/${file})
        continue()
    endif()
    file(READ ${STAGING}/${file} content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
        string(APPEND failures "  ${file} does not hold '${text}'\n")
    endif()
    # file(READ) gives no CR, so the bytes are looked at in hex, one pair a byte.
    file(READ ${STAGING}/${file} bytes HEX)
    if(NOT bytes MATCHES "^efbbbf")
        string(APPEND failures "  ${file} has no byte-order mark\n")
    endif()
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    string(REPLACE "0d 0a " "" bytes "${bytes}")
    if(bytes MATCHES "(^| )0a ")
        string(APPEND failures "  ${file} has a line end without CR\n")
    endif()
endforeach()
# The user's guide, in place of a README: each page whole in itself, its picture inside.
foreach(check "utahako-guide.html|<html lang=\"ja\">" "utahako-guide.en.html|<html lang=\"en\">")
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 file)
    list(GET check 1 text)
    if(EXISTS ${STAGING}/${file})
        file(READ ${STAGING}/${file} content)
        string(FIND "${content}" "${text}" at)
        if(at EQUAL -1 OR NOT content MATCHES "src=\"data:image/png;base64,"
                OR content MATCHES "(src|href)=\"(https?:|//)")
            string(APPEND failures "  ${file} is not the guide's page, whole in itself\n")
        endif()
    endif()
endforeach()
if(EXISTS ${STAGING}/README.txt)
    string(APPEND failures "  README.txt is there beside the guide\n")
endif()
if(failures)
    message(FATAL_ERROR "The install in ${STAGING}:\n${failures}")
endif()
