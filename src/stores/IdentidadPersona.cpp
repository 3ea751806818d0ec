#include "stores/IdentidadPersona.h"

#include <QStringList>

#include <algorithm>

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
    QString sinAcentos;
    for (const QChar c : nombreCompleto.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            sinAcentos += c.toLower();
        else if (c.category() != QChar::Mark_NonSpacing)
            sinAcentos += QLatin1Char(' ');
    }
    QStringList palabras = sinAcentos.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(palabras.begin(), palabras.end());
    return palabras.join(QLatin1Char(' '));
}

bool MismoNombre(const QString& a, const QString& b)
{
    const QString na = Nombre(a);
    return !na.isEmpty() && na == Nombre(b);
}

} // namespace identidad_persona
