/*
 * Imports from the previous version's database in two passes, a check and a transfer, both made
 * through the donations add-in's `ImportarDuzediv1` call. Between the passes comes the page where
 * each imported institution's officials and tax regime are completed. `Comprobar` runs mode 0 and
 * picks the next page from the answer: page 6 for incidences, 7 to complete the institutions, 8
 * when there are none, and page 0 or closing on errors. The add-in fills `mcolInstituciones`, and
 * `lstDatos` lists them by id. The `txtDatos` and `cboDeduccion` handlers write edits straight
 * into the selected institution, which `SalirPagina7` checks before `Trasvasar` runs mode 1.
 */
#include "import/FlujoVersionAnterior.h"

#include "import/AsistenteImportar.h"
#include "import/ImportarComun.h"
#include "import/IncidenciasImportar.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/pvapi/cInstitucion.h"

#include <QFile>

using namespace importar;

FlujoVersionAnterior::FlujoVersionAnterior(AsistenteImportar& asistente) : a(asistente) {}

// The text is cleared first, so a missing file leaves it empty. The pointer is reset before the
// error is thrown, so callers need not restore it.
void FlujoVersionAnterior::CargarIncidencias(const QString& strArchivo, Texto& txt)
{
    txt.Text.clear();
    ui::Current().setMousePointer(ui::vbHourglass);
    QFile archivo(strArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) {
        PunteroPredeterminado();
        throw vb::VbError(53, QStringLiteral("No se encontró el archivo '%1'").arg(strArchivo));
    }
    // The file's raw bytes are decoded with `DecodificarTextoComplemento` and then passed through
    // `TextoIncidencias` before they reach the box.
    txt.Text = TextoIncidencias(DecodificarTextoComplemento(archivo.readAll()));
    PunteroPredeterminado();
}

QString FlujoVersionAnterior::BaseQueFalta() const
{
    // Only the file's presence in the chosen folder is checked, not its contents.
    if (ExisteEnCarpeta(a.txtPath.Text, QStringLiteral("DUZEDIV.MDB")))
        return {};
    return QStringLiteral(
               "¡La base de datos de Norvia Parvanta 2000 v1 no se ha encontrado en el directorio especificado!")
           + ArchivoBuscado(QStringLiteral("DUZEDIV.MDB"), a.txtPath.Text);
}

bool FlujoVersionAnterior::SalirPagina0()
{
    if (const QString falta = BaseQueFalta(); !falta.isEmpty()) {
        a.Avisar(falta);
        a.PonerFoco(QStringLiteral("txtPath"));
        return false;
    }
    return true;
}

void FlujoVersionAnterior::Comprobar()
{
    // The incidences panel is hidden and page 6 is shown before the add-in runs, so its labels and
    // progress bar are on screen while it works.
    a.picIncidencias.Visible = false;
    a.mintPaso = 6;
    a.MostrarPaso(a.mintPaso);
    QString fallo;
    // Mode 0 is the check. The code treats "ERROR" and "ERRORBD" as errors, any other non-empty
    // answer as the name of an incidences file, and an empty answer as nothing to report.
    QString resultado = LlamarComplemento(0, a.lblVerificar, a.prgTrasvase[0], fallo);
    // A check that could not run is no check without incidences.
    if (!fallo.isEmpty()) {
        a.AvisarFalloComplemento(
            QStringLiteral("¡No se ha podido comprobar la base de datos de Norvia Parvanta 2000 v1!"), fallo);
        resultado = QStringLiteral("ERROR");
    }
    // "ERROR" closes the wizard. "ERRORBD" goes back to page 0 with the choices kept, so another
    // folder can be tried.
    if (resultado == QLatin1String("ERROR")) {
        a.Descargar();
        return;
    }
    if (resultado == QLatin1String("ERRORBD")) {
        a.mintPaso = 0;
        a.MostrarPaso(a.mintPaso);
        return;
    }
    // The file's text is shown on page 6 with the panel visible, or the read error's description
    // if the file cannot be read, and the user stays on that page.
    if (!resultado.isEmpty()) {
        try {
            CargarIncidencias(resultado, a.txtIncidencias);
        } catch (const vb::VbError& error) {
            a.txtIncidencias.Text = error.description();
        }
        a.picIncidencias.Visible = true;
        a.MostrarPaso(a.mintPaso);
        return;
    }
    a.txtIncidencias.Text.clear();
    fillDatosInstituciones();
    // The check brought no institutions, so page 7 is skipped and page 8 is shown.
    if (a.lstDatos.ListCount() == 0) {
        a.mintPaso = 8;
        a.MostrarPaso(a.mintPaso);
        return;
    }
    // This runs after `fillDatosInstituciones`: the four official fields are enabled only with the
    // parish add-in, and the regime list only with the donations add-in, overriding the enabling
    // done there.
    const bool parroquia = a.m_ctx.objInfoConfig->GestionParroquialDLL;
    const bool donativos = a.m_ctx.objInfoConfig->VodidazazDLL;
    for (int i = 0; i < 4; ++i) {
        a.lblDatos[i].Enabled = parroquia;
        a.txtDatos[i].Enabled = parroquia;
    }
    a.lblDatos[4].Enabled = donativos;
    a.cboDeduccion.Enabled = donativos;
    a.mintPaso = 7;
    a.MostrarPaso(a.mintPaso);
}

// Rebuilds `mcolEtiquetas` from the given labels, then calls the add-in with the folder, the mode
// and all the collections. Any failure, including a missing add-in, comes back in `fallo` with an
// empty result, so callers check `fallo` before the result.
template <std::size_t N>
QString FlujoVersionAnterior::LlamarComplemento(qint16 modo, const std::array<QLabel*, N>& etiquetas,
                                                QProgressBar* barra, QString& fallo)
{
    a.mcolEtiquetas.clear();
    for (QLabel* etiqueta : etiquetas)
        a.mcolEtiquetas.append(etiqueta);
    if (!a.m_ctx.objVodidazaz) {
        fallo = QStringLiteral("El complemento de donativos no está instalado.");
        return {};
    }
    LlamadaEnCurso llamada(a.m_enLlamada);
    try {
        // The nine `mcol` collections, `mcolInstituciones` and `mcolOnce` go to the add-in by
        // reference; after mode 0 the institution collection is what page 7 lists.
        return a.m_ctx.objVodidazaz->Capacidad<addins::IImportacionDonativos>().ImportarDuzediv1(
            a.txtPath.Text, modo, a.mcolEtiquetas, barra, a.mcol[0], a.mcol[1], a.mcol[2], a.mcol[3], a.mcol[4],
            a.mcol[5], a.mcol[6], a.mcol[7], a.mcol[8], a.mcolInstituciones, a.mcolOnce);
    } catch (const std::runtime_error& error) {
        fallo = DescripcionError(error);
    }
    return {};
}

void FlujoVersionAnterior::SalirPagina6()
{
    // Without the parish add-in the institution page is skipped even when institutions exist.
    // Otherwise the list is rebuilt, and page 7 is shown only when it holds at least one
    // institution.
    if (!a.m_ctx.objInfoConfig->GestionParroquialDLL) {
        a.mintPaso = 8;
    } else {
        fillDatosInstituciones();
        a.mintPaso = a.lstDatos.ListCount() == 0 ? 8 : 7;
    }
    a.MostrarPaso(a.mintPaso);
}

bool FlujoVersionAnterior::SalirPagina7()
{
    // One phrase for each official field, in the same order as `txtDatos` and the `valores` array
    // below.
    static const char* const kAvisos[4] = {"el Párroco", "el encargado del archivo", "la Diócesis", "la Vicaría"};
    // `posicion` counts institutions in collection order, the order in which
    // `fillDatosInstituciones` adds rows to `lstDatos`.
    int posicion = 0;
    for (const auto& institucion : a.mcolInstituciones) {
        if (a.m_ctx.objInfoConfig->GestionParroquialDLL) {
            const QString* valores[4] = {&institucion->Parroco, &institucion->EncargadoArchivo,
                                         &institucion->Diocesis, &institucion->Vicaria};
            for (int i = 0; i < 4; ++i) {
                // Only the first empty field of the first institution that has one is reported.
                // The list moves to that institution, its fields are reloaded and the focus goes
                // to the empty text.
                if (valores[i]->isEmpty()) {
                    a.Avisar(QStringLiteral("¡Tiene que escribir un nombre para %1!").arg(QString::fromUtf8(kAvisos[i])));
                    if (posicion < a.lstDatos.ListCount())
                        a.lstDatos.setListIndex(posicion);
                    lstDatos_Click();
                    a.PonerFoco(QStringLiteral("txtDatos(%1)").arg(i));
                    return false;
                }
            }
        }
        // With the donations add-in, regime 0 means no regime has been chosen for the institution.
        if (a.m_ctx.objInfoConfig->VodidazazDLL && institucion->RegimenFiscal == 0) {
            a.Avisar(QStringLiteral("¡Tiene que asignar un Régimen Fiscal de Deducciones a la Institución!"));
            if (posicion < a.lstDatos.ListCount())
                a.lstDatos.setListIndex(posicion);
            lstDatos_Click();
            a.PonerFoco(QStringLiteral("cboDeduccion"));
            return false;
        }
        ++posicion;
    }
    return true;
}

void FlujoVersionAnterior::Trasvasar()
{
    // `mblnModuloMarcado` records whether any data module is selected in `lstImportar(0)`.
    a.mblnModuloMarcado = a.lstImportar[0].SelCount() > 0;
    if (!a.mblnModuloMarcado) {
        a.Avisar(QStringLiteral("¡Debe seleccionar algún módulo de datos!"));
        a.PonerFoco(QStringLiteral("lstImportar(0)"));
        return;
    }
    // The database is checked again because the folder may have changed since page 0; this failure
    // moves no focus.
    if (const QString falta = BaseQueFalta(); !falta.isEmpty()) {
        a.Avisar(falta);
        return;
    }
    QString fallo;
    // Mode 1 runs the transfer. On success the answer is the name of the log file, which the
    // message below names and may open.
    const QString log = LlamarComplemento(1, a.lblTrasvase, a.prgTrasvase[1], fallo);
    // Cancelled by the user, which the add-in has told: nothing came over,
    // and the wizard closes as "Cancelar" does.
    if (fallo.isEmpty() && log == QLatin1String("CANCELADO")) {
        PunteroPredeterminado();
        a.Descargar();
        return;
    }
    // "ERROR" and "ERRORBD" come after the add-in's own explanation.
    if (fallo.isEmpty() && (log == QLatin1String("ERROR") || log == QLatin1String("ERRORBD")))
        fallo = QStringLiteral("El complemento ha respondido que no ha podido trasvasar los datos.");
    else if (fallo.isEmpty() && log.isEmpty())
        fallo = QStringLiteral("El complemento no ha devuelto el archivo de registro del trasvase.");
    // Only Finalizar (which closes) and Cancelar are left.
    a.cmdImportar[4].Enabled = true;
    // The failure is reported with Finalizar already enabled, and the wizard stays open on the
    // transfer page.
    if (!fallo.isEmpty()) {
        a.AvisarFalloComplemento(
            QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 no se ha podido realizar!"),
            fallo);
        return;
    }
    // On success the user hears a beep and then a yes/no question that names the log file; each
    // pair of `kCR` puts a blank line between the three paragraphs.
    ui::Beep();
    const QString texto =
        QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 a Norvia Parvanta v2 ha "
                       "terminado!") +
        kCR + kCR + QStringLiteral("Los pasos y operaciones realizados durante este trasvase se han guardado en el "
                                   "archivo ") +
        log + QStringLiteral(" para que pueda revisar los cambios que ha sufrido la base de datos de la versión 2.") +
        kCR + kCR + QStringLiteral("¿ Desea ver ahora el archivo ") + log + QStringLiteral(" ?");
    const bool abrir = ui::MsgBox(texto, ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    // The work is over: no hourglass while the wizard waits for Finalizar.
    PunteroPredeterminado();
    // The log is opened only after a yes; if it cannot be opened the user is told the file name,
    // and the transfer result stands.
    if (abrir && !ui::Current().OpenFile(log))
        a.Avisar(QStringLiteral("¡No se ha podido abrir el archivo %1!").arg(log));
}

std::shared_ptr<PVAPI::cInstitucion> FlujoVersionAnterior::InstitucionSeleccionada() const
{
    // With no selection, or an id that matches no institution, the result is null, and the
    // handlers that use it then change nothing.
    if (a.lstDatos.ListIndex() < 0)
        return nullptr;
    // The match is by the id stored in the row, not by the row's position, so null entries skipped
    // when the list was filled do not shift it.
    const qint32 id = a.lstDatos.ItemData(a.lstDatos.ListIndex());
    for (const auto& institucion : a.mcolInstituciones) {
        if (institucion && institucion->IDInstitucion == id)
            return institucion;
    }
    return nullptr;
}

void FlujoVersionAnterior::fillDatosInstituciones()
{
    // The list is rebuilt from `mcolInstituciones`, skipping null entries, and each row carries
    // its institution's id as item data.
    a.lstDatos.Clear();
    for (const auto& institucion : a.mcolInstituciones) {
        if (!institucion)
            continue;
        a.lstDatos.AddItem(institucion->Nombre);
        a.lstDatos.setItemData(a.lstDatos.ListCount() - 1, institucion->IDInstitucion);
    }
    const bool hay = a.lstDatos.ListCount() > 0;
    // With institutions, the first one is selected and loaded into the fields. With none, the
    // texts, the regime list and the list itself are disabled and the focus stays where it was.
    if (hay) {
        a.lstDatos.setListIndex(0);
        lstDatos_Click();
    }
    for (auto& caja : a.txtDatos)
        caja.Enabled = hay;
    a.cboDeduccion.Enabled = hay;
    a.lstDatos.Enabled = hay;
    if (hay)
        a.PonerFoco(QStringLiteral("txtDatos(0)"));
}

void FlujoVersionAnterior::lstDatos_Click()
{
    const auto institucion = InstitucionSeleccionada();
    if (!institucion)
        return;
    a.txtDatos[0].Text = institucion->Parroco;
    a.txtDatos[1].Text = institucion->EncargadoArchivo;
    a.txtDatos[2].Text = institucion->Diocesis;
    a.txtDatos[3].Text = institucion->Vicaria;
    const int regimen = institucion->RegimenFiscal;
    // Regime r selects row r - 1 when r is between 1 and the row count; any other value, such as
    // 0, clears the selection and the description. Example: regime 2 with two rows selects row 1
    // and shows kDescripcionRegimen[1].
    a.cboDeduccion.setListIndex(regimen >= 1 && regimen <= a.cboDeduccion.ListCount() ? regimen - 1 : -1);
    a.lblImportar[11].Caption = a.cboDeduccion.ListIndex() >= 0 ? a.kDescripcionRegimen[a.cboDeduccion.ListIndex()] : QString();
}

void FlujoVersionAnterior::lstDatos_MouseUp()
{
    // Unlike a plain click, releasing the mouse also sends the focus to the first text.
    lstDatos_Click();
    a.PonerFoco(QStringLiteral("txtDatos(0)"));
}

void FlujoVersionAnterior::txtDatos_Change(int Index)
{
    const auto institucion = InstitucionSeleccionada();
    if (!institucion || Index < 0 || Index > 3)
        return;
    // Edits go straight into the selected institution object in `mcolInstituciones`. An index
    // outside 0 to 3, or no selection, changes nothing.
    QString* miembros[4] = {&institucion->Parroco, &institucion->EncargadoArchivo, &institucion->Diocesis,
                            &institucion->Vicaria};
    *miembros[Index] = a.txtDatos[Index].Text;
}

// Each key press also copies the field into the institution, as a change does.
void FlujoVersionAnterior::txtDatos_KeyPress(int Index)
{
    txtDatos_Change(Index);
}

void FlujoVersionAnterior::txtDatos_KeyDown(int, int Shift)
{
    // Only a Shift value of exactly 1 sets the flag, so Shift held together with another modifier
    // clears it.
    a.mblnShift = Shift == 1;
}

void FlujoVersionAnterior::txtDatos_KeyUp(int, int Shift)
{
    // The flag is cleared only when no modifier is left down.
    if (Shift == 0)
        a.mblnShift = false;
}

void FlujoVersionAnterior::txtDatos_LostFocus(int Index)
{
    // Leaving the first text with Shift moves to the previous institution and puts the focus on
    // its regime list, or on text 3 when that list is disabled. Leaving text 3 forward, with the
    // regime list disabled and not on the last institution, moves to the next institution's first
    // text.
    const bool ultima = a.lstDatos.ListIndex() == a.lstDatos.ListCount() - 1;
    if (Index == 0 && a.mblnShift) {
        cmdDato_Click(0);
        a.PonerFoco(a.cboDeduccion.Enabled ? QStringLiteral("cboDeduccion") : QStringLiteral("txtDatos(3)"));
    } else if (Index == 3 && !a.cboDeduccion.Enabled && !a.mblnShift && !ultima) {
        cmdDato_Click(1);
        a.PonerFoco(QStringLiteral("txtDatos(0)"));
    }
}

void FlujoVersionAnterior::cboDeduccion_Click()
{
    const int indice = a.cboDeduccion.ListIndex();
    // Only two regime descriptions exist, so a row beyond index 1 shows no text.
    a.lblImportar[11].Caption = indice >= 0 && indice < 2 ? a.kDescripcionRegimen[indice] : QString();
    if (indice < 0)
        return;
    // The stored regime is the row's item data, not its row index.
    if (const auto institucion = InstitucionSeleccionada())
        institucion->RegimenFiscal = qint16(a.cboDeduccion.ItemData(indice));
}

void FlujoVersionAnterior::cboDeduccion_KeyPress()
{
    // A key press in the regime list updates the description and the institution just as a click
    // does.
    cboDeduccion_Click();
}

void FlujoVersionAnterior::cboDeduccion_KeyDown(int Shift)
{
    a.mblnShift = Shift == 1;
}

void FlujoVersionAnterior::cboDeduccion_KeyUp(int Shift)
{
    if (Shift == 0)
        a.mblnShift = false;
}

void FlujoVersionAnterior::cboDeduccion_LostFocus()
{
    // Leaving the regime list without Shift, on any institution but the last, moves to the next
    // institution and back to its first text.
    if (!a.mblnShift && a.lstDatos.ListIndex() != a.lstDatos.ListCount() - 1) {
        cmdDato_Click(1);
        a.PonerFoco(QStringLiteral("txtDatos(0)"));
    }
}

void FlujoVersionAnterior::cmdDato_Click(int Index)
{
    const int actual = a.lstDatos.ListIndex();
    // Button 0 steps back and button 1 steps forward, never past either end of the list, and the
    // fields are reloaded in every case.
    if (Index == 0 && actual > 0)
        a.lstDatos.setListIndex(actual - 1);
    else if (Index == 1 && actual >= 0 && actual < a.lstDatos.ListCount() - 1)
        a.lstDatos.setListIndex(actual + 1);
    lstDatos_Click();
    // When a button held the focus (`mblnFocoFueraDato` false), the focus returns to the first
    // text and the flag is set again; calls made from the focus handlers leave the focus to them.
    if (!a.mblnFocoFueraDato) {
        a.mblnFocoFueraDato = true;
        a.PonerFoco(QStringLiteral("txtDatos(0)"));
    }
}

void FlujoVersionAnterior::cmdDato_GotFocus()
{
    // While a navigation button holds the focus, `cmdDato_Click` takes the focus back to the first
    // text after moving.
    a.mblnFocoFueraDato = false;
}

void FlujoVersionAnterior::cmdDato_LostFocus()
{
    a.mblnFocoFueraDato = true;
}
