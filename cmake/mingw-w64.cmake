# Cross-compiles the parts without Qt for 64-bit Windows with Debian's mingw-w64, and runs the
# built programs (tests, try_run, gtest discovery) under Wine through scripts/wine-run.
#
# By hand, from the top of the tree (needs g++-mingw-w64-x86-64-posix, wine64, googletest):
#   cmake --preset windows        # this file, Ninja, build-windows/, the parts without Qt
#   cmake --build build-windows --parallel "$(nproc)"
#   scripts/wine-server start build-windows   # one wineserver, so no test waits for its own
#   ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)"
#   scripts/wine-server stop build-windows
#   scripts/wine-run build-windows/bin/utahako-cli.exe -f data/phrase_m
# The Wine prefix lives in build-windows/wine-prefix. `scripts/test windows` does all of this
# under both code pages, with one wineserver. Without one kept running, ctest waits seconds per
# test for Wine to start and stop.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(UTAHAKO_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model, so that std::thread and std::mutex exist; the win32 one lacks them.
set(CMAKE_C_COMPILER ${UTAHAKO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${UTAHAKO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${UTAHAKO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${UTAHAKO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

get_filename_component(_utahako_wine_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_utahako_wine_run}")

# The programs without Qt link statically, so that the .exe runs without mingw's DLLs beside it.
# The top-level CMakeLists applies -static to every executable unless this is OFF or the target
# has the property UTAHAKO_DLL_RUNTIME set (a Qt build linking Qt's DLLs does one or the other).
