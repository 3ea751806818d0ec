#pragma once

#include "actions/IAccionesRegistro.h"

#include <QString>
#include <QtGlobal>

class RegistroComandos;
struct EstadoPrincipal;

// What the record commands read of the main window: the selected node,
// which right-hand pane shows, the record list's current row and the
// actions. The list reads what the actions wrote when the stores announce
// it, never by the commands' hand.
class IVentanaComandosRegistro {
public:
    virtual ~IVentanaComandosRegistro() = default;

    // The selected node's kind (`mTipoNodo`) names the record kind;
    // `mstrDescripcionNodo` goes to the actions by reference: an action
    // receives the window's own member.
    virtual EstadoPrincipal& Estado() = 0;

    // The record list `msgPrincipal` and the accounting structure tree
    // `trvConta`, by their own visibility flags.
    virtual bool ListaVisible() const = 0;
    virtual bool EstructuraVisible() const = 0;

    // The list's current row (-1: none), the key of a row ("" outside the
    // rows) and the number of rows.
    virtual int FilaActual() const = 0;
    virtual QString ClaveFila(int fila) const = 0;
    virtual int NumeroFilas() const = 0;

    // The accounting structure tree `trvConta`: whether a node is selected,
    // and its key, trimmed ("" without one).
    virtual bool HayNodoEstructura() const = 0;
    virtual QString ClaveNodoEstructura() const = 0;
    // The caption of the navigation tree's selected node, as the tree shows
    // it now.
    virtual QString TextoNodoNavegacion() const = 0;
    // Whether company `lngID` has its row in the accounting database.
    virtual bool ExisteEmpresa(qint32 lngID) const = 0;
    // `ActualizarNodosEmpresa`, once `mlngCodEmpresaSeleccionada` is set.
    virtual void ActualizarNodosEmpresa() = 0;

    // The window's action object, read again at every call.
    virtual IAccionesRegistro& Acciones() = 0;

    // The agenda pane, shown instead of the list on the "Agenda" node, and
    // File > New, Properties and Delete there: a new task at the day and
    // hour chosen in it, or the task chosen in it (PanelAgenda).
    enum class OrdenAgenda { Nueva, Propiedades, Eliminar };
    virtual bool AgendaVisible() const = 0;
    virtual void TareaAgenda(OrdenAgenda orden) = 0;
};

// Registers the commands on records: File > New, Properties and Delete
// (also the toolbar's buttons and a row's double-click, through them) and
// the hidden File > New sub-menu; the general context menu; the record and
// print items of the Books, Entries and Requests menus; the Messaging and
// Generate menus; the Structure pop-up and the accounting link. A handler
// that needs a row does nothing without one; the actions ask their own
// confirmations.
void RegistrarComandosRegistro(RegistroComandos& comandos, IVentanaComandosRegistro& ventana);
