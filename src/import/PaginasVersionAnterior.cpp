/*
 * Builds pages 5 to 9, the flow for the previous version's database. Pages 5 and 8 hold a single
 * label. Page 6 holds the check's steps with the incidences panel below. Page 7 puts the
 * institution list beside a form of names, the regime choice and its description, and stepping
 * buttons. Page 9 holds the transfer's steps. The step labels and progress bars come from the
 * wizard. The rest is created here and returned in a VentanaVersionAnterior, except the regime
 * description, which is stored as lblImportar(11).
 */
#include "core/LimiteCaja.h"
#include "import/AsistenteImportar.h"
#include "import/PaginasImportar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Page 6: the check's steps, and over them, once found, the incidences.
void PaginaComprobacion(PaginasImportar& p, AsistenteImportar& a, VentanaVersionAnterior& v)
{
    auto* procesos = new QWidget(p.paginas[6]);
    procesos->setObjectName(QStringLiteral("picProcesos"));
    auto* capaProcesos = new QVBoxLayout(procesos);
    for (QLabel* l : a.lblVerificar)
        capaProcesos->addWidget(l);
    // prgTrasvase[0] is the check's bar. Index 1 goes on page 9, and 2 and 3 on the older
    // program's pages.
    capaProcesos->addWidget(a.prgTrasvase[0]);
    p.capas[6]->addWidget(procesos);
    v.picIncidencias = new QWidget(p.paginas[6]);
    v.picIncidencias->setObjectName(QStringLiteral("picIncidencias"));
    auto* capaIncidencias = new QVBoxLayout(v.picIncidencias);
    capaIncidencias->addWidget(
        new QLabel(QStringLiteral("Se encontraron errores en la base de datos de Norvia Parvanta 2000 v1.x."),
                   v.picIncidencias));
    capaIncidencias->addWidget(new QLabel(
        QStringLiteral("Detalle de las incidencias encontradas en la base de datos de Norvia Parvanta 2000 v1.x"),
        v.picIncidencias));
    // Read-only, unwrapped and in a fixed font, so the incidence lines keep their columns and
    // scroll sideways instead.
    v.txtIncidencias = new QPlainTextEdit(v.picIncidencias);
    v.txtIncidencias->setObjectName(QStringLiteral("txtIncidencias"));
    v.txtIncidencias->setReadOnly(true);
    v.txtIncidencias->setLineWrapMode(QPlainTextEdit::NoWrap);
    v.txtIncidencias->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    capaIncidencias->addWidget(v.txtIncidencias);
    auto* consejo = new QLabel(
        QStringLiteral("Es aconsejable que examine las incidencias y realice los cambios necesarios en la base de "
                       "datos antes de continuar con el asistente. Aun así podrá realizar el trasvase, teniendo en "
                       "cuenta que no se agregarán los datos en los que se han encontrado los fallos."),
        v.picIncidencias);
    consejo->setWordWrap(true);
    capaIncidencias->addWidget(consejo);
    p.capas[6]->addWidget(v.picIncidencias);
}

// Page 7: the institutions and the data each one lacks.
void PaginaInstituciones(PaginasImportar& p, VentanaVersionAnterior& v)
{
    // The list and the institution form share one row. The form gets stretch factor 1, so it takes
    // the spare width.
    auto* fila7 = new QHBoxLayout;
    v.lstDatos = new QListWidget(p.paginas[7]);
    v.lstDatos->setObjectName(QStringLiteral("lstDatos"));
    fila7->addWidget(v.lstDatos);
    auto* fraDatos = new QGroupBox(QStringLiteral("Institución:"), p.paginas[7]);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    auto* capaDatos = new QVBoxLayout(fraDatos);
    // The four names beside their labels: the height saved goes to the
    // regime's description.
    auto* nombres = new QFormLayout;
    capaDatos->addLayout(nombres);
    // Four name rows pair lblDatos(i) with txtDatos(i). lblDatos(4) stands alone above the regime
    // combo.
    for (int i = 0; i < 4; ++i) {
        v.lblDatos[std::size_t(i)] = NuevaEtiqueta(QStringLiteral("lblDatos(%1)").arg(i), fraDatos);
        v.txtDatos[std::size_t(i)] = new QLineEdit(fraDatos);
        v.txtDatos[std::size_t(i)]->setObjectName(QStringLiteral("txtDatos(%1)").arg(i));
        // The institution's columns they go into: what the old database
        // holds there is shown whole, and nothing typed is cut.
        static const char* const kColumnas[4] = {"Institucion.Parroco", "Institucion.EncargadoArchivo",
                                                 "Institucion.Diocesis", "Institucion.Vicaria"};
        // kAnchos[i] pairs with kColumnas[i]: i = 2 passes 50 together with Institucion.Diocesis.
        static const int kAnchos[4] = {120, 120, 50, 50};
        LimitarCaja(*v.txtDatos[std::size_t(i)], kAnchos[i], QString::fromLatin1(kColumnas[i]));
        nombres->addRow(v.lblDatos[std::size_t(i)], v.txtDatos[std::size_t(i)]);
    }
    v.lblDatos[4] = NuevaEtiqueta(QStringLiteral("lblDatos(4)"), fraDatos);
    capaDatos->addWidget(v.lblDatos[4]);
    v.cboDeduccion = new QComboBox(fraDatos);
    v.cboDeduccion->setObjectName(QStringLiteral("cboDeduccion"));
    // The combo is sized for 30 characters instead of its longest item, so a long regime name does
    // not widen the page.
    v.cboDeduccion->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    v.cboDeduccion->setMinimumContentsLength(30);
    capaDatos->addWidget(v.cboDeduccion);
    // The regime's description keeps room for the longer one whole: the
    // page does not grow when it is shown, and a squeezed label was cut.
    QLabel* descripcion = NuevaEtiqueta(QStringLiteral("lblImportar(11)"), fraDatos);
    // Each description is measured word-wrapped at 300 pixels inside a 1000-pixel-high box, and
    // the tallest height wins. With heights 40 and 70, the label's minimum becomes 300 by 70.
    constexpr int kAnchoDescripcion = 300;
    int alto = 0;
    for (const QString& texto : AsistenteImportar::kDescripcionRegimen)
        alto = std::max(alto, descripcion->fontMetrics()
                                  .boundingRect(QRect(0, 0, kAnchoDescripcion, 1000), Qt::TextWordWrap, texto)
                                  .height());
    descripcion->setMinimumSize(kAnchoDescripcion, alto);
    descripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Registered as lblImportar(11) so that Refrescar sets its text like any other lblImportar
    // label. It is made here, not through Etiqueta, because it sits inside the group and not
    // directly on the page.
    p.lblImportar[11] = descripcion;
    capaDatos->addWidget(descripcion);
    auto* botonesDato = new QHBoxLayout;
    const char* const textosDato[2] = {"Anterior", "Siguiente"};
    for (int i = 0; i < 2; ++i) {
        v.cmdDato[std::size_t(i)] = new QPushButton(QString::fromUtf8(textosDato[i]), fraDatos);
        v.cmdDato[std::size_t(i)]->setObjectName(QStringLiteral("cmdDato(%1)").arg(i));
        // Not made the dialog's default button when focused, so Enter in a name box does not press
        // Anterior or Siguiente.
        v.cmdDato[std::size_t(i)]->setAutoDefault(false);
        botonesDato->addWidget(v.cmdDato[std::size_t(i)]);
    }
    capaDatos->addStretch();
    capaDatos->addLayout(botonesDato);
    fila7->addWidget(fraDatos, 1);
    p.capas[7]->addLayout(fila7);
    // Label 5 goes under the whole row, below both the list and the form.
    p.Etiqueta(7, 5);
}

} // namespace

// Each page's layout is filled in call order: page 5's label, then pages 6 and 7, page 8's label,
// then page 9.
VentanaVersionAnterior ConstruirPaginasVersionAnterior(PaginasImportar& p, AsistenteImportar& a)
{
    VentanaVersionAnterior v;
    p.Etiqueta(5, 4);
    p.capas[5]->addStretch();
    PaginaComprobacion(p, a, v);
    PaginaInstituciones(p, v);
    p.Etiqueta(8, 6);
    p.capas[8]->addStretch();
    // Page 9: the transfer's steps.
    for (QLabel* l : a.lblTrasvase)
        p.capas[9]->addWidget(l);
    p.capas[9]->addWidget(a.prgTrasvase[1]);
    p.capas[9]->addStretch();
    return v;
}
