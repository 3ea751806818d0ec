#include "stores/NombreInstitucion.h"

namespace nombre_institucion {

namespace {

// Lower case without accents, so "PARROQUIA" and "parróquia" compare alike.
QString Plano(const QString& texto)
{
    QString d = texto.normalized(QString::NormalizationForm_D).toLower();
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return d;
}

} // namespace

QString TipoAntesDe(const QString& tipo, const QString& nombre)
{
    const QString t = Plano(tipo.trimmed());
    const QString n = Plano(nombre.trimmed());
    if (t.isEmpty() || !n.startsWith(t))
        return tipo;
    return n.size() == t.size() || !n.at(t.size()).isLetterOrNumber() ? QString() : tipo;
}

} // namespace nombre_institucion
