#pragma once

// What the benches' hand-written prints draw with: a font measured as the
// report engine measures, a PDF writer drawing as the engine's painter
// draws, and the engine's page model to compare a hand loop's pages with,
// text by text (place, style, word spacing), rule by rule and box by box.

#include "platform/report/DocumentoInforme.h"
#include "platform/report/MemoriaPdf.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/ModeloPaginas.h"
#include "platform/report/PintorPaginas.h"
#include "platform/report/SalidaPdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bench {

constexpr double kMmPorPunto = 25.4 / report::MetricasTexto::kPuntosPorPulgada;
constexpr double kPuntosPorMm = report::MetricasTexto::kPuntosPorPulgada / 25.4;

// What a hand loop measures its fonts on: an image at the resolution the
// engine lays out at.
inline QImage MedidaDelMotor()
{
    QImage medida(1, 1, QImage::Format_ARGB32);
    medida.setDotsPerMeterX(qRound(report::MetricasTexto::kPuntosPorPulgada / 0.0254));
    medida.setDotsPerMeterY(medida.dotsPerMeterX());
    return medida;
}

// A font of the hand loop: the engine's settings (unhinted DejaVu measured
// at the drawing's resolution) and a memo of the widths it measured, as a
// program that measures the same few hundred texts again and again keeps.
struct LetraAMano {
    LetraAMano(report::Letra letra, double puntos, bool negrita, QPaintDevice* medida, bool cursiva = false)
        : estilo{letra, puntos, negrita, cursiva}
        , fuente(report::MetricasTexto::Fuente(estilo))
        , metricas(fuente, medida)
        , ascenso(metricas.ascent() * kMmPorPunto)
    {
    }

    double ancho(const QString& texto)
    {
        const auto it = anchos.constFind(texto);
        if (it != anchos.constEnd())
            return *it;
        const double a = metricas.horizontalAdvance(texto) * kMmPorPunto;
        anchos.insert(texto, a);
        return a;
    }

    // The text cut with "…" to its column when it is wider (never, with
    // the bench's rows: the comparison with the engine would say so).
    QString enColumna(const QString& texto, double columna)
    {
        if (ancho(texto) <= columna + report::kHolgura)
            return texto;
        return metricas.elidedText(texto, Qt::ElideRight, columna * kPuntosPorMm);
    }

    report::EstiloTexto estilo;
    QFont fuente;
    QFontMetricsF metricas;
    double ascenso;
    QHash<QString, double> anchos;
};

// A justified paragraph of `l` from `arriba`, `ancho` wide: broken into
// lines as the words fit, each line drawn whole with its blanks widened
// (the last as it is), as the engine draws it. Returns where it ends.
template <class Dibujo>
double ParrafoJustificado(Dibujo& d, LetraAMano& l, double x, double ancho, double arriba, const QString& t)
{
    const double blanco = l.ancho(QStringLiteral(" "));
    const double alto = l.metricas.lineSpacing() * kMmPorPunto;
    const QStringList palabras = t.split(u' ', Qt::SkipEmptyParts);
    double y = arriba;
    for (qsizetype i = 0; i < palabras.size();) {
        qsizetype j = i + 1;
        double usado = l.ancho(palabras[i]);
        QString linea = palabras[i];
        while (j < palabras.size() && usado + blanco + l.ancho(palabras[j]) <= ancho + report::kHolgura) {
            usado += blanco + l.ancho(palabras[j]);
            linea += u' ';
            linea += palabras[j++];
        }
        const bool ultima = j == palabras.size();
        d.texto(l, x, y + l.ascenso, linea, ultima || j - i == 1 ? 0 : (ancho - usado) / double(j - i - 1));
        y += alto;
        i = j;
    }
    return y;
}

// The hand loop's drawing on a PDF writer, as the engine's painter draws:
// rules with a flat-capped pen, texts in black.
class DibujoPdf {
public:
    explicit DibujoPdf(QIODevice& destino) : m_pdf(&destino)
    {
        report::PrepararMemoriaPdf(); // the same process either way
        m_pdf.setResolution(report::MetricasTexto::kPuntosPorPulgada);
        m_pdf.setTitle(QStringLiteral("Prueba de velocidad"));
        m_pdf.setCreator(QStringLiteral("Norvia Parvanta 2000"));
        m_pdf.setPageLayout(report::DisposicionDe(QSizeF(210, 297)));
        m_p.begin(&m_pdf);
    }

    void nuevaPagina() { m_pdf.newPage(); }
    // `espaciado`: the extra width of each blank of a justified line, drawn
    // as one text with the font's word spacing, as the engine draws it.
    void texto(const LetraAMano& l, double x, double y, const QString& t, double espaciado = 0)
    {
        if (m_letra != &l || m_espaciado != espaciado) {
            if (espaciado == 0) {
                m_p.setFont(l.fuente);
            } else {
                QFont f = l.fuente;
                f.setWordSpacing(espaciado * kPuntosPorMm);
                m_p.setFont(f);
            }
            m_letra = &l;
            m_espaciado = espaciado;
        }
        m_p.drawText(QPointF(x, y) * kPuntosPorMm, t);
    }
    void linea(double x1, double y, double x2, double grosor = 0.3)
    {
        pluma(grosor);
        m_p.drawLine(QLineF(x1 * kPuntosPorMm, y * kPuntosPorMm, x2 * kPuntosPorMm, y * kPuntosPorMm));
        m_p.setPen(Qt::black);
    }
    void caja(const QRectF& c, double grosor)
    {
        pluma(grosor);
        m_p.drawRect(QRectF(c.topLeft() * kPuntosPorMm, c.size() * kPuntosPorMm));
        m_p.setPen(Qt::black);
    }
    void terminar() { m_p.end(); }

private:
    void pluma(double grosor)
    {
        QPen regla(Qt::black, grosor * kPuntosPorMm);
        regla.setCapStyle(Qt::FlatCap);
        regla.setJoinStyle(Qt::MiterJoin);
        m_p.setPen(regla);
    }

    QPdfWriter m_pdf;
    QPainter m_p;
    const LetraAMano* m_letra = nullptr;
    double m_espaciado = 0;
};

// The first difference between two pages (texts and rules, in reading
// order, places within a thousandth of a millimetre), or "".
inline QString Diferencia(report::Pagina a, report::Pagina b)
{
    const auto orden = [](const report::TextoPagina& x, const report::TextoPagina& y) {
        return std::pair(qRound(x.origen.y() * 1000), x.origen.x()) < std::pair(qRound(y.origen.y() * 1000), y.origen.x());
    };
    std::sort(a.textos.begin(), a.textos.end(), orden);
    std::sort(b.textos.begin(), b.textos.end(), orden);
    const auto cerca = [](QPointF p, QPointF q) { return std::abs(p.x() - q.x()) < 1e-3 && std::abs(p.y() - q.y()) < 1e-3; };
    for (std::size_t i = 0; i < std::max(a.textos.size(), b.textos.size()); ++i) {
        if (i >= a.textos.size() || i >= b.textos.size())
            return QStringLiteral("%1 textos a mano, %2 del motor").arg(a.textos.size()).arg(b.textos.size());
        const report::TextoPagina& x = a.textos[i];
        const report::TextoPagina& y = b.textos[i];
        if (x.texto != y.texto || !(x.estilo == y.estilo) || std::abs(x.espaciado - y.espaciado) > 1e-9
            || !cerca(x.origen, y.origen))
            return QStringLiteral("«%1» en (%2, %3) a mano, «%4» en (%5, %6) del motor")
                .arg(x.texto).arg(x.origen.x(), 0, 'f', 6).arg(x.origen.y(), 0, 'f', 6)
                .arg(y.texto).arg(y.origen.x(), 0, 'f', 6).arg(y.origen.y(), 0, 'f', 6);
    }
    if (a.lineas.size() != b.lineas.size() || a.cajas.size() != b.cajas.size() || !b.imagenes.empty())
        return QStringLiteral("%1 reglas y %2 cajas a mano, %3 y %4 del motor")
            .arg(a.lineas.size()).arg(a.cajas.size()).arg(b.lineas.size()).arg(b.cajas.size());
    const auto porLugar = [](const report::LineaPagina& x, const report::LineaPagina& y) {
        return std::pair(qRound(x.linea.y1() * 1000), qRound(x.linea.x1() * 1000))
               < std::pair(qRound(y.linea.y1() * 1000), qRound(y.linea.x1() * 1000));
    };
    std::sort(a.lineas.begin(), a.lineas.end(), porLugar);
    std::sort(b.lineas.begin(), b.lineas.end(), porLugar);
    for (std::size_t i = 0; i < a.lineas.size(); ++i) {
        const report::LineaPagina& x = a.lineas[i];
        const report::LineaPagina& y = b.lineas[i];
        if (!cerca(x.linea.p1(), y.linea.p1()) || !cerca(x.linea.p2(), y.linea.p2()) || x.grosor != y.grosor)
            return QStringLiteral("una regla no está donde la pone el motor");
    }
    for (std::size_t i = 0; i < a.cajas.size(); ++i) {
        const report::CajaPagina& x = a.cajas[i];
        const report::CajaPagina& y = b.cajas[i];
        if (!cerca(x.caja.topLeft(), y.caja.topLeft()) || !cerca(x.caja.bottomRight(), y.caja.bottomRight())
            || x.grosor != y.grosor)
            return QStringLiteral("una caja no está donde la pone el motor");
    }
    return {};
}

// The hand loop's drawing compared, page by page as it ends, with the
// engine's pages of the same rows.
class DibujoComparado {
public:
    explicit DibujoComparado(const report::DocumentoInforme& motor) : m_motor(motor) {}

    void nuevaPagina() { comparar(); }
    void texto(const LetraAMano& l, double x, double y, const QString& t, double espaciado = 0)
    {
        report::TextoPagina texto;
        texto.origen = QPointF(x, y);
        texto.texto = t;
        texto.estilo = l.estilo;
        texto.espaciado = espaciado;
        m_pagina.textos.push_back(std::move(texto));
    }
    void linea(double x1, double y, double x2, double grosor = 0.3)
    {
        m_pagina.lineas.push_back({QLineF(x1, y, x2, y), grosor});
    }
    void caja(const QRectF& c, double grosor) { m_pagina.cajas.push_back({c, grosor}); }
    void terminar()
    {
        comparar();
        if (error.isEmpty() && m_n != m_motor.paginas())
            error = QStringLiteral("%1 páginas a mano, %2 del motor").arg(m_n).arg(m_motor.paginas());
    }

    QString error;

private:
    void comparar()
    {
        if (error.isEmpty() && m_n >= m_motor.paginas())
            error = QStringLiteral("el motor no tiene la página %1").arg(m_n + 1);
        if (error.isEmpty()) {
            const QString d = Diferencia(m_pagina, m_motor.pagina(m_n));
            if (!d.isEmpty())
                error = QStringLiteral("página %1: %2").arg(m_n + 1).arg(d);
        }
        m_pagina = {};
        ++m_n;
    }

    const report::DocumentoInforme& m_motor;
    report::Pagina m_pagina;
    int m_n = 0;
};

} // namespace bench
