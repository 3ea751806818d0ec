#include "platform/report/ComposicionTexto.h"

#include "platform/report/MetricasTexto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace report {

namespace {

constexpr double kPasoPuntos = 0.5;
const QString kPuntos = QStringLiteral("…");

struct Linea {
    QString texto;
    double ancho = 0;
    int espacios = 0;
    bool finParrafo = false;
};

bool EsBlanco(QChar c)
{
    return c == u' ';
}

// A line to write on by hand, as a document leaves for a fact it lacks
// ("______", "______,"): underscores, and a sign after them at most.
bool EsRaya(QStringView palabra)
{
    qsizetype n = 0;
    while (n < palabra.size() && palabra[n] == u'_')
        ++n;
    return n >= 3 && palabra.size() - n <= 1;
}

// Underscores a line may take at its end before a line to write on that
// does not fit there: fewer and the line keeps its spacing as it is.
constexpr qsizetype kRayaMinima = 3;

// Breaks a text into lines. Work is linear in the length of the text, and
// stops once `limite` lines are known to be too few, so a text cut to a
// fixed box costs the same whatever its length.
class Compositor {
public:
    // `justificado`: the lines will be spread to the box's width.
    Compositor(const EstiloTexto& estilo, double ancho, MetricasTexto& m, std::size_t limite,
               bool justificado = false)
        : m_estilo(estilo)
        , m_ancho(ancho)
        , m_m(m)
        , m_espacio(m.ancho(estilo, QStringLiteral(" ")))
        , m_limite(limite)
        , m_justificado(justificado)
    {
    }

    // The lines, at most `limite` + 1 of them (one more than the limit says
    // the text does not fit).
    std::vector<Linea> componer(QStringView texto)
    {
        qsizetype i = 0;
        const qsizetype n = texto.size();
        while (i <= n && !lleno()) {
            const qsizetype salto = texto.indexOf(u'\n', i);
            const qsizetype fin = salto < 0 ? n : salto;
            parrafo(texto.mid(i, fin - i));
            cerrarLinea(true);
            i = fin + 1;
        }
        if (m_lineas.size() > m_limite + 1)
            m_lineas.resize(m_limite + 1);
        return std::move(m_lineas);
    }

private:
    bool lleno() const { return m_lineas.size() > m_limite; }

    void parrafo(QStringView p)
    {
        qsizetype i = 0;
        while (i < p.size() && !lleno()) {
            while (i < p.size() && EsBlanco(p[i]))
                ++i;
            qsizetype j = i;
            while (j < p.size() && !EsBlanco(p[j]))
                ++j;
            if (j > i)
                anadirPalabra(p.mid(i, j - i));
            i = j;
        }
    }

    void anadirPalabra(QStringView palabra)
    {
        // A word far wider than any box is not measured whole.
        const double ancho = palabra.size() > 4 * MetricasTexto::kLargoEnCache ? std::numeric_limits<double>::max()
                                                                                : m_m.ancho(m_estilo, palabra);
        if (!m_actual.texto.isEmpty() && m_actual.ancho + m_espacio + ancho <= m_ancho + kHolgura) {
            m_actual.texto += u' ';
            m_actual.texto += palabra;
            m_actual.ancho += m_espacio + ancho;
            ++m_actual.espacios;
            return;
        }
        if (!m_actual.texto.isEmpty()) {
            if (m_justificado && EsRaya(palabra))
                rellenarConRaya();
            cerrarLinea(false);
        }
        if (ancho <= m_ancho + kHolgura) {
            m_actual = {palabra.toString(), ancho, 0, false};
            return;
        }
        partirPalabra(palabra);
    }

    // A justified line that a line to write on does not fit after ends
    // with the start of that line, underscores up to the box's edge, rather
    // than spreading its few words apart ("…bautismo el día ____" and the
    // whole line to write on below): the blank only grows, so what is to be
    // written keeps at least its room.
    void rellenarConRaya()
    {
        const double hueco = m_ancho - m_actual.ancho - m_espacio;
        const double raya = m_m.anchoCaracter(m_estilo, u'_');
        if (hueco <= 0 || raya <= 0 || hueco / raya < double(kRayaMinima))
            return;
        const QString rayas(qsizetype(hueco / raya) + 1, u'_');
        const qsizetype n = CuantosCaben(m_m, m_estilo, rayas, hueco);
        if (n < kRayaMinima || m_m.ancho(m_estilo, rayas.left(n)) > hueco + kHolgura)
            return;
        m_actual.texto += u' ';
        m_actual.texto += rayas.left(n);
        m_actual.ancho += m_espacio + m_m.ancho(m_estilo, rayas.left(n));
        ++m_actual.espacios;
    }

    // A word wider than the box goes onto as many lines as it needs, each
    // holding as many letters as fit.
    void partirPalabra(QStringView palabra)
    {
        while (!palabra.isEmpty() && !lleno()) {
            const qsizetype n = CuantosCaben(m_m, m_estilo, palabra, m_ancho);
            const QStringView trozo = palabra.left(n);
            m_actual = {trozo.toString(), m_m.ancho(m_estilo, trozo), 0, false};
            palabra = palabra.mid(n);
            if (!palabra.isEmpty())
                cerrarLinea(false);
        }
    }

    void cerrarLinea(bool finParrafo)
    {
        m_actual.finParrafo = finParrafo;
        m_lineas.push_back(std::move(m_actual));
        m_actual = {};
    }

public:
    // How many letters of `texto`, from its start, fit in `ancho` (one at
    // least): estimated from the letters' own advances, then measured and
    // corrected a letter at a time, so only about a line's worth of text is
    // ever measured.
    static qsizetype CuantosCaben(MetricasTexto& m, const EstiloTexto& estilo, QStringView texto, double ancho)
    {
        double suma = 0;
        qsizetype n = 0;
        while (n < texto.size()) {
            const double a = m.anchoCaracter(estilo, texto[n]);
            if (n > 0 && suma + a > ancho + kHolgura)
                break;
            suma += a;
            ++n;
        }
        while (n > 1 && m.ancho(estilo, texto.left(n)) > ancho + kHolgura)
            --n;
        while (n < texto.size() && m.ancho(estilo, texto.left(n + 1)) <= ancho + kHolgura)
            ++n;
        return n;
    }

private:
    const EstiloTexto& m_estilo;
    double m_ancho;
    MetricasTexto& m_m;
    double m_espacio;
    std::size_t m_limite;
    bool m_justificado;
    Linea m_actual;
    std::vector<Linea> m_lineas;
};

// The last line kept of a cut text, shortened until it fits with "…".
void Recortar(Linea& linea, const EstiloTexto& estilo, double ancho, MetricasTexto& m)
{
    const double puntos = m.ancho(estilo, kPuntos);
    const qsizetype n = linea.texto.isEmpty()
                            ? 0
                            : Compositor::CuantosCaben(m, estilo, linea.texto, std::max(0.0, ancho - puntos));
    QString t = linea.texto.left(n);
    if (!t.isEmpty() && m.ancho(estilo, t + kPuntos) > ancho + kHolgura)
        t.chop(1);
    linea.texto = t.trimmed() + kPuntos;
    linea.ancho = m.ancho(estilo, linea.texto);
    linea.espacios = 0;
    linea.finParrafo = true;
}

std::size_t LineasQueCaben(double alto, double altoLinea)
{
    return std::max<std::size_t>(1, std::size_t(std::floor(alto / altoLinea + 0.01)));
}

TextoCompuesto Disponer(std::span<const Linea> lineas, const EstiloTexto& estilo, Alineacion alineacion,
                        double ancho, double alto, bool crece, MetricasTexto& m)
{
    TextoCompuesto c;
    c.estilo = estilo;
    const double altoLinea = m.altoLinea(estilo);
    const double ascenso = m.ascenso(estilo);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const Linea& l = lineas[i];
        if (l.texto.isEmpty())
            continue;
        TextoPagina t;
        t.texto = l.texto;
        t.estilo = estilo;
        t.alto = altoLinea;
        t.ancho = l.ancho;
        t.abreParrafo = i == 0 || lineas[i - 1].finParrafo;
        t.cierraParrafo = l.finParrafo;
        double x = 0;
        if (alineacion == Alineacion::Centro)
            x = (ancho - l.ancho) / 2;
        else if (alineacion == Alineacion::Derecha)
            x = ancho - l.ancho;
        else if (alineacion == Alineacion::Justificado && !l.finParrafo && l.espacios > 0) {
            t.espaciado = (ancho - l.ancho) / l.espacios;
            t.ancho = ancho;
        }
        t.origen = QPointF(x, double(i) * altoLinea + ascenso);
        c.lineas.push_back(std::move(t));
    }
    c.alto = double(lineas.size()) * altoLinea;
    if (crece)
        c.alto = std::max(c.alto, alto);
    return c;
}

// The text on one line however wide, as the line breaking sets it (kept
// for short texts without a line break; nullopt for others). When it fits
// the box, every word fitted as the line grew, so the breaking would give
// this very line.
std::optional<Linea> LineaEntera(const QString& texto, const EstiloTexto& estilo, MetricasTexto& m)
{
    if (texto.size() > MetricasTexto::kLargoEnCache || texto.contains(u'\n'))
        return std::nullopt;
    if (const MetricasTexto::LineaEntera* l = m.lineaGuardada(estilo, texto))
        return Linea{l->texto, l->ancho, l->espacios, true};
    std::vector<Linea> lineas = Compositor(estilo, std::numeric_limits<double>::max(), m, 1).componer(texto);
    m.guardarLinea(estilo, texto, {lineas.front().texto, lineas.front().ancho, lineas.front().espacios});
    return std::move(lineas.front());
}

} // namespace

TextoCompuesto ComponerTexto(const QString& texto, const EstiloTexto& estilo, Alineacion alineacion, double ancho,
                             double alto, bool crece, double puntosMinimos, MetricasTexto& m)
{
    // One line that fits is set so at its own size whether the text may
    // grow, shrink or be cut.
    if (const std::optional<Linea> linea = LineaEntera(texto, estilo, m); linea && linea->ancho <= ancho + kHolgura)
        return Disponer({&*linea, 1}, estilo, alineacion, ancho, alto, crece, m);
    // A text that may shrink takes the largest size, in half points down to
    // its floor, at which it fits the lines of its box.
    if (puntosMinimos > 0 && puntosMinimos < estilo.puntos) {
        EstiloTexto e = estilo;
        for (double puntos = estilo.puntos;; puntos = std::max(puntosMinimos, puntos - kPasoPuntos)) {
            e.puntos = puntos;
            const std::size_t caben = LineasQueCaben(alto, m.altoLinea(e));
            const std::vector<Linea> lineas =
                Compositor(e, ancho, m, caben, alineacion == Alineacion::Justificado).componer(texto);
            if (lineas.size() <= caben)
                return Disponer(lineas, e, alineacion, ancho, alto, crece, m);
            if (puntos <= puntosMinimos)
                break;
        }
        // Not even the floor fits: a growing text wraps at its own size, a
        // fixed one is cut at the floor, where most of it shows.
        if (!crece)
            return ComponerTexto(texto, e, alineacion, ancho, alto, false, 0, m);
    }

    const std::size_t caben = LineasQueCaben(alto, m.altoLinea(estilo));
    std::vector<Linea> lineas =
        Compositor(estilo, ancho, m, crece ? std::numeric_limits<std::size_t>::max() - 1 : caben,
                   alineacion == Alineacion::Justificado)
            .componer(texto);
    if (!crece && lineas.size() > caben) {
        lineas.resize(caben);
        Recortar(lineas.back(), estilo, ancho, m);
    }
    return Disponer(lineas, estilo, alineacion, ancho, alto, crece, m);
}

} // namespace report
