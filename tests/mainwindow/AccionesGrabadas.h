/*
 * Two test doubles for the record commands. AccionesGrabadas implements each IAccionesRegistro
 * action by appending a line "Name(arg|arg)" to llamadas. VentanaFalsa answers every
 * IVentanaComandosRegistro query from public fields that a test sets beforehand. VentanaFalsa owns
 * one AccionesGrabadas and returns it from Acciones(), so a test can run commands against the
 * window and then read acciones.llamadas to see which actions ran, in what order and with which
 * arguments. ActualizarNodosEmpresa and TareaAgenda also write into lists, so their calls can be
 * checked too.
 */
#pragma once

#include "mainwindow/ComandosRegistro.h"

#include "core/CcNodos.h"
#include "core/EstadoPrincipal.h"

#include <QStringList>

// Record actions that only write down each call with its arguments:
// "Nuevo(Bancos|)", "Editar(Bancos|7|)", "EnviarRecibirMensajes(4)".
class AccionesGrabadas : public IAccionesRegistro {
public:
    // Gains one entry per call, in call order. Nothing here clears it, so it holds every call
    // since construction unless a test clears it.
    QStringList llamadas;

    // A kind is written as its caption.
    void Nuevo(TipoNodo t, const QString& d) override { Anotar("Nuevo", {CcNodos().Nombre(t), d}); }
    // Kind Bancos, id 7 and an empty d give "Editar(Bancos|7|)": an empty last argument still adds
    // its separator, which leaves a trailing bar.
    void Editar(TipoNodo t, qint32 id, const QString& d) override { Anotar("Editar", {CcNodos().Nombre(t), N(id), d}); }
    void Eliminar(TipoNodo t, qint32 id, const QString& d) override
    {
        Anotar("Eliminar", {CcNodos().Nombre(t), N(id), d});
    }
    void AntiguaPartida(const QString& d) override { Anotar("AntiguaPartida", {d}); }
    void ImportarSolicitudes(const QString& d, qint32 id) override
    {
        Anotar("ImportarSolicitudes", {d, QString::number(id)});
    }
    void CerrarLibro(addins::Sacramento sacramento, qint32 id) override
    {
        // The sacramento is written as its integer value, not by name.
        Anotar("CerrarLibro", {N(int(sacramento)), N(id)});
    }
    void AnularDesanularPartida(qint32 id, const QString& d) override { Anotar("AnularDesanularPartida", {N(id), d}); }
    void GenerarDisco(qint32 id) override { Anotar("GenerarDisco", {N(id)}); }
    void GenerarCertificado() override { Anotar("GenerarCertificado", {}); }
    void ExportarTotales() override { Anotar("ExportarTotales", {}); }
    void ModeloHacienda() override { Anotar("ModeloHacienda", {}); }
    void ReenviarMensaje(qint32 id) override { Anotar("ReenviarMensaje", {N(id)}); }
    void EnviarRecibirMensajes(qint16 op) override { Anotar("EnviarRecibirMensajes", {N(op)}); }
    void ImportarMensaje(qint16 op) override { Anotar("ImportarMensaje", {N(op)}); }
    void ExportarMensaje(qint16 op, qint32 id) override { Anotar("ExportarMensaje", {N(op), N(id)}); }
    void ConexionServidor() override { Anotar("ConexionServidor", {}); }
    void AsistenteCuentasCorreo() override { Anotar("AsistenteCuentasCorreo", {}); }
    // The bool& flag is neither recorded nor assigned, so the caller's variable keeps whatever
    // value it already had.
    void NuevoEpigrafe(qint32 doc, qint32 nat, bool&) override { Anotar("NuevoEpigrafe", {N(doc), N(nat)}); }
    void EditarEpigrafe(qint32 doc, bool&) override { Anotar("EditarEpigrafe", {N(doc)}); }
    void EliminarEpigrafe(qint32 doc) override { Anotar("EliminarEpigrafe", {N(doc)}); }
    void AsignarCuenta(const QString& nat, bool&) override { Anotar("AsignarCuenta", {nat}); }
    void DesasignarCuenta(const QString& nat) override { Anotar("DesasignarCuenta", {nat}); }
    void NuevaCuenta() override { Anotar("NuevaCuenta", {}); }
    void NuevaSubcuenta() override { Anotar("NuevaSubcuenta", {}); }
    void EditarCuenta(qint32 id) override { Anotar("EditarCuenta", {N(id)}); }
    void EditarSubcuenta(qint32 id) override { Anotar("EditarSubcuenta", {N(id)}); }
    void NuevaEmpresa(qint32& id) override
    {
        Anotar("NuevaEmpresa", {});
        // The id is assigned after the call is recorded. It is nuevaEmpresa, which is 0 unless the
        // test set it.
        id = nuevaEmpresa;
    }
    void EnlaceContabilidad() override { Anotar("EnlaceContabilidad", {}); }
    void EnlaceContabManual() override { Anotar("EnlaceContabManual", {}); }

    void Imprimir(DocumentoRegistro documento, qint32 id, const QString& d) override
    {
        // The document kind is written as its integer value.
        Anotar("Imprimir", {N(int(documento)), N(id), d});
    }
    void ImprimirPartidaSinLibro() override { Anotar("ImprimirPartidaSinLibro", {}); }
    void ImprimirRecibosCaja(qint32 lngIDRecibo) override { Anotar("ImprimirRecibosCaja", {N(lngIDRecibo)}); }
    void ImportarTablas() override { Anotar("ImportarTablas", {}); }
    void ImprimirExpediente(ExpedienteMatrimonio expediente, const QString& clave) override
    {
        Anotar("ImprimirExpediente", {N(int(expediente)), clave});
    }

    // The id NuevaEmpresa hands back.
    qint32 nuevaEmpresa = 0;

private:
    // The qint64 parameter takes qint16, qint32 and int arguments by widening, so every numeric
    // argument is written in decimal the same way.
    static QString N(qint64 n) { return QString::number(n); }
    void Anotar(const char* accion, const QStringList& argumentos)
    {
        // An action with no arguments gives "Name()". The join puts '|' only between arguments, so
        // {"Bancos", ""} becomes "Bancos|".
        llamadas << QStringLiteral("%1(%2)").arg(QLatin1String(accion), argumentos.join(u'|'));
    }
};

// The window as the record commands see it: a selected node, which panes
// show and the list's row keys and current row.
class VentanaFalsa : public IVentanaComandosRegistro {
public:
    EstadoPrincipal estado;
    bool lista = true;
    bool estructura = false;
    QStringList claves;
    // -1 means no current row. ClaveFila returns a null QString for any index outside claves, -1
    // included.
    int fila = -1;
    AccionesGrabadas acciones;
    // The structure tree's selected key (null: no node selected), the
    // navigation tree's caption, the companies that have their row, and the
    // company selected at each ActualizarNodosEmpresa.
    QString claveEstructura;
    QString textoNavegacion;
    QList<qint32> empresas;
    QList<qint32> empresasActualizadas;

    EstadoPrincipal& Estado() override { return estado; }
    bool ListaVisible() const override { return lista; }
    bool EstructuraVisible() const override { return estructura; }
    int FilaActual() const override { return fila; }
    QString ClaveFila(int f) const override { return f >= 0 && f < claves.size() ? claves.at(f) : QString(); }
    int NumeroFilas() const override { return int(claves.size()); }
    // This tests isNull, not isEmpty. The default claveEstructura means no node is selected, but
    // an empty non-null key counts as a selected node.
    bool HayNodoEstructura() const override { return !claveEstructura.isNull(); }
    QString ClaveNodoEstructura() const override { return claveEstructura; }
    QString TextoNodoNavegacion() const override { return textoNavegacion; }
    bool ExisteEmpresa(qint32 lngID) const override { return empresas.contains(lngID); }
    // Records the company that estado holds as selected at the moment of the call, so a test can
    // see which company each refresh ran for.
    void ActualizarNodosEmpresa() override { empresasActualizadas << estado.mlngCodEmpresaSeleccionada; }
    IAccionesRegistro& Acciones() override { return acciones; }
    bool AgendaVisible() const override { return agenda; }
    // Each order is appended in call order, and duplicates are kept.
    void TareaAgenda(OrdenAgenda orden) override { ordenesAgenda << orden; }
    bool agenda = false;
    QList<OrdenAgenda> ordenesAgenda;
};
