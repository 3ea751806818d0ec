/*
 * Checks and starts the import of the older program's dBase tables: the three donations tables or,
 * for the parish module, one table for each marked sacrament. The page checks and `Importar` all
 * go through `TablaQueFalta`, which looks for files under the folder typed in `txtPath`.
 * `Importar` then confirms the chosen institution, gathers the century, the name order and the
 * parish page fields, and hands them to the donations or the parish add-in. Once the checks pass,
 * the wizard closes at the end whether the import succeeds or fails.
 */
#include "import/FlujoKaldex.h"

#include "import/AsistenteImportar.h"
#include "import/ImportarComun.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "stores/InstitucionStore.h"

using namespace importar;

namespace {

// The three tables the donations module needs; page 0 is satisfied by any one of these or of the
// sacrament tables.
const char* const kTablasDonativos[3] = {"sucu.dbf", "reci.dbf", "re_l.dbf"};

} // namespace

FlujoKaldex::FlujoKaldex(AsistenteImportar& asistente) : a(asistente) {}

// The folder is checked on the page where it is chosen, and each module's
// tables as soon as the module (and its sacraments) are: the user learns of
// a wrong folder before walking the other pages. Finalizar checks again,
// since the folder may change meanwhile.
bool FlujoKaldex::SalirPagina0()
{
    // The list is built with the donations tables first and the sacrament tables after them, so
    // the message lists all but the last, joined by commas, and then the last one.
    QStringList tablas;
    for (const char* tabla : kTablasDonativos)
        tablas << QString::fromLatin1(tabla);
    for (const char* tabla : kTablasSacramento)
        tablas << QString::fromLatin1(tabla);
    for (const QString& tabla : tablas) {
        // Any single table is enough here; for example, a folder holding only reci.dbf passes. The
        // module checks later ask for the full set.
        if (ExisteEnCarpeta(a.txtPath.Text, tabla))
            return true;
    }
    a.Avisar(QStringLiteral("¡En el directorio especificado no se encuentra ninguna tabla de KALDEX! Se han buscado "
                            "los archivos %1 y %2 en «%3».")
                 .arg(tablas.mid(0, tablas.size() - 1).join(QStringLiteral(", ")), tablas.last(), a.txtPath.Text));
    a.PonerFoco(QStringLiteral("txtPath"));
    return false;
}

bool FlujoKaldex::SalirPagina1Donativos()
{
    // The donations check stops at the first missing table and names that file and the folder
    // searched.
    if (const QString falta = TablaQueFalta(false); !falta.isEmpty()) {
        a.Avisar(falta);
        a.PonerFoco(QStringLiteral("lstImportar(0)"));
        return false;
    }
    return true;
}

bool FlujoKaldex::SalirPagina10()
{
    // This is checked before the tables, so with no sacrament chosen `TablaQueFalta` is never
    // called.
    if (a.lstImportar[2].SelCount() == 0) {
        a.Avisar(QStringLiteral("¡Debe seleccionar algún sacramento!"));
        a.PonerFoco(QStringLiteral("lstImportar(2)"));
        return false;
    }
    if (const QString falta = TablaQueFalta(true); !falta.isEmpty()) {
        a.Avisar(falta);
        a.PonerFoco(QStringLiteral("lstImportar(2)"));
        return false;
    }
    return true;
}

QString FlujoKaldex::TablaQueFalta(bool parroquia, QString* carpetas) const
{
    // Donations: all three tables must be present, and the first missing one in `kTablasDonativos`
    // order is reported.
    if (!parroquia) {
        for (const char* tabla : kTablasDonativos) {
            if (!ExisteEnCarpeta(a.txtPath.Text, QString::fromLatin1(tabla)))
                return QStringLiteral("¡Las tablas no se encuentran en el directorio especificado!")
                       + ArchivoBuscado(QString::fromLatin1(tabla), a.txtPath.Text);
        }
        return {};
    }
    // Parish: only marked sacraments are checked, and each one found gets the current folder in
    // carpetas[s]. Unmarked entries keep their empty string, and a missing table stops the loop,
    // leaving later entries empty.
    for (int s = 0; s < 4; ++s) {
        if (!a.datosParroquia.SacramentoMarcado(s))
            continue;
        const QString tabla = QString::fromLatin1(kTablasSacramento[s]);
        if (!ExisteEnCarpeta(a.txtPath.Text, tabla))
            return QStringLiteral("¡La base de datos %1 de KALDEX, no se encuentra en el directorio especificado!")
                .arg(tabla);
        if (carpetas)
            carpetas[s] = a.txtPath.Text;
    }
    return {};
}

void FlujoKaldex::Importar()
{
    // Module 1 is the parish books; any other value of `ModuloSeleccionado` takes the donations
    // path.
    const bool parroquia = a.ModuloSeleccionado() == 1;
    QString carpetas[4];
    // A start that fails goes back to page 0, the choices kept, to walk
    // the pages again with another folder or institution.
    const auto volverAlPrincipio = [this] {
        a.mintPaso = 0;
        a.MostrarPaso(a.mintPaso);
    };
    // The folders filled in here are the ones passed to the parish call below.
    if (const QString falta = TablaQueFalta(parroquia, carpetas); !falta.isEmpty()) {
        a.Avisar(falta);
        volverAlPrincipio();
        return;
    }

    // The institution is the chosen line's own id: two institutions may
    // share a name, and a name is no key.
    const int linea = a.lstImportar[1].ListIndex();
    // The line's id counts only when the current line is also selected; otherwise 0 goes to the
    // existence check.
    qint32 id = linea >= 0 && a.lstImportar[1].Selected(linea) ? a.lstImportar[1].ItemData(linea) : 0;
    QString fallo;
    try {
        // A read error is reported in the same way as a missing institution, and both send the
        // wizard back to page 0.
        if (!InstitucionStore(*a.m_ctx.conLocal).Existe(id))
            fallo = QStringLiteral("La institución seleccionada ya no existe en la base de datos.");
    } catch (const std::runtime_error& error) {
        fallo = DescripcionError(error);
    }
    if (!fallo.isEmpty()) {
        a.AvisarFalloComplemento(QStringLiteral("¡Ocurrió un error mientras se buscaba la Institución!"), fallo);
        volverAlPrincipio();
        return;
    }
    a.mlngIDInstitucion = id;
    // Option 0 of `optSiglo` gives "19" and the other gives "20"; option 0 of the name order gives
    // 0, otherwise 1. Only the parish call takes the century, and both calls take the order.
    const QString strSiglo = a.optSiglo[0].Value ? QStringLiteral("19") : QStringLiteral("20");
    const quint8 bytOrden = a.optOrdenNombres[0].Value ? 0 : 1;

    fallo.clear();
    {
        // The guard lives only for this block, so it covers the add-in calls but not the warning
        // shown after them.
        LlamadaEnCurso llamada(a.m_enLlamada);
        try {
            if (!parroquia) {
                // A missing add-in becomes error 429 with the not-available text, and the catch
                // below reports it like any other add-in failure.
                if (!a.m_ctx.objVodidazaz)
                    throw vb::VbError(429, ui::TextoNoDisponible());
                a.m_ctx.objVodidazaz->Capacidad<addins::IImportacionDonativos>().ImportarKaldex(
                    a.mlngIDInstitucion, a.txtPath.Text, a.prgTrasvase[2], a.lblKaldex[0], a.lblKaldex[1], bytOrden);
            } else {
                if (!a.m_ctx.objGestPar)
                    throw vb::VbError(429, ui::TextoNoDisponible());
                // `mcolEtiquetas` is rebuilt from the four sacrament labels on every call and
                // handed to the add-in.
                a.mcolEtiquetas.clear();
                for (QLabel* etiqueta : a.lblSacra)
                    a.mcolEtiquetas.append(etiqueta);
                qint32 municipios[4];
                qint32 formatos[4];
                for (int s = 0; s < 4; ++s) {
                    const auto& pueblos = a.cboDatosS[s][1];
                    // A page with no municipality or no format chosen sends 0 for it.
                    municipios[s] = pueblos.ListIndex() >= 0 ? pueblos.ItemData(pueblos.ListIndex()) : 0;
                    formatos[s] = a.cboFolio[s].ListIndex() >= 0 ? a.cboFolio[s].ItemData(a.cboFolio[s].ListIndex()) : 0;
                }
                // The arguments follow the `Sacramento` order: for each page its check box value,
                // its two texts (name and diocese) and its municipality id, then the name order
                // and the four format ids.
                a.m_ctx.objGestPar->Capacidad<addins::IImportacionLibros>().ImportarKaldexGP(
                    a.mcolEtiquetas, carpetas[0], carpetas[1], carpetas[2], carpetas[3], a.mlngIDInstitucion, strSiglo,
                    a.prgTrasvase[3], qint16(a.chkDatos[0].Value), a.txtDatosS[0][0].Text, a.txtDatosS[0][1].Text,
                    municipios[0], qint16(a.chkDatos[1].Value), a.txtDatosS[1][0].Text, a.txtDatosS[1][1].Text,
                    municipios[1], qint16(a.chkDatos[2].Value), a.txtDatosS[2][0].Text, a.txtDatosS[2][1].Text,
                    municipios[2], qint16(a.chkDatos[3].Value), a.txtDatosS[3][0].Text, a.txtDatosS[3][1].Text,
                    municipios[3], bytOrden, formatos[0], formatos[1], formatos[2], formatos[3]);
            }
        } catch (const std::runtime_error& error) {
            fallo = DescripcionError(error);
        }
    }
    if (!fallo.isEmpty())
        a.AvisarFalloComplemento(QStringLiteral("¡Ocurrió un error durante la importación de los datos de KALDEX!"),
                               fallo);
    // The wizard closes after every import attempt, failed or not. Only the check failures above
    // return to page 0 and keep it open.
    a.Descargar();
}
