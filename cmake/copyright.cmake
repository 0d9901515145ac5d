# Writes the Debian package's copyright file (usr/share/doc/hengchuan/copyright,
# Debian's machine-readable format) into the build folder: the project's MIT
# licence from LICENSE, and nlohmann/json, which hengchuan-cli has built in,
# with its copyright and licence as Debian's nlohmann-json3-dev states them.
function(hc_write_copyright output)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
  set(holder "${CMAKE_MATCH_1}")
  string(FIND "${licence}" "Permission is hereby" start)
  string(SUBSTRING "${licence}" ${start} -1 terms)
  # A licence text in this format: each line indented, blank lines as " .".
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  set(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: hengchuan
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${holder}
License: MIT
")
  set(json_copyright /usr/share/doc/nlohmann-json3-dev/copyright)
  if(EXISTS ${json_copyright})
    file(READ ${json_copyright} json)
    string(REGEX MATCH "\nFiles: \\*\nCopyright: [^\n]*\n" json_files "${json}")
    string(REGEX MATCH "\nLicense: Expat\n( [^\n]*\n)+" json_licence "${json}")
    string(REGEX REPLACE "^\nFiles: \\*\n" "" json_files "${json_files}")
    string(APPEND text "
Files: nlohmann/*
Comment: nlohmann/json, built into hengchuan-cli from Debian's nlohmann-json3-dev
 (its copyright and licence as ${json_copyright} states them).
${json_files}License: Expat
")
  endif()
  string(APPEND text "
License: MIT
 ${terms}
")
  if(json_licence)
    string(REGEX REPLACE "^\n" "" json_licence "${json_licence}")
    string(APPEND text "\n${json_licence}")
  endif()
  file(WRITE ${output} "${text}")
endfunction()
