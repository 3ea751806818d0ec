/*
 * Works out, before a backup replaces the live parish data, which receipt and donation certificate
 * numbers were handed out after that backup, so that none of them is given again. LeerNumeracion
 * reads the live database and the files kept aside, each one part by part so that a failing part
 * loses only itself. It merges their highest numbers, counters, certificates, notes and papers,
 * and it falls back to the stored copies when no file shows receipts or series. Distintos compares
 * the certificates handed out with what the backup states of them. TextoNumeracion turns the
 * result into the user's message, and ConservarNumeracion writes it into the restored copy.
 */
#include "maintenance/NumeracionRecuperada.h"

#include "platform/pvapi/BaseApartada.h"

#include "maintenance/MantenimientoComun.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/os/Paths.h"
#include "platform/vb/VbError.h"
#include "stores/CertificadosReemitidos.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

namespace mantenimiento {
namespace {

using Numeracion = ReciboStore::Numeracion;
using Serie = ReciboStore::Serie;

// A series that is absent counts as 0, meaning nothing was handed out in it.
qint64 Ultimo(const std::map<Serie, qint64>& series, const Serie& serie)
{
    const auto it = series.find(serie);
    return it == series.end() ? 0 : it->second;
}

// Keeps, for each series, the higher of the two last numbers; en[serie] inserts 0 for a new
// series. Example: en {2024: 5} and de {2024: 3, 2025: 1} give {2024: 5, 2025: 1}.
void Mayores(std::map<Serie, qint64>& en, const std::map<Serie, qint64>& de)
{
    for (const auto& [serie, ultimo] : de) {
        qint64& mayor = en[serie];
        mayor = qMax(mayor, ultimo);
    }
}

QString Impreso(int anio, qint64 secuencia)
{
    return ReciboStore::NumeroImpreso(ReciboStore::NumeroGenerado(anio, secuencia));
}

// "2024/000003", "2024/000003 y 2024/000004" or "del 2024/000003 al
// 2024/000120": one run of numbers that follow one another.
QString Tramo(int anio, qint64 desde, qint64 hasta)
{
    if (desde == hasta)
        return Impreso(anio, desde);
    // Two numbers in a row are joined with "y"; three or more become a "del … al …" range.
    if (hasta == desde + 1)
        return Impreso(anio, desde) + QStringLiteral(" y ") + Impreso(anio, hasta);
    return QStringLiteral("del %1 al %2").arg(Impreso(anio, desde), Impreso(anio, hasta));
}

// The numbers of a series as runs: "2024/000002, 2024/000005 y 2024/000006".
QStringList Tramos(int anio, const QList<qint64>& numeros)
{
    QStringList tramos;
    // Expects sorted numbers without duplicates (LeerNumeracion sorts and dedupes them). Each pass
    // moves j forward while the next number is one more, then emits i..j as one run: 2, 5, 6, 9
    // gives "2", "5 y 6" and "9".
    for (qsizetype i = 0; i < numeros.size();) {
        qsizetype j = i;
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1)
            ++j;
        tramos << Tramo(anio, numeros[i], numeros[j]);
        i = j + 1;
    }
    return tramos;
}

// "3 certificados de donativos (2024/000001 y 2024/000002; 2025/000001)".
QString Emitidos(const NumeracionRecuperada& n, Numeracion numeracion, const QString& uno, const QString& varios)
{
    qint64 cuantos = 0;
    QStringList tramos;
    // Series come in the map's order; the runs of one series are joined by commas and the series
    // by semicolons.
    for (const auto& [serie, numeros] : n.emitidos) {
        if (serie.numeracion != numeracion || numeros.isEmpty())
            continue;
        cuantos += numeros.size();
        tramos << Tramos(serie.anio, numeros).join(QStringLiteral(", "));
    }
    if (cuantos == 0)
        return {};
    // `varios` carries a %1 for the count; `uno` is used as it stands when there is a single
    // number.
    return QStringLiteral("%1 (%2)").arg(cuantos == 1 ? uno : varios.arg(cuantos), tramos.join(QStringLiteral("; ")));
}

// "los certificados de donativos de 2024 hasta el 2024/000002 y los recibos
// de 2026 hasta el 2026/000001": the highest given above the backup's.
QString Hasta(const NumeracionRecuperada& n, bool soloPosteriores)
{
    QStringList partes;
    for (const Numeracion numeracion : {Numeracion::Certificado, Numeracion::Recibo}) {
        for (const auto& [serie, ultimo] : n.actuales) {
            // Skips series of the other kind and last numbers of 0 or less; with soloPosteriores
            // it also skips those not above the backup's last number.
            if (serie.numeracion != numeracion || (soloPosteriores && ultimo <= Ultimo(n.copia, serie)) || ultimo <= 0)
                continue;
            partes << QStringLiteral("%1 de %2 hasta el %3")
                          .arg(numeracion == Numeracion::Certificado ? QStringLiteral("los certificados de donativos")
                                                                     : QStringLiteral("los recibos"))
                          .arg(serie.anio)
                          .arg(Impreso(serie.anio, ultimo));
        }
    }
    // Joins as ListaY does: "a", "a y b", "a, b y c".
    if (partes.size() < 2)
        return partes.join(QString());
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

QString ListaY(QStringList partes)
{
    // Example: {"a", "b", "c"} gives "a, b y c"; an empty list gives "".
    if (partes.size() < 2)
        return partes.join(QString());
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

db::Connection AbrirParaLeer(const QString& ruta, const db::Connection& viva)
{
    const QString clave = db::ConnectionString::parse(viva.ConnectionString()).value(db::ConnectionString::kPassword);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(ruta, clave), true);
    return con;
}

// What one file says was handed out; each part read alone, so that a damaged
// page takes away only what lies on it.
struct LecturaEmitidos {
    // True when the last receipt numbers could be read.
    bool recibos = false;
    // True only when the series read and held at least one entry.
    bool series = false;
    QString causa; // why the receipts could not be read
    // The highest number of each series, from receipts and series merged.
    std::map<Serie, qint64> marcas;
    QHash<QString, qint64> contadores;
    QList<CertificadoDado> certificados;
    QList<EmisionesStore::Apuntes> apuntes;
    QHash<QString, CertificadosReemitidos::Papel> papeles;
};

// Runs f and turns a VbError into false. Only the first description reaches causa, so the earliest
// cause survives later failures. Other exception types pass through.
template <typename F>
bool Intentar(F&& f, QString* causa = nullptr)
{
    try {
        f();
        return true;
    } catch (const vb::VbError& error) {
        if (causa && causa->isEmpty())
            *causa = error.description();
        return false;
    }
}

LecturaEmitidos Leer(db::Connection& con)
{
    LecturaEmitidos l;
    ReciboStore recibos(con);
    EmisionesStore emisiones(con);
    l.recibos = Intentar([&] { l.marcas = recibos.UltimosNumerosDeRecibos(); }, &l.causa);
    // A file without series (made before they were kept) says nothing of
    // what was handed out.
    std::map<Serie, qint64> series;
    l.series = Intentar([&] { series = recibos.UltimosNumerosDeSeries(); }, &l.causa) && !series.empty();
    // Merged even when the receipts failed, so marcas may hold only the series' values.
    Mayores(l.marcas, series);
    Intentar([&] { l.contadores = emisiones.Contadores(); });
    // The papers once: the certificates take their totals from them.
    const bool conPapeles = Intentar([&] { l.papeles = CertificadosReemitidos(con).Papeles(); });
    // When the papers could not be read, a null pointer is passed instead of a partial table.
    if (!Intentar([&] { l.certificados = emisiones.Certificados(conPapeles ? &l.papeles : nullptr); })) {
        // The receipts cannot say who holds which number: the register and
        // the records of the prints still may, the last paper of each
        // certificate winning over the register.
        Intentar([&] { l.certificados = emisiones.Registrados(); });
        // Appended after the register's entries; in Distintos a later certificate with the same
        // key replaces an earlier one.
        Intentar([&] { l.certificados << emisiones.DeImpresiones(); });
    }
    Intentar([&] { l.apuntes = emisiones.LeerApuntes(); });
    return l;
}

QString Euros(const CertificadoDado& c)
{
    return CertificadosReemitidos::Importe(c.importeEur, false);
}

// What the restored data states of `dado`, handed out as `papel` (when its
// paper was recorded whole), otherwise: each difference as the question
// names it.
QStringList Diferencias(const CertificadoDado& dado, const CertificadosReemitidos::Papel* papel,
                        const CertificadosReemitidos::Papel* recuperado, const CertificadoDado* sinNumero)
{
    QStringList que;
    // With neither source found, the only difference reported is that absence.
    if (!recuperado && !sinNumero)
        return {QStringLiteral("sus donativos no constan en los datos recuperados")};
    // `ahora` is `dado` carrying the restored totals and marked as having a total, so OtroTotal
    // compares like with like.
    CertificadoDado ahora = dado;
    if (recuperado) {
        ahora.importe = recuperado->total;
        ahora.importeEur = recuperado->totalEur;
    } else {
        ahora.importe = sinNumero->importe;
        ahora.importeEur = sinNumero->importeEur;
    }
    ahora.conTotal = true;
    if (!dado.conTotal)
        que << QStringLiteral("no consta con qué total (en los datos recuperados, %1)").arg(Euros(ahora));
    else if (EmisionesStore::OtroTotal(dado, ahora))
        que << QStringLiteral("con un total de %1 (en los datos recuperados, %2)").arg(Euros(dado), Euros(ahora));
    // Names and tax ids are compared only when the paper handed out was recorded with content and
    // the copy holds a paper under the same key.
    if (!papel || !papel->conContenido || !recuperado)
        return que;
    const auto dato = [&que](const char* cual, const QString& antes, const QString& despues) {
        // simplified() ignores spacing, so "Ana  Pérez" equals "Ana Pérez".
        if (antes.simplified() == despues.simplified())
            return;
        const auto valor = [](const QString& v) {
            return v.trimmed().isEmpty() ? QStringLiteral("ninguno") : QStringLiteral("«%1»").arg(v.simplified());
        };
        que << QStringLiteral("con %1 %2 (en los datos recuperados, %3)")
                   .arg(QString::fromUtf8(cual), valor(antes), valor(despues));
    };
    dato("el nombre del donante", papel->nombre, recuperado->nombre);
    dato("el N.I.F. del donante", papel->nif, recuperado->nif);
    dato("la entidad", papel->entidad, recuperado->entidad);
    dato("el C.I.F. de la entidad", papel->cif, recuperado->cif);
    return que;
}

// The certificates handed out (their last paper, or the register's
// certificates printed) that the backup's data states otherwise: by hash
// lookups, since a parish may hold tens of thousands of them.
QList<NumeracionRecuperada::Distinto> Distintos(const NumeracionRecuperada& n, db::Connection& copia)
{
    // Every certificate handed out once: its last paper where one is
    // recorded, else the latest certificate read that was printed.
    QHash<QString, CertificadoDado> dados;
    QStringList orden;
    // Only printed certificates count; a later one with the same key replaces the earlier, while
    // `orden` holds each key once, in first-seen order.
    for (const CertificadoDado& c : n.certificados) {
        if (!c.Impreso())
            continue;
        const QString clave = CertificadosReemitidos::Clave(c.numero, c.donante, c.institucion);
        if (!dados.contains(clave))
            orden << clave;
        dados.insert(clave, c);
    }
    // Papers then replace the certificate read, except a paper without a total over a certificate
    // that has both a total and a number.
    for (auto p = n.papeles.cbegin(); p != n.papeles.cend(); ++p) {
        if (!dados.contains(p.key()))
            orden << p.key();
        // operator[] inserts an empty certificate for a key only a paper has; its empty number
        // makes the paper replace it.
        CertificadoDado& c = dados[p.key()];
        const CertificadoDado delPapel = EmisionesStore::Dado(p.value());
        // A paper from before totals were recorded keeps the total read.
        if (delPapel.conTotal || !c.conTotal || c.numero.isEmpty())
            c = delPapel;
    }
    QList<NumeracionRecuperada::Distinto> distintos;
    if (orden.isEmpty())
        return distintos;
    // Sorting the keys makes the report's order independent of the hash.
    std::sort(orden.begin(), orden.end());
    // What the restored data states of them: only their donors' receipts
    // are read.
    QList<CertificadoDado> entregados;
    QList<qint64> donantes;
    for (const QString& clave : orden) {
        entregados << dados[clave];
        donantes << dados[clave].donante;
    }
    QHash<QString, CertificadosReemitidos::Papel> recuperados;
    // By donor, institution and year.
    std::map<std::tuple<qint64, qint64, int>, CertificadoDado> sinNumero;
    const auto deAnio = [](const CertificadoDado& c) { return std::tuple(c.donante, c.institucion, c.ejercicio); };
    const bool legible = Intentar([&] {
        recuperados = ReciboStore(copia).PapelesAhora(entregados);
        // insert_or_assign keeps the last certificate returned for each donor, institution and
        // year.
        for (const CertificadoDado& c : EmisionesStore(copia).SinNumero(donantes))
            sinNumero.insert_or_assign(deAnio(c), c);
    });
    // When the copy cannot be read, no certificate is reported as different.
    if (!legible)
        return distintos;
    for (const QString& clave : orden) {
        const CertificadoDado& c = dados[clave];
        const auto papel = n.papeles.constFind(clave);
        const auto recuperado = recuperados.constFind(clave);
        const auto sin = sinNumero.find(deAnio(c));
        const QStringList que =
            Diferencias(c, papel == n.papeles.cend() ? nullptr : &papel.value(),
                        recuperado == recuperados.cend() ? nullptr : &recuperado.value(),
                        sin == sinNumero.end() ? nullptr : &sin->second);
        if (!que.isEmpty())
            distintos.append({c, papel == n.papeles.cend() ? QString() : papel->nombre, que});
    }
    return distintos;
}

void Sumar(NumeracionRecuperada& n, const LecturaEmitidos& l)
{
    Mayores(n.actuales, l.marcas);
    // Counters keep the higher value of each key; value() gives 0 for a key not yet present.
    for (auto c = l.contadores.cbegin(); c != l.contadores.cend(); ++c)
        n.contadores[c.key()] = qMax(n.contadores.value(c.key()), c.value());
    n.certificados << l.certificados;
    n.apuntes << l.apuntes;
    // QHash::insert replaces values on shared keys, so the papers of a later read win.
    n.papeles.insert(l.papeles);
}

} // namespace

QStringList ArchivosApartados(const QString& parroquia)
{
    return BaseApartada::Apartados(parroquia);
}

NumeracionRecuperada LeerNumeracion(db::Connection& viva, db::Connection& copia, const FuentesNumeracion& fuentes)
{
    NumeracionRecuperada n;
    // The backup's own last numbers: every "after" below is measured against them.
    n.copia = ReciboStore(copia).UltimosNumeros();

    // The files kept aside first, the live data last: its certificates win.
    std::vector<std::unique_ptr<db::Connection>> leidas;
    // lecturas[i] is read from leidas[i], and the last one from viva; the connections stay open
    // for the second pass over the receipts further down.
    std::vector<LecturaEmitidos> lecturas;
    // Why the data could not be read: a file kept aside says it first, since
    // the live one may be the empty database put in its place.
    QString causa;
    for (const QString& ruta : fuentes.apartadas) {
        try {
            leidas.push_back(std::make_unique<db::Connection>(AbrirParaLeer(ruta, viva)));
            lecturas.push_back(Leer(*leidas.back()));
            if (causa.isEmpty())
                causa = lecturas.back().causa;
        } catch (const vb::VbError& error) {
            qWarning().noquote() << "No se puede leer" << ruta << ":" << error.description();
            if (causa.isEmpty())
                causa = error.description();
        }
    }
    // The live data is read last, so in Sumar its certificates come after the others'.
    lecturas.push_back(Leer(viva));
    if (causa.isEmpty())
        causa = lecturas.back().causa;
    bool recibos = false;
    bool series = false;
    for (const LecturaEmitidos& l : lecturas) {
        // A kind counts as read when any one file gave it.
        recibos = recibos || l.recibos;
        series = series || l.series;
        Sumar(n, l);
    }
    // The user is restoring a backup already: the cause without its advice.
    if (!recibos)
        n.ilegible = QString(causa).remove(db::RestoreAdvice());
    // The receipts failed everywhere but some file held series: the highest numbers are known,
    // though not which documents carry them.
    n.soloSeries = !recibos && series;
    // fuentes.copias is called only here, when nothing else says what was handed out.
    if (!recibos && !series && fuentes.copias) {
        // Nothing says what was handed out since: no number any kept file
        // shows as given is given again. They come before the live data's
        // certificates, which win where it could read some.
        NumeracionRecuperada guardadas;
        for (const auto& [ruta, descripcion] : fuentes.copias()) {
            try {
                db::Connection con = AbrirParaLeer(ruta, viva);
                const LecturaEmitidos l = Leer(con);
                // A stored copy that says nothing is neither merged nor named in leidas.
                if (!l.recibos && !l.series)
                    continue;
                Sumar(guardadas, l);
                n.leidas << descripcion;
            } catch (const vb::VbError& error) {
                qWarning().noquote() << "No se puede leer" << descripcion << ":" << error.description();
            }
        }
        Mayores(n.actuales, guardadas.actuales);
        for (auto c = guardadas.contadores.cbegin(); c != guardadas.contadores.cend(); ++c)
            n.contadores[c.key()] = qMax(n.contadores.value(c.key()), c.value());
        // The stored copies' certificates and notes go first, so the live entries later in the
        // list win.
        n.certificados = guardadas.certificados + n.certificados;
        n.apuntes = guardadas.apuntes + n.apuntes;
        // Inserting the live papers into the stored ones lets the live paper win on a shared key;
        // the result then becomes n.papeles.
        guardadas.papeles.insert(n.papeles);
        n.papeles = std::move(guardadas.papeles);
    }
    // The numbers receipts hold above the backup's, as each readable file
    // has them.
    for (std::size_t i = 0; i < lecturas.size(); ++i) {
        if (!lecturas[i].recibos)
            continue;
        // The last lectura came from viva, each earlier one from the file kept aside at the same
        // index.
        db::Connection& con = i + 1 == lecturas.size() ? viva : *leidas[i];
        for (const auto& [serie, ultimo] : lecturas[i].marcas) {
            // Only series whose last number is above the backup's can hold numbers handed out
            // after it.
            if (ultimo <= Ultimo(n.copia, serie))
                continue;
            QList<qint64> numeros;
            // A failing read skips this series for this file only.
            if (!Intentar([&] { numeros = ReciboStore(con).NumerosDespuesDe(serie, Ultimo(n.copia, serie)); }))
                continue;
            QList<qint64>& todos = n.emitidos[serie];
            todos << numeros;
            // Several files may list the same numbers: they are merged, sorted and deduplicated,
            // which Tramos needs.
            std::sort(todos.begin(), todos.end());
            todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
        }
    }
    n.cambiados = Distintos(n, copia);
    return n;
}

namespace {

// "El certificado de donativos entregado que sigue no coincide con los datos
// recuperados: …", a line for each.
QString TextoDistintos(const QList<NumeracionRecuperada::Distinto>& distintos)
{
    if (distintos.isEmpty())
        return {};
    // At most 20 certificates are named and the rest are counted: 23 of them give 20 lines and "Y
    // 3 más.".
    constexpr qsizetype kNombrados = 20;
    QStringList lineas;
    for (qsizetype i = 0; i < distintos.size() && i < kNombrados; ++i) {
        const NumeracionRecuperada::Distinto& d = distintos[i];
        const QString que = ListaY(d.que);
        lineas << QStringLiteral("· %1%2: %3.")
                      .arg(ReciboStore::NumeroImpreso(d.dado.numero),
                           d.donante.isEmpty() ? QString() : QStringLiteral(", de ") + d.donante,
                           que.startsWith(QStringLiteral("con ")) ? QStringLiteral("entregado ") + que : que);
    }
    if (distintos.size() > kNombrados)
        lineas << QStringLiteral("· Y %1 más.").arg(distintos.size() - kNombrados);
    const bool uno = distintos.size() == 1;
    return (uno ? QStringLiteral("El certificado de donativos entregado que sigue no coincide con los datos "
                                 "recuperados:\n%1\nSi lo imprime de nuevo, se expedirá como reemisión que sustituye "
                                 "al entregado y dice qué cambió.")
                : QStringLiteral("Los certificados de donativos entregados que siguen no coinciden con los datos "
                                 "recuperados:\n%1\nSi los imprime de nuevo, se expedirán como reemisión que sustituye "
                                 "a los entregados y dice qué cambió."))
        .arg(lineas.join(QLatin1Char('\n')));
}

} // namespace

QString TextoNumeracion(const NumeracionRecuperada& n)
{
    const QString noSeSabe = QStringLiteral("No se sabe qué certificados de donativos y recibos se entregaron después de "
                                            "esta copia de seguridad");
    // Cases in this order: receipts unreadable but series known; unreadable and no stored copy
    // read; unreadable with stored copies read; otherwise the list of the numbers given out.
    if (n.ilegible && n.soloSeries) {
        // Names only the numbers above the backup's.
        const QString hasta = Hasta(n, true);
        return ConDescripcion(QStringLiteral("¡No se pueden leer los recibos actuales de la parroquia!"), *n.ilegible)
               + QStringLiteral("\n\n") + noSeSabe + QStringLiteral(", pero sí hasta qué número se dieron")
               + (hasta.isEmpty() ? QStringLiteral(": no se dio ninguno.")
                                  : QStringLiteral(": %1. Esos números no se volverán a dar: los próximos seguirán "
                                                   "después de ellos.")
                                        .arg(hasta));
    }
    if (n.ilegible && n.leidas.isEmpty())
        return ConDescripcion(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!"), *n.ilegible)
               + QStringLiteral("\n\n") + noSeSabe
               + QStringLiteral(", y ningún otro archivo que guarda el programa lo dice. Si se entregó alguno, su número "
                                "volverá a darse a otro documento: los próximos números seguirán después de los de esta "
                                "copia.");
    if (n.ilegible) {
        // Names every positive highest number, whether or not it is above the backup's.
        const QString guardados = Hasta(n, false);
        return ConDescripcion(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!"), *n.ilegible)
               + QStringLiteral("\n\n") + noSeSabe
               + QStringLiteral(". Los próximos números seguirán después de los más altos que constan en los archivos "
                                "que guarda el programa (%1)%2. Un documento entregado después de la más reciente de "
                                "ellas no consta en ningún archivo, y su número volverá a darse.")
                     .arg(ListaY(n.leidas), guardados.isEmpty() ? QString() : QStringLiteral(": ") + guardados);
    }
    const QString certificados = Emitidos(n, Numeracion::Certificado, QStringLiteral("1 certificado de donativos"),
                                          QStringLiteral("%1 certificados de donativos"));
    const QString recibos = Emitidos(n, Numeracion::Recibo, QStringLiteral("1 recibo"), QStringLiteral("%1 recibos"));
    const QString cambiados = TextoDistintos(n.cambiados);
    if (certificados.isEmpty() && recibos.isEmpty())
        return cambiados.isEmpty() ? QString() : QStringLiteral("¡") + cambiados.left(cambiados.size() - 1) + QStringLiteral("!");
    // Singular only when a single kind is present and it holds one number; one certificate
    // together with one receipt is plural.
    const bool uno = (certificados.isEmpty() || certificados.startsWith(QLatin1String("1 ")))
                     && (recibos.isEmpty() || recibos.startsWith(QLatin1String("1 ")))
                     && (certificados.isEmpty() || recibos.isEmpty());
    const QString cuales = certificados.isEmpty() ? recibos
                           : recibos.isEmpty()    ? certificados
                                                  : certificados + QStringLiteral(" y ") + recibos;
    return QStringLiteral("¡Después de esta copia de seguridad se %1 %2!\n\n%3 en los datos recuperados. %4%5")
        .arg(uno ? QStringLiteral("emitió") : QStringLiteral("emitieron"), cuales,
             uno ? QStringLiteral("No estará") : QStringLiteral("No estarán"),
             uno ? QStringLiteral("Su número no se volverá a dar: los próximos seguirán después de él.")
                 : QStringLiteral("Sus números no se volverán a dar: los próximos seguirán después de ellos."),
             cambiados.isEmpty() ? QString() : QStringLiteral("\n\n") + cambiados);
}

void ConservarNumeracion(const NumeracionRecuperada& n, db::Connection& copia)
{
    ReciboStore recibos(copia);
    // Reserves numbers only in series that went past the backup, so the restored data goes on
    // after them.
    for (const auto& [serie, ultimo] : n.actuales)
        if (ultimo > Ultimo(n.copia, serie))
            recibos.ReservarHasta(serie, ultimo);
    EmisionesStore emisiones(copia);
    emisiones.MantenerContadores(n.contadores);
    emisiones.AnadirApuntes(n.apuntes);
    emisiones.Registrar(n.certificados);
    CertificadosReemitidos reemitidos(copia);
    // Notes each certificate found different in the copy by its number, donor and institution.
    for (const NumeracionRecuperada::Distinto& d : n.cambiados)
        reemitidos.Anotar(d.dado.numero, d.dado.donante, d.dado.institucion);
}

} // namespace mantenimiento
