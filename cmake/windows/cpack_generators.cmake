# Read by cpack for each generator of the Windows packages
# (cmake/windows_package.cmake): each package's name, and what it holds.
if(CPACK_GENERATOR STREQUAL "ZIP")
  # The folder hengchuan\ with everything, the attribute file included.
  set(CPACK_PACKAGE_FILE_NAME "hengchuan-${CPACK_PACKAGE_VERSION}-windows")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_HC_BINARY_DIR};hengchuan;ALL;/hengchuan")
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  # The programs; the template installs the attribute file where there is
  # none and the uninstaller keeps it.
  set(CPACK_PACKAGE_FILE_NAME "hengchuan-${CPACK_PACKAGE_VERSION}-setup")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_HC_BINARY_DIR};hengchuan;programs;/")
endif()
