/*
 * Reads and builds bank remittances (Remesa) and their receipts (Recibo). Lists, reports and
 * summaries read Remesa, joined with a LEFT JOIN to its presenter, so a remittance without a
 * presenter still appears. Generar selects the presenter's bank-paid donations and skips those
 * already charged in another remittance of the same month. It checks each donor's account,
 * reserves one block of receipt numbers and inserts the receipts in JSON batches. It then calls
 * RecalcularTotales, which rewrites the remittance's totals or deletes it when it has no receipts.
 * All of Generar's writes share one Escritura announcing both tables.
 */
#include "stores/RemesaStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/vb/Fechas.h"
#include "stores/Escritura.h"
#include "stores/LotesIds.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// True only for exactly `largo` ASCII digits: "12 4" and "123" both fail for length 4.
bool SoloCifras(const QString& texto, qsizetype largo)
{
    return texto.size() == largo
           && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QList<RemesaLista> RemesaStore::PorFecha() const
{
    QList<RemesaLista> remesas;
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT IDRemesa, Fecha FROM Remesa ORDER BY Fecha"));
         !rs.isEOF(); rs.MoveNext()) {
        const db::Value fecha = rs.value(1);
        // A Null date becomes an empty string. This list carries no presenter.
        remesas.append({qint32(rs.value(0).toInt64()), fecha.isNull() ? QString() : fecha.toString(), {}});
    }
    return remesas;
}

QList<RemesaLista> RemesaStore::RecientesConPresentador() const
{
    return ConPresentador({}, {});
}

QList<RemesaLista> RemesaStore::ConPresentador(const QString& donde, const QList<db::Value>& valores) const
{
    using persona_informe::Texto;
    QList<RemesaLista> remesas;
    // `donde` is pasted right after the join, so it must begin with a space, and its values are
    // bound. Results are newest first, with ties broken by the higher id.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Remesa.IDRemesa, Remesa.Fecha, Presentador.Nombre, Presentador.PrimerApellido, "
                            "Presentador.SegundoApellido FROM Remesa LEFT JOIN Presentador ON "
                            "Presentador.IDPresentador = Remesa.CodPresentador%1 "
                            "ORDER BY Remesa.Fecha DESC, Remesa.IDRemesa DESC")
                 .arg(donde),
             valores);
         !rs.isEOF(); rs.MoveNext()) {
        // Missing name parts leave extra spaces that simplified() removes: "Ana", "" and "Ruiz"
        // give "Ana Ruiz". A remittance with no presenter gives an empty text.
        const QString presentador =
            (Texto(rs, 2) + QLatin1Char(' ') + Texto(rs, 3) + QLatin1Char(' ') + Texto(rs, 4)).simplified();
        remesas.append({qint32(rs.value(0).toInt64()), Texto(rs, 1), presentador});
    }
    return remesas;
}

QList<ReciboRemesaInforme> RemesaStore::ParaInforme(bool pesetas, const FiltroInforme& filtro) const
{
    using namespace persona_informe;
    // The INNER JOINs keep only receipts that have both a remittance and a donation. Bank, branch
    // and presenter may be missing.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT %1, Institucion.Nombre, Donativo.Descripcion, %2, Remesa.Fecha, Presentador.Nombre, "
                       "Presentador.PrimerApellido, Presentador.SegundoApellido, Presentador.NIF, Recibo.NumeroRecibo, "
                       "Recibo.Fecha, %3, Donativo.CodPersonaDonativo, Donativo.CodTipoDonativo, Remesa.IDRemesa, "
                       "Banco.Nombre, Sucursal.Codigo "
                       "FROM ((((Recibo INNER JOIN Remesa ON Remesa.IDRemesa = Recibo.CodRemesa) "
                       "LEFT JOIN Presentador ON Presentador.IDPresentador = Remesa.CodPresentador) "
                       "LEFT JOIN Sucursal ON Sucursal.IDSucursal = Presentador.CodSucursal) "
                       "LEFT JOIN Banco ON Banco.IDBanco = Sucursal.CodBanco) "
                       "INNER JOIN (%4) ON Donativo.IDDonativo = Recibo.CodDonativo%5 "
                       "ORDER BY Remesa.Fecha, Remesa.IDRemesa, Recibo.NumeroRecibo, Recibo.IDRecibo")
            .arg(Columnas(), Importe(pesetas, QStringLiteral("Recibo")),
                 pesetas ? QStringLiteral("Remesa.ImporteTotal") : QStringLiteral("Remesa.ImporteTotalEur"),
                 DesdeDonativo(), filtro.Donde()),
        filtro.Valores());
    QList<ReciboRemesaInforme> recibos;
    for (; !rs.isEOF(); rs.MoveNext()) {
        // A remittance's receipts are charged to the bank.
        const int c = kColumnas; // the receipt's columns follow the donor's
        // After the donor's columns, offsets run: 0 institution, 1 description, 2 amount, 3
        // remittance date, 4–6 presenter's names, 7 NIF, 8 receipt number, 9 receipt date, 10
        // total, 11 person, 12 donation type, 13 remittance id, 14 bank, 15 branch code.
        DonativoInforme recibo{Leer(rs, 0), Texto(rs, c), {}, Texto(rs, c + 1), Numero(rs, c + 2), true,
                               Entero(rs, c + 11), Entero(rs, c + 12), Texto(rs, c + 9), Texto(rs, c + 8)};
        recibos.append({Entero(rs, c + 13), Texto(rs, c + 3), Texto(rs, c + 4), Texto(rs, c + 5), Texto(rs, c + 6),
                        Texto(rs, c + 7), Numero(rs, c + 10), Texto(rs, c + 14), Texto(rs, c + 15), std::move(recibo)});
    }
    return recibos;
}

std::optional<ResumenRemesa> RemesaStore::Resumen(qint32 id) const
{
    db::Recordset remesa = m_con.Query(QStringLiteral("SELECT Fecha FROM Remesa WHERE IDRemesa = ?"), {id});
    // A remittance that does not exist gives nothing, even though its receipts could still be
    // summed.
    if (remesa.isEOF())
        return std::nullopt;
    ResumenRemesa r = SumasRecibos(id);
    r.Fecha = remesa.value(0).isNull() ? QString() : remesa.value(0).toString();
    return r;
}

ResumenRemesa RemesaStore::SumasRecibos(qint64 id) const
{
    // The aggregate always gives one row. Over no receipts SUM is Null, so a remittance with none
    // gives {0, 0.0, 0.0}.
    db::Recordset recibos = m_con.Query(
        QStringLiteral("SELECT COUNT(*), SUM(Importe), SUM(ImporteEur) FROM Recibo WHERE CodRemesa = ?"), {id});
    ResumenRemesa r;
    r.Recibos = recibos.value(0).toInt64();
    r.Importe = recibos.value(1).isNull() ? 0.0 : recibos.value(1).toDouble();
    r.ImporteEur = recibos.value(2).isNull() ? 0.0 : recibos.value(2).toDouble();
    return r;
}

bool RemesaStore::HayDonativosPorBanco() const
{
    return !m_con.Execute(QStringLiteral("SELECT TOP 1 IDDonativo FROM Donativo WHERE PagoBanco = True")).isEOF();
}

bool RemesaStore::TieneRecibos(qint32 id) const
{
    return !m_con.Query(QStringLiteral("SELECT TOP 1 IDRecibo FROM Recibo WHERE CodRemesa = ?"), {id}).isEOF();
}

std::optional<MotivoSinCobro> RemesaStore::MotivoNoCobrable(const CuentaBanco& cuenta)
{
    // Each part is trimmed before the length check, so spaces around a code are accepted. The
    // format is checked first, then the control digits that CalculaCCC computes from bank, branch
    // and number, compared as text.
    const QString banco = cuenta.CodigoBanco.trimmed();
    const QString sucursal = cuenta.CodigoSucursal.trimmed();
    const QString numero = cuenta.NumCuenta.trimmed();
    const QString dc = cuenta.DC.trimmed();
    if (!SoloCifras(banco, 4) || !SoloCifras(sucursal, 4) || !SoloCifras(numero, 10) || !SoloCifras(dc, 2))
        return MotivoSinCobro::CuentaIncompleta;
    if (PVAPI::CalculaCCC(banco, sucursal, numero) != dc)
        return MotivoSinCobro::DigitosControl;
    return std::nullopt;
}

QString RemesaStore::TextoMotivo(MotivoSinCobro motivo)
{
    switch (motivo) {
    case MotivoSinCobro::SinCuenta: return QStringLiteral("sin cuenta bancaria");
    case MotivoSinCobro::CuentaEliminada: return QStringLiteral("cuenta bancaria eliminada");
    case MotivoSinCobro::CuentaIncompleta: return QStringLiteral("cuenta bancaria incompleta");
    case MotivoSinCobro::DigitosControl: return QStringLiteral("cuenta bancaria con dígitos de control erróneos");
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

namespace {

// The month a remittance collects, "yyyymm" of its date.
QString MesDe(const QString& fecha)
{
    return fecha.left(6);
}

} // namespace

QMap<qint64, qint64> RemesaStore::CobradosEnOtraDelMes(qint32 id, const QString& fecha) const
{
    // Driven by the month's few remittances and the receipts' index on
    // their remittance: a per-donation look-up would read every receipt
    // each donation ever had.
    QMap<qint64, qint64> cobrados;
    // Maps each donation to the lowest id among the month's other remittances that charged it. The
    // month is the first six characters of Fecha, and remittance `id` itself is excluded. Receipts
    // with a Null donation are skipped.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT CodDonativo, MIN(CodRemesa) FROM Recibo WHERE CodRemesa IN "
                            "(SELECT IDRemesa FROM Remesa WHERE IDRemesa <> ? AND Left(Fecha, 6) = ?) "
                            "GROUP BY CodDonativo"),
             {id, MesDe(fecha)});
         !rs.isEOF(); rs.MoveNext()) {
        if (!rs.value(0).isNull())
            cobrados.insert(rs.value(0).toInt64(), rs.value(1).toInt64());
    }
    return cobrados;
}

QList<DonativoSinCobro> RemesaStore::ConDonante(const QList<QPair<qint64, MotivoSinCobro>>& sinCobro) const
{
    if (sinCobro.isEmpty())
        return {};
    // All names are read in one query, with the ids bound as one JSON array through json_each.
    QList<qint64> ids;
    for (const auto& [donativo, motivo] : sinCobro)
        ids.append(donativo);
    QHash<qint64, QPair<QString, QString>> nombres;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Donativo.IDDonativo, %1, Tipo_Donativo.Descripcion FROM (Donativo "
                            "LEFT JOIN Padron ON Padron.IDPadron = Donativo.CodPersonaDonativo) "
                            "LEFT JOIN Tipo_Donativo ON Tipo_Donativo.IDTipo_Donativo = Donativo.CodTipoDonativo "
                            "WHERE Donativo.IDDonativo IN (SELECT value FROM json_each(?))")
                 .arg(nombre_persona::PorApellidosSql(QStringLiteral("Padron"), true)),
             {LotesIds::Json(ids)});
         !rs.isEOF(); rs.MoveNext())
        nombres.insert(rs.value(0).toInt64(), {persona_informe::Texto(rs, 1), persona_informe::Texto(rs, 2)});
    QList<DonativoSinCobro> conDonante;
    // The output keeps the order of `sinCobro`. A donation the query did not find gets empty name
    // and type from QHash::value.
    for (const auto& [donativo, motivo] : sinCobro) {
        const QPair<QString, QString> nombre = nombres.value(donativo);
        conDonante.append({qint32(donativo), nombre.first, nombre.second, motivo});
    }
    return conDonante;
}

RemesaGenerada RemesaStore::Generar(qint32 id, qint32 presentador, const QString& fecha, int anio,
                                    const ReciboStore::Avance& avance)
{
    Escritura escritura(m_con, {ReciboStore::kTabla, kTabla});
    // Keyed by (person, donation type). A missing key means no account, and a present but empty
    // value means a deleted account.
    const QHash<QPair<qint64, qint64>, std::optional<CuentaBanco>> cuentas = BancoStore(m_con).CuentasDonantes();
    const QMap<qint64, qint64> cobrados = CobradosEnOtraDelMes(id, fecha);
    // Selects the presenter's institutions' donations, or every bank-paid donation when the
    // presenter has no institution listed.
    db::Recordset donativos = m_con.Query(
        QStringLiteral("SELECT IDDonativo, CodPersonaDonativo, CodTipoDonativo FROM Donativo "
                       "WHERE PagoBanco = True AND "
                       "(CodInstitucion IN (SELECT CodInstitucion FROM Presentador_Institucion "
                       "WHERE CodPresentador = ?) OR "
                       "NOT EXISTS (SELECT * FROM Presentador_Institucion WHERE CodPresentador = ?)) "
                       "ORDER BY IDDonativo"),
        {presentador, presentador});
    RemesaGenerada hecha;
    QMap<qint64, qint64> enOtraRemesa;
    // The donations the bank collects, first, so that their numbers are
    // one block of the series, read and written once.
    QList<db::Value> cobros; // the donations' ids
    QList<QPair<qint64, MotivoSinCobro>> sinCobro;
    for (; !donativos.isEOF(); donativos.MoveNext()) {
        // A Null column reads as 0.
        const auto numero = [&donativos](int i) {
            return donativos.value(i).isNull() ? qint64(0) : donativos.value(i).toInt64();
        };
        // Already charged this month elsewhere: the donation is only counted under that other
        // remittance and gets no receipt.
        if (const auto otra = cobrados.constFind(numero(0)); otra != cobrados.cend()) {
            ++enOtraRemesa[*otra];
            continue;
        }
        const QPair<qint64, qint64> clave{numero(1), numero(2)};
        std::optional<MotivoSinCobro> motivo;
        if (!cuentas.contains(clave))
            motivo = MotivoSinCobro::SinCuenta;
        else if (const std::optional<CuentaBanco>& cuenta = cuentas.value(clave); !cuenta)
            motivo = MotivoSinCobro::CuentaEliminada;
        else
            motivo = MotivoNoCobrable(*cuenta);
        if (motivo) {
            sinCobro.append({numero(0), *motivo});
            continue;
        }
        cobros.append(donativos.value(0));
    }
    hecha.SinCobro = ConDonante(sinCobro);
    // ReservarNumeros is called only when there is something to number. Its value is the first of
    // the block, and each receipt takes the next one.
    qint64 siguiente =
        cobros.isEmpty() ? 0 : ReciboStore(m_con).ReservarNumeros(ReciboStore::Numeracion::Recibo, anio, cobros.size());
    // The receipts go in by batches, one statement each: the donation and
    // the number of each as one bound JSON array.
    constexpr qsizetype kPorLote = 500;
    // 1200 donations give batches of 500, 500 and 200, and avance sees 500, 1000 and 1200 of 1200.
    for (qsizetype desde = 0; desde < cobros.size(); desde += kPorLote) {
        const qsizetype hasta = std::min(cobros.size(), desde + kPorLote);
        QString lote = QStringLiteral("[");
        for (qsizetype i = desde; i < hasta; ++i) {
            if (i > desde)
                lote += QLatin1Char(',');
            // Each element is [donation id, "number"], the number text coming from NumeroGenerado.
            lote += QStringLiteral("[%1,\"%2\"]")
                        .arg(cobros[i].toInt64())
                        .arg(ReciboStore::NumeroGenerado(anio, siguiente++));
        }
        lote += QLatin1Char(']');
        // ORDER BY j.key inserts in array order, so receipt numbers rise with donation id. Each
        // batch adds what Exec returns to the count.
        hecha.Recibos += m_con.Exec(
            QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, "
                           "ImporteEur, PagoBanco, GestionContable) SELECT Donativo.IDDonativo, ?, "
                           "json_extract(j.value, '$[1]'), '0', ?, Donativo.Importe, Donativo.ImporteEur, True, False "
                           "FROM json_each(?) AS j INNER JOIN Donativo ON Donativo.IDDonativo = "
                           "json_extract(j.value, '$[0]') ORDER BY j.key"),
            {id, fecha, lote});
        if (avance)
            avance(hasta, cobros.size());
    }
    // Each other remittance is looked up once and reported with how many donations it already
    // charged.
    for (auto it = enOtraRemesa.cbegin(); it != enOtraRemesa.cend(); ++it) {
        for (const RemesaLista& otra : ConPresentador(QStringLiteral(" WHERE Remesa.IDRemesa = ?"), {it.key()}))
            hecha.EnOtraRemesa.append({otra, it.value()});
    }
    // Deletes the remittance instead when no receipt was inserted.
    RecalcularTotales({id});
    escritura.Commit();
    return hecha;
}

std::optional<DonativoRepetido> RemesaStore::DonativoEnOtraRemesa(qint32 id) const
{
    using persona_informe::Texto;
    // Finds the first receipt of remittance `id` whose donation has any other receipt, in this or
    // another remittance, whose remittance date shares the same first six characters.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT TOP 1 Otro.CodRemesa, %1, Tipo_Donativo.Descripcion "
                       "FROM ((((Recibo INNER JOIN Remesa ON Remesa.IDRemesa = Recibo.CodRemesa) "
                       "INNER JOIN Recibo AS Otro ON Otro.CodDonativo = Recibo.CodDonativo) "
                       "INNER JOIN Remesa AS Otra ON Otra.IDRemesa = Otro.CodRemesa) "
                       "LEFT JOIN Donativo ON Donativo.IDDonativo = Recibo.CodDonativo) "
                       "LEFT JOIN Padron ON Padron.IDPadron = Donativo.CodPersonaDonativo "
                       "LEFT JOIN Tipo_Donativo ON Tipo_Donativo.IDTipo_Donativo = Donativo.CodTipoDonativo "
                       "WHERE Recibo.CodRemesa = ? AND Otro.IDRecibo <> Recibo.IDRecibo AND "
                       "Left(Otra.Fecha, 6) = Left(Remesa.Fecha, 6) ORDER BY Recibo.IDRecibo, Otro.IDRecibo")
            .arg(nombre_persona::PorApellidosSql(QStringLiteral("Padron"), true)),
        {id});
    if (rs.isEOF())
        return std::nullopt;
    const QList<RemesaLista> otra = ConPresentador(QStringLiteral(" WHERE Remesa.IDRemesa = ?"), {rs.value(0)});
    // otra.value(0) gives an empty RemesaLista if the other remittance is not found.
    return DonativoRepetido{Texto(rs, 1), Texto(rs, 2), otra.value(0)};
}

QString RemesaStore::TextoRemesa(const RemesaLista& remesa)
{
    return QStringLiteral("la remesa ") + DescripcionRemesa(remesa);
}

QString RemesaStore::DescripcionRemesa(const RemesaLista& remesa)
{
    // An empty converted date falls back to the number, giving "nº 7"; otherwise "del " plus the
    // date. " de " and the presenter are added when known.
    const QString fecha = vb::FechaTextoAFecha(remesa.Fecha);
    QString texto = fecha.isEmpty() ? QStringLiteral("nº %1").arg(remesa.IDRemesa) : QStringLiteral("del %1").arg(fecha);
    if (!remesa.Presentador.isEmpty())
        texto += QStringLiteral(" de ") + remesa.Presentador;
    return texto;
}

void RemesaStore::RecalcularTotales(const QList<qint64>& remesas)
{
    if (remesas.isEmpty())
        return;
    Escritura escritura(m_con, {kTabla});
    for (qint64 remesa : remesas) {
        const ResumenRemesa sumas = SumasRecibos(remesa);
        // A remittance left with no receipts is deleted rather than given zero totals.
        if (sumas.Recibos == 0) {
            m_con.Exec(QStringLiteral("DELETE FROM Remesa WHERE IDRemesa = ?"), {remesa});
            continue;
        }
        // The pesetas total is rounded to a whole unit and the euro total to cents, halves away
        // from zero: 1000.5 gives 1001, and 12.345 × 100 = 1234.5 rounds to 1235, giving 12.35.
        m_con.Exec(QStringLiteral("UPDATE Remesa SET ImporteTotal = ?, ImporteTotalEur = ? WHERE IDRemesa = ?"),
                   {std::round(sumas.Importe), std::round(sumas.ImporteEur * 100) / 100, remesa});
    }
    escritura.Commit();
}

QString RemesaStore::ConsultaPresentadores()
{
    // Key and name text of every presenter, ordered by surnames and then first name.
    return QStringLiteral("SELECT IDPresentador, %1 FROM Presentador ORDER BY PrimerApellido, SegundoApellido, Nombre")
        .arg(nombre_persona::PorApellidosSql(QStringLiteral("Presentador"), false));
}
