#include "stores/EmisionesStore.h"

#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/Counters.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/vb/VbError.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/LotesIds.h"
#include "stores/ReciboStore.h"
#include "stores/TrasvaseStore.h"

#include <QSet>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

const QString kRegistro = QStringLiteral("__duz_certificado_emitido");
// The tables where the program records what happened to its certificates.
const QString kApuntes = QStringLiteral("__duz_certificado");

using Clave = std::tuple<qint64, qint64, int>;

const QHash<QString, CertificadosReemitidos::Papel> kSinPapeles;

// What the certificates read from the receipts group and sum, in SQLite's
// own ifnull rather than Jet's Nz, which each receipt called four times:
// it gives what Nz gives.
const QString kInstitucion = QStringLiteral("ifnull(Donativo.CodInstitucion, 0)");
const QString kPesetas = QStringLiteral("ifnull(Recibo.Importe, 0)");
const QString kEuros = QStringLiteral("ifnull(Recibo.ImporteEur, 0)");
// A receipt with a certificate number, and one without.
const QString kConNumero = ReciboStore::ConNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"));
const QString kSinNumero = ReciboStore::SinNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"));

Clave ClaveDe(const CertificadoDado& c) { return {c.donante, c.institucion, c.ejercicio}; }

// A row's values as one text, Null told apart from "". `cifras` keeps the
// text of each double met (by its bits): a restore makes one for every
// record it carries, whose amounts repeat, and a double's text is dear.
QString Huella(const QList<db::Value>& fila, QHash<quint64, QString>& cifras)
{
    // Appended in place.
    QString huella;
    for (qsizetype i = 0; i < fila.size(); ++i) {
        if (i > 0)
            huella += QChar(0x1F);
        const db::Value& v = fila[i];
        if (v.isNull()) {
            huella += QChar(0x01);
        } else if (v.type() == db::Value::Kind::Double) {
            const double d = v.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            auto texto = cifras.constFind(bits);
            if (texto == cifras.cend())
                texto = cifras.insert(bits, v.toString());
            huella += texto.value();
        } else {
            huella += v.toString();
        }
    }
    return huella;
}

// Record `f` of `filas`, every column from `desde` on.
QList<db::Value> Fila(const db::RowBlock& filas, int f, int desde = 0)
{
    QList<db::Value> fila;
    fila.reserve(filas.FieldCount() - desde);
    for (int i = desde; i < filas.FieldCount(); ++i)
        fila << filas(i, f);
    return fila;
}

// The certificates of a read grouping receipts by donor, institution and
// year: from column `primera` on, the donor, the institution, the year and
// the totals in pesetas and in euros; `numero`, the column of its number
// (-1: none).
QList<CertificadoDado> Sumados(const db::RowBlock& filas, int numero, int primera)
{
    QList<CertificadoDado> dados;
    dados.reserve(filas.RecordCount());
    for (int f = 0; f < filas.RecordCount(); ++f) {
        const auto valor = [&filas, f, primera](int i) -> const db::Value& { return filas(primera + i, f); };
        CertificadoDado c;
        if (numero >= 0)
            c.numero = filas(numero, f).toString().trimmed();
        c.donante = valor(0).isNull() ? 0 : valor(0).toInt64();
        c.institucion = valor(1).toInt64();
        c.ejercicio = valor(2).isNull() ? 0 : valor(2).toString().toInt();
        c.importe = valor(3).toDouble();
        c.importeEur = valor(4).toDouble();
        dados << c;
    }
    return dados;
}

} // namespace

QList<CertificadoDado> EmisionesStore::DeRecibos(const QHash<QString, CertificadosReemitidos::Papel>* papeles) const
{
    // Read as values, without a recordset: a parish may hold a hundred
    // thousand certificates. Grouped by donor first, so that most of the
    // grouping's comparisons end on whole numbers before the number's
    // collation; the groups are the same, and a donor and institution's
    // certificates still come by number (a later one wins in Registrar).
    QList<CertificadoDado> dados = Sumados(m_con.QueryRows(
        QStringLiteral("SELECT Recibo.NumCertificado, Donativo.CodPersonaDonativo, %1, MIN(Left(Recibo.Fecha, 4)), "
                       "SUM(%2), SUM(%3) FROM Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo "
                       "WHERE %4 GROUP BY Donativo.CodPersonaDonativo, %1, Recibo.NumCertificado")
            .arg(kInstitucion, kPesetas, kEuros, kConNumero),
        {}), 0, 1);
    if (dados.isEmpty())
        return dados;
    if (papeles) {
        // The day of its last print is its last paper's: both are the last
        // print recorded, by day and entry.
        for (CertificadoDado& c : dados)
            if (const auto p = papeles->constFind(CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion));
                p != papeles->cend())
                c.fecha = p->fecha;
        return dados;
    }
    // The day of its last print, from the records of its prints.
    const QHash<QString, QList<CertificadosReemitidos::Evento>> eventos = CertificadosReemitidos(m_con).Leer();
    if (eventos.isEmpty())
        return dados;
    for (CertificadoDado& c : dados) {
        const auto de = eventos.constFind(CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion));
        if (de == eventos.cend())
            continue;
        for (const CertificadosReemitidos::Evento& e : de.value())
            if (e.motivo == CertificadosReemitidos::Motivo::Impreso)
                c.fecha = e.fecha;
    }
    return dados;
}

QList<CertificadoDado> EmisionesStore::Registrados() const
{
    QList<CertificadoDado> dados;
    if (!TrasvaseStore::HayTabla(m_con, kRegistro))
        return dados;
    for (db::Recordset rs = m_con.Execute(QStringLiteral(
             "SELECT NumCertificado, CodPersonaDonativo, CodInstitucion, Ejercicio, Importe, ImporteEur, Fecha "
             "FROM __duz_certificado_emitido ORDER BY rowid"));
         !rs.isEOF(); rs.MoveNext()) {
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
        dados.append({texto(0), rs.value(1).toInt64(), rs.value(2).toInt64(), int(rs.value(3).toInt64()),
                      rs.value(4).isNull() ? 0.0 : rs.value(4).toDouble(),
                      rs.value(5).isNull() ? 0.0 : rs.value(5).toDouble(), texto(6), !rs.value(5).isNull()});
    }
    return dados;
}

QList<CertificadoDado> EmisionesStore::SinNumero(const QList<qint64>& donantes) const
{
    if (donantes.isEmpty())
        return {};
    // A restore asks for the donors handed a certificate: told apart in the
    // scan of the receipts (the "+" keeps SQLite from reading them donor by
    // donor on the donations' index, which costs more than the scan once
    // they are many), only theirs grouped.
    return Sumados(m_con.QueryRows(
        QStringLiteral("SELECT Donativo.CodPersonaDonativo, %1, Left(Recibo.Fecha, 4), SUM(%2), SUM(%3) "
                       "FROM Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo "
                       "WHERE (%4) AND +Donativo.CodPersonaDonativo IN (SELECT value FROM json_each(?)) "
                       "GROUP BY Donativo.CodPersonaDonativo, %1, Left(Recibo.Fecha, 4)")
            .arg(kInstitucion, kPesetas, kEuros, kSinNumero),
        {LotesIds::Json(donantes)}), -1, 0);
}

QList<CertificadoDado> EmisionesStore::DeImpresiones() const
{
    QList<CertificadoDado> dados;
    const QHash<QString, CertificadosReemitidos::Papel> papeles = CertificadosReemitidos(m_con).Papeles();
    for (const CertificadosReemitidos::Papel& p : papeles)
        dados << Dado(p);
    return dados;
}

CertificadoDado EmisionesStore::Dado(const CertificadosReemitidos::Papel& p)
{
    return {p.numero, p.donante, p.institucion, p.ejercicio, p.total, p.totalEur, p.fecha, p.conTotal};
}

QList<CertificadoDado> EmisionesStore::Certificados() const
{
    // A damaged page of the records of prints leaves the receipts' totals:
    // the certificates the receipts hold are read all the same.
    QHash<QString, CertificadosReemitidos::Papel> papeles;
    try {
        papeles = CertificadosReemitidos(m_con).Papeles();
    } catch (const vb::VbError&) {
        return Certificados(nullptr);
    }
    return Certificados(&papeles);
}

QList<CertificadoDado> EmisionesStore::Certificados(const QHash<QString, CertificadosReemitidos::Papel>* papeles) const
{
    QList<CertificadoDado> dados = DeRecibos(papeles);
    if (!papeles)
        papeles = &kSinPapeles;
    // A certificate handed out declared the total of its last paper, which
    // the receipts may no longer sum (a restore took some away).
    std::set<Clave> tenidos;
    for (CertificadoDado& c : dados) {
        tenidos.insert(ClaveDe(c));
        if (const auto p = papeles->constFind(CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion));
            p != papeles->cend() && p->conTotal) {
            c.importe = p->total;
            c.importeEur = p->totalEur;
            c.fecha = p->fecha;
        }
    }
    for (const CertificadoDado& c : Registrados())
        if (!tenidos.contains(ClaveDe(c)))
            dados << c;
    return dados;
}

QSet<QString> EmisionesStore::Entregados() const
{
    QSet<QString> entregados = CertificadosReemitidos(m_con).Impresos();
    for (const CertificadoDado& c : Registrados())
        if (c.Impreso())
            entregados.insert(CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion));
    return entregados;
}

std::optional<CertificadoDado> EmisionesStore::Registrado(qint64 donante, qint64 institucion, int ejercicio) const
{
    if (!TrasvaseStore::HayTabla(m_con, kRegistro))
        return std::nullopt;
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT NumCertificado, Importe, ImporteEur, Fecha FROM "
                                                  "__duz_certificado_emitido WHERE CodPersonaDonativo = ? AND "
                                                  "CodInstitucion = ? AND Ejercicio = ?"),
                                   {donante, institucion, ejercicio});
    if (rs.isEOF())
        return std::nullopt;
    return CertificadoDado{rs.value(0).toString(), donante, institucion, ejercicio,
                           rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble(),
                           rs.value(2).isNull() ? 0.0 : rs.value(2).toDouble(),
                           rs.value(3).isNull() ? QString() : rs.value(3).toString(), !rs.value(2).isNull()};
}

void EmisionesStore::Registrar(const QList<CertificadoDado>& dados)
{
    if (dados.isEmpty())
        return;
    // Merged in memory and written whole: one pass however many there are.
    std::map<Clave, CertificadoDado> todos;
    for (const CertificadoDado& c : Registrados())
        todos[ClaveDe(c)] = c;
    for (const CertificadoDado& c : dados)
        todos[ClaveDe(c)] = c;
    db::Transaction transaccion(m_con);
    if (!TrasvaseStore::HayTabla(m_con, kRegistro))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_certificado_emitido (NumCertificado TEXT(12), "
                                     "CodPersonaDonativo LONG, CodInstitucion LONG, Ejercicio LONG, Importe DOUBLE, "
                                     "ImporteEur DOUBLE, Fecha TEXT(8))"));
    m_con.Execute(QStringLiteral("DELETE FROM __duz_certificado_emitido"));
    {
        // A restore writes tens of thousands: their widths checked in code.
        db::BulkInsert registro(m_con, kRegistro,
                                {QStringLiteral("NumCertificado"), QStringLiteral("CodPersonaDonativo"),
                                 QStringLiteral("CodInstitucion"), QStringLiteral("Ejercicio"), QStringLiteral("Importe"),
                                 QStringLiteral("ImporteEur"), QStringLiteral("Fecha")});
        for (const auto& [clave, c] : todos)
            registro.add({c.numero, c.donante, c.institucion, c.ejercicio, c.conTotal ? db::Value(c.importe) : db::Value(),
                          c.conTotal ? db::Value(c.importeEur) : db::Value(),
                          c.fecha.isEmpty() ? db::Value() : db::Value(c.fecha)});
    }
    transaccion.Commit();
}

QList<EmisionesStore::Apuntes> EmisionesStore::LeerApuntes() const
{
    QList<Apuntes> apuntes;
    QList<QPair<QString, QString>> tablas;
    for (db::Recordset rs =
             m_con.Execute(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
         !rs.isEOF(); rs.MoveNext()) {
        const QString nombre = rs.value(0).toString();
        if (nombre.startsWith(kApuntes, Qt::CaseInsensitive) && nombre.compare(kRegistro, Qt::CaseInsensitive) != 0)
            tablas.append({nombre, rs.value(1).toString()});
    }
    for (const auto& [tabla, definicion] : tablas) {
        Apuntes a{tabla, definicion, TrasvaseStore::Columnas(m_con, tabla), {}, {}};
        QStringList columnas;
        for (const QString& c : a.columnas)
            columnas << QStringLiteral("[%1]").arg(c);
        const db::RowBlock filas = m_con.QueryRows(
            QStringLiteral("SELECT rowid, %1 FROM [%2] ORDER BY rowid").arg(columnas.join(QStringLiteral(", ")), tabla), {});
        a.filas.reserve(filas.RecordCount());
        a.ids.reserve(filas.RecordCount());
        for (int f = 0; f < filas.RecordCount(); ++f) {
            a.ids << filas(0, f).toInt64();
            a.filas << Fila(filas, f, 1);
        }
        apuntes << a;
    }
    return apuntes;
}

void EmisionesStore::AnadirApuntes(const QList<Apuntes>& apuntes)
{
    if (apuntes.isEmpty())
        return;
    db::Transaction transaccion(m_con);
    for (const Apuntes& a : apuntes) {
        // The table as the other file made it: its owner would make it so.
        if (!TrasvaseStore::HayTabla(m_con, a.tabla))
            db::SqliteStatement::exec(m_con.handle(), a.definicion);
        const QStringList propias = TrasvaseStore::Columnas(m_con, a.tabla);
        QList<qsizetype> indices;
        QStringList columnas;
        for (qsizetype i = 0; i < a.columnas.size(); ++i)
            if (propias.contains(a.columnas[i], Qt::CaseInsensitive)) {
                indices << i;
                columnas << QStringLiteral("[%1]").arg(a.columnas[i]);
            }
        if (columnas.isEmpty())
            continue;
        const QString lista = columnas.join(QStringLiteral(", "));
        // Rows alike are kept as often as they were written (two prints of
        // one certificate on one day, with one total, are two papers): a row
        // goes in when this database holds fewer like it than the file read.
        const db::RowBlock filas = m_con.QueryRows(QStringLiteral("SELECT rowid, %1 FROM [%2]").arg(lista, a.tabla), {});
        // A row held here at the same place with the same values is that
        // row (a restored file is the file as it was, and these tables only
        // grow): each such pair is set aside unread, which leaves what the
        // rows alike below add unchanged. Only the others are told by
        // their text, dear for thousands of rows.
        QHash<qint64, int> enSuSitio;
        enSuSitio.reserve(filas.RecordCount());
        for (int f = 0; f < filas.RecordCount(); ++f)
            enSuSitio.insert(filas(0, f).toInt64(), f);
        std::vector<bool> tenidaAqui(std::size_t(filas.RecordCount()), false);
        std::vector<bool> yaTenida(std::size_t(a.filas.size()), false);
        for (qsizetype r = 0; r < a.filas.size() && a.ids.size() == a.filas.size(); ++r) {
            const auto f = enSuSitio.constFind(a.ids[r]);
            if (f == enSuSitio.cend() || tenidaAqui[std::size_t(f.value())])
                continue;
            bool igual = true;
            for (qsizetype k = 0; igual && k < indices.size(); ++k)
                igual = filas(int(k) + 1, f.value()).identical(a.filas[r].value(indices[k]));
            if (igual)
                tenidaAqui[std::size_t(f.value())] = yaTenida[std::size_t(r)] = true;
        }
        QHash<QString, qint64> tenidas;
        QHash<quint64, QString> cifras;
        for (int f = 0; f < filas.RecordCount(); ++f)
            if (!tenidaAqui[std::size_t(f)])
                ++tenidas[Huella(Fila(filas, f, 1), cifras)];
        QHash<QString, qint64> leidas;
        const QString insertar = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                     .arg(a.tabla, lista, QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (qsizetype r = 0; r < a.filas.size(); ++r) {
            if (yaTenida[std::size_t(r)])
                continue;
            QList<db::Value> valores;
            for (const qsizetype i : indices)
                valores << a.filas[r].value(i);
            const QString huella = Huella(valores, cifras);
            qint64& tenida = tenidas[huella];
            if (++leidas[huella] <= tenida)
                continue;
            ++tenida;
            m_con.Exec(insertar, valores);
        }
    }
    transaccion.Commit();
}

QHash<QString, qint64> EmisionesStore::Contadores() const
{
    return db::StoredCounters(m_con);
}

void EmisionesStore::MantenerContadores(const QHash<QString, qint64>& contadores)
{
    db::Transaction transaccion(m_con);
    for (auto c = contadores.cbegin(); c != contadores.cend(); ++c)
        if (TrasvaseStore::HayTabla(m_con, c.key()))
            db::KeepCounterAbove(m_con, c.key(), c.value());
    transaccion.Commit();
}

bool EmisionesStore::OtroTotal(const CertificadoDado& a, const CertificadoDado& b)
{
    return !a.conTotal || !b.conTotal || std::llround(a.importeEur * 100) != std::llround(b.importeEur * 100)
           || std::llround(a.importe) != std::llround(b.importe);
}
