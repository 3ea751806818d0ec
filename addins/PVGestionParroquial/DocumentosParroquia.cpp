#include "PVGestionParroquial/DocumentosParroquia.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Fechas.h"
#include "stores/NombreInstitucion.h"

#include <QDate>
#include <QRegularExpression>
#include <QPair>
#include <QStringList>

#include <optional>

namespace documentos_parroquia {

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

QString Texto(const db::Recordset& rs, const QString& campo)
{
    const db::Value v = rs.value(campo);
    return v.isNull() ? QString() : v.toString();
}

QString NombreCompleto(const db::Recordset& rs, const QString& prefijo)
{
    QStringList partes;
    for (const char* c : {"Nombre", "PrimerApellido", "SegundoApellido"}) {
        const QString t = Texto(rs, prefijo + QString::fromLatin1(c)).trimmed();
        if (!t.isEmpty())
            partes << t;
    }
    return partes.join(QLatin1Char(' '));
}

// A book's name as the documents print it after the word "Libro": without
// that word when the name itself begins with it ("Libro 14 de Bautismos"
// prints "Libro 14 de Bautismos", not "Libro Libro 14 de Bautismos").
QString NombreLibro(const QString& nombre)
{
    const QString t = nombre.trimmed();
    static const QRegularExpression palabra(QStringLiteral("^libro\\s+(\\S.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = palabra.match(t);
    return m.hasMatch() ? m.captured(1) : nombre;
}

// The index letter of a surname: its first letter without accent ("Í" is
// "I"), so a surname files with its letter; "Ñ" keeps its own.
QString Inicial(const QString& apellido)
{
    const QString primera = apellido.left(1).toUpper();
    if (primera == QStringLiteral("Ñ"))
        return primera;
    return primera.normalized(QString::NormalizationForm_D).left(1);
}

struct Definicion {
    QString tablaPartida;  // "Bautismo"
    QString clave;         // "IDBautismo"
    QString tablaLibro;    // "Libro_Bautismo"
    QString claveLibro;    // "IDLibroBautismo"
    QString trabajo;       // "Documentos_Bautismo"
    // Requests are rows of the entry table with `CodLibro` 0 whose parish is
    // `InstitucionSolicitud`; deaths have no requests.
    bool solicitudes;
    // Joins and columns of the person and the entry's own data; the
    // sacrament's date is read as `FechaSacramento`.
    QString columnas;
    QString uniones;
    // Work-table columns of the sacrament's own, each with the column of
    // the read it takes.
    QList<QPair<QString, QString>> propias;
};

Definicion De(Sacramento s)
{
    switch (s) {
    case Sacramento::Bautismo:
        return {L("Bautismo"), L("IDBautismo"), L("Libro_Bautismo"), L("IDLibroBautismo"), L("Documentos_Bautismo"),
                true,
                L("P.FechaBautismo AS FechaSacramento, P.Padrino, P.Madrina, P.Ministro, H.Nombre AS Nombre, "
                  "H.PrimerApellido AS PrimerApellido, H.SegundoApellido AS SegundoApellido, "
                  "PA.Nombre AS PadreNombre, PA.PrimerApellido AS PadrePrimerApellido, "
                  "PA.SegundoApellido AS PadreSegundoApellido, PA.Abuelo AS AbueloPaterno, "
                  "PA.Abuela AS AbuelaPaterna, MA.Nombre AS MadreNombre, MA.PrimerApellido AS MadrePrimerApellido, "
                  "MA.SegundoApellido AS MadreSegundoApellido, MA.Abuelo AS AbueloMaterno, "
                  "MA.Abuela AS AbuelaMaterna, BM.Parroquia AS ParroquiaMatrimonio"),
                L("LEFT JOIN Bautismo_Hijo AS H ON H.CodBautismo = P.IDBautismo "
                  "LEFT JOIN Bautismo_Padres AS PA ON PA.IDPadres = P.CodPadres "
                  "LEFT JOIN Bautismo_Madres AS MA ON MA.IDMadres = P.CodMadres "
                  "LEFT JOIN Bautismo_Matrimonio AS BM ON BM.IDMatrimonio = P.IDBautismo "),
                {{L("FechaBautismo"), L("FechaSacramento")},
                 {L("Padrino"), L("Padrino")},
                 {L("Madrina"), L("Madrina")},
                 {L("Ministro"), L("Ministro")},
                 {L("AbueloPaterno"), L("AbueloPaterno")},
                 {L("AbuelaPaterna"), L("AbuelaPaterna")},
                 {L("AbueloMaterno"), L("AbueloMaterno")},
                 {L("AbuelaMaterna"), L("AbuelaMaterna")},
                 {L("ParroquiaMatrimonio"), L("ParroquiaMatrimonio")}}};
    case Sacramento::Confirmacion:
        return {L("Confirmacion"), L("IDConfirmacion"), L("Libro_Confirmacion"), L("IDLibroConfirmacion"),
                L("Documentos_Confirmacion"), true,
                L("P.Nombre AS Nombre, P.PrimerApellido AS PrimerApellido, P.SegundoApellido AS SegundoApellido, "
                  "P.NombrePadre AS NombrePadre, P.NombreMadre AS NombreMadre, "
                  "CD.FechaConfirmacion AS FechaSacramento, CD.Ministro AS Ministro, CD.Padrino AS Padrino, "
                  "CB.Parroquia AS ParroquiaBautismo, CB.Libro AS LibroBautismo, CB.Folio AS FolioBautismo, "
                  "CB.Numero AS NumeroBautismo, CB.FechaBautismo AS FechaBautismo"),
                L("LEFT JOIN Confirmacion_Datos AS CD ON CD.CodConfirmacion = P.IDConfirmacion "
                  "LEFT JOIN Confirmacion_Bautismo AS CB ON CB.CodConfirmacion = P.IDConfirmacion "),
                {{L("FechaConfirmacion"), L("FechaSacramento")},
                 {L("Ministro"), L("Ministro")},
                 {L("Padrino"), L("Padrino")},
                 {L("ParroquiaBautismo"), L("ParroquiaBautismo")},
                 {L("LibroBautismo"), L("LibroBautismo")},
                 {L("FolioBautismo"), L("FolioBautismo")},
                 {L("NumeroBautismo"), L("NumeroBautismo")},
                 {L("FechaBautismo"), L("FechaBautismo")}}};
    case Sacramento::Defuncion:
        return {L("Defuncion"), L("IDDifunto"), L("Libro_Defuncion"), L("IDLibroDefuncion"),
                L("Documentos_Defuncion"), false,
                L("P.Nombre AS Nombre, P.PrimerApellido AS PrimerApellido, P.SegundoApellido AS SegundoApellido, "
                  "P.NombrePadre AS NombrePadre, P.NombreMadre AS NombreMadre, P.Consorte, P.NombresHijos, "
                  "P.Parroco, DD.FechaDefuncion AS FechaSacramento"),
                L("LEFT JOIN Defuncion_Datos AS DD ON DD.CodDifunto = P.IDDifunto "),
                {{L("Consorte"), L("Consorte")},
                 {L("NombresHijos"), L("NombresHijos")},
                 {L("Parroco"), L("Parroco")},
                 {L("FechaDefuncion"), L("FechaSacramento")}}};
    case Sacramento::Matrimonio: break;
    }
    return {};
}

QString Consulta(const Definicion& d, Alcance alcance)
{
    // A request has no book: its parish is the one that made it. An entry
    // whose book row is gone gives no row, as the book query would.
    const QString parroquia =
        d.solicitudes ? L("IIf(P.CodLibro > 0, L.CodInstitucion, P.InstitucionSolicitud)") : L("L.CodInstitucion");
    const QString conLibro = d.solicitudes ? L(" AND (P.CodLibro = 0 OR L.") + d.claveLibro + L(" IS NOT NULL)")
                                           : L(" AND L.") + d.claveLibro + L(" IS NOT NULL");
    return L("SELECT P.CodLibro, L.Nombre AS Libro, L.Nuevo AS LibroNuevo, P.Folio, P.Numero, P.Anulada, P.NotasMarginales, "
             "P.Observaciones, I.InstitucionTipo, I.InstitucionNombre, I.Domicilio AS Institucion_Domicilio, "
             "I.CP AS Institucion_CP, M.Nombre AS Institucion_Poblacion, PR.Nombre AS Institucion_Provincia, "
             "I.Diocesis AS Institucion_Diocesis, I.Parroco AS Institucion_Parroco, "
             "I.EncargadoArchivo AS Institucion_Archivo, ") +
           d.columnas + L(" FROM ") + d.tablaPartida + L(" AS P LEFT JOIN ") + d.tablaLibro + L(" AS L ON L.") +
           d.claveLibro + L(" = P.CodLibro ") + d.uniones + L("LEFT JOIN Institucion AS I ON I.IDInstitucion = ") +
           parroquia +
           L(" LEFT JOIN Municipio AS M ON M.IDMunicipio = I.CodMunicipio "
             "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia WHERE ") +
           (alcance == Alcance::Libro ? L("P.CodLibro = ?") : L("P.") + d.clave + L(" = ?")) + conLibro +
           L(" ORDER BY P.Folio, P.Numero, P.") + d.clave;
}

// What the census holds of a spouse: the one person of the census with the
// same name and surnames (letter case and accents aside). Two or more such
// persons, or none, give nothing: the documents never print another
// person's address.
struct DatosCenso {
    QString domicilio;
    QString fechaNacimiento;
    QString lugarNacimiento;
    QString padre;
    QString madre;
    QString parroquia; // of residence: the parish the person is registered in
    QString parroquiaBautismo;
};

std::optional<DatosCenso> BuscarEnCenso(db::Connection& conLocal, const QString& nombre, const QString& primer,
                                        const QString& segundo)
{
    if (nombre.trimmed().isEmpty() || primer.trimmed().isEmpty())
        return std::nullopt;
    db::Recordset rs = conLocal.Query(
        L("SELECT P.Direccion, P.CPostal, M.Nombre, PR.Nombre, N.FechaNacimiento, N.LugarNacimiento, "
          "N.NombrePadre, N.NombreMadre, I.InstitucionTipo, I.InstitucionNombre, MI.Nombre, PB.Parroquia "
          "FROM Padron AS P "
          "LEFT JOIN Municipio AS M ON M.IDMunicipio = P.CodMunicipio "
          "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia "
          "LEFT JOIN Padron_Nacimiento AS N ON N.CodPadron = P.IDPadron "
          "LEFT JOIN Institucion AS I ON I.IDInstitucion = P.CodInstitucionEmpadronado "
          "LEFT JOIN Municipio AS MI ON MI.IDMunicipio = I.CodMunicipio "
          "LEFT JOIN Padron_Bautismo AS PB ON PB.CodPadron = P.IDPadron "
          "WHERE P.Nombre = ? AND P.PrimerApellido = ? AND Nz(P.SegundoApellido, '') = ?"),
        {nombre.trimmed(), primer.trimmed(), segundo.trimmed()});
    if (rs.RecordCount() != 1)
        return std::nullopt;
    const auto t = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString().trimmed(); };
    DatosCenso d;
    QString lugar = (t(1) + QLatin1Char(' ') + t(2)).trimmed();
    if (!t(3).isEmpty() && t(3).compare(t(2), Qt::CaseInsensitive) != 0)
        lugar += QStringLiteral(" (%1)").arg(t(3));
    QStringList partes;
    for (const QString& p : {t(0), lugar.trimmed()}) {
        if (!p.isEmpty())
            partes << p;
    }
    d.domicilio = partes.join(QStringLiteral(", "));
    d.fechaNacimiento = t(4);
    d.lugarNacimiento = t(5);
    d.padre = t(6);
    d.madre = t(7);
    if (t(8).compare(L("Parroquia"), Qt::CaseInsensitive) == 0 && !t(9).isEmpty())
        d.parroquia = t(10).isEmpty() ? t(9) : QStringLiteral("%1 (%2)").arg(t(9), t(10));
    d.parroquiaBautismo = t(11);
    return d;
}

// The parish a baptism request is sent to, whose records hold the baptism:
// the census's parish of baptism of the person, when the census has the
// one person of that name. An entry of a book was baptised here: none.
QString ParroquiaBautismoDeSolicitud(db::Connection& conLocal, const db::Recordset& rs)
{
    if (rs.value(L("CodLibro")).toInt64() != 0)
        return {};
    const std::optional<DatosCenso> censo =
        BuscarEnCenso(conLocal, Texto(rs, L("Nombre")), Texto(rs, L("PrimerApellido")), Texto(rs, L("SegundoApellido")));
    return censo ? censo->parroquiaBautismo : QString();
}

} // namespace

void Llenar(db::Connection& conLocal, db::Connection& conInformes, Sacramento s, Alcance alcance, qint32 id,
            const QString& firmante, const QString& cargo)
{
    const Definicion d = De(s);
    db::Recordset rs = conLocal.Query(Consulta(d, alcance), {id});
    const QString hoy = vb::DateAFechaTexto(QDate::currentDate());
    QStringList columnas{L("Orden"), L("Libro"), L("LibroNuevo"), L("Folio"), L("Numero"), L("año"), L("letra"),
                         L("Anulada"), L("NotasMarginales"), L("Observaciones"), L("InstitucionTipo"),
                         L("InstitucionNombre"), L("Institucion_Domicilio"), L("Institucion_CP"),
                         L("Institucion_Poblacion"), L("Institucion_Provincia"), L("Institucion_Diocesis"),
                         L("Institucion_Parroco"), L("Nombre"), L("PrimerApellido"), L("SegundoApellido"),
                         L("NombrePadre"), L("NombreMadre"), L("Firmante"), L("CargoFirmante"),
                         L("FechaExpedicion")};
    for (const auto& propia : d.propias)
        columnas << propia.first;
    if (s == Sacramento::Bautismo)
        columnas << L("ParroquiaBautismo");
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << L("?");
    const QString insertar = L("INSERT INTO ") + d.trabajo + L(" (") + columnas.join(L(", ")) + L(") VALUES (") +
                             marcas.join(L(", ")) + L(")");

    db::Transaction transaccion(conInformes);
    for (int orden = 1; !rs.isEOF(); rs.MoveNext(), ++orden) {
        const QString primer = Texto(rs, L("PrimerApellido")).trimmed();
        // Documents printed without choosing a signer (slips, request forms)
        // are signed like the notification without book: the parish's
        // priest, else its archivist, else a line to sign by hand.
        const Firma firma = firmante.isEmpty() ? FirmaDeParroquia(Texto(rs, L("Institucion_Parroco")).trimmed(),
                                                                   Texto(rs, L("Institucion_Archivo")).trimmed())
                                               : Firma{firmante, CargoSegunFirmante(cargo, firmante)};
        QList<db::Value> valores{orden,
                                 NombreLibro(Texto(rs, L("Libro"))),
                                 rs.value(L("LibroNuevo")).isNull() ? false : rs.value(L("LibroNuevo")).toBool(),
                                 rs.value(L("Folio")),
                                 Texto(rs, L("Numero")),
                                 Texto(rs, L("FechaSacramento")).left(4),
                                 Inicial(primer),
                                 rs.value(L("Anulada")).isNull() ? false : rs.value(L("Anulada")).toBool(),
                                 Texto(rs, L("NotasMarginales")),
                                 Texto(rs, L("Observaciones")),
                                 nombre_institucion::TipoAntesDe(Texto(rs, L("InstitucionTipo")),
                                                                 Texto(rs, L("InstitucionNombre"))),
                                 Texto(rs, L("InstitucionNombre")),
                                 Texto(rs, L("Institucion_Domicilio")),
                                 Texto(rs, L("Institucion_CP")),
                                 Texto(rs, L("Institucion_Poblacion")),
                                 Texto(rs, L("Institucion_Provincia")),
                                 Texto(rs, L("Institucion_Diocesis")),
                                 Texto(rs, L("Institucion_Parroco")),
                                 Texto(rs, L("Nombre")),
                                 Texto(rs, L("PrimerApellido")),
                                 Texto(rs, L("SegundoApellido"))};
        if (s == Sacramento::Bautismo)
            valores << NombreCompleto(rs, L("Padre")) << NombreCompleto(rs, L("Madre"));
        else
            valores << Texto(rs, L("NombrePadre")) << Texto(rs, L("NombreMadre"));
        valores << firma.firmante << firma.cargo << hoy;
        for (const auto& propia : d.propias)
            valores << Texto(rs, propia.second);
        if (s == Sacramento::Bautismo)
            valores << ParroquiaBautismoDeSolicitud(conLocal, rs);
        conInformes.Exec(insertar, valores);
    }
    transaccion.Commit();
}

namespace {

// One spouse: name, nationality, civil register and baptism, and what the
// census holds of the person. Returns the parish of residence, or "---".
QString LlenarContrayente(db::Connection& conLocal, db::Connection& conInformes, const QString& quien,
                          qint32 codigo, qint64 documento)
{
    db::Recordset rs = conLocal.Query(
        L("SELECT C.Nombre, C.PrimerApellido, C.SegundoApellido, C.Nacionalidad, R.NombrePadre, R.NombreMadre, "
          "R.EstadoCivil, R.Pagina, B.Parroquia, B.Libro, B.Folio, B.Numero, B.FechaBautismo FROM Matrimonio_%1 AS C "
          "LEFT JOIN Matrimonio_%1_RegCivil AS R ON R.Cod%1 = C.ID%1 "
          "LEFT JOIN Matrimonio_%1_Bautismo AS B ON B.Cod%1 = C.ID%1 WHERE C.ID%1 = ?")
            .arg(quien),
        {codigo});
    if (rs.isEOF())
        return L("---");
    QList<db::Value> valores{documento};
    for (int i = 0; i < 13; ++i)
        valores << (rs.value(i).isNull() ? db::Value(QString()) : db::Value(rs.value(i).toString()));
    const std::optional<DatosCenso> censo =
        BuscarEnCenso(conLocal, valores[1].toString(), valores[2].toString(), valores[3].toString());
    if (censo) {
        // The civil register's parents first; the census's when it has none.
        if (valores[5].toString().trimmed().isEmpty() && valores[6].toString().trimmed().isEmpty()) {
            valores[5] = censo->padre;
            valores[6] = censo->madre;
        }
    }
    valores << (censo ? censo->domicilio : QString()) << (censo ? censo->fechaNacimiento : QString())
            << (censo ? censo->lugarNacimiento : QString());
    conInformes.Exec(L("INSERT INTO Documentos_Matrimonio_%1 (CodDocumentos_Matrimonio, Nombre, PrimerApellido, "
                       "SegundoApellido, Nacionalidad, NombrePadre, NombreMadre, EstadoCivil, PaginaRegistroCivil, "
                       "ParroquiaBautismo, LibroBautismo, FolioBautismo, NumeroBautismo, FechaBautismo, Domicilio, "
                       "FechaNacimiento, LugarNacimiento) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(quien),
                     valores);
    return censo && !censo->parroquia.isEmpty() ? censo->parroquia : L("---");
}

} // namespace

void LlenarMatrimonio(db::Connection& conLocal, db::Connection& conInformes, Alcance alcance, qint32 id,
                      const Firma* firmaElegida)
{
    db::Recordset rs = conLocal.Query(
        L("SELECT P.IDMatrimonio, P.CodNovios, P.CodNovias, L.Nombre AS Libro, L.Nuevo AS LibroNuevo, P.Folio, "
          "P.Numero, P.Anulada, P.NotasMarginales, P.Observaciones, I.InstitucionTipo, I.InstitucionNombre, "
          "I.Domicilio, I.CP, M.Nombre AS Poblacion, PR.Nombre AS Provincia, I.Diocesis, I.Parroco, "
          "I.EncargadoArchivo, C.FechaMatrimonio, C.HoraMatrimonio, C.Celebrante, C.Padrino, C.Madrina, "
          "E.NombreTestigo1, E.PrimerApellidoTestigo1, E.SegundoApellidoTestigo1, E.NombreTestigo2, "
          "E.PrimerApellidoTestigo2, E.SegundoApellidoTestigo2 FROM Matrimonio AS P "
          "LEFT JOIN Libro_Matrimonio AS L ON L.IDLibroMatrimonio = P.CodLibro "
          "LEFT JOIN Institucion AS I ON I.IDInstitucion = IIf(P.CodLibro > 0, L.CodInstitucion, "
          "P.InstitucionSolicitud) "
          "LEFT JOIN Municipio AS M ON M.IDMunicipio = I.CodMunicipio "
          "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia "
          "LEFT JOIN Matrimonio_Compromiso AS C ON C.CodMatrimonio = P.IDMatrimonio "
          "LEFT JOIN Matrimonio_Expediente AS E ON E.CodMatrimonio = P.IDMatrimonio WHERE ") +
            (alcance == Alcance::Libro ? L("P.CodLibro = ?") : L("P.IDMatrimonio = ?")) +
            L(" ORDER BY P.Folio, P.Numero, P.IDMatrimonio"),
        {id});
    const QString hoy = vb::DateAFechaTexto(QDate::currentDate());
    const auto t = [&rs](const char* campo) { return Texto(rs, L(campo)); };
    const auto b = [&rs](const char* campo) {
        const db::Value v = rs.value(L(campo));
        return !v.isNull() && v.toBool();
    };
    db::Transaction transaccion(conInformes);
    for (int orden = 1; !rs.isEOF(); rs.MoveNext(), ++orden) {
        const Firma firma = firmaElegida ? *firmaElegida
                                         : FirmaDeParroquia(t("Parroco").trimmed(), t("EncargadoArchivo").trimmed());
        conInformes.Exec(
            L("INSERT INTO Documentos_Matrimonio (Orden, Libro, LibroNuevo, Folio, Numero, año, Anulada, "
              "NotasMarginales, Observaciones, InstitucionTipo, InstitucionNombre, Institucion_Domicilio, "
              "Institucion_CP, Institucion_Poblacion, Institucion_Provincia, Institucion_Diocesis, "
              "Institucion_Parroco, FechaMatrimonio, HoraMatrimonio, Celebrante, Padrino, Madrina, "
              "ParroquiaResidenciaNovio, ParroquiaResidenciaNovia, Firmante, CargoFirmante, FechaExpedicion) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {orden, NombreLibro(t("Libro")), b("LibroNuevo"), rs.value(L("Folio")), t("Numero"),
             t("FechaMatrimonio").left(4), b("Anulada"), t("NotasMarginales"), t("Observaciones"),
             nombre_institucion::TipoAntesDe(t("InstitucionTipo"), t("InstitucionNombre")), t("InstitucionNombre"), t("Domicilio"), t("CP"), t("Poblacion"), t("Provincia"),
             t("Diocesis"), t("Parroco"), t("FechaMatrimonio"), t("HoraMatrimonio"), t("Celebrante"), t("Padrino"),
             t("Madrina"), L("---"), L("---"), firma.firmante, firma.cargo, hoy});
        const qint64 documento = conInformes.LastInsertId();
        // The parishes of residence are known once the spouses are found in
        // the census.
        const QString novio = LlenarContrayente(conLocal, conInformes, L("Novios"),
                                                qint32(rs.value(L("CodNovios")).toInt64()), documento);
        const QString novia = LlenarContrayente(conLocal, conInformes, L("Novias"),
                                                qint32(rs.value(L("CodNovias")).toInt64()), documento);
        conInformes.Exec(L("UPDATE Documentos_Matrimonio SET ParroquiaResidenciaNovio = ?, "
                           "ParroquiaResidenciaNovia = ? WHERE IDDocumentos_Matrimonio = ?"),
                         {novio, novia, documento});
        for (int testigo = 1; testigo <= 2; ++testigo) {
            const QString n = QString::number(testigo);
            const QString nombre = Texto(rs, L("NombreTestigo") + n);
            const QString primer = Texto(rs, L("PrimerApellidoTestigo") + n);
            if (nombre.trimmed().isEmpty() && primer.trimmed().isEmpty())
                continue;
            conInformes.Exec(L("INSERT INTO Documentos_Matrimonio_Otros (CodDocumentos_Matrimonio, Orden, Tipo, "
                               "Nombre, PrimerApellido, SegundoApellido) VALUES (?, ?, 'Testigo', ?, ?, ?)"),
                             {documento, testigo, nombre, primer, Texto(rs, L("SegundoApellidoTestigo") + n)});
        }
    }
    transaccion.Commit();
}

Firma FirmaDeParroquia(const QString& parroco, const QString& encargadoArchivo)
{
    if (!parroco.isEmpty())
        return {parroco, L("Párroco")};
    if (!encargadoArchivo.isEmpty())
        return {encargadoArchivo, CargoSegunFirmante(L("Encargado del archivo"), encargadoArchivo)};
    return {};
}

QString CargoSegunFirmante(const QString& cargo, const QString& firmante)
{
    static const QRegularExpression femenino(
        QStringLiteral("^(D\\.?ª|Dña\\.?|Doña|Sra\\.?|Srta\\.?|Señora|Señorita|Sor|Hna\\.?|Hermana|Madre)(\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!femenino.match(firmante.trimmed()).hasMatch())
        return cargo;
    static const char* const oficios[][2] = {
        {"Encargado", "Encargada"}, {"Secretario", "Secretaria"}, {"Notario", "Notaria"}, {"Archivero", "Archivera"},
    };
    const QString c = cargo.trimmed();
    for (const auto& oficio : oficios) {
        const QString masculino = L(oficio[0]);
        if (c.compare(masculino, Qt::CaseInsensitive) == 0 || c.startsWith(masculino + QLatin1Char(' '), Qt::CaseInsensitive))
            return L(oficio[1]) + c.mid(masculino.size());
    }
    return cargo;
}

qint64 ParroquiaDePartida(db::Connection& conLocal, Sacramento s, qint32 id)
{
    const Definicion d = De(s);
    db::Recordset rs = conLocal.Query(L("SELECT L.CodInstitucion FROM ") + d.tablaPartida + L(" AS P INNER JOIN ") +
                                          d.tablaLibro + L(" AS L ON L.") + d.claveLibro + L(" = P.CodLibro WHERE P.") +
                                          d.clave + L(" = ?"),
                                      {id});
    return rs.isEOF() || rs.value(0).isNull() ? 0 : rs.value(0).toInt64();
}

qint64 ParroquiaDeMatrimonio(db::Connection& conLocal, qint32 id)
{
    db::Recordset rs = conLocal.Query(L("SELECT IIf(P.CodLibro > 0, L.CodInstitucion, P.InstitucionSolicitud) "
                                        "FROM Matrimonio AS P LEFT JOIN Libro_Matrimonio AS L "
                                        "ON L.IDLibroMatrimonio = P.CodLibro WHERE P.IDMatrimonio = ?"),
                                      {id});
    return rs.isEOF() || rs.value(0).isNull() ? 0 : rs.value(0).toInt64();
}

} // namespace documentos_parroquia
