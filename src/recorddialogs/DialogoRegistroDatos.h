#pragma once

#include "platform/db/Value.h"
#include "recorddialogs/DialogoRegistroDefinicion.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/CambioRechazado.h"
#include "stores/CertificadoEmitido.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace widgets {

// One record being edited, without any window: its rows as read (or empty
// for a new record), the values the user gives them, the dependent records
// kept in memory, and the writing of all of it in one transaction.
//
// Every row is re-read inside the write transaction before anything is
// written: a row that another workstation deleted or changed since it was
// read (in a column this record reads) stops the write with a message naming
// the field, and so does a reference to a row deleted meanwhile. Values are
// always bound; table and column names come from the definition.
//
// Every refusal is a DialogoRegistroError; database failures are vb::VbError.
class DialogoRegistroDatos {
public:
    explicit DialogoRegistroDatos(std::shared_ptr<const DefinicionRegistro> definicion, MonedaRegistro moneda = {});

    const DefinicionRegistro& Definicion() const { return *m_definicion; }
    std::shared_ptr<const DefinicionRegistro> DefinicionCompartida() const { return m_definicion; }
    const MonedaRegistro& Moneda() const { return m_moneda; }

    // A new record: empty values, then the owner's `alCrear`.
    void Nuevo();
    // Reads record `id` with its sections and dependent records; a record
    // that is not there is refused.
    void Cargar(db::Connection& con, qint64 id);

    bool EsNuevo() const { return !m_filas.empty() && !m_filas[0].existia; }
    // The key of the main row (0 while new) and of a section's row.
    qint64 Id() const { return Clave(0); }
    qint64 Clave(int seccion) const;
    // A dependent record given new values in memory since it was read.
    bool Modificado() const { return m_modificado; }

    // Stored values, by column; for columns no field edits (links, derived values).
    db::Value Valor(const QString& columna, int seccion = 0) const;
    void EstablecerValor(const QString& columna, const db::Value& valor, int seccion = 0);
    // Whether a column is given a value other than the one read: always
    // for a row not yet written.
    bool Cambiado(const QString& columna, int seccion = 0) const;

    // A field as its editor shows it: texts, dates dd/mm/yyyy, numbers, amounts
    // in the working currency; check boxes; the key of a reference (0: none).
    QString Texto(int campo) const;
    bool Marcado(int campo) const;
    qint64 Referencia(int campo) const;
    // Takes what the user gave a field. A text equal to what the field
    // shows changes nothing (an untouched field keeps its stored value). A
    // value that cannot be stored is refused naming the field. A reference
    // of -1 is a text that matches none of the rows offered.
    void EstablecerTexto(int campo, const QString& texto);
    // A new record takes the text the user typed before asking for it (in
    // a reference box that had no such row, in a search): into `columna`,
    // or when none is named into the first text field that can hold it
    // (long enough; digits for a field of digits). False when none can.
    bool LlevarTextoEscrito(const QString& texto, const QString& columna = {});
    void EstablecerMarcado(int campo, bool marcado);
    void EstablecerReferencia(int campo, qint64 clave);
    // Refuses the first required field (in the order of the fields) left empty.
    void Validar() const;
    // The date fields of what has already happened (`pasada`) that hold a
    // date after `hoy` typed or changed since the record was read, in the
    // order of the fields.
    QList<int> FechasPorVenir(const QDate& hoy) const;
    // «Etiqueta», with the box it is in when that is not the main one.
    QString NombreCampo(int campo) const;

    // Shared rows (Referida, compartida) the user changed while other
    // records use them too; the dialog asks whether the change is for all.
    QList<int> CompartidasCambiadas() const;
    int OtrosUsos(int seccion) const { return m_otrosUsos.value(seccion); }
    void DecidirCompartida(int seccion, bool paraTodos);

    // The record this one is edited inside, as its dialog shows it at the
    // moment this one was opened (the branch of an account, with its bank as
    // its own owner); nullptr otherwise. The owner's hooks read it to work
    // out values from what is not written yet. Not kept in the owner's list.
    const DialogoRegistroDatos* Propietario() const { return m_propietario.get(); }
    void EstablecerPropietario(std::shared_ptr<const DialogoRegistroDatos> propietario)
    {
        m_propietario = std::move(propietario);
    }

    // Dependent records of list `detalle`, in memory until the record is written.
    int Filas(int detalle) const;
    const DialogoRegistroDatos& Fila(int detalle, int fila) const;
    // A new dependent record, not yet in the list.
    DialogoRegistroDatos FilaNueva(int detalle) const;
    void AnadirFila(int detalle, const DialogoRegistroDatos& fila);
    void ReemplazarFila(int detalle, int fila, const DialogoRegistroDatos& nueva);
    // Why row `fila` of list `detalle` may not be removed ("" when it may):
    // its owner marked it as not deletable, or its own definition refuses
    // its deletion. A new row may always go.
    QString PorQueNoQuitar(db::Connection& con, int detalle, int fila) const;
    // Refuses a row its owner marked as not deletable.
    void QuitarFila(int detalle, int fila);
    // Whether a list of dependent records has a row added, given new values
    // or removed since the record was read.
    bool DetallesCambiados() const;
    void MarcarNoEliminables(int detalle, const QSet<qint64>& claves);

    // Refuses what the data's own rules keep as it is (a receipt that an
    // issued certificate covers keeps its date and amount): the first row,
    // its dependent records' included, whose changes RegistroStore refuses,
    // naming the field or, for a dependent record, its list. Reads only; the
    // write refuses the same again, with what is stored by then.
    void ComprobarCambios(db::Connection& con) const;
    // The certificates the record's changes would issue again (a certified
    // donor's or institution's identity corrected), one entry per row that
    // does; none when no such change is made. Reads only.
    QList<CertificadoEmitido::Reemision> Reemisiones(db::Connection& con) const;
    // The user agreed to issue again these certificates (as printed): the
    // write records it, and refuses one that is not among them.
    void AceptarReemision(const QStringList& numeros) { m_reemisionAceptada = numeros; }
    // Writes the record, its sections and its dependent records in one
    // transaction. On a refusal or a failure nothing is written and this
    // object is as it was; on success it holds the written state (new keys).
    void Escribir(db::Connection& con);
    // Why the loaded record may not be deleted ("" when it may).
    QString PorQueNoEliminar(db::Connection& con) const;
    // Deletes the record with its sections, its dependent records and the
    // shared rows nothing else uses, in one transaction; a refusal of its
    // definition is a DialogoRegistroError.
    void Eliminar(db::Connection& con);

private:
    struct FilaSeccion {
        QMap<QString, db::Value> valores;
        QMap<QString, db::Value> originales;
        bool existia = false;
        qint64 clave = 0;
    };
    struct ListaDetalle {
        std::vector<DialogoRegistroDatos> filas;
        std::vector<DialogoRegistroDatos> eliminadas;
        QSet<qint64> noEliminables;
    };

    const CampoRegistro& CampoEn(int campo) const;
    FilaSeccion& FilaDe(int seccion);
    const FilaSeccion& FilaDe(int seccion) const;
    QStringList ColumnasSeccion(int seccion) const;
    // What a write of the section's row sets: every column but its key.
    QPair<QStringList, QList<db::Value>> ValoresAEscribir(int seccion) const;
    DialogoRegistroError Rechazo(const CambioRechazado& cambio, int seccion) const;
    void VaciarSeccion(int seccion);
    void CargarSeccion(db::Connection& con, int seccion, qint64 clave);
    void CargarDetalles(db::Connection& con);
    QString NombreRegistro() const;

    void EscribirEnTransaccion(db::Connection& con);
    void ComprobarSinCambios(db::Connection& con) const;
    void ComprobarReferencias(db::Connection& con) const;
    void EscribirSeccion(db::Connection& con, int seccion);
    void EscribirDetalles(db::Connection& con);
    void EliminarEnTransaccion(db::Connection& con);
    void EliminarSeccion(db::Connection& con, int seccion);

    std::shared_ptr<const DefinicionRegistro> m_definicion;
    MonedaRegistro m_moneda;
    std::vector<FilaSeccion> m_filas;
    std::vector<ListaDetalle> m_detalles;
    QMap<int, int> m_otrosUsos;
    QSet<int> m_compartidasParaTodos;
    std::shared_ptr<const DialogoRegistroDatos> m_propietario;
    bool m_modificado = false;
    QStringList m_reemisionAceptada;
};

} // namespace widgets
