# Drafts the translations a .ts file is waiting for: every message whose
# translation is empty and unfinished gets its source converted by OpenCC
# with CONFIG (s2twp.json: Taiwan's characters and words; s2hk.json: Hong
# Kong's characters), then the reviewed terms of TERMS put in place of
# OpenCC's. The drafts stay unfinished: a person reads each, mends it and
# marks it finished (Qt Linguist, or by removing type="unfinished"), and
# until then the build leaves it out (lrelease -nounfinished) and the test
# of the catalogue fails.
#
#   cmake -DTS=FILE.ts -DCONFIG=s2twp.json -DTERMS=FILE.txt -P draft.cmake
#
# TERMS holds one replacement a line, OpenCC's word, a tab, ours; # starts
# a comment. The texts are converted as the .ts file holds them, entities
# and all: OpenCC changes only Chinese characters.
cmake_minimum_required(VERSION 3.22)
find_program(OPENCC opencc REQUIRED)
file(READ "${TS}" ts)
set(empty "<translation type=\"unfinished\"></translation>")
set(marker "\n@@hengchuan-draft@@\n")

# The sources waiting, one after another between markers.
set(batch "")
set(rest "${ts}")
set(count 0)
while(TRUE)
  string(FIND "${rest}" "${empty}" at)
  if(at EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(FIND "${before}" "<source>" open REVERSE)
  string(FIND "${before}" "</source>" close REVERSE)
  math(EXPR open "${open} + 8")
  math(EXPR length "${close} - ${open}")
  string(SUBSTRING "${before}" ${open} ${length} source)
  string(APPEND batch "${source}${marker}")
  math(EXPR count "${count} + 1")
  string(LENGTH "${empty}" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endwhile()
if(count EQUAL 0)
  message(STATUS "${TS}: nothing to draft")
  return()
endif()

string(RANDOM LENGTH 8 tag)
set(in "${CMAKE_CURRENT_BINARY_DIR}/draft-${tag}.in")
set(out "${CMAKE_CURRENT_BINARY_DIR}/draft-${tag}.out")
file(WRITE "${in}" "${batch}")
execute_process(COMMAND "${OPENCC}" -c "${CONFIG}" -i "${in}" -o "${out}" RESULT_VARIABLE failed)
file(READ "${out}" drafts)
file(REMOVE "${in}" "${out}")
if(failed)
  message(FATAL_ERROR "opencc -c ${CONFIG} failed")
endif()

set(terms "")
if(DEFINED TERMS)
  file(STRINGS "${TERMS}" terms ENCODING UTF-8 REGEX "^[^#].*\t")
endif()

# Each waiting translation in turn gets the next draft.
set(result "")
set(rest "${ts}")
while(TRUE)
  string(FIND "${rest}" "${empty}" at)
  if(at EQUAL -1)
    break()
  endif()
  string(FIND "${drafts}" "${marker}" end)
  string(SUBSTRING "${drafts}" 0 ${end} draft)
  string(LENGTH "${marker}" skip)
  math(EXPR end "${end} + ${skip}")
  string(SUBSTRING "${drafts}" ${end} -1 drafts)
  foreach(term IN LISTS terms)
    string(REPLACE "\t" ";" pair "${term}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "${from}" "${to}" draft "${draft}")
  endforeach()
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(APPEND result "${before}<translation type=\"unfinished\">${draft}</translation>")
  string(LENGTH "${empty}" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endwhile()
string(APPEND result "${rest}")
file(WRITE "${TS}" "${result}")
message(STATUS "${TS}: ${count} drafts to review")
