#include "platform/report/Maquetador.h"

#include "platform/db/JetCollation.h"
#include "platform/report/ComposicionSeccion.h"
#include "platform/report/Evaluador.h"
#include "platform/report/MetricasTexto.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kSinLimite = 1e12;
// Lines of text a closing block takes along to the next page, and lines of a
// parting section left on either side of a cut.
constexpr std::size_t kLineasConCierre = 2;
constexpr std::size_t kLineasPorLado = 2;
// Lines whose tops lie closer than this are one line (texts side by side).
constexpr double kMismaLinea = 0.3;

// A stretch of a block, from `desde` down to the next one: a section as it
// was placed (or the rest of one). Its lines may part across pages
// (`partir`); a section kept with the one before it (`pegada`) is never
// cut from it.
struct Zona {
    double desde = 0;
    bool partir = false;
    bool pegada = false;
};

// Where a unit (a section and those kept with it) begins on the open page:
// the sizes of the page's lists before it, its height there, whether the
// page held anything before it, and its zones, from its top.
struct Tramo {
    std::size_t textos = 0, lineas = 0, cajas = 0, imagenes = 0, pendientes = 0;
    double y = 0;
    bool conContenido = false;
    std::vector<Zona> zonas;
};

// The tops of the distinct lines of `textos[desde..]` lying above `hasta`, in order.
std::vector<double> TopesDeLineas(const std::vector<TextoPagina>& textos, std::size_t desde, double hasta,
                                  MetricasTexto& m)
{
    std::vector<double> topes;
    for (std::size_t i = desde; i < textos.size(); ++i) {
        const double arriba = textos[i].origen.y() - m.ascenso(textos[i].estilo);
        if (arriba < hasta - kHolgura)
            topes.push_back(arriba);
    }
    std::sort(topes.begin(), topes.end());
    topes.erase(std::unique(topes.begin(), topes.end(), [](double a, double b) { return b - a < kMismaLinea; }),
                topes.end());
    return topes;
}

// The cuts that would leave one line of a paragraph alone: under its first
// line and above its last, when it has more. A memo of margin notes is one
// text with a paragraph per note, so the section's own count of lines would
// let a break part a short note one line per sheet.
std::vector<double> CortesQueDejanLineaSola(const std::vector<TextoPagina>& textos, MetricasTexto& m)
{
    std::vector<double> cortes;
    for (const TextoPagina& t : textos) {
        const double arriba = t.origen.y() - m.ascenso(t.estilo);
        if (t.abreParrafo && !t.cierraParrafo)
            cortes.push_back(arriba + t.alto);
        if (t.cierraParrafo && !t.abreParrafo)
            cortes.push_back(arriba);
    }
    std::sort(cortes.begin(), cortes.end());
    return cortes;
}

bool Contiene(const std::vector<double>& ordenados, double y)
{
    const auto i = std::lower_bound(ordenados.begin(), ordenados.end(), y - kMismaLinea);
    return i != ordenados.end() && *i < y + kMismaLinea;
}

// Where a block may be cut to fill a page: between two of its zones (never
// above a zone kept with the one before), and inside a zone that parts,
// between two of its lines with at least two of them on either side, and
// two of the paragraph's when the cut falls inside one.
std::vector<double> Cortes(const Bloque& b, const std::vector<Zona>& zonas, MetricasTexto& m)
{
    const std::vector<double> topes = TopesDeLineas(b.contenido.textos, 0, kSinLimite, m);
    const std::vector<double> vedados = CortesQueDejanLineaSola(b.contenido.textos, m);
    std::vector<double> cortes;
    for (std::size_t i = 0; i < zonas.size(); ++i) {
        const double desde = zonas[i].desde;
        const double hasta = i + 1 < zonas.size() ? zonas[i + 1].desde : kSinLimite;
        if (desde > kHolgura && !zonas[i].pegada)
            cortes.push_back(desde);
        if (!zonas[i].partir)
            continue;
        std::vector<double> propias;
        for (double t : topes) {
            if (t > desde - kHolgura && t < hasta - kHolgura)
                propias.push_back(t);
        }
        for (std::size_t j = kLineasPorLado; j + kLineasPorLado <= propias.size(); ++j) {
            if (!Contiene(vedados, propias[j]))
                cortes.push_back(propias[j]);
        }
    }
    return cortes;
}

// The zones of what is left of a block once its first `alto` millimetres
// are placed: the zone the cut fell in starts the rest.
std::vector<Zona> Resto(const std::vector<Zona>& zonas, double alto)
{
    std::vector<Zona> resto;
    for (std::size_t i = 0; i < zonas.size(); ++i) {
        const bool siguienteDespues = i + 1 == zonas.size() || zonas[i + 1].desde > alto + kHolgura;
        if (zonas[i].desde > alto - kHolgura || siguienteDespues) {
            Zona z = zonas[i];
            z.desde = std::max(0.0, z.desde - alto);
            resto.push_back(z);
        }
    }
    return resto;
}

// `b` under `a`, as one block.
Bloque Apilar(Bloque a, const Bloque& b)
{
    b.ColocarEn(a.contenido, 0, a.alto);
    a.alto += b.alto;
    return a;
}

// The open page: what it holds so far and where it stands.
struct EstadoPagina {
    int numero = 0;        // from 1
    int primeraFila = -1;  // the row its header shows
    int ultimaFila = -1;   // the last row placed on it: its footer shows it
    bool cabeceraReservada = false;
    bool conContenido = false;
    bool conDetalle = false;
};

class Maquetador {
public:
    Maquetador(const Plantilla& p, DatosInforme* datos, const TablaFormulas& formulas, const OpcionesMaquetacion& o);
    DocumentoInforme maquetar();

private:
    static double Lado(double dado, double propio) { return dado > kHolgura ? dado : propio; }
    double fondoCuerpo() const { return m_p.pagina.height() - m_margenes.bottom() - m_reservaPie; }

    void nuevaPagina(bool numeracionPropia = false);
    void cerrarPagina();
    void reservarCabecera();
    std::vector<Bloque> continuaciones();
    void colocarContinuaciones();
    double altoBanda(const BandaEnlazada& banda, const Contexto& c, bool contarDeCampos) const;
    double cuerpoNuevo();
    void colocar(Bloque bloque, std::vector<Zona> zonas, double cabeza = kSinLimite);
    void colocarConAnterior(const Bloque& bloque);
    void poner(Bloque&& bloque);
    double topeDeCorte(const Bloque& bloque, double cabeza) const;
    Tramo marcarTramo(std::vector<Zona> zonas) const;
    Bloque retirarHasta(const Tramo& t);
    void colocarSeccion(const SeccionEnlazada& s, const Contexto& c);
    void colocarBanda(const BandaEnlazada& banda, const Contexto& c);
    void colocarDetalle(const Contexto& c);
    void colocarEnCelda(const Contexto& c);
    void colocarFijas(const BandaEnlazada& banda, const Contexto& c, double y);
    void marcarFila();
    void recorrerFilas();
    bool distintos(int columna, int a, int b);
    bool distintos(const std::vector<int>& columnas, int a, int b);
    bool empiezaGrupo(std::size_t g, int fila);
    Contexto contexto(int fila, int nivelSuma = -1) const;

    const Plantilla& m_p;
    DatosInforme* m_datos;
    MetricasTexto& m_m;
    Evaluador m_ev;
    OpcionesMaquetacion m_o;
    QMarginsF m_margenes;

    BandaEnlazada m_cabeceraInforme, m_cabeceraPagina, m_detalle, m_pieInforme, m_piePagina;
    std::vector<BandaEnlazada> m_cabecerasGrupo, m_continuacionesGrupo, m_piesGrupo;
    std::vector<std::vector<int>> m_columnasGrupo; // the key's columns of each group

    DocumentoInforme m_documento;
    Pagina m_pagina;
    EstadoPagina m_estado;
    bool m_hayPagina = false;
    double m_y = 0;
    double m_reservaPie = 0;
    std::vector<Tramo> m_tramos; // the units on the open page since its headers
    std::size_t m_gruposAbiertos = 0; // groups whose header is placed and footer not yet
    int m_filaActual = -1;
    bool m_enCabeceraInforme = false;
    int m_celda = 0;        // next label cell on this page
    int m_celdasPagina = 0; // cells this page holds
    double m_origenCeldas = 0;
};

Maquetador::Maquetador(const Plantilla& p, DatosInforme* datos, const TablaFormulas& formulas,
                       const OpcionesMaquetacion& o)
    : m_p(p)
    , m_datos(datos)
    , m_m(MetricasTexto::Compartidas())
    , m_ev(p, datos, formulas, o.fecha)
    , m_o(o)
    , m_margenes(Lado(o.margenes.left(), p.margenes.left()), Lado(o.margenes.top(), p.margenes.top()),
                 Lado(o.margenes.right(), p.margenes.right()), Lado(o.margenes.bottom(), p.margenes.bottom()))
    , m_documento(o.titulo, p.pagina)
{
    m_documento.setAvisoTerminadas(o.avisoTerminadas);
    const bool celdas = p.cuadricula.has_value();
    m_cabeceraInforme = EnlazarBanda(p.cabeceraInforme, m_ev, {true, false, false}, m_m);
    m_cabeceraPagina = EnlazarBanda(p.cabeceraPagina, m_ev, {false, true, false}, m_m);
    m_detalle = EnlazarBanda(p.detalle, m_ev, {!celdas, false, false}, m_m);
    m_pieInforme = EnlazarBanda(p.pieInforme, m_ev, {true, false, true}, m_m);
    m_piePagina = EnlazarBanda(p.piePagina, m_ev, {false, true, false}, m_m);
    for (const Grupo& g : p.grupos) {
        m_cabecerasGrupo.push_back(EnlazarBanda(g.cabecera, m_ev, {true, false, false}, m_m));
        m_continuacionesGrupo.push_back(
            EnlazarBanda(g.repiteCabecera ? g.cabecera : g.continuacion, m_ev, {true, false, false}, m_m));
        m_piesGrupo.push_back(EnlazarBanda(g.pie, m_ev, {true, false, true}, m_m));
        std::vector<int> columnas{m_ev.EnlazarCampoDeGrupo(g.campo).columna};
        for (const Trozo& t : g.mas)
            columnas.push_back(m_ev.EnlazarCampoDeGrupo(t).columna);
        m_columnasGrupo.push_back(std::move(columnas));
    }
}

Contexto Maquetador::contexto(int fila, int nivelSuma) const
{
    Contexto c;
    c.fila = fila;
    c.nivelSuma = nivelSuma;
    c.pagina = m_estado.numero;
    c.paginas = -1;
    return c;
}

double Maquetador::altoBanda(const BandaEnlazada& banda, const Contexto& c, bool contarDeCampos) const
{
    double alto = 0;
    for (const SeccionEnlazada& s : banda) {
        const bool deCampo = s.si.activa && (!s.si.formula || !s.si.o.empty());
        if ((deCampo && contarDeCampos) || m_ev.Cumple(s.si, c))
            alto += AltoFijo(*s.seccion, m_m);
    }
    return alto;
}

// Sections of a page header or footer, one under another from `y`.
void Maquetador::colocarFijas(const BandaEnlazada& banda, const Contexto& c, double y)
{
    for (const SeccionEnlazada& s : banda) {
        if (!m_ev.Cumple(s.si, c))
            continue;
        ComponerSeccion(s, m_ev, c, m_m).ColocarEn(m_pagina, m_margenes.left(), y);
        y += AltoFijo(*s.seccion, m_m);
    }
}

// The page's footer shows its last row, which the rows read since may have
// left behind: it is kept until the page is closed.
void Maquetador::marcarFila()
{
    if (m_estado.ultimaFila == m_filaActual)
        return;
    if (m_datos) {
        m_datos->principal.Soltar(m_estado.ultimaFila);
        m_datos->principal.Retener(m_filaActual);
    }
    m_estado.ultimaFila = m_filaActual;
}

void Maquetador::cerrarPagina()
{
    const Contexto c = contexto(m_estado.ultimaFila);
    colocarFijas(m_piePagina, c, m_p.pagina.height() - m_margenes.bottom() - altoBanda(m_piePagina, c, false));
    m_documento.Anadir(m_pagina);
    m_pagina = Pagina();
    if (m_datos)
        m_datos->principal.Soltar(m_estado.ultimaFila);
}

void Maquetador::nuevaPagina(bool numeracionPropia)
{
    if (m_hayPagina)
        cerrarPagina();
    m_tramos.clear();
    m_hayPagina = true;
    if (numeracionPropia) {
        m_documento.EmpezarNumeracion();
        m_estado.numero = 0;
    }
    m_estado = {m_estado.numero + 1, m_filaActual, m_filaActual, false, false, false};
    if (m_datos)
        m_datos->principal.Retener(m_filaActual);
    m_y = m_margenes.top();
    m_celda = 0;
    m_celdasPagina = 0;
    // The footer's room is kept whatever the rows on the page turn out to
    // be: sections shown by a field count as shown.
    m_reservaPie = altoBanda(m_piePagina, contexto(m_filaActual), true);
    // On the first page the report header comes before the page header.
    if (!m_enCabeceraInforme || m_estado.numero > 1)
        reservarCabecera();
    colocarContinuaciones();
}

void Maquetador::reservarCabecera()
{
    if (m_estado.cabeceraReservada)
        return;
    m_estado.cabeceraReservada = true;
    m_tramos.clear();
    const Contexto c = contexto(m_estado.primeraFila);
    colocarFijas(m_cabeceraPagina, c, m_y);
    m_y += altoBanda(m_cabeceraPagina, c, false);
}

// The continuation headings of the groups the row being laid out goes on
// with, outermost first.
std::vector<Bloque> Maquetador::continuaciones()
{
    const Contexto c = contexto(m_filaActual);
    std::vector<Bloque> bloques;
    for (std::size_t g = 0; g < m_gruposAbiertos; ++g) {
        for (const SeccionEnlazada& s : m_continuacionesGrupo[g]) {
            if (m_ev.Cumple(s.si, c))
                bloques.push_back(ComponerSeccion(s, m_ev, c, m_m));
        }
    }
    return bloques;
}

// They are not the page's content: a section that does not fit under them
// is cut there rather than sent on again.
void Maquetador::colocarContinuaciones()
{
    for (const Bloque& b : continuaciones()) {
        b.ColocarEn(m_pagina, m_margenes.left(), m_y);
        m_y += b.alto;
    }
}

// The room a new page gives the body, under its header and continuation headings.
double Maquetador::cuerpoNuevo()
{
    double alto = fondoCuerpo() - m_margenes.top() - altoBanda(m_cabeceraPagina, contexto(m_filaActual), false);
    for (const Bloque& b : continuaciones())
        alto -= b.alto;
    return alto;
}

void Maquetador::poner(Bloque&& bloque)
{
    const double y = m_y;
    m_y += bloque.alto;
    std::move(bloque).ColocarEn(m_pagina, m_margenes.left(), y);
    m_estado.conContenido = true;
    marcarFila();
}

// Where a block may be cut at the lowest so that the last two lines of its
// first `cabeza` millimetres go on with what follows them (one, when it has
// only one).
double Maquetador::topeDeCorte(const Bloque& bloque, double cabeza) const
{
    if (cabeza >= kSinLimite)
        return kSinLimite;
    const std::vector<double> topes = TopesDeLineas(bloque.contenido.textos, 0, cabeza, m_m);
    if (topes.empty())
        return 0;
    return topes[topes.size() - std::min(topes.size(), kLineasConCierre)];
}

Tramo Maquetador::marcarTramo(std::vector<Zona> zonas) const
{
    return {m_pagina.textos.size(),
            m_pagina.lineas.size(),
            m_pagina.cajas.size(),
            m_pagina.imagenes.size(),
            m_pagina.pendientes.size(),
            m_y,
            m_estado.conContenido,
            std::move(zonas)};
}

// Takes what was laid from the mark on back off the open page, as it was laid there.
Bloque Maquetador::retirarHasta(const Tramo& t)
{
    const QPointF desde(-m_margenes.left(), -t.y);
    Bloque b;
    b.alto = m_y - t.y;
    for (std::size_t i = t.textos; i < m_pagina.textos.size(); ++i) {
        TextoPagina c = m_pagina.textos[i];
        c.origen += desde;
        b.contenido.textos.push_back(std::move(c));
    }
    for (std::size_t i = t.lineas; i < m_pagina.lineas.size(); ++i)
        b.contenido.lineas.push_back({m_pagina.lineas[i].linea.translated(desde), m_pagina.lineas[i].grosor});
    for (std::size_t i = t.cajas; i < m_pagina.cajas.size(); ++i)
        b.contenido.cajas.push_back({m_pagina.cajas[i].caja.translated(desde), m_pagina.cajas[i].grosor});
    for (std::size_t i = t.imagenes; i < m_pagina.imagenes.size(); ++i)
        b.contenido.imagenes.push_back({m_pagina.imagenes[i].caja.translated(desde), m_pagina.imagenes[i].imagen});
    for (std::size_t i = t.pendientes; i < m_pagina.pendientes.size(); ++i) {
        TextoPendiente p = m_pagina.pendientes[i];
        p.caja.translate(desde);
        b.contenido.pendientes.push_back(std::move(p));
    }
    m_pagina.textos.resize(t.textos);
    m_pagina.lineas.resize(t.lineas);
    m_pagina.cajas.resize(t.cajas);
    m_pagina.imagenes.resize(t.imagenes);
    m_pagina.pendientes.resize(t.pendientes);
    m_y = t.y;
    m_estado.conContenido = t.conContenido;
    return b;
}

// Places a block as one unit: whole below what the page holds when it fits;
// else cut at the lowest of its own cuts (between zones, between the lines
// of a zone that parts) that fits; else whole on the next page when it fits
// there; else cut at a line. No cut falls below the top of the last two
// lines of its first `cabeza` millimetres, so that what follows them
// (sections kept with it) never starts a page without them.
void Maquetador::colocar(Bloque bloque, std::vector<Zona> zonas, double cabeza)
{
    for (;;) {
        const double disponible = fondoCuerpo() - m_y;
        if (bloque.alto <= disponible + kHolgura) {
            m_tramos.push_back(marcarTramo(std::move(zonas)));
            poner(std::move(bloque));
            return;
        }
        const double tope = std::min(disponible, topeDeCorte(bloque, cabeza));
        double corte = 0;
        for (double c : Cortes(bloque, zonas, m_m)) {
            if (c <= tope + kHolgura)
                corte = std::max(corte, c);
        }
        if (corte <= kHolgura) {
            if (m_estado.conContenido && bloque.alto <= cuerpoNuevo() + kHolgura) {
                nuevaPagina();
                continue;
            }
            corte = tope;
        }
        Bloque resto;
        auto parte = bloque.Partir(corte, resto);
        if (!parte && m_estado.conContenido) {
            nuevaPagina();
            continue;
        }
        if (!parte && cabeza < bloque.alto) {
            // Not one line of the head goes with the rest on an empty page:
            // the rule gives way rather than the text leave the page.
            cabeza = kSinLimite;
            continue;
        }
        if (!parte) {
            // Not one line fits on an empty page: it goes whole, past the
            // bottom, rather than nowhere.
            m_tramos.push_back(marcarTramo(std::move(zonas)));
            poner(std::move(bloque));
            return;
        }
        if (resto.contenido.textos.empty() && resto.contenido.imagenes.empty() && resto.contenido.pendientes.empty()) {
            // Only blank room (and the ends of boxes) is left: the block ends
            // here, and is what a following section keeps with.
            m_tramos.push_back(marcarTramo(std::move(zonas)));
            poner(std::move(*parte));
            return;
        }
        const double altoParte = parte->alto;
        poner(std::move(*parte));
        nuevaPagina();
        zonas = Resto(zonas, altoParte);
        bloque = std::move(resto);
        cabeza -= altoParte;
    }
}

// A section kept with what comes before it: below it when it fits; else it
// goes on to the next page with at least the last two lines before it,
// taking back as many of the page's units as those lines need, which are
// then cut where they allow.
void Maquetador::colocarConAnterior(const Bloque& bloque)
{
    if (m_tramos.empty()) {
        colocar(bloque, {Zona{}});
        return;
    }
    Tramo& ultimo = m_tramos.back();
    if (bloque.alto <= fondoCuerpo() - m_y + kHolgura) {
        ultimo.zonas.push_back({m_y - ultimo.y, false, true});
        poner(Bloque(bloque));
        return;
    }
    // The lines counted are those above the sections already kept with the last unit.
    double pegado = m_y;
    for (auto z = ultimo.zonas.rbegin(); z != ultimo.zonas.rend() && z->pegada; ++z)
        pegado = ultimo.y + z->desde;
    std::size_t k = m_tramos.size() - 1;
    while (k > 0 && TopesDeLineas(m_pagina.textos, m_tramos[k].textos, pegado, m_m).size() < kLineasConCierre)
        --k;
    const Tramo inicio = m_tramos[k];
    std::vector<Zona> zonas;
    for (std::size_t j = k; j < m_tramos.size(); ++j) {
        for (Zona z : m_tramos[j].zonas) {
            z.desde += m_tramos[j].y - inicio.y;
            zonas.push_back(z);
        }
    }
    m_tramos.resize(k);
    Bloque anterior = retirarHasta(inicio);
    zonas.push_back({anterior.alto, false, true});
    colocar(Apilar(std::move(anterior), bloque), std::move(zonas), pegado - inicio.y);
}

void Maquetador::colocarSeccion(const SeccionEnlazada& s, const Contexto& c)
{
    Bloque b = ComponerSeccion(s, m_ev, c, m_m);
    if (s.seccion->conAnterior)
        colocarConAnterior(b);
    else
        colocar(std::move(b), {Zona{0, s.seccion->partir, false}});
}

void Maquetador::colocarBanda(const BandaEnlazada& banda, const Contexto& c)
{
    for (const SeccionEnlazada& s : banda) {
        if (s.relacion < 0) {
            if (m_ev.Cumple(s.si, c))
                colocarSeccion(s, c);
            continue;
        }
        if (!m_datos || c.fila < 0)
            continue;
        Contexto r = c;
        r.relacion = s.relacion;
        const DatosRelacion& relacion = m_datos->relaciones[std::size_t(s.relacion)];
        for (int fila : relacion.filasDe(m_datos->principal.valor(c.fila, relacion.columnaClave))) {
            r.filaRelacion = fila;
            if (m_ev.Cumple(s.si, r))
                colocarSeccion(s, r);
        }
    }
}

void Maquetador::colocarEnCelda(const Contexto& c)
{
    const Cuadricula& q = *m_p.cuadricula;
    if (m_celdasPagina > 0 && m_celda >= m_celdasPagina)
        nuevaPagina();
    m_tramos.clear();
    if (m_celdasPagina == 0) {
        reservarCabecera();
        m_origenCeldas = m_y;
        const double paso = q.altoCelda + q.separacionV;
        const int caben = int(std::floor((fondoCuerpo() - m_origenCeldas + q.separacionV + kHolgura) / paso));
        m_celdasPagina = q.columnas * std::clamp(caben, 1, q.filas);
    }
    const int columna = m_celda % q.columnas;
    const int fila = m_celda / q.columnas;
    const double x = m_margenes.left() + columna * (q.anchoCelda + q.separacionH);
    double y = m_origenCeldas + fila * (q.altoCelda + q.separacionV);
    auto colocarSeccion = [&](const SeccionEnlazada& s, const Contexto& ctx) {
        if (!m_ev.Cumple(s.si, ctx))
            return;
        const Bloque b = ComponerSeccion(s, m_ev, ctx, m_m);
        b.ColocarEn(m_pagina, x, y);
        y += b.alto;
    };
    for (const SeccionEnlazada& s : m_detalle) {
        if (s.relacion < 0) {
            colocarSeccion(s, c);
            continue;
        }
        Contexto r = c;
        r.relacion = s.relacion;
        const DatosRelacion& relacion = m_datos->relaciones[std::size_t(s.relacion)];
        for (int f : relacion.filasDe(m_datos->principal.valor(c.fila, relacion.columnaClave))) {
            r.filaRelacion = f;
            colocarSeccion(s, r);
        }
    }
    ++m_celda;
    m_estado.conContenido = m_estado.conDetalle = true;
    marcarFila();
    m_y = m_origenCeldas + (fila + 1) * (q.altoCelda + q.separacionV) - q.separacionV;
}

void Maquetador::colocarDetalle(const Contexto& c)
{
    if (m_p.cuadricula) {
        colocarEnCelda(c);
        return;
    }
    colocarBanda(m_detalle, c);
    m_estado.conDetalle = true;
}

// Rows belong to one group when their keys are equal in the database's own
// order (letter case and accents aside), as the sort put them.
bool Maquetador::distintos(int columna, int a, int b)
{
    const QByteArray x = m_datos->principal.valor(a, columna).toString().toUtf8();
    const QByteArray y = m_datos->principal.valor(b, columna).toString().toUtf8();
    return db::JetCollation::compare(std::string_view(x.constData(), std::size_t(x.size())),
                                     std::string_view(y.constData(), std::size_t(y.size())))
           != 0;
}

bool Maquetador::distintos(const std::vector<int>& columnas, int a, int b)
{
    return std::any_of(columnas.begin(), columnas.end(), [&](int c) { return distintos(c, a, b); });
}

// A group of level g starts at a row when the row is the first, an outer
// group starts there, or its key differs from the row before.
bool Maquetador::empiezaGrupo(std::size_t g, int fila)
{
    if (fila == 0)
        return true;
    for (std::size_t n = 0; n <= g; ++n) {
        if (distintos(m_columnasGrupo[n], fila - 1, fila))
            return true;
    }
    return false;
}

void Maquetador::recorrerFilas()
{
    if (!m_datos) {
        colocarDetalle(contexto(-1));
        return;
    }
    FilasPrincipales& filas = m_datos->principal;
    const std::size_t niveles = m_p.grupos.size();
    for (int i = 0; filas.Hay(i); ++i) {
        m_filaActual = i;
        filas.OlvidarAntesDe(i - 1);
        std::size_t primerNuevo = niveles;
        for (std::size_t g = 0; g < niveles && primerNuevo == niveles; ++g) {
            if (empiezaGrupo(g, i))
                primerNuevo = g;
        }
        m_ev.EmpezarFila(i, primerNuevo);
        m_gruposAbiertos = primerNuevo;
        // A row of its own page takes its group headers along.
        if (m_p.detalleNuevaPagina && m_estado.conDetalle)
            nuevaPagina();
        for (std::size_t g = primerNuevo; g < niveles; ++g) {
            if (m_p.grupos[g].nuevaPagina && m_estado.conContenido && i > 0)
                nuevaPagina(m_p.grupos[g].numeraPaginas);
            colocarBanda(m_cabecerasGrupo[g], contexto(i));
            m_gruposAbiertos = g + 1;
        }
        colocarDetalle(contexto(i));
        // The groups the next row does not continue end here, innermost first.
        const bool ultima = !filas.Hay(i + 1);
        std::size_t primeroQueAcaba = 0;
        if (!ultima) {
            primeroQueAcaba = niveles;
            for (std::size_t g = 0; g < niveles && primeroQueAcaba == niveles; ++g) {
                if (distintos(m_columnasGrupo[g], i, i + 1))
                    primeroQueAcaba = g;
            }
        }
        for (std::size_t g = niveles; g-- > primeroQueAcaba;) {
            colocarBanda(m_piesGrupo[g], contexto(i, int(g)));
            m_gruposAbiertos = g;
        }
    }
}

DocumentoInforme Maquetador::maquetar()
{
    m_filaActual = m_datos && m_datos->principal.Hay(0) ? 0 : -1;
    m_enCabeceraInforme = true;
    nuevaPagina();
    colocarBanda(m_cabeceraInforme, contexto(m_filaActual));
    m_enCabeceraInforme = false;
    reservarCabecera();
    recorrerFilas();
    colocarBanda(m_pieInforme, contexto(m_filaActual));
    cerrarPagina();
    m_documento.setAvisoTerminadas({});
    return std::move(m_documento);
}

} // namespace

DocumentoInforme Maquetar(const Plantilla& plantilla, DatosInforme* datos, const TablaFormulas& formulas,
                          const OpcionesMaquetacion& opciones)
{
    return Maquetador(plantilla, datos, formulas, opciones).maquetar();
}

} // namespace report
