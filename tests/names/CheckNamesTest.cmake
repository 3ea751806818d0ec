# Runs cmake/CheckNames.cmake on small source trees made in WORK: a tree whose
# classes have names of their own must pass, and the same tree with one more
# class under a name already taken must fail and name both files.
# cmake -DCHECKER=<CheckNames.cmake> -DWORK=<scratch folder> -P CheckNamesTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/CheckerTest.cmake)

# Files of a tree whose classes are named once, as "<file>=<text>" ("|" for
# a new line, "@" for a semicolon, which would cut the list). Declarations, friends, enum classes and template parameters
# are no definitions; tests/ is not the program's.
set(clean
  "src/printing/cInformes.h=class cInformes {|public:|    void ImprimirRecibos()@|}@"
  "src/actions/Acciones.cpp=class cInformes@|class Lote final : public Base|{|    friend class Otra@|    enum class Modo { A, B }@|}@"
  "src/platform/db/Transaction.h=namespace db {|template <class T> class Transaction {}@|}"
  "addins/comun/Tabla.h=struct Fila {}@|class Tabla {|    class Celda {}@|}@"
  "tests/printing/Doble.h=class cInformes {}@")

# check(<name> <PASS|FAIL> <other> [<file>=<text>]): the clean tree plus the
# given file, checked; a failure must name the given file and `other`.
function(check name outcome other)
  set(root ${WORK}/${name})
  write_tree(${root} ${clean} ${ARGN})
  string(REGEX MATCH "^[^=]+" path "${ARGN}")
  run_checker(${name} ${outcome} ${root} EXPECT "(${path})" "(${other})")
endfunction()

check(limpio PASS "")
check(otra_carpeta FAIL src/printing/cInformes.h "addins/NvContabilidadInf/Informes.h=class cInformes : public Complemento {}@")
check(mayusculas FAIL src/printing/cInformes.h "src/platform/pvapi/cinformes.h=namespace PVAPI {|class cinformes|{|}@|}")
check(anidada FAIL addins/comun/Tabla.h "src/core/Celda.h=class Celda {}@")
check(plantilla FAIL src/platform/db/Transaction.h "src/platform/locks/Bloqueos.h=class Bloqueos {|    class Transaction {|    }@|}@")
check(en_un_cpp FAIL src/actions/Acciones.cpp "tools/Herramienta.cpp=namespace {|class Lote {}@|}")
check(en_tools PASS "" "tools/Doble.cpp=class Doble {}@")

finish_checks(name "The name check passes unique names and fails on each shared one")
