#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// A receipt as a printed cash receipt shows it: its donation, donor and
// institution, texts as stored ("" for Null), the donor's and the
// institution's town and province "" when they have none.
struct ReciboImpresion {
    QString NumeroRecibo;
    double Importe = 0;  // in the currency asked for; 0 for Null
    QString Fecha;       // "yyyymmdd" as stored
    QString Donativo;
    QString Persona_Nombre;
    QString Persona_PrimerApellido;
    QString Persona_SegundoApellido;
    // A legal person or another entity, named by its name alone.
    bool Persona_Entidad = false;
    QString Persona_Domicilio;
    QString Persona_NIF;
    QString Persona_CP;
    QString Persona_Poblacion;
    QString Persona_Provincia;
    QString InstitucionTipo;
    QString InstitucionNombre;
    QString Institucion_Domicilio;
    QString Institucion_CIF;
    QString Institucion_CP;
    QString Institucion_Poblacion;
    QString Institucion_Provincia;
};

// The receipts of donations (`Recibo`), read for printing, and the kinds of
// donation (`Tipo_Donativo`).
class ReciboStore {
public:
    static inline const QString kTabla = QStringLiteral("Recibo");

    explicit ReciboStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The receipts among `ids` paid at the parish office (not through the
    // bank), by donor's surnames and name and then receipt number, with the
    // amount in pesetas or in euros. No ids: no receipts.
    QList<ReciboImpresion> DeCaja(const QList<qint32>& ids, bool pesetas) const;

    // Every kind of donation (id, description), by description.
    QList<QPair<qint64, QString>> TiposDonativo() const;

private:
    db::Connection& m_con;
};
