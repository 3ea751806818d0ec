#include "stores/NombreInstitucion.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace nombre_institucion {

namespace {

// The nouns that name a kind of institution, with the article a Spanish
// sentence gives them: Spanish, and the nouns of the co-official languages
// and of others a church is named in, by the gender of their Spanish noun
// ("la Església de Sant Pere", "el Santuari de Núria", "la Igrexa de Sar",
// "el Mosteiro de Oseira", "la St. Mary's Cathedral"). The noun decides,
// wherever it stands: "la Real Hermandad", "la Insigne Colegiata", "la
// Santa Iglesia Catedral", "el Real Monasterio", "la Diócesis".
struct Sustantivo {
    const char* palabra; // lower case, without accents ("l·l" as "ll")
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
    // Catalan and Valencian.
    {"esglesia", true},     {"capella", true},       {"collegiata", true},    {"cartoixa", true},
    {"santuari", false},    {"monestir", false},     {"convent", false},      {"oratori", false},
    {"priorat", false},
    // Galician.
    {"igrexa", true},       {"capela", true},        {"ermida", true},        {"colexiata", true},
    {"mosteiro", false},
    // Basque, whose noun follows the name ("Andra Mari eliza").
    {"eliza", true},        {"parrokia", true},      {"katedrala", true},     {"basilika", true},
    {"kapera", true},       {"santutegia", false},   {"monasterioa", false},  {"komentua", false},
    // English, Latin, and the other languages of Europe's churches.
    {"church", true},       {"cathedral", true},     {"chapel", true},        {"parish", true},
    {"abbey", true},        {"monastery", false},    {"shrine", false},       {"sanctuary", false},
    {"priory", false},      {"ecclesia", true},      {"paroecia", true},      {"sanctuarium", false},
    {"monasterium", false}, {"eglise", true},        {"chapelle", true},      {"cathedrale", true},
    {"basilique", true},    {"abbaye", true},        {"chiesa", true},        {"cattedrale", true},
    {"cappella", true},     {"parrocchia", true},    {"igreja", true},        {"paroquia", true},
    {"kirche", true},       {"kathedrale", true},    {"kapelle", true},       {"monastere", false},
    {"sanctuaire", false},  {"monastero", false},    {"kloster", false},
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

// The words of a name as the table writes them: lower case, without
// accents, the Catalan "l·l" (or "l.l") as "ll".
QStringList Palabras(const QString& texto)
{
    static const QRegularExpression geminada(QStringLiteral("l[·.]l"));
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    return Plano(texto).replace(geminada, QStringLiteral("ll")).split(separador, Qt::SkipEmptyParts);
}

// A noun as the last word, where Basque and English put it ("Andra Mari
// eliza", "St. Mary's Cathedral"): the kind of the church, unless the word
// before makes the noun part of a name ("Nuestra Señora de la Ermita",
// "Santa Eliza").
std::optional<bool> NombreAlFinal(const QStringList& palabras)
{
    static const QStringList antes{
        QStringLiteral("de"),  QStringLiteral("del"),  QStringLiteral("la"),    QStringLiteral("el"),
        QStringLiteral("los"), QStringLiteral("las"),  QStringLiteral("san"),   QStringLiteral("santa"),
        QStringLiteral("santo"), QStringLiteral("sant"), QStringLiteral("sta"), QStringLiteral("d"),
        QStringLiteral("l"),   QStringLiteral("da"),   QStringLiteral("do"),    QStringLiteral("of"),
        QStringLiteral("the"),
    };
    if (palabras.size() < 2 || antes.contains(palabras.at(palabras.size() - 2)))
        return std::nullopt;
    return Femenino(palabras.last());
}

// The article of an institution: by the first noun of the table in its type
// (its first words, past the titles before it); a type the table does not
// know by the ending of its first word that is no title ("-a", "-ión",
// "-dad", "-tud" feminine, the rest masculine). Without a type, the name
// decides only when it begins with a known noun ("Parroquia de San Juan");
// "Cáritas" and other names take none.
QString Articulo(const QString& tipo, const QString& nombre)
{
    const auto articulo = [](bool femenino) { return femenino ? QStringLiteral("la") : QStringLiteral("el"); };
    const QStringList t = Palabras(tipo);
    const QStringList n = Palabras(nombre);
    const QStringList& fuente = t.isEmpty() ? n : t;
    for (const QString& p : fuente.mid(0, 4)) {
        if (const std::optional<bool> f = Femenino(p))
            return articulo(*f);
        if (!Calificativo(p))
            break;
    }
    if (const std::optional<bool> f = NombreAlFinal(fuente))
        return articulo(*f);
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

// A see's name typed all in lower case, with its capitals: each word's but
// the particles' ("archidiócesis de santiago de compostela" is
// "Archidiócesis de Santiago de Compostela"); typed with capitals of its
// own, as typed.
QString ConMayusculas(const QString& texto)
{
    QString r = texto;
    if (texto == texto.toLower()) {
        static const QStringList particulas{
            QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("la"), QStringLiteral("las"),
            QStringLiteral("los"), QStringLiteral("el"), QStringLiteral("y"), QStringLiteral("e"),
            QStringLiteral("en"), QStringLiteral("i"), QStringLiteral("d"), QStringLiteral("l"),
        };
        static const QRegularExpression palabra(QStringLiteral("\\p{L}+"));
        for (auto it = palabra.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!particulas.contains(m.captured(0)))
                r[m.capturedStart(0)] = r.at(m.capturedStart(0)).toUpper();
        }
    }
    return r;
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
    const QString t = ConMayusculas(texto.trimmed());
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
        return t.front().toUpper() + t.mid(1);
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
