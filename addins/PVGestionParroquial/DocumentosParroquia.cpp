#include "PVGestionParroquial/DocumentosParroquia.h"

#include "platform/report/FormatoValor.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Fechas.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/TablasInforme.h"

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

using Fila = PartidasDocumento::Fila;
using nombre_persona::Sexo;
using nombre_persona::SexoPorTratamiento;

QString Texto(const Fila& fila, const QString& campo)
{
    const db::Value v = fila.value(campo);
    return v.isNull() ? QString() : v.toString();
}

bool Marca(const Fila& fila, const QString& campo)
{
    const db::Value v = fila.value(campo);
    return !v.isNull() && v.toBool();
}

// An entry's folio, Null when it has none: folios are numbered from 1, and a
// request not yet entered keeps 0, which the documents would print as
// "Folio 0" instead of leaving its line.
db::Value Folio(const Fila& fila)
{
    const db::Value v = fila.value(QStringLiteral("Folio"));
    return v.type() == db::Value::Kind::Integer && v.toInt64() <= 0 ? db::Value() : v;
}

QString NombreCompleto(const Fila& fila, const QString& prefijo)
{
    QStringList partes;
    for (const char* c : {"Nombre", "PrimerApellido", "SegundoApellido"}) {
        const QString t = Texto(fila, prefijo + QString::fromLatin1(c)).trimmed();
        if (!t.isEmpty())
            partes << t;
    }
    return partes.join(QLatin1Char(' '));
}

// Whether a book's name brings a noun of its own other than "Libro", in any
// of Spain's languages ("Tomo XII", "Volumen 3", "Llibre de Baptismes 4",
// "Bataio liburua 3"): the documents then print it without "Libro" before
// it ("en el Tomo XII de este archivo", "Índice del Llibre de Baptismes 4").
bool LibroConNombre(const QString& nombre)
{
    return report::LibroConNombrePropio(nombre);
}

// A book's name as the documents print it after the word "Libro": without
// that word when the name itself begins with it ("Libro 14 de Bautismos"
// prints "Libro 14 de Bautismos", not "Libro Libro 14 de Bautismos"); a
// name with a noun of its own prints alone, so it takes a capital
// ("llibre de baptismes 4" heads "Llibre de baptismes 4").
QString NombreLibro(const QString& nombre)
{
    const QString t = nombre.trimmed();
    static const QRegularExpression palabra(QStringLiteral("^libro\\s+(\\S.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = palabra.match(t);
    if (m.hasMatch())
        return m.captured(1);
    return LibroConNombre(t) ? t.front().toUpper() + t.mid(1) : nombre;
}

// A box of the baptism data whose label the user typed in again ("Folio 12"
// in the folio box, "Nº 45" in the number's): the number alone, since the
// documents print the label before it.
QString SinRotulo(const QString& texto)
{
    static const QRegularExpression rotulo(QStringLiteral("^(?:(?:folio|n[uú]mero|n[uú]m)\\b\\.?|n\\.?\\s*[º°]\\.?)\\s*(\\S.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rotulo.match(texto.trimmed());
    return m.hasMatch() ? m.captured(1) : texto;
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

// The work table of a sacrament's documents and the columns of its own,
// each with the value of the entry it takes.
struct Definicion {
    QString trabajo; // "Documentos_Bautismo"
    QList<QPair<QString, QString>> propias;
};

Definicion De(Sacramento s)
{
    switch (s) {
    case Sacramento::Bautismo:
        return {L("Documentos_Bautismo"),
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
        return {L("Documentos_Confirmacion"),
                {{L("FechaConfirmacion"), L("FechaSacramento")},
                 {L("Ministro"), L("Ministro")},
                 {L("Padrino"), L("Padrino")},
                 {L("ParroquiaBautismo"), L("ParroquiaBautismo")},
                 {L("LibroBautismo"), L("LibroBautismo")},
                 {L("FolioBautismo"), L("FolioBautismo")},
                 {L("NumeroBautismo"), L("NumeroBautismo")},
                 {L("FechaBautismo"), L("FechaBautismo")}}};
    case Sacramento::Defuncion:
        return {L("Documentos_Defuncion"),
                {{L("Consorte"), L("Consorte")},
                 {L("NombresHijos"), L("NombresHijos")},
                 {L("Parroco"), L("Parroco")},
                 {L("FechaDefuncion"), L("FechaSacramento")}}};
    case Sacramento::Matrimonio: break;
    }
    return {};
}

} // namespace

void Llenar(db::Connection& conLocal, db::Connection& conInformes, Sacramento s, Alcance alcance, qint32 id,
            const QString& firmante, const QString& cargo)
{
    const Definicion d = De(s);
    const QList<Fila> partidas = PartidasDocumento(conLocal).Partidas(s, alcance, id);
    const QString hoy = vb::DateAFechaTexto(QDate::currentDate());
    QStringList columnas{L("Orden"), L("Libro"), L("SacramentoDelLibro"), L("LibroConNombre"),
                         L("LibroNuevo"), L("Folio"), L("Numero"), L("año"), L("letra"), L("Anulada"),
                         L("NotasMarginales"), L("Observaciones")};
    columnas << ColumnasInstitucion()
             << QStringList{L("Nombre"), L("PrimerApellido"), L("SegundoApellido"), L("NombrePadre"),
                            L("NombreMadre"), L("Firmante"), L("CargoFirmante"), L("FechaExpedicion")};
    for (const auto& propia : d.propias)
        columnas << propia.first;
    if (s != Sacramento::Defuncion)
        columnas << ColumnasPadrinos();

    QList<QList<db::Value>> filas;
    int orden = 0;
    for (const Fila& rs : partidas) {
        const QString primer = Texto(rs, L("PrimerApellido")).trimmed();
        // Documents printed without choosing a signer (slips, request forms)
        // are signed like the notification without book: the parish's
        // priest, else its archivist, else a line to sign by hand.
        const Firma firma = firmante.isEmpty() ? FirmaDeParroquia(Texto(rs, L("Institucion_Parroco")).trimmed(),
                                                                   Texto(rs, L("Institucion_Archivo")).trimmed())
                                               : Firma{firmante, CargoSegunFirmante(cargo, firmante)};
        const QString libro = NombreLibro(Texto(rs, L("Libro")));
        QList<db::Value> valores{++orden,
                                 libro,
                                 SacramentoDelLibro(s, libro),
                                 LibroConNombre(libro),
                                 Marca(rs, L("LibroNuevo")),
                                 Folio(rs),
                                 Texto(rs, L("Numero")),
                                 Texto(rs, L("FechaSacramento")).left(4),
                                 Inicial(primer),
                                 Marca(rs, L("Anulada")),
                                 Texto(rs, L("NotasMarginales")),
                                 Texto(rs, L("Observaciones"))};
        const auto institucion = [&rs](const char* campo) { return Texto(rs, L("Institucion_") + L(campo)); };
        valores << ValoresInstitucion({Texto(rs, L("InstitucionTipo")), Texto(rs, L("InstitucionNombre")),
                                       institucion("Domicilio"), institucion("CP"), institucion("Poblacion"),
                                       institucion("Provincia"), institucion("Diocesis"), institucion("Parroco"), {}})
                << Texto(rs, L("Nombre")) << Texto(rs, L("PrimerApellido")) << Texto(rs, L("SegundoApellido"));
        if (s == Sacramento::Bautismo)
            valores << NombreCompleto(rs, L("Padre")) << NombreCompleto(rs, L("Madre"));
        else
            valores << Texto(rs, L("NombrePadre")) << Texto(rs, L("NombreMadre"));
        valores << firma.firmante << firma.cargo << hoy;
        for (const auto& propia : d.propias)
            valores << DatoDePartida(propia.first, Texto(rs, propia.second));
        if (s == Sacramento::Bautismo)
            valores << ValoresPadrinos(nombre_persona::LeerPadrinos(Texto(rs, L("Padrino")), Texto(rs, L("Madrina"))));
        else if (s == Sacramento::Confirmacion)
            valores << ValoresPadrinos(nombre_persona::LeerPadrino(Texto(rs, L("Padrino"))));
        filas << valores;
    }
    TablasInforme(conInformes).Anadir(d.trabajo, columnas, filas);
}

namespace {

// One spouse's rows of `Documentos_Matrimonio_Novios` / `_Novias` (none
// when the spouse's row is gone): name, nationality, civil register and
// baptism, as the entry holds them.
DetalleInforme Contrayente(db::Connection& conLocal, bool novia, qint32 codigo)
{
    const QStringList columnas{L("Nombre"),          L("PrimerApellido"),  L("SegundoApellido"),
                               L("Nacionalidad"),    L("NombrePadre"),     L("NombreMadre"),
                               L("EstadoCivil"),     L("PaginaRegistroCivil"), L("ParroquiaBautismo"),
                               L("LibroBautismo"),   L("FolioBautismo"),   L("NumeroBautismo"),
                               L("FechaBautismo")};
    DetalleInforme detalle{novia ? L("Documentos_Matrimonio_Novias") : L("Documentos_Matrimonio_Novios"),
                           L("CodDocumentos_Matrimonio"), columnas, {}};
    const std::optional<Fila> contrayente = PartidasDocumento(conLocal).Contrayente(novia, codigo);
    if (!contrayente)
        return detalle;
    QList<db::Value> valores;
    for (const QString& columna : columnas)
        valores << DatoDePartida(columna, Texto(*contrayente, columna));
    detalle.filas << valores;
    return detalle;
}

// The parishes of residence of the spouses: the entry does not hold them,
// and "---" says so (the exhortation then goes to the parish that publishes
// it, written in by hand).
const QString kNoConsta = QStringLiteral("---");

} // namespace

void LlenarMatrimonio(db::Connection& conLocal, db::Connection& conInformes, Alcance alcance, qint32 id,
                      const Firma* firmaElegida)
{
    const QString hoy = vb::DateAFechaTexto(QDate::currentDate());
    QList<FilaConDetalles> filas;
    int orden = 0;
    for (const Fila& rs : PartidasDocumento(conLocal).Partidas(Sacramento::Matrimonio, alcance, id)) {
        const auto t = [&rs](const char* campo) { return Texto(rs, L(campo)); };
        const Firma firma = firmaElegida ? *firmaElegida
                                         : FirmaDeParroquia(t("Parroco").trimmed(), t("EncargadoArchivo").trimmed());
        FilaConDetalles fila;
        fila.detalles << Contrayente(conLocal, false, qint32(rs.value(L("CodNovios")).toInt64()))
                      << Contrayente(conLocal, true, qint32(rs.value(L("CodNovias")).toInt64()));
        const QString libro = NombreLibro(t("Libro"));
        fila.valores = {++orden, libro, SacramentoDelLibro(Sacramento::Matrimonio, libro), LibroConNombre(libro),
                        Marca(rs, L("LibroNuevo")), Folio(rs),
                        t("Numero"), t("FechaMatrimonio").left(4), Marca(rs, L("Anulada")), t("NotasMarginales"),
                        t("Observaciones")};
        fila.valores << ValoresInstitucion({t("InstitucionTipo"), t("InstitucionNombre"), t("Domicilio"), t("CP"),
                                            t("Poblacion"), t("Provincia"), t("Diocesis"), t("Parroco"), {}})
                     << t("FechaMatrimonio") << Hora(t("HoraMatrimonio")) << t("Celebrante") << t("Padrino")
                     << t("Madrina") << kNoConsta << kNoConsta << firma.firmante << firma.cargo << hoy
                     << ValoresPadrinos(nombre_persona::LeerPadrinos(t("Padrino"), t("Madrina")));
        DetalleInforme testigos{L("Documentos_Matrimonio_Otros"), L("CodDocumentos_Matrimonio"),
                                {L("Orden"), L("Tipo"), L("Nombre"), L("PrimerApellido"), L("SegundoApellido")},
                                {}};
        for (int testigo = 1; testigo <= 2; ++testigo) {
            const QString n = QString::number(testigo);
            const QString nombre = Texto(rs, L("NombreTestigo") + n);
            const QString primer = Texto(rs, L("PrimerApellidoTestigo") + n);
            testigos.filas << QList<db::Value>{testigo, L("Testigo"), nombre, primer,
                                               Texto(rs, L("SegundoApellidoTestigo") + n)};
        }
        fila.detalles << testigos;
        filas << fila;
    }
    TablasInforme(conInformes)
        .AnadirConDetalles(L("Documentos_Matrimonio"),
                           QStringList{L("Orden"), L("Libro"), L("SacramentoDelLibro"), L("LibroConNombre"),
                                       L("LibroNuevo"), L("Folio"), L("Numero"), L("año"), L("Anulada"), L("NotasMarginales"), L("Observaciones")}
                               + ColumnasInstitucion()
                               + QStringList{L("FechaMatrimonio"), L("HoraMatrimonio"), L("Celebrante"), L("Padrino"),
                                             L("Madrina"), L("ParroquiaResidenciaNovio"), L("ParroquiaResidenciaNovia"),
                                             L("Firmante"), L("CargoFirmante"), L("FechaExpedicion")}
                               + ColumnasPadrinos(),
                           filas);
}

QStringList ColumnasInstitucion()
{
    return {L("InstitucionTipo"),       L("InstitucionNombre"),     L("InstitucionConArticulo"),
            L("Institucion_Domicilio"), L("Institucion_CP"),        L("Institucion_Poblacion"),
            L("Institucion_Provincia"), L("Institucion_Diocesis"),  L("Institucion_Parroco")};
}

QList<db::Value> ValoresInstitucion(const MembreteInstitucion& i)
{
    const QString tipo = i.InstitucionTipo.trimmed();
    const QString nombre = i.InstitucionNombre.trimmed();
    const nombre_institucion::Cabecera cabecera = nombre_institucion::ParaEncabezado(tipo, nombre);
    return {cabecera.tipo, cabecera.nombre, nombre_institucion::ConArticulo(tipo, nombre),
            i.Domicilio.trimmed(), i.CP.trimmed(), i.Poblacion.trimmed(), i.Provincia.trimmed(),
            nombre_institucion::Diocesis(i.Diocesis), i.Parroco.trimmed()};
}

QString DatoDePartida(const QString& columna, const QString& valor)
{
    if (columna.startsWith(QLatin1String("Parroquia")))
        return nombre_institucion::Iglesia(valor);
    if (columna == QLatin1String("LibroBautismo"))
        return NombreLibro(valor);
    if (columna == QLatin1String("FolioBautismo") || columna == QLatin1String("NumeroBautismo"))
        return SinRotulo(valor);
    return valor;
}

QString Hora(const QString& hora)
{
    const QString cifras = vb::HoraTextoAHora(hora); // "1830", as the older program kept times
    return !cifras.isEmpty() ? cifras : vb::HoraTextoAHora(vb::HoraAHoraTexto(hora));
}

Firma FirmaDeParroquia(const QString& parroco, const QString& encargadoArchivo)
{
    if (!parroco.isEmpty())
        return {parroco, L("Párroco")};
    if (!encargadoArchivo.isEmpty())
        return {encargadoArchivo, CargoArchivo(encargadoArchivo)};
    return {};
}

QString CargoArchivo(const QString& encargado)
{
    switch (SexoPorTratamiento(encargado)) {
    case Sexo::Mujer: return L("Encargada del archivo");
    case Sexo::Hombre: return L("Encargado del archivo");
    case Sexo::NoConsta: break;
    }
    return L("Responsable del archivo");
}

QString CargoSegunFirmante(const QString& cargo, const QString& firmante)
{
    if (SexoPorTratamiento(firmante) != Sexo::Mujer)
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

QString NombreConTratamiento(const QString& nombre, const QString& cargo)
{
    static const QRegularExpression clerigo(
        QStringLiteral("^(Párroco|Vicario|Coadjutor|Capellán|Diácono|Sacerdote|Presbítero|Rector|Arcipreste|Moderador)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString n = nombre.trimmed();
    if (n.isEmpty() || SexoPorTratamiento(n) != Sexo::NoConsta || !clerigo.match(cargo.trimmed()).hasMatch())
        return n;
    return L("D. ") + n;
}

QStringList ColumnasPadrinos()
{
    return {L("Padrinos"), L("TituloPadrino")};
}

QList<db::Value> ValoresPadrinos(const nombre_persona::Padrinos& p)
{
    return {p.nombres, p.titulo};
}

QString SacramentoDelLibro(Sacramento s, const QString& libro)
{
    // Word stems a parish writes in a book's name for each sacrament, in
    // Spanish, Catalan and Valencian ("Baptismes", "Batejos", "Casaments",
    // "Òbits", "Enterraments"), Galician ("Bautizos", "Defuntos",
    // "Enterros") and Basque ("Bataioak", "Sendotzak", "Ezkontzak",
    // "Hildakoak", "Heriotzak").
    struct Nombres {
        Sacramento sacramento;
        const char* plural;
        const char* raices;
    };
    static const Nombres nombres[] = {
        {Sacramento::Bautismo, "Bautismos", "bautism|bautiz|baptism|batej|bateig|bataio|bataia"},
        {Sacramento::Confirmacion, "Confirmaciones", "confirma|konfirma|sendotz"},
        {Sacramento::Matrimonio, "Matrimonios",
         "matrimon|casad|casamiento|casament|casori|desposorio|esposori|velacion|ezkon"},
        {Sacramento::Defuncion, "Defunciones",
         "defuncion|defunt|difunt|finad|entierro|enterrament|enterro|sepelio|obit|heriotz|hildako|hileta"},
    };
    for (const Nombres& n : nombres) {
        if (n.sacramento != s)
            continue;
        const QRegularExpression dice(QStringLiteral("\\b(%1)").arg(QLatin1String(n.raices)));
        return dice.match(nombre_institucion::Plano(libro)).hasMatch() ? QString() : L(n.plural);
    }
    return {};
}

qint64 ParroquiaDePartida(db::Connection& conLocal, Sacramento s, qint32 id)
{
    return PartidasDocumento(conLocal).Parroquia(s, id);
}

qint64 ParroquiaDeMatrimonio(db::Connection& conLocal, qint32 id)
{
    return PartidasDocumento(conLocal).Parroquia(Sacramento::Matrimonio, id);
}

} // namespace documentos_parroquia
