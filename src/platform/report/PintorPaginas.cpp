#include "platform/report/PintorPaginas.h"

#include "platform/report/MetricasTexto.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

namespace report {

namespace {

struct ClaveTexto {
    EstiloTexto estilo;
    double espaciado = 0;
    QString texto;
    bool operator==(const ClaveTexto&) const = default;
};

size_t qHash(const ClaveTexto& c, size_t semilla = 0)
{
    return qHashMulti(semilla, c.estilo, c.espaciado, c.texto);
}

// A text's letters as shaped for the device, placed from its baseline's
// start. Kept once the text is drawn a second time: most texts of a long
// print are either on every page or on one only.
struct Forma {
    bool vista = true; // drawn once, not shaped yet
    QList<QGlyphRun> letras;
    double ascenso = 0; // device dots from the top of the line to its baseline
};

// Whether the text is drawn alike by a text layout: control characters
// (a tab's stop, say) are the painter's own to draw.
bool SeGuarda(const QString& texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return false;
    return !texto.isEmpty();
}

} // namespace

struct PintorPaginas::Datos {
    Datos(QPainter& p, double ppm) : m_p(p), m_ppm(ppm) {}

    void pintar(const Pagina& pagina)
    {
        m_p.save();
        // The painter starts every page anew: its font and pen are set again.
        m_grosor = -1;
        m_conFuente = false;
        for (const ImagenPagina& i : pagina.imagenes)
            m_p.drawImage(escalar(i.caja), i.imagen);
        m_p.setBrush(Qt::NoBrush);
        for (const CajaPagina& c : pagina.cajas) {
            pluma(c.grosor);
            m_p.drawRect(escalar(c.caja));
        }
        for (const LineaPagina& l : pagina.lineas) {
            pluma(l.grosor);
            m_p.drawLine(QLineF(l.linea.p1() * m_ppm, l.linea.p2() * m_ppm));
        }
        m_p.setPen(Qt::black);
        for (const TextoPagina& t : pagina.textos)
            texto(t);
        m_p.restore();
    }

private:
    QRectF escalar(const QRectF& r) const { return QRectF(r.topLeft() * m_ppm, r.size() * m_ppm); }

    void pluma(double grosor)
    {
        if (grosor == m_grosor)
            return;
        m_grosor = grosor;
        QPen pen(Qt::black, grosor * m_ppm);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        m_p.setPen(pen);
    }

    void texto(const TextoPagina& t)
    {
        if (m_estilo != t.estilo || m_espaciado != t.espaciado || !m_conFuente) {
            auto it = m_fuentes.constFind(t.estilo);
            if (it == m_fuentes.constEnd())
                it = m_fuentes.insert(t.estilo, MetricasTexto::Fuente(t.estilo));
            QFont f = *it;
            if (t.espaciado != 0)
                f.setWordSpacing(t.espaciado * m_ppm);
            m_p.setFont(f);
            m_estilo = t.estilo;
            m_espaciado = t.espaciado;
            m_conFuente = true;
        }
        const QPointF origen = t.origen * m_ppm;
        if (const Forma* forma = formaDe(t)) {
            const QPointF arriba = origen - QPointF(0, forma->ascenso);
            for (const QGlyphRun& letras : forma->letras)
                m_p.drawGlyphRun(arriba, letras);
            return;
        }
        m_p.drawText(origen, t.texto);
    }

    // The shaped letters of a text drawn before, or null: the painter shapes
    // it this time. Whether a text can be kept is decided once, when it is
    // met again; one that cannot stays known, with no letters.
    const Forma* formaDe(const TextoPagina& t)
    {
        ClaveTexto clave{t.estilo, t.espaciado, t.texto};
        auto it = m_formas.find(clave);
        if (it == m_formas.end()) {
            if (m_formas.size() >= kFormasMaximas)
                olvidar();
            m_formas.insert(std::move(clave), Forma{});
            return nullptr;
        }
        if (it->vista) {
            it->vista = false;
            if (SeGuarda(t.texto))
                darForma(t.texto, *it);
        }
        return it->letras.isEmpty() ? nullptr : &it.value();
    }

    void darForma(const QString& texto, Forma& forma) const
    {
        QTextLayout disposicion(texto, m_p.font(), m_p.device());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        opcion.setTextDirection(m_p.layoutDirection());
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        const QTextLine linea = disposicion.createLine();
        disposicion.endLayout();
        if (!linea.isValid())
            return;
        forma.letras = disposicion.glyphRuns();
        forma.ascenso = linea.ascent();
    }

    // A full cache keeps the texts drawn more than once.
    void olvidar()
    {
        m_formas.removeIf([](const auto& par) { return par.value().vista; });
        if (m_formas.size() >= kFormasMaximas / 2)
            m_formas.clear();
    }

    QPainter& m_p;
    double m_ppm;
    double m_grosor = -1;
    QHash<EstiloTexto, QFont> m_fuentes;
    QHash<ClaveTexto, Forma> m_formas;
    EstiloTexto m_estilo;
    double m_espaciado = 0;
    bool m_conFuente = false;
};

PintorPaginas::PintorPaginas(QPainter& painter, double puntosPorMm)
    : d(std::make_unique<Datos>(painter, puntosPorMm))
{
}

PintorPaginas::~PintorPaginas() = default;

void PintorPaginas::Pintar(const Pagina& pagina)
{
    d->pintar(pagina);
}

void PintarPagina(QPainter& painter, const Pagina& pagina, double puntosPorMm)
{
    PintorPaginas(painter, puntosPorMm).Pintar(pagina);
}

QPageLayout DisposicionDe(QSizeF tamano)
{
    const QSizeF t = tamano;
    const bool apaisada = t.width() > t.height();
    const QSizeF derecha = apaisada ? t.transposed() : t;
    return QPageLayout(QPageSize(derecha, QPageSize::Millimeter), apaisada ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace report
