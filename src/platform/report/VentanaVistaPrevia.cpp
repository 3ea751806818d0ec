/*
 * Shows a report document one page at a time in a scrollable, non-modal window. The constructor
 * builds the toolbar and the page area, sizes the window from the page, and shows the first page.
 * Every page move or zoom change ends in mostrar. mostrar renders only the current page to an
 * image through dibujar, then updates the page label and the enabled buttons. Imprimir and
 * GuardarComoPdf run inside ui::RunHandler, pass the whole document to SalidaImpresora or
 * SalidaPdf, and call m_avisoSalida once output succeeds. The file question and the printer check
 * are replaceable std::function members.
 */
#include "platform/report/VentanaVistaPrevia.h"

#include "platform/report/MetricasTexto.h"
#include "platform/report/PintorPaginas.h"
#include "platform/report/SalidaImpresora.h"
#include "platform/report/SalidaPdf.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <QtMath>

#include <algorithm>

namespace report {

namespace {

constexpr const char* kModulo = "VentanaVistaPrevia";
constexpr const char* kProyecto = "NorviaParvanta2000.vbp";
// Presets shown in the combo box. setZoom still accepts any value from 10 to 800.
constexpr int kZooms[] = {50, 75, 100, 125, 150, 200, 300};

// Adds ".pdf" when the typed name lacks it. The check ignores case, so "Acta.PDF" is kept as it
// is. An empty result, meaning cancel, passes through unchanged.
QString PreguntarConDialogo(QWidget* padre, const QString& sugerido)
{
    QString ruta = QFileDialog::getSaveFileName(padre, QStringLiteral("Guardar como PDF"), sugerido,
                                                QStringLiteral("Documentos PDF (*.pdf)"));
    if (!ruta.isEmpty() && !ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        ruta += QLatin1String(".pdf");
    return ruta;
}

QToolButton* Boton(QWidget* padre, const QString& texto, const QString& ayuda)
{
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// crearBarra must run first: colocarEnPantalla reads the layout, m_hoja, m_area and m_zooms, and
// mostrar needs the labels and buttons. WA_DeleteOnClose frees the window when it closes.
VentanaVistaPrevia::VentanaVistaPrevia(DocumentoInforme documento, QWidget* padre)
    : QWidget(padre, Qt::Window)
    , m_documento(std::move(documento))
    , m_pregunta(PreguntarConDialogo)
    , m_hayImpresoras([] { return !QPrinterInfo::availablePrinterNames().isEmpty(); })
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(m_documento.titulo().isEmpty() ? QStringLiteral("Vista previa") : m_documento.titulo());
    crearBarra();
    colocarEnPantalla();
    mostrar();
}

// As wide and as tall as a page at 100 % (a landscape one too) where the
// screen allows it, so that a page is read without scrolling sideways;
// never beyond the screen's free area, and centred on it.
void VentanaVistaPrevia::colocarEnPantalla()
{
    // Uses the parent's screen, else the active window's, else the primary screen. The pointer is
    // null only when none exists.
    const QWidget* referencia = parentWidget() ? parentWidget() : QApplication::activeWindow();
    const QScreen* pantalla = referencia ? referencia->screen() : QGuiApplication::primaryScreen();
    // Pixels per millimetre at 100 %: at 96 dpi that is about 3.78, so a 210 mm wide page needs
    // 794 pixels plus margins.
    const double ppm = logicalDpiX() / 25.4;
    const QSizeF hoja = m_documento.tamano();
    // Fallback size, used when the document has no page size.
    QSize tamano(900, 1000);
    if (hoja.width() > 0 && hoja.height() > 0) {
        const QMargins marco = layout()->contentsMargins();
        const QMargins margenHoja = m_hoja->contentsMargins();
        // Leaves room for a scroll bar and the area's frame, added to both width and height.
        const int barra = m_area->verticalScrollBar()->sizeHint().width() + 2 * m_area->frameWidth();
        tamano = QSize(qCeil(hoja.width() * ppm) + margenHoja.left() + margenHoja.right() + barra + marco.left()
                           + marco.right(),
                       qCeil(hoja.height() * ppm) + margenHoja.top() + margenHoja.bottom() + barra + marco.top()
                           + marco.bottom() + layout()->spacing() + m_zooms->sizeHint().height());
    }
    if (!pantalla) {
        resize(tamano);
        return;
    }
    const QRect zona = pantalla->availableGeometry();
    // Never more than 95 % of the free area: a free height of 1040 caps the window at 988.
    tamano = tamano.boundedTo(QSize(zona.width() * 19 / 20, zona.height() * 19 / 20));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamano, zona));
}

void VentanaVistaPrevia::crearBarra()
{
    auto* barra = new QHBoxLayout;
    m_primera = Boton(this, QStringLiteral("|<"), QStringLiteral("Primera página"));
    m_anterior = Boton(this, QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_numero = new QLabel(this);
    m_siguiente = Boton(this, QStringLiteral(">"), QStringLiteral("Página siguiente"));
    m_ultima = Boton(this, QStringLiteral(">|"), QStringLiteral("Última página"));
    m_zooms = new QComboBox(this);
    for (int z : kZooms)
        m_zooms->addItem(QStringLiteral("%1 %").arg(z), z);
    // m_zoom starts at 100, which is one of the presets, so a matching entry is found.
    m_zooms->setCurrentIndex(m_zooms->findData(m_zoom));
    m_zooms->setToolTip(QStringLiteral("Zoom"));
    auto* imprimir = Boton(this, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    auto* pdf = Boton(this, QStringLiteral("Guardar como PDF"), QStringLiteral("Guardar como PDF"));
    auto* cerrar = Boton(this, QStringLiteral("Cerrar"), QStringLiteral("Cerrar"));
    imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    pdf->setObjectName(QStringLiteral("cmdGuardarPdf"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_primera, m_anterior, m_numero, m_siguiente, m_ultima, m_zooms})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(imprimir);
    barra->addWidget(pdf);
    barra->addWidget(cerrar);

    // Created without a parent; setWidget gives the scroll area ownership.
    m_hoja = new QLabel;
    m_hoja->setAlignment(Qt::AlignCenter);
    m_hoja->setContentsMargins(8, 8, 8, 8);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_hoja);
    // Resizable, so the label fills the viewport and AlignCenter centres a page smaller than the
    // view.
    m_area->setWidgetResizable(true);
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(barra);
    columna->addWidget(m_area);

    // Every button goes through irAPagina, which clamps, so a step past either end does nothing.
    connect(m_primera, &QToolButton::clicked, this, [this] { irAPagina(0); });
    connect(m_anterior, &QToolButton::clicked, this, [this] { irAPagina(m_pagina - 1); });
    connect(m_siguiente, &QToolButton::clicked, this, [this] { irAPagina(m_pagina + 1); });
    connect(m_ultima, &QToolButton::clicked, this, [this] { irAPagina(paginas() - 1); });
    // activated fires only on a user's choice, so setZoom's own setCurrentIndex does not call back
    // into it.
    connect(m_zooms, &QComboBox::activated, this, [this](int i) { setZoom(m_zooms->itemData(i).toInt()); });
    connect(imprimir, &QToolButton::clicked, this, &VentanaVistaPrevia::Imprimir);
    connect(pdf, &QToolButton::clicked, this, &VentanaVistaPrevia::GuardarComoPdf);
    connect(cerrar, &QToolButton::clicked, this, &QWidget::close);
}

void VentanaVistaPrevia::irAPagina(int pagina)
{
    // A request for page 7 of 5 pages gives page 4. An empty document stays on page 0, and an
    // unchanged page skips the redraw.
    const int nueva = std::clamp(pagina, 0, std::max(0, paginas() - 1));
    if (nueva == m_pagina)
        return;
    m_pagina = nueva;
    mostrar();
}

void VentanaVistaPrevia::setZoom(int porCiento)
{
    // A zoom with no preset, such as 110, finds no entry, so the combo box keeps its previous
    // selection.
    m_zoom = std::clamp(porCiento, 10, 800);
    const int i = m_zooms->findData(m_zoom);
    if (i >= 0)
        m_zooms->setCurrentIndex(i);
    mostrar();
}

QImage VentanaVistaPrevia::dibujar(int pagina) const
{
    // Screen pixels per inch at this zoom: 96 dpi at 150 % gives 144, about 5.67 per millimetre.
    const double ppp = logicalDpiX() * m_zoom / 100.0;
    const double ppm = ppp / 25.4;
    const QSizeF tamano = m_documento.tamano();
    // At least 1×1, so a document without a page size still yields an image.
    QImage imagen(qMax(1, qRound(tamano.width() * ppm)), qMax(1, qRound(tamano.height() * ppm)),
                  QImage::Format_RGB32);
    // Drawn at the resolution the texts were measured at, scaled down to the
    // screen's: at screen size each letter's advance is rounded to whole pixels,
    // and a long line ran past its box (a remittance heading past the margin).
    constexpr double medida = MetricasTexto::kPuntosPorPulgada;
    // The image declares the measuring resolution, so fonts drawn on it are sized for the units
    // the scale below maps down.
    imagen.setDotsPerMeterX(qRound(medida / 0.0254));
    imagen.setDotsPerMeterY(qRound(medida / 0.0254));
    // A page index past the end, as in an empty document, stays a white sheet.
    imagen.fill(Qt::white);
    if (pagina < paginas()) {
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(ppp / medida, ppp / medida);
        PintarPagina(p, m_documento.pagina(pagina), medida / 25.4);
    }
    return imagen;
}

void VentanaVistaPrevia::mostrar()
{
    m_hoja->setPixmap(QPixmap::fromImage(dibujar(m_pagina)));
    // The total shows as at least 1, so an empty document reads "Página 1 de 1".
    m_numero->setText(QStringLiteral("Página %1 de %2").arg(m_pagina + 1).arg(std::max(1, paginas())));
    m_primera->setEnabled(m_pagina > 0);
    m_anterior->setEnabled(m_pagina > 0);
    // Next and last are off on the last page, and with no pages at all.
    m_siguiente->setEnabled(m_pagina + 1 < paginas());
    m_ultima->setEnabled(m_pagina + 1 < paginas());
}

void VentanaVistaPrevia::keyPressEvent(QKeyEvent* evento)
{
    // The keys mirror the navigation buttons. Any other key goes to QWidget's default handling.
    switch (evento->key()) {
    case Qt::Key_PageDown:
        irAPagina(m_pagina + 1);
        break;
    case Qt::Key_PageUp:
        irAPagina(m_pagina - 1);
        break;
    case Qt::Key_Home:
        irAPagina(0);
        break;
    case Qt::Key_End:
        irAPagina(paginas() - 1);
        break;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void VentanaVistaPrevia::Imprimir()
{
    ui::RunHandler("Imprimir", kModulo, kProyecto, [this] {
        // With no printer, a Yes answer runs GuardarComoPdf, which has its own RunHandler. Either
        // answer then ends this handler.
        if (!m_hayImpresoras()) {
            const int respuesta = ui::MsgBox(QStringLiteral("No hay ninguna impresora instalada.\n"
                                                            "¿Desea guardar el informe como PDF?"),
                                             ui::vbYesNo + ui::vbExclamation);
            if (respuesta == ui::vbYes)
                GuardarComoPdf();
            return;
        }
        QPrinter impresora(QPrinter::HighResolution);
        // Set before the dialog, so it opens with the document's page layout and no range. If
        // ChoosePrinter returns false, nothing is printed and no notice is sent.
        PrepararImpresora(m_documento, impresora);
        if (!ui::Current().ChoosePrinter(impresora))
            return;
        ImprimirDocumento(m_documento, impresora);
        // Reached only when ImprimirDocumento returned without throwing.
        if (m_avisoSalida)
            m_avisoSalida();
    });
}

void VentanaVistaPrevia::GuardarComoPdf()
{
    ui::RunHandler("GuardarComoPdf", kModulo, kProyecto, [this] {
        // The suggestion is the home folder plus the title made safe for a file name; an empty
        // title suggests "Informe.pdf".
        const QString sugerido = QDir::home().filePath(NombreArchivoSeguro(m_documento.titulo()) + QStringLiteral(".pdf"));
        const QString ruta = m_pregunta(this, sugerido);
        if (ruta.isEmpty())
            return;
        // An existing file is replaced only once the new one is complete. A failure throws before
        // the notice below.
        GuardarPdf(m_documento, ruta);
        if (m_avisoSalida)
            m_avisoSalida();
    });
}

} // namespace report
