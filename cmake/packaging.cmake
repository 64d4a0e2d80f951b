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
    configure_file(${PROJECT_SOURCE_DIR}/dist/debian/changelog.in
        ${PROJECT_BINARY_DIR}/dist/debian/changelog @ONLY)
    # -n leaves the name and time out, so the same sources give the same bytes.
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
        COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/dist/debian/changelog
        DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog
        COMMENT "Compressing the change log")
    add_custom_target(utahako_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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

include(CPack)
