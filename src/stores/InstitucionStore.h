#pragma once

#include "platform/db/Value.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// What the book pages of the import take from an institution: its name,
// diocese, and the province and town of its address.
struct FichaInstitucion {
    QString Nombre;
    QString Diocesis;
    qint32 IDProvincia = 0;
    qint32 IDMunicipio = 0;
};

// What a document prints of the institution that issues it: kind and name,
// address with town and province, diocese, priest and archivist; "" for
// Null.
struct MembreteInstitucion {
    QString InstitucionTipo;
    QString InstitucionNombre;
    QString Domicilio;
    QString CP;
    QString Poblacion;
    QString Provincia;
    QString Diocesis;
    QString Parroco;
    QString EncargadoArchivo;
};

// The institutions of the parish database (`Institucion`) and their links
// to the companies of the accounting module (`Contab_Enlace_Institucion`).
// Their removal with all that depends on them is EliminacionInstitucion.
class InstitucionStore {
public:
    static inline const QString kTabla = QStringLiteral("Institucion");

    explicit InstitucionStore(db::Connection& conLocal) : m_con(conLocal) {}

    bool Existe(qint32 idInstitucion) const;
    // How many institutions there are.
    qint64 Cuantas() const;
    // Nothing when the institution has no row.
    std::optional<QString> Nombre(qint32 idInstitucion) const;
    // Whether a mail operation of the institution failed or was left
    // unfinished (an empty flag, on older rows, is none); nothing when the
    // institution has no row.
    std::optional<bool> ErrorCorreo(qint32 idInstitucion) const;

    // Nothing when the institution has no row.
    std::optional<MembreteInstitucion> Membrete(qint64 idInstitucion) const;
    // Nothing when the institution has no row or no town with a province.
    std::optional<FichaInstitucion> Ficha(qint32 idInstitucion) const;
    // The institutions (id, name): all, as stored; or those with a donation
    // account, by name.
    QList<QPair<qint64, QString>> Todas() const;
    QList<QPair<qint64, QString>> ConCuentaDonativos() const;

    // Whether some institution holds none of the donations add-in's data
    // (person in charge, collection day, delegation, CIF), or none of the
    // parish management's (parish priest, archivist, diocese, vicariate).
    bool HaySinDatosVodidazaz() const;
    bool HaySinDatosGestionParroquial() const;

    // Some institution is linked to the company's accounting.
    bool HayEnlaceConEmpresa(qint32 idEmpresa) const;
    // The first company the institution is linked to, if any.
    std::optional<qint64> EmpresaEnlazada(qint32 idInstitucion) const;
    // The institutions linked to the company, or (`otras`) to any company
    // but it.
    QList<qint64> EnlazadasConEmpresa(qint32 idEmpresa, bool otras) const;
    // Hands the institutions' link over to company `idEmpresa`, in one write
    // that announces `Contab_Enlace_Institucion` and `Contab_Enlace_Padron`:
    // each sub-account of the institution's link and of its donors' links
    // becomes `subcuentaEn(old sub-account)` (Null for none).
    void PasarEnlaces(const QList<qint64>& instituciones, qint32 idEmpresa,
                      const std::function<db::Value(const db::Value&)>& subcuentaEn);

    // The pick lists of the record dialogs (id, text): the institutions by
    // name; the towns by name, each with its province.
    static QString ConsultaNombres();
    static QString ConsultaMunicipios();

    // What the locking service runs to learn that the institution still
    // exists, and which link rows it locks.
    static QString ConsultaExiste(qint32 idInstitucion);
    static QString ConsultaEnlacesContables(qint32 idInstitucion);

private:
    db::Connection& m_con;
};
