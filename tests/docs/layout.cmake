# Every #include in src/ is one that CONTRIBUTING.md's layout table allows:
# a file of folder F includes the headers of F itself and of the folders its
# row names under "includes from the core" (a remark in parentheses is for
# the reader), and of no other folder of the table. Beside those, the core
# is plain C++20 and the standard library: its files include the standard
# library's headers only, except src/platform/, the only code that calls the
# system; the window (src/ui/) adds Qt's, the CLI (src/cli/) nlohmann/json.
# The generated hc_version.h is the hc_version target's, which the compiler
# holds to the targets that link it.
# Usage: cmake -DROOT=<source folder> -P layout.cmake
cmake_minimum_required(VERSION 3.22)

# The headers of C++20's standard library, its C headers in their <cname> form.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts condition_variable
  coroutine deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
  memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
  streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)
# What a folder includes beside them (a regular expression of the name in <>).
set(other_headers_platform ".*")
set(other_headers_ui "Q[A-Za-z]*")
set(other_headers_cli "nlohmann/.*")

file(READ "${ROOT}/CONTRIBUTING.md" guide)
string(REPLACE ";" "," guide "${guide}")
string(REGEX MATCHALL "\n\\| `src/[a-z]+/` \\|[^\n]*" rows "${guide}")
set(folders "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n\\| `src/([a-z]+)/` \\|" _ "${row}")
  set(folder "${CMAKE_MATCH_1}")
  # The last column.
  string(REGEX MATCH "\\|([^|]*)\\|[ \t]*$" _ "${row}")
  string(REGEX REPLACE "\\([^)]*\\)" "" allowed "${CMAKE_MATCH_1}")
  string(REPLACE "—" "" allowed "${allowed}")
  string(REPLACE "," ";" allowed "${allowed}")
  list(TRANSFORM allowed STRIP)
  list(FILTER allowed EXCLUDE REGEX "^$")
  list(APPEND allowed ${folder})
  set(allowed_${folder} ${allowed})
  list(APPEND folders ${folder})
endforeach()
file(GLOB on_disk LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
foreach(folder IN LISTS on_disk)
  if(IS_DIRECTORY "${ROOT}/src/${folder}" AND NOT folder IN_LIST folders)
    message(FATAL_ERROR "CONTRIBUTING.md's layout table has no row for src/${folder}/")
  endif()
endforeach()
foreach(folder IN LISTS folders)
  foreach(named IN LISTS allowed_${folder})
    if(NOT named IN_LIST folders)
      message(FATAL_ERROR "CONTRIBUTING.md: the row of src/${folder}/ names \"${named}\", which is no folder of the table")
    endif()
  endforeach()
endforeach()

set(wrong 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/${folder}/*.h" "${ROOT}/src/${folder}/*.cpp"
       "${ROOT}/src/${folder}/*.inl" "${ROOT}/src/${folder}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        string(REGEX MATCH "^[^/]+" first "${header}")
        if(header STREQUAL "hc_version.h")
          continue()
        elseif(NOT first IN_LIST folders OR header STREQUAL first)
          message(SEND_ERROR "${source}: #include \"${header}\": a header of the project is named from src/ (\"${folder}/…\")")
          math(EXPR wrong "${wrong} + 1")
        elseif(NOT first IN_LIST allowed_${folder})
          list(JOIN allowed_${folder} ", " shown)
          message(SEND_ERROR "${source}: #include \"${header}\": src/${folder}/ includes from ${shown} only "
                             "(CONTRIBUTING.md, the layout table)")
          math(EXPR wrong "${wrong} + 1")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(header "${CMAKE_MATCH_1}")
        if(header IN_LIST standard_headers)
          continue()
        endif()
        if(NOT DEFINED other_headers_${folder} OR NOT header MATCHES "^(${other_headers_${folder}})$")
          message(SEND_ERROR "${source}: #include <${header}>: not the standard library's, which is all that "
                             "src/${folder}/ includes beside the project's own headers (CONTRIBUTING.md)")
          math(EXPR wrong "${wrong} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) the layout does not allow")
endif()
list(LENGTH folders count)
message(STATUS "the includes of ${count} folders are as the layout table allows")
