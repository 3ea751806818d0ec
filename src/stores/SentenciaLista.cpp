/*
 * Merges a list filter's "AND ..." conditions into a node's stored SQL by splitting the statement
 * text into its SELECT, FROM, WHERE, GROUP BY and ORDER BY parts and joining them again, one
 * clause per line. MezclarSentencia keeps the last merge per thread and replays it, including what
 * the merge did to both in/out arguments. ObtenerTipoCampo probes a field's type with a one-row
 * query.
 */
#include "stores/SentenciaLista.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Texto.h"
#include "platform/vb/VbError.h"

#include <optional>

using vb::Mid;
using vb::Trim;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

qint16 SentenciaLista::ObtenerTipoCampo(db::Connection& con, const QString& fuente)
{
    // A source with no dot, or a dot in first place, gives 0 without a query. For "Padron.Nombre"
    // the probe is "SELECT TOP 1 Nombre AS Campo FROM Padron".
    const qsizetype punto = fuente.indexOf(u'.');
    if (punto < 1)
        return 0;
    try {
        db::Recordset rs = con.Execute(QStringLiteral("SELECT TOP 1 ") + fuente.mid(punto + 1)
                                       + QStringLiteral(" AS Campo FROM ") + fuente.left(punto));
        const qint16 tipo = qint16(rs.Fields()[QStringLiteral("Campo")].Type());
        rs.Close();
        return tipo;
    } catch (const vb::VbError&) {
        return 0;
    }
}

QString SentenciaLista::MezclarSentencia(QString& strSQL, QString& strCondiciones)
{
    // A list merges the same node statement and filter on every page it
    // shows: the last merge is kept, with what it made of both arguments.
    struct Mezcla {
        QString sql, condiciones;
        QString sqlDespues, condicionesDespues, resultado;
    };
    // Both arguments are changed in place, so a cache hit must also restore the changed strSQL and
    // strCondiciones, not only the result.
    thread_local std::optional<Mezcla> ultima;
    if (!ultima || ultima->sql != strSQL || ultima->condiciones != strCondiciones) {
        Mezcla m{strSQL, strCondiciones, strSQL, strCondiciones, {}};
        m.resultado = Mezclar(m.sqlDespues, m.condicionesDespues);
        ultima = std::move(m);
    }
    strSQL = ultima->sqlDespues;
    strCondiciones = ultima->condicionesDespues;
    return ultima->resultado;
}

QString SentenciaLista::Mezclar(QString& strSQL, QString& strCondiciones)
{
    if (!Trim(strCondiciones).isEmpty() && Trim(strCondiciones).left(4) != u"AND ")
        throw ErrorSentencia(QStringLiteral("¡ Las condiciones pasadas para la clausula WHERE no tienen el formato permitido !"));

    strSQL.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString mayusculas = vb::UCase(strSQL);
    // Positions are 1-based as vb::Mid takes them, with 0 for a keyword that is absent.
    const auto ultima = [&](const char* clave) { return int(mayusculas.lastIndexOf(QLatin1String(clave))) + 1; };
    const int s = ultima("SELECT");
    const int f = ultima("FROM");
    const int w = ultima("WHERE");
    const int g = ultima("GROUP BY");
    const int o = ultima("ORDER BY");
    if (s == 0 || f == 0)
        throw ErrorSentencia(QStringLiteral("¡ La sentencia SQL enviada no tiene cláusula SELECT o cláusula FROM !"));

    const QString select = Mid(strSQL, 1, f - 1);
    // FROM runs up to whichever of WHERE, GROUP BY or ORDER BY comes first among those present.
    const int k = w ? w : (g ? g : o);
    const QString from = k ? Mid(strSQL, f, k - f - 1) : Mid(strSQL, f);
    QString where;
    if (w)
        where = g ? Mid(strSQL, w, g - w - 1) : (o ? Mid(strSQL, w, o - w - 1) : Mid(strSQL, w));
    else if (!Trim(strCondiciones).isEmpty()) {
        where = QStringLiteral("WHERE ");
        // Mid from position 4 drops "AND" and leaves " b=1"; the statement's own "WHERE " takes
        // its place.
        strCondiciones = Mid(strCondiciones, 4);
    }
    QString group = g ? (o ? Mid(strSQL, g, o - g - 1) : Mid(strSQL, g)) : QString();
    const QString order = o ? Mid(strSQL, o) : QString();

    // For "SELECT a FROM T ORDER BY a" with "AND b=1": f=10, o=17, from "FROM T", giving "SELECT a
    // \r\nFROM T \r\nWHERE b=1 \r\nORDER BY a ".
    if (!Trim(Trim(where) + u' ' + Trim(strCondiciones)).isEmpty())
        where = Trim(where) + u' ' + Trim(strCondiciones) + u' ' + kCrLf;
    if (!Trim(group).isEmpty())
        group = group + u' ' + kCrLf;
    return Trim(select) + u' ' + kCrLf + Trim(from) + u' ' + kCrLf + where + group + Trim(order) + u' ';
}
