#pragma once

#include "platform/report/Plantilla.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

namespace report {

// Millimetres within which two lengths of a layout count as equal.
inline constexpr double kHolgura = 1e-6;

// Text measures in millimetres, taken at a fixed high resolution with
// unhinted fonts, so the layout is the same on screen, paper and PDF and on
// every machine with the DejaVu fonts. Widths of words are cached (reports
// repeat the same words on every page), within bounds: only texts of up to
// kLargoEnCache characters, at most kPalabrasMaximas of them per style.
class MetricasTexto {
public:
    // The one instance of the program (layout runs on the window thread).
    static MetricasTexto& Compartidas();

    // The font of a style; its point size applies at the drawing device's
    // resolution.
    static QFont Fuente(const EstiloTexto& estilo);

    // Dots per inch at which texts are measured; a drawing at this resolution
    // places every letter where the layout put it.
    static constexpr int kPuntosPorPulgada = 1200;

    static constexpr qsizetype kLargoEnCache = 64;
    static constexpr qsizetype kPalabrasMaximas = 50000;
    // Whole lines are fewer: the texts a list repeats (towns, names,
    // amounts), not every page's "Página n de m" of a long print.
    static constexpr qsizetype kLineasMaximas = 4096;

    double ancho(const EstiloTexto& estilo, const QString& texto);
    double ancho(const EstiloTexto& estilo, QStringView texto);
    // The advance of one character alone (cached): an estimate of a text's
    // width that costs no measuring, exact but for kerning.
    double anchoCaracter(const EstiloTexto& estilo, QChar c);
    double ascenso(const EstiloTexto& estilo);
    double altoLinea(const EstiloTexto& estilo);

    // A text set on one line however wide: its words joined by one blank,
    // the width they take as the line breaking sums it, and its blanks.
    struct LineaEntera {
        QString texto;
        double ancho = 0;
        int espacios = 0;
    };
    // The ones kept for texts of up to kLargoEnCache characters (a list
    // prints the same names, towns and amounts again and again), at most
    // kLineasMaximas per style; a line found holds until the next is kept.
    const LineaEntera* lineaGuardada(const EstiloTexto& estilo, const QString& texto);
    void guardarLinea(const EstiloTexto& estilo, const QString& texto, LineaEntera linea);

private:
    struct Medidas {
        Medidas(const QFont& fuente, QPaintDevice* dispositivo);
        QFontMetricsF metricas;
        double ascenso;    // millimetres, asked for every text laid out
        double altoLinea;
        QHash<QString, double> palabras;
        QHash<char16_t, double> caracteres;
        QHash<QString, LineaEntera> lineas;
    };

    MetricasTexto();
    Medidas& medidas(const EstiloTexto& estilo);

    QImage m_dispositivo;
    QHash<EstiloTexto, std::shared_ptr<Medidas>> m_medidas;
    EstiloTexto m_ultimoEstilo;
    Medidas* m_ultima = nullptr;
};

} // namespace report
