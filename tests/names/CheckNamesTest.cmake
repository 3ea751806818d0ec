# Runs cmake/CheckNames.cmake on small source trees made in WORK: a tree whose
# classes have names of their own must pass, and the same tree with one more
# class under a name already taken must fail and name both files.
# cmake -DCHECKER=<CheckNames.cmake> -DWORK=<scratch folder> -P CheckNamesTest.cmake
cmake_minimum_required(VERSION 3.25)

# Files of a tree whose classes are named once, as "<file>=<text>" ("|" for
# a new line, "@" for a semicolon, which would cut the list). Declarations, friends, enum classes and template parameters
# are no definitions; tests/ is not the program's.
set(clean
  "src/printing/cInformes.h=class cInformes {|public:|    void ImprimirRecibos()@|}@"
  "src/actions/Acciones.cpp=class cInformes@|class Lote final : public Base|{|    friend class Otra@|    enum class Modo { A, B }@|}@"
  "src/platform/db/Transaction.h=namespace db {|template <class T> class Transaction {}@|}"
  "addins/comun/Tabla.h=struct Fila {}@|class Tabla {|    class Celda {}@|}@"
  "tests/printing/Doble.h=class cInformes {}@")

set(failures 0)

# check(<name> <PASS|FAIL> [<file>=<text>]): the clean tree plus the given
# file, checked; a failure must name the given file and `other`.
function(check name outcome other)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(entry ${clean} ${ARGN})
    string(REGEX MATCH "^[^=]+" path "${entry}")
    string(REGEX REPLACE "^[^=]+=" "" text "${entry}")
    string(REPLACE "|" "\n" text "${text}")
    string(REPLACE "@" "\;" text "${text}")
    file(APPEND ${root}/${path} "${text}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(fault "")
  if(outcome STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(fault "the check failed on a tree whose class names are unique:\n${err}")
  elseif(outcome STREQUAL "FAIL")
    string(REGEX MATCH "^[^=]+" path "${ARGN}")
    string(FIND "${err}" "(${path})" at_path)
    string(FIND "${err}" "(${other})" at_other)
    if(rc EQUAL 0)
      set(fault "the check passed ${path} beside ${other}")
    elseif(at_path EQUAL -1 OR at_other EQUAL -1)
      set(fault "the check failed without naming ${path} and ${other}:\n${err}")
    endif()
  endif()
  if(fault)
    message(SEND_ERROR "${name}: ${fault}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

check(limpio PASS "")
check(otra_carpeta FAIL src/printing/cInformes.h "addins/NvContabilidadInf/Informes.h=class cInformes : public Complemento {}@")
check(mayusculas FAIL src/printing/cInformes.h "src/platform/pvapi/cinformes.h=namespace PVAPI {|class cinformes|{|}@|}")
check(anidada FAIL addins/comun/Tabla.h "src/core/Celda.h=class Celda {}@")
check(plantilla FAIL src/platform/db/Transaction.h "src/platform/locks/Bloqueos.h=class Bloqueos {|    class Transaction {|    }@|}@")
check(en_un_cpp FAIL src/actions/Acciones.cpp "tools/Herramienta.cpp=namespace {|class Lote {}@|}")
check(en_tools PASS "" "tools/Doble.cpp=class Doble {}@")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the name check went wrong")
endif()
message(STATUS "The name check passes unique names and fails on each shared one")
