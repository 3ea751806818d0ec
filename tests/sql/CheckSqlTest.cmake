# Runs cmake/CheckSql.cmake on small source trees made in WORK: a tree that
# keeps its statements in their places must pass, and the same tree with one
# statement out of place must fail and name the file; so must an allow-list
# entry that holds no statement or gives no reason.
# cmake -DCHECKER=<CheckSql.cmake> -DWORK=<scratch folder> -P CheckSqlTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/CheckerTest.cmake)

# Files of a tree that keeps the rule, as "<file>=<text>", "|" for a line
# break. Statements in their homes and in the allow-listed file; elsewhere
# only messages, comments and words that read like SQL but are none.
set(clean
  "src/stores/PadronStore.cpp=m_con.Query(QStringLiteral(\"SELECT Nombre FROM Padron WHERE IDPadron = ?\"), {id})"
  "src/platform/db/Connection.cpp=exec(\"DELETE FROM Padron\")"
  "src/schema/upgrade/Paso.cpp=con.Execute(QStringLiteral(\"ALTER TABLE Padron ADD COLUMN Nota TEXT(50)\"))"
  "src/seed/Datos.cpp=\"INSERT INTO TipoPersona (Descripcion) VALUES (?)\""
  "src/navigation/Consultas.cpp=return QStringLiteral(\"SELECT * \")|    + QStringLiteral(\"FROM Padron\")"
  "src/mainwindow/Ventana.cpp=ui::MsgBox(QStringLiteral(\"¡Seleccione una persona para actualizar!\"))|// SELECT * FROM Padron|/* DELETE FROM Padron|   UPDATE Padron SET Nombre = 1 */|abrir(\"http://parroquia\") // \"INSERT INTO Padron\"|Ejecutar(QStringLiteral(\"mnuVerActualizarLista\"), '\"')|Boton(\"UPDATE\" \"s\")"
  "addins/NvBancos/Bancos.cpp=Aviso(QStringLiteral(\"Pulse SELECT en el teclado; nada se borra\"))")

set(allow_list "src/navigation/Consultas.cpp=the nodes' queries are data")
# check(<name> <PASS|FAIL> <expected text> [<file>=<text>] ...): the clean
# tree plus (or with these instead) the given files, checked with the
# allow-list `allow_list`.
function(check name outcome expected)
  set(root ${WORK}/${name})
  write_tree(${root} ${clean} ${ARGN})
  file(WRITE ${root}/permitidos.txt "${allow_list}\n")
  run_checker(${name} ${outcome} ${root} EXPECT "${expected}" DEFINES -DALLOWED_FILE=${root}/permitidos.txt)
endfunction()

check(en_su_sitio PASS "")
# A statement in a screen, whole or begun in one literal and ended in the
# next; in an add-in, a tool, a component below the stores.
check(ventana FAIL "src/mainwindow/Lista.cpp: statement text"
      "src/mainwindow/Lista.cpp=con.Query(QStringLiteral(\"SELECT Nombre FROM Padron\"), {})")
check(en_trozos FAIL "src/dialogs/Dialogo.cpp: statement text"
      "src/dialogs/Dialogo.cpp=con.Execute(\"SELECT * \"|  \"FROM Padron\")")
check(complemento FAIL "addins/NvBancos/Borrar.cpp: statement text"
      "addins/NvBancos/Borrar.cpp=con.Exec(u\"DELETE FROM Banco WHERE IDBanco = ?\", {id})")
check(herramienta FAIL "tools/programfolder/Base.cpp: statement text"
      "tools/programfolder/Base.cpp=con.Execute(QStringLiteral(\"CREATE TABLE [Imagen] ([IDImagen] INT)\"))")
check(componente FAIL "src/platform/pvapi/Listas.h: statement text"
      "src/platform/pvapi/Listas.h=f(\"//\", R\"(UPDATE Provincia SET Nombre = ?)\")")
check(dentro FAIL "src/actions/Accion.cpp: statement text"
      "src/actions/Accion.cpp=sql += QStringLiteral(\" OR EXISTS (SELECT 1 FROM Padron WHERE x)\")")
# The allow-list only shrinks, and says why.
check(permitido_vacio FAIL "allow-list entry src/navigation/Consultas.cpp holds no statement"
      "src/navigation/Consultas.cpp=return QStringLiteral(\"Consultas\")")
set(allow_list "src/navigation/Consultas.cpp")
check(permitido_sin_motivo FAIL "allow-list entry src/navigation/Consultas.cpp gives no reason")

finish_checks(statement "The statement check passes the tree that keeps the rule and fails every violation")
