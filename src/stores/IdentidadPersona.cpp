#include "stores/IdentidadPersona.h"

#include <QStringList>

namespace identidad_persona {

QString Nif(const QString& nif)
{
    QString limpio;
    for (const QChar c : nif) {
        if (c.isLetterOrNumber())
            limpio += c.toUpper();
    }
    return limpio;
}

QString Nombre(const QString& nombreCompleto)
{
    // "Apellidos, Nombre" is read in the order of a name: "Nombre Apellidos".
    QString ordenado = nombreCompleto;
    if (const qsizetype coma = ordenado.indexOf(QLatin1Char(',')); coma >= 0 && ordenado.count(QLatin1Char(',')) == 1)
        ordenado = ordenado.mid(coma + 1) + QLatin1Char(' ') + ordenado.left(coma);
    QString sinAcentos;
    for (const QChar c : ordenado.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            sinAcentos += c.toLower();
        else if (c.category() != QChar::Mark_NonSpacing)
            sinAcentos += QLatin1Char(' ');
    }
    // The words keep their order: "José María" and "María José" are two
    // names.
    return sinAcentos.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

bool MismoNombre(const QString& a, const QString& b)
{
    const QString na = Nombre(a);
    return !na.isEmpty() && na == Nombre(b);
}

} // namespace identidad_persona
