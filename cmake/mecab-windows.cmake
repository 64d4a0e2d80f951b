# MeCab for Windows, built with the same mingw-w64 (scripts/build-mecab-windows makes it), and the
# dictionary that goes beside the programs. Included by builder/ in Windows builds.
#
# UTAHAKO_MECAB_WINDOWS names an unpacked mecab-windows folder or its .tar.xz archive; without it
# the newest archive in ../shared/mecab-windows/ beside the source tree is used. An archive is
# unpacked into the build tree. The dictionary is Debian's compiled IPA dictionary in UTF-8
# (mecab-ipadic-utf8), whose files MeCab reads the same way on Windows.
set(UTAHAKO_MECAB_WINDOWS "" CACHE PATH "MeCab for Windows: an unpacked mecab-windows folder or its archive")
set(UTAHAKO_MECAB_DICTIONARY /var/lib/mecab/dic/ipadic-utf8 CACHE PATH
    "The compiled IPA dictionary (UTF-8) that goes beside the Windows programs")

set(_utahako_mecab_source "${UTAHAKO_MECAB_WINDOWS}")
if(NOT _utahako_mecab_source)
    file(GLOB _utahako_mecab_archives
        ${PROJECT_SOURCE_DIR}/../shared/mecab-windows/mecab-windows-*-x86_64-mingw.tar.xz)
    if(_utahako_mecab_archives)
        list(SORT _utahako_mecab_archives COMPARE NATURAL)
        list(POP_BACK _utahako_mecab_archives _utahako_mecab_source)
    endif()
endif()

set(_utahako_mecab_dir "")
if(IS_DIRECTORY "${_utahako_mecab_source}")
    set(_utahako_mecab_dir "${_utahako_mecab_source}")
elseif(EXISTS "${_utahako_mecab_source}")
    # Unpacked again only when another archive, or a newer one, is named.
    file(TIMESTAMP "${_utahako_mecab_source}" _utahako_mecab_time "%s" UTC)
    set(_utahako_mecab_stamp "${_utahako_mecab_source} ${_utahako_mecab_time}")
    set(_utahako_mecab_unpacked ${PROJECT_BINARY_DIR}/mecab-windows-unpacked)
    if(EXISTS ${_utahako_mecab_unpacked}/source)
        file(READ ${_utahako_mecab_unpacked}/source _utahako_mecab_unpacked_from)
    else()
        set(_utahako_mecab_unpacked_from "")
    endif()
    if(NOT _utahako_mecab_unpacked_from STREQUAL _utahako_mecab_stamp)
        file(REMOVE_RECURSE ${_utahako_mecab_unpacked})
        file(ARCHIVE_EXTRACT INPUT "${_utahako_mecab_source}" DESTINATION ${_utahako_mecab_unpacked})
        file(WRITE ${_utahako_mecab_unpacked}/source "${_utahako_mecab_stamp}")
    endif()
    set(_utahako_mecab_dir ${_utahako_mecab_unpacked}/mecab-windows)
endif()

if(_utahako_mecab_dir AND EXISTS ${_utahako_mecab_dir}/include/mecab.h
   AND EXISTS ${_utahako_mecab_dir}/lib/libmecab.dll.a
   AND EXISTS ${_utahako_mecab_dir}/bin/libmecab-2.dll)
    # The DLL: the header declares its functions for import, and it brings the C++ runtime
    # DLLs that Qt's programs load anyway.
    foreach(_utahako_mecab_var IN ITEMS MECAB_INCLUDE_DIR MECAB_LIBRARY)
        if(NOT ${_utahako_mecab_var})
            unset(${_utahako_mecab_var} CACHE)
        endif()
    endforeach()
    set(MECAB_INCLUDE_DIR ${_utahako_mecab_dir}/include CACHE PATH "Folder of mecab.h")
    set(MECAB_LIBRARY ${_utahako_mecab_dir}/lib/libmecab.dll.a CACHE FILEPATH "MeCab's library")
    set(UTAHAKO_MECAB_DLL ${_utahako_mecab_dir}/bin/libmecab-2.dll)
    set(UTAHAKO_MECAB_LICENCE_DIR ${_utahako_mecab_dir}/licence CACHE INTERNAL "MeCab's licence files")
elseif(_utahako_mecab_source)
    message(WARNING "No MeCab for Windows in ${_utahako_mecab_source}")
endif()

# The mingw runtime DLL of that name, beside Qt when the build has Qt, else the compiler's own.
function(utahako_mingw_runtime_dll name out)
    set(hints)
    if(TARGET Qt6::Core)
        get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
        if(NOT qt_core)
            get_target_property(qt_core Qt6::Core IMPORTED_LOCATION)
        endif()
        cmake_path(GET qt_core PARENT_PATH qt_bin)
        list(APPEND hints ${qt_bin})
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE compiler_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    cmake_path(GET compiler_dll PARENT_PATH compiler_dir)
    find_file(UTAHAKO_RUNTIME_${name} ${name}
        HINTS ${hints} ${compiler_dir} /usr/${UTAHAKO_MINGW_TRIPLE}/lib
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT UTAHAKO_RUNTIME_${name})
        message(FATAL_ERROR "${name} not found beside Qt or the compiler")
    endif()
    set(${out} ${UTAHAKO_RUNTIME_${name}} PARENT_SCOPE)
endfunction()

# Puts MeCab's DLL, a mecabrc and the dictionary beside the programs, in the build tree (for the
# tests) and in the install; the program names both files itself (builder/mecab_location_win.cpp).
function(utahako_mecab_windows_beside_programs)
    if(NOT EXISTS ${UTAHAKO_MECAB_DICTIONARY}/sys.dic OR NOT EXISTS ${UTAHAKO_MECAB_DICTIONARY}/dicrc)
        message(FATAL_ERROR "No MeCab dictionary in ${UTAHAKO_MECAB_DICTIONARY} "
            "(apt-get install mecab-ipadic-utf8, or set UTAHAKO_MECAB_DICTIONARY)")
    endif()
    set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set(rc ${PROJECT_BINARY_DIR}/generated/mecabrc)
    file(WRITE ${rc} "; MeCab's settings for utahako-cli: the dictionary beside the program.\r\n"
        "dicdir = $(rcpath)\\dic\\ipadic\r\n")
    file(MAKE_DIRECTORY ${bin}/dic)
    file(COPY ${UTAHAKO_MECAB_DLL} ${rc} DESTINATION ${bin})
    # A link is enough for the tests; the install copies the files.
    file(CREATE_LINK ${UTAHAKO_MECAB_DICTIONARY} ${bin}/dic/ipadic SYMBOLIC)
    set(runtime_dlls)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        utahako_mingw_runtime_dll(${dll} path)
        list(APPEND runtime_dlls ${path})
    endforeach()
    # Programs linked with -static carry their own runtime, which the DLL does not share.
    if(UTAHAKO_STATIC_RUNTIME)
        file(COPY ${runtime_dlls} DESTINATION ${bin})
    endif()

    install(FILES ${UTAHAKO_MECAB_DLL} ${rc} DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(NOT UTAHAKO_BUILD_GUI)
        # The window's packaging installs them otherwise.
        install(FILES ${runtime_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    install(FILES ${UTAHAKO_MECAB_DICTIONARY}/char.bin ${UTAHAKO_MECAB_DICTIONARY}/dicrc
        ${UTAHAKO_MECAB_DICTIONARY}/matrix.bin ${UTAHAKO_MECAB_DICTIONARY}/sys.dic
        ${UTAHAKO_MECAB_DICTIONARY}/unk.dic
        DESTINATION ${CMAKE_INSTALL_BINDIR}/dic/ipadic COMPONENT dictionary)
endfunction()
