#pragma once

#include "core/TipoNodo.h"
#include "platform/addins/TiposComplemento.h"

#include <QString>
#include <QtGlobal>

// The documents printed from a row of the Books, Entries and Requests menus.
using DocumentoRegistro = addins::DocumentoParroquia;

// The marriage file's prints of a marriage request.
enum class ExpedienteMatrimonio { Formato1, Formato2, Formato3, Resumen, Resumen2 };

// The record actions the main window's record commands call (by reference
// where the action may change the caller's variables). cIActionMenus
// implements it; tests record the calls.
class IAccionesRegistro {
public:
    virtual ~IAccionesRegistro() = default;

    // New, Properties and Delete on the selected node's kind of record.
    virtual void Nuevo(TipoNodo tipo, const QString& strTextDescription) = 0;
    virtual void Editar(TipoNodo tipo, qint32 lngID, const QString& strTextDescription) = 0;
    virtual void Eliminar(TipoNodo tipo, qint32 lngID, const QString& strTextDescription) = 0;

    virtual void AntiguaPartida(const QString& strTextDescription) = 0;
    // `lngIDSolicitud`: the request highlighted, 0 when no row is.
    virtual void ImportarSolicitudes(const QString& strTextDescription, qint32 lngIDSolicitud) = 0;
    // Closes book `lngID` of the sacrament.
    virtual void CerrarLibro(addins::Sacramento sacramento, qint32 lngID) = 0;
    virtual void AnularDesanularPartida(qint32 lngID, const QString& strTextDescription) = 0;
    virtual void GenerarDisco(qint32 lngIDRemesa) = 0;
    virtual void GenerarCertificado() = 0;
    virtual void ExportarTotales() = 0;
    virtual void ModeloHacienda() = 0;

    virtual void ReenviarMensaje(qint32 lngID) = 0;
    virtual void EnviarRecibirMensajes(qint16 intOperacion) = 0;
    virtual void ImportarMensaje(qint16 intOperacion) = 0;
    virtual void ExportarMensaje(qint16 intOperacion, qint32 lngID) = 0;
    virtual void ConexionServidor() = 0;
    virtual void AsistenteCuentasCorreo() = 0;

    // The chart of the window's selected company, with its accounting
    // configuration and structure tree. `blnCancelar` comes back true when
    // the user cancelled.
    virtual void NuevoEpigrafe(qint32 lngDocumento, qint32 lngNaturaleza, bool& blnCancelar) = 0;
    virtual void EditarEpigrafe(qint32 lngDocumento, bool& blnCancelar) = 0;
    virtual void EliminarEpigrafe(qint32 lngDocumento) = 0;
    virtual void AsignarCuenta(const QString& strNaturaleza, bool& blnCancelar) = 0;
    virtual void DesasignarCuenta(const QString& strNaturaleza) = 0;
    virtual void NuevaCuenta() = 0;
    virtual void NuevaSubcuenta() = 0;
    virtual void EditarCuenta(qint32 lngCuenta) = 0;
    virtual void EditarSubcuenta(qint32 lngSubcuenta) = 0;
    virtual void NuevaEmpresa(qint32& lngCodNuevaEmpr) = 0;
    virtual void EnlaceContabilidad() = 0;
    virtual void EnlaceContabManual() = 0;

    // Prints: a document of the row `lngID` of kind `strDescripcion`; the
    // entry notification without a book; the cash receipts the donations
    // add-in chooses; a marriage file of the request with key `strClave`.
    virtual void Imprimir(DocumentoRegistro documento, qint32 lngID, const QString& strDescripcion) = 0;
    virtual void ImprimirPartidaSinLibro() = 0;
    virtual void ImprimirRecibosCaja(qint32 lngIDRecibo) = 0;
    virtual void ImprimirExpediente(ExpedienteMatrimonio expediente, const QString& strClave) = 0;

    // The import wizard, with the parish database to itself.
    virtual void ImportarTablas() = 0;
};
