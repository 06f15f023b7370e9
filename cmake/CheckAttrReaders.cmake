# One reader for each kind of attribute value, checked: no source of the framework or the
# program reads a number out of a text itself (the C runtime's and the XML library's number
# readers, scanf); each goes through SAttrParse, so that hex, signs and overflow read alike.
# Run as: cmake -DTEVARO_SOURCE_DIR=<tree> -P CheckAttrReaders.cmake
# It prints every line that reads a number itself, with the file and line, and fails when any
# does.
cmake_minimum_required(VERSION 3.25)
if(NOT TEVARO_SOURCE_DIR)
  message(FATAL_ERROR "TEVARO_SOURCE_DIR is not set")
endif()
set(S ${TEVARO_SOURCE_DIR})

set(readers
  "wcsto[a-z]+[ \t]*\\("
  "_wto[a-z0-9]+[ \t]*\\("
  "[a-z_]*scanf[ \t]*\\("
  "StrToInt"
  "strto[a-z]+[ \t]*\\("
  "ato[ifl][ \t]*\\("
  "std::sto[a-z]+[ \t]*\\("
  "\\.as_(int|uint|bool|float|double|llong|ullong)[ \t]*\\(")
list(JOIN readers "|" pattern)

# The readers themselves, and texts that are no attribute: what is typed into a field.
set(allowed
  swui/src/core/SAttrParse.cpp
  app/controls/SEditIP.cpp)

set(found 0)
file(GLOB_RECURSE files ${S}/swui/*.h ${S}/swui/*.cpp ${S}/app/*.h ${S}/app/*.cpp)
foreach(file ${files})
  file(RELATIVE_PATH rel ${S} ${file})
  if(rel IN_LIST allowed)
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "${pattern}")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    string(STRIP "${line}" shown)
    message("attribute readers: ${rel} reads a number itself: ${shown}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "attribute readers: ${found} line(s) read numbers without SAttrParse")
endif()
message("attribute readers: every number of swui/ and app/ is read through SAttrParse")
