# The environment of the Qt Test programs: the offscreen platform, so that no display is needed.
set(UTAHAKO_UI_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen UTAHAKO_LANGUAGE=ja)
if(WIN32 AND CMAKE_CROSSCOMPILING)
    # Under Wine: Qt's DLLs on the Windows PATH and its plugins where Qt looks. Wine passes no
    # QT_* variable of the host to a Windows program; a WINEQT_* variable arrives as QT_*.
    cmake_path(GET Qt6_DIR PARENT_PATH _utahako_qt_cmake)
    cmake_path(GET _utahako_qt_cmake PARENT_PATH _utahako_qt_lib)
    cmake_path(GET _utahako_qt_lib PARENT_PATH _utahako_qt_prefix)
    string(REPLACE "/" "\\" _utahako_qt_native "Z:${_utahako_qt_prefix}")
    # Qt Test writes to the debugger instead of stdout when it sees no console; the offscreen
    # platform on Windows reads fonts from one folder only, here Debian's Japanese ones.
    set(UTAHAKO_QT_WINDOWS_FONTDIR /usr/share/fonts/opentype/noto CACHE PATH
        "Fonts of the offscreen platform under Wine")
    string(REPLACE "/" "\\" _utahako_font_native "Z:${UTAHAKO_QT_WINDOWS_FONTDIR}")
    list(APPEND UTAHAKO_UI_TEST_ENVIRONMENT
        WINEQT_QPA_PLATFORM=offscreen
        WINEQT_FORCE_STDERR_LOGGING=1
        "WINEQT_QPA_FONTDIR=${_utahako_font_native}"
        "WINEPATH=${_utahako_qt_native}\\bin"
        "WINEQT_PLUGIN_PATH=${_utahako_qt_native}\\plugins")
endif()
