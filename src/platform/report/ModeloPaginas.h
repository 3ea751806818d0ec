#pragma once

#include "platform/report/Plantilla.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// The laid-out report: pages with positioned text runs, lines, boxes and
// pictures, in millimetres from the page's top-left corner. Every output
// (preview, printer, PDF) draws this same model.
namespace report {

// One line of text. `origen` is the start of its baseline; `ancho` the
// width it takes; `espaciado` the extra width given to each space of a
// justified line.
struct TextoPagina {
    QPointF origen;
    double ancho = 0;
    double alto = 0; // line height
    QString texto;
    EstiloTexto estilo;
    double espaciado = 0;
    // Whether the line opens or closes its paragraph (a line of its own is
    // both): a page break keeps two lines of a paragraph on either side.
    // Used while laying out only; pages read back from the spool lack it.
    bool abreParrafo = true;
    bool cierraParrafo = true;

    // The line's box: from the top of its line height to the bottom.
    QRectF caja(double ascenso) const { return QRectF(origen.x(), origen.y() - ascenso, ancho, alto); }
};

struct LineaPagina {
    QLineF linea;
    double grosor = 0.3;
};

struct CajaPagina {
    QRectF caja;
    double grosor = 0.3;
};

struct ImagenPagina {
    QRectF caja;
    QImage imagen;
};

// A text of a page header or footer that shows the page count: laid out
// once the count is known (kMarcaPaginas stands where it goes), in its box
// (millimetres from the page's corner), never growing.
struct TextoPendiente {
    QString texto;
    EstiloTexto estilo;
    Alineacion alineacion = Alineacion::Izquierda;
    QRectF caja;
    double puntosMinimos = 0;
};

struct Pagina {
    std::vector<TextoPagina> textos;
    std::vector<LineaPagina> lineas;
    std::vector<CajaPagina> cajas;
    std::vector<ImagenPagina> imagenes;
    std::vector<TextoPendiente> pendientes; // none once the page is finished

    // The texts in reading order (top to bottom, then left to right),
    // one per run: handy for tests and checks.
    QStringList Textos() const;
    // The first run whose text contains `texto`, or nullptr.
    const TextoPagina* Buscar(const QString& texto) const;
};

struct ModeloPaginas {
    QString titulo;
    QSizeF tamano{210, 297};
    std::vector<Pagina> paginas;
};

} // namespace report
