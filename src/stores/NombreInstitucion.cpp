#include "stores/NombreInstitucion.h"

#include <QStringList>

namespace nombre_institucion {

namespace {

// Lower case without accents, so "PARROQUIA" and "parróquia" compare alike.
QString Plano(const QString& texto)
{
    QString d = texto.normalized(QString::NormalizationForm_D).toLower();
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return d;
}

// The article of a type of institution. The types are words the parish
// writes: the feminine ones are known by their ending ("Parroquia",
// "Ermita", "Asociación", "Hermandad") or listed ("Catedral", "Orden"); the
// rest are masculine ("Convento", "Santuario", "Colegio"). "Cáritas" is a
// name and takes none.
QString Articulo(const QString& tipo)
{
    const QString t = Plano(tipo.trimmed()).section(u' ', 0, 0);
    if (t.isEmpty() || t == QLatin1String("caritas"))
        return {};
    const bool femenino = t == QLatin1String("catedral") || t == QLatin1String("orden") || t.endsWith(u'a')
                          || t.endsWith(QLatin1String("ion")) || t.endsWith(QLatin1String("dad"))
                          || t.endsWith(QLatin1String("tud"));
    return femenino ? QStringLiteral("la") : QStringLiteral("el");
}

} // namespace

QString ConArticulo(const QString& tipo, const QString& nombre)
{
    const QString articulo = Articulo(tipo);
    QStringList partes;
    for (const QString& parte : {articulo, TipoAntesDe(tipo.trimmed(), nombre).trimmed(), nombre.trimmed()})
        if (!parte.isEmpty())
            partes << parte;
    return partes.join(u' ');
}

QString De(const QString& tipo, const QString& nombre)
{
    const QString con = ConArticulo(tipo, nombre);
    if (con.isEmpty())
        return {};
    return con.startsWith(QLatin1String("el ")) ? QStringLiteral("del") + con.mid(2) : QStringLiteral("de ") + con;
}

QString TipoAntesDe(const QString& tipo, const QString& nombre)
{
    const QString t = Plano(tipo.trimmed());
    const QString n = Plano(nombre.trimmed());
    if (t.isEmpty() || !n.startsWith(t))
        return tipo;
    return n.size() == t.size() || !n.at(t.size()).isLetterOrNumber() ? QString() : tipo;
}

} // namespace nombre_institucion
