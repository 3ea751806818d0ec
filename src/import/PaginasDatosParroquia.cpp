/*
 * Builds the parish data pages for the older program's books. Pages 12 to 15 hold one sacrament
 * each: three labels, a book-format combo, a check box, and a group with two name boxes and two
 * combos. Page 16 holds the two name-order radio buttons. The widgets go into a
 * VentanaDatosParroquia that the caller keeps. Check box and radio captions come from the wizard's
 * matching controls, and object names follow the wizard's control names, indexed by sacrament and
 * position. The pages and layouts in the PaginasImportar passed in must already exist.
 */
#include "core/LimiteCaja.h"
#include "import/AsistenteImportar.h"
#include "import/PaginasImportar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The page of one sacrament: its title, the book format and the parish data.
void PaginaSacramento(PaginasImportar& p, AsistenteImportar& a, VentanaDatosParroquia& v, int s)
{
    // Indexed by s from 0 to 3. Each name becomes the suffix of the page's object names: s = 2
    // gives chkDatosMatrimonio, fraDatosMatrimonio and txtDatosMatrimonio(0).
    const char* const nombres[4] = {"Bautismo", "Confirmacion", "Matrimonio", "Defuncion"};
    // Indices into lblImportar for each sacrament's title, explanation and book format. A page's
    // three labels are created in that order, so the title sits on top.
    const int titulos[4] = {17, 16, 18, 20};
    const int explicaciones[4] = {14, 15, 19, 21};
    const int formatos[4] = {23, 24, 25, 26};
    const auto i4 = std::size_t(s);
    // Sacrament s goes on page 12 + s: s = 0 on page 12, s = 3 on page 15.
    const int pagina = 12 + s;
    p.Etiqueta(pagina, titulos[i4]);
    // Etiqueta has just filled this lblImportar slot, so the title's font can be copied, made bold
    // and set back.
    QFont negrita = p.lblImportar[std::size_t(titulos[i4])]->font();
    negrita.setBold(true);
    p.lblImportar[std::size_t(titulos[i4])]->setFont(negrita);
    p.Etiqueta(pagina, explicaciones[i4]);
    p.Etiqueta(pagina, formatos[i4]);
    QWidget* hoja = p.paginas[std::size_t(pagina)];
    // Each widget is parented to the page and added to its layout in order: format combo, check
    // box, then the group.
    v.cboFolio[i4] = new QComboBox(hoja);
    v.cboFolio[i4]->setObjectName(QStringLiteral("cboFolio(%1)").arg(s));
    p.capas[std::size_t(pagina)]->addWidget(v.cboFolio[i4]);
    const QString nombre = QString::fromLatin1(nombres[i4]);
    v.chkDatos[i4] = new QCheckBox(a.chkDatos[i4].Caption, hoja);
    v.chkDatos[i4]->setObjectName(QStringLiteral("chkDatos") + nombre);
    p.capas[std::size_t(pagina)]->addWidget(v.chkDatos[i4]);
    v.fraDatos[i4] = new QGroupBox(hoja);
    v.fraDatos[i4]->setObjectName(QStringLiteral("fraDatos") + nombre);
    // Each label sits beside its control. The first two rows hold the name boxes, the last two the
    // combos.
    auto* formulario = new QFormLayout(v.fraDatos[i4]);
    for (int i = 0; i < 2; ++i) {
        const auto i2 = std::size_t(i);
        v.txtDatosS[i4][i2] = new QLineEdit(v.fraDatos[i4]);
        v.txtDatosS[i4][i2]->setObjectName(QStringLiteral("txtDatos%1(%2)").arg(nombre).arg(i));
        // The parish and diocese, filled from the institution's columns.
        LimitarCaja(*v.txtDatosS[i4][i2], 50, i == 0 ? QStringLiteral("Institucion.Nombre")
                                                     : QStringLiteral("Institucion.Diocesis"));
        // The text boxes use label slots 0 and 1 of lblDatosS.
        v.lblDatosS[i4][i2] = NuevaEtiqueta(QStringLiteral("lblDatos%1(%2)").arg(nombre).arg(i), v.fraDatos[i4]);
        formulario->addRow(v.lblDatosS[i4][i2], v.txtDatosS[i4][i2]);
    }
    for (int i = 0; i < 2; ++i) {
        const auto i2 = std::size_t(i);
        v.cboDatosS[i4][i2] = new QComboBox(v.fraDatos[i4]);
        v.cboDatosS[i4][i2]->setObjectName(QStringLiteral("cboDatos%1(%2)").arg(nombre).arg(i));
        // A combo's label goes two slots on, after the text boxes' labels: i = 1 uses
        // lblDatosS[s][3], named lblDatos…(3).
        v.lblDatosS[i4][i2 + 2] =
            NuevaEtiqueta(QStringLiteral("lblDatos%1(%2)").arg(nombre).arg(i + 2), v.fraDatos[i4]);
        formulario->addRow(v.lblDatosS[i4][i2 + 2], v.cboDatosS[i4][i2]);
    }
    p.capas[std::size_t(pagina)]->addWidget(v.fraDatos[i4]);
    // The stretch keeps the page's controls packed at the top.
    p.capas[std::size_t(pagina)]->addStretch();
}

} // namespace

// Pages 12 to 16 must already exist in p. The widgets are returned by value as pointers, and their
// Qt parents own them.
VentanaDatosParroquia ConstruirPaginasDatosParroquia(PaginasImportar& p, AsistenteImportar& a)
{
    VentanaDatosParroquia v;
    for (int s = 0; s < 4; ++s)
        PaginaSacramento(p, a, v, s);

    // Page 16: order of names.
    p.Etiqueta(16, 22);
    // The button group makes the two radio buttons of page 16 exclusive. It is parented to the
    // page, so it lives as long as the page.
    auto* grupoOrden = new QButtonGroup(p.paginas[16]);
    for (int i = 0; i < 2; ++i) {
        v.optOrdenNombres[std::size_t(i)] = new QRadioButton(a.optOrdenNombres[std::size_t(i)].Caption, p.paginas[16]);
        v.optOrdenNombres[std::size_t(i)]->setObjectName(QStringLiteral("optOrdenNombres(%1)").arg(i));
        grupoOrden->addButton(v.optOrdenNombres[std::size_t(i)]);
        p.capas[16]->addWidget(v.optOrdenNombres[std::size_t(i)]);
    }
    p.capas[16]->addStretch();
    return v;
}
