#pragma once

#include "stores/PersonaInforme.h"
#include "stores/FiltroInforme.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The totals of one institution and kind of donation.
struct TotalDonativos {
    QString Institucion;
    QString TipoDonativo;
    qint64 Numero = 0;
    double Caja = 0;
    double Banco = 0;
    double Total = 0;
};

// A donation as an import writes it.
struct DonativoNuevo {
    qint64 CodPersonaDonativo = 0;
    qint64 CodInstitucion = 0;
    qint64 CodTipoDonativo = 0;
    QString Descripcion;
    vb::Currency Importe; // pesetas
    double ImporteEur = 0;
    bool PagoBanco = false;
};

// The donations (`Donativo`): the reads of the donation lists and the
// donations an import adds. Writes announce "Donativo".
class DonativoStore {
public:
    static inline const QString kTabla = QStringLiteral("Donativo");

    explicit DonativoStore(db::Connection& conLocal) : m_con(conLocal) {}

    // The donations the filter keeps (conditions on the donation, its donor
    // `Padron`, institution and type), by donor's surnames and name, with
    // the amount in pesetas or euros and the donor and type keys.
    QList<DonativoInforme> ConDonante(bool pesetas, const FiltroInforme& filtro) const;
    // The count and sums, at the office, through the bank and together, of
    // each institution and kind of donation, by their names.
    QList<TotalDonativos> Totales(bool pesetas, const FiltroInforme& filtro) const;

    // Adds the donation (inside the caller's write, when there is one).
    qint64 Anadir(const DonativoNuevo& donativo);

private:
    db::Connection& m_con;
};
