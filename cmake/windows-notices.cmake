# The texts that travel with the Windows programs: LICENSE.txt and THIRD-PARTY-NOTICES.txt, the
# licences of what is shipped beside the programs (Qt, MeCab and its dictionary, the mingw-w64
# runtime), taken from the Debian packages they come from. Both in UTF-8 with a byte-order mark
# and CR+LF, as Notepad reads them on every Windows version. The user's guide beside them comes
# from docs/guide.
include_guard(GLOBAL)

# Writes text to file as Windows reads it best.
function(utahako_write_windows_text file text)
    string(ASCII 239 187 191 bom)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${file} "${bom}${text}")
endfunction()

# Appends one part to the notices: a title line, what it covers, then the licence files.
macro(utahako_notice title description)
    string(APPEND _utahako_notice_list "- ${title}: ${description}\n")
    string(APPEND _utahako_notice_body
        "\n\n==============================================================================\n"
        "${title}\n"
        "==============================================================================\n")
    foreach(_utahako_notice_file ${ARGN})
        if(NOT EXISTS ${_utahako_notice_file})
            message(FATAL_ERROR "Licence file ${_utahako_notice_file} not found; its package "
                "is in scripts/deps")
        endif()
        file(READ ${_utahako_notice_file} _utahako_notice_text)
        string(APPEND _utahako_notice_body
            "\n----- ${_utahako_notice_file} -----\n\n${_utahako_notice_text}")
    endforeach()
endmacro()

# Writes the two files into the build tree and installs them at the top of the install,
# beside bin/.
function(utahako_windows_documents)
    set(out ${PROJECT_BINARY_DIR}/windows-documents)
    set(_utahako_notice_list "")
    set(_utahako_notice_body "")
    if(UTAHAKO_BUILD_GUI)
        utahako_notice("Qt ${Qt6_VERSION}"
            "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms/qwindows.dll, styles/qwindowsvistastyle.dll and translations/qtbase_ja.qm. Under the GNU LGPL version 3, linked dynamically: the DLLs may be replaced by others built from the same or a changed source, Debian's qt6-base source package (https://sources.debian.org/src/qt6-base/). The copyright file of Debian's Qt packages, then the LGPL 3 and the GPL 3 it builds on."
            /usr/share/doc/libqt6core6/copyright
            /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3)
    endif()
    if(UTAHAKO_WITH_MECAB AND UTAHAKO_MECAB_LICENCE_DIR)
        utahako_notice("MeCab 0.996"
            "libmecab-2.dll, which cuts text into words for utahako-cli build. MeCab may be used under the GPL, the LGPL or the BSD licence; it is used here under the BSD licence below. Built from Debian's mecab source package (https://sources.debian.org/src/mecab/)."
            ${UTAHAKO_MECAB_LICENCE_DIR}/COPYING ${UTAHAKO_MECAB_LICENCE_DIR}/BSD)
        utahako_notice("IPA dictionary (mecab-ipadic)"
            "dic/ipadic/, MeCab's dictionary, as Debian's mecab-ipadic-utf8 package compiles it. Its copyright file:"
            /usr/share/doc/mecab-ipadic/copyright)
    endif()
    utahako_notice("The GCC runtime libraries (mingw-w64)"
        "libstdc++-6.dll and libgcc_s_seh-1.dll, or the same code inside the programs. Under the GNU GPL version 3 with the GCC Runtime Library Exception, which lets programs compiled with GCC carry them under licences of their own. The copyright file of Debian's gcc-mingw-w64 packages:"
        /usr/share/doc/gcc-mingw-w64-base/copyright)
    utahako_notice("mingw-w64 (winpthreads and the C runtime start-up code)"
        "libwinpthread-1.dll and the start-up code in every program. The copyright file of Debian's mingw-w64 packages:"
        /usr/share/doc/mingw-w64-common/copyright)

    file(READ ${PROJECT_SOURCE_DIR}/dist/windows/THIRD-PARTY-NOTICES.txt.in header)
    set(UTAHAKO_NOTICE_LIST "${_utahako_notice_list}")
    string(CONFIGURE "${header}" header @ONLY)
    utahako_write_windows_text(${out}/THIRD-PARTY-NOTICES.txt "${header}${_utahako_notice_body}")

    file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
    utahako_write_windows_text(${out}/LICENSE.txt "${licence}")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/LICENSE
        ${PROJECT_SOURCE_DIR}/dist/windows/THIRD-PARTY-NOTICES.txt.in)
    install(FILES ${out}/LICENSE.txt ${out}/THIRD-PARTY-NOTICES.txt DESTINATION .)
endfunction()
