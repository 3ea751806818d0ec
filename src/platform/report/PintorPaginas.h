#pragma once

#include "platform/report/ModeloPaginas.h"

#include <QPageLayout>

#include <memory>

class QPainter;

namespace report {

// Draws pages of the model, one after another, on one painter. `puntosPorMm`
// is the device's resolution in dots per millimetre; fonts take their size
// from the device's own resolution, so the painter must have no scaling of
// its own. A print repeats the same texts on every page (headings, labels,
// dates, amounts): a text drawn a second time keeps its shaped letters for
// the pages that follow, within bounds (kFormasMaximas texts).
class PintorPaginas {
public:
    PintorPaginas(QPainter& painter, double puntosPorMm);
    ~PintorPaginas();
    PintorPaginas(const PintorPaginas&) = delete;
    PintorPaginas& operator=(const PintorPaginas&) = delete;

    void Pintar(const Pagina& pagina);

    static constexpr qsizetype kFormasMaximas = 4096;

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

// One page alone (a preview's page, say).
void PintarPagina(QPainter& painter, const Pagina& pagina, double puntosPorMm);

// The paper of the model, without margins: paper sizes are named upright,
// so a page wider than tall is the upright size turned.
QPageLayout DisposicionDe(QSizeF tamano);

} // namespace report
