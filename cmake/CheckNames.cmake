# Fails when two classes of the program (src/, addins/, tools/) share a name,
# compared without regard to case: a name must lead a reader, a debugger or a
# search to one class, and "cInformes.h" beside "cinformes.h" is one file on
# a case-insensitive file system. Nested classes and classes of a source
# file's own count too. Run as a test: cmake -DROOT=<source dir> -P CheckNames.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/addins/*.h ${ROOT}/addins/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
list(SORT sources)

set(keys)
foreach(source ${sources})
  file(READ ${ROOT}/${source} content)
  # Characters that would cut or join lines once the text is a list.
  string(REPLACE ";" "<semi>" content "${content}")
  string(REPLACE "[" "<lb>" content "${content}")
  string(REPLACE "]" "<rb>" content "${content}")
  string(REPLACE "\\" "<bs>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*(template[ \t]*<[^>]*>[ \t]*)?class[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      continue()
    endif()
    set(name ${CMAKE_MATCH_2})
    # A declaration ("class X;") names a class defined elsewhere.
    if(line MATCHES "<semi>[ \t]*(//.*)?$" AND NOT line MATCHES "{")
      continue()
    endif()
    string(TOLOWER "${name}" key)
    if(NOT DEFINED where_${key})
      list(APPEND keys ${key})
    endif()
    list(APPEND where_${key} "${name} (${source})")
  endforeach()
endforeach()

set(faults 0)
foreach(key ${keys})
  list(LENGTH where_${key} n)
  if(n GREATER 1)
    list(JOIN where_${key} ", " places)
    message(SEND_ERROR "class name used ${n} times: ${places}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} class name(s) shared by several classes (cmake/CheckNames.cmake)")
endif()
list(LENGTH keys count)
message(STATUS "${count} class names, each used once, in ${ROOT}")
