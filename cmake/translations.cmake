# The catalogue of every text the programs show (tr(), hc::Tr): one .ts file
# a language in translations/, compiled by Qt's lrelease into
# translations/hengchuan_LANGUAGE.qm in the build folder, beside the
# programs, where both look for it (CatalogueFile, src/base/edition.h), and
# installed beside them. Simplified Chinese, the texts as the code writes
# them, needs none.
#
# lrelease runs as the build machine's program (Debian's qt6-l10n-tools)
# rather than through qt_add_translations, so that every build folder makes
# the same files the same way: the core and the command-line tool for
# Windows are built without Qt, and still show the texts of the catalogue.
# Unfinished translations (drafts no one has read yet) are left out.
# Included from CMakeLists.txt once the programs are defined.
set(HC_CATALOGUE_LANGUAGES zh_TW zh_HK)
find_program(HC_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT HC_LRELEASE)
  if(HENGCHUAN_FUZZ)
    return()
  endif()
  message(FATAL_ERROR "Qt's lrelease is missing: scripts/setup.sh installs it (qt6-l10n-tools)")
endif()

set(HC_CATALOGUES)
foreach(language IN LISTS HC_CATALOGUE_LANGUAGES)
  set(ts "${PROJECT_SOURCE_DIR}/translations/hengchuan_${language}.ts")
  set(qm "${PROJECT_BINARY_DIR}/translations/hengchuan_${language}.qm")
  add_custom_command(OUTPUT "${qm}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/translations"
    COMMAND "${HC_LRELEASE}" -silent -nounfinished "${ts}" -qm "${qm}"
    DEPENDS "${ts}" VERBATIM)
  list(APPEND HC_CATALOGUES "${qm}")
endforeach()
add_custom_target(hc_catalogues ALL DEPENDS ${HC_CATALOGUES})
add_dependencies(hengchuan-cli hc_catalogues)
if(TARGET hengchuan)
  add_dependencies(hengchuan hc_catalogues)
endif()

if(WIN32)
  install(FILES ${HC_CATALOGUES} DESTINATION translations COMPONENT programs)
else()
  install(FILES ${HC_CATALOGUES} DESTINATION share/hengchuan/translations)
endif()
