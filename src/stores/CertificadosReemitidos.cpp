#include "stores/CertificadosReemitidos.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stores/TrasvaseStore.h"

#include <QDate>
#include <QStringList>

#include <utility>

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

void CertificadosReemitidos::AnotarCambios(const QStringList& claves, Motivo motivo)
{
    for (const QString& clave : claves)
        Insertar(clave, motivo);
}

// Bookkeeping no list shows: written without announcing it. The table of
// an earlier build gets the columns it lacks on its first write.
void CertificadosReemitidos::Asegurar()
{
    if (!TrasvaseStore::HayTabla(m_con, kTabla)) {
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_certificado_reemitido (NumCertificado TEXT(12), "
                                     "CodPersonaDonativo LONG, CodInstitucion LONG, Fecha TEXT(8), Motivo TEXT(10), "
                                     "Ejercicio LONG, ImporteTotal DOUBLE, ImporteTotalEur DOUBLE)"));
        return;
    }
    const QStringList columnas = TrasvaseStore::Columnas(m_con, kTabla);
    const std::pair<const char*, const char*> nuevas[] = {
        {"Motivo", "TEXT(10)"}, {"Ejercicio", "LONG"}, {"ImporteTotal", "DOUBLE"}, {"ImporteTotalEur", "DOUBLE"}};
    for (const auto& [nombre, tipo] : nuevas) {
        if (!columnas.contains(QLatin1String(nombre), Qt::CaseInsensitive))
            m_con.Execute(QStringLiteral("ALTER TABLE __duz_certificado_reemitido ADD COLUMN %1 %2")
                              .arg(QLatin1String(nombre), QLatin1String(tipo)));
    }
}

void CertificadosReemitidos::Insertar(const QString& clave, Motivo motivo)
{
    const QStringList partes = clave.split(QLatin1Char('|'));
    db::Transaction transaccion(m_con);
    Asegurar();
    const QString texto = kMotivos[int(motivo)];
    m_con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, "
                              "CodInstitucion, Fecha, Motivo) VALUES (?, ?, ?, ?, ?)"),
               {partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong(), Hoy(),
                texto.isEmpty() ? db::Value() : db::Value(texto)});
    transaccion.Commit();
}

namespace {

// One row of the register as stored, to be written again in its place.
struct FilaRegistro {
    qint64 rowid = 0;
    QList<db::Value> valores; // the columns of kColumnasFila, in that order
    CertificadosReemitidos::Motivo motivo = CertificadosReemitidos::Motivo::Recibos;
};

const QString kColumnasFila = QStringLiteral(
    "NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, Motivo, Ejercicio, ImporteTotal, ImporteTotalEur");

void InsertarFila(db::Connection& con, const QList<db::Value>& valores)
{
    con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(kColumnasFila),
             valores);
}

} // namespace

void CertificadosReemitidos::AnotarEntregados(const QList<Entrega>& entregas)
{
    if (entregas.isEmpty())
        return;
    db::Transaction transaccion(m_con);
    Asegurar();
    QHash<QString, QList<FilaRegistro>> porClave;
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT rowid, %1 FROM __duz_certificado_reemitido "
                                                         "ORDER BY Fecha, rowid")
                                              .arg(kColumnasFila));
         !rs.isEOF(); rs.MoveNext()) {
        FilaRegistro fila;
        fila.rowid = rs.value(0).toInt64();
        for (int i = 1; i <= 8; ++i)
            fila.valores << rs.value(i);
        fila.motivo = LeerMotivo(fila.valores[4].isNull() ? QString() : fila.valores[4].toString());
        porClave[Clave(fila.valores[0].toString(), fila.valores[1].toInt64(), fila.valores[2].toInt64())] << fila;
    }
    for (const Entrega& e : entregas) {
        const QList<FilaRegistro>& filas = porClave[e.clave];
        // The rows of the version printed: after its last change, before the next one.
        qsizetype desde = e.cambios == 0 ? 0 : -1;
        qsizetype hasta = filas.size();
        int cambios = 0;
        for (qsizetype i = 0; i < filas.size(); ++i) {
            if (filas[i].motivo == Motivo::Impreso)
                continue;
            if (++cambios == e.cambios)
                desde = i + 1;
            else if (cambios == e.cambios + 1) {
                hasta = i;
                break;
            }
        }
        if (desde < 0) // its changes are no longer recorded: it goes last
            desde = hasta = filas.size();
        bool yaEntregado = false;
        for (qsizetype i = desde; i < hasta; ++i)
            yaEntregado = yaEntregado || filas[i].motivo == Motivo::Impreso;
        if (yaEntregado)
            continue;
        const QStringList partes = e.clave.split(QLatin1Char('|'));
        InsertarFila(m_con, {partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong(), e.fecha,
                             kMotivos[int(Motivo::Impreso)], e.ejercicio, e.total, e.totalEur});
        // Changes made after the print was prepared stay after it, whatever
        // their day: they are what the next print replaces it with.
        for (qsizetype i = hasta; i < filas.size(); ++i) {
            QList<db::Value> valores = filas[i].valores;
            if (valores[3].isNull() || valores[3].toString() < e.fecha)
                valores[3] = e.fecha;
            m_con.Exec(QStringLiteral("DELETE FROM __duz_certificado_reemitido WHERE rowid = ?"), {filas[i].rowid});
            InsertarFila(m_con, valores);
        }
    }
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

QSet<QString> CertificadosReemitidos::Impresos() const
{
    QSet<QString> entregados;
    if (!TrasvaseStore::HayTabla(m_con, kTabla) || !TieneMotivo(m_con))
        return entregados;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT DISTINCT NumCertificado, CodPersonaDonativo, "
                                                       "CodInstitucion FROM __duz_certificado_reemitido WHERE Motivo = ?"),
                                        {kMotivos[int(Motivo::Impreso)]});
         !rs.isEOF(); rs.MoveNext())
        entregados.insert(Clave(rs.value(0).toString(), rs.value(1).toInt64(), rs.value(2).toInt64()));
    return entregados;
}

// A print is the issue when no print of the certificate's last version is
// recorded, a copy otherwise; it replaces a certificate only when one was
// handed out before its last change: a number given, changed and never
// printed was never in anybody's hands.
CertificadosReemitidos::Estado CertificadosReemitidos::EstadoAl(const QList<Evento>& eventos, const QString& hoy)
{
    Estado estado;
    qsizetype cambio = -1;
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (eventos[i].motivo != Motivo::Impreso) {
            cambio = i;
            ++estado.cambios;
        }
    }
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
    if (impresoAntes < 0)
        return estado;
    estado.reemitido = eventos[cambio].fecha;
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
    return QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº %1 que esta entidad "
                          "expidió a este donante por el ejercicio %2 el %3: %4.")
        .arg(numero)
        .arg(ejercicio)
        .arg(Dia(estado.anterior), porQue.join(QStringLiteral("; ")));
}

QString CertificadosReemitidos::TextoDuplicado(const Estado& estado, const QString& hoy)
{
    if (!estado.duplicado)
        return {};
    if (estado.expedido == hoy)
        return QStringLiteral("DUPLICADO del certificado expedido el %1.").arg(Dia(estado.expedido));
    return QStringLiteral("DUPLICADO del certificado expedido el %1, impreso el %2.").arg(Dia(estado.expedido), Dia(hoy));
}
