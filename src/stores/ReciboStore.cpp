#include "stores/ReciboStore.h"

#include "platform/vb/Texto.h"

#include "core/IdentificacionFiscal.h"

#include "platform/db/Connection.h"
#include "platform/db/Counters.h"
#include "platform/db/JetCollation.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultStream.h"
#include "stores/FilasClave.h"
#include "platform/vb/Vb.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"
#include "stores/Escritura.h"
#include "stores/LotesIds.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/RecibosConCertificado.h"
#include "stores/RemesaStore.h"
#include "stores/TrasvaseStore.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

// Towns and provinces are outer-joined, so a receipt whose donor or
// institution has no town is still read. The ids come as one bound JSON
// array, however many they are.
QString ConsultaDeCaja(bool pesetas)
{
    return QStringLiteral("SELECT Recibo.NumeroRecibo AS NumeroRecibo, ") +
           (pesetas ? QStringLiteral("Recibo.Importe") : QStringLiteral("Recibo.ImporteEur")) +
           QStringLiteral(
               " AS Importe_Recibo, Recibo.Fecha AS Fecha_Recibo, Donativo.Descripcion AS Donativo, "
               "Padron.Nombre AS Persona_Nombre, Padron.PrimerApellido AS Persona_PrimerApellido, "
               "Padron.SegundoApellido AS Persona_SegundoApellido, Padron.codTipoPersonaModelo182 AS Persona_Tipo, "
               "Padron.Direccion AS Persona_Domicilio, "
               "Padron.DNI AS Persona_NIF, Padron.CPostal AS Persona_CP, "
               "MunicipioPersona.Nombre AS Persona_Poblacion, ProvinciaPersona.Nombre AS Persona_Provincia, "
               "Institucion.InstitucionTipo AS InstitucionTipo, Institucion.InstitucionNombre AS InstitucionNombre, "
               "Institucion.Domicilio AS Institucion_Domicilio, Institucion.CIF AS Institucion_CIF, "
               "Municipio.Nombre AS Institucion_Poblacion, Provincia.Nombre AS Institucion_Provincia, "
               "Institucion.CP AS Institucion_CP, Institucion.Nombre AS Institucion_Lista "
               "FROM Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo "
               "INNER JOIN Institucion ON Donativo.CodInstitucion = Institucion.IDInstitucion "
               "INNER JOIN Padron ON Donativo.CodPersonaDonativo = Padron.IDPadron "
               "LEFT JOIN Municipio ON Institucion.CodMunicipio = Municipio.IDMunicipio "
               "LEFT JOIN Provincia ON Municipio.CodProvincia = Provincia.IDProvincia "
               "LEFT JOIN Municipio AS MunicipioPersona ON Padron.CodMunicipio = MunicipioPersona.IDMunicipio "
               "LEFT JOIN Provincia AS ProvinciaPersona ON MunicipioPersona.CodProvincia = ProvinciaPersona.IDProvincia "
               "WHERE Recibo.PagoBanco = False AND Recibo.IDRecibo IN (SELECT value FROM json_each(?)) "
               "ORDER BY ") + nombre_persona::OrdenSql(QStringLiteral("Padron")) + QStringLiteral(", Recibo.NumeroRecibo");
}

} // namespace

QList<ReciboImpresion> ReciboStore::DeCaja(const QList<qint32>& ids, bool pesetas) const
{
    QList<ReciboImpresion> recibos;
    if (ids.isEmpty())
        return recibos;
    db::Recordset rs = m_con.Query(ConsultaDeCaja(pesetas), {LotesIds::Json(ids)});
    const auto texto = [&rs](const char* campo) {
        const db::Value v = rs.value(QString::fromLatin1(campo));
        return v.isNull() ? QString() : v.toString();
    };
    for (; !rs.isEOF(); rs.MoveNext()) {
        // An institution whose name was never taken apart heads with its
        // whole name rather than with none.
        const bool sinPartes = vb::Trim(texto("InstitucionTipo") + texto("InstitucionNombre")).isEmpty();
        const nombre_institucion::Cabecera institucion = nombre_institucion::ParaEncabezado(
            texto("InstitucionTipo"), sinPartes ? texto("Institucion_Lista") : texto("InstitucionNombre"));
        const db::Value importe = rs.value(QStringLiteral("Importe_Recibo"));
        recibos.append({texto("NumeroRecibo"), importe.isNull() ? 0.0 : importe.toDouble(), texto("Fecha_Recibo"),
                        texto("Donativo"), texto("Persona_Nombre"), texto("Persona_PrimerApellido"),
                        texto("Persona_SegundoApellido"),
                        nombre_persona::EsEntidad(rs.value(QStringLiteral("Persona_Tipo"))),
                        texto("Persona_Domicilio"), texto("Persona_NIF"), texto("Persona_CP"), texto("Persona_Poblacion"), texto("Persona_Provincia"),
                        institucion.tipo, institucion.nombre, texto("Institucion_Domicilio"),
                        texto("Institucion_CIF"), texto("Institucion_CP"), texto("Institucion_Poblacion"),
                        texto("Institucion_Provincia"), texto("Institucion_Lista")});
    }
    return recibos;
}

QHash<qint32, NumerosAnteriores> ReciboStore::Anteriores(const QList<qint32>& ids) const
{
    QHash<qint32, NumerosAnteriores> anteriores;
    if (ids.isEmpty())
        return anteriores;
    // A database the program could not complete (read-only) has no old
    // numbers, and its list still shows.
    const QStringList columnas = TrasvaseStore::Columnas(m_con, kTabla);
    if (!columnas.contains(QStringLiteral("NumeroReciboAnterior"), Qt::CaseInsensitive)
        || !columnas.contains(QStringLiteral("NumCertificadoAnterior"), Qt::CaseInsensitive))
        return anteriores;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT IDRecibo, Nz(NumeroReciboAnterior, ''), Nz(NumCertificadoAnterior, '') FROM Recibo "
                            "WHERE IDRecibo IN (SELECT value FROM json_each(?)) AND (Nz(NumeroReciboAnterior, '') <> '' "
                            "OR Nz(NumCertificadoAnterior, '') <> '')"),
             {LotesIds::Json(ids)});
         !rs.isEOF(); rs.MoveNext())
        anteriores.insert(qint32(rs.value(0).toInt64()), {rs.value(1).toString(), rs.value(2).toString()});
    return anteriores;
}

namespace {

// Twelve digits: the four of the year and the eight of the sequence, as the
// program gives them.
const QString kNumeroGenerado = QStringLiteral("############");

QString ColumnaDe(ReciboStore::Numeracion numeracion)
{
    return numeracion == ReciboStore::Numeracion::Recibo ? QStringLiteral("NumeroRecibo")
                                                         : QStringLiteral("NumCertificado");
}

QString Anio(int anio)
{
    return QString::number(anio).rightJustified(4, QLatin1Char('0'));
}

// The highest number as the program gives them from `desde` to `hasta`
// ("" when none): a range on the column, so that its index (receipt
// numbers have one) is read backwards from `hasta` to the first number
// given.
QString MasAltoHasta(db::Connection& con, ReciboStore::Numeracion numeracion, const QString& desde,
                     const QString& hasta)
{
    // The pattern is twelve characters: SQLite's length() turns away the
    // numbers of other lengths (older numbers may fill a range) before the
    // pattern is matched, at a fraction of its cost.
    db::Recordset rs = con.Query(
        QStringLiteral("SELECT TOP 1 %1 FROM Recibo WHERE %1 BETWEEN ? AND ? AND length(%1) = 12 AND %1 LIKE ? "
                       "ORDER BY %1 DESC")
            .arg(ColumnaDe(numeracion)),
        {desde, hasta, kNumeroGenerado});
    return rs.isEOF() || rs.value(0).isNull() ? QString() : rs.value(0).toString();
}

} // namespace

QString ReciboStore::NombreSerie(const Serie& serie)
{
    return QStringLiteral("%1.%2.%3").arg(kTabla, ColumnaDe(serie.numeracion), Anio(serie.anio));
}

QString ReciboStore::NumeroGenerado(int anio, qint64 secuencia)
{
    return Anio(anio) + QString::number(secuencia).rightJustified(8, QLatin1Char('0'));
}

namespace {

// A number as the program gives them, twelve digits once trimmed, read in
// place ("" when it is not one): checked by hand, since a print of the
// year's certificates asks it of every receipt, where a pattern cost more
// than the print.
QStringView DoceCifras(const QString& numero)
{
    const QStringView n = QStringView(numero).trimmed();
    if (n.size() != 12 || !std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    return n;
}

} // namespace

std::optional<QPair<int, qint64>> ReciboStore::PartesNumero(const QString& numero)
{
    const QStringView n = DoceCifras(numero);
    if (n.isEmpty())
        return std::nullopt;
    // ASCII digits, nearly always: read by hand (a restore reads every
    // number the receipts hold).
    if (std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; })) {
        const auto valor = [](QStringView cifras) {
            qint64 v = 0;
            for (const QChar c : cifras)
                v = v * 10 + (c.unicode() - u'0');
            return v;
        };
        return QPair<int, qint64>{int(valor(n.left(4))), valor(n.mid(4))};
    }
    return QPair<int, qint64>{n.left(4).toInt(), n.mid(4).toLongLong()};
}

qint64 ReciboStore::MasAltoGuardado(const Serie& serie) const
{
    if (const auto it = m_masAltos.find(serie); it != m_masAltos.end())
        return it->second;
    const QString numero =
        MasAltoHasta(m_con, serie.numeracion, NumeroGenerado(serie.anio, 0), NumeroGenerado(serie.anio, 99999999));
    const qint64 ultimo = numero.isEmpty() ? 0 : numero.mid(4).toLongLong();
    m_masAltos[serie] = ultimo;
    return ultimo;
}

QString ReciboStore::SiguienteNumero(Numeracion numeracion, int anio, qint64 desde)
{
    const Serie serie{numeracion, anio};
    return NumeroGenerado(anio, db::HandOutInSeries(m_con, NombreSerie(serie), qMax(MasAltoGuardado(serie), desde)));
}

qint64 ReciboStore::ReservarNumeros(Numeracion numeracion, int anio, qint64 cuantos)
{
    const Serie serie{numeracion, anio};
    return db::HandOutBlockInSeries(m_con, NombreSerie(serie), MasAltoGuardado(serie), cuantos);
}

std::map<ReciboStore::Serie, qint64> ReciboStore::UltimosNumeros() const
{
    std::map<Serie, qint64> ultimos = UltimosNumerosDeRecibos();
    // The series remember numbers whose receipts are gone (a remittance
    // deleted), so a number is never given twice.
    for (const auto& [serie, ultimo] : UltimosNumerosDeSeries()) {
        qint64& mayor = ultimos[serie];
        mayor = qMax(mayor, ultimo);
    }
    return ultimos;
}

std::map<ReciboStore::Serie, qint64> ReciboStore::UltimosNumerosDeRecibos() const
{
    std::map<Serie, qint64> ultimos;
    // Receipt numbers, on their index: the highest of all, then the highest
    // below its year, and so on, a read of a few index entries per year
    // where matching every receipt took most of a restore's reading.
    // Twelve-digit numbers order as their years and sequences do.
    QString hasta = NumeroGenerado(9999, 99999999);
    for (;;) {
        const auto partes = PartesNumero(MasAltoHasta(m_con, Numeracion::Recibo, NumeroGenerado(0, 0), hasta));
        if (!partes)
            break;
        ultimos[{Numeracion::Recibo, partes->first}] = partes->second;
        if (partes->first == 0)
            break;
        hasta = NumeroGenerado(partes->first - 1, 99999999);
    }
    // Certificate numbers have no index: one pass over the receipts, those
    // of twelve characters told here, where Jet's LIKE "############",
    // SQLite's GLOB and the grouping by year each cost more than reading
    // the number. Twelve ASCII digits are what LIKE matches (Jet's "#" is
    // no other digit).
    const db::RowBlock filas =
        m_con.QueryRows(QStringLiteral("SELECT NumCertificado FROM Recibo WHERE length(NumCertificado) = 12"), {});
    for (int f = 0; f < filas.RecordCount(); ++f) {
        const QString numero = filas(0, f).toString();
        if (!std::all_of(numero.cbegin(), numero.cend(),
                         [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
            continue;
        if (const auto partes = PartesNumero(numero)) {
            qint64& ultimo = ultimos[{Numeracion::Certificado, partes->first}];
            ultimo = qMax(ultimo, partes->second);
        }
    }
    return ultimos;
}

std::map<ReciboStore::Serie, qint64> ReciboStore::UltimosNumerosDeSeries() const
{
    std::map<Serie, qint64> ultimos;
    const QHash<QString, qint64> dadas = db::HandedOutSeries(m_con);
    for (auto d = dadas.cbegin(); d != dadas.cend(); ++d) {
        for (const Numeracion numeracion : {Numeracion::Recibo, Numeracion::Certificado}) {
            const QString prefijo = QStringLiteral("%1.%2.").arg(kTabla, ColumnaDe(numeracion));
            const QString anio = d.key().mid(prefijo.size());
            if (d.key().startsWith(prefijo, Qt::CaseInsensitive) && anio.size() == 4 && anio.toInt() > 0) {
                qint64& ultimo = ultimos[{numeracion, anio.toInt()}];
                ultimo = qMax(ultimo, d.value());
            }
        }
    }
    return ultimos;
}

QList<qint64> ReciboStore::NumerosDespuesDe(const Serie& serie, qint64 desde) const
{
    QList<qint64> numeros;
    const QString columna = ColumnaDe(serie.numeracion);
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT DISTINCT %1 FROM Recibo WHERE %1 > ? AND %1 <= ? AND "
                                                       "%1 LIKE ? ORDER BY %1")
                                            .arg(columna),
                                        {NumeroGenerado(serie.anio, desde), NumeroGenerado(serie.anio, 99999999),
                                         kNumeroGenerado});
         !rs.isEOF(); rs.MoveNext()) {
        if (const auto partes = PartesNumero(rs.value(0).toString()))
            numeros << partes->second;
    }
    return numeros;
}

bool ReciboStore::NumeroEnUso(Numeracion numeracion, const QString& numero) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE %1 = ?").arg(ColumnaDe(numeracion)), {numero});
    return !rs.isEOF() && rs.value(0).toInt64() > 0;
}

void ReciboStore::ReservarHasta(const Serie& serie, qint64 ultimo)
{
    db::KeepSeriesAbove(m_con, NombreSerie(serie), ultimo);
}

namespace {

// The receipts of the donations that meet `condicionDonativo`.
QString RecibosDeDonativos(const QString& condicionDonativo)
{
    return QStringLiteral("Recibo.CodDonativo IN (SELECT IDDonativo FROM Donativo WHERE %1)").arg(condicionDonativo);
}

// The certificates the receipts that meet `condicion` hold, told apart by
// whether their paper went out (EmisionesStore::Entregados).
struct CertificadosDeRecibos {
    QStringList entregados;  // their numbers as stored, each once, in order
    QStringList sinEntregar; // CertificadosReemitidos::Clave of those only numbered
};

CertificadosDeRecibos Certificados(db::Connection& con, const QString& condicion, qint64 id)
{
    CertificadosDeRecibos certificados;
    db::Recordset rs = con.Query(
        QStringLiteral("SELECT DISTINCT Recibo.NumCertificado, Nz(Donativo.CodPersonaDonativo, 0), "
                       "Nz(Donativo.CodInstitucion, 0) FROM Recibo LEFT JOIN Donativo ON Donativo.IDDonativo = "
                       "Recibo.CodDonativo WHERE %1 AND %2 ORDER BY Recibo.NumCertificado")
            .arg(condicion, ReciboStore::ConNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"))),
        {id});
    if (rs.isEOF())
        return certificados;
    const QSet<QString> entregados = EmisionesStore(con).Entregados();
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString numero = rs.value(0).toString();
        const QString clave = CertificadosReemitidos::Clave(numero, rs.value(1).toInt64(), rs.value(2).toInt64());
        if (!entregados.contains(clave))
            certificados.sinEntregar << clave;
        else if (!certificados.entregados.contains(numero))
            certificados.entregados << numero;
    }
    return certificados;
}

} // namespace

QStringList ReciboStore::CertificadosDeRemesa(qint64 idRemesa) const
{
    return Certificados(m_con, QStringLiteral("Recibo.CodRemesa = ?"), idRemesa).entregados;
}

QStringList ReciboStore::CertificadosDeRecibo(qint64 idRecibo) const
{
    return Certificados(m_con, QStringLiteral("Recibo.IDRecibo = ?"), idRecibo).entregados;
}

QStringList ReciboStore::CertificadosDeDonativo(qint64 idDonativo) const
{
    return Certificados(m_con, QStringLiteral("Recibo.CodDonativo = ?"), idDonativo).entregados;
}

QStringList ReciboStore::CertificadosDeDonante(qint64 idPadron) const
{
    return Certificados(m_con, RecibosDeDonativos(QStringLiteral("CodPersonaDonativo = ?")), idPadron).entregados;
}

QStringList ReciboStore::CertificadosDeInstitucion(qint64 idInstitucion) const
{
    return Certificados(m_con, RecibosDeDonativos(QStringLiteral("CodInstitucion = ?")), idInstitucion).entregados;
}

void ReciboStore::SaleDeSuCertificado(qint64 idRecibo)
{
    CertificadosReemitidos(m_con).AnotarCambios(
        Certificados(m_con, QStringLiteral("Recibo.IDRecibo = ?"), idRecibo).sinEntregar);
}

QString ReciboStore::CertificadosQueIncluyen(const QStringList& certificados)
{
    constexpr qsizetype kNombrados = 10;
    if (certificados.isEmpty())
        return {};
    QStringList impresos;
    for (const QString& numero : certificados.mid(0, kNombrados))
        impresos << NumeroImpreso(numero);
    QString ultimo = certificados.size() > kNombrados
                         ? QStringLiteral("%1 más").arg(certificados.size() - kNombrados)
                         : impresos.takeLast();
    const QString lista = impresos.isEmpty() ? ultimo : impresos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
    return (certificados.size() == 1 ? QStringLiteral("el certificado de donativos %1, ya emitido, incluye")
                                     : QStringLiteral("los certificados de donativos %1, ya emitidos, incluyen"))
        .arg(lista);
}

QString ReciboStore::TextoCertificados(const QString& registro, const QStringList& certificados,
                                       const QString& recibos)
{
    if (certificados.isEmpty())
        return {};
    return QStringLiteral("¡%1 no se puede eliminar: %2 %3!").arg(registro, CertificadosQueIncluyen(certificados), recibos);
}


QList<CertificadoDeMismoNif> ReciboStore::ConNifDeOtroCertificado(int anio) const
{
    const auto clave = [](const QString& nif) { return nif.simplified().remove(QLatin1Char(' ')).toUpper(); };
    // The papers of that year handed out under a N.I.F. whose number no
    // receipt holds, by N.I.F. and institution. The year's receipts are
    // read only when such papers were handed out at all.
    QList<CertificadosReemitidos::Papel> delAnio;
    for (const CertificadosReemitidos::Papel& p : CertificadosReemitidos(m_con).Papeles())
        if (p.ejercicio == anio && !p.nif.trimmed().isEmpty())
            delAnio.append(p);
    if (delAnio.isEmpty())
        return {};
    QSet<QString> enUso;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT DISTINCT Trim(NumCertificado) FROM Recibo WHERE "
                                                       "Left(NumCertificado, 4) = ?"),
                                        {QString::number(anio)});
         !rs.isEOF(); rs.MoveNext())
        enUso.insert(rs.value(0).toString());
    QHash<QPair<QString, qint64>, CertificadosReemitidos::Papel> perdidos;
    for (const CertificadosReemitidos::Papel& p : std::as_const(delAnio))
        if (!enUso.contains(p.numero))
            perdidos.insert({clave(p.nif), p.institucion}, p);
    if (perdidos.isEmpty())
        return {};
    // The donor keeps his own number where the register has it.
    QSet<QPair<qint64, qint64>> registrados;
    for (const CertificadoDado& c : EmisionesStore(m_con).Registrados())
        if (c.ejercicio == anio)
            registrados.insert({c.donante, c.institucion});
    QList<CertificadoDeMismoNif> mismos;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral(
                 "SELECT Donativo.CodPersonaDonativo, Nz(Donativo.CodInstitucion, 0), Padron.DNI, Padron.Nombre, "
                 "Padron.PrimerApellido, Padron.SegundoApellido, Padron.codTipoPersonaModelo182, Institucion.Nombre, "
                 "MAX(IIf(%1, Recibo.NumCertificado, '')) "
                 "FROM ((Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo) "
                 "INNER JOIN Padron ON Padron.IDPadron = Donativo.CodPersonaDonativo) "
                 "LEFT JOIN Institucion ON Institucion.IDInstitucion = Donativo.CodInstitucion "
                 "WHERE Left(Recibo.Fecha, 4) = ? GROUP BY Donativo.CodPersonaDonativo, Nz(Donativo.CodInstitucion, 0), "
                 "Padron.DNI, Padron.Nombre, Padron.PrimerApellido, Padron.SegundoApellido, "
                 "Padron.codTipoPersonaModelo182, Institucion.Nombre")
                 .arg(ConNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"))),
             {QString::number(anio)});
         !rs.isEOF(); rs.MoveNext()) {
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
        const qint64 donante = rs.value(0).toInt64();
        const qint64 institucion = rs.value(1).toInt64();
        // Only a donor about to get a new number: none held, none registered.
        if (!SinNumeroCertificado(texto(8)) || registrados.contains({donante, institucion}))
            continue;
        const auto p = perdidos.constFind({clave(texto(2)), institucion});
        if (texto(2).trimmed().isEmpty() || p == perdidos.cend() || p->donante == donante)
            continue;
        mismos.append({donante, institucion,
                       nombre_persona::Natural({texto(3), texto(4), texto(5), nombre_persona::EsEntidad(rs.value(6))}),
                       texto(7), texto(2).trimmed(), p->numero, p->nombre, EmisionesStore::Dado(*p)});
    }
    return mismos;
}

QString ReciboStore::TextoMismoNif(const QList<CertificadoDeMismoNif>& mismos, int anio)
{
    constexpr qsizetype kNombrados = 10;
    QStringList lineas;
    for (qsizetype i = 0; i < mismos.size() && i < kNombrados; ++i) {
        const CertificadoDeMismoNif& m = mismos[i];
        lineas << QStringLiteral("· %1 (N.I.F. %2, %3): el certificado de donativos %4, entregado a %5.")
                      .arg(m.nombre, m.nif, m.institucionNombre.isEmpty() ? QStringLiteral("sin institución")
                                                                          : m.institucionNombre,
                           NumeroImpreso(m.numero), m.nombreEntregado.isEmpty() ? QStringLiteral("ese N.I.F.")
                                                                               : m.nombreEntregado);
    }
    if (mismos.size() > kNombrados)
        lineas << QStringLiteral("· Y %1 más.").arg(mismos.size() - kNombrados);
    const bool uno = mismos.size() == 1;
    return QStringLiteral("¡%1 de %2 ya %3 entregado un certificado de donativos con su N.I.F., cuyos recibos no "
                          "constan ahora!\r\n\r\n%4\r\n\r\n%5\r\n\r\n¿%6?")
        .arg(uno ? QStringLiteral("Este donante") : QStringLiteral("Estos donantes"))
        .arg(anio)
        .arg(uno ? QStringLiteral("tiene") : QStringLiteral("tienen"))
        .arg(lineas.join(QStringLiteral("\r\n")),
             uno ? QStringLiteral("Si es la misma persona y el mismo donativo, pulse «Sí» y recibirá de nuevo ese número, "
                                  "en lugar de un segundo certificado por lo que aquel ya declara. Pulse «No» para darle "
                                  "un número nuevo.")
                 : QStringLiteral("Si son las mismas personas y los mismos donativos, pulse «Sí» y cada uno recibirá "
                                  "de nuevo ese número, en lugar de un segundo certificado por lo que aquel ya declara. "
                                  "Pulse «No» para darles números nuevos."),
             uno ? QStringLiteral("Es la misma persona") : QStringLiteral("Son las mismas personas"));
}

CertificadosGenerados ReciboStore::GenerarCertificados(int anio, const Avance& avance,
                                                       const QList<CertificadoDeMismoNif>& devueltos)
{
    const QString textoAnio = QString::number(anio);
    Escritura escritura(m_con, {kTabla});
    // One certificate per donor, institution and year: the year's receipts
    // read once, by donation, with how many lack a certificate and the
    // certificate the donation's receipts already hold (that year's numbers
    // first, the highest first).
    struct Grupo {
        qint64 donante = 0;
        qint64 institucion = 0;
        QString nombre; // the donor's, in reading order
        QString institucionNombre;
        QList<qint64> donativos; // those with receipts to certify
        qint64 recibos = 0;
        QString emitido; // ordering key of the certificate held: "1" or "0", then its number
    };
    QList<Grupo> grupos;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral(
                 "SELECT Donativo.IDDonativo, Donativo.CodPersonaDonativo, Nz(Donativo.CodInstitucion, 0), "
                 "Padron.Nombre, Padron.PrimerApellido, Padron.SegundoApellido, Padron.codTipoPersonaModelo182, "
                 "Institucion.Nombre, "
                 "SUM(IIf(%1, 1, 0)), MAX(IIf(%1, '', "
                 "IIf(Left(Recibo.NumCertificado, 4) = ?, '1', '0') & Recibo.NumCertificado)) "
                 "FROM ((Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo) "
                 "LEFT JOIN Padron ON Padron.IDPadron = Donativo.CodPersonaDonativo) "
                 "LEFT JOIN Institucion ON Institucion.IDInstitucion = Donativo.CodInstitucion "
                 "WHERE Left(Recibo.Fecha, 4) = ? GROUP BY Donativo.IDDonativo "
                 "ORDER BY Donativo.CodPersonaDonativo, Nz(Donativo.CodInstitucion, 0), Donativo.IDDonativo")
                 .arg(SinNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"))),
             {textoAnio, textoAnio});
         !rs.isEOF(); rs.MoveNext()) {
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
        const qint64 donante = rs.value(1).toInt64();
        const qint64 institucion = rs.value(2).toInt64();
        if (grupos.isEmpty() || grupos.last().donante != donante || grupos.last().institucion != institucion)
            grupos.append({donante, institucion,
                           nombre_persona::Natural({texto(3), texto(4), texto(5), nombre_persona::EsEntidad(rs.value(6))}),
                           texto(7), {}, 0, {}});
        Grupo& g = grupos.last();
        if (const qint64 sin = rs.value(8).isNull() ? 0 : rs.value(8).toInt64(); sin > 0) {
            g.donativos << rs.value(0).toInt64();
            g.recibos += sin;
        }
        g.emitido = qMax(g.emitido, texto(9));
    }
    grupos.removeIf([](const Grupo& g) { return g.recibos == 0; });
    if (grupos.isEmpty())
        return {};
    // A donor who held a certificate of this institution and year that a
    // restore brought back data without (its register carried it) gets the
    // number he holds on paper again.
    QHash<qsizetype, CertificadoDado> registrados;
    {
        QHash<QPair<qint64, qint64>, CertificadoDado> registro;
        for (const CertificadoDado& c : EmisionesStore(m_con).Registrados())
            if (c.ejercicio == anio)
                registro.insert({c.donante, c.institucion}, c);
        // A donor typed again, said to be the one a certificate was handed
        // out to: that certificate, as handed out, under his new key.
        for (const CertificadoDeMismoNif& m : devueltos) {
            CertificadoDado dado = m.entregado;
            dado.donante = m.donante;
            registro.insert({m.donante, m.institucion}, dado);
        }
        for (qsizetype i = 0; !registro.isEmpty() && i < grupos.size(); ++i) {
            Grupo& g = grupos[i];
            if (const auto r = registro.constFind({g.donante, g.institucion}); g.emitido.isEmpty() && r != registro.cend()) {
                g.emitido = QStringLiteral("1") + r->numero;
                registrados.insert(i, *r);
            }
        }
    }
    // The new certificates' numbers, one block of the series.
    const qint64 nuevos = std::count_if(grupos.cbegin(), grupos.cend(), [](const Grupo& g) { return g.emitido.isEmpty(); });
    qint64 siguiente = nuevos > 0 ? ReservarNumeros(Numeracion::Certificado, anio, nuevos) : 0;
    // The receipts take their numbers by lots of certificates, one
    // statement each: every donation with its certificate's number as one
    // bound JSON object (a statement per certificate cost more than the
    // rows it wrote). The donation is the object's key, so that the plan
    // reads the lot and finds each donation's receipts by their index.
    constexpr qsizetype kCadaAvance = 250;
    for (qsizetype desde = 0; desde < grupos.size(); desde += kCadaAvance) {
        const qsizetype hasta = std::min(grupos.size(), desde + kCadaAvance);
        QJsonObject lote;
        for (qsizetype i = desde; i < hasta; ++i) {
            const Grupo& g = grupos[i];
            const QString numero = g.emitido.isEmpty() ? NumeroGenerado(anio, siguiente++) : g.emitido.mid(1);
            for (const qint64 donativo : g.donativos)
                lote.insert(QString::number(donativo), numero);
        }
        m_con.Exec(QStringLiteral("UPDATE Recibo SET NumCertificado = j.value "
                                  "FROM json_each(?) AS j WHERE Recibo.CodDonativo = j.key "
                                  "AND Left(Recibo.Fecha, 4) = ? AND %1")
                       .arg(SinNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado"))),
                   {QString::fromUtf8(QJsonDocument(lote).toJson(QJsonDocument::Compact)), textoAnio});
        if (avance)
            avance(hasta, grupos.size());
    }
    CertificadosGenerados generados;
    CertificadosReemitidos registro(m_con);
    const QSet<QString> entregados = EmisionesStore(m_con).Entregados();
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const Grupo& g = grupos[i];
        const QString emitido = g.emitido.mid(1);
        const bool entregado = entregados.contains(CertificadosReemitidos::Clave(emitido, g.donante, g.institucion));
        if (emitido.isEmpty()) {
            ++generados.nuevos;
        } else if (const auto r = registrados.constFind(i);
                   r != registrados.cend() && (!entregado || !OtroTotalQueElDado(*r))) {
            // The number the donor held, given back: as it was handed out,
            // or never handed out at all.
            ++generados.devueltos;
        } else {
            // Recorded handed out or not: a print prepared before it is of
            // the certificate without these receipts.
            registro.Anotar(emitido, g.donante, g.institucion);
            if (entregado)
                generados.reemitidos.append({emitido, g.nombre, g.institucionNombre, int(g.recibos)});
            else
                ++generados.ampliados;
        }
    }
    escritura.Commit();
    return generados;
}

bool ReciboStore::OtroTotalQueElDado(const CertificadoDado& dado) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT SUM(Nz(Importe, 0)), SUM(Nz(ImporteEur, 0)) FROM Recibo WHERE "
                                                  "NumCertificado = ? AND CodDonativo IN (SELECT IDDonativo FROM "
                                                  "Donativo WHERE CodPersonaDonativo = ? AND Nz(CodInstitucion, 0) = ?)"),
                                   {dado.numero, dado.donante, dado.institucion});
    CertificadoDado ahora = dado;
    ahora.importe = rs.isEOF() || rs.value(0).isNull() ? 0.0 : rs.value(0).toDouble();
    ahora.importeEur = rs.isEOF() || rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
    return EmisionesStore::OtroTotal(ahora, dado);
}

void ReciboStore::EliminarDeDonativo(qint64 idDonativo)
{
    EliminarDonde(QStringLiteral("IDDonativo = ?"), idDonativo);
}

void ReciboStore::EliminarDeDonante(qint64 idPadron)
{
    EliminarDonde(QStringLiteral("CodPersonaDonativo = ?"), idPadron);
}

void ReciboStore::EliminarDonde(const QString& condicionDonativo, qint64 id)
{
    const QString recibos = RecibosDeDonativos(condicionDonativo);
    Escritura escritura(m_con, {kTabla});
    CertificadosDeRecibos certificados = Certificados(m_con, recibos, id);
    if (!certificados.entregados.isEmpty())
        throw RecibosConCertificado(std::move(certificados.entregados));
    QList<qint64> remesas;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT DISTINCT CodRemesa FROM Recibo WHERE %1 AND CodRemesa <> 0").arg(recibos), {id});
         !rs.isEOF(); rs.MoveNext())
        remesas << rs.value(0).toInt64();
    if (m_con.Exec(QStringLiteral("DELETE FROM Recibo WHERE %1").arg(recibos), {id}) == 0)
        return;
    // Their certificates only numbered go on without them.
    CertificadosReemitidos(m_con).AnotarCambios(certificados.sinEntregar);
    RemesaStore(m_con).RecalcularTotales(remesas);
    escritura.Commit();
}

QList<qint32> ReciboStore::DeCajaEntre(const QString& desde, const QString& hasta) const
{
    QList<qint32> recibos;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDRecibo FROM Recibo WHERE PagoBanco = False "
                                                       "AND Fecha >= ? AND Fecha <= ? ORDER BY Fecha, "
                                                       "NumeroRecibo, IDRecibo"),
                                        {desde, hasta});
         !rs.isEOF(); rs.MoveNext())
        recibos << qint32(rs.value(0).toInt64());
    return recibos;
}

QString ReciboStore::ConsultaTiposDonativo()
{
    return QStringLiteral("SELECT IDTipo_Donativo, Descripcion FROM Tipo_Donativo ORDER BY Descripcion, IDTipo_Donativo");
}

QString ReciboStore::ConsultaDonativos(bool pagoBanco)
{
    return QStringLiteral("SELECT Donativo.IDDonativo, %2 "
                          "& ' - ' & Tipo_Donativo.Descripcion & IIf(IsNull(Donativo.Descripcion) OR Donativo.Descripcion "
                          "= '', '', ' (' & Donativo.Descripcion & ')') & IIf(IsNull(Institucion.Nombre) OR "
                          "Institucion.Nombre = '', '', ' - ' & Institucion.Nombre) FROM ((Donativo INNER JOIN Padron ON "
                          "Donativo.CodPersonaDonativo = Padron.IDPadron) INNER JOIN Tipo_Donativo ON "
                          "Donativo.CodTipoDonativo = Tipo_Donativo.IDTipo_Donativo) LEFT JOIN Institucion ON "
                          "Institucion.IDInstitucion = Donativo.CodInstitucion WHERE Donativo.PagoBanco = %1 ORDER BY "
                          "%3, Tipo_Donativo.Descripcion, Institucion.Nombre, Donativo.IDDonativo")
        .arg(pagoBanco ? QStringLiteral("True") : QStringLiteral("False"),
             nombre_persona::PorApellidosSql(QStringLiteral("Padron"), true),
             nombre_persona::OrdenSql(QStringLiteral("Padron")));
}

QList<DonativoInforme> ReciboStore::PorDonante(bool pesetas, const FiltroInforme& filtro) const
{
    using namespace persona_informe;
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT %1, Institucion.Nombre, Tipo_Donativo.Descripcion, Donativo.Descripcion, %2, "
                       "Recibo.PagoBanco, Recibo.Fecha, Recibo.NumeroRecibo FROM Recibo INNER JOIN (%3) ON "
                       "Donativo.IDDonativo = Recibo.CodDonativo%4 ORDER BY %5, Recibo.Fecha, Recibo.IDRecibo")
            .arg(Columnas(), Importe(pesetas, kTabla), DesdeDonativo(), filtro.Donde(),
                 nombre_persona::OrdenSql(QStringLiteral("Padron"))),
        filtro.Valores());
    QList<DonativoInforme> recibos;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const int c = kColumnas; // the receipt's columns follow the donor's
        recibos.append({Leer(rs, 0), Texto(rs, c), Texto(rs, c + 1), Texto(rs, c + 2), Numero(rs, c + 3),
                        Logico(rs, c + 4), 0, 0, Texto(rs, c + 5), Texto(rs, c + 6)});
    }
    return recibos;
}

namespace {

// How the certificates' receipts come.
enum class Orden {
    // Each certificate's together, its own by day, the certificates by
    // number, as the print lists them.
    PorNumero,
    // As SQLite finds them, for a reader that groups and orders them itself
    // (PapelesPorDonante): a sort of every receipt by the number's
    // collation took most of a restore's reading of the papers.
    Ninguno,
};

// The receipts of numbered certificates over `desde` (Recibo joined to
// Donativo), `columnas` of each, in `orden`: what every read of whole
// certificates runs.
QString RecibosDeCertificados(const QString& columnas, const QString& desde, const FiltroInforme& filtro,
                              Orden orden = Orden::PorNumero)
{
    return QStringLiteral("SELECT %1 FROM Recibo INNER JOIN (%2) ON Donativo.IDDonativo = Recibo.CodDonativo "
                          "WHERE %3%4%5")
        .arg(columnas, desde, ReciboStore::ConNumeroCertificadoSql(QStringLiteral("Recibo.NumCertificado")),
             filtro.Ademas(),
             orden == Orden::PorNumero
                 ? QStringLiteral(" ORDER BY Recibo.NumCertificado, Donativo.CodPersonaDonativo, "
                                  "Donativo.CodInstitucion, Recibo.Fecha, Recibo.IDRecibo")
                 : QString());
}

// The columns a certificate prints of its institution.
struct InstitucionCertificado {
    QString tipo;
    QString nombre;
    QString cif;
    QString domicilio;
    QString cp;
    QString poblacion;
    QString provincia;
    QString responsableNombre;
    QString responsablePrimerApellido;
    QString responsableSegundoApellido;
    QString responsableCargo;
    QString lista; // as its list names it
};

// Every institution by key, its town and province from `lugares`: a
// year's certificates name a few, thousands of times.
QHash<qint64, InstitucionCertificado> InstitucionesCertificado(db::Connection& con,
                                                                const QHash<qint64, QPair<QString, QString>>& lugares)
{
    QHash<qint64, InstitucionCertificado> instituciones;
    const db::RowBlock filas = con.QueryRows(
        QStringLiteral("SELECT IDInstitucion, InstitucionTipo, InstitucionNombre, CIF, Domicilio, CP, CodMunicipio, "
                       "ResponsableNombre, ResponsablePrimerApellido, ResponsableSegundoApellido, ResponsableCargo, "
                       "Nombre FROM Institucion"),
        {});
    for (int f = 0; f < filas.RecordCount(); ++f) {
        const auto texto = [&filas, f](int c) { return filas(c, f).toString(); };
        const QPair<QString, QString> lugar = lugares.value(filas(6, f).isNull() ? 0 : filas(6, f).toInt64());
        instituciones.insert(filas(0, f).toInt64(),
                             {texto(1), texto(2), texto(3), texto(4), texto(5), lugar.first, lugar.second, texto(7),
                              texto(8), texto(9), texto(10), texto(11)});
    }
    return instituciones;
}

// The donors whose keys column `columna` of `lote` holds, with their town
// and province, as the print's join finds them: one statement for a lot.
QHash<qint64, PersonaInforme> DonantesDelLote(db::Connection& con, const db::RowBlock& lote, int columna)
{
    QList<qint64> ids;
    for (int f = 0; f < lote.RecordCount(); ++f)
        if (const qint64 id = lote(columna, f).toInt64(); ids.isEmpty() || ids.last() != id)
            ids << id;
    const db::RowBlock filas = con.QueryRows(
        QStringLiteral("SELECT Padron.IDPadron, %1 FROM (Padron LEFT JOIN Municipio ON Municipio.IDMunicipio = "
                       "Padron.CodMunicipio) LEFT JOIN Provincia ON Provincia.IDProvincia = Municipio.CodProvincia "
                       "WHERE Padron.IDPadron IN (SELECT value FROM json_each(?))")
            .arg(persona_informe::Columnas()),
        {LotesIds::Json(ids)});
    QHash<qint64, PersonaInforme> donantes;
    for (int f = 0; f < filas.RecordCount(); ++f)
        donantes.insert(filas(0, f).toInt64(), persona_informe::Leer(filas, f, 1));
    return donantes;
}

// The institution's columns on a receipt.
void ConInstitucion(ReciboCertificadoInforme& r, const InstitucionCertificado& i)
{
    r.InstitucionTipo = i.tipo;
    r.InstitucionNombre = i.nombre;
    r.InstitucionCIF = i.cif;
    r.InstitucionDomicilio = i.domicilio;
    r.InstitucionCP = i.cp;
    r.InstitucionPoblacion = i.poblacion;
    r.InstitucionProvincia = i.provincia;
    r.ResponsableNombre = i.responsableNombre;
    r.ResponsablePrimerApellido = i.responsablePrimerApellido;
    r.ResponsableSegundoApellido = i.responsableSegundoApellido;
    r.ResponsableCargo = i.responsableCargo;
    r.Institucion = i.lista;
}

} // namespace

void ReciboStore::ParaCertificados(bool pesetas, const FiltroInforme& filtro,
                                   const CadaCertificado& cadaCertificado) const
{
    using namespace persona_informe;
    const db::ReadTransaction lectura(m_con);
    QHash<qint64, QPair<QString, QString>> lugares;
    for (db::Recordset m = m_con.Execute(QStringLiteral(
             "SELECT Municipio.IDMunicipio, Municipio.Nombre, Provincia.Nombre FROM Municipio "
             "LEFT JOIN Provincia ON Provincia.IDProvincia = Municipio.CodProvincia"));
         !m.isEOF(); m.MoveNext())
        lugares.insert(m.value(0).toInt64(), {Texto(m, 1), Texto(m, 2)});
    const QHash<qint64, InstitucionCertificado> instituciones = InstitucionesCertificado(m_con, lugares);
    // A donation without an institution, or with one that is gone, names
    // none (the print's left join).
    InstitucionCertificado sinInstitucion;
    std::tie(sinInstitucion.poblacion, sinInstitucion.provincia) = lugares.value(0);
    // What a certificate was before: its prints and issues again, and the
    // numbers the transfer replaced, read with each receipt. A database the
    // program could not complete (read-only) has no old numbers.
    const QHash<QString, QList<CertificadosReemitidos::Evento>> eventos = CertificadosReemitidos(m_con).Leer();
    const QStringList columnas = TrasvaseStore::Columnas(m_con, kTabla);
    const bool conAnteriores = columnas.contains(QStringLiteral("NumeroReciboAnterior"), Qt::CaseInsensitive)
                               && columnas.contains(QStringLiteral("NumCertificadoAnterior"), Qt::CaseInsensitive);
    // Only the receipts' own columns go through the sort: the donor's and
    // the institution's, the same on every receipt of a certificate, are
    // read once for it (sorted with every receipt, they were most of the
    // read of a year's certificates).
    db::ResultStream filas(
        m_con,
        RecibosDeCertificados(
            QStringLiteral("Recibo.NumCertificado, Recibo.NumeroRecibo, Recibo.Fecha, Donativo.Descripcion, %1, "
                           "Donativo.CodPersonaDonativo, Donativo.CodInstitucion, Recibo.Importe, Recibo.ImporteEur, %2")
                .arg(Importe(pesetas, kTabla),
                     conAnteriores ? QStringLiteral("Nz(Recibo.NumeroReciboAnterior, ''), "
                                                    "Nz(Recibo.NumCertificadoAnterior, '')")
                                   : QStringLiteral("'', ''")),
            DesdeDonativo(), filtro),
        filtro.Valores());
    const auto mismo = [](const ReciboCertificadoInforme& a, const ReciboCertificadoInforme& b) {
        return a.NumCertificado == b.NumCertificado && a.Recibo.CodPersonaDonativo == b.Recibo.CodPersonaDonativo
               && a.CodInstitucion == b.CodInstitucion;
    };
    QList<ReciboCertificadoInforme> certificado;
    PersonaInforme donante;
    const InstitucionCertificado* institucion = &sinInstitucion;
    QList<CertificadosReemitidos::Evento> suyos;
    // Lots of a few hundred rows: no more than a lot is held at once.
    for (db::RowBlock lote = filas.next(db::ResultStream::kRowsPerLot); lote.RecordCount() > 0;
         lote = filas.next(db::ResultStream::kRowsPerLot)) {
        const QHash<qint64, PersonaInforme> donantes = DonantesDelLote(m_con, lote, 5);
        for (int f = 0; f < lote.RecordCount(); ++f) {
            const auto texto = [&lote, f](int c) { return lote(c, f).toString(); };
            const auto numero = [&lote, f](int c) { return lote(c, f).isNull() ? 0.0 : lote(c, f).toDouble(); };
            const auto entero = [&lote, f](int c) { return lote(c, f).isNull() ? 0 : lote(c, f).toInt64(); };
            ReciboCertificadoInforme r;
            r.NumCertificado = texto(0);
            r.Recibo.NumeroRecibo = texto(1);
            r.Recibo.Fecha = texto(2);
            r.Recibo.Descripcion = texto(3);
            r.Recibo.Importe = numero(4);
            r.Recibo.CodPersonaDonativo = entero(5);
            r.CodInstitucion = entero(6);
            r.ImportePesetas = numero(7);
            r.ImporteEuros = numero(8);
            r.NumeroReciboAnterior = texto(9);
            r.NumCertificadoAnterior = texto(10);
            if (!certificado.isEmpty() && !mismo(certificado.first(), r)) {
                cadaCertificado(certificado);
                certificado.clear();
            }
            // Its donor, institution and events are its certificate's,
            // looked up at its first receipt.
            if (certificado.isEmpty()) {
                donante = donantes.value(r.Recibo.CodPersonaDonativo);
                const auto i = lote(6, f).isNull() ? instituciones.cend() : instituciones.constFind(r.CodInstitucion);
                institucion = i != instituciones.cend() ? &i.value() : &sinInstitucion;
                suyos = eventos.value(
                    CertificadosReemitidos::Clave(r.NumCertificado, r.Recibo.CodPersonaDonativo, r.CodInstitucion));
            }
            r.Recibo.Donante = donante;
            ConInstitucion(r, *institucion);
            r.Eventos = suyos;
            certificado.append(std::move(r));
        }
    }
    if (!certificado.isEmpty())
        cadaCertificado(certificado);
}

namespace {

// What a read of every certificate works out once (it meets the few
// institutions thousands of times, and a donor once a year and
// institution): each institution as a paper names it, by type and name
// (ReciboStore::EntidadesImpresas), and each donor's name and N.I.F. as a
// paper states them, by his key.
using DonantesImpresos = QHash<qint64, QPair<QString, QString>>;

QString Entidad(const ReciboCertificadoInforme& r, ReciboStore::EntidadesImpresas* entidades)
{
    if (!entidades)
        return nombre_institucion::ConArticulo(r.InstitucionTipo, r.InstitucionNombre);
    const QPair<QString, QString> clave{r.InstitucionTipo, r.InstitucionNombre};
    auto it = entidades->constFind(clave);
    if (it == entidades->cend())
        it = entidades->insert(clave, nombre_institucion::ConArticulo(r.InstitucionTipo, r.InstitucionNombre));
    return it.value();
}

// The donor's name and N.I.F. as a paper states them.
QPair<QString, QString> Donante(const ReciboCertificadoInforme& r, DonantesImpresos* donantes)
{
    const auto comoDice = [&r] {
        const PersonaInforme& d = r.Recibo.Donante;
        // A passport or another foreign document (one written like a
        // Spanish number that fails its check too) is no N.I.F.: the
        // certificate leaves its line to be written by hand, as for a
        // donor without one, rather than call it one.
        return QPair<QString, QString>{nombre_persona::Natural({d.Nombre, d.PrimerApellido, d.SegundoApellido}),
                                       identificacion_fiscal::EsNumeroFiscal(d.NIF) ? d.NIF : QString()};
    };
    if (!donantes)
        return comoDice();
    auto it = donantes->constFind(r.Recibo.CodPersonaDonativo);
    if (it == donantes->cend())
        it = donantes->insert(r.Recibo.CodPersonaDonativo, comoDice());
    return it.value();
}

// Adds to `papeles` what `recibos` state: a certificate's papers, each
// replacing one of its key already there.
void PapelesDe(const QList<ReciboCertificadoInforme>& recibos, ReciboStore::EntidadesImpresas* entidades,
               DonantesImpresos* donantes, QHash<QString, CertificadosReemitidos::Papel>& papeles)
{
    // The keys of these receipts' papers. A key there already (the same
    // number stored with blanks around it, read before) is replaced, as a
    // print of each replaces the other's; within `recibos`, it adds up.
    QSet<QString> hechos;
    // A certificate's receipts come together: its paper is looked up once.
    const ReciboCertificadoInforme* anterior = nullptr;
    CertificadosReemitidos::Papel* papel = nullptr;
    for (const ReciboCertificadoInforme& r : recibos) {
        if (!anterior || r.NumCertificado != anterior->NumCertificado
            || r.Recibo.CodPersonaDonativo != anterior->Recibo.CodPersonaDonativo
            || r.CodInstitucion != anterior->CodInstitucion) {
            const QString clave =
                CertificadosReemitidos::Clave(r.NumCertificado, r.Recibo.CodPersonaDonativo, r.CodInstitucion);
            papel = &papeles[clave];
            if (!hechos.contains(clave)) {
                *papel = {};
                hechos.insert(clave);
            }
        }
        anterior = &r;
        CertificadosReemitidos::Papel& p = *papel;
        if (!p.conContenido) {
            p.numero = r.NumCertificado.trimmed();
            p.donante = r.Recibo.CodPersonaDonativo;
            p.institucion = r.CodInstitucion;
            p.conTotal = p.conContenido = true;
            std::tie(p.nombre, p.nif) = Donante(r, donantes);
            p.entidad = Entidad(r, entidades);
            p.cif = r.InstitucionCIF.trimmed();
        }
        p.total += r.ImportePesetas;
        p.totalEur += r.ImporteEuros;
        p.ejercicio = std::max(p.ejercicio, r.Recibo.Fecha.left(4).toInt());
        p.recibos << CertificadosReemitidos::Recibo(r.Recibo.NumeroRecibo, r.Recibo.Fecha);
    }
    // The year a number begins with ("2023" of "202300000007", as numbers
    // are given and as older ones were rewritten) wins over its receipts'.
    for (const QString& clave : hechos) {
        CertificadosReemitidos::Papel& p = papeles[clave];
        if (const auto partes = ReciboStore::PartesNumero(p.numero); partes && partes->first >= 1900)
            p.ejercicio = partes->first;
    }
}

} // namespace

QHash<QString, CertificadosReemitidos::Papel> ReciboStore::PapelesAhora(const QList<ReciboCertificadoInforme>& recibos,
                                                                        EntidadesImpresas* entidades)
{
    QHash<QString, CertificadosReemitidos::Papel> papeles;
    PapelesDe(recibos, entidades, nullptr, papeles);
    return papeles;
}

QHash<QString, CertificadosReemitidos::Papel> ReciboStore::PapelesAhora(const QList<CertificadoDado>& certificados) const
{
    QHash<QString, CertificadosReemitidos::Papel> papeles;
    // A restore asks for the certificates handed out, often a fraction of
    // those the receipts hold: only their donors' receipts are read (a key
    // names its donor, so each certificate still gets all of its receipts).
    QSet<QString> pedidos;
    QList<qint64> suyos;
    for (const CertificadoDado& c : certificados) {
        pedidos.insert(CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion));
        suyos << c.donante;
    }
    if (pedidos.isEmpty())
        return papeles;
    // One snapshot for the three reads.
    const db::ReadTransaction lectura(m_con);
    const QString deSuyos = LotesIds::Json(suyos);
    // The donors' and the institutions' columns are read once each, not
    // with every receipt: a donor as the print's join finds him (a receipt
    // whose donor is gone is in no print), his name's columns as the
    // print's read gives them, worked out here (in the statement Jet's IIf
    // works out both of its branches for every receipt).
    QHash<qint64, PersonaInforme> donantes;
    const db::RowBlock personas = m_con.QueryRows(
        QStringLiteral("SELECT IDPadron, Nombre, PrimerApellido, SegundoApellido, DNI, codTipoPersonaModelo182 "
                       "FROM Padron WHERE IDPadron IN (SELECT value FROM json_each(?))"),
        {deSuyos});
    for (int f = 0; f < personas.RecordCount(); ++f) {
        const auto texto = [&personas, f](int c) { return personas(c, f).toString(); };
        nombre_persona::Partes nombre =
            nombre_persona::ComoLasLeeSql({texto(1), texto(2), texto(3), nombre_persona::EsEntidad(personas(5, f))});
        PersonaInforme& d = donantes[personas(0, f).toInt64()];
        d.Nombre = std::move(nombre.nombre);
        d.PrimerApellido = std::move(nombre.primerApellido);
        d.SegundoApellido = std::move(nombre.segundoApellido);
        d.NIF = texto(4);
    }
    // Each institution's type, name and C.I.F., by key: a donation without
    // one, or with one that is gone, names none (the print's left join).
    QHash<qint64, std::array<QString, 3>> instituciones;
    const db::RowBlock entidades =
        m_con.QueryRows(QStringLiteral("SELECT IDInstitucion, InstitucionTipo, InstitucionNombre, CIF FROM Institucion"), {});
    for (int f = 0; f < entidades.RecordCount(); ++f)
        instituciones.insert(entidades(0, f).toInt64(),
                             {entidades(1, f).toString(), entidades(2, f).toString(), entidades(3, f).toString()});
    const std::array<QString, 3> sinEntidad;
    // Only what a paper states of each receipt: its number, day and amounts;
    // its key and whether its institution and day are Null order them as
    // the print does. The donors asked for are told apart in the scan of
    // the receipts (the "+" keeps SQLite from reading them donor by donor
    // on the donations' index, which costs more than the scan once the
    // donors are many).
    FiltroInforme deSusDonantes;
    deSusDonantes.Y(QStringLiteral("+Donativo.CodPersonaDonativo IN (SELECT value FROM json_each(?))"), {deSuyos});
    db::ResultStream filas(
        m_con,
        RecibosDeCertificados(QStringLiteral("Recibo.NumCertificado, Recibo.NumeroRecibo, Recibo.Fecha, "
                                             "Donativo.CodPersonaDonativo, Donativo.CodInstitucion, Recibo.Importe, "
                                             "Recibo.ImporteEur, Recibo.IDRecibo"),
                              QStringLiteral("Donativo"), deSusDonantes, Orden::Ninguno),
        deSusDonantes.Valores());
    // Each receipt keeps only its own columns (every receipt is held until
    // all are read).
    struct Leido {
        QString numCertificado;
        QString numeroRecibo;
        QString fecha;
        // The day as the collation reads it, made once for the sort below
        // (a day's eight bytes fit in the string itself).
        std::string fechaUtf8;
        qint64 donante = 0;
        qint64 institucion = 0;
        qint64 id = 0;
        double pesetas = 0;
        double euros = 0;
        bool sinInstitucion = false;
        bool sinFecha = false;
    };
    std::vector<Leido> leidos;
    // The receipts of each certificate as the print tells them apart: one
    // number as stored, one donor, one institution (Null as 0: institution
    // keys are never negative, so the print meets the receipts of the two
    // together).
    QHash<std::pair<QString, std::pair<qint64, qint64>>, std::vector<std::size_t>> porNumero;
    for (db::RowBlock lote = filas.next(db::ResultStream::kRowsPerLot); lote.RecordCount() > 0;
         lote = filas.next(db::ResultStream::kRowsPerLot)) {
        for (int f = 0; f < lote.RecordCount(); ++f) {
            const auto texto = [&lote, f](int c) { return lote(c, f).toString(); };
            const auto numero = [&lote, f](int c) { return lote(c, f).isNull() ? 0.0 : lote(c, f).toDouble(); };
            const auto entero = [&lote, f](int c) { return lote(c, f).isNull() ? 0 : lote(c, f).toInt64(); };
            if (lote(3, f).isNull() || !donantes.contains(lote(3, f).toInt64()))
                continue;
            Leido l{texto(0), texto(1), texto(2), {}, entero(3), entero(4), entero(7), numero(5), numero(6),
                    lote(4, f).isNull(), lote(2, f).isNull()};
            l.fechaUtf8 = l.fecha.toStdString();
            porNumero[{l.numCertificado, {l.donante, l.institucion}}].push_back(leidos.size());
            leidos.push_back(std::move(l));
        }
    }
    // A certificate's receipts as the print lists them: institution Null
    // before 0, then by day (Null first, by the column's collation), then by
    // key.
    const auto antes = [&leidos](std::size_t a, std::size_t b) {
        const Leido& x = leidos[a];
        const Leido& y = leidos[b];
        if (x.sinInstitucion != y.sinInstitucion)
            return x.sinInstitucion;
        if (x.sinFecha != y.sinFecha)
            return x.sinFecha;
        if (!x.sinFecha && x.fechaUtf8 != y.fechaUtf8) {
            const int orden = db::JetCollation::compare(x.fechaUtf8, y.fechaUtf8);
            if (orden != 0)
                return orden < 0;
        }
        return x.id < y.id;
    };
    // Of the certificates that share a key (one number stored with blanks
    // around it and without), the print records the paper of the last by
    // the number's collation.
    QHash<QString, const std::vector<std::size_t>*> ultimos;
    for (auto c = porNumero.begin(); c != porNumero.end(); ++c) {
        std::vector<std::size_t>& recibos = c.value();
        const Leido& l = leidos[recibos.front()];
        const QString clave = CertificadosReemitidos::Clave(l.numCertificado, l.donante, l.institucion);
        // Another certificate of a donor asked for.
        if (!pedidos.contains(clave))
            continue;
        std::sort(recibos.begin(), recibos.end(), antes);
        const std::vector<std::size_t>*& ultimo = ultimos[clave];
        if (!ultimo
            || db::JetCollation::compare(leidos[ultimo->front()].numCertificado.toUtf8().toStdString(),
                                         l.numCertificado.toUtf8().toStdString())
                   < 0)
            ultimo = &recibos;
    }
    papeles.reserve(ultimos.size());
    EntidadesImpresas conArticulo;
    DonantesImpresos comoSeImprimen;
    QList<ReciboCertificadoInforme> certificado;
    for (const std::vector<std::size_t>* recibos : std::as_const(ultimos)) {
        certificado.clear();
        for (const std::size_t i : *recibos) {
            const Leido& l = leidos[i];
            ReciboCertificadoInforme r;
            // A paper names its donor from its first receipt: the others
            // are not given his columns (a copy of each for every receipt).
            if (certificado.isEmpty())
                r.Recibo.Donante = donantes.value(l.donante);
            r.Recibo.NumeroRecibo = l.numeroRecibo;
            r.Recibo.Fecha = l.fecha;
            r.Recibo.CodPersonaDonativo = l.donante;
            r.NumCertificado = l.numCertificado;
            r.CodInstitucion = l.institucion;
            const auto entidad = l.sinInstitucion ? instituciones.cend() : instituciones.constFind(l.institucion);
            const std::array<QString, 3>& institucion = entidad == instituciones.cend() ? sinEntidad : entidad.value();
            r.InstitucionTipo = institucion[0];
            r.InstitucionNombre = institucion[1];
            r.InstitucionCIF = institucion[2];
            r.ImportePesetas = l.pesetas;
            r.ImporteEuros = l.euros;
            certificado.append(std::move(r));
        }
        PapelesDe(certificado, &conArticulo, &comoSeImprimen, papeles);
    }
    return papeles;
}


namespace {

// The receipts a certificate print starts from: those with a certificate
// number that meet `recibos`; `columnas` of each, over R (receipt) and D
// (donation).
QString RecibosCertificados(const FiltroInforme& recibos, const QString& columnas)
{
    return QStringLiteral("SELECT %1 FROM (Recibo AS R INNER JOIN Donativo AS D ON D.IDDonativo = R.CodDonativo) "
                          "INNER JOIN Padron AS P ON P.IDPadron = D.CodPersonaDonativo WHERE %2")
               .arg(columnas, ReciboStore::ConNumeroCertificadoSql(QStringLiteral("R.NumCertificado")))
           + recibos.Ademas();
}

// A certificate is one number, one donor and one institution (older
// numbers may cover several institutions: each prints as its own).
QString ClaveCertificado(const QString& recibo, const QString& donativo)
{
    return QStringLiteral("%1.NumCertificado & '|' & %2.CodPersonaDonativo & '|' & %2.CodInstitucion")
        .arg(recibo, donativo);
}

} // namespace

FiltroInforme ReciboStore::CertificadosDe(const FiltroInforme& recibos)
{
    FiltroInforme f;
    f.Y(ClaveCertificado(QStringLiteral("Recibo"), QStringLiteral("Donativo")) + QStringLiteral(" IN (")
            + RecibosCertificados(recibos, ClaveCertificado(QStringLiteral("R"), QStringLiteral("D")))
            + QLatin1Char(')'),
        recibos.Valores());
    return f;
}

FiltroInforme ReciboStore::DonantesDeCertificados(const FiltroInforme& recibos)
{
    FiltroInforme f;
    f.Y(QStringLiteral("Padron.IDPadron IN (") + RecibosCertificados(recibos, QStringLiteral("D.CodPersonaDonativo"))
            + QLatin1Char(')'),
        recibos.Valores());
    return f;
}

qint64 ReciboStore::SinCertificado(const FiltroInforme& recibos) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT COUNT(*) FROM (Recibo AS R INNER JOIN Donativo AS D ON D.IDDonativo = R.CodDonativo) "
                       "INNER JOIN Padron AS P ON P.IDPadron = D.CodPersonaDonativo "
                       "WHERE %1")
                .arg(SinNumeroCertificadoSql(QStringLiteral("R.NumCertificado")))
            + recibos.Ademas(),
        recibos.Valores());
    return rs.isEOF() || rs.value(0).isNull() ? 0 : rs.value(0).toInt64();
}

QString ReciboStore::TextoSinNumeroCertificado(qint64 sinNumero, bool nada)
{
    if (sinNumero <= 0)
        return {};
    const QString cuantos =
        sinNumero == 1
            ? QStringLiteral("Un recibo no tiene número de certificado, así que no sale en ningún certificado")
            : QStringLiteral("%1 recibos no tienen número de certificado, así que no salen en ningún certificado")
                  .arg(sinNumero);
    return QStringLiteral("¡%1!\r\n\r\nLos números se dan antes de imprimir, en Generar > Número de certificado.%2")
        .arg(cuantos, nada ? QString() : QStringLiteral(" Se imprimen los certificados que ya tienen número."));
}

QString ReciboStore::ListaNombres(const QStringList& nombres)
{
    constexpr qsizetype kNombrados = 10;
    QString lista = QStringList(nombres.mid(0, kNombrados)).join(QStringLiteral("\r\n"));
    if (nombres.size() > kNombrados)
        lista += QStringLiteral("\r\ny %1 más").arg(nombres.size() - kNombrados);
    return lista;
}

QString ReciboStore::TextoSinCif(const QStringList& instituciones, bool certificados)
{
    if (instituciones.isEmpty())
        return {};
    const QString quien = instituciones.size() == 1
                              ? QStringLiteral("Esta institución no tiene C.I.F. anotado")
                              : QStringLiteral("Estas %1 instituciones no tienen C.I.F. anotado").arg(instituciones.size());
    const QString porQue =
        certificados ? QStringLiteral("Sin el C.I.F. de la entidad que recibe los donativos, sus certificados no sirven "
                                      "para deducirlos en la declaración de la renta.")
                     : QStringLiteral("Sin el C.I.F. de la entidad que recibe los donativos, sus recibos no los "
                                      "justifican ante Hacienda.");
    return QStringLiteral("¡%1!\r\n\r\n%2\r\n\r\n%3 Se imprimen con una línea para escribirlo a mano; anótelo en "
                          "la ficha de la institución para los próximos.")
        .arg(quien, ListaNombres(instituciones), porQue);
}

QString ReciboStore::TextoGenerados(const CertificadosGenerados& generados, int anio)
{
    const qsizetype reemitidos = generados.reemitidos.size();
    if (generados.nuevos == 0 && generados.devueltos == 0 && reemitidos == 0 && generados.ampliados == 0)
        return QStringLiteral("¡No hay recibos del año %1 sin certificado!").arg(anio);
    const QString hechos =
        generados.nuevos == 0   ? QStringLiteral("¡No se ha generado ningún certificado de donativos nuevo del año %2!")
        : generados.nuevos == 1 ? QStringLiteral("¡Se ha generado %1 certificado de donativos del año %2!")
                                : QStringLiteral("¡Se han generado %1 certificados de donativos del año %2!");
    QString titulo = (generados.nuevos == 0 ? hechos.arg(anio) : hechos.arg(generados.nuevos).arg(anio));
    if (generados.devueltos > 0)
        titulo += generados.devueltos == 1
                      ? QStringLiteral("\r\n\r\nSe ha devuelto a 1 donante el número de certificado del año %1 que ya "
                                       "tenía antes de recuperar la copia de seguridad: no es un certificado nuevo.")
                            .arg(anio)
                      : QStringLiteral("\r\n\r\nSe ha devuelto a %1 donantes el número de certificado del año %2 que "
                                       "ya tenían antes de recuperar la copia de seguridad: no son certificados nuevos.")
                            .arg(generados.devueltos)
                            .arg(anio);
    if (generados.ampliados > 0)
        titulo += generados.ampliados == 1
                      ? QStringLiteral("\r\n\r\nLos recibos nuevos de 1 donante se han añadido al certificado del año "
                                       "%1 que ya tenía numerado y que aún no se ha impreso: saldrá con ellos al "
                                       "imprimirlo.")
                            .arg(anio)
                      : QStringLiteral("\r\n\r\nLos recibos nuevos de %1 donantes se han añadido a los certificados "
                                       "del año %2 que ya tenían numerados y que aún no se han impreso: saldrán con "
                                       "ellos al imprimirlos.")
                            .arg(generados.ampliados)
                            .arg(anio);
    if (reemitidos == 0)
        return titulo;
    QStringList lineas;
    for (const CertificadoReemitido& c : generados.reemitidos)
        lineas << QStringLiteral("%1 · %2 · certificado %3 (%4)")
                      .arg(c.Donante, c.Institucion.isEmpty() ? QStringLiteral("sin institución") : c.Institucion,
                           NumeroImpreso(c.NumCertificado),
                           c.Recibos == 1 ? QStringLiteral("1 recibo más")
                                          : QStringLiteral("%1 recibos más").arg(c.Recibos));
    const QString quien =
        reemitidos == 1
            ? QStringLiteral("Este donante ya tenía entregado su certificado del año %1 de esa institución, y sus "
                             "recibos nuevos se han añadido a él:")
                  .arg(anio)
            : QStringLiteral("Estos %1 donantes ya tenían entregado su certificado del año %2 de esa institución, y "
                             "sus recibos nuevos se han añadido a él:")
                  .arg(reemitidos)
                  .arg(anio);
    const QString queHacer =
        reemitidos == 1
            ? QStringLiteral("El certificado se vuelve a emitir con todos los donativos del año y dice que sustituye al "
                             "del mismo número entregado antes: imprímalo de nuevo y entrégueselo al donante.")
            : QStringLiteral("Cada certificado se vuelve a emitir con todos los donativos del año y dice que sustituye "
                             "al del mismo número entregado antes: imprímalos de nuevo y entrégueselos a los donantes.");
    return QStringLiteral("%1\r\n\r\n%2\r\n\r\n%3\r\n\r\n%4").arg(titulo, quien, ListaNombres(lineas), queHacer);
}

QString ReciboStore::NumeroImpreso(const QString& numero)
{
    const QStringView n = DoceCifras(numero);
    if (n.isEmpty())
        return numero;
    QStringView secuencia = n.mid(4);
    if (secuencia.startsWith(u"00"))
        secuencia = secuencia.mid(2);
    QString impreso;
    impreso.reserve(5 + secuencia.size());
    impreso.append(n.left(4)).append(u'/').append(secuencia);
    return impreso;
}

bool ReciboStore::SinNumeroCertificado(const QString& numero)
{
    const QStringView n = QStringView(numero).trimmed();
    return n.isEmpty() || n == u"0";
}

namespace {

// The white space QString::trimmed takes off (QChar::isSpace), which a
// number is read without in code: SQLite's trim is given the same
// characters (a test holds the two equal).
constexpr char16_t kBlancos[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

// The rule put to a statement, of `columna`: `sin` whether it holds no
// number, else whether it holds one. The forms the program writes are
// answered without a trim: Null, "" and "0" hold none, and a text that
// begins with a printable ASCII character past "0" (none of them white
// space) holds one, as every number given does. Only another text is
// trimmed of the same white space as in code: SQLite's trim by a set of
// characters parses the set again for every row (some 6,000 instructions
// a receipt). A CASE, since SQLite works out both sides of an OR that
// gives a value (in a SELECT's column or a function's argument) where a
// CASE stops at its first true WHEN; char()'s arguments are constant and
// worked out once.
QString NumeroCertificadoSql(const QString& columna, bool sin)
{
    QString blancos;
    for (const char16_t c : kBlancos)
        blancos += QString::number(c) + QLatin1Char(',');
    blancos.chop(1);
    return QStringLiteral("(CASE WHEN %1 IS NULL OR %1 IN ('', '0') THEN %2 WHEN unicode(%1) BETWEEN 49 AND 126 "
                          "THEN %3 ELSE [trim](%1, char(%4)) %5 ('', '0') END)")
        .arg(columna, sin ? QStringLiteral("1") : QStringLiteral("0"), sin ? QStringLiteral("0") : QStringLiteral("1"),
             blancos, sin ? QStringLiteral("IN") : QStringLiteral("NOT IN"));
}

} // namespace

QString ReciboStore::SinNumeroCertificadoSql(const QString& columna)
{
    return NumeroCertificadoSql(columna, true);
}

QString ReciboStore::ConNumeroCertificadoSql(const QString& columna)
{
    return NumeroCertificadoSql(columna, false);
}

QString ReciboStore::CertificadoImpreso(const QString& numero)
{
    return SinNumeroCertificado(numero) ? QString() : NumeroImpreso(numero);
}

QList<QPair<qint64, QString>> ReciboStore::TiposDonativo() const
{
    return LeerFilasClave(
        m_con.Execute(QStringLiteral("SELECT IDTipo_Donativo, Descripcion FROM Tipo_Donativo ORDER BY Descripcion")));
}

qint64 ReciboStore::TipoDonativoImportado(const QString& descripcion)
{
    db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT IDTipo_Donativo FROM Tipo_Donativo WHERE Descripcion = ?"), {descripcion});
    if (!rs.isEOF() && rs.value(0).toInt64() != 0)
        return rs.value(0).toInt64();
    Escritura escritura(m_con, {QStringLiteral("Tipo_Donativo")});
    m_con.Exec(QStringLiteral("INSERT INTO Tipo_Donativo (Descripcion) VALUES (?)"), {descripcion});
    const qint64 id = m_con.LastInsertId();
    escritura.Commit();
    return id;
}
