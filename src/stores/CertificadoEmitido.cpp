#include "stores/CertificadoEmitido.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "stores/ReciboStore.h"

#include <cmath>
#include <utility>

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// In the order a refusal names them: the amount before its other currency.
const QStringList kDelRecibo = {L("Fecha"), L("Importe"), L("ImporteEur"), L("CodDonativo"), L("NumeroRecibo"),
                                L("NumCertificado")};
const QStringList kDelDonativo = {L("CodInstitucion"), L("CodPersonaDonativo")};

bool EsNumero(const db::Value& v)
{
    using K = db::Value::Kind;
    return v.type() == K::Integer || v.type() == K::Double || v.type() == K::Currency || v.type() == K::Boolean;
}

// The same value however it was typed or read: 30 and 30.0 are one amount,
// one key.
bool Mismo(const db::Value& a, const db::Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (EsNumero(a) && EsNumero(b))
        return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    return a.toString() == b.toString();
}

// The first column of `vigiladas` among `columnas` whose value in `valores`
// is not the one row `actual` holds; "" when none.
QString Cambiada(const QStringList& vigiladas, const db::Recordset& actual, const QStringList& columnas,
                 const QList<db::Value>& valores)
{
    for (const QString& vigilada : vigiladas) {
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            if (columnas[i].compare(vigilada, Qt::CaseInsensitive) == 0
                && !Mismo(actual.value(vigilada), valores.value(i)))
                return vigilada;
        }
    }
    return {};
}

bool Nombra(const QStringList& columnas, const QStringList& vigiladas)
{
    for (const QString& c : columnas) {
        if (vigiladas.contains(c, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString Columnas(const QStringList& nombres)
{
    QStringList partes;
    for (const QString& n : nombres)
        partes << db::JetName(n);
    return partes.join(L(", "));
}

// Row `id` of `tabla` (key `clave`) when `valores` change one of its
// `vigiladas` columns: that column, the first in their order, and the row
// as stored, those columns read; nothing otherwise.
std::optional<std::pair<QString, db::Recordset>> Cambio(db::Connection& con, const QString& tabla, const QString& clave,
                                                        const QStringList& vigiladas, qint64 id,
                                                        const QStringList& columnas, const QList<db::Value>& valores)
{
    if (!Nombra(columnas, vigiladas))
        return std::nullopt;
    db::Recordset actual =
        con.Query(L("SELECT %1 FROM %2 WHERE %3 = ?").arg(Columnas(vigiladas), db::JetName(tabla), db::JetName(clave)),
                  {id});
    if (actual.isEOF())
        return std::nullopt;
    QString columna = Cambiada(vigiladas, actual, columnas, valores);
    if (columna.isEmpty())
        return std::nullopt;
    return std::pair<QString, db::Recordset>{std::move(columna), std::move(actual)};
}

} // namespace

std::optional<CambioRechazado> CertificadoEmitido::PorQueNoCambiar(const QString& tabla, qint64 id,
                                                                   const QStringList& columnas,
                                                                   const QList<db::Value>& valores) const
{
    if (tabla.compare(ReciboStore::kTabla, Qt::CaseInsensitive) == 0)
        return Recibo(id, columnas, valores);
    if (tabla.compare(L("Donativo"), Qt::CaseInsensitive) == 0)
        return Donativo(id, columnas, valores);
    return std::nullopt;
}

std::optional<CambioRechazado> CertificadoEmitido::Recibo(qint64 id, const QStringList& columnas,
                                                          const QList<db::Value>& valores) const
{
    const auto cambio = Cambio(m_con, L("Recibo"), L("IDRecibo"), kDelRecibo, id, columnas, valores);
    if (!cambio)
        return std::nullopt;
    const QString certificado = cambio->second.value(L("NumCertificado")).toString();
    if (ReciboStore::SinNumeroCertificado(certificado))
        return std::nullopt;
    return CambioRechazado(
        L("¡El recibo no se puede cambiar: lo incluye el certificado de donativos %1, ya emitido!\r\n\r\n"
          "Su fecha, su importe, su donativo y su donante quedan como el certificado los declara. Lo que falte por "
          "certificar se anota en un recibo por caja nuevo, que entra en un certificado al generar otra vez los "
          "números de su año (Generar > Número de certificado).")
            .arg(ReciboStore::NumeroImpreso(certificado)),
        cambio->first);
}

std::optional<CambioRechazado> CertificadoEmitido::Donativo(qint64 id, const QStringList& columnas,
                                                            const QList<db::Value>& valores) const
{
    const auto cambio = Cambio(m_con, L("Donativo"), L("IDDonativo"), kDelDonativo, id, columnas, valores);
    if (!cambio)
        return std::nullopt;
    const QStringList certificados = ReciboStore(m_con).CertificadosDeDonativo(id);
    if (certificados.isEmpty())
        return std::nullopt;
    const bool institucion = cambio->first.compare(L("CodInstitucion"), Qt::CaseInsensitive) == 0;
    const QString que =
        institucion ? L("¡El donativo no puede cambiar de institución: %1 recibos suyos!\r\n\r\n"
                        "Esos recibos quedan certificados por la institución que los recibió. Si el donante da ahora "
                        "a otra institución, añádale un donativo nuevo para ella en «Donativos» de su ficha.")
                    : L("¡El donativo no puede cambiar de donante: %1 recibos suyos!\r\n\r\n"
                        "Esos recibos quedan certificados a nombre de quien los dio. Si ahora lo da otra persona, "
                        "añada un donativo nuevo en «Donativos» de la ficha de ese donante.");
    return CambioRechazado(que.arg(ReciboStore::CertificadosQueIncluyen(certificados)), cambio->first);
}
