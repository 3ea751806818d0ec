#pragma once

// The kinds of navigation node the record commands act on. The commands
// dispatch on the kind; the node's caption (`Nodo.Nombre`, the names of
// CcNodos) is only what the tree shows, and is turned into the kind once,
// when the node is selected (CcNodos::Tipo). Ninguno: a node no record
// command acts on.
enum class TipoNodo {
    Ninguno,
    Institucion,
    Banco,
    Municipio,
    Provincia,
    Caritativo,
    Presentador,
    TipoDonativo,
    Remesa,
    Recibos,
    Padron,
    Colaborador,
    Cargo,
    Actividad,
    Libros,
    Partidas,
    Solicitudes,
    BandejaEntrada,
    BandejaSalida,
    ElementosEnviados,
    Empresas,
    Grupos,
    Activo,
    Pasivo,
    Debe,
    Haber,
    Cuentas,
    Subcuentas,
    Asientos,
    AsientoPredefinido,
    Presupuesto,
};
