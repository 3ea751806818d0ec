/*
 * Runs the parish data pages 12 to 15 of the import wizard, one per sacrament, working directly on
 * the controls of the `AsistenteImportar` it was built with. `Prerrellenar` proposes each page's
 * name, diocese, province and municipality from the chosen institution's record and refills the
 * four book-format lists. The click and focus handlers keep each page consistent while the user
 * edits it. `PrimerSacramento` and `SacramentoAnterior` turn the sacraments marked in
 * `lstImportar(2)` into page numbers, 12 plus the `Sacramento` index, so the wizard can skip the
 * pages of unmarked sacraments.
 */
#include "import/FlujoDatosParroquia.h"

#include "import/AsistenteImportar.h"
#include "import/ImportarComun.h"
#include "platform/pvapi/RellenoListas.h"
#include "stores/InstitucionStore.h"
#include "stores/LibroStore.h"
#include "stores/MunicipioStore.h"

#include <algorithm>

using namespace importar;

FlujoDatosParroquia::FlujoDatosParroquia(AsistenteImportar& asistente) : a(asistente) {}

bool FlujoDatosParroquia::SalirPaginaSacramento(int s)
{
    // The import needs the book format of every sacrament it brings in.
    if (a.cboFolio[s].ListIndex() < 0) {
        // The message names the entry of `kSacramentos` at index `s`, the same index the page and
        // its `cboFolio` list use.
        a.Avisar(QStringLiteral("¡Debe seleccionar el número de partidas por folio de los libros de %1!")
                     .arg(QString::fromUtf8(kSacramentos[s])));
        a.PonerFoco(QStringLiteral("cboFolio(%1)").arg(s));
        return false;
    }
    return true;
}

bool FlujoDatosParroquia::SacramentoMarcado(int s) const
{
    // Rows of the third import list follow the `Sacramento` order, so row `s` stands for the page
    // 12 + s.
    return a.lstImportar[2].Selected(s);
}

// The page of the first marked sacrament from `desde` on; `pagina` when none.
int FlujoDatosParroquia::PrimerSacramento(int desde, int pagina) const
{
    // Example: with confirmation and death marked, PrimerSacramento(0, p) returns 13 and
    // PrimerSacramento(2, p) returns 15; `p` comes back only when no sacrament from `desde` on is
    // marked.
    for (int s = desde; s < 4; ++s) {
        if (SacramentoMarcado(s))
            return 12 + s;
    }
    return pagina;
}

// The page of the last marked sacrament before `antesDe`; page 2 when none.
int FlujoDatosParroquia::SacramentoAnterior(int antesDe) const
{
    // Walks backwards: with only baptism marked, SacramentoAnterior(3) returns 12; with nothing
    // marked before `antesDe`, the wizard goes back to page 2.
    for (int s = antesDe - 1; s >= 0; --s) {
        if (SacramentoMarcado(s))
            return 12 + s;
    }
    return 2;
}

void FlujoDatosParroquia::Prerrellenar(qint32 lngIDInstitucion)
{
    try {
        // When no record comes back for the id, the texts and lists keep what they held, and only
        // the book formats below are refilled.
        if (const std::optional<FichaInstitucion> ficha = InstitucionStore(*a.m_ctx.conLocal).Ficha(lngIDInstitucion)) {
            for (int s = 0; s < 4; ++s)
                a.txtDatosS[s][0].Text = ficha->Nombre;
            for (int s = 0; s < 4; ++s)
                a.txtDatosS[s][1].Text = ficha->Diocesis;
            const MunicipioStore lugares(*a.m_ctx.conLocal);
            // Both lists are read once and reused for all four pages, and the municipalities are
            // those of the institution's own province.
            const PVAPI::RellenoListas::Filas municipios = lugares.MunicipiosDeProvincia(ficha->IDProvincia);
            const PVAPI::RellenoListas::Filas provincias = lugares.Provincias();
            PVAPI::RellenoListas listas;
            for (int s = 0; s < 4; ++s) {
                // The institution's municipality and province ids are passed so that they come up
                // already chosen in each page's lists.
                listas.fillMunicipios(municipios, a.cboDatosS[s][1], ficha->IDMunicipio, false);
                listas.fillProvincias(provincias, a.cboDatosS[s][0], ficha->IDProvincia, false);
            }
        }
    } catch (const std::exception& error) {
        // The pages keep what they held; the user fills them in.
        qWarning("No se han podido leer los datos de la institución: %s", error.what());
    }
    // This runs even when the institution could not be read, so the four format lists are refilled
    // on every call.
    for (auto& lista : a.cboFolio)
        fillFormatoLibro(lista);
}

void FlujoDatosParroquia::fillFormatoLibro(PVAPI::ListaControl& objLista)
{
    // If the read fails, `filas` stays empty and the list ends up cleared with nothing chosen.
    QList<QPair<qint64, QString>> filas;
    try {
        filas = LibroStore(*a.m_ctx.conLocal).FormatosGuardados();
    } catch (const std::exception& error) {
        qWarning("No se han podido leer los formatos de libro: %s", error.what());
    }
    objLista.Clear();
    for (const auto& [id, descripcion] : filas) {
        objLista.AddItem(descripcion);
        // Each row carries the stored format id, cut to 32 bits; `FlujoKaldex::Importar` reads it
        // back as the format it passes to the add-in.
        objLista.setItemData(objLista.ListCount() - 1, qint32(id));
    }
    // With two or more formats the second one is preselected. With one format or none nothing is,
    // and `SalirPaginaSacramento` then asks the user to choose one.
    if (objLista.ListCount() >= 2)
        objLista.setListIndex(1);
}

void FlujoDatosParroquia::chkDatos_Click(Sacramento s)
{
    // Clicks that arrive while the wizard is on a page before 11 change nothing.
    if (a.mintPaso < 11)
        return;
    // Only the value 1 enables the page. Any other value disables the frame, both texts, both
    // lists and all four labels (i and i + 2 cover indices 0 to 3).
    const bool activo = a.chkDatos[s].Value == 1;
    a.fraDatos[s].Enabled = activo;
    for (int i = 0; i < 2; ++i) {
        a.txtDatosS[s][i].Enabled = activo;
        a.cboDatosS[s][i].Enabled = activo;
        a.lblDatosS[s][i].Enabled = activo;
        a.lblDatosS[s][i + 2].Enabled = activo;
    }
}

void FlujoDatosParroquia::cboDatos_Click(Sacramento s, int Index)
{
    // Only the province list (index 0) refills the municipality list; picking a municipality
    // changes nothing else.
    if (Index != 0 || a.mintPaso < 11)
        return;
    PVAPI::ListaControl& provincias = a.cboDatosS[s][0];
    // With no province chosen, the municipality list keeps its rows.
    if (provincias.ListIndex() < 0)
        return;
    // The municipality list is refilled for the new province, with id 0 passed so that no
    // municipality is preselected.
    PVAPI::RellenoListas().fillMunicipios(
        MunicipioStore(*a.m_ctx.conLocal).MunicipiosDeProvincia(provincias.ItemData(provincias.ListIndex())),
        a.cboDatosS[s][1], 0, false);
}

void FlujoDatosParroquia::txtDatos_LostFocus(Sacramento s, int Index)
{
    // Only the name and diocese texts (indices 0 and 1) are handled.
    if (Index < 0 || Index > 1)
        return;
    // Blanks only: tabs or other spaces count as text, as the old Trim had it.
    const QString& texto = a.txtDatosS[s][Index].Text;
    // An empty text also passes `all_of`, so it becomes "---" as well; a text such as "  a " is
    // left as it is.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == QLatin1Char(' '); }))
        a.txtDatosS[s][Index].Text = QStringLiteral("---");
}
