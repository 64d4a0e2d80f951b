# Installs the build into STAGING (as DESTDIR) and checks where each file landed.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGING})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGING} ${CMAKE_COMMAND} --install ${BUILD_DIR}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result})")
endif()

set(failures 0)
macro(fail message)
    message(SEND_ERROR "${message}")
    math(EXPR failures "${failures} + 1")
endmacro()

foreach(program ${BINDIR}/utahako ${BINDIR}/utahako-cli ${LIBEXECDIR}/utahako/utahako-start)
    if(NOT EXISTS ${STAGING}${program} OR IS_DIRECTORY ${STAGING}${program})
        fail("missing program ${program}")
    endif()
endforeach()

set(data_dir ${DATADIR}/utahako)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${STAGING}${data_dir}/phrase_m
    ${PHRASE_FILE} RESULT_VARIABLE different)
if(different)
    fail("${data_dir}/phrase_m is missing or differs from data/phrase_m")
endif()

# The window's translations where it looks for them, share/utahako/translations beside bin.
if(NOT EXISTS ${STAGING}${data_dir}/translations/utahako_en.qm)
    fail("missing ${data_dir}/translations/utahako_en.qm")
endif()

set(desktop ${STAGING}${DATADIR}/applications/${APP_ID}.desktop)
if(NOT EXISTS ${desktop})
    fail("missing ${DATADIR}/applications/${APP_ID}.desktop")
else()
    # Whole-text search: the entry's lists hold semicolons, which CMake lists would split at.
    file(READ ${desktop} entry)
    string(PREPEND entry "\n")
    # The menu starts the window through utahako-start, which chooses its folder.
    foreach(expected "Exec=${LIBEXECDIR}/utahako/utahako-start" "Icon=${APP_ID}"
            "Name[ja]=ウタハコ")
        string(FIND "${entry}" "\n${expected}\n" position)
        if(position EQUAL -1)
            fail("the desktop entry lacks the line ${expected}")
        endif()
    endforeach()
    if(entry MATCHES "\nPath=")
        fail("the desktop entry names a folder of its own:${entry}")
    endif()
endif()

if(NOT EXISTS ${STAGING}${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
    fail("missing ${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
endif()

# Each icon must be the picture of its folder's size: a PNG's width and height are the two
# big-endian 32-bit numbers at byte 16.
foreach(size IN LISTS ICON_SIZES)
    set(icon ${STAGING}${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${icon})
        fail("missing icon ${size}x${size}")
        continue()
    endif()
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width_hex)
    string(SUBSTRING ${header} 8 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        fail("icon ${size}x${size} is ${width}x${height}")
    endif()
endforeach()

# The user's guide where the window looks for it (share/utahako/guide beside bin), each page whole
# in itself, and the manual pages in both languages, compressed as Debian has them.
foreach(page "utahako-guide.html|ja" "utahako-guide.en.html|en")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 name)
    list(GET page 1 lang)
    set(file ${STAGING}${data_dir}/guide/${name})
    if(NOT EXISTS ${file})
        fail("missing ${data_dir}/guide/${name}")
        continue()
    endif()
    file(READ ${file} content)
    string(FIND "${content}" "<html lang=\"${lang}\">" at)
    if(at EQUAL -1 OR NOT content MATCHES "src=\"data:image/png;base64,"
            OR content MATCHES "(src|href)=\"(https?:|//)")
        fail("${data_dir}/guide/${name} is not the guide's page, whole in itself")
    endif()
endforeach()
foreach(page man1/utahako.1.gz man1/utahako-cli.1.gz ja/man1/utahako.1.gz ja/man1/utahako-cli.1.gz)
    set(file ${STAGING}${MANDIR}/${page})
    if(NOT EXISTS ${file})
        fail("missing ${MANDIR}/${page}")
        continue()
    endif()
    file(READ ${file} magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "1f8b")
        fail("${MANDIR}/${page} is not compressed with gzip")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} installed file(s) wrong")
endif()
