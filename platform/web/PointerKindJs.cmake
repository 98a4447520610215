# cmake -DHEADER=PointerKind.h -DRUNTIME=WebRuntime.js -DOUTPUT=PointerKind.js -P PointerKindJs.cmake
# Writes the page's table of pointer kinds from the C++ enumeration, and fails
# when the page's script names a kind that the enumeration does not have.
cmake_minimum_required(VERSION 3.25)
file(READ ${HEADER} _header)
string(REGEX MATCHALL "[A-Za-z]+ = [0-9]+," _entries "${_header}")
if(NOT _entries)
  message(FATAL_ERROR "${HEADER} names no pointer kinds")
endif()
set(_names)
set(_fields "")
foreach(_entry IN LISTS _entries)
  string(REGEX REPLACE "^([A-Za-z]+) = ([0-9]+),$" "\\1" _name "${_entry}")
  string(REGEX REPLACE "^([A-Za-z]+) = ([0-9]+),$" "\\2" _value "${_entry}")
  list(APPEND _names ${_name})
  string(APPEND _fields "    ${_name}: ${_value},\n")
endforeach()

file(READ ${RUNTIME} _runtime)
string(REGEX MATCHALL "PointerKind\\.[A-Za-z]+" _uses "${_runtime}")
list(REMOVE_DUPLICATES _uses)
foreach(_use IN LISTS _uses)
  string(REPLACE "PointerKind." "" _name "${_use}")
  if(NOT _name IN_LIST _names)
    message(FATAL_ERROR "${RUNTIME} uses ${_use}, which ${HEADER} does not name")
  endif()
endforeach()

file(WRITE ${OUTPUT} "// Written by the build from platform/web/PointerKind.h: the kinds of pointer input\n"
                     "// that marlowick_pointer takes.\n"
                     "mergeInto(LibraryManager.library, {\n  $PointerKind: {\n${_fields}  },\n});\n")
