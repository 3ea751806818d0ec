#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

// The codes of a branch and of its bank.
struct CodigosSucursal {
    QString banco;
    QString sucursal;
};

// An account of a bank with the codes that make its control digits.
struct CuentaBanco {
    qint64 IDCuenta = 0;
    QString NumCuenta;
    QString CodigoBanco;
    QString CodigoSucursal;
    QString DC; // the control digits stored now
};

// The banks (`Banco`) with their branches (`Sucursal`) and accounts
// (`Cuenta`). The banks add-in writes banks and branches; the program
// writes the accounts' control digits. Their removal with what depends on
// them is EliminacionBanco.
class BancoStore {
public:
    static inline const QString kTablaCuentas = QStringLiteral("Cuenta");

    explicit BancoStore(db::Connection& conLocal) : m_con(conLocal) {}

    bool Existe(qint32 idBanco) const;
    // The bank with code `codigo`, added with `nombre` when there is none;
    // its id. The branch with code `codigo` of bank `idBanco`, added when
    // there is none; its id and whether it was added. Both inside the
    // caller's write, when there is one.
    qint64 BancoConCodigo(const QString& codigo, const QString& nombre);
    QPair<qint64, bool> SucursalConCodigo(qint64 idBanco, const QString& codigo);
    // Adds an account at branch `idSucursal` and charges the donations of
    // kind `idTipoDonativo` of donor `idPadron` to it (inside the caller's
    // write, when there is one).
    void AnadirCuentaDonante(qint64 idPadron, qint64 idTipoDonativo, qint64 idSucursal, const QString& numCuenta,
                             const QString& dc);
    // Whether the donor has an account for that kind of donation.
    bool TieneCuentaDonante(qint64 idPadron, qint64 idTipoDonativo) const;
    // Nothing when the bank has no row.
    std::optional<QString> Nombre(qint32 idBanco) const;

    // The codes of a branch and its bank; nothing when the branch or its
    // bank is gone.
    std::optional<CodigosSucursal> Codigos(qint64 idSucursal) const;
    // The bank with that code, and the bank's branch with that code; nothing
    // when there is none.
    std::optional<qint64> IdBanco(const QString& codigo) const;
    std::optional<qint64> IdSucursal(qint64 idBanco, const QString& codigo) const;
    // Every branch (id, "bank code-branch code  bank name"), by the codes.
    QList<QPair<qint64, QString>> Sucursales() const;
    // The bank's branches that accounts or presenters use (IDSucursal,
    // Codigo), by code: a recordset, because the bank add-in's dialog member
    // takes one.
    db::Recordset SucursalesNoEliminables(qint32 idBanco) const;

    // The accounts of the bank's branches, by id.
    QList<CuentaBanco> Cuentas(qint32 idBanco) const;
    // Writes each account's control digits (id, digits) in one transaction.
    void GuardarDigitosControl(const QList<QPair<qint64, QString>>& digitos);
    // Works the control digits of every account of the bank out again from
    // the codes stored now (`calcular`: nothing when the codes give none)
    // and writes those that differ, in one write: a savepoint of the
    // caller's transaction when there is one, so that new bank or branch
    // codes and the digits they imply commit together (the bank dialog calls
    // it inside its own write). Gives the accounts that got no digits; they
    // keep theirs. `progreso`, when given, is told the number of accounts
    // first (hechas 0), then each account worked out.
    QList<CuentaBanco> RecalcularDigitosControl(qint32 idBanco,
                                                const std::function<std::optional<QString>(const CuentaBanco&)>& calcular,
                                                const std::function<void(int hechas, int total)>& progreso = {});

    // The account of each donor and donation type (key: donor, type) that
    // the bank is asked to charge: the first one recorded whose branch and
    // bank are there. A donor and type whose recorded accounts are all gone
    // (or whose branch or bank is) map to nothing.
    QHash<QPair<qint64, qint64>, std::optional<CuentaBanco>> CuentasDonantes() const;
    // An account number at branch `idSucursal` with its bank's and branch's
    // codes; nothing when the branch or its bank is gone.
    std::optional<CuentaBanco> EnSucursal(qint64 idSucursal, const QString& numCuenta, const QString& dc) const;

    // What the locking service runs to learn that the bank still exists,
    // and which branch rows it locks.
    static QString ConsultaExiste(qint32 idBanco);
    static QString ConsultaSucursales(qint32 idBanco);

private:
    db::Connection& m_con;
};
