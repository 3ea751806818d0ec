#pragma once

#include "actions/DuenoAccion.h"
#include "actions/IVentanaAcciones.h"
#include "core/EstadoPrincipal.h"
#include "core/App.h"
#include "core/TipoNodo.h"

#include <QList>
#include <QString>
#include <functional>

// How the main window waits while the owner of a record kind works.
enum class MarcoAccion {
    Espera,               // hourglass; the window stays enabled
    EsperaDeshabilitada,  // hourglass; the window disabled, then enabled and brought to the front
    Predeterminado,       // default pointer: the owner's dialog waits for the user at once
};

// What the call of a dispatch row works on: the shared objects, the main
// window and the command's own arguments: the record and the node's kind key,
// which the owners only read.
struct ArgumentosAccion {
    App& app;
    IVentanaAcciones& ventana;
    qint32 lngID;
    const QString& strTextDescription;

    db::Connection& conLocal() const { return app.den.conLocal; }
    db::Connection& conContabilidad() const { return app.den.conContabilidad; }
    PVAPI::cInfoConfiguracion& info() const { return *app.gobjInfoConfig; }
    cConfigContabilidad& configContab() const { return ventana.Estado().mobjConfigContab; }
    // The selected company as it is at the moment of the call.
    qint32 empresaSeleccionada() const { return ventana.Estado().mlngCodEmpresaSeleccionada; }

    // The capability I of the owner's add-in object (VB error 438 when the
    // add-in has not got it).
    template <class I>
    I& GestPar() const { return app.gobjGestPar->Capacidad<I>(); }
    template <class I>
    I& Vodidazaz() const { return app.gobjVodidazaz->Capacidad<I>(); }
    template <class I>
    I& Bancos() const { return app.gobjBancos->Capacidad<I>(); }
    template <class I>
    I& Mensajeria() const { return app.gobjMensajeria->Capacidad<I>(); }
    template <class I>
    I& Contabilidad() const { return app.gobjContabilidad->Capacidad<I>(); }
    PVAPI::cDuzediv& Duzediv() const { return *app.gobjDuzediv; }
};

// One command on one record kind: its owner, how the window waits, and the
// owner's member with its arguments. No member: the command does nothing on
// that kind.
struct AccionRegistro {
    DuenoAccion dueno = DuenoAccion::Programa;
    MarcoAccion marco = MarcoAccion::Espera;
    std::function<void(ArgumentosAccion&)> llamar;
};

// One row of the record commands' table: a record kind and what New,
// Properties and Delete do on it.
struct FilaAccion {
    TipoNodo tipo;
    AccionRegistro nuevo;
    AccionRegistro editar;
    AccionRegistro eliminar;
};

using TablaAcciones = QList<FilaAccion>;
