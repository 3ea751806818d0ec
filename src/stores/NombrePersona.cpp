#include "stores/NombrePersona.h"

#include "platform/db/Value.h"
#include "platform/vb/Texto.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace nombre_persona {

namespace {

// An entity with a name drops its surnames; without one it keeps them.
bool EntidadConNombre(const Partes& p)
{
    return p.entidad && !vb::Trim(p.nombre).isEmpty();
}

QString Apellidos(const Partes& p)
{
    if (EntidadConNombre(p))
        return {};
    return vb::Trim(vb::Trim(p.primerApellido) + QLatin1Char(' ') + vb::Trim(p.segundoApellido));
}

// The name as it is printed: an entity's whole, a person's own column.
QString NombreDe(const Partes& p)
{
    return p.entidad ? NombreEntidad(p) : vb::Trim(p.nombre);
}

QString CondicionEntidad(const QString& tabla)
{
    return QStringLiteral("%1.codTipoPersonaModelo182 IN (%2, %3) AND Trim(%1.Nombre & '') <> ''")
        .arg(tabla)
        .arg(kPersonaJuridica)
        .arg(kEntidadSinPersonalidad);
}

} // namespace

bool EsEntidad(const db::Value& codTipoPersonaModelo182)
{
    if (codTipoPersonaModelo182.isNull())
        return false;
    const qint64 tipo = codTipoPersonaModelo182.toInt64();
    return tipo == kPersonaJuridica || tipo == kEntidadSinPersonalidad;
}

QString NombreEntidad(const Partes& p)
{
    const QString nombre = vb::Trim(p.nombre);
    const QString primero = vb::Trim(p.primerApellido);
    if (nombre.isEmpty() || nombre.size() + 1 + primero.size() <= kAnchoParte)
        return nombre;
    return vb::Trim(nombre + QLatin1Char(' ') + vb::Trim(primero + QLatin1Char(' ') + vb::Trim(p.segundoApellido)));
}

Partes ComoLasLeeSql(const Partes& p)
{
    if (EntidadConNombre(p))
        return {NombreEntidad(p), {}, {}, false};
    return {vb::Trim(p.nombre), p.primerApellido, p.segundoApellido, false};
}

NombreDividido DividirEntidad(const QString& nombre)
{
    QString resto = nombre.simplified();
    QString partes[3];
    for (QString& parte : partes) {
        if (resto.size() <= kAnchoParte) {
            parte = resto;
            resto.clear();
            break;
        }
        // The last blank the column holds before the next word.
        qsizetype corte = resto.lastIndexOf(u' ', kAnchoParte);
        if (corte <= 0)
            corte = kAnchoParte;
        parte = resto.left(corte).trimmed();
        resto = resto.mid(corte).trimmed();
    }
    NombreDividido d;
    d.partes = {partes[0], partes[1], partes[2], true};
    d.cortado = !resto.isEmpty();
    return d;
}

QString PorApellidos(const Partes& p)
{
    const QString apellidos = Apellidos(p);
    const QString nombre = NombreDe(p);
    if (apellidos.isEmpty() || nombre.isEmpty())
        return apellidos + nombre;
    return apellidos + QStringLiteral(", ") + nombre;
}

QString Natural(const Partes& p)
{
    return vb::Trim(NombreDe(p) + QLatin1Char(' ') + Apellidos(p));
}

QString ApellidoSql(const QString& tabla, const QString& columna)
{
    return QStringLiteral("IIf(%1, '', %2.%3)").arg(CondicionEntidad(tabla), tabla, columna);
}

QString OrdenSql(const QString& tabla)
{
    const QString entidad = CondicionEntidad(tabla);
    return QStringLiteral("IIf(%1, %2.Nombre, %2.PrimerApellido), %3, IIf(%1, '', %2.Nombre), %2.IDPadron")
        .arg(entidad, tabla, ApellidoSql(tabla, QStringLiteral("SegundoApellido")));
}

QString NombreSql(const QString& tabla)
{
    const auto columna = [&tabla](const char* nombre) {
        return QStringLiteral("Trim(%1.%2 & '')").arg(tabla, QLatin1String(nombre));
    };
    return QStringLiteral("IIf(%1 AND Len(%2) + 1 + Len(%3) > %4, Trim(%2 & ' ' & Trim(%3 & ' ' & %5)), %2)")
        .arg(CondicionEntidad(tabla), columna("Nombre"), columna("PrimerApellido"))
        .arg(kAnchoParte)
        .arg(columna("SegundoApellido"));
}

QString PorApellidosSql(const QString& tabla, bool padron)
{
    const QString primero = padron ? ApellidoSql(tabla, QStringLiteral("PrimerApellido"))
                                   : tabla + QStringLiteral(".PrimerApellido");
    const QString segundo = padron ? ApellidoSql(tabla, QStringLiteral("SegundoApellido"))
                                   : tabla + QStringLiteral(".SegundoApellido");
    const QString apellidos = QStringLiteral("Trim(Trim(%1 & '') & ' ' & Trim(%2 & ''))").arg(primero, segundo);
    const QString nombre = padron ? NombreSql(tabla) : QStringLiteral("Trim(%1.Nombre & '')").arg(tabla);
    return QStringLiteral("IIf(%1 = '', %2, IIf(%2 = '', %1, %1 & ', ' & %2))").arg(apellidos, nombre);
}

namespace {

// A word of a form of address as compared: lower case, without accents,
// full stops, commas or the raised "a"/"o" of "Dª" and "Excmº" ("D.ª" is "da").
QString Palabra(const QString& palabra)
{
    QString d = palabra.normalized(QString::NormalizationForm_KD).toLower();
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing || c == u'.' || c == u','; });
    return d;
}

} // namespace

namespace {

// Titles of a woman and of a man, as Palabra writes them, in Spanish,
// Catalan and Valencian ("Sra.", "Na", "Mare", "Germana"; "Mn.", "Pare",
// "Germà", "En"), Galician ("Dona", "Nai", "Irmá"; "Pai", "Irmán", "Frei")
// and Basque ("And.", "Andrea", "Ama", "Ahizpa"; "Jn.", "Jauna", "Aita",
// "Anaia").
bool TituloDeMujer(const QString& p)
{
    static const QStringList mujer{
        QStringLiteral("da"),     QStringLiteral("dna"),    QStringLiteral("dona"),     QStringLiteral("sra"),
        QStringLiteral("srta"),   QStringLiteral("senora"), QStringLiteral("senorita"), QStringLiteral("sor"),
        QStringLiteral("madre"),  QStringLiteral("hna"),    QStringLiteral("hermana"),  QStringLiteral("excma"),
        QStringLiteral("ilma"),   QStringLiteral("rvda"),   QStringLiteral("rvdma"),    QStringLiteral("dra"),
        QStringLiteral("lda"),    QStringLiteral("lcda"),   QStringLiteral("profa"),    QStringLiteral("excelentisima"),
        QStringLiteral("ilustrisima"), QStringLiteral("reverenda"), QStringLiteral("reverendisima"),
        QStringLiteral("senyora"), QStringLiteral("senyoreta"), QStringLiteral("donya"),   QStringLiteral("na"),
        QStringLiteral("mare"),   QStringLiteral("germana"), QStringLiteral("rda"),      QStringLiteral("rnda"),
        QStringLiteral("nai"),    QStringLiteral("irma"),    QStringLiteral("and"),      QStringLiteral("andrea"),
        QStringLiteral("ama"),    QStringLiteral("ahizpa"),
    };
    return mujer.contains(p);
}

bool TituloDeHombre(const QString& p)
{
    static const QStringList hombre{
        QStringLiteral("d"),      QStringLiteral("don"),    QStringLiteral("sr"),      QStringLiteral("senor"),
        QStringLiteral("fr"),     QStringLiteral("fray"),   QStringLiteral("hno"),     QStringLiteral("hermano"),
        QStringLiteral("padre"),  QStringLiteral("p"),      QStringLiteral("rvdo"),    QStringLiteral("rvdmo"),
        QStringLiteral("rdo"),    QStringLiteral("excmo"),  QStringLiteral("ilmo"),    QStringLiteral("mons"),
        QStringLiteral("monsenor"), QStringLiteral("dr"),   QStringLiteral("ldo"),     QStringLiteral("lcdo"),
        QStringLiteral("prof"),   QStringLiteral("excelentisimo"), QStringLiteral("ilustrisimo"),
        QStringLiteral("reverendo"), QStringLiteral("reverendisimo"),
        QStringLiteral("senyor"), QStringLiteral("en"),     QStringLiteral("mn"),      QStringLiteral("mossen"),
        QStringLiteral("pare"),   QStringLiteral("germa"),  QStringLiteral("fra"),     QStringLiteral("rnd"),
        QStringLiteral("rvd"),    QStringLiteral("pai"),    QStringLiteral("irman"),   QStringLiteral("frei"),
        QStringLiteral("jn"),     QStringLiteral("jauna"),  QStringLiteral("aita"),    QStringLiteral("anaia"),
    };
    return hombre.contains(p);
}

// "y" and "muy" join titles ("Excmo. y Rvdmo.", "M. I. Sr.") and say
// nothing; so does a lone "M.", which is "Madre" before a nun's name but
// also "María" or "Miguel" ("M. Carmen", "M. Ángel").
bool Enlace(const QString& p)
{
    return p == QLatin1String("y") || p == QLatin1String("muy") || p == QLatin1String("m") || p == QLatin1String("i");
}

// The Basque title after the name: "Miren Agirre andrea", "Koldo
// Mitxelena jauna".
std::optional<Sexo> TituloDetras(const QString& ultima)
{
    if (ultima == QLatin1String("andrea") || ultima == QLatin1String("and"))
        return Sexo::Mujer;
    if (ultima == QLatin1String("jauna") || ultima == QLatin1String("jn"))
        return Sexo::Hombre;
    return std::nullopt;
}

QStringList Palabras(const QString& texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return texto.split(blancos, Qt::SkipEmptyParts);
}

// Whether a text names someone: a word that is neither a title nor joins
// titles ("Excmo. y Rvdmo." names nobody).
bool TieneNombre(const QStringList& palabras)
{
    return std::any_of(palabras.begin(), palabras.end(), [](const QString& palabra) {
        const QString p = Palabra(palabra);
        return !p.isEmpty() && !TituloDeMujer(p) && !TituloDeHombre(p) && !Enlace(p);
    });
}

// Whether a text opens with a form of address ("Dña. Rosa", "M. I. Sr.
// D. Juan"), the titles that join others aside.
bool EmpiezaPorTitulo(const QStringList& palabras)
{
    for (const QString& palabra : palabras) {
        const QString p = Palabra(palabra);
        if (TituloDeMujer(p) || TituloDeHombre(p))
            return true;
        if (!Enlace(p))
            return false;
    }
    return false;
}

// The persons a sponsor box holds. Old and imported books often keep two
// in one box ("D. Manuel Rey Vilar y Dña. Rosa Castro Pena", "Mn. Jordi
// Puig i Sra. Anna Vila", "Koldo Mitxelena jauna eta Miren Agirre
// andrea"): a separator (",", ";", "/", "&", "+", or "y", "e", "i", "eta",
// "and" between blanks) parts two persons where a name lies before it and a
// form of address opens what follows (or, in Basque, closes what precedes
// it). Elsewhere it is part of a name: surnames joined by "y" or "i"
// ("Ortega y Gasset", "Vidal i Ferrer") have no title after them, and
// "Excmo. y Rvdmo. Sr." names nobody before its "y".
QStringList Personas(const QString& casilla)
{
    const QString t = vb::Trim(casilla).simplified();
    if (t.isEmpty() || t == QLatin1String("---"))
        return {};
    static const QRegularExpression separador(QStringLiteral("\\s*[,;/&+]\\s*|\\s+(?:y|e|i|eta|and)\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList personas;
    qsizetype inicio = 0;
    for (auto it = separador.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList antes = Palabras(t.mid(inicio, m.capturedStart() - inicio));
        const QStringList despues = Palabras(t.mid(m.capturedEnd()));
        const bool detras = !antes.isEmpty() && TituloDetras(Palabra(antes.last())).has_value();
        if (TieneNombre(antes) && TieneNombre(despues) && (EmpiezaPorTitulo(despues) || detras)) {
            personas << antes.join(u' ');
            inicio = m.capturedEnd();
        }
    }
    personas << t.mid(inicio).trimmed();
    return personas;
}

// "A", "A y B", "A, B y C".
QString Enumerar(const QStringList& personas)
{
    if (personas.size() < 2)
        return personas.join(QString());
    return personas.mid(0, personas.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + personas.last();
}

enum class Casilla { Padrino, Madrina, Unica };

Padrinos Leer(const QStringList& personas, Casilla casilla)
{
    Padrinos p;
    p.nombres = Enumerar(personas);
    if (personas.isEmpty())
        return p;
    if (personas.size() > 1) {
        p.titulo = QStringLiteral("Padrinos");
        return p;
    }
    switch (SexoPorTratamiento(personas.front())) {
    case Sexo::Mujer: p.titulo = QStringLiteral("Madrina"); return p;
    case Sexo::Hombre: p.titulo = QStringLiteral("Padrino"); return p;
    case Sexo::NoConsta: break;
    }
    switch (casilla) {
    case Casilla::Padrino: p.titulo = QStringLiteral("Padrino"); break;
    case Casilla::Madrina: p.titulo = QStringLiteral("Madrina"); break;
    case Casilla::Unica: p.titulo = QStringLiteral("Padrino o madrina"); break;
    }
    return p;
}

} // namespace

Sexo SexoPorTratamiento(const QString& nombre)
{
    const QStringList palabras = Palabras(nombre);
    bool deHombre = false;
    for (const QString& palabra : palabras) {
        const QString p = Palabra(palabra);
        if (TituloDeMujer(p))
            return Sexo::Mujer;
        if (TituloDeHombre(p))
            deHombre = true;
        else if (!Enlace(p))
            break;
    }
    if (deHombre)
        return Sexo::Hombre;
    if (palabras.size() > 1) {
        if (const std::optional<Sexo> s = TituloDetras(Palabra(palabras.last())))
            return *s;
    }
    return Sexo::NoConsta;
}

Padrinos LeerPadrinos(const QString& padrino, const QString& madrina)
{
    const QStringList enPadrino = Personas(padrino);
    const QStringList enMadrina = Personas(madrina);
    if (enPadrino.isEmpty())
        return Leer(enMadrina, Casilla::Madrina);
    return Leer(enPadrino + enMadrina, Casilla::Padrino);
}

Padrinos LeerPadrino(const QString& padrino)
{
    return Leer(Personas(padrino), Casilla::Unica);
}

} // namespace nombre_persona
