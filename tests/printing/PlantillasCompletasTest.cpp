// Every template shipped in data/plantillas, laid out by the engine from the
// work tables it names, twice: once with every field and formula empty and
// once with every one filled. Neither layout may leave a word dangling
// ("ante ,", "libro , folio", "Pérez , Íñigo", "y .", "()"), a heading
// ending in "de", a cut text ("…"), a heading "Libro" without its name,
// two lines printed over each other, a document per row numbered with the
// rows before it or, when empty, the "---" of a missing
// value or a label without it ("Institución:", "RECIBO Nº"); a blank form
// fits one sheet with its switches in every combination. The templates are found by listing the folder, and the
// rows are made from what each template reads, so a new template is
// covered as soon as it is added.

#include "fixtures/TempProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/ControlInforme.h"
#include "platform/report/LectorPlantilla.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/MotorInforme.h"
#include "platform/vb/VbError.h"
#include "schema/Estructura.h"
#include "stores/NombreInstitucion.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace plantillas_completas {

using report::Formato;
using report::NodoTexto;
using report::Plantilla;
using report::Trozo;

// The fields a template reads, with the format each is printed in.
using Campos = QHash<QString, QHash<QString, Formato::Tipo>>; // table -> column -> format

void Anotar(const Trozo& t, Campos& campos)
{
    if (t.tipo == Trozo::Tipo::Campo || t.tipo == Trozo::Tipo::Suma)
        campos[t.tabla.toLower()][t.campo.toLower()] = t.formato.tipo;
}

void Anotar(const report::Condicion& c, Campos& campos)
{
    if (!c.activa)
        return;
    Anotar(c.operando, campos);
    for (const report::Condicion& o : c.o)
        Anotar(o, campos);
}

void Anotar(const std::vector<NodoTexto>& nodos, Campos& campos)
{
    for (const NodoTexto& n : nodos) {
        Anotar(n.trozo, campos);
        Anotar(n.cuando, campos);
        Anotar(n.hijos, campos);
    }
}

void Anotar(const report::Banda& banda, Campos& campos)
{
    for (const report::Seccion& s : banda) {
        Anotar(s.si, campos);
        for (const report::ElementoTexto& t : s.textos)
            Anotar(t.contenido, campos);
    }
}

Campos CamposDe(const Plantilla& p)
{
    Campos campos;
    for (const report::Banda* b : {&p.cabeceraInforme, &p.cabeceraPagina, &p.detalle, &p.pieInforme, &p.piePagina})
        Anotar(*b, campos);
    for (const report::Grupo& g : p.grupos) {
        Anotar(g.campo, campos);
        Anotar(g.cabecera, campos);
        Anotar(g.continuacion, campos);
        Anotar(g.pie, campos);
    }
    return campos;
}

// The sacrament of a work table's books, in the plural parishes write in
// their books' names.
QString Sacramento(const QString& tabla)
{
    static const std::array<std::pair<const char*, const char*>, 4> sacramentos{{
        {"Bautismo", "Bautismos"},
        {"Confirmacion", "Confirmaciones"},
        {"Matrimonio", "Matrimonios"},
        {"Defuncion", "Defunciones"},
    }};
    for (const auto& [tabla_, plural] : sacramentos)
        if (tabla.contains(QLatin1String(tabla_), Qt::CaseInsensitive))
            return QString::fromLatin1(plural);
    return QStringLiteral("Registros");
}

// How many letters a text column holds (255 for a memo).
int LargoDe(const ColumnaDef& c)
{
    static const QRegularExpression ancho(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = ancho.match(c.tipo.toUpper());
    return m.hasMatch() ? m.captured(1).toInt() : 255;
}

// A value for a column that a parish could have written: dates, times and
// accounts in their stored form, numbers, and texts of a realistic length
// with accents, cut to the column's width at a blank.
db::Value ValorLleno(const QString& tabla, const ColumnaDef& c, Formato::Tipo formato)
{
    const QString tipo = c.tipo.toUpper();
    if (c.nombre == QLatin1String("LibroConNombre"))
        return false; // "14 de Bautismos" takes "Libro" before it
    if (tipo == QLatin1String("BIT"))
        return true;
    if (tipo == QLatin1String("INT") || tipo == QLatin1String("SMALLINT") || tipo == QLatin1String("BYTE"))
        return 12;
    if (tipo == QLatin1String("FLOAT") || tipo == QLatin1String("CURRENCY"))
        return 1234.5;
    const int n = LargoDe(c);
    if (formato == Formato::Tipo::Fecha || formato == Formato::Tipo::FechaLarga || n == 8)
        return QStringLiteral("20240315");
    if (formato == Formato::Tipo::Hora || n == 4)
        return QStringLiteral("0930");
    if (c.nombre.startsWith(QLatin1String("Hora"), Qt::CaseInsensitive))
        return QStringLiteral("09:30"); // a marriage's time, stored as written
    // An entry's book, folio and number are short; a book's name comes
    // without the word "Libro", which the templates print before it, and
    // names its sacrament as parishes name their books ("14 de Bautismos"),
    // so that a template adding the sacrament after it shows the repetition.
    if (c.nombre == QLatin1String("LibroBautismo"))
        return QStringLiteral("14 de Bautismos");
    if (c.nombre == QLatin1String("Libro"))
        return QStringLiteral("14 de ") + Sacramento(tabla);
    if (c.nombre == QLatin1String("SacramentoDelLibro"))
        return QString(); // the book's name above says it
    static const QRegularExpression partida(QStringLiteral("^(Folio|Numero)(Bautismo)?$"));
    if (partida.match(c.nombre).hasMatch())
        return QStringLiteral("14");
    if (formato == Formato::Tipo::Cuenta)
        return QStringLiteral("ES9121000418450200051332");
    if (formato == Formato::Tipo::Numero || formato == Formato::Tipo::Importe)
        return QStringLiteral("1234.5");
    if (n == 1)
        return QStringLiteral("P");
    if (n <= 5)
        return QStringLiteral("26250").left(n);
    // The column's own words, then surnames, as many as fit, never ending in
    // a particle.
    QString nombre = c.nombre;
    nombre.replace(u'_', u' ').replace(QRegularExpression(QStringLiteral("([a-zñ])([A-Z])")), QStringLiteral("\\1 \\2"));
    QStringList palabras = nombre.split(u' ', Qt::SkipEmptyParts);
    palabras << QStringLiteral("Íñiguez") << QStringLiteral("de") << QStringLiteral("la") << QStringLiteral("Peña")
             << QStringLiteral("Ochoa");
    QString texto;
    for (const QString& p : palabras) {
        if (!texto.isEmpty() && texto.size() + 1 + p.size() > std::min(n, 44))
            break;
        texto += (texto.isEmpty() ? QString() : QStringLiteral(" ")) + p;
    }
    while (texto.endsWith(QStringLiteral(" de")) || texto.endsWith(QStringLiteral(" la")))
        texto.chop(3);
    return texto.left(n);
}

// Columns the fills always write: a person is recorded with a name and a
// first surname (a donor's full name), every institution has a name (and
// so its name inside a sentence), a document is dated when it is printed, a remittance when it is made, and
// totals and the exercise are worked out (a missing amount counts as 0).
// They are filled in the empty case too.
const QSet<QString> kSiempre{
    QStringLiteral("nombre"),        QStringLiteral("primerapellido"), QStringLiteral("persona_nombre"),
    QStringLiteral("institucionnombre"), QStringLiteral("institucionconarticulo"), QStringLiteral("deinstitucion"),
    QStringLiteral("fechaexpedicion"), QStringLiteral("fecha"),
    QStringLiteral("remesa_fecha"),  QStringLiteral("importetotal"),   QStringLiteral("ejercicio"),
};

// What a laid-out line may not hold: words left hanging by an empty field
// ("Pérez , Íñigo", "ante , siendo", "libro , folio", "y .", "()",
// "Certificado nº · Ejercicio") and texts cut for want of room. Dots in a
// row are a line to fill in by hand.
const QRegularExpression kColgante(QStringLiteral(
    "\\s[,;:]|\\s\\.(?!\\.)|^[,.;:)]|\\(\\s*\\)|,,|:\\s*\\.(?!\\.)|…|(^|\\s)(y|por|ante|de)\\s*[.,;](?!\\.)|\\b[nN][º°]\\s*[·,;:]"));

// A label left without its value ("Institución:", "RECIBO Nº"): a line of the
// empty layout ending so, where the full layout prints a value after it.
const QRegularExpression kEtiqueta(QStringLiteral("(:|\\b[nN][º°])$"));

// A line ending in one of these words is a heading or a sentence cut short,
// unless the text goes on right of it or in the line below.
const QRegularExpression kFinalColgante(QStringLiteral("(^|\\s)(de|del|y|e|en|por|ante|el|la|los|las|a)$"),
                                        QRegularExpression::CaseInsensitiveOption);
// A diocese without its name never goes on.
const QRegularExpression kDiocesisSola(QStringLiteral("di[oó]cesis de$"), QRegularExpression::CaseInsensitiveOption);
// A heading whose value is empty: "Libro" over the entries of a book without
// a name.
const QRegularExpression kRotuloSolo(QStringLiteral("^libro$"), QRegularExpression::CaseInsensitiveOption);
// A word, or two, said twice in a row ("libro 14 de Matrimonios de
// matrimonios", "Párroco párroco"), whatever the letter case.
const QRegularExpression kRepetida(QStringLiteral("(?<![\\p{L}])(\\p{L}{2,}(?:\\s+\\p{L}{2,})?)\\s+\\1(?![\\p{L}])"),
                                   QRegularExpression::CaseInsensitiveOption);
// A form for either sex written with a slash ("Bautizado/a", "hijo/a",
// "o/a"): where the data know the person's sex the word agrees, elsewhere
// the wording has no gender.
const QRegularExpression kBarra(QStringLiteral("\\p{L}/(a|as|o|os|es|e)(?![\\p{L}])|\\bo/a\\b"),
                                QRegularExpression::CaseInsensitiveOption);

// Two lines of a page printed over each other.
bool Solapan(const report::TextoPagina& a, const report::TextoPagina& b)
{
    const double alto = std::min(a.alto, b.alto);
    const double vertical = std::min(a.origen.y(), b.origen.y()) + 0.2 * alto
                            - (std::max(a.origen.y(), b.origen.y()) - 0.8 * alto);
    const double horizontal = std::min(a.origen.x() + a.ancho, b.origen.x() + b.ancho)
                              - std::max(a.origen.x(), b.origen.x());
    return vertical > 0.3 * alto && horizontal > 0.3 * alto && !a.texto.trimmed().isEmpty()
           && !b.texto.trimmed().isEmpty();
}

bool Sigue(const report::Pagina& pagina, const report::TextoPagina& t)
{
    return std::any_of(pagina.textos.begin(), pagina.textos.end(), [&t](const report::TextoPagina& u) {
        const double bajada = u.origen.y() - t.origen.y();
        const bool derecha = std::abs(bajada) < 0.3 * t.alto && u.origen.x() >= t.origen.x() + t.ancho - 0.5;
        const bool debajo = bajada > 0.5 * t.alto && bajada < 2.5 * t.alto
                            && u.origen.x() < t.origen.x() + t.ancho && t.origen.x() < u.origen.x() + u.ancho;
        return &u != &t && !u.texto.trimmed().isEmpty() && (derecha || debajo);
    });
}

QSet<QString> Lineas(const report::ModeloPaginas& modelo)
{
    QSet<QString> lineas;
    for (const report::Pagina& pagina : modelo.paginas)
        for (const report::TextoPagina& t : pagina.textos)
            lineas.insert(t.texto.simplified());
    return lineas;
}

// A template that starts every row on a page of its own prints one document
// per row (a certificate, a notification, a marriage file), and each one
// numbers its own pages: two certificates printed together are not "Página 1
// de 2" and "Página 2 de 2". A book's pages run through the whole book. The
// full layout has two rows.
bool NumeraCadaFila(const QString& nombre, const Plantilla& p, const report::ModeloPaginas& modelo)
{
    static const QSet<QString> libros{QStringLiteral("infGP_matrimonio.rpt"), QStringLiteral("infGP_matrimonioBr.rpt")};
    const bool porFila = p.detalleNuevaPagina
                         || std::any_of(p.grupos.begin(), p.grupos.end(), [&p](const report::Grupo& g) {
                                return g.campo.campo.compare(QStringLiteral("ID") + p.tabla, Qt::CaseInsensitive) == 0;
                            });
    if (!porFila)
        return true;
    if (libros.contains(nombre))
        return true;
    int primeras = 0;
    bool numeradas = false;
    for (const report::Pagina& pagina : modelo.paginas)
        for (const report::TextoPagina& t : pagina.textos) {
            numeradas = numeradas || t.texto.contains(QStringLiteral("Página "));
            primeras += t.texto.contains(QStringLiteral("Página 1 de ")) ? 1 : 0;
        }
    return !numeradas || primeras >= 2;
}

// `lleno` holds the lines of the full layout when `modelo` is the empty one.
QStringList Faltas(const report::ModeloPaginas& modelo, bool vacio, const QSet<QString>& lleno)
{
    QStringList faltas;
    for (std::size_t n = 0; n < modelo.paginas.size(); ++n) {
        const report::Pagina& pagina = modelo.paginas[n];
        for (const report::TextoPagina& t : pagina.textos) {
            const QString linea = t.texto.simplified();
            const auto falta = [&](const QString& por) {
                faltas << QStringLiteral("página %1: «%2» (%3)").arg(n + 1).arg(linea, por);
            };
            const QRegularExpressionMatch m = kColgante.match(linea);
            if (m.hasMatch())
                falta(QStringLiteral("«%1»").arg(m.captured()));
            if (vacio && linea.contains(QStringLiteral("---")))
                falta(QStringLiteral("---"));
            if (kRotuloSolo.match(linea).hasMatch())
                falta(QStringLiteral("rótulo sin valor"));
            if (const QRegularExpressionMatch r = kRepetida.match(linea); r.hasMatch())
                falta(QStringLiteral("«%1» repetido").arg(r.captured(1)));
            for (const report::TextoPagina& u : pagina.textos)
                if (&u < &t && Solapan(t, u))
                    falta(QStringLiteral("encima de «%1»").arg(u.texto.simplified()));
            if (vacio && kEtiqueta.match(linea).hasMatch() && !lleno.contains(linea)
                && std::any_of(lleno.begin(), lleno.end(),
                               [&linea](const QString& l) { return l.startsWith(linea + u' '); }))
                falta(QStringLiteral("etiqueta sin su dato"));
            if (kDiocesisSola.match(linea).hasMatch()
                || (kFinalColgante.match(linea).hasMatch() && !Sigue(pagina, t)))
                falta(QStringLiteral("acaba en «%1»").arg(linea.section(u' ', -1)));
        }
    }
    return faltas;
}

// The fixed words of a template's texts, a field standing as "{}" so that
// words on either side of one never read as adjacent.
void TextoFijo(const std::vector<NodoTexto>& nodos, QString& texto)
{
    for (const NodoTexto& n : nodos) {
        if (n.tipo == NodoTexto::Tipo::Trozo)
            texto += n.trozo.tipo == Trozo::Tipo::Literal ? n.trozo.texto : QStringLiteral(" {} ");
        TextoFijo(n.hijos, texto);
        texto += n.tipo == NodoTexto::Tipo::Trozo ? QString() : QStringLiteral(" {} ");
    }
}

QStringList TextosFijos(const Plantilla& p)
{
    QStringList textos;
    const auto banda = [&textos](const report::Banda& b) {
        for (const report::Seccion& s : b)
            for (const report::ElementoTexto& t : s.textos) {
                QString texto;
                TextoFijo(t.contenido, texto);
                textos << texto.simplified();
            }
    };
    for (const report::Banda* b : {&p.cabeceraInforme, &p.cabeceraPagina, &p.detalle, &p.pieInforme, &p.piePagina})
        banda(*b);
    for (const report::Grupo& g : p.grupos)
        for (const report::Banda* b : {&g.cabecera, &g.continuacion, &g.pie})
            banda(*b);
    return textos;
}

class PlantillasCompletasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_carpeta = std::make_unique<TempProgramFolder>();
        ASSERT_TRUE(m_carpeta->isValid());
        m_con = m_carpeta->abrir(BaseDatosPrograma::Informes);
    }

    // Appends `filas` rows to `t`, each with `fijos`, its place in `Orden`
    // and, when `lleno`, every other column filled; returns their keys.
    QList<db::Value> Insertar(const TablaDef& t, int filas, bool lleno, const Campos& campos,
                              const QHash<QString, db::Value>& fijos = {})
    {
        QList<db::Value> claves;
        for (int fila = 1; fila <= filas; ++fila) {
            QStringList columnas;
            QStringList marcas;
            QList<db::Value> valores;
            for (const ColumnaDef& c : t.columnas) {
                const QString nombre = c.nombre.toLower();
                const bool siempre = kSiempre.contains(nombre) || nombre == QLatin1String("orden");
                if (c.tipo == QLatin1String("COUNTER") || (!lleno && !fijos.contains(nombre) && !siempre))
                    continue;
                columnas << QStringLiteral("[%1]").arg(c.nombre);
                marcas << QStringLiteral("?");
                if (fijos.contains(nombre))
                    valores << fijos.value(nombre);
                else if (nombre == QLatin1String("orden"))
                    valores << fila;
                else
                    valores << ValorLleno(t.nombre, c,
                                          campos.value(t.nombre.toLower()).value(nombre, Formato::Tipo::TalCual));
            }
            if (columnas.isEmpty()) { // a table without an order column: one column left Null
                columnas << QStringLiteral("[%1]").arg(t.columnas.front().nombre);
                marcas << QStringLiteral("?");
                valores << db::Value();
            }
            m_con.Exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                           .arg(t.nombre, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                       valores);
            claves << db::Value(m_con.LastInsertId());
        }
        return claves;
    }

    const TablaDef& Vaciada(const QString& tabla)
    {
        const TablaDef* t = EsquemaInformes().tabla(tabla);
        if (!t)
            throw std::runtime_error("la base de informes no tiene la tabla " + tabla.toStdString());
        m_con.Exec(QStringLiteral("DELETE FROM [%1]").arg(t->nombre));
        return *t;
    }

    // Lays the template out over `filas` rows of its table (each with its
    // related rows: two when filled, one with only its link when empty),
    // every formula filled or at its default, then as `interruptores` say;
    // `datos` gives some columns their own value (table -> column -> value,
    // names in lower case), and `caso` names the layout's PDF.
    report::ModeloPaginas Imprimir(const QString& ruta, const Plantilla& p, bool lleno,
                                   const QStringList& interruptores = {}, int filas = 2,
                                   const QHash<QString, QHash<QString, db::Value>>& datos = {},
                                   const QString& caso = {})
    {
        const Campos campos = CamposDe(p);
        if (!p.tabla.isEmpty()) {
            db::Transaction transaccion(m_con);
            const QList<db::Value> claves = Insertar(Vaciada(p.tabla), filas, lleno, campos, datos.value(p.tabla.toLower()));
            for (const report::Relacion& r : p.relaciones) {
                const TablaDef& relacionada = Vaciada(r.tabla);
                for (const db::Value& clave : claves) {
                    QHash<QString, db::Value> fijos = datos.value(r.tabla.toLower());
                    fijos.insert(r.campo.toLower(), clave);
                    if (!r.filtroCampo.isEmpty())
                        fijos.insert(r.filtroCampo.toLower(), r.filtroValor);
                    Insertar(relacionada, lleno ? 2 : 1, lleno, campos, fijos);
                }
            }
            transaccion.Commit();
        }
        report::PeticionInforme peticion;
        peticion.plantilla = ruta;
        peticion.datos = m_carpeta->file(QStringLiteral("Informes.mdb"));
        peticion.clave = QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES();
        peticion.titulo = QFileInfo(ruta).completeBaseName()
                          + (!caso.isEmpty() ? QStringLiteral(" (%1)").arg(caso)
                             : lleno         ? QStringLiteral(" (lleno)")
                                             : QStringLiteral(" (vacío)"));
        if (!interruptores.isEmpty())
            peticion.titulo += QStringLiteral(" ") + interruptores.join(u' ');
        for (const report::DeclaracionFormula& f : p.formulas) {
            if (lleno && f.valor.esTexto)
                peticion.formulas << f.nombre + QStringLiteral("='Íñiguez de la Peña'");
            else if (lleno && f.valor.numero == 0)
                peticion.formulas << f.nombre + QStringLiteral("=1"); // a switch: what it shows, shows
        }
        peticion.formulas << interruptores;
        GuardarPdf(peticion);
        return report::GenerarInforme(peticion);
    }

    // With DUZEDIV_REPORT_PDF_DIR set, each layout is also written there as a
    // PDF ("infGP_bautismo (lleno)-0001.pdf"), to be looked at.
    static void GuardarPdf(const report::PeticionInforme& p)
    {
        if (!qEnvironmentVariableIsSet("DUZEDIV_REPORT_PDF_DIR"))
            return;
        report::ControlInforme control;
        control.setReportFileName(p.plantilla);
        control.setDataFiles(0, p.datos);
        control.setPassword(p.clave);
        control.setWindowTitle(p.titulo);
        for (int i = 0; i < int(p.formulas.size()); ++i)
            control.setFormulas(i, p.formulas[i]);
        control.PrintReport();
    }

    std::unique_ptr<TempProgramFolder> m_carpeta;
    db::Connection m_con;
};

// Every setting of a blank form's switches (its formulas whose default is
// 0), as "Nombre=0" / "Nombre=1" entries.
QList<QStringList> Combinaciones(const Plantilla& p)
{
    QStringList nombres;
    for (const report::DeclaracionFormula& f : p.formulas) {
        if (!f.valor.esTexto && f.valor.numero == 0)
            nombres << f.nombre;
    }
    QList<QStringList> combinaciones;
    for (int bits = 0; bits < (1 << nombres.size()); ++bits) {
        QStringList entradas;
        for (int i = 0; i < nombres.size(); ++i)
            entradas << nombres[i] + ((bits >> i) & 1 ? QStringLiteral("=1") : QStringLiteral("=0"));
        combinaciones << entradas;
    }
    return combinaciones;
}

TEST_F(PlantillasCompletasTest, EveryShippedTemplatePrintsWholeSentencesWithEveryFieldEmptyOrFull)
{
    const QDir carpeta(QStringLiteral(DUZ_PLANTILLAS));
    const QStringList nombres = carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_GE(nombres.size(), 60);
    QStringList faltas;
    for (const QString& nombre : nombres) {
        const QString ruta = carpeta.filePath(nombre);
        QSet<QString> lineasLlenas;
        for (const bool lleno : {true, false}) {
            const QString caso = nombre + (lleno ? QStringLiteral(" (lleno)") : QStringLiteral(" (vacío)"));
            try {
                const Plantilla p = report::LeerPlantilla(ruta);
                const report::ModeloPaginas modelo = Imprimir(ruta, p, lleno);
                if (modelo.paginas.empty())
                    faltas << caso + QStringLiteral(": sin páginas");
                // A blank form is one sheet whatever its switches show: its
                // closing block never goes over alone, nor with its last lines.
                if (p.tabla.isEmpty() && !lleno) {
                    for (const QStringList& interruptores : Combinaciones(p)) {
                        const std::size_t hojas = Imprimir(ruta, p, false, interruptores).paginas.size();
                        if (hojas > 1)
                            faltas << caso + QStringLiteral(" con %1: un formulario en blanco de %2 páginas")
                                                 .arg(interruptores.join(QStringLiteral(", ")))
                                                 .arg(hojas);
                    }
                }
                if (lleno) {
                    lineasLlenas = Lineas(modelo);
                    if (!NumeraCadaFila(nombre, p, modelo))
                        faltas << caso + QStringLiteral(": la segunda fila sigue la numeración de páginas de la primera");
                }
                for (const QString& f : Faltas(modelo, !lleno, lineasLlenas))
                    faltas << caso + QStringLiteral(": ") + f;
                if (lleno)
                    for (const QString& t : TextosFijos(p)) {
                        if (const QRegularExpressionMatch r = kBarra.match(t); r.hasMatch())
                            faltas << nombre + QStringLiteral(": «%1» en «%2»").arg(r.captured(), t);
                        if (const QRegularExpressionMatch r = kRepetida.match(t); r.hasMatch())
                            faltas << nombre + QStringLiteral(": «%1» repetido en «%2»").arg(r.captured(1), t);
                    }
            } catch (const std::exception& e) {
                faltas << caso + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " faltas:\n" << faltas.join(u'\n').toStdString();
}

// The words a document prints for the case its data describe: a widowed
// bride's freedom to marry, a woman sponsor of confirmation, the article of
// each kind of institution, the birth on a baptism certificate, what page 2
// of the Allegato V holds, the parishes a marriage is communicated to, the
// sacrament of a book's index and its dates, the remittance's number and
// bank, a request's closing and an entry without a book. Each case lays one
// template out, filled, with the columns that make the case.
struct Redaccion {
    const char* plantilla;
    QHash<QString, QHash<QString, db::Value>> datos;
    QStringList presentes;   // in the text, lines joined
    QStringList ausentes;
    QStringList enUnaLinea;  // each whole within one line
};

QHash<QString, db::Value> Institucion(const QString& tipo, const QString& nombre)
{
    return {{QStringLiteral("instituciontipo"), nombre_institucion::TipoAntesDe(tipo, nombre)},
            {QStringLiteral("institucionnombre"), nombre},
            {QStringLiteral("institucionconarticulo"), nombre_institucion::ConArticulo(tipo, nombre)},
            {QStringLiteral("deinstitucion"), nombre_institucion::De(tipo, nombre)},
            {QStringLiteral("responsable_cargo"), QStringLiteral("Responsable")}};
}

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

std::vector<Redaccion> Redacciones()
{
    const QString confirmacion = QStringLiteral("documentos_confirmacion");
    const QHash<QString, QHash<QString, db::Value>> madrina{
        {confirmacion,
         {{QStringLiteral("padrino"), U("Dña. Rosa Arrieta")}, {QStringLiteral("padrinos"), U("Dña. Rosa Arrieta")},
          {QStringLiteral("titulopadrino"), U("Madrina")}}}};
    std::vector<Redaccion> r;
    for (const char* p : {"infGP_CertificadoConfirmacion.rpt", "infGP_CertificadoLiteralConfirmacion.rpt",
                          "infGP_NotificacionConfirmacion.rpt", "infGP_Confirmacion.rpt", "infGP_ConfirmacionBr.rpt",
                          "infGP_DuplicadasConfirmacion.rpt"})
        r.push_back({p, madrina, {U("Madrina: Dña. Rosa Arrieta")}, {U("Padrino")}, {}});
    r.push_back({"infGP_Atestado.rpt",
                 {{QStringLiteral("documentos_matrimonio_novias"), {{QStringLiteral("estadocivil"), U("viuda")}}}},
                 {U("Se da fe de la libertad para contraer matrimonio de las personas siguientes"),
                  U("Estado civil: viuda")},
                 {U("soltería")}, {}});
    for (const auto& [tipo, nombre, de, que] :
         std::vector<std::array<const char*, 4>>{
             {"Parroquia", "Nuestra Señora de la Asunción", "Responsable de la Parroquia Nuestra Señora de la Asunción,",
              "certifica que la Parroquia Nuestra Señora de la Asunción,"},
             {"Convento", "San Esteban", "Responsable del Convento San Esteban,", "certifica que el Convento San Esteban,"},
             {"Ermita", "San Roque", "Responsable de la Ermita San Roque,", "certifica que la Ermita San Roque,"},
             {"Parroquia", "Parroquia de San Juan", "Responsable de la Parroquia de San Juan,",
              "certifica que la Parroquia de San Juan,"},
             {"Diócesis", "de Plasencia", "Responsable de la Diócesis de Plasencia,",
              "certifica que la Diócesis de Plasencia,"},
             {"Real Hermandad", "del Rocío", "Responsable de la Real Hermandad del Rocío,",
              "certifica que la Real Hermandad del Rocío,"},
             {"Real Basílica", "de San Isidoro", "Responsable de la Real Basílica de San Isidoro,",
              "certifica que la Real Basílica de San Isidoro,"},
             {"", "Insigne Colegiata de Santa María", "Responsable de la Insigne Colegiata de Santa María,",
              "certifica que la Insigne Colegiata de Santa María,"},
             {"Cofradía", "del Silencio", "Responsable de la Cofradía del Silencio,", "certifica que la Cofradía del Silencio,"},
             {"Catedral", "de Jaca", "Responsable de la Catedral de Jaca,", "certifica que la Catedral de Jaca,"},
             {"Monasterio", "de Yuso", "Responsable del Monasterio de Yuso,", "certifica que el Monasterio de Yuso,"},
             {"Santuario", "de Torreciudad", "Responsable del Santuario de Torreciudad,",
              "certifica que el Santuario de Torreciudad,"},
             {"Seminario", "Mayor", "Responsable del Seminario Mayor,", "certifica que el Seminario Mayor,"},
             {"Arzobispado", "de Toledo", "Responsable del Arzobispado de Toledo,", "certifica que el Arzobispado de Toledo,"},
             {"Obispado", "de Jaca", "Responsable del Obispado de Jaca,", "certifica que el Obispado de Jaca,"}})
        r.push_back({"infDO_CertificadoRecibos.rpt",
                     {{QStringLiteral("informe_certificado_recibo"), Institucion(U(tipo), U(nombre))}},
                     {U(de), U(que)},
                     {U(" de Parroquia"), U("que Parroquia"), U("de Convento"), U("de el Convento"),
                      U("Parroquia Parroquia"), U("el Diócesis"), U("del Diócesis"), U("el Real H"), U("del Real H"),
                      U("el Real B"), U("el Insigne"), U("del Insigne")},
                     {}});
    const QString bautismo = QStringLiteral("documentos_bautismo");
    for (const char* p : {"infGP_Certificadobautismo.rpt", "infGP_CertificadoLiteralBautismo.rpt"})
        r.push_back({p,
                     {{bautismo, {{QStringLiteral("lugarnacimiento"), U("Nájera")},
                                  {QStringLiteral("fechanacimiento"), U("19950601")}}}},
                     {U("que nació en Nájera el día 1 de junio de 1995 y recibió el santo bautismo")}, {}, {}});
    r.push_back({"infGP_Certificadobautismo.rpt",
                 {{bautismo, {{QStringLiteral("libro"), db::Value()}, {QStringLiteral("folio"), db::Value()},
                              {QStringLiteral("numero"), db::Value()}}}},
                 {U("Que en este archivo se encuentra la partida de bautismo de")}, {U("Que se encuentra")},
                 {}});
    r.push_back({"infGP_allegato_V_2.rpt", {},
                 {U("Celebración"), U("Ministro: Celebrante Íñiguez de la Peña Ochoa"), U("Testigos"),
                  U("Inscripción"), U("Libro, folio y número: libro 14 de Matrimonios, folio 12, número 14"),
                  U("Registro civil:")},
                 {U("El contrayente:"), U("Nacionalidad"), U("Bautizado")}, {}});
    r.push_back({"infGP_ComunicacionMatr.rpt",
                 {{QStringLiteral("documentos_matrimonio_novios"), {{QStringLiteral("parroquiabautismo"), U("la parroquia de Santa María")}}},
                  {QStringLiteral("documentos_matrimonio_novias"), {{QStringLiteral("parroquiabautismo"), U("la parroquia de Santiago")}}}},
                 {U("Se comunica a la parroquia de Santa María, donde fue bautizado el esposo, y a la parroquia de "
                    "Santiago, donde fue bautizada la esposa, para que se anote")},
                 {U("parroquia de bautismo,")}, {}});
    // What the entry lacks is left as a line to write in, and no spouse is
    // left out: a bride whose parish of baptism is unknown is still
    // communicated, with her baptism line.
    const QString linea = QStringLiteral("______________________________");
    r.push_back({"infGP_ComunicacionMatr.rpt",
                 {{QStringLiteral("documentos_matrimonio_novias"), {{QStringLiteral("parroquiabautismo"), db::Value()}}}},
                 {U("donde fue bautizado el esposo, y a ") + linea + U(", donde fue bautizada la esposa, para que se anote"),
                  U("Bautizada en ") + linea + U(", libro 14 de Bautismos")},
                 {}, {}});
    const QHash<QString, db::Value> sinBautismo{
        {QStringLiteral("parroquiabautismo"), db::Value()}, {QStringLiteral("librobautismo"), db::Value()},
        {QStringLiteral("foliobautismo"), db::Value()},     {QStringLiteral("numerobautismo"), db::Value()},
        {QStringLiteral("fechabautismo"), db::Value()},     {QStringLiteral("estadocivil"), db::Value()},
        {QStringLiteral("nombrepadre"), db::Value()},       {QStringLiteral("nombremadre"), db::Value()}};
    for (const char* p : {"infGP_ComunicacionMatr.rpt", "infGP_NotificacionMatr.rpt",
                          "infGP_ExhortoAmonestacionesMatrimonio.rpt", "infGP_ExhortoAmonestacionesMatrimonioDatos.rpt"}) {
        const bool comunicacion = QString::fromUtf8(p).contains(QLatin1String("Comunicacion"));
        QStringList lineas{U("Bautizada en ") + linea, U("Bautizado en Parroquia Bautismo")};
        if (comunicacion)
            lineas << U(", y a ") + linea + U(", donde fue bautizada la esposa");
        else
            lineas << U("Estado civil: ") + linea << U("Padres: ") + linea << U("Hijo de");
        r.push_back({p, {{QStringLiteral("documentos_matrimonio_novias"), sinBautismo}}, lineas, {U("Bautizada,")}, {}});
    }
    // An entry without the date of its sacrament says so with a line.
    const QString dia = QStringLiteral("______________________");
    for (const auto& [p, tabla, campo, texto] : std::vector<std::array<const char*, 4>>{
             {"infGP_Certificadobautismo.rpt", "documentos_bautismo", "fechabautismo", "recibió el santo bautismo el día "},
             {"infGP_CertificadoLiteralBautismo.rpt", "documentos_bautismo", "fechabautismo", "recibió el santo bautismo el día "},
             {"infGP_DuplicadasBautismo.rpt", "documentos_bautismo", "fechabautismo", "Recibió el bautismo el "},
             {"infGP_VolanteBautismo.rpt", "documentos_bautismo", "fechabautismo", "Recibió el bautismo el día "},
             {"infGP_CertificadoConfirmacion.rpt", "documentos_confirmacion", "fechaconfirmacion", "Fecha de la confirmación: "},
             {"infGP_CertificadoMatrimonio.rpt", "documentos_matrimonio", "fechamatrimonio", "el día "},
             {"infGP_ComunicacionMatr.rpt", "documentos_matrimonio", "fechamatrimonio", "contrajeron matrimonio canónico el día "},
             {"infGP_CertificadoDefuncion.rpt", "documentos_defuncion", "fechadefuncion", "que falleció el día "},
             {"infGP_DuplicadasDefuncion.rpt", "documentos_defuncion", "fechadefuncion", "Falleció el "}})
        r.push_back({p, {{U(tabla), {{U(campo), db::Value()}}}}, {U(texto) + dia}, {}, {}});
    // A request not yet entered in a book (folio kept as 0) leaves book,
    // folio and number to be written in, under the title and on each later
    // sheet alike.
    const QString sinLibro = U("Libro ____________ · Folio ________ · Número ________");
    for (const char* p : {"infGP_ExhortoAmonestacionesMatrimonio.rpt", "infGP_ExpedienteMatrimonioFormato1.rpt",
                          "infGP_allegato_V_2.rpt", "infGP_Atestado.rpt"})
        r.push_back({p,
                     {{QStringLiteral("documentos_matrimonio"),
                       {{QStringLiteral("libro"), db::Value()}, {QStringLiteral("folio"), 0}, {QStringLiteral("numero"), db::Value()}}}},
                     {sinLibro}, {U("Folio 0"), U("folio 0")}, {sinLibro}});
    // An index names its sacrament once: after a book's name that does not
    // say it, not after one that does.
    for (const auto& [p, tabla, plural] : std::vector<std::array<const char*, 3>>{
             {"infGP_IndiceLibroBautismo.rpt", "documentos_bautismo", "Bautismos"},
             {"infGP_IndiceLibroConfirmacion.rpt", "documentos_confirmacion", "Confirmaciones"},
             {"infGP_IndiceLibroDefuncion.rpt", "documentos_defuncion", "Defunciones"},
             {"infGP_IndiceLibroMatrimonio.rpt", "documentos_matrimonio", "Matrimonios"}}) {
        r.push_back({p, {}, {U("Índice del libro 14 de ") + U(plural), U("15/03/2024")}, {U(plural) + U(" · ")}, {}});
        r.push_back({p,
                     {{U(tabla), {{QStringLiteral("libro"), U("14")}, {QStringLiteral("sacramentodellibro"), U(plural)}}}},
                     {U("Índice del libro 14 · ") + U(plural)}, {}, {}});
    }
    // No slash forms: the entries of baptism, confirmation and death record
    // no sex, so their documents use words without gender; a marriage's
    // spouses are known by their table.
    const QString defuncion = QStringLiteral("documentos_defuncion");
    for (const char* p : {"infGP_CertificadoDefuncion.rpt", "infGP_CertificadoLiteralDefuncion.rpt",
                          "infGP_Defuncion.rpt", "infGP_DefuncionBr.rpt", "infGP_DuplicadasDefuncion.rpt"}) {
        for (const auto& [nombre, consorte] : std::vector<std::pair<const char*, const char*>>{
                 {"José Antonio", "Rosario Gil Peña"}, {"María Dolores", "Antonio Ruiz Sanz"}})
            r.push_back({p,
                         {{defuncion, {{QStringLiteral("nombre"), U(nombre)}, {QStringLiteral("consorte"), U(consorte)},
                                       {QStringLiteral("nombrepadre"), U("Antonio Gil")},
                                       {QStringLiteral("nombremadre"), U("Rosa Peña")}}}},
                         {U("Cónyuge: ") + U(consorte) + u'.'},
                         {U("Consorte"), U("Hijo/a"), U("Hijo de"), U("Hija de")}, {}});
        r.push_back({p, {{defuncion, {{QStringLiteral("nombremadre"), db::Value()}}}}, {U("Padre: ")}, {U("Padres:")}, {}});
    }
    r.push_back({"infGP_CertificadoDefuncion.rpt",
                 {{defuncion, {{QStringLiteral("nombrepadre"), U("Antonio Gil")}, {QStringLiteral("nombremadre"), U("Rosa Peña")}}}},
                 {U("Padres: Antonio Gil y Rosa Peña.")}, {}, {}});
    for (const char* p : {"infGP_CertificadoConfirmacion.rpt", "infGP_CertificadoLiteralConfirmacion.rpt",
                          "infGP_NotificacionConfirmacion.rpt", "infGP_Confirmacion.rpt", "infGP_ConfirmacionBr.rpt"})
        r.push_back({p, {{confirmacion, {{QStringLiteral("parroquiabautismo"), U("la parroquia de Santa María")}}}},
                     {U("Recibió el bautismo en la parroquia de Santa María")}, {U("Bautizado")}, {}});
    r.push_back({"infGP_NotificacionConfirmacion.rpt",
                 {{confirmacion, {{QStringLiteral("nombrepadre"), U("Antonio Gil")}, {QStringLiteral("nombremadre"), U("Rosa Peña")}}}},
                 {U("la persona arriba indicada, cuyos padres son Antonio Gil y Rosa Peña, ha recibido")}, {U("hijo")}, {}});
    r.push_back({"infGP_NotificacionConfirmacion.rpt", {{confirmacion, {{QStringLiteral("nombrepadre"), db::Value()}}}},
                 {U(", cuya madre es ")}, {U("cuyos")}, {}});
    for (const char* p : {"infGP_CertificadoMatrimonio.rpt", "infGP_CertificadoLiteralMatrimonio.rpt",
                          "infGP_NotificacionMatr.rpt", "infGP_ComunicacionMatr.rpt"})
        r.push_back({p,
                     {{QStringLiteral("documentos_matrimonio_novios"), {{QStringLiteral("nombrepadre"), U("Luis Gil")}}},
                      {QStringLiteral("documentos_matrimonio_novias"), {{QStringLiteral("nombrepadre"), U("Juan Peña")}}}},
                     {U("Hijo de Luis Gil"), U("Hija de Juan Peña"), U("Bautizado en"), U("Bautizada en")}, {}, {}});
    // A book named with its sacrament is not followed by the sacrament again.
    r.push_back({"infGP_CertificadoLiteralMatrimonio.rpt",
                 {{QStringLiteral("documentos_matrimonio"), {{QStringLiteral("libro"), U("9 de Matrimonios")}}}},
                 {U("Que en el libro 9 de Matrimonios de este archivo")}, {U("de matrimonios")}, {}});
    // A marriage file opens with one line, never a justified line stretched
    // by a last word that went on to the next.
    for (const char* p : {"infGP_Allegato_V_1.rpt", "infGP_ExpedienteMatrimonio.rpt",
                          "infGP_ExpedienteMatrimonioFormato1.rpt", "infGP_ExpedienteMatrimonioFormato2.rpt",
                          "infGP_ExpedienteMatrimonioFormato3.rpt", "infGP_ExpedienteMatrimonioOtras.rpt",
                          "infGP_ExpedienteMatrimonioValdena.rpt"})
        r.push_back({p, {}, {}, {}, {U("Las personas siguientes desean contraer matrimonio canónico:")}});
    // The literal confirmation certificate gives the entry's data, then the
    // observations, then the notes, as the literal baptism one does.
    r.push_back({"infGP_CertificadoLiteralConfirmacion.rpt",
                 {{confirmacion, {{QStringLiteral("observaciones"), U("Nota del párroco.")}}}},
                 {U("Fecha del bautismo: 15 de marzo de 2024 Observaciones: Nota del párroco.")}, {}, {}});
    // The literal baptism certificate tells the marriage with the entry, as
    // the ordinary one does, before the observations.
    r.push_back({"infGP_CertificadoLiteralBautismo.rpt",
                 {{bautismo, {{QStringLiteral("parroquiamatrimonio"), U("la parroquia de San Pedro")}, {QStringLiteral("observaciones"), U("Nota del párroco.")}}}},
                 {U("Contrajo matrimonio en la parroquia de San Pedro. Observaciones: Nota del párroco.")}, {}, {}});
    // The filled marriage file and both exhortations hold the planned
    // wedding where the blank form has its lines.
    const QString matrimonio = QStringLiteral("documentos_matrimonio");
    for (const char* p : {"infGP_ExpedienteMatrimonioFormato3.rpt", "infGP_ExhortoAmonestacionesMatrimonio.rpt",
                          "infGP_ExhortoAmonestacionesMatrimonioDatos.rpt"}) {
        r.push_back({p,
                     {{matrimonio, {{QStringLiteral("fechamatrimonio"), U("20260620")}, {QStringLiteral("horamatrimonio"), U("18:00")},
                                    {QStringLiteral("celebrante"), U("D. Julián Sanz")},
                                    {QStringLiteral("instituciontipo"), U("Parroquia")},
                                    {QStringLiteral("institucionnombre"), U("San Roque")}}},
                      {QStringLiteral("documentos_matrimonio_otros"), {{QStringLiteral("nombre"), U("Pilar")}}}},
                     {U("Celebración prevista"), U("Fecha: 20 de junio de 2026 a las 18:00"),
                      U("Lugar: Parroquia San Roque"), U("Ministro: D. Julián Sanz"),
                      // The file names its witnesses as its blank form does.
                      QString::fromUtf8(p) == QLatin1String("infGP_ExpedienteMatrimonioFormato3.rpt")
                          ? U("Testigos Primer testigo: Pilar")
                          : U("Testigo: Pilar")},
                     {}, {}});
        r.push_back({p, {{matrimonio, {{QStringLiteral("fechamatrimonio"), db::Value()}, {QStringLiteral("celebrante"), db::Value()}}}},
                     {U("Fecha: ______"), U("Ministro: ______")}, {U("a las")}, {}});
    }
    // A donor without N.I.F. leaves a line to write it in.
    r.push_back({"infDO_CertificadoRecibos.rpt",
                 {{QStringLiteral("informe_certificado_recibo"), {{QStringLiteral("persona_nombre"), U("Begoña Ordóñez Ibáñez")},
                                                                  {QStringLiteral("persona_nif"), db::Value()}}}},
                 {U("CERTIFICA que Begoña Ordóñez Ibáñez, con N.I.F. ______"), U("_ y domicilio en")}, {}, {}});
    r.push_back({"infDO_Remesa.rpt",
                 {{QStringLiteral("informe_remesa"), {{QStringLiteral("codremesa"), 27},
                                                     {QStringLiteral("banco_nombre"), U("Caixa")},
                                                     {QStringLiteral("sucursal_codigo"), U("0418")}}}},
                 {U("Remesa nº 27 del 15/03/2024 · Presentador:"), U("· Caixa, sucursal 0418"),
                  U("Total de la remesa nº 27 del 15/03/2024")},
                 {}, {}});
    r.push_back({"infGP_SolicitudBautismoDatos.rpt", {},
                 {U("Agradeciendo de antemano su atención, firmo la presente solicitud en")}, {U("expido")}, {}});
    // A long address and a province of two words shrink onto one line.
    r.push_back({"infGP_Certificadobautismo.rpt",
                 {{bautismo, {{QStringLiteral("institucion_domicilio"), U("Calle del Obispo Fray Bernardo de Fresneda, 14")},
                              {QStringLiteral("institucion_poblacion"), U("Las Palmas de Gran Canaria")},
                              {QStringLiteral("institucion_provincia"), U("Las Palmas")}}}},
                 {}, {}, {U("35001 Las Palmas de Gran Canaria (Las Palmas)")}});
    return r;
}

TEST_F(PlantillasCompletasTest, DocumentsUseTheWordsTheirDataCallFor)
{
    const QDir carpeta(QStringLiteral(DUZ_PLANTILLAS));
    int n = 0;
    for (const Redaccion& c : Redacciones()) {
        const QString ruta = carpeta.filePath(QString::fromUtf8(c.plantilla));
        const Plantilla p = report::LeerPlantilla(ruta);
        QHash<QString, QHash<QString, db::Value>> datos = c.datos;
        // Postcodes of five digits, so the address line reads as on paper.
        for (const char* t : {"documentos_bautismo", "informe_certificado_recibo"})
            datos[QString::fromLatin1(t)].insert(QStringLiteral("institucion_cp"), QStringLiteral("35001"));
        const report::ModeloPaginas modelo =
            Imprimir(ruta, p, true, {}, 2, datos, QStringLiteral("redacción %1").arg(++n, 2, 10, QLatin1Char('0')));
        QStringList lineas;
        for (const report::Pagina& pagina : modelo.paginas)
            for (const report::TextoPagina& t : pagina.textos)
                lineas << t.texto.simplified();
        const QString texto = lineas.join(u' ');
        for (const QString& e : c.presentes)
            EXPECT_TRUE(texto.contains(e)) << c.plantilla << ": falta «" << e.toStdString() << "»\n" << texto.toStdString();
        for (const QString& e : c.ausentes)
            EXPECT_FALSE(texto.contains(e)) << c.plantilla << ": sobra «" << e.toStdString() << "»\n" << texto.toStdString();
        for (const QString& e : c.enUnaLinea)
            EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&e](const QString& l) { return l.contains(e); }))
                << c.plantilla << ": «" << e.toStdString() << "» partido\n" << lineas.join(u'\n').toStdString();
    }
}

// Every document that names its institution's diocese prints it as the
// fill gives it ("Archidiócesis de Toledo", no "Diócesis de" before it), and
// names a sanctuary by its own kind: no "esta parroquia", "archivo
// parroquial" or "Sello de la parroquia", and "de", "a" before its name
// contracted ("Párroco del Santuario…", "remita el resultado al Santuario…").
TEST_F(PlantillasCompletasTest, EveryDocumentNamesItsDioceseAndItsChurchAsTheyAreCalled)
{
    const QDir carpeta(QStringLiteral(DUZ_PLANTILLAS));
    int probadas = 0;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const QString ruta = carpeta.filePath(nombre);
        const Plantilla p = report::LeerPlantilla(ruta);
        const QString tabla = p.tabla.toLower();
        if (!CamposDe(p).value(tabla).contains(QStringLiteral("institucion_diocesis")))
            continue;
        ++probadas;
        SCOPED_TRACE(nombre.toStdString());
        const QHash<QString, QHash<QString, db::Value>> datos{
            {tabla,
             {{QStringLiteral("institucion_diocesis"), U("Archidiócesis de Toledo")},
              {QStringLiteral("instituciontipo"), U("Santuario")},
              {QStringLiteral("institucionnombre"), U("de Guadalupe")},
              {QStringLiteral("institucionconarticulo"), U("el Santuario de Guadalupe")}}}};
        const report::ModeloPaginas modelo = Imprimir(ruta, p, true, {}, 1, datos, QStringLiteral("santuario"));
        const QString texto = Lineas(modelo).values().join(u'\n');
        EXPECT_TRUE(texto.contains(U("Archidiócesis de Toledo"))) << texto.toStdString();
        for (const char* ausente : {"Diócesis de Archidiócesis", "esta parroquia", "parroquial", "Sello de la parroquia",
                                    "de el Santuario", "a el Santuario", "Parroquia:"})
            EXPECT_FALSE(texto.contains(U(ausente))) << ausente << "\n" << texto.toStdString();
    }
    EXPECT_GE(probadas, 40);
}

// A remittance whose receipts go over a page shows its heading again there,
// and a donation certificate of many receipts names the donor and repeats
// the column headings on each later sheet (every row of the fill belongs
// to one remittance, one certificate).
TEST_F(PlantillasCompletasTest, AGroupThatGoesOnToAnotherPageRepeatsItsHeading)
{
    // A line that starts with "~" stands for the line of the first sheet that
    // starts with the rest: the heading, however it is worded.
    const struct {
        const char* plantilla;
        QStringList enCadaHoja;
    } casos[] = {
        {"infDO_Remesa.rpt", {QStringLiteral("~Remesa")}},
        {"infDO_CertificadoRecibos.rpt",
         {QStringLiteral("CERTIFICADO DE DONATIVOS (continuación)"), QStringLiteral("Donante: "),
          QStringLiteral("Importe")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.plantilla);
        const QString ruta = QDir(QStringLiteral(DUZ_PLANTILLAS)).filePath(QLatin1String(caso.plantilla));
        const Plantilla p = report::LeerPlantilla(ruta);
        const report::ModeloPaginas modelo = Imprimir(ruta, p, true, {}, 90);
        ASSERT_GE(modelo.paginas.size(), 2u);
        QStringList enCadaHoja;
        for (const QString& e : caso.enCadaHoja) {
            if (!e.startsWith(u'~')) {
                enCadaHoja << e;
                continue;
            }
            const QStringList primera = modelo.paginas[0].Textos().filter(QRegularExpression(u'^' + e.mid(1)));
            ASSERT_FALSE(primera.isEmpty()) << e.toStdString();
            enCadaHoja << primera.first();
        }
        for (std::size_t n = 1; n < modelo.paginas.size(); ++n) {
            const QString texto = modelo.paginas[n].Textos().join(u'\n');
            for (const QString& esperado : enCadaHoja)
                EXPECT_TRUE(texto.contains(esperado)) << "hoja " << n + 1 << ": falta «" << esperado.toStdString()
                                                      << "»\n" << texto.toStdString();
        }
    }
}

// Each later sheet of a document names its entry's book on one line
// ("Libro 14 de Matrimonios · Folio 12 · Número 14"), never "Libro" at the
// end of one line and the book's name on the next. Long margin notes take
// every document that prints them to a second sheet.
TEST_F(PlantillasCompletasTest, EachLaterSheetNamesTheBookOnOneLine)
{
    const QDir carpeta(QStringLiteral(DUZ_PLANTILLAS));
    QString nota;
    for (int i = 1; i <= 70; ++i)
        nota += QStringLiteral("Nota marginal número %1 de la partida, anotada por el párroco. ").arg(i);
    int probadas = 0;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const QString ruta = carpeta.filePath(nombre);
        const Plantilla p = report::LeerPlantilla(ruta);
        const auto continua = std::find_if(p.grupos.begin(), p.grupos.end(), [](const report::Grupo& g) {
            Campos campos;
            Anotar(g.continuacion, campos);
            return std::any_of(campos.begin(), campos.end(), [](const auto& c) { return c.contains(QStringLiteral("libro")); });
        });
        if (continua == p.grupos.end() || !CamposDe(p).value(p.tabla.toLower()).contains(QStringLiteral("notasmarginales")))
            continue;
        const report::ModeloPaginas modelo = Imprimir(ruta, p, true, {}, 1,
                                                      {{p.tabla.toLower(), {{QStringLiteral("notasmarginales"), nota}}}},
                                                      QStringLiteral("continuación"));
        ASSERT_GE(modelo.paginas.size(), 2u) << nombre.toStdString();
        ++probadas;
        const QString libro = QStringLiteral("Libro 14 de ") + Sacramento(p.tabla);
        for (std::size_t n = 1; n < modelo.paginas.size(); ++n) {
            const QStringList lineas = modelo.paginas[n].Textos();
            EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&libro](const QString& l) { return l.contains(libro); }))
                << nombre.toStdString() << ", hoja " << n + 1 << ":\n" << lineas.join(u'\n').toStdString();
        }
    }
    EXPECT_GE(probadas, 20);
}

// A text of the detail read as a column: one text field of its own (the
// first one it prints; the other fields of the text are left empty), in a
// row beside other texts, or a datum of a label.
struct Columna {
    const report::ElementoTexto* texto = nullptr;
    QString tabla; // lower case, as `Imprimir` takes them
    QString campo;
    QStringList otros;
    QString palabra; // what its rows print, a word of its own
};

void CamposTexto(const std::vector<NodoTexto>& nodos, QList<const Trozo*>& campos)
{
    for (const NodoTexto& n : nodos) {
        if (n.tipo == NodoTexto::Tipo::Trozo && n.trozo.tipo == Trozo::Tipo::Campo)
            campos << &n.trozo;
        CamposTexto(n.hijos, campos);
    }
}

// Whether a text prints words of its own besides its fields ("Esposo: …").
bool ConPalabras(const std::vector<NodoTexto>& nodos)
{
    static const QRegularExpression letra(QStringLiteral("\\p{L}"));
    return std::any_of(nodos.begin(), nodos.end(), [](const NodoTexto& n) {
        const bool palabras = n.trozo.tipo == Trozo::Tipo::Literal ? n.trozo.texto.contains(letra)
                                                                    : n.trozo.tipo != Trozo::Tipo::Campo;
        return (n.tipo == NodoTexto::Tipo::Trozo && palabras) || n.separador.contains(letra)
               || n.ultimo.contains(letra) || ConPalabras(n.hijos);
    });
}

// How many texts of the template print each field ("tabla.campo", lower case).
QHash<QString, int> VecesImpreso(const Plantilla& p)
{
    QHash<QString, int> veces;
    const auto anotar = [&veces](const report::Banda& banda) {
        for (const report::Seccion& s : banda)
            for (const report::ElementoTexto& t : s.textos) {
                QList<const Trozo*> campos;
                CamposTexto(t.contenido, campos);
                for (const Trozo* c : campos)
                    ++veces[c->tabla.toLower() + u'.' + c->campo.toLower()];
            }
    };
    for (const report::Banda* b : {&p.cabeceraInforme, &p.cabeceraPagina, &p.detalle, &p.pieInforme, &p.piePagina})
        anotar(*b);
    for (const report::Grupo& g : p.grupos) {
        anotar(g.cabecera);
        anotar(g.continuacion);
        anotar(g.pie);
    }
    return veces;
}

std::vector<Columna> Columnas(const Plantilla& p, bool etiquetas)
{
    const QHash<QString, int> veces = VecesImpreso(p);
    // Surnames of distinct initials: a line is a column's when all its words
    // begin its surname.
    static const char* const kApellidos[] = {"Abásolo", "Barrenechea", "Cifuentes", "Domínguez", "Echevarría",
                                             "Fuenmayor", "Garayoa", "Hinojosa", "Iturbide", "Jáuregui",
                                             "Llorente", "Montoya", "Olaizola", "Pascual", "Quiñones", "Ruiz"};
    std::vector<Columna> columnas;
    for (const report::Seccion& s : p.detalle) {
        for (const report::ElementoTexto& t : s.textos) {
            const bool enFila = std::any_of(s.textos.begin(), s.textos.end(), [&t](const report::ElementoTexto& u) {
                return &u != &t && std::abs(u.caja.top() - t.caja.top()) < 0.5;
            });
            QList<const Trozo*> campos;
            CamposTexto(t.contenido, campos);
            if (campos.isEmpty() || campos.front()->formato.tipo != Formato::Tipo::TalCual || ConPalabras(t.contenido)
                || !(etiquetas || (enFila && t.crece)) || columnas.size() >= std::size(kApellidos))
                continue;
            Columna c{&t, campos.front()->tabla.toLower(), campos.front()->campo.toLower(), {},
                      QString::fromUtf8(kApellidos[columnas.size()])};
            for (const Trozo* otro : campos.mid(1))
                c.otros << otro->campo.toLower();
            // A field printed elsewhere too (a heading) would mix its lines with the column's.
            if (veces.value(c.tabla + u'.' + c.campo) == 1)
                columnas.push_back(c);
        }
    }
    return columnas;
}

// How many letters a text column of the report database holds.
qsizetype LargoColumna(const QString& tabla, const QString& campo)
{
    const TablaDef* t = EsquemaInformes().tabla(tabla);
    const ColumnaDef* c = t ? t->columna(campo) : nullptr;
    return c ? LargoDe(*c) : 255;
}

// The surname again and again, cut where it is first wider than `ancho`.
QString MasAnchoQue(const QString& palabra, const report::EstiloTexto& estilo, double ancho)
{
    report::MetricasTexto& m = report::MetricasTexto::Compartidas();
    const QString serie = (palabra + u' ').repeated(200);
    QString texto;
    for (qsizetype n = 1; n <= serie.size() && m.ancho(estilo, texto) <= ancho; ++n)
        texto = serie.left(n).trimmed();
    return texto;
}

// Every list's columns, and a label's name and address, at a text that
// fits, one a letter too wide, and one of several lines: each column keeps
// its template's size on every row (a text a little too wide wraps rather
// than print smaller than the rows above and below it), no line is wider
// than its column, rows never print over each other, and no text anywhere
// is smaller than a reader can read.
TEST_F(PlantillasCompletasTest, EveryColumnPrintsAtOneSizeWhateverTheWidthOfItsTexts)
{
    const QDir carpeta(QStringLiteral(DUZ_PLANTILLAS));
    QStringList probadas;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const QString ruta = carpeta.filePath(nombre);
        const Plantilla p = report::LeerPlantilla(ruta);
        const bool etiquetas = nombre == QLatin1String("infDO_Etiqueta.rpt");
        if (p.tabla.isEmpty() || (p.cuadricula && !etiquetas))
            continue;
        const std::vector<Columna> columnas = Columnas(p, etiquetas);
        if (columnas.empty())
            continue;
        probadas << nombre;
        SCOPED_TRACE(nombre.toStdString());
        std::vector<QSet<double>> tamanos(columnas.size());
        for (const double veces : {0.0, 1.0, 2.5}) {
            QHash<QString, QHash<QString, db::Value>> datos;
            for (const Columna& c : columnas) {
                QString texto = MasAnchoQue(c.palabra, c.texto->estilo, c.texto->caja.width() * std::max(veces, 1.0));
                if (veces == 0)
                    texto = texto.left(texto.size() - 2).trimmed(); // it fits
                datos[c.tabla].insert(c.campo, texto.left(LargoColumna(c.tabla, c.campo)).trimmed());
                for (const QString& otro : c.otros)
                    datos[c.tabla].insert(otro, QString());
            }
            const report::ModeloPaginas modelo =
                Imprimir(ruta, p, true, {}, 6, datos, QStringLiteral("columnas %1").arg(veces));
            for (const report::Pagina& pagina : modelo.paginas) {
                for (const report::TextoPagina& t : pagina.textos) {
                    EXPECT_GE(t.estilo.puntos, report::kPuntosLegibles) << t.texto.toStdString();
                    for (const report::TextoPagina& u : pagina.textos)
                        if (&u < &t && Solapan(t, u))
                            ADD_FAILURE() << "«" << t.texto.toStdString() << "» encima de «" << u.texto.toStdString()
                                          << "»";
                    QString linea = t.texto.simplified();
                    linea.remove(QStringLiteral("…"));
                    const QStringList palabras = linea.split(u' ', Qt::SkipEmptyParts);
                    for (std::size_t i = 0; i < columnas.size(); ++i) {
                        const Columna& c = columnas[i];
                        if (palabras.isEmpty() || !std::all_of(palabras.begin(), palabras.end(), [&c](const QString& w) {
                                return c.palabra.startsWith(w);
                            }))
                            continue;
                        tamanos[i].insert(t.estilo.puntos);
                        EXPECT_LE(t.ancho, c.texto->caja.width() + 0.01) << c.campo.toStdString();
                    }
                }
            }
        }
        for (std::size_t i = 0; i < columnas.size(); ++i)
            EXPECT_EQ(tamanos[i], QSet<double>{columnas[i].texto->estilo.puntos})
                << columnas[i].tabla.toStdString() << "." << columnas[i].campo.toStdString();
    }
    for (const char* nombre : {"infDO_CertificadoRecibos.rpt", "infDO_Remesa.rpt", "infGP_IndiceLibroMatrimonio.rpt",
                               "infGP_IndiceLibroBautismo.rpt", "infDO_Etiqueta.rpt"})
        EXPECT_TRUE(probadas.contains(QLatin1String(nombre))) << nombre;
}

} // namespace plantillas_completas
