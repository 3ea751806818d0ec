# Runs cmake/CheckLayers.cmake on small source trees made in WORK: a tree
# that keeps the layer order must pass, and the same tree with one include
# against it must fail and name the file and the header.
# cmake -DCHECKER=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/CheckerTest.cmake)

# Files of a tree that keeps the order, as "<file>=<header it includes>".
set(clean
  src/platform/db/Connection.h=platform/vb/Val.h
  src/platform/vb/Val.h=
  src/core/App.h=platform/db/Connection.h
  src/stores/Personas.h=core/App.h
  src/recorddialogs/DialogoRegistro.h=stores/Personas.h
  src/seed/FormatosLibro.h=stores/Personas.h
  src/mainwindow/frmPrincipal.cpp=seed/FormatosLibro.h
  addins/comun/Comun.h=stores/Personas.h
  addins/comun/Comun.cpp=comun/Comun.h
  addins/comun/Tablas.cpp=recorddialogs/DialogoRegistro.h
  addins/PVVodidazaz/Vodidazaz.h=comun/Comun.h
  addins/NvBancos/Bancos.h=platform/db/Connection.h
  addins/NvBancos/Bancos.cpp=NvBancos/Bancos.h
  addins/NvBancos/Cuentas.cpp=core/App.h)

# check(<name> <PASS|FAIL> [<file>=<header>]): the clean tree plus the
# given file, checked; a failure must name the file and the header.
function(check name outcome)
  set(files "")
  foreach(entry IN LISTS clean ARGN)
    string(REGEX REPLACE "=(.+)$" "=#pragma once|#include \"\\1\"" entry "${entry}")
    string(REGEX REPLACE "=$" "=#pragma once" entry "${entry}")
    list(APPEND files "${entry}")
  endforeach()
  set(root ${WORK}/${name})
  write_tree(${root} ${files})
  string(REPLACE "=" ": includes " expected "${ARGN}")
  run_checker(${name} ${outcome} ${root} EXPECT "${expected}")
endfunction()

check(ordenado PASS)
# A folder on a higher line, and addins/comun, are above core.
check(nucleo_usa_ventana FAIL src/core/Ventana.h=mainwindow/frmPrincipal.h)
check(nucleo_usa_comun FAIL src/core/Comun.h=comun/Comun.h)
# The record dialogs are above the stores they write through.
check(plataforma_usa_dialogo_registro FAIL src/platform/pvapi/Municipio.h=recorddialogs/DialogoRegistro.h)
check(almacen_usa_dialogo_registro FAIL src/stores/Municipios.h=recorddialogs/DialogoRegistro.h)
# The add-ins use only platform, core, stores, the record dialogs,
# addins/comun and their own folder.
check(complemento_usa_semillas FAIL addins/NvBancos/Libros.cpp=seed/FormatosLibro.h)
check(complemento_usa_ventana FAIL addins/NvBancos/Menus.cpp=mainwindow/frmPrincipal.h)
check(complemento_usa_otro FAIL addins/NvBancos/Recibos.cpp=PVVodidazaz/Vodidazaz.h)
check(comun_usa_semillas FAIL addins/comun/Libros.cpp=seed/FormatosLibro.h)
check(comun_usa_complemento FAIL addins/comun/Bancos.cpp=NvBancos/Bancos.h)

finish_checks(layer "The layer check passes the ordered tree and fails every violation")
