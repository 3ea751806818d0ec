# Fails when statement text stands outside the places that hold the program's
# SQL: the stores (src/stores), the database layer (src/platform/db), the
# database layouts and their upgrades (src/schema), the seed data (src/seed)
# and the files of the allow-list below, each there for its reason. Screens,
# controllers, commands, add-ins and tools ask a store.
# Run as a test: cmake -DROOT=<source dir> -P CheckSql.cmake
# (-DALLOWED_FILE=<file> replaces the allow-list by the lines of that file,
# "<path>=<reason>", for the check's own test.)
#
# Statement text is a string literal of C++ (plain, prefixed or raw) that
# begins with a statement's first word and a blank (SELECT, INSERT INTO,
# UPDATE, DELETE, CREATE, DROP, ALTER; a statement split over several
# literals begins in one) or holds a statement anywhere: "SELECT ... FROM", "INSERT
# INTO", "UPDATE <table> SET", "DELETE FROM", "DELETE * FROM", "CREATE/DROP/
# ALTER TABLE/INDEX/TRIGGER/VIEW". Comments are left out; the program writes
# its SQL keywords in capitals, user texts are Spanish, so a message never
# reads as a statement. Connection settings (PRAGMA) and transaction control
# are no statements on the data and are not looked for.
cmake_minimum_required(VERSION 3.25)

set(homes src/stores/ src/platform/db/ src/schema/ src/seed/)

# Each entry "<file or folder/>=<reason>". An entry that no longer holds a
# statement fails the check too, so the list only shrinks.
set(allowed
  "src/navigation/ConsultasNodo.cpp=the nodes' list queries are data: kept in Nodo, written through NodoStore, run by the record list"
  "src/navigation/CargaModeloNodos.cpp=the companies node's list query, data like the other nodes' queries"
  "src/platform/report/Catalogo.cpp=the report engine reads the layout of the tables its templates name (outside component, below the stores)"
  "src/platform/report/DatosInforme.cpp=the report engine reads the tables its templates name (outside component, below the stores)"
  "src/platform/locks/=the locking service's own database beside the data (outside component, below the stores)"
  "src/platform/jet/JetConversion.cpp=copies the tables of an old Jet file into SQLite by that file's own layout"
  )
if(DEFINED ALLOWED_FILE)
  file(STRINGS ${ALLOWED_FILE} allowed)
endif()

# Tokens in the order they stand: comments, raw and plain string literals,
# character literals; a literal's "//" or a comment's quote stays inside its
# token.
set(token_regex "//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|R\"\\(([^)]|\\)[^\"])*\\)\"|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'")
set(start_regex "^[ \t(]*(SELECT|INSERT INTO|UPDATE|DELETE|CREATE|DROP|ALTER) ")
set(inside_regex "(^|[^A-Za-z0-9_])(SELECT .* FROM |INSERT INTO |UPDATE [^ ]+ SET |DELETE (\\* )?FROM |(CREATE|DROP|ALTER) (TEMP |TEMPORARY |UNIQUE )?(TABLE|INDEX|TRIGGER|VIEW) )")

# The statement literals of a file, shortened for the message.
function(statements_of path out)
  file(READ ${path} text)
  # List separators and brackets would split or join tokens.
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX MATCHALL "${token_regex}" tokens "${text}")
  set(found)
  foreach(token IN LISTS tokens)
    if(NOT token MATCHES "^R?\"")
      continue()
    endif()
    # The text between the quotes (and a raw literal's brackets).
    string(REGEX REPLACE "^R?\"\\(?(.*)$" "\\1" inner "${token}")
    string(REGEX REPLACE "^(.*)\"$" "\\1" inner "${inner}")
    if(inner MATCHES "${start_regex}" OR inner MATCHES "${inside_regex}")
      string(SUBSTRING "${inner}" 0 60 shown)
      list(APPEND found "\"${shown}\"")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(allowed_paths)
foreach(entry IN LISTS allowed)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} path)
  set(reason "")
  if(at GREATER 0)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${entry}" ${after} -1 reason)
  else()
    set(path "${entry}")
  endif()
  if(reason STREQUAL "")
    message(SEND_ERROR "allow-list entry ${path} gives no reason")
    set(fault TRUE)
  endif()
  list(APPEND allowed_paths ${path})
  set(used_${path} FALSE)
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/addins/*.h ${ROOT}/addins/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
list(SORT sources)
set(faults 0)
foreach(source IN LISTS sources)
  set(home FALSE)
  foreach(prefix IN LISTS homes)
    string(FIND "${source}" "${prefix}" at)
    if(at EQUAL 0)
      set(home TRUE)
    endif()
  endforeach()
  if(home)
    continue()
  endif()
  statements_of(${ROOT}/${source} found)
  if(NOT found)
    continue()
  endif()
  set(excused FALSE)
  foreach(path IN LISTS allowed_paths)
    string(FIND "${source}" "${path}" at)
    if(source STREQUAL path OR (path MATCHES "/$" AND at EQUAL 0))
      set(excused TRUE)
      set(used_${path} TRUE)
    endif()
  endforeach()
  if(NOT excused)
    list(GET found 0 first)
    list(LENGTH found n)
    message(SEND_ERROR "${source}: statement text ${first} (${n} in the file); "
                       "statements belong in the store of their table (src/stores)")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

foreach(path IN LISTS allowed_paths)
  if(NOT used_${path})
    message(SEND_ERROR "allow-list entry ${path} holds no statement any more: take it off the list")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0 OR fault)
  message(FATAL_ERROR "${faults} place(s) against where statements live (cmake/CheckSql.cmake)")
endif()
message(STATUS "Statements only in their places in ${ROOT}")
