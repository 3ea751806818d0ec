#include "stores/NombreInstitucion.h"

#include "platform/vb/Texto.h"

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
    // The Catalan "Seu", a cathedral ("la Seu de Manresa", "la Seu Vella").
    {"seu", true},
    // Sees, by the gender of the Spanish noun ("el Bisbat", "la Diòcesi",
    // "el Bispado", "la Elizbarrutia": diócesis, "el Gotzaindegia": obispado).
    {"eparquia", true},     {"archieparquia", true}, {"arquidiocesis", true}, {"diocesi", true},
    {"arxidiocesi", true},  {"arquidiocesi", true},  {"diocese", true},       {"arquidiocese", true},
    {"elizbarrutia", true}, {"gotzainbarrutia", true}, {"diozesia", true},
    {"bisbat", false},      {"arquebisbat", false},  {"bispado", false},      {"arcebispado", false},
    {"ordinariato", false}, {"exarcado", false},     {"patriarcado", false},  {"vicariat", false},
    {"ordinariat", false},  {"gotzaindegia", false}, {"apezpikutegia", false}, {"artzapezpikutza", false},
    {"artzapezpikutegia", false},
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

// A text without what stands between parentheses, each letter of it a
// blank, so that the rest keeps its place: the town a parish adds to its
// name, as the program writes a place ("San Antongo parrokia (Getxo)",
// "Parròquia de Sant Pere (Terrassa)"), is no word of the name, and the
// noun is found before it as without it.
QString SinParentesis(const QString& texto)
{
    static const QRegularExpression entre(QStringLiteral("\\([^()]*\\)?"));
    QString r = texto;
    for (auto it = entre.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            r[i] = u' ';
    }
    return r;
}

// The words of a name as the table writes them: lower case, without
// accents, the Catalan "l·l" (or "l.l") as "ll"; a town in parentheses left
// out (SinParentesis).
QStringList Palabras(const QString& texto)
{
    static const QRegularExpression geminada(QStringLiteral("l[·.]l"));
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    return Plano(SinParentesis(texto)).replace(geminada, QStringLiteral("ll")).split(separador, Qt::SkipEmptyParts);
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

// A name typed all in lower case, with its capitals: each word's but the
// particles' of Spain's languages ("archidiócesis de santiago de
// compostela" is "Archidiócesis de Santiago de Compostela", "bisbat
// d'urgell" "Bisbat d'Urgell"); typed with capitals of its own, as typed.
QString ConMayusculas(const QString& texto)
{
    QString r = texto;
    if (texto == texto.toLower()) {
        static const QStringList particulas{
            QStringLiteral("de"),  QStringLiteral("del"),  QStringLiteral("la"),  QStringLiteral("las"),
            QStringLiteral("los"), QStringLiteral("el"),   QStringLiteral("y"),   QStringLiteral("e"),
            QStringLiteral("en"),  QStringLiteral("i"),    QStringLiteral("d"),   QStringLiteral("l"),
            QStringLiteral("dels"), QStringLiteral("les"), QStringLiteral("els"), QStringLiteral("da"),
            QStringLiteral("do"),  QStringLiteral("das"),  QStringLiteral("dos"),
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

QString PrimeraMayuscula(const QString& texto)
{
    return texto.isEmpty() ? texto : texto.front().toUpper() + texto.mid(1);
}

// The nouns that say what a see is, lower case without accents: Spanish,
// Catalan and Valencian, Galician; and Basque, whose noun follows the name
// ("Bilboko Elizbarrutia", "Iruñeko Artzapezpikutza").
bool Sede(const QString& palabra)
{
    static const QStringList sedes{
        QStringLiteral("diocesis"),      QStringLiteral("archidiocesis"), QStringLiteral("arquidiocesis"),
        QStringLiteral("obispado"),      QStringLiteral("arzobispado"),   QStringLiteral("prelatura"),
        QStringLiteral("eparquia"),      QStringLiteral("archieparquia"), QStringLiteral("vicariato"),
        QStringLiteral("ordinariato"),   QStringLiteral("exarcado"),      QStringLiteral("prefectura"),
        QStringLiteral("administracion"), QStringLiteral("abadia"),       QStringLiteral("patriarcado"),
        // Catalan and Valencian.
        QStringLiteral("diocesi"),       QStringLiteral("arxidiocesi"),   QStringLiteral("arquidiocesi"),
        QStringLiteral("bisbat"),        QStringLiteral("arquebisbat"),   QStringLiteral("vicariat"),
        QStringLiteral("ordinariat"),    QStringLiteral("administracio"),
        // Galician.
        QStringLiteral("diocese"),       QStringLiteral("arquidiocese"),  QStringLiteral("bispado"),
        QStringLiteral("arcebispado"),
        // Basque.
        QStringLiteral("elizbarrutia"),  QStringLiteral("gotzainbarrutia"), QStringLiteral("diozesia"),
        QStringLiteral("gotzaindegia"),  QStringLiteral("apezpikutegia"), QStringLiteral("artzapezpikutza"),
        QStringLiteral("artzapezpikutegia"),
    };
    return sedes.contains(palabra);
}

} // namespace

Cabecera ParaEncabezado(const QString& tipo, const QString& nombre)
{
    Cabecera c{TipoAntesDe(tipo.trimmed(), nombre.trimmed()).trimmed(), nombre.trimmed()};
    if ((c.tipo + c.nombre) == (c.tipo + c.nombre).toLower()) {
        c.tipo = ConMayusculas(c.tipo);
        c.nombre = ConMayusculas(c.nombre);
    }
    if (!c.tipo.isEmpty())
        c.tipo = PrimeraMayuscula(c.tipo);
    else
        c.nombre = PrimeraMayuscula(c.nombre);
    return c;
}

QString Encabezado(const QString& tipo, const QString& nombre)
{
    const Cabecera c = ParaEncabezado(tipo, nombre);
    return (c.tipo + QLatin1Char(' ') + c.nombre).trimmed();
}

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
    QString t = ConMayusculas(texto.trimmed());
    if (t.isEmpty())
        return {};
    // Where the see's noun stands, first or (in Basque) last, it heads with
    // a capital ("arcebispado de Santiago" heads "Arcebispado de Santiago",
    // "Bilboko elizbarrutia" "Bilboko Elizbarrutia").
    // A town in parentheses after the see is no word of its name
    // ("Bilboko Elizbarrutia (Bizkaia)").
    static const QRegularExpression palabra(QStringLiteral("\\p{L}+"));
    const QString sinLugar = SinParentesis(t);
    QRegularExpressionMatch primera = palabra.match(sinLugar);
    QRegularExpressionMatch ultima;
    for (auto it = palabra.globalMatch(sinLugar); it.hasNext();)
        ultima = it.next();
    bool sede = false;
    for (const QRegularExpressionMatch& m : {primera, ultima}) {
        if (m.hasMatch() && Sede(Plano(m.captured(0)))) {
            t[m.capturedStart(0)] = t.at(m.capturedStart(0)).toUpper();
            sede = true;
        }
    }
    if (sede)
        return PrimeraMayuscula(t);
    // A bare name: "Plasencia", "de Calahorra…", the Catalan "d'Urgell".
    static const QRegularExpression de(QStringLiteral("^(de\\s+|d['\u2019]\\s*)"), QRegularExpression::CaseInsensitiveOption);
    return QStringLiteral("Diócesis de ") + t.remove(de);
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

std::optional<NombreInstitucion> DividirNombreInstitucion(const std::optional<QString>& nombre,
                                                          const QString& tipoActual, const QString& nombreActual)
{
    if (!nombre)
        return std::nullopt;
    const QString unido = vb::Trim(tipoActual + QLatin1Char(' ') + nombreActual);
    const QString n = vb::Trim(*nombre);
    if (n == unido)
        return std::nullopt;
    const qsizetype blanco = n.indexOf(QLatin1Char(' '));
    NombreInstitucion partes;
    if (blanco >= 0) {
        partes.tipo = vb::Trim(n.left(blanco));
        partes.nombre = vb::Trim(n.mid(blanco + 1));
    } else {
        partes.nombre = n;
    }
    if (partes.tipo.size() > kAnchoInstitucionTipo || partes.nombre.size() > kAnchoInstitucionNombre)
        return std::nullopt;
    return partes;
}
