#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <tuple>

namespace db {
class Connection;
}

// A heading of the structure, or an account under one, as the structure
// tree shows it.
struct NodoEstructura {
    qint64 IDEstructura = 0;
    QString Codigo;
    QString Descripcion;
};

// A heading of the structure as the accounting reports read it.
struct EpigrafeInforme {
    qint64 IDEstructura = 0;
    QString Codigo;
    QString Descripcion;
    qint64 Naturaleza = 0;
    QString DescripcionNaturaleza; // read by EpigrafesEmpresa only
    // The codes of the headings a total heading adds ("AB+AD"), trimmed;
    // "" for any other heading.
    QString Formula;
};

// A sub-account's budget in one currency.
struct PresupuestoCuenta {
    QString Codigo;
    QString Descripcion;
    double Presupuesto = 0;
};

// The chart of accounts of the accounting database (`Cuenta`, with the
// natures of the structure's headings, `Naturaleza`, and the headings'
// accounts, `Rel_Estructura_Cuenta`).
class CuentaStore {
public:
    explicit CuentaStore(db::Connection& conContabilidad) : m_con(conContabilidad) {}

    // The id of the account with that code in the company; nothing when it
    // has none.
    std::optional<qint32> IdCuenta(const QString& codigo, qint32 idEmpresa) const;
    // The id of the company's sub-account with that code; nothing when it
    // has none.
    std::optional<qint64> IdSubcuenta(const QString& codigo, qint32 idEmpresa) const;
    // The id of the nature with that description.
    std::optional<qint32> IdNaturaleza(const QString& descripcion) const;

    // The company's headings of a nature, by code; and the accounts under
    // them (`IDEstructura` their heading), by code.
    QList<NodoEstructura> Epigrafes(qint64 idEmpresa, int naturaleza) const;
    QList<NodoEstructura> CuentasDeEpigrafes(qint64 idEmpresa, int naturaleza) const;
    // The company's sub-accounts (id, code, description), by code.
    QList<std::tuple<qint64, QString, QString>> Subcuentas(qint64 idEmpresa) const;

    // The headings of a company's document (1 balance sheet, 2 profit and
    // loss), by code, or by nature and code (`porNaturaleza`); every heading
    // of the company with its nature's description, by document, nature and
    // code; and the accounts of the document's headings (heading id, account
    // code).
    QList<EpigrafeInforme> EpigrafesDocumento(qint64 idEmpresa, int documento, bool porNaturaleza) const;
    QList<EpigrafeInforme> EpigrafesEmpresa(qint64 idEmpresa) const;
    QList<QPair<qint64, QString>> CuentasDeDocumento(qint64 idEmpresa, int documento) const;
    // The company's sub-accounts with a budget (any but "0"), by code, their
    // budget in pesetas or euros (0 for Null or blank).
    QList<PresupuestoCuenta> Presupuestos(qint64 idEmpresa, bool pesetas) const;

    // "Código - Descripción" of an account; nothing when it is gone.
    std::optional<QPair<QString, QString>> CodigoYDescripcion(qint64 idCuenta) const;
    // The code of a heading of the structure; nothing when it is gone.
    std::optional<QString> CodigoEpigrafe(qint64 idEstructura) const;
    // A sub-account's budget back to "0" in both currencies (no budget);
    // false when the sub-account is gone.
    bool QuitarPresupuesto(qint64 idCuenta);
    // Gives heading `idEstructura` the company's account `idCuenta` (once)
    // and answers the account's code; nothing, changing nothing, when the
    // account (of that company) or the heading is gone.
    std::optional<QString> AsignarAEpigrafe(qint64 idEstructura, qint64 idCuenta, qint64 idEmpresa);
    // Takes the company's account with that code from the heading.
    void DesasignarDeEpigrafe(qint64 idEstructura, const QString& codigo, qint64 idEmpresa);

    // Why the company's chart has no place for a sub-account of this code,
    // "" when it has one. Its place is the account with the longest code
    // that begins its code; there is none when no account does, or when
    // that account is broken down into others (629 into 6293…6299) and the
    // code lies in none of them: the structure's headings take accounts,
    // and such a sub-account would fall under no heading.
    QString SinCuentaDeSubcuenta(qint64 idEmpresa, const QString& codigo) const;
    // Another account of the company (any but `excepto`) has the code.
    bool CodigoUsado(qint64 idEmpresa, const QString& codigo, qint64 excepto) const;
    // Journal lines or predefined ones use the account.
    bool TieneApuntes(qint64 idCuenta) const;
    // The account leaves every heading (before it is deleted).
    void QuitarDeEpigrafes(qint64 idCuenta);

    // Another heading of the company's document (any but `excepto`) has
    // the code.
    bool CodigoEpigrafeUsado(qint64 idEmpresa, qint64 idDocumento, const QString& codigo, qint64 excepto) const;
    // The level of a heading's code: how many headings of the document its
    // code lies under (each shorter beginning of it that is one).
    qint64 NivelEpigrafe(qint64 idEmpresa, qint64 idDocumento, const QString& codigo) const;
    // Another heading of the document lies under this code.
    bool TieneEpigrafesDebajo(qint64 idEmpresa, qint64 idDocumento, const QString& codigo, qint64 idEstructura) const;
    // The heading's accounts leave it (before it is deleted).
    void QuitarCuentasDeEpigrafe(qint64 idEstructura);

    // The pick lists of the accounting's choice dialogs (id, "Código -
    // Descripción", by code): the company's sub-accounts without a budget,
    // and its accounts not yet under the heading.
    static QString ConsultaSinPresupuesto(qint64 idEmpresa);
    static QString ConsultaSinAsignar(qint64 idEmpresa, qint64 idEstructura);
    // The company's sub-accounts, which an entry line may use.
    static QString ConsultaSubcuentas(qint64 idEmpresa);

private:
    db::Connection& m_con;
};
