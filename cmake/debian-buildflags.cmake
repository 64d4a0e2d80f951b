# The compiler and linker flags Debian builds its packages with (dpkg-buildflags, hardening all
# on: fortified functions, stack protector, format checks, full RELRO with immediate binding), on
# top of the project's own, for the Linux programs and so for the Debian package made from this
# build tree. The optimisation level stays the build type's, and no debug information is added:
# cpack strips the programs. Not for the sanitizer and fuzz builds, which bring their own
# runtimes, nor without optimisation, where fortified functions cannot be checked.
if(WIN32 OR CMAKE_CROSSCOMPILING OR UTAHAKO_BUILD_FUZZERS OR CMAKE_CXX_FLAGS MATCHES "-fsanitize"
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
    return()
endif()
option(UTAHAKO_DEBIAN_BUILDFLAGS "Build with the flags of dpkg-buildflags" ON)
if(NOT UTAHAKO_DEBIAN_BUILDFLAGS)
    return()
endif()

function(utahako_debian_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

utahako_debian_flags(CPPFLAGS utahako_cppflags)
utahako_debian_flags(CXXFLAGS utahako_cxxflags)
utahako_debian_flags(LDFLAGS utahako_ldflags)
add_compile_options(${utahako_cppflags} ${utahako_cxxflags})
add_link_options(${utahako_ldflags})
message(STATUS "Debian build flags: ${utahako_cppflags} ${utahako_cxxflags} / ${utahako_ldflags}")
