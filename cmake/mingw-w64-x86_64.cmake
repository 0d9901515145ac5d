# Cross-building the core and the command-line tool for 64-bit Windows with
# mingw-w64 (Debian: g++-mingw-w64-x86-64-posix), whose POSIX thread model
# gives std::thread and std::mutex. Use:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DHENGCHUAN_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HC_MINGW_PREFIX x86_64-w64-mingw32 CACHE STRING "Prefix of the mingw-w64 tools")
set(CMAKE_C_COMPILER ${HC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HC_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${HC_MINGW_PREFIX})
# Programs (moc, the compilers) come from the build machine; headers and
# libraries only from the target's root, plus whatever a -DCMAKE_PREFIX_PATH
# names (a cross-built Qt, GoogleTest).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs carry the GCC runtime inside them: they start from a bare
# folder or a zip, with no mingw DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests are run under Wine when there is one (tests/windows/wine.sh,
# CMakeLists.txt).
find_program(HC_WINE NAMES wine wine64)
