/*
 * Turns the XML text of a report template into a Plantilla in one pass of a pull parser, raising
 * PlantillaMalFormada with file name, line, column and message at the first problem. LeerPlantilla
 * checks and reads the file, then hands its bytes and folder to LeerPlantillaDeTexto, which builds
 * a LectorXml and calls leer once. leer descends from the root through readers for page, data,
 * formulas, groups, detail and bands. Each reader first rejects unknown attributes with permitir,
 * then reads its attributes through the typed helpers, then its children, all filling the one
 * Plantilla held in m_p. Images are decoded from the template's folder while reading.
 */
#include "platform/report/LectorPlantilla.h"

#include "platform/os/Paths.h"
#include "platform/os/SystemErrors.h"
#include "platform/report/CampoOrden.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/Marcadores.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QXmlStreamReader>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace report {

namespace {

// The only format version leerRaiz accepts; a root without a version attribute is taken as this
// one.
constexpr int kVersionFormato = 1;

struct TamanoPapel {
    const char16_t* nombre;
    double ancho;
    double alto;
};

// Names matched case-insensitively by leerPagina; width first, height second, in portrait.
constexpr TamanoPapel kPapeles[] = {
    {u"A3", 297, 420}, {u"A4", 210, 297}, {u"A5", 148, 210}, {u"Carta", 215.9, 279.4}, {u"Legal", 215.9, 355.6},
};

// A section without a height is as tall as its elements reach.
void AjustarAlto(Seccion& s)
{
    // An explicit height is kept even if elements reach below it.
    if (s.alto > 0)
        return;
    // Starting from 0, the height becomes the lowest edge reached: bottoms of texts, boxes and
    // images, and both ends of each line. A text at y 5 with height 4 and a line down to y 12 give
    // 12.
    for (const ElementoTexto& t : s.textos)
        s.alto = std::max(s.alto, t.caja.bottom());
    for (const ElementoLinea& l : s.lineas)
        s.alto = std::max({s.alto, l.linea.y1(), l.linea.y2()});
    for (const ElementoCaja& c : s.cajas)
        s.alto = std::max(s.alto, c.caja.bottom());
    for (const ElementoImagen& i : s.imagenes)
        s.alto = std::max(s.alto, i.caja.bottom());
}

// Holds the parser position, the names used in messages and the Plantilla being built; one
// instance reads one document, because leer fills m_p in place.
class LectorXml {
public:
    LectorXml(const QByteArray& xml, const QString& nombre, const QString& carpeta)
        : m_xml(xml), m_nombre(nombre), m_carpeta(carpeta)
    {
    }

    Plantilla leer();

private:
    [[noreturn]] void fallo(const QString& mensaje) const;
    void permitir(std::initializer_list<const char*> nombres) const;
    QString texto(const char* nombre, bool obligatorio = false) const;
    double numero(const char* nombre, double defecto, bool obligatorio = false) const;
    int entero(const char* nombre, int defecto, int minimo) const;
    bool logico(const char* nombre, bool defecto) const;
    EstiloTexto estilo(EstiloTexto base) const;
    QRectF caja(bool altoObligatorio = true) const;
    Trozo marcador(const QString& texto) const;
    Condicion condicion(const char* atributo = "si") const;
    Condicion unaCondicion(QString t) const;
    QStringList orden(const QString& texto) const;
    void sinHijos();

    void leerRaiz();
    void leerPagina();
    void leerDatos();
    Relacion leerRelacion();
    void leerFormula();
    void leerGrupo();
    void leerDetalle();
    Banda leerBanda(bool detalle);
    Seccion leerSeccion(bool detalle, double alto, const Condicion& si);
    bool leerElemento(Seccion& seccion);
    ElementoTexto leerTexto();
    std::vector<NodoTexto> leerContenido(bool unir, qint64 linea, qint64 columna);
    ElementoLinea leerLinea();
    ElementoCaja leerCaja();
    ElementoImagen leerImagen();

    QXmlStreamReader m_xml;
    QString m_nombre;
    QString m_carpeta;
    Plantilla m_p;
};

// The position is the reader's current one, so every caller raises this before reading past the
// offending element or attribute.
void LectorXml::fallo(const QString& mensaje) const
{
    // Editors count columns from 1, the reader from 0.
    err::Lanzar(err::PlantillaMalFormada, {m_nombre, QString::number(m_xml.lineNumber()),
                                           QString::number(m_xml.columnNumber() + 1), mensaje});
}

// Names compare exactly, case included; the first attribute not listed fails, so a misspelt
// attribute is an error instead of being ignored.
void LectorXml::permitir(std::initializer_list<const char*> nombres) const
{
    for (const QXmlStreamAttribute& a : m_xml.attributes()) {
        bool conocido = false;
        for (const char* n : nombres)
            conocido = conocido || a.name() == QLatin1String(n);
        if (!conocido)
            fallo(QStringLiteral("el elemento «%1» no tiene el atributo «%2».").arg(m_xml.name(), a.name()));
    }
}

// An absent attribute gives an empty string, or fails when obligatorio; a present but empty one
// also gives an empty string.
QString LectorXml::texto(const char* nombre, bool obligatorio) const
{
    const auto atributos = m_xml.attributes();
    if (!atributos.hasAttribute(QLatin1String(nombre))) {
        if (obligatorio)
            fallo(QStringLiteral("al elemento «%1» le falta el atributo «%2».").arg(m_xml.name(), QLatin1String(nombre)));
        return {};
    }
    return atributos.value(QLatin1String(nombre)).toString();
}

double LectorXml::numero(const char* nombre, double defecto, bool obligatorio) const
{
    QString t = texto(nombre, obligatorio).trimmed();
    if (t.isEmpty() && !obligatorio)
        return defecto;
    // A decimal comma is accepted: "12,5" reads as 12.5.
    t.replace(u',', u'.');
    bool ok = false;
    const double valor = t.toDouble(&ok);
    // NaN, infinity and anything outside -10000..10000 fail; "1e5" parses but is out of range.
    if (!ok || !std::isfinite(valor) || valor < -10000 || valor > 10000)
        fallo(QStringLiteral("el atributo «%1» debe ser un número de milímetros o puntos.").arg(QLatin1String(nombre)));
    return valor;
}

int LectorXml::entero(const char* nombre, int defecto, int minimo) const
{
    const QString t = texto(nombre).trimmed();
    // An absent or blank value returns defecto without being checked against minimo or 1000.
    if (t.isEmpty())
        return defecto;
    bool ok = false;
    const int valor = t.toInt(&ok);
    if (!ok || valor < minimo || valor > 1000)
        fallo(QStringLiteral("el atributo «%1» debe ser un número entero desde %2.").arg(QLatin1String(nombre)).arg(minimo));
    return valor;
}

bool LectorXml::logico(const char* nombre, bool defecto) const
{
    const QString t = texto(nombre).trimmed().toLower();
    if (t.isEmpty())
        return defecto;
    // Compared after lowering case, so "SI", "Sí" and "si" all read as true.
    if (t == QLatin1String("si") || t == QStringLiteral("sí"))
        return true;
    if (t == QLatin1String("no"))
        return false;
    // Any other word ends here; fallo never returns, so no value follows.
    fallo(QStringLiteral("el atributo «%1» debe ser «si» o «no».").arg(QLatin1String(nombre)));
}

EstiloTexto LectorXml::estilo(EstiloTexto base) const
{
    // Starts from the inherited style and overrides only what this element gives.
    const QString letra = texto("letra").trimmed().toLower();
    if (letra == QLatin1String("serif"))
        base.letra = Letra::Serif;
    else if (letra == QLatin1String("sans"))
        base.letra = Letra::Sans;
    else if (letra == QLatin1String("mono"))
        base.letra = Letra::Mono;
    else if (!letra.isEmpty())
        fallo(QStringLiteral("la letra debe ser «serif», «sans» o «mono»."));
    base.puntos = numero("puntos", base.puntos);
    // The range check runs on the merged size, so an inherited size outside 4..96 also fails here.
    if (base.puntos < 4 || base.puntos > 96)
        fallo(QStringLiteral("el tamaño de letra debe estar entre 4 y 96 puntos."));
    base.negrita = logico("negrita", base.negrita);
    base.cursiva = logico("cursiva", base.cursiva);
    return base;
}

QRectF LectorXml::caja(bool altoObligatorio) const
{
    // x, y and ancho are always required; alto only when altoObligatorio, otherwise 0 when absent.
    const QRectF r(numero("x", 0, true), numero("y", 0, true), numero("ancho", 0, true),
                   numero("alto", 0, altoObligatorio));
    // Only the size is checked: x and y may be negative.
    if (r.width() < 0 || r.height() < 0)
        fallo(QStringLiteral("el ancho y el alto no pueden ser negativos."));
    return r;
}

Trozo LectorXml::marcador(const QString& texto) const
{
    try {
        // The trimmed text must parse to exactly one piece that is not literal text; plain text or
        // several pieces fail.
        const QList<Trozo> trozos = LeerTrozos(texto.trimmed());
        if (trozos.size() != 1 || trozos[0].tipo == Trozo::Tipo::Literal)
            fallo(QStringLiteral("«%1» debe ser un solo campo o fórmula entre llaves.").arg(texto));
        return trozos[0];
    } catch (const ErrorSintaxis& e) {
        // Syntax errors from LeerTrozos are re-raised at the current XML position.
        fallo(e.mensaje);
    }
}

// "a|b|c": any of the conditions holds.
Condicion LectorXml::condicion(const char* atributo) const
{
    // An absent or blank attribute gives a Condicion as constructed, unlike those from
    // unaCondicion, which set activa.
    const QString t = texto(atributo).trimmed();
    if (t.isEmpty())
        return {};
    // The first part is the head and the rest go into its o list: "@a|!@b" gives @a with o holding
    // the negated @b.
    const QStringList partes = t.split(u'|');
    Condicion c = unaCondicion(partes.first().trimmed());
    for (qsizetype i = 1; i < partes.size(); ++i)
        c.o.push_back(unaCondicion(partes[i].trimmed()));
    return c;
}

Condicion LectorXml::unaCondicion(QString t) const
{
    Condicion c;
    // An empty part, as in "@a||@b" or a lone "|", fails.
    if (t.isEmpty())
        fallo(QStringLiteral("falta una condición entre «|»."));
    c.activa = true;
    // A leading "!" negates; blanks after it are dropped, so "! @a" equals "!@a".
    if (t.startsWith(u'!')) {
        c.negada = true;
        t = t.mid(1).trimmed();
    }
    qsizetype fin = 0;
    if (t.startsWith(u'@')) {
        // For "@total=5" the part before "=" is wrapped as "{@total}" and parsed by marcador;
        // without "=" the whole text is used.
        fin = t.indexOf(u'=');
        c.operando = marcador(QStringLiteral("{%1}").arg(fin < 0 ? t : t.left(fin)));
    } else if (t.startsWith(u'{')) {
        // For "{Cli.Tipo}=A" the operand ends at the first "}", and "=" is sought after it;
        // without "=", that brace must be the last character, so "{a} b" fails.
        fin = t.indexOf(u'}');
        c.operando = marcador(t.left(fin + 1));
        fin = t.indexOf(u'=', fin);
        if (fin < 0 && t.indexOf(u'}') != t.size() - 1)
            fallo(QStringLiteral("condición «%1» no válida.").arg(t));
    } else {
        fallo(QStringLiteral("la condición «%1» debe empezar por «@» o «{».").arg(t));
    }
    // Beyond marcador's check, only a formula or a field may be tested.
    if (c.operando.tipo != Trozo::Tipo::Formula && c.operando.tipo != Trozo::Tipo::Campo)
        fallo(QStringLiteral("una condición depende de una fórmula o de un campo."));
    if (fin >= 0)
        c.igualA = t.mid(fin + 1).trimmed();
    return c;
}

QStringList LectorXml::orden(const QString& texto) const
{
    QStringList campos;
    // Keys are split on commas with empty parts skipped, so "+{T.A},,+{T.B}" gives two; each is
    // checked by CampoOrden::Leer and stored trimmed.
    for (const QString& parte : texto.split(u',', Qt::SkipEmptyParts)) {
        if (!CampoOrden::Leer(parte))
            fallo(QStringLiteral("«%1» no es un campo de orden como «+{Tabla.Campo}».").arg(parte.trimmed()));
        campos << parte.trimmed();
    }
    return campos;
}

void LectorXml::sinHijos()
{
    // readNextStartElement stops at this element's end tag, so any child element fails while text
    // inside is passed over.
    if (m_xml.readNextStartElement())
        fallo(QStringLiteral("el elemento «%1» no puede estar aquí.").arg(m_xml.name()));
}

Plantilla LectorXml::leer()
{
    m_p.archivo = m_nombre;
    // A parse error before the first element is reported with the reader's own message.
    if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("plantilla"))
        fallo(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("falta el elemento «plantilla»."));
    leerRaiz();
    // Errors the reader meets later end the readNextStartElement loops silently, so they are
    // caught only here.
    if (m_xml.hasError())
        fallo(m_xml.errorString());
    return m_p;
}

void LectorXml::leerRaiz()
{
    permitir({"version", "letra", "puntos", "negrita", "cursiva"});
    if (entero("version", kVersionFormato, 1) != kVersionFormato)
        fallo(QStringLiteral("versión de formato desconocida."));
    // The root's style becomes the base every texto starts from.
    m_p.estilo = estilo(m_p.estilo);
    // Children may come in any order and repeat; a repeated band replaces the earlier one, while
    // formulas and groups accumulate.
    while (m_xml.readNextStartElement()) {
        const auto n = m_xml.name();
        if (n == QLatin1String("pagina"))
            leerPagina();
        else if (n == QLatin1String("datos"))
            leerDatos();
        else if (n == QLatin1String("formula"))
            leerFormula();
        else if (n == QLatin1String("cabeceraInforme"))
            m_p.cabeceraInforme = leerBanda(false);
        else if (n == QLatin1String("cabeceraPagina"))
            m_p.cabeceraPagina = leerBanda(false);
        else if (n == QLatin1String("grupo"))
            leerGrupo();
        else if (n == QLatin1String("detalle"))
            leerDetalle();
        else if (n == QLatin1String("pieInforme"))
            m_p.pieInforme = leerBanda(false);
        else if (n == QLatin1String("piePagina"))
            m_p.piePagina = leerBanda(false);
        else
            fallo(QStringLiteral("elemento desconocido «%1».").arg(n));
    }
    // Checked once all children are read, since grupo and detalle may come in either order.
    if (m_p.cuadricula && !m_p.grupos.empty())
        fallo(QStringLiteral("una plantilla de etiquetas o cuadrícula no puede tener grupos."));
}

void LectorXml::leerPagina()
{
    permitir({"tamano", "orientacion", "ancho", "alto", "superior", "izquierdo", "inferior", "derecho"});
    const QString tamano = texto("tamano").trimmed();
    if (!tamano.isEmpty()) {
        bool conocido = false;
        // The names are distinct, so at most one entry matches; an empty tamano leaves the size
        // already in m_p.
        for (const TamanoPapel& papel : kPapeles) {
            if (tamano.compare(QString::fromUtf16(papel.nombre), Qt::CaseInsensitive) == 0) {
                m_p.pagina = QSizeF(papel.ancho, papel.alto);
                conocido = true;
            }
        }
        if (!conocido)
            fallo(QStringLiteral("tamaño de papel desconocido «%1».").arg(tamano));
    }
    const QString orientacion = texto("orientacion").trimmed();
    // Horizontal swaps whatever size is current: A4 becomes 297 by 210.
    if (orientacion == QLatin1String("horizontal"))
        m_p.pagina.transpose();
    else if (!orientacion.isEmpty() && orientacion != QLatin1String("vertical"))
        fallo(QStringLiteral("la orientación debe ser «vertical» u «horizontal»."));
    // ancho and alto default to the size chosen so far: tamano A4 with alto 250 gives 210 by 250.
    m_p.pagina = QSizeF(numero("ancho", m_p.pagina.width()), numero("alto", m_p.pagina.height()));
    m_p.margenes = QMarginsF(numero("izquierdo", 20), numero("superior", 20), numero("derecho", 20),
                             numero("inferior", 20));
    // Each page side must be at least 20 and no margin negative.
    if (m_p.pagina.width() < 20 || m_p.pagina.height() < 20 || m_p.margenes.left() < 0 || m_p.margenes.top() < 0
        || m_p.margenes.right() < 0 || m_p.margenes.bottom() < 0)
        fallo(QStringLiteral("la página o sus márgenes no son válidos."));
    sinHijos();
}

void LectorXml::leerDatos()
{
    permitir({"tabla", "orden"});
    // The main table is required; relations are appended in document order.
    m_p.tabla = texto("tabla", true).trimmed();
    m_p.orden = orden(texto("orden"));
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("relacion"))
            fallo(QStringLiteral("elemento desconocido «%1» dentro de «datos».").arg(m_xml.name()));
        m_p.relaciones.push_back(leerRelacion());
    }
}

Relacion LectorXml::leerRelacion()
{
    permitir({"tabla", "campo", "clave", "orden", "filtroCampo", "filtroValor"});
    Relacion r;
    r.tabla = texto("tabla", true).trimmed();
    r.campo = texto("campo", true).trimmed();
    r.clave = texto("clave", true).trimmed();
    r.orden = orden(texto("orden"));
    r.filtroCampo = texto("filtroCampo").trimmed();
    // Kept untrimmed, unlike the other attributes, so surrounding blanks are part of the filter
    // value.
    r.filtroValor = texto("filtroValor");
    sinHijos();
    return r;
}

void LectorXml::leerFormula()
{
    permitir({"nombre", "valor"});
    DeclaracionFormula d;
    d.nombre = texto("nombre", true).trimmed();
    // The name is checked after trimming, so a blank name fails here with the required-attribute
    // check already passed.
    if (d.nombre.isEmpty() || d.nombre.contains(u'=') || d.nombre.contains(u'}') || d.nombre.contains(u':'))
        fallo(QStringLiteral("nombre de fórmula no válido «%1».").arg(d.nombre));
    const QString valor = texto("valor");
    const auto leido = ValorFormula::Leer(valor);
    // Whatever ValorFormula::Leer does not accept is stored as literal text, so any valor is
    // allowed.
    d.valor = leido ? *leido : ValorFormula::Texto(valor);
    m_p.formulas.push_back(d);
    sinHijos();
}

void LectorXml::leerGrupo()
{
    permitir({"campo", "nuevaPagina", "numeraPaginas", "repiteCabecera"});
    Grupo g;
    // Several fields are comma-separated; each must parse by itself to a single field.
    const QStringList campos = texto("campo", true).split(QLatin1Char(','));
    for (const QString& campo : campos) {
        const Trozo t = marcador(campo);
        if (t.tipo != Trozo::Tipo::Campo)
            fallo(QStringLiteral("el campo de un grupo debe ser «{Tabla.Campo}» (o varios, separados por comas)."));
        // The element's address, not its text, picks the first entry, so a field repeated later
        // still goes to mas.
        if (&campo == &campos.front())
            g.campo = t;
        else
            g.mas.push_back(t);
    }
    g.numeraPaginas = logico("numeraPaginas", false);
    // numeraPaginas forces a new page: numeraPaginas "si" with nuevaPagina "no" still gives true.
    g.nuevaPagina = logico("nuevaPagina", g.numeraPaginas) || g.numeraPaginas;
    g.repiteCabecera = logico("repiteCabecera", false);
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("cabecera"))
            g.cabecera = leerBanda(false);
        else if (m_xml.name() == QLatin1String("continuacion"))
            g.continuacion = leerBanda(false);
        else if (m_xml.name() == QLatin1String("pie"))
            g.pie = leerBanda(false);
        else
            fallo(QStringLiteral("elemento desconocido «%1» dentro de «grupo».").arg(m_xml.name()));
    }
    if (g.repiteCabecera && !g.continuacion.empty())
        fallo(QStringLiteral("un grupo que repite su cabecera no puede tener además «continuacion»."));
    m_p.grupos.push_back(g);
}

void LectorXml::leerDetalle()
{
    m_p.detalleNuevaPagina = logico("nuevaPagina", false);
    // A grid is made only when columnas or filas is present; both cell sizes are then required and
    // an absent count is 1. Unknown attributes are caught afterwards by leerBanda, which reads the
    // same start element.
    if (m_xml.attributes().hasAttribute(QLatin1String("columnas"))
        || m_xml.attributes().hasAttribute(QLatin1String("filas"))) {
        Cuadricula c;
        c.columnas = entero("columnas", 1, 1);
        c.filas = entero("filas", 1, 1);
        c.anchoCelda = numero("anchoCelda", 0, true);
        c.altoCelda = numero("altoCelda", 0, true);
        c.separacionH = numero("separacionH", 0);
        c.separacionV = numero("separacionV", 0);
        if (c.anchoCelda <= 0 || c.altoCelda <= 0)
            fallo(QStringLiteral("las celdas deben tener ancho y alto."));
        m_p.cuadricula = c;
    }
    m_p.detalle = leerBanda(true);
}

Banda LectorXml::leerBanda(bool detalle)
{
    // Detail bands also allow the grid and nuevaPagina attributes leerDetalle has read.
    if (detalle)
        permitir({"alto", "si", "conAnterior", "partir", "nuevaPagina", "columnas", "filas", "anchoCelda",
                  "altoCelda", "separacionH", "separacionV"});
    else
        permitir({"alto", "si", "conAnterior", "partir"});
    // A height of 0 lets AjustarAlto size the section from its elements.
    const double alto = numero("alto", 0);
    const Condicion si = condicion();
    Banda banda;
    Seccion directa;
    directa.alto = alto;
    directa.si = si;
    directa.conAnterior = logico("conAnterior", false);
    directa.partir = logico("partir", false);
    bool conElementos = false;
    // A band is either loose elements, gathered into one section built from the band's own
    // attributes, or seccion children, never both.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("seccion")) {
            if (conElementos)
                fallo(QStringLiteral("una banda con secciones no puede tener elementos sueltos."));
            // Only detail sections may name a relacion.
            permitir(detalle ? std::initializer_list<const char*>{"alto", "si", "relacion", "conAnterior", "partir"}
                             : std::initializer_list<const char*>{"alto", "si", "conAnterior", "partir"});
            // Read before leerSeccion, which moves the reader into the children and away from
            // these attributes; alto and si are read as arguments, also beforehand.
            const bool conAnterior = logico("conAnterior", false);
            const bool partir = logico("partir", false);
            banda.push_back(leerSeccion(detalle, numero("alto", 0), condicion()));
            banda.back().conAnterior = conAnterior;
            banda.back().partir = partir;
        } else {
            if (!banda.empty())
                fallo(QStringLiteral("una banda con secciones no puede tener elementos sueltos."));
            if (!leerElemento(directa))
                fallo(QStringLiteral("elemento desconocido «%1».").arg(m_xml.name()));
            conElementos = true;
        }
    }
    // With no elements and no height the band stays empty, as for an empty pieInforme; a height
    // alone gives one blank section of that height.
    if (banda.empty() && (conElementos || alto > 0)) {
        AjustarAlto(directa);
        banda.push_back(directa);
    }
    return banda;
}

Seccion LectorXml::leerSeccion(bool detalle, double alto, const Condicion& si)
{
    Seccion s;
    s.alto = alto;
    s.si = si;
    if (detalle)
        s.relacion = texto("relacion").trimmed();
    while (m_xml.readNextStartElement()) {
        if (!leerElemento(s))
            fallo(QStringLiteral("elemento desconocido «%1» dentro de «seccion».").arg(m_xml.name()));
    }
    AjustarAlto(s);
    return s;
}

bool LectorXml::leerElemento(Seccion& s)
{
    const auto n = m_xml.name();
    if (n == QLatin1String("texto"))
        s.textos.push_back(leerTexto());
    else if (n == QLatin1String("linea"))
        s.lineas.push_back(leerLinea());
    else if (n == QLatin1String("caja"))
        s.cajas.push_back(leerCaja());
    else if (n == QLatin1String("imagen"))
        s.imagenes.push_back(leerImagen());
    else
        return false;
    return true;
}

ElementoTexto LectorXml::leerTexto()
{
    permitir({"x", "y", "ancho", "alto", "alineacion", "letra", "puntos", "negrita", "cursiva", "crece",
              "puntosMinimos"});
    ElementoTexto t;
    t.caja = caja(false); // without a height: one line
    t.estilo = estilo(m_p.estilo);
    // Text grows by default.
    t.crece = logico("crece", true);
    t.puntosMinimos = numero("puntosMinimos", 0);
    // 0, the default, skips the check; otherwise the value must lie between kPuntosLegibles and
    // the final letter size, so with 10 puntos a puntosMinimos of 12 fails.
    if (t.puntosMinimos != 0 && (t.puntosMinimos < kPuntosLegibles || t.puntosMinimos > t.estilo.puntos))
        fallo(QStringLiteral("«puntosMinimos» debe estar entre %1 puntos, lo menos que se lee bien, y el tamaño "
                             "de la letra.")
                  .arg(QLocale(QLocale::Spanish).toString(kPuntosLegibles)));
    const QString alineacion = texto("alineacion").trimmed();
    if (alineacion == QLatin1String("centro"))
        t.alineacion = Alineacion::Centro;
    else if (alineacion == QLatin1String("derecha"))
        t.alineacion = Alineacion::Derecha;
    else if (alineacion == QLatin1String("justificado"))
        t.alineacion = Alineacion::Justificado;
    else if (!alineacion.isEmpty() && alineacion != QLatin1String("izquierda"))
        fallo(QStringLiteral("alineación desconocida «%1».").arg(alineacion));
    // The position is taken at the texto start tag, with the column counted from 1, so syntax
    // errors in its text point there.
    t.contenido = leerContenido(false, m_xml.lineNumber(), m_xml.columnNumber() + 1);
    return t;
}

namespace {

// Blanks and line ends of the XML are one blank; none next to a <br/>.
QString Normalizar(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // Runs of blanks become one; U+2028, placed for a <br/>, becomes "\n" after dropping blanks
    // before it, and blanks after it are skipped. "a  <br/>  b" gives "a\nb".
    for (const QChar c : texto) {
        const bool blanco = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
        if (blanco) {
            if (!r.endsWith(u' ') && !r.endsWith(u'\n'))
                r += u' ';
        } else if (c == QChar(0x2028)) { // a <br/>, marked while reading
            while (r.endsWith(u' '))
                r.chop(1);
            r += u'\n';
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace

// The content of <texto>, <si> or <parte> (`unir` false), or the parts of
// <unir>, up to the end of the element being read.
std::vector<NodoTexto> LectorXml::leerContenido(bool unir, qint64 linea, qint64 columna)
{
    std::vector<NodoTexto> nodos;
    QString literal;
    // Normalizes the collected text and parses it into pieces; syntax errors use the enclosing
    // element's position, since the reader has already moved past the text.
    auto cerrarLiteral = [&] {
        const QString normal = Normalizar(literal);
        literal.clear();
        if (normal.isEmpty())
            return;
        try {
            for (const Trozo& t : LeerTrozos(normal)) {
                NodoTexto n;
                n.trozo = t;
                nodos.push_back(std::move(n));
            }
        } catch (const ErrorSintaxis& e) {
            err::Lanzar(err::PlantillaMalFormada,
                        {m_nombre, QString::number(linea), QString::number(columna), e.mensaje});
        }
    };
    // Serves both si and parte: each becomes a Si node with its own cuando condition and
    // recursively read content.
    auto parte = [&](const char* atributos) {
        permitir({atributos});
        NodoTexto n;
        n.tipo = NodoTexto::Tipo::Si;
        n.cuando = condicion("cuando");
        n.hijos = leerContenido(false, m_xml.lineNumber(), m_xml.columnNumber() + 1);
        return n;
    };
    // Nested elements are consumed by their own recursive call or by sinHijos, so the first end
    // tag met here is this element's own.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isCharacters()) {
            if (unir && !m_xml.isWhitespace())
                fallo(QStringLiteral("dentro de «unir» solo puede haber elementos «parte»."));
            if (!unir)
                literal += m_xml.text();
        } else if (m_xml.isStartElement()) {
            const auto n = m_xml.name();
            // Inside unir only parte is allowed, and outside it parte is refused.
            if (unir != (n == QLatin1String("parte")))
                fallo(unir ? QStringLiteral("dentro de «unir» solo puede haber elementos «parte».")
                           : QStringLiteral("«%1» no puede estar aquí: un texto tiene texto, «br», «si» y «unir».")
                                 .arg(n));
            if (n == QLatin1String("br")) {
                // A break joins the running literal instead of closing it, so the text around it
                // stays one run for Normalizar.
                literal += QChar(0x2028);
                // Consumes the br end tag, which the loop would otherwise take as the end of the
                // text.
                sinHijos();
            } else if (n == QLatin1String("parte")) {
                // Only reached inside unir, where no literal text collects, so nothing needs
                // closing first.
                nodos.push_back(parte("cuando"));
            } else if (n == QLatin1String("si")) {
                // Closing the literal first keeps nodes in document order.
                cerrarLiteral();
                nodos.push_back(parte("cuando"));
            } else if (n == QLatin1String("unir")) {
                cerrarLiteral();
                permitir({"con", "ultimo"});
                NodoTexto u;
                u.tipo = NodoTexto::Tipo::Unir;
                u.separador = texto("con", true);
                u.ultimo = texto("ultimo");
                u.hijos = leerContenido(true, m_xml.lineNumber(), m_xml.columnNumber() + 1);
                nodos.push_back(std::move(u));
            } else {
                fallo(QStringLiteral("«%1» no puede estar aquí: un texto tiene texto, «br», «si» y «unir».").arg(n));
            }
        } else if (m_xml.isEndElement()) {
            break;
        }
    }
    // Text after the last child is closed once the end tag is reached.
    cerrarLiteral();
    return nodos;
}

ElementoLinea LectorXml::leerLinea()
{
    permitir({"x1", "y1", "x2", "y2", "grosor"});
    ElementoLinea l;
    // All four coordinates are required; grosor defaults to ElementoLinea's own value.
    l.linea = QLineF(numero("x1", 0, true), numero("y1", 0, true), numero("x2", 0, true), numero("y2", 0, true));
    l.grosor = numero("grosor", l.grosor);
    sinHijos();
    return l;
}

ElementoCaja LectorXml::leerCaja()
{
    permitir({"x", "y", "ancho", "alto", "grosor"});
    ElementoCaja c;
    // A box, unlike a text, must give its height.
    c.caja = caja();
    c.grosor = numero("grosor", c.grosor);
    sinHijos();
    return c;
}

ElementoImagen LectorXml::leerImagen()
{
    permitir({"x", "y", "ancho", "alto", "archivo"});
    ElementoImagen i;
    i.caja = caja();
    i.archivo = texto("archivo", true).trimmed();
    // The file is looked up in the template's folder without regard to case; an empty result is
    // taken as not found.
    const QString ruta = os::FindFileCaseInsensitive(m_carpeta, i.archivo);
    QImageReader lector(ruta);
    // Decoded now, so a missing or unreadable image fails the whole template with the name as
    // written.
    if (ruta.isEmpty() || !lector.read(&i.imagen))
        err::Lanzar(err::Imagen, {i.archivo});
    sinHijos();
    return i;
}

} // namespace

Plantilla LeerPlantilla(const QString& ruta)
{
    QFile archivo(ruta);
    // A missing path or a directory is reported as not found, before any open is tried.
    if (!QFileInfo(ruta).isFile())
        err::Lanzar(err::PlantillaNoEncontrada, {ruta});
    if (!archivo.open(QIODevice::ReadOnly))
        err::Lanzar(err::PlantillaIlegible, {ruta, os::FileErrorText(archivo, errno)});
    const QByteArray xml = archivo.readAll();
    // A read failure after a successful open is reported like an open failure.
    if (archivo.error() != QFileDevice::NoError)
        err::Lanzar(err::PlantillaIlegible, {ruta, os::FileErrorText(archivo, errno)});
    // The file's absolute folder is where images are sought.
    return LeerPlantillaDeTexto(xml, ruta, QFileInfo(ruta).absolutePath());
}

Plantilla LeerPlantillaDeTexto(const QByteArray& xml, const QString& nombre, const QString& carpeta)
{
    // nombre is used for messages and Plantilla::archivo; carpeta is used only for images.
    return LectorXml(xml, nombre, carpeta).leer();
}

} // namespace report
