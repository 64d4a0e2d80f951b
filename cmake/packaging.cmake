# Packages of what `cmake --install` lays out. In a build tree, `cpack -G DEB` makes
# utahako_<version>_amd64.deb with everything under /usr.

set(CPACK_PACKAGE_NAME utahako)
set(CPACK_PACKAGE_VENDOR "The Utahako authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "free-verse poems from a phrase-chain file")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
    set(UTAHAKO_PACKAGE_MAINTAINER "The Utahako authors <utahako@example.org>" CACHE STRING
        "Maintainer field of the Debian package")

    # Debian's place for the licence and the change log of a package; a plain install puts them
    # there too.
    install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # Written from NEWS.md, one entry a version.
    include(${PROJECT_SOURCE_DIR}/cmake/news.cmake)
    utahako_write_debian_changelog(${PROJECT_BINARY_DIR}/dist/debian/changelog
        "${UTAHAKO_PACKAGE_MAINTAINER}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md)
    # -n leaves the name and time out, so the same sources give the same bytes.
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
        COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/dist/debian/changelog
        DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog
        COMMENT "Compressing the change log")
    add_custom_target(utahako_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

    # Stripped as Debian strips: the compilers' version strings in .comment go too. This runs
    # after the programs are installed (and stripped), being declared after their folders.
    find_program(UTAHAKO_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(program ${CMAKE_INSTALL_BINDIR}/utahako ${CMAKE_INSTALL_BINDIR}/utahako-cli
                    ${CMAKE_INSTALL_LIBEXECDIR}/utahako/utahako-start)
                set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\")
                if(EXISTS \"\${file}\")
                    execute_process(COMMAND ${UTAHAKO_OBJCOPY} --remove-section=.comment
                        \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
                endif()
            endforeach()
        endif()")

    set(CPACK_GENERATOR DEB)
    # The install runs with prefix /usr itself (into a staging DESTDIR), so that what is written
    # at install time, such as the desktop entry's folder, names /usr and not the staging path.
    set(CPACK_SET_DESTDIR ON)
    set(CPACK_INSTALL_PREFIX /usr)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${UTAHAKO_PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION text)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Beside the libraries dpkg-shlibdeps finds (libmecab2 among them): a Japanese font, without
    # which every caption of the window is a box (Noto CJK, which the window is laid out and
    # tested with, or any other Japanese Gothic a system already has). The dictionary that
    # `build` and `--form` read through the system mecabrc is recommended only: the window and
    # the poems never use it, and without it those two say which package brings it. Qt's own
    # Japanese texts (context menus, dialog buttons) are welcome, not needed.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-japanese-gothic")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mecab-ipadic-utf8, qt6-translations-l10n")
    # The lines below the summary, which cpack puts first.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Utahako writes short Japanese free-verse poems. It strings phrases from a
phrase file together with random choices, one line of verse after another,
and shows the poem in a text box where it can be read and changed.
.
The package holds the window (utahako), the command-line program
(utahako-cli), which also checks phrase files and builds them from texts,
and a phrase file of seasons, weather, the sea and the city at night.")
endif()

if(WIN32)
    # LICENSE.txt, the third-party notices and the user's guide at the top of the folder.
    include(${PROJECT_SOURCE_DIR}/cmake/windows-program.cmake)
    include(${PROJECT_SOURCE_DIR}/cmake/windows-notices.cmake)
    utahako_windows_documents()
endif()

if(WIN32 AND UTAHAKO_BUILD_GUI)
    # One folder that runs as it is: the two programs, the Qt and C++ runtime DLLs beside them,
    # the plugins Qt loads from there, and phrase_m (data/), which the window reads from its
    # current folder. `cpack` makes utahako-<version>-windows-x86_64.zip and an NSIS installer of it.
    set(_utahako_win_dir ${CMAKE_INSTALL_BINDIR})
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION ${_utahako_win_dir})
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION ${_utahako_win_dir}/platforms)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
        DESTINATION ${_utahako_win_dir}/styles)

    # The mingw runtime Qt was built with sits beside Qt's DLLs; the compiler's own otherwise.
    foreach(_utahako_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        utahako_mingw_runtime_dll(${_utahako_dll} _utahako_runtime_dll)
        install(FILES ${_utahako_runtime_dll} DESTINATION ${_utahako_win_dir})
    endforeach()

    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME utahako-${PROJECT_VERSION}-windows-x86_64)
    set(CPACK_PACKAGE_VENDOR "${UTAHAKO_PUBLISHER}")
    set(CPACK_UTAHAKO_COPYRIGHT "${UTAHAKO_COPYRIGHT}")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Utahako)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Utahako)
    set(CPACK_NSIS_PACKAGE_NAME "${UTAHAKO_PRODUCT_NAME} ${PROJECT_VERSION}")
    set(CPACK_NSIS_DISPLAY_NAME "${UTAHAKO_PRODUCT_NAME}")
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/resources/icons/app-icon.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/resources/icons/app-icon.ico)
    # The licence page reads the text with its byte-order mark as Unicode.
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/windows-documents/LICENSE.txt)
    # The installer script is our own (dist/windows/NSIS.template.in): a per-user install with
    # Japanese texts, one Start-menu entry and the user's folder. One zip of everything.
    list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/dist/windows)
    set(CPACK_COMPONENTS_ALL Unspecified dictionary)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    # Values go to the installer script as they are written here.
    set(CPACK_VERBATIM_VARIABLES ON)
endif()

include(CPack)
