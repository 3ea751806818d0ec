#include "stores/NombrePersona.h"

#include "platform/db/Value.h"
#include "platform/vb/Texto.h"

#include <QRegularExpression>
#include <QStringList>

namespace nombre_persona {

namespace {

// An entity with a name drops its surnames; without one it keeps them.
QString Apellidos(const Partes& p)
{
    if (p.entidad && !vb::Trim(p.nombre).isEmpty())
        return {};
    return vb::Trim(vb::Trim(p.primerApellido) + QLatin1Char(' ') + vb::Trim(p.segundoApellido));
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

QString PorApellidos(const Partes& p)
{
    const QString apellidos = Apellidos(p);
    const QString nombre = vb::Trim(p.nombre);
    if (apellidos.isEmpty() || nombre.isEmpty())
        return apellidos + nombre;
    return apellidos + QStringLiteral(", ") + nombre;
}

QString Natural(const Partes& p)
{
    return vb::Trim(vb::Trim(p.nombre) + QLatin1Char(' ') + Apellidos(p));
}

QString ApellidoSql(const QString& tabla, const QString& columna)
{
    return QStringLiteral("IIf(%1, '', %2.%3)").arg(CondicionEntidad(tabla), tabla, columna);
}

QString PorApellidosSql(const QString& tabla, bool padron)
{
    const QString primero = padron ? ApellidoSql(tabla, QStringLiteral("PrimerApellido"))
                                   : tabla + QStringLiteral(".PrimerApellido");
    const QString segundo = padron ? ApellidoSql(tabla, QStringLiteral("SegundoApellido"))
                                   : tabla + QStringLiteral(".SegundoApellido");
    const QString apellidos = QStringLiteral("Trim(Trim(%1 & '') & ' ' & Trim(%2 & ''))").arg(primero, segundo);
    const QString nombre = QStringLiteral("Trim(%1.Nombre & '')").arg(tabla);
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

Sexo SexoPorTratamiento(const QString& nombre)
{
    // Titles of a woman and of a man, as Palabra writes them, in Spanish,
    // Catalan and Valencian ("Sra.", "Na", "Mare", "Germana"; "Mn.",
    // "Pare", "Germà", "En"), Galician ("Dona", "Nai", "Irmá"; "Pai",
    // "Irmán", "Frei") and Basque ("And.", "Andrea", "Ama", "Ahizpa"; "Jn.",
    // "Jauna", "Aita", "Anaia"). "y" and "muy" join titles ("Excmo. y
    // Rvdmo.", "M. I. Sr.") and say nothing; so does a lone "M.", which is
    // "Madre" before a nun's name but also "María" or "Miguel" ("M. Carmen",
    // "M. Ángel").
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
    static const QStringList enlaces{QStringLiteral("y"), QStringLiteral("muy"), QStringLiteral("m"),
                                     QStringLiteral("i")};
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QStringList palabras = nombre.split(blancos, Qt::SkipEmptyParts);
    bool deHombre = false;
    for (const QString& palabra : palabras) {
        const QString p = Palabra(palabra);
        if (mujer.contains(p))
            return Sexo::Mujer;
        if (hombre.contains(p))
            deHombre = true;
        else if (!enlaces.contains(p))
            break;
    }
    if (deHombre)
        return Sexo::Hombre;
    // Basque puts the title after the name: "Miren Agirre andrea", "Koldo
    // Mitxelena jauna".
    if (palabras.size() > 1) {
        const QString ultima = Palabra(palabras.last());
        if (ultima == QLatin1String("andrea") || ultima == QLatin1String("and"))
            return Sexo::Mujer;
        if (ultima == QLatin1String("jauna") || ultima == QLatin1String("jn"))
            return Sexo::Hombre;
    }
    return Sexo::NoConsta;
}

} // namespace nombre_persona
