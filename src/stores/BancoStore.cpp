#include "stores/BancoStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/FilasClave.h"
#include "stores/Escritura.h"

bool BancoStore::Existe(qint32 idBanco) const
{
    return !m_con.Query(QStringLiteral("SELECT IDBanco FROM Banco WHERE IDBanco = ?"), {idBanco}).isEOF();
}

namespace {

// The id of the first row the query finds; 0 for none.
qint64 Buscar(db::Connection& con, const QString& sql, const QList<db::Value>& valores)
{
    db::Recordset rs = con.Query(sql, valores);
    return rs.isEOF() ? 0 : rs.value(0).toInt64();
}

} // namespace

qint64 BancoStore::BancoConCodigo(const QString& codigo, const QString& nombre)
{
    const qint64 id = Buscar(m_con, QStringLiteral("SELECT IDBanco FROM Banco WHERE Codigo = ?"), {codigo});
    if (id != 0)
        return id;
    Escritura escritura(m_con, {QStringLiteral("Banco")});
    m_con.Exec(QStringLiteral("INSERT INTO Banco (Codigo, Nombre) VALUES (?, ?)"), {codigo, nombre});
    const qint64 nuevo = m_con.LastInsertId();
    escritura.Commit();
    return nuevo;
}

QPair<qint64, bool> BancoStore::SucursalConCodigo(qint64 idBanco, const QString& codigo)
{
    const qint64 id = Buscar(m_con, QStringLiteral("SELECT IDSucursal FROM Sucursal WHERE CodBanco = ? AND Codigo = ?"),
                             {idBanco, codigo});
    if (id != 0)
        return {id, false};
    Escritura escritura(m_con, {QStringLiteral("Sucursal")});
    m_con.Exec(QStringLiteral("INSERT INTO Sucursal (CodBanco, Codigo) VALUES (?, ?)"), {idBanco, codigo});
    const qint64 nueva = m_con.LastInsertId();
    escritura.Commit();
    return {nueva, true};
}

void BancoStore::AnadirCuentaDonante(qint64 idPadron, qint64 idTipoDonativo, qint64 idSucursal,
                                     const QString& numCuenta, const QString& dc)
{
    Escritura escritura(m_con, {kTablaCuentas, QStringLiteral("PersonaDonativo_TipoDonativo_Cuenta")});
    m_con.Exec(QStringLiteral("INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (?, ?, ?)"),
               {idSucursal, numCuenta, dc});
    m_con.Exec(QStringLiteral("INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, "
                              "CodTipoDonativo, CodCuenta) VALUES (?, ?, ?)"),
               {idPadron, idTipoDonativo, m_con.LastInsertId()});
    escritura.Commit();
}

bool BancoStore::TieneCuentaDonante(qint64 idPadron, qint64 idTipoDonativo) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT COUNT(*) FROM PersonaDonativo_TipoDonativo_Cuenta WHERE "
                                                  "CodPersonaDonativo = ? AND CodTipoDonativo = ?"),
                                   {idPadron, idTipoDonativo});
    return !rs.isEOF() && rs.value(0).toInt64() > 0;
}

std::optional<QString> BancoStore::Nombre(qint32 idBanco) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Nombre FROM Banco WHERE IDBanco = ?"), {idBanco});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

QList<CuentaBanco> BancoStore::Cuentas(qint32 idBanco) const
{
    QList<CuentaBanco> cuentas;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDCuenta, NumCuenta, Banco.Codigo, Sucursal.Codigo, DC "
                                                       "FROM Cuenta, Sucursal, Banco "
                                                       "WHERE Cuenta.CodSucursal = Sucursal.IDSucursal "
                                                       "AND Sucursal.CodBanco = Banco.IDBanco AND Banco.IDBanco = ? "
                                                       "ORDER BY IDCuenta"),
                                        {idBanco});
         !rs.isEOF(); rs.MoveNext())
        cuentas.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                        rs.value(4).toString()});
    return cuentas;
}

void BancoStore::GuardarDigitosControl(const QList<QPair<qint64, QString>>& digitos)
{
    QList<QList<db::Value>> filas;
    for (const auto& [id, dc] : digitos)
        filas.append({dc, id});
    EscribirFilas(m_con, kTablaCuentas, QStringLiteral("UPDATE Cuenta SET DC = ? WHERE IDCuenta = ?"), filas);
}

QList<CuentaBanco> BancoStore::RecalcularDigitosControl(
    qint32 idBanco, const std::function<std::optional<QString>(const CuentaBanco&)>& calcular,
    const std::function<void(int hechas, int total)>& progreso)
{
    const QList<CuentaBanco> cuentas = Cuentas(idBanco);
    if (cuentas.isEmpty())
        return {};
    if (progreso)
        progreso(0, int(cuentas.size()));
    QList<CuentaBanco> sinDigitos;
    QList<QPair<qint64, QString>> digitos;
    int hechas = 0;
    for (const CuentaBanco& cuenta : cuentas) {
        const std::optional<QString> dc = calcular(cuenta);
        if (!dc)
            sinDigitos.append(cuenta);
        else if (*dc != cuenta.DC)
            digitos.append({cuenta.IDCuenta, *dc});
        if (progreso)
            progreso(++hechas, int(cuentas.size()));
    }
    GuardarDigitosControl(digitos);
    return sinDigitos;
}

QString BancoStore::ConsultaExiste(qint32 idBanco)
{
    return QStringLiteral("SELECT IdBanco FROM Banco WHERE IdBanco=") + QString::number(idBanco);
}

QString BancoStore::ConsultaSucursales(qint32 idBanco)
{
    return QStringLiteral("SELECT IdSucursal FROM Sucursal WHERE codBanco=") + QString::number(idBanco);
}

QHash<QPair<qint64, qint64>, std::optional<CuentaBanco>> BancoStore::CuentasDonantes() const
{
    QHash<QPair<qint64, qint64>, std::optional<CuentaBanco>> cuentas;
    for (db::Recordset rs = m_con.Execute(QStringLiteral(
             "SELECT PTC.CodPersonaDonativo, PTC.CodTipoDonativo, Cuenta.IDCuenta, Cuenta.NumCuenta, Banco.Codigo, "
             "Sucursal.Codigo, Cuenta.DC, Banco.IDBanco FROM ((PersonaDonativo_TipoDonativo_Cuenta AS PTC "
             "LEFT JOIN Cuenta ON Cuenta.IDCuenta = PTC.CodCuenta) "
             "LEFT JOIN Sucursal ON Sucursal.IDSucursal = Cuenta.CodSucursal) "
             "LEFT JOIN Banco ON Banco.IDBanco = Sucursal.CodBanco ORDER BY PTC.IDPTC"));
         !rs.isEOF(); rs.MoveNext()) {
        const auto numero = [&rs](int i) { return rs.value(i).isNull() ? qint64(0) : rs.value(i).toInt64(); };
        const QPair<qint64, qint64> clave{numero(0), numero(1)};
        std::optional<CuentaBanco>& cuenta = cuentas[clave];
        if (cuenta || rs.value(7).isNull())
            continue;
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
        cuenta = CuentaBanco{rs.value(2).toInt64(), texto(3), texto(4), texto(5), texto(6)};
    }
    return cuentas;
}

std::optional<CuentaBanco> BancoStore::EnSucursal(qint64 idSucursal, const QString& numCuenta, const QString& dc) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Banco.Codigo, Sucursal.Codigo FROM Sucursal, Banco "
                                                  "WHERE Sucursal.CodBanco = Banco.IDBanco AND Sucursal.IDSucursal = ?"),
                                   {idSucursal});
    if (rs.isEOF())
        return std::nullopt;
    return CuentaBanco{0, numCuenta, rs.value(0).toString(), rs.value(1).toString(), dc};
}

std::optional<CodigosSucursal> BancoStore::Codigos(qint64 idSucursal) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Banco.Codigo, Sucursal.Codigo FROM Sucursal, Banco "
                                                  "WHERE Sucursal.CodBanco = Banco.IDBanco AND Sucursal.IDSucursal = ?"),
                                   {db::Value(idSucursal)});
    if (rs.isEOF())
        return std::nullopt;
    return CodigosSucursal{rs.value(0).toString(), rs.value(1).toString()};
}

QList<QPair<qint64, QString>> BancoStore::Sucursales() const
{
    return LeerFilasClave(
        m_con.Execute(QStringLiteral("SELECT Sucursal.IDSucursal, Banco.Codigo & '-' & Sucursal.Codigo & '  ' & Banco.Nombre "
                                     "FROM Sucursal, Banco WHERE Sucursal.CodBanco = Banco.IDBanco "
                                     "ORDER BY Banco.Codigo, Sucursal.Codigo")));
}

db::Recordset BancoStore::SucursalesNoEliminables(qint32 idBanco) const
{
    return m_con.Query(QStringLiteral("SELECT IDSucursal, Codigo FROM Sucursal WHERE CodBanco = ? AND "
                                      "(IDSucursal IN (SELECT CodSucursal FROM Cuenta) OR "
                                      "IDSucursal IN (SELECT CodSucursal FROM Presentador)) "
                                      "ORDER BY Codigo"),
                       {db::Value(idBanco)});
}

namespace {

std::optional<qint64> PrimeraClave(db::Recordset rs)
{
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toInt64();
}

} // namespace

std::optional<qint64> BancoStore::IdBanco(const QString& codigo) const
{
    return PrimeraClave(m_con.Query(QStringLiteral("SELECT IDBanco FROM Banco WHERE Codigo = ?"), {codigo}));
}

std::optional<qint64> BancoStore::IdSucursal(qint64 idBanco, const QString& codigo) const
{
    return PrimeraClave(
        m_con.Query(QStringLiteral("SELECT IDSucursal FROM Sucursal WHERE CodBanco = ? AND Codigo = ?"), {idBanco, codigo}));
}
