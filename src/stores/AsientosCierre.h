#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}

// The entries a year's close writes, as Spanish accounting keeps them: the
// closed year's regularization (every sub-account of groups 6 and 7 brought
// to nothing against the result sub-account, 129) and the next year's
// opening entry (every balance-sheet balance of the closed year, group 1 to
// 5, 129 with the result among them). Both are recorded in the program's own
// bookkeeping (`__duz_asiento_cierre`, made on first use inside the close's
// write), so that reopening removes exactly what the close wrote and never an
// entry typed by hand, whatever its concept.
class AsientosCierre {
public:
    explicit AsientosCierre(db::Connection& conContabilidad) : m_con(conContabilidad) {}

    // Inside the close's write, before the next year's chart is copied:
    // the regularization of `empresa` (none when groups 6 and 7 are at
    // nothing already, as after one typed by hand), the result sub-account
    // made when the company has none.
    void Regularizar(qint64 empresa);
    // Inside the close's write, once `siguiente` has the closed year's
    // chart: its opening entry with the balances of `empresa`.
    void Abrir(qint64 empresa, qint64 siguiente);
    // What the close of `empresa` wrote, removed (its entries and their
    // lines, wherever they lie); the number of entries removed.
    int Quitar(qint64 empresa);

    // The regularization entries the close wrote, which the profit and loss
    // leaves out: it shows what the year moved. "" when none was ever
    // written; otherwise a condition on `Asiento.IDAsiento` with no values
    // to bind.
    static QString SinRegularizacion(db::Connection& con);

private:
    qint64 Escribir(qint64 empresa, qint64 cerrada, const char* clase, const QString& fecha, const QString& concepto,
                    qint64 numero);

    db::Connection& m_con;
};
