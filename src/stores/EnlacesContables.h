#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// What the parish database links to in the accounting database
// (`Contab_Enlace_Institucion`, `Contab_Enlace_Bancos`,
// `Contab_Enlace_Padron`): the companies and sub-accounts of the links, each
// with the institution that holds it. The two files are separate: a restore
// of one of them alone can leave a link pointing at a company or
// sub-account the other file no longer has.
class EnlacesContables {
public:
    // One link whose company or sub-account the accounting file lacks.
    struct SinDestino {
        QString institucion; // its name, or its number when it has none
        QString que;         // "la empresa de contabilidad nº 12", "la subcuenta nº 40 (caja)"
    };

    // Reads the links of the parish database `parroquia`.
    explicit EnlacesContables(db::Connection& parroquia);

    // The links whose company or sub-account `contabilidad` does not hold.
    QList<SinDestino> SinDestinoEn(db::Connection& contabilidad) const;
    // Keeps the counters of `contabilidad`'s companies and sub-accounts above
    // every company and sub-account the links name, so that no new row takes
    // an id a link still names.
    void ReservarIds(db::Connection& contabilidad) const;
    // The highest company and sub-account ids the links name.
    qint64 MayorEmpresa() const;
    qint64 MayorSubcuenta() const;

private:
    struct Enlace {
        QString institucion;
        qint64 id = 0;
        bool empresa = false; // else a sub-account
        QString papel;        // what the sub-account is for
    };
    QList<Enlace> m_enlaces;
};
