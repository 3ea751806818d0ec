/*
 * Checks writes to receipts, donations, donors and institutions against the donation certificates
 * that already state them. For Recibo and Donativo rows, PorQueNoCambiar compares the incoming
 * values with the stored row through Cambio and refuses the write when the certificate holding
 * those receipts is among EmisionesStore's handed-out keys. QueCorregir makes the same comparison
 * for certificates not handed out and returns the receipts to unnumber and the keys to record,
 * which Corregir applies after the write. For Padron and Institucion rows, QueReemitir lists the
 * certificates whose printed data would change, and TextoPregunta and SinConfirmar word the
 * question and the late refusal. Every read goes through the one connection m_con, and
 * certificates are matched by CertificadosReemitidos::Clave of number, donor and institution.
 */
#include "stores/CertificadoEmitido.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "stores/EmisionesStore.h"
#include "stores/Escritura.h"
#include "stores/LotesIds.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"

#include <QSet>

#include <cmath>
#include <utility>

namespace {

// Every Spanish text here goes through this, so the UTF-8 literals with accents and «» become
// proper QStrings.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// In the order a refusal names them: the amount before its other currency.
const QStringList kDelRecibo = {L("Fecha"), L("Importe"), L("ImporteEur"), L("CodDonativo"), L("NumeroRecibo"),
                                L("NumCertificado")};
// The donation columns a certificate depends on; their order decides which one a refusal names
// when a write changes both.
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
    // Null equals only Null, so writing 0 or "" over a Null watched column counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Two numeric kinds are compared by value within 1e-9: Integer 30 and Double 30.0 match.
    // Anything else is compared as exact, case-sensitive text.
    if (EsNumero(a) && EsNumero(b))
        return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    return a.toString() == b.toString();
}

// The first column of `vigiladas` among `columnas` whose value in `valores`
// is not the one row `actual` holds; "" when none.
QString Cambiada(const QStringList& vigiladas, const db::Recordset& actual, const QStringList& columnas,
                 const QList<db::Value>& valores)
{
    // The outer loop runs over the watched list, so the column returned follows that list's order
    // and not the write's. If a write sets Importe and then Fecha and both differ, Fecha is
    // reported.
    for (const QString& vigilada : vigiladas) {
        // Names are matched case-insensitively. When valores is shorter than columnas,
        // valores.value(i) yields a default-constructed db::Value.
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            if (columnas[i].compare(vigilada, Qt::CaseInsensitive) == 0
                && !Mismo(actual.value(vigilada), valores.value(i)))
                return vigilada;
        }
    }
    // An empty string tells the caller that no watched column changes.
    return {};
}

// Lets callers skip the database read when the write names no watched column at all.
bool Nombra(const QStringList& columnas, const QStringList& vigiladas)
{
    for (const QString& c : columnas) {
        if (vigiladas.contains(c, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Builds the SELECT list with every name quoted by db::JetName, joined by ", ".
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
    // A write that touches none of the watched columns needs no read and yields nothing.
    if (!Nombra(columnas, vigiladas))
        return std::nullopt;
    // Only the watched columns are selected, which is exactly what Cambiada reads back by name
    // from this recordset.
    db::Recordset actual =
        con.Query(L("SELECT %1 FROM %2 WHERE %3 = ?").arg(Columnas(vigiladas), db::JetName(tabla), db::JetName(clave)),
                  {id});
    // A row that is not found has nothing to compare against, so no change is reported.
    if (actual.isEOF())
        return std::nullopt;
    QString columna = Cambiada(vigiladas, actual, columnas, valores);
    if (columna.isEmpty())
        return std::nullopt;
    // The recordset is handed back with the column, so QueCorregir can read the row's stored
    // values, as they were before the write.
    return std::pair<QString, db::Recordset>{std::move(columna), std::move(actual)};
}

// What a certificate prints of a donor and of an institution, in the order
// a refusal's focus takes them.
const QStringList kDelDonante = {L("Nombre"), L("PrimerApellido"), L("SegundoApellido"), L("DNI"),
                                 L("codTipoPersonaModelo182")};
const QStringList kDeLaEntidad = {L("InstitucionTipo"), L("InstitucionNombre"), L("CIF")};

// The same as printed: texts as trimmed (Null is empty), the person type by
// whether it names an entity (no surnames then).
bool MismoImpreso(const QString& columna, const db::Value& a, const db::Value& b)
{
    // Person types are equal when EsEntidad gives the same answer for both, so moving between two
    // types on the same side prints the same and asks nothing.
    if (columna.compare(L("codTipoPersonaModelo182"), Qt::CaseInsensitive) == 0)
        return nombre_persona::EsEntidad(a) == nombre_persona::EsEntidad(b);
    // Null, "" and blanks all print as empty text, and a trailing space never counts as a change.
    const auto texto = [](const db::Value& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    return texto(a) == texto(b);
}

// "el certificado de donativos 2024/000001, ya emitido," or "los
// certificados de donativos 2024/000001 y 2024/000002, ya emitidos,".
QString Certificados(const QStringList& numeros)
{
    // At most ten numbers are named. With 12, the text reads "a, b, … j y 2 más". With ten or
    // fewer, the last number is taken off to follow " y ", so the list needs at least one number.
    constexpr qsizetype kNombrados = 10;
    QStringList nombrados = numeros.mid(0, kNombrados);
    const QString ultimo = numeros.size() > kNombrados ? L("%1 más").arg(numeros.size() - kNombrados)
                                                       : nombrados.takeLast();
    const QString lista = nombrados.isEmpty() ? ultimo : nombrados.join(L(", ")) + L(" y ") + ultimo;
    // The article, the noun and "emitido" agree with the count: one number is singular, more are
    // plural.
    return numeros.size() == 1 ? L("el certificado de donativos %1, ya emitido,").arg(lista)
                               : L("los certificados de donativos %1, ya emitidos,").arg(lista);
}

// What the question names of the changed columns, "el nombre y el N.I.F.",
// and whether it is plural (more than one, or both surnames).
std::pair<QString, bool> DatosCambiados(const QStringList& columnas)
{
    // `es` looks at the whole set of changed columns, while `igual` below tests only the column of
    // the current pass.
    const auto es = [&columnas](const char* nombre) { return columnas.contains(L(nombre), Qt::CaseInsensitive); };
    QStringList partes;
    bool plural = false;
    for (const QString& c : columnas) {
        const auto igual = [&c](const char* nombre) { return c.compare(L(nombre), Qt::CaseInsensitive) == 0; };
        if (igual("Nombre") || igual("InstitucionNombre"))
            partes << L("el nombre");
        else if (igual("PrimerApellido") || igual("SegundoApellido")) {
            // When both surnames change, they become one "los apellidos", added at
            // PrimerApellido's turn only, and the phrase is plural. [Nombre, PrimerApellido,
            // SegundoApellido] gives "el nombre y los apellidos".
            if (es("PrimerApellido") && es("SegundoApellido")) {
                if (igual("PrimerApellido")) {
                    partes << L("los apellidos");
                    plural = true;
                }
            } else {
                partes << (igual("PrimerApellido") ? L("el primer apellido") : L("el segundo apellido"));
            }
        } else if (igual("DNI"))
            partes << L("el N.I.F.");
        else if (igual("codTipoPersonaModelo182"))
            partes << L("el tipo de persona");
        else if (igual("InstitucionTipo"))
            partes << L("el tipo");
        else if (igual("CIF"))
            partes << L("el C.I.F.");
    }
    // Any two parts also make it plural. ["DNI"] gives "el N.I.F." in the singular, while ["DNI",
    // "CIF"] gives "el N.I.F. y el C.I.F." in the plural.
    plural = plural || partes.size() > 1;
    // Columns not listed above add nothing; with no parts, the text is empty.
    const QString ultimo = partes.isEmpty() ? QString() : partes.takeLast();
    return {partes.isEmpty() ? ultimo : partes.join(L(", ")) + L(" y ") + ultimo, plural};
}

// The certificate a receipt holds: its number, the donor and institution
// of its donation, and the receipt's date; nothing when it holds none.
struct CertificadoDelRecibo {
    QString numero;
    // Zero when the receipt has no donation, or the donation has no donor, through the LEFT JOIN
    // and Nz in DelRecibo.
    qint64 donante = 0;
    qint64 institucion = 0;
    // The receipt's date as text; QueCorregir compares its first four characters with the new
    // date's to tell whether the year changes.
    QString fecha;
    // Built the same way as the keys in EmisionesStore::Entregados, so it can be looked up there.
    QString Clave() const { return CertificadosReemitidos::Clave(numero, donante, institucion); }
};

// The LEFT JOIN still returns a receipt whose donation is missing, with donor and institution read
// as 0.
std::optional<CertificadoDelRecibo> DelRecibo(db::Connection& con, qint64 id)
{
    db::Recordset rs = con.Query(L("SELECT Recibo.NumCertificado, Nz(Donativo.CodPersonaDonativo, 0), "
                                   "Nz(Donativo.CodInstitucion, 0), Recibo.Fecha FROM Recibo LEFT JOIN Donativo ON "
                                   "Donativo.IDDonativo = Recibo.CodDonativo WHERE Recibo.IDRecibo = ?"),
                                 {id});
    // No row, a Null number, or a number that ReciboStore::SinNumeroCertificado rejects, means the
    // receipt is in no certificate.
    if (rs.isEOF() || rs.value(0).isNull() || ReciboStore::SinNumeroCertificado(rs.value(0).toString()))
        return std::nullopt;
    return CertificadoDelRecibo{rs.value(0).toString().trimmed(), rs.value(1).toInt64(), rs.value(2).toInt64(),
                                rs.value(3).isNull() ? QString() : rs.value(3).toString()};
}

// The donor and institution of a donation; 0 for a missing one.
std::pair<qint64, qint64> DeQuienYParaQuien(db::Connection& con, const db::Value& donativo)
{
    // A Null donation gives the same (0, 0) as a missing donation row, which is also what
    // DelRecibo reads for a receipt without a donation.
    if (donativo.isNull())
        return {0, 0};
    db::Recordset rs = con.Query(
        L("SELECT Nz(CodPersonaDonativo, 0), Nz(CodInstitucion, 0) FROM Donativo WHERE IDDonativo = ?"), {donativo});
    if (rs.isEOF())
        return {0, 0};
    return {rs.value(0).toInt64(), rs.value(1).toInt64()};
}

// The value written to `columna`, when the write names it.
std::optional<db::Value> Escrito(const QStringList& columnas, const QList<db::Value>& valores, const char* columna)
{
    // The first column that matches by name, case-insensitively, gives its value.
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (columnas[i].compare(L(columna), Qt::CaseInsensitive) == 0)
            return valores.value(i);
    return std::nullopt;
}

} // namespace

std::optional<CertificadoEmitido::Reemision> CertificadoEmitido::QueReemitir(const QString& tabla, qint64 id,
                                                                            const QStringList& columnas,
                                                                            const QList<db::Value>& valores) const
{
    // Only donor rows (Padron) and institution rows (Institucion) can change what a certificate
    // prints about people. Every other table yields nothing.
    const bool donante = tabla.compare(L("Padron"), Qt::CaseInsensitive) == 0;
    if (!donante && tabla.compare(L("Institucion"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList& vigiladas = donante ? kDelDonante : kDeLaEntidad;
    if (!Nombra(columnas, vigiladas))
        return std::nullopt;
    db::Recordset actual = m_con.Query(L("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(Columnas(vigiladas), tabla, donante ? L("IDPadron") : L("IDInstitucion")),
                                       {id});
    if (actual.isEOF())
        return std::nullopt;
    Reemision reemision;
    reemision.motivo = donante ? CertificadosReemitidos::Motivo::Donante : CertificadosReemitidos::Motivo::Entidad;
    // Collects every watched column that prints differently, in watched order. The break keeps a
    // column from being listed twice when the write names it twice.
    for (const QString& vigilada : vigiladas) {
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            if (columnas[i].compare(vigilada, Qt::CaseInsensitive) == 0
                && !MismoImpreso(vigilada, actual.value(vigilada), valores.value(i))) {
                reemision.columnas << vigilada;
                break;
            }
        }
    }
    // When nothing that is printed changes, nobody is asked and nothing is recorded.
    if (reemision.columnas.isEmpty())
        return std::nullopt;
    reemision.columna = reemision.columnas.front();
    // The handed-out keys are read once, before the loop over certificates.
    const QSet<QString> entregados = EmisionesStore(m_con).Entregados();
    // The distinct certificates numbered among the receipts of this donor's or institution's
    // donations, sorted by number. A missing institution is read as 0, so the key matches
    // DelRecibo's.
    for (db::Recordset rs = m_con.Query(
             L("SELECT DISTINCT Recibo.NumCertificado, Donativo.CodPersonaDonativo, Nz(Donativo.CodInstitucion, 0) "
               "FROM Recibo INNER JOIN Donativo ON Donativo.IDDonativo = Recibo.CodDonativo WHERE %1 = ? AND "
               "%2 ORDER BY Recibo.NumCertificado")
                 .arg(donante ? L("Donativo.CodPersonaDonativo") : L("Nz(Donativo.CodInstitucion, 0)"),
                      ReciboStore::ConNumeroCertificadoSql(L("Recibo.NumCertificado"))),
             {id});
         !rs.isEOF(); rs.MoveNext()) {
        const QString numero = rs.value(0).toString();
        const QString clave = CertificadosReemitidos::Clave(numero, rs.value(1).toInt64(), rs.value(2).toInt64());
        // A certificate that was never handed out goes only to sinEntregar. It is recorded as
        // changed but not named in the question.
        if (!entregados.contains(clave)) {
            reemision.sinEntregar << clave;
            continue;
        }
        reemision.claves << clave;
        // Several keys can share one number with a different donor or institution, so each printed
        // number is listed once.
        const QString impreso = ReciboStore::NumeroImpreso(numero.trimmed());
        if (!reemision.numeros.contains(impreso))
            reemision.numeros << impreso;
    }
    // A result with empty numeros but some sinEntregar is still returned: there is nothing to ask,
    // yet the change must be recorded.
    if (reemision.claves.isEmpty() && reemision.sinEntregar.isEmpty())
        return std::nullopt;
    return reemision;
}

QString CertificadoEmitido::TextoPregunta(const Reemision& reemision)
{
    const bool donante = reemision.motivo == CertificadosReemitidos::Motivo::Donante;
    // For a donor whose DNI alone changed, `que` reads "el N.I.F. de este donante como estaba".
    const auto [datos, plural] = DatosCambiados(reemision.columnas);
    const QString que = datos + (donante ? L(" de este donante") : L(" de esta institución"))
                        + (plural ? L(" como estaban") : L(" como estaba"));
    QString certificados = Certificados(reemision.numeros);
    // Certificados starts with a lowercase article; the question opens with it, so "el" becomes
    // "El".
    certificados[0] = certificados[0].toUpper();
    // A single number takes singular verbs and pronouns, and the last sentence adapts to a donor
    // or an institution.
    if (reemision.numeros.size() == 1)
        return L("¡%1 declara %2!\r\n\r\nSi guarda el cambio, ese certificado se emite de nuevo con "
                 "los datos nuevos: al imprimirlo dirá «Reemisión» y que sustituye y deja sin efecto al expedido "
                 "antes. %3 en lugar de aquel.\r\n\r\n¿Desea guardar el cambio?")
            .arg(certificados, que, donante ? L("Entrégueselo al donante") : L("Entrégueselo a su donante"));
    return L("¡%1 declaran %2!\r\n\r\nSi guarda el cambio, esos certificados se emiten de nuevo con "
             "los datos nuevos: al imprimirlos dirán «Reemisión» y que sustituyen y dejan sin efecto a los expedidos "
             "antes. %3 en lugar de aquellos.\r\n\r\n¿Desea guardar el cambio?")
        .arg(certificados, que, donante ? L("Entrégueselos al donante") : L("Entrégueselos a sus donantes"));
}

CambioRechazado CertificadoEmitido::SinConfirmar(const Reemision& reemision, const QStringList& pendientes)
{
    QString certificados = Certificados(pendientes);
    // Drops ", ya emitido," (13 characters) or ", ya emitidos," (14), leaving "el certificado de
    // donativos …" to fit this sentence.
    certificados.chop(certificados.endsWith(L("emitidos,")) ? 14 : 13); // ", ya emitido(s),"
    // The refusal points at reemision.columna, the first printed column that changed.
    return CambioRechazado(
        L("¡Mientras editaba se %1 %2, que declara%3 estos datos!\r\n\r\nNo se ha guardado nada. Pulse "
          "«Aceptar» otra vez para ver qué certificados se emitirían de nuevo con los datos nuevos.")
            .arg(pendientes.size() == 1 ? L("ha emitido") : L("han emitido"), certificados,
                 pendientes.size() == 1 ? QString() : L("n")),
        reemision.columna);
}

QString CertificadoEmitido::TextoRecibo(const QString& numero, bool eliminar)
{
    // The stored number is shown as ReciboStore::NumeroImpreso prints it; `eliminar` only picks
    // the verb.
    return L("¡El recibo no se puede %1: lo incluye el certificado de donativos %2, ya emitido!\r\n\r\n"
             "Ese certificado se entregó al donante: su fecha, su importe y su donativo, y con él quién lo dio, "
             "quedan como el certificado los declara. Lo que falte por certificar se anota en un recibo por caja "
             "nuevo, que entra en el certificado al generar otra vez los números de su año (Generar > Número de "
             "certificado): al imprimirlo de nuevo dice que sustituye al entregado.")
        .arg(eliminar ? L("eliminar") : L("cambiar"), ReciboStore::NumeroImpreso(numero));
}

std::optional<CambioRechazado> CertificadoEmitido::PorQueNoCambiar(const QString& tabla, qint64 id,
                                                                   const QStringList& columnas,
                                                                   const QList<db::Value>& valores) const
{
    // The receipt table is matched by ReciboStore::kTabla and donations by name. Writes to any
    // other table are never refused here.
    if (tabla.compare(ReciboStore::kTabla, Qt::CaseInsensitive) == 0)
        return Recibo(id, columnas, valores);
    if (tabla.compare(L("Donativo"), Qt::CaseInsensitive) == 0)
        return Donativo(id, columnas, valores);
    return std::nullopt;
}

std::optional<CambioRechazado> CertificadoEmitido::Recibo(qint64 id, const QStringList& columnas,
                                                          const QList<db::Value>& valores) const
{
    // A receipt is refused only when a watched column changes and its certificate has been handed
    // out. Certificates that are only numbered are handled by QueCorregir instead.
    const auto cambio = Cambio(m_con, L("Recibo"), L("IDRecibo"), kDelRecibo, id, columnas, valores);
    if (!cambio)
        return std::nullopt;
    const std::optional<CertificadoDelRecibo> certificado = DelRecibo(m_con, id);
    if (!certificado || !EmisionesStore(m_con).Entregados().contains(certificado->Clave()))
        return std::nullopt;
    // The message names the certificate's number, and the column reported is the first changed one
    // in kDelRecibo order.
    return CambioRechazado(TextoRecibo(certificado->numero, false), cambio->first);
}

std::optional<CambioRechazado> CertificadoEmitido::Donativo(qint64 id, const QStringList& columnas,
                                                            const QList<db::Value>& valores) const
{
    const auto cambio = Cambio(m_con, L("Donativo"), L("IDDonativo"), kDelDonativo, id, columnas, valores);
    if (!cambio)
        return std::nullopt;
    // The donation is refused when ReciboStore lists any certificate for it. With none, the change
    // is allowed.
    const QStringList certificados = ReciboStore(m_con).CertificadosDeDonativo(id);
    if (certificados.isEmpty())
        return std::nullopt;
    // CodInstitucion comes first in kDelDonativo, so when both columns change, the institution
    // message is the one shown.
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

std::optional<CertificadoEmitido::Correccion> CertificadoEmitido::QueCorregir(const QString& tabla, qint64 id,
                                                                            const QStringList& columnas,
                                                                            const QList<db::Value>& valores) const
{
    Correccion correccion;
    // Receipt branch: the receipt's certificate changes, and the receipt leaves it if it moves to
    // another year or donor.
    if (tabla.compare(ReciboStore::kTabla, Qt::CaseInsensitive) == 0) {
        // No watched receipt column changes, so no certificate changes either.
        if (!Cambio(m_con, L("Recibo"), L("IDRecibo"), kDelRecibo, id, columnas, valores))
            return std::nullopt;
        const std::optional<CertificadoDelRecibo> certificado = DelRecibo(m_con, id);
        // A receipt in no certificate, or in one already handed out (refused by PorQueNoCambiar),
        // needs no correction.
        if (!certificado || EmisionesStore(m_con).Entregados().contains(certificado->Clave()))
            return std::nullopt;
        // The certificate is recorded as changed even when the receipt stays in it, for example
        // after a new amount.
        correccion.cambian << certificado->Clave();
        // A certificate is one donor's gifts to one institution in one year.
        const std::optional<db::Value> fecha = Escrito(columnas, valores, "Fecha");
        const std::optional<db::Value> donativo = Escrito(columnas, valores, "CodDonativo");
        // Compares the first four characters of the new and stored dates. A date written as Null
        // also counts as leaving the year.
        const bool otroAnio = fecha && (fecha->isNull() || fecha->toString().left(4) != certificado->fecha.left(4));
        // Compares the new donation's donor and institution with the certificate's; a Null
        // donation gives (0, 0).
        const bool otroDonante = donativo && DeQuienYParaQuien(m_con, *donativo)
                                                 != std::pair{certificado->donante, certificado->institucion};
        // Only a receipt that leaves is unnumbered. Otherwise the correction just records the
        // change.
        if (otroAnio || otroDonante)
            correccion.salen << id;
        return correccion;
    }
    // Donation branch: only donor or institution changes matter, and they affect every receipt not
    // handed out.
    if (tabla.compare(L("Donativo"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto cambio = Cambio(m_con, L("Donativo"), L("IDDonativo"), kDelDonativo, id, columnas, valores);
    if (!cambio)
        return std::nullopt;
    // Another donor or institution: its receipts leave the certificates of
    // the one they had.
    const auto leer = [&cambio](const char* columna) {
        const db::Value v = cambio->second.value(L(columna));
        return v.isNull() ? qint64(0) : v.toInt64();
    };
    const qint64 donante = leer("CodPersonaDonativo");
    const qint64 institucion = leer("CodInstitucion");
    const QSet<QString> entregados = EmisionesStore(m_con).Entregados();
    // Every numbered receipt of this donation, by IDRecibo.
    for (db::Recordset rs = m_con.Query(L("SELECT IDRecibo, NumCertificado FROM Recibo WHERE CodDonativo = ? AND "
                                          "%1 ORDER BY IDRecibo")
                                            .arg(ReciboStore::ConNumeroCertificadoSql(L("NumCertificado"))),
                                        {id});
         !rs.isEOF(); rs.MoveNext()) {
        const QString numero = rs.value(1).toString();
        // The key uses the old donor and institution, since those are what the receipt's
        // certificate was numbered under.
        const QString clave = CertificadosReemitidos::Clave(numero, donante, institucion);
        // A certificate already handed out is skipped here; PorQueNoCambiar refuses that write
        // instead.
        if (entregados.contains(clave))
            continue;
        // Every receipt still in an unhanded certificate leaves it, and each certificate is
        // recorded once.
        correccion.salen << rs.value(0).toInt64();
        if (!correccion.cambian.contains(clave))
            correccion.cambian << clave;
    }
    // When no receipt leaves, nothing changes.
    if (correccion.salen.isEmpty())
        return std::nullopt;
    return correccion;
}

void CertificadoEmitido::Corregir(const Correccion& correccion)
{
    // Receipts are unnumbered only when some leave. The update runs under an Escritura on the
    // receipt table and is committed before the changes are recorded.
    if (!correccion.salen.isEmpty()) {
        Escritura escritura(m_con, {ReciboStore::kTabla});
        // The ids go in as one JSON array, through LotesIds::Json and json_each, so the SQL text
        // stays the same whatever their count.
        m_con.Exec(L("UPDATE Recibo SET NumCertificado = '0' WHERE IDRecibo IN (SELECT value FROM json_each(?))"),
                   {LotesIds::Json(correccion.salen)});
        escritura.Commit();
    }
    // Each changed certificate is recorded with AnotarCambios' default reason, even when no
    // receipt left it.
    CertificadosReemitidos(m_con).AnotarCambios(correccion.cambian);
}
