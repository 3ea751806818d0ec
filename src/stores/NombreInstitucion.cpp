#include "stores/NombreInstitucion.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace nombre_institucion {

namespace {

// The nouns that name a kind of institution, with their article. The noun
// decides, wherever it stands: "la Real Hermandad", "la Insigne Colegiata",
// "la Santa Iglesia Catedral", "el Real Monasterio", "la Diócesis".
struct Sustantivo {
    const char* palabra; // lower case, without accents
    bool femenino;
};
const Sustantivo kSustantivos[] = {
    {"parroquia", true},    {"diocesis", true},      {"archidiocesis", true}, {"basilica", true},
    {"colegiata", true},    {"catedral", true},      {"concatedral", true},   {"iglesia", true},
    {"ermita", true},       {"capilla", true},       {"hermandad", true},     {"cofradia", true},
    {"archicofradia", true}, {"asociacion", true},   {"fundacion", true},     {"congregacion", true},
    {"comunidad", true},    {"orden", true},         {"abadia", true},        {"cartuja", true},
    {"vicaria", true},      {"delegacion", true},    {"curia", true},         {"prelatura", true},
    {"mision", true},       {"residencia", true},    {"casa", true},          {"escuela", true},
    {"unidad", true},       {"rectoria", true},      {"capellania", true},
    {"convento", false},    {"monasterio", false},   {"santuario", false},    {"seminario", false},
    {"arzobispado", false}, {"obispado", false},     {"arciprestazgo", false}, {"colegio", false},
    {"templo", false},      {"oratorio", false},     {"priorato", false},     {"cabildo", false},
    {"vicariato", false},   {"instituto", false},    {"centro", false},       {"hospital", false},
    {"secretariado", false}, {"movimiento", false},  {"beaterio", false},
};

// Words that may stand before the noun ("Real Hermandad", "Insigne
// Colegiata") and say nothing of its gender by themselves.
bool Calificativo(const QString& palabra)
{
    static const QStringList calificativos{
        QStringLiteral("real"),      QStringLiteral("insigne"),   QStringLiteral("ilustre"),
        QStringLiteral("santa"),     QStringLiteral("santo"),     QStringLiteral("santisima"),
        QStringLiteral("santisimo"), QStringLiteral("pontificia"), QStringLiteral("pontificio"),
        QStringLiteral("venerable"), QStringLiteral("antigua"),   QStringLiteral("antiguo"),
        QStringLiteral("primitiva"), QStringLiteral("muy"),       QStringLiteral("nueva"),
        QStringLiteral("nuevo"),     QStringLiteral("gran"),      QStringLiteral("mayor"),
        QStringLiteral("imperial"),  QStringLiteral("noble"),     QStringLiteral("fervorosa"),
        QStringLiteral("humilde"),   QStringLiteral("y"),
    };
    return calificativos.contains(palabra);
}

std::optional<bool> Femenino(const QString& palabra)
{
    for (const Sustantivo& s : kSustantivos)
        if (palabra == QLatin1String(s.palabra))
            return s.femenino;
    return std::nullopt;
}

// The article of an institution: by the first noun of the table in its type
// (its first words, past the titles before it); a type the table does not
// know by the ending of its first word that is no title ("-a", "-ión",
// "-dad", "-tud" feminine, the rest masculine). Without a type, the name
// decides only when it begins with a known noun ("Parroquia de San Juan");
// "Cáritas" and other names take none.
QString Articulo(const QString& tipo, const QString& nombre)
{
    const auto palabras = [](const QString& texto) {
        return Plano(texto).split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts);
    };
    const auto articulo = [](bool femenino) { return femenino ? QStringLiteral("la") : QStringLiteral("el"); };
    const QStringList t = palabras(tipo);
    const QStringList n = palabras(nombre);
    const QStringList& fuente = t.isEmpty() ? n : t;
    for (const QString& p : fuente.mid(0, 4)) {
        if (const std::optional<bool> f = Femenino(p))
            return articulo(*f);
        if (!Calificativo(p))
            break;
    }
    if (t.isEmpty() || t.front() == QLatin1String("caritas"))
        return {};
    for (const QString& p : t) {
        if (Calificativo(p))
            continue;
        return articulo(p.endsWith(u'a') || p.endsWith(QLatin1String("ion")) || p.endsWith(QLatin1String("dad"))
                        || p.endsWith(QLatin1String("tud")));
    }
    return articulo(false);
}

} // namespace

QString ConArticulo(const QString& tipo, const QString& nombre)
{
    const QString articulo = Articulo(tipo, nombre);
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

QString Iglesia(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    return Articulo(QString(), t).isEmpty() ? QStringLiteral("la parroquia de ") + t : ConArticulo(QString(), t);
}

QString Diocesis(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The first word of what a see is called, lower case without accents.
    static const QStringList sedes{
        QStringLiteral("diocesis"),     QStringLiteral("archidiocesis"), QStringLiteral("arquidiocesis"),
        QStringLiteral("obispado"),     QStringLiteral("arzobispado"),   QStringLiteral("prelatura"),
        QStringLiteral("eparquia"),     QStringLiteral("archieparquia"), QStringLiteral("vicariato"),
        QStringLiteral("ordinariato"),  QStringLiteral("exarcado"),      QStringLiteral("prefectura"),
        QStringLiteral("administracion"), QStringLiteral("abadia"),      QStringLiteral("patriarcado"),
    };
    const QString primera = Plano(t).section(QRegularExpression(QStringLiteral("[^\\p{L}]")), 0, 0);
    if (sedes.contains(primera))
        return t;
    return primera == QLatin1String("de") ? QStringLiteral("Diócesis ") + t : QStringLiteral("Diócesis de ") + t;
}

QString TipoAntesDe(const QString& tipo, const QString& nombre)
{
    const QString t = Plano(tipo.trimmed());
    const QString n = Plano(nombre.trimmed());
    if (t.isEmpty() || !n.startsWith(t))
        return tipo;
    return n.size() == t.size() || !n.at(t.size()).isLetterOrNumber() ? QString() : tipo;
}

QString Plano(const QString& texto)
{
    QString d = texto.normalized(QString::NormalizationForm_D).toLower();
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return d;
}

QString EnMensaje(const QString& lista, const QString& tipo, const QString& nombre)
{
    if (!lista.trimmed().isEmpty())
        return lista.trimmed();
    return (TipoAntesDe(tipo, nombre) + QLatin1Char(' ') + nombre).simplified();
}

} // namespace nombre_institucion
