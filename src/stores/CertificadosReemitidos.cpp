#include "stores/CertificadosReemitidos.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stores/TrasvaseStore.h"

#include <QDate>
#include <QStringList>

namespace {

const QString kTabla = QStringLiteral("__duz_certificado_reemitido");

// Rows of earlier builds have no reason: they were all receipts that joined.
const QString kMotivos[] = {QString(), QStringLiteral("donante"), QStringLiteral("entidad"), QStringLiteral("impreso")};

CertificadosReemitidos::Motivo LeerMotivo(const QString& texto)
{
    using M = CertificadosReemitidos::Motivo;
    for (M m : {M::Donante, M::Entidad, M::Impreso}) {
        if (texto.compare(kMotivos[int(m)], Qt::CaseInsensitive) == 0)
            return m;
    }
    return M::Recibos;
}

bool TieneMotivo(db::Connection& con)
{
    return TrasvaseStore::Columnas(con, kTabla).contains(QStringLiteral("Motivo"), Qt::CaseInsensitive);
}

QString Hoy()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QString Dia(const QString& fecha)
{
    return QStringLiteral("%1/%2/%3").arg(fecha.mid(6, 2), fecha.mid(4, 2), fecha.left(4));
}

} // namespace

QString CertificadosReemitidos::Clave(const QString& numero, qint64 donante, qint64 institucion)
{
    return QStringLiteral("%1|%2|%3").arg(numero.trimmed()).arg(donante).arg(institucion);
}

void CertificadosReemitidos::Anotar(const QString& numero, qint64 donante, qint64 institucion, Motivo motivo)
{
    Insertar(Clave(numero, donante, institucion), motivo);
}

void CertificadosReemitidos::AnotarImpresos(const QList<QString>& claves)
{
    if (claves.isEmpty())
        return;
    db::Transaction transaccion(m_con);
    for (const QString& clave : claves)
        Insertar(clave, Motivo::Impreso);
    transaccion.Commit();
}

// Bookkeeping no list shows: written without announcing it. The table of
// an earlier build gets the reason's column on its first write.
void CertificadosReemitidos::Insertar(const QString& clave, Motivo motivo)
{
    const QStringList partes = clave.split(QLatin1Char('|'));
    db::Transaction transaccion(m_con);
    if (!TrasvaseStore::HayTabla(m_con, kTabla))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_certificado_reemitido (NumCertificado TEXT(12), "
                                     "CodPersonaDonativo LONG, CodInstitucion LONG, Fecha TEXT(8), Motivo TEXT(10))"));
    else if (!TieneMotivo(m_con))
        m_con.Execute(QStringLiteral("ALTER TABLE __duz_certificado_reemitido ADD COLUMN Motivo TEXT(10)"));
    const QString texto = kMotivos[int(motivo)];
    m_con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, "
                              "CodInstitucion, Fecha, Motivo) VALUES (?, ?, ?, ?, ?)"),
               {partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong(), Hoy(),
                texto.isEmpty() ? db::Value() : db::Value(texto)});
    transaccion.Commit();
}

QHash<QString, QList<CertificadosReemitidos::Evento>> CertificadosReemitidos::Leer() const
{
    QHash<QString, QList<Evento>> eventos;
    if (!TrasvaseStore::HayTabla(m_con, kTabla))
        return eventos;
    const QString motivo = TieneMotivo(m_con) ? QStringLiteral("Motivo") : QStringLiteral("NULL");
    for (db::Recordset rs = m_con.Execute(
             QStringLiteral("SELECT NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, %1 FROM "
                            "__duz_certificado_reemitido ORDER BY Fecha, rowid")
                 .arg(motivo));
         !rs.isEOF(); rs.MoveNext()) {
        const db::Value razon = rs.value(4);
        eventos[Clave(rs.value(0).toString(), rs.value(1).toInt64(), rs.value(2).toInt64())].append(
            {rs.value(3).toString(), LeerMotivo(razon.isNull() ? QString() : razon.toString())});
    }
    return eventos;
}

CertificadosReemitidos::Estado CertificadosReemitidos::EstadoAl(const QList<Evento>& eventos, const QString& hoy)
{
    qsizetype cambio = -1;
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (eventos[i].motivo != Motivo::Impreso)
            cambio = i;
    }
    Estado estado;
    qsizetype impresoAntes = -1;
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (eventos[i].motivo != Motivo::Impreso)
            continue;
        if (i < cambio)
            impresoAntes = i;
        else if (estado.expedido.isEmpty())
            estado.expedido = eventos[i].fecha;
    }
    estado.duplicado = !estado.expedido.isEmpty();
    estado.anotarImpresion = !estado.duplicado;
    if (!estado.duplicado)
        estado.expedido = hoy;
    if (cambio < 0)
        return estado;
    estado.reemitido = eventos[cambio].fecha;
    if (impresoAntes >= 0)
        estado.anterior = eventos[impresoAntes].fecha;
    for (qsizetype i = impresoAntes + 1; i <= cambio; ++i) {
        if (eventos[i].motivo != Motivo::Impreso && !estado.motivos.contains(eventos[i].motivo))
            estado.motivos << eventos[i].motivo;
    }
    return estado;
}

QString CertificadosReemitidos::TextoReemision(const Estado& estado, const QString& numero, int ejercicio)
{
    if (estado.reemitido.isEmpty())
        return {};
    QStringList porQue;
    if (estado.motivos.contains(Motivo::Recibos))
        porQue << QStringLiteral("comprende todos los donativos del ejercicio, también los recibidos después de "
                                 "aquella emisión, y su total es el de todo el ejercicio");
    const bool donante = estado.motivos.contains(Motivo::Donante);
    const bool entidad = estado.motivos.contains(Motivo::Entidad);
    if (donante || entidad)
        porQue << QStringLiteral("se expide con los datos %1 corregidos")
                      .arg(donante && entidad ? QStringLiteral("del donante y de la entidad")
                           : donante          ? QStringLiteral("del donante")
                                              : QStringLiteral("de la entidad"));
    const QString cuando =
        estado.anterior.isEmpty() ? QStringLiteral("con anterioridad") : QStringLiteral("el ") + Dia(estado.anterior);
    return QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº %1 que esta entidad "
                          "expidió a este donante por el ejercicio %2 %3: %4.")
        .arg(numero)
        .arg(ejercicio)
        .arg(cuando, porQue.join(QStringLiteral("; ")));
}

QString CertificadosReemitidos::TextoDuplicado(const Estado& estado, const QString& hoy)
{
    if (!estado.duplicado)
        return {};
    if (estado.expedido == hoy)
        return QStringLiteral("DUPLICADO del certificado expedido el %1.").arg(Dia(estado.expedido));
    return QStringLiteral("DUPLICADO del certificado expedido el %1, impreso el %2.").arg(Dia(estado.expedido), Dia(hoy));
}
