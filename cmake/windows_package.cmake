# The Windows packages. In a Windows build of the window with the MinGW Qt of
# scripts/build-qt-mingw.sh, `cpack -G "ZIP;NSIS"` makes, in packages/:
#
#   hengchuan-VERSION-windows.zip   the folder hengchuan\, to unpack anywhere
#   hengchuan-VERSION-setup.exe     the installer of the same files
#                                   (cmake/installer/NSIS.template.in)
#
# from the folder the install() rules below lay out:
#
#   hengchuan.exe, hengchuan-cli.exe      the programs
#   Qt6*.dll, the MinGW runtime's DLLs    every DLL the programs and the Qt
#                                         plugins import that is not part of
#                                         Windows; one that is neither packed
#                                         nor Windows' own fails the install
#   platforms\, styles\                   Qt's Windows platform and the native look
#   translations\qtbase_zh_CN.qm, qt.conf Qt's own texts in Chinese, and where they are
#   translations\qtbase_zh_TW.qm          Qt's own in Traditional Chinese
#   translations\hengchuan_zh_TW.qm …     the program's texts in Traditional Chinese
#                                         (cmake/translations.cmake)
#   mdata\属性.ini                        the attribute file (component "attributes"),
#   mdata\zh_Hant\属性.ini                and its Traditional sample
#   LICENSE.txt, licenses\                the licences (licenses\README.txt says which is which)
#
# every .exe and .dll without its symbols (a third of the size). The zip
# holds every component; the installer the "programs" component only: its
# template installs the attribute file only where there is none yet (the
# Traditional sample where Windows' display language is Traditional Chinese)
# and the Traditional sample beside it, and its uninstaller keeps the
# attribute file. `cmake --install` lays out the same folder anywhere.
# Without the window, or without the MinGW Qt's licence files (another Qt),
# only the programs and the attribute file are installed, and no packages are
# set up.
# Included from CMakeLists.txt when building for Windows.

install(FILES mdata/属性.ini DESTINATION mdata COMPONENT attributes)
# The Traditional sample beside it, for a user who reads Traditional Chinese
# (docs/files.md).
install(FILES mdata/zh_Hant/属性.ini DESTINATION mdata/zh_Hant COMPONENT attributes)
set(HC_QT_PREFIX "${QT6_INSTALL_PREFIX}")
if(NOT HENGCHUAN_GUI OR NOT EXISTS "${HC_QT_PREFIX}/licenses/SOURCE")
  install(TARGETS hengchuan-cli RUNTIME DESTINATION . COMPONENT programs)
  if(HENGCHUAN_GUI)
    install(TARGETS hengchuan RUNTIME DESTINATION . COMPONENT programs)
    message(STATUS "No licence files in ${HC_QT_PREFIX}/licenses (scripts/build-qt-mingw.sh makes them): "
                   "no Windows packages")
  endif()
  return()
endif()

# The programs, Qt's DLLs and Qt's plugins, with every DLL they import (CMake
# reads the imports with MinGW's objdump and finds the DLLs beside the MinGW
# runtime). Qt's own DLLs come by their targets: CMake looks for an imported
# DLL under its name in lower case, which a Linux folder holding Qt6Core.dll
# does not have.
install(TARGETS hengchuan hengchuan-cli RUNTIME_DEPENDENCY_SET hc_dlls RUNTIME DESTINATION . COMPONENT programs)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME_DEPENDENCY_SET hc_dlls
  RUNTIME DESTINATION . COMPONENT programs)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin RUNTIME_DEPENDENCY_SET hc_dlls
  LIBRARY DESTINATION platforms COMPONENT programs)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin RUNTIME_DEPENDENCY_SET hc_dlls
  LIBRARY DESTINATION styles COMPONENT programs)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${CMAKE_OBJDUMP}")
set(hc_dll_folders "${HC_QT_PREFIX}/bin")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dll_folder "${dll_path}" DIRECTORY)
  list(APPEND hc_dll_folders "${dll_folder}")
endforeach()
# Part of Windows (the names are compared in lower case).
set(hc_windows_dlls advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d9 d3d11 d3d12 dcomp dwmapi dwrite dxgi
  gdi32 imm32 iphlpapi kernel32 mpr msimg32 msvcrt netapi32 ntdll ole32 oleacc oleaut32 opengl32 psapi secur32
  setupapi shcore shell32 shlwapi user32 userenv usp10 uxtheme version winmm winspool ws2_32 wtsapi32)
list(JOIN hc_windows_dlls "|" hc_windows_dlls)
install(RUNTIME_DEPENDENCY_SET hc_dlls DESTINATION . COMPONENT programs
  DIRECTORIES ${hc_dll_folders}
  PRE_EXCLUDE_REGEXES "^(${hc_windows_dlls})\\.(dll|drv)$" "^api-ms-win-.*\\.dll$" "^qt6(core|gui|widgets)\\.dll$")

# Qt's Chinese texts, Simplified and Traditional, and qt.conf: Qt's plugins
# are in the program's own folder, its translations in translations\.
install(FILES "${HC_QT_PREFIX}/translations/qtbase_zh_CN.qm" "${HC_QT_PREFIX}/translations/qtbase_zh_TW.qm"
  DESTINATION translations COMPONENT programs)
file(WRITE "${CMAKE_BINARY_DIR}/windows/qt.conf" "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES "${CMAKE_BINARY_DIR}/windows/qt.conf" DESTINATION . COMPONENT programs)

# The licences, as the sources state them. Text the package writes itself
# has a byte-order mark and CR LF line ends, for Notepad and the installer's
# licence page.
function(hc_windows_text output text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 bom)
  file(CONFIGURE OUTPUT "${output}" CONTENT "@bom@@text@" @ONLY)
endfunction()
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" hc_license)
hc_windows_text("${CMAKE_BINARY_DIR}/windows/LICENSE.txt" "${hc_license}")
install(FILES "${CMAKE_BINARY_DIR}/windows/LICENSE.txt" DESTINATION . COMPONENT programs)
# Qt's (built by scripts/build-qt-mingw.sh from Debian's source package,
# named in licenses/SOURCE): its LICENSES\, Debian's copyright file and those
# of the libraries built into its DLLs, not those of Android's, WebAssembly's
# or X11's, nor of those the configure options leave out.
file(STRINGS "${HC_QT_PREFIX}/licenses/SOURCE" hc_qt_source LIMIT_COUNT 1)
string(REPLACE " " ";" hc_qt_source "${hc_qt_source}")
list(GET hc_qt_source 0 HC_QT_SOURCE_PACKAGE)
list(GET hc_qt_source 1 HC_QT_SOURCE_VERSION)
install(DIRECTORY "${HC_QT_PREFIX}/licenses/" DESTINATION licenses/Qt COMPONENT programs
  PATTERN SOURCE EXCLUDE
  PATTERN debian-copyright EXCLUDE
  REGEX "/3rdparty/(android|gradle|wasm|xcb|libjpeg|VulkanMemoryAllocator|libpsl|forkfd|md4c|pixman)$" EXCLUDE)
install(FILES "${HC_QT_PREFIX}/licenses/debian-copyright" DESTINATION licenses/Qt
  RENAME debian-copyright.txt COMPONENT programs)
# GCC's runtime (libstdc++, libgcc: GPL 3 with the GCC Runtime Library
# Exception, both in Debian's copyright file) and MinGW-w64's (winpthreads);
# nlohmann/json, built into hengchuan-cli.exe.
foreach(licence
    "MinGW-w64/gcc-copyright.txt:/usr/share/doc/gcc-mingw-w64-base/copyright"
    "MinGW-w64/GPL-3.txt:/usr/share/common-licenses/GPL-3"
    "MinGW-w64/mingw-w64-copyright.txt:/usr/share/doc/mingw-w64-common/copyright"
    "nlohmann-json/copyright.txt:/usr/share/doc/nlohmann-json3-dev/copyright")
  string(REPLACE ":" ";" licence "${licence}")
  list(GET licence 0 name)
  list(GET licence 1 source)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: the Windows packages need it as licences/${name}")
  endif()
  get_filename_component(folder "${name}" DIRECTORY)
  get_filename_component(name "${name}" NAME)
  install(FILES "${source}" DESTINATION "licenses/${folder}" RENAME "${name}" COMPONENT programs)
endforeach()
file(READ "${PROJECT_SOURCE_DIR}/cmake/windows/licenses-README.txt.in" hc_readme)
string(CONFIGURE "${hc_readme}" hc_readme @ONLY)
hc_windows_text("${CMAKE_BINARY_DIR}/windows/licenses-README.txt" "${hc_readme}")
install(FILES "${CMAKE_BINARY_DIR}/windows/licenses-README.txt" DESTINATION licenses RENAME README.txt
  COMPONENT programs)

# Last: every program and DLL installed by the rules above, stripped.
install(CODE "set(hc_strip \"${CMAKE_STRIP}\")" COMPONENT programs)
install(CODE [[
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(file MATCHES "\\.(exe|dll)$")
      execute_process(COMMAND "${hc_strip}" --strip-unneeded "$ENV{DESTDIR}${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
]] COMPONENT programs)

# The two packages from these rules; cmake/windows/cpack_generators.cmake
# names each and picks its components. Tests under tests/windows/ try them.
set(HC_WINDOWS_PACKAGES ON)
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/windows/cpack_generators.cmake")
set(CPACK_HC_BINARY_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_INSTALL_DIRECTORY hengchuan)
set(CPACK_NSIS_COMPRESSOR lzma)
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/installer)
set(CPACK_HC_ATTRIBUTE_FILE "${PROJECT_SOURCE_DIR}/mdata/属性.ini")
set(CPACK_HC_TRADITIONAL_ATTRIBUTE_FILE "${PROJECT_SOURCE_DIR}/mdata/zh_Hant/属性.ini")
set(CPACK_HC_ICON "${PROJECT_SOURCE_DIR}/desktop/icons/hengchuan.ico")
# The MIT licence on the installer's licence page, as the package has it.
set(CPACK_HC_LICENSE "${CMAKE_BINARY_DIR}/windows/LICENSE.txt")
