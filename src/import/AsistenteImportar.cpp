/*
 * Runs a page-by-page import wizard. The constructor fills the combo, the lists, the labels and
 * the progress bars, and mintPaso holds the current page number. Siguiente, Anterior and Finalizar
 * change that number, and MostrarPaso then sets the Anterior, Siguiente and Finalizar buttons for
 * the new page. Source index 0 of cboImportar goes through pages 0 and 1, then either 10 and 2
 * (module data 1) or 2 alone, then 12–16 or just 16, and ends on page 3; source index 1 goes
 * through 0, 1 and then pages 5 to 8. The helpers versionAnterior, kaldex and datosParroquia are
 * built on this wizard: they check their own pages and run the imports. Descargar closes the
 * wizard only once, and focus requests are stored in foco only after a check against the current
 * page.
 */
#include "import/AsistenteImportar.h"

#include "import/ImportarComun.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/pvapi/cInstitucion.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "platform/ui/Cancelacion.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "stores/InstitucionStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace importar;

// The two fiscal-regime texts shown in cboDeduccion; the item at index i carries data i + 1.
const QString AsistenteImportar::kRegimen[2] = {
    QStringLiteral("Entidad acogida al régimen de deducciones establecido por la Ley 30/1994, de 24 de noviembre, "
                   "de Fundaciones y de Incentivos Fiscales a la Participación Privada en Actividades de Interés "
                   "General."),
    QStringLiteral("Fundación legalmente reconocida que rinde cuentas al órgano del protectorado correspondiente o "
                   "Asociación declarada de utilidad pública, no comprendidas en el apartado anterior."),
};

// A shorter wording of the same two regimes, in the same order as kRegimen.
const QString AsistenteImportar::kDescripcionRegimen[2] = {
    QStringLiteral("Régimen de deducciones establecido por la Ley 30/1994, de 24/11, de Fundaciones e Incentivos "
                   "Fiscales a la Participación Privada en Actividades de Interés General."),
    QStringLiteral("Rinde cuentas al órgano del protectorado correspondiente o Asociación declarada de utilidad "
                   "pública, no comprendidas en el apartado anterior."),
};

AsistenteImportar::AsistenteImportar(ContextoImportar contexto)
    : versionAnterior(*this), kaldex(*this), datosParroquia(*this), m_ctx(std::move(contexto))
{
    // Without a configuration from the caller, the wizard owns a default one in
    // m_sinConfiguracion, so objInfoConfig can be dereferenced later (SalirPagina0 reads its
    // add-in flags) and lives as long as the wizard.
    if (!m_ctx.objInfoConfig) {
        m_sinConfiguracion = std::make_unique<PVAPI::cInfoConfiguracion>();
        m_ctx.objInfoConfig = m_sinConfiguracion.get();
    }
    // Button indices are fixed across the file: 0 help, 1 cancel, 2 back, 3 next, 4 finish;
    // MostrarPaso and cmdImportar_Click rely on this order.
    const char* const botones[5] = {"A&yuda", "&Cancelar", "< &Anterior", "&Siguiente >", "&Finalizar"};
    for (int i = 0; i < 5; ++i)
        cmdImportar[i].Caption = QString::fromUtf8(botones[i]);

    // Item data equals the list index (0 and 1); the rest of the code tells the two sources apart
    // by ListIndex().
    cboImportar.AddItem(QStringLiteral("KALDEX31"));
    cboImportar.setItemData(0, 0);
    cboImportar.AddItem(QStringLiteral("Norvia Parvanta 2000 v1"));
    cboImportar.setItemData(1, 1);
    // All three lists allow several selections; for lists 0 and 1, SalirPagina1 and SalirPagina2
    // then count the ticks and insist on exactly one.
    for (auto& lista : lstImportar)
        lista.MultiSelect = true;
    for (const char* sacramento : kSacramentos)
        lstImportar[2].AddItem(QString::fromUtf8(sacramento));

    // Label captions by index; up to 26, index 11 is the only one given no caption in this
    // constructor, and 14, 15, 19, 21 and 23–26 get shared texts just below.
    const QList<QPair<int, const char*>> etiquetas = {
        {0, "Seleccione la aplicación de la que desea importar los datos:"},
        {1, "Seleccione la unidad y el directorio donde se encuentra ubicada la aplicación de la que desea importar "
            "los datos:"},
        {2, "Seleccione el módulo de datos de la aplicación que desea importar."},
        {3, "Seleccione la institución con cuenta a la que quiere que vayan dirigidos los donativos:"},
        {4, "A continuación se realizará una exhaustiva comprobación de la base de datos seleccionada de Norvia "
            "Parvanta 2000 v1.x para evitar los posibles errores que se puedan dar. Una vez finalizado el proceso, en "
            "caso de haber encontrado algún fallo en la base de datos, se mostrará una lista con estos errores para "
            "que pueda corregirlos y realizar posteriormente el trasvase de forma correcta."},
        {5, "Es necesario que complete la información necesaria para que no queden datos en blanco y no haya "
            "posibles errores en la base de datos."},
        {6, "A continuación se realizará el trasvase de la base de datos de Norvia Parvanta 2000 v1.x. Aun habiendo "
            "realizado un proceso de verificación de los datos, puede darse el caso de que produzca un fallo durante "
            "la importación que no se pueda detectar. Se aconseja repasar los datos una vez finalize este "
            "asistente."},
        {7, "Pulse el botón de finalizar para comenzar."},
        {8, "Ahora deberá esperar unos minutos mientras se realiza el trasvase de información de la base de datos "
            "del programa KALDEX v3.1 a Norvia Parvanta 2000 v2."},
        {9, "Una vez terminado el proceso de importación, deberá asignar el tipo de donativo a alguna de las "
            "cuentas que tenga la Institución seleccionada."},
        {10, "Advertencia: Si en la base de datos de origen se encuentran bancos con datos incorrectos, los "
             "donativos pertenecientes a estos bancos pasarán a ser por caja para evitar posibles errores."},
        {12, "Seleccione los sacramentos de la aplicación que desea importar."},
        {13, "En caso de que ocurra algún fallo o se encuentre algún error durante el trasvase, el proceso de "
             "importación finalizará para el sacramento que se esté tratando."},
        {16, "CONFIRMACIÓN"},
        {17, "BAUTISMO"},
        {18, "MATRIMONIO"},
        {20, "DEFUNCIÓN"},
        {22, "Los nombres y apellidos de las personas en la base de datos del programa Kaldex pueden estar guardados "
             "en distinto orden, dependiendo del uso que le haya dado el usuario. Marque la casilla que corresponda "
             "al orden en que está esta información guardada en su base de datos de Kaldex para realizar el trasvase "
             "correctamente."},
    };
    for (const auto& [indice, texto] : etiquetas)
        lblImportar[indice].Caption = QString::fromUtf8(texto);
    for (int indice : {14, 15, 19, 21})
        lblImportar[indice].Caption =
            QStringLiteral("En la base de datos de Norvia Parvanta 2000 hace falta información que no está "
                           "especificada en la base de datos de Kaldex. Es necesario que rellene estos datos para que "
                           "se realize el trasvase correctamente.");
    for (int indice : {23, 24, 25, 26})
        lblImportar[indice].Caption = QStringLiteral("Número de partidas por folio:");
    // Label 13 is shown only on the parish route of SalirPagina2, which hides labels 9 and 10 in
    // its place.
    lblImportar[13].Visible = false;
    // While hidden, page 6 leaves both Anterior and Siguiente off (see MostrarPaso).
    picIncidencias.Visible = false;

    // The first option of each pair starts selected.
    optSiglo[0] = {{}, QStringLiteral("1900"), true};
    optSiglo[1] = {{}, QStringLiteral("2000"), false};
    optOrdenNombres[0] = {{}, QStringLiteral("<Nombre> <primer apellido> <segundo apellido>"), true};
    optOrdenNombres[1] = {{}, QStringLiteral("<Primer apellido> <segundo apellido>, <nombre>"), false};

    const char* const datosLbl[5] = {"Párroco", "Encargado", "Diócesis", "Vicaría", "Régimen Fiscal de deducciones:"};
    for (int i = 0; i < 5; ++i)
        lblDatos[i].Caption = QString::fromUtf8(datosLbl[i]);
    // Regime data starts at 1: the first text carries 1, the second 2.
    for (int i = 0; i < 2; ++i) {
        cboDeduccion.AddItem(kRegimen[i]);
        cboDeduccion.setItemData(i, i + 1);
    }

    const char* const casillas[4] = {"Datos de Bautismo", "Datos de confirmación", "Datos de matrimonio",
                                     "Datos de defunción"};
    // Each sacrament s gets its checkbox caption and its four labels; only Matrimonio's town label
    // lacks the trailing colon.
    for (int s = 0; s < 4; ++s) {
        chkDatos[s].Caption = QString::fromUtf8(casillas[s]);
        // The labels in the order parish, diocese, province, town.
        lblDatosS[s] = {Etiqueta{{}, QStringLiteral("Parroquia:")}, Etiqueta{{}, QStringLiteral("Diócesis:")},
                        Etiqueta{{}, QStringLiteral("Provincia:")},
                        Etiqueta{{}, s == Matrimonio ? QStringLiteral("Población") : QStringLiteral("Población:")}};
    }

    // Widgets made here are owned by m_widgets, and the arrays keep raw pointers to them. Those
    // pointers stay valid when the vector grows, because moving a unique_ptr does not move the
    // object it holds; the static_cast is sound because the element just pushed was created as a
    // QLabel.
    auto etiqueta = [this](const char* texto) {
        m_widgets.push_back(std::make_unique<QLabel>(QString::fromUtf8(texto)));
        return static_cast<QLabel*>(m_widgets.back().get());
    };
    // Progress bars follow the same ownership: owned by m_widgets, reached through prgTrasvase.
    for (auto& barra : prgTrasvase) {
        m_widgets.push_back(std::make_unique<QProgressBar>());
        barra = static_cast<QProgressBar*>(m_widgets.back().get());
    }
    const char* const verificar[9] = {"Instituciones", "Bancos", "Sucursales bancarias", "Datos bancarios",
                                      "Datos personales de los presentadores", "Datos personales de los donantes",
                                      "Vodidazaz", "Recibos", "Remesas"};
    for (int i = 0; i < 9; ++i)
        lblVerificar[i] = etiqueta(verificar[i]);
    const char* const trasvase[6] = {"Comprobación previa", "Bancos y Sucursales bancarias", "Presentadores",
                                     "Donantes y datos bancarios",
                                     "Instituciones, datos bancarios y donativos asociados", "Recibos y Remesas"};
    for (int i = 0; i < 6; ++i)
        lblTrasvase[i] = etiqueta(trasvase[i]);
    lblKaldex[0] = etiqueta("Bancos y sucursales");
    lblKaldex[1] = etiqueta("Donantes y donativos");
    const char* const sacra[4] = {"Libros de Bautismo", "Libros de Confirmación", "Libros de Matrimonio",
                                  "Libros de Defunción"};
    for (int i = 0; i < 4; ++i)
        lblSacra[i] = etiqueta(sacra[i]);
}

// Defaulted: releasing m_widgets and m_sinConfiguracion frees the created widgets and the fallback
// configuration.
AsistenteImportar::~AsistenteImportar() = default;

// ---------------------------------------------------------------------------
// Life cycle

void AsistenteImportar::Form_Load()
{
    PunteroPredeterminado();
    const QDir programa(m_ctx.strAppPath);
    // The empty-path test is needed because a QDir built on an empty string refers to the current
    // directory, where mkpath would succeed; mkpath also returns true when the folder already
    // exists.
    if (m_ctx.strAppPath.isEmpty() || !programa.mkpath(QStringLiteral("Log/Trasvase"))) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("No se ha podido crear el directorio '\\LOG\\Trasvase', que almacenará las "
                                  "incidencias de resumen del travase."),
                   ui::vbExclamation);
        // On failure the resets below are skipped.
        return;
    }
    // The location frame stays hidden and disabled until cboImportar_Click sees a chosen
    // application; SalirPagina0 treats its Enabled flag as proof that one was chosen.
    fraUbicacion.Visible = false;
    fraUbicacion.Enabled = false;
    lblImportar[1].Enabled = false;
    mblnModuloMarcado = false;
    mblnFocoFueraDato = true;
    mblnShift = false;
    // Back and Finalizar start off; MostrarPaso(0) sets the same state again.
    cmdImportar[2].Enabled = false;
    cmdImportar[4].Enabled = false;
    PunteroPredeterminado();
}

void AsistenteImportar::Form_Activate()
{
    PunteroPredeterminado();
    // Every sacrament box starts checked, and chkDatos_Click runs for each one so datosParroquia
    // reacts as it would to a click.
    for (int s = 0; s < 4; ++s) {
        chkDatos[s].Value = 1;
        datosParroquia.chkDatos_Click(Sacramento(s));
    }
    // Each activation restarts the wizard on page 0.
    mintPaso = 0;
    MostrarPaso(mintPaso);
}

void AsistenteImportar::Form_Unload()
{
    PunteroPredeterminado();
    // Empties every collection in mcol.
    for (auto& coleccion : mcol)
        coleccion.clear();
    PunteroPredeterminado();
}

void AsistenteImportar::Descargar()
{
    // Makes closing idempotent: together with the m_descargado check in cmdImportar_Click, later
    // Cancelar or Finalizar clicks do nothing and alDescargar fires only once.
    if (m_descargado)
        return;
    Form_Unload();
    m_descargado = true;
    if (alDescargar)
        alDescargar();
}

// ---------------------------------------------------------------------------
// Pages and buttons

bool AsistenteImportar::PuedeRecibirFoco(const QString& control) const
{
    // Parses "name(i)": for "cboFolio(2)", mid takes "2)", chopped(1) leaves "2", and the result
    // is 2; a name that does not start with nombre followed by "(" gives -1.
    auto indice = [&](const QString& nombre) -> int {
        if (!control.startsWith(nombre + QLatin1Char('(')))
            return -1;
        return control.mid(nombre.size() + 1).chopped(1).toInt();
    };
    // Each control may take focus only on the page that shows it, and only while enabled:
    // lstImportar(0), (1) and (2) belong to pages 1, 2 and 10, and cboFolio(2) only to page 14 (12
    // + 2).
    if (control == QLatin1String("cboImportar"))
        return mintPaso == 0 && cboImportar.Enabled;
    if (control == QLatin1String("txtPath"))
        return mintPaso == 0 && fraUbicacion.Visible && fraUbicacion.Enabled && txtPath.Enabled;
    if (int i = indice(QStringLiteral("lstImportar")); i >= 0)
        return mintPaso == (i == 0 ? 1 : i == 1 ? 2 : 10) && lstImportar[i].Enabled;
    if (int i = indice(QStringLiteral("txtDatos")); i >= 0)
        return mintPaso == 7 && txtDatos[i].Enabled;
    if (control == QLatin1String("cboDeduccion"))
        return mintPaso == 7 && cboDeduccion.Enabled;
    if (int i = indice(QStringLiteral("cboFolio")); i >= 0)
        return mintPaso == 12 + i && cboFolio[i].Enabled;
    if (int i = indice(QStringLiteral("optOrdenNombres")); i >= 0)
        return mintPaso == 16;
    // Names not listed here are accepted on any page.
    return true;
}

void AsistenteImportar::PonerFoco(const QString& control)
{
    // foco only records the name; a refused request leaves the previous value in place.
    if (PuedeRecibirFoco(control))
        foco = control;
}

void AsistenteImportar::Avisar(const QString& texto)
{
    // The pointer is restored before the modal message, so the hourglass set by Finalizar does not
    // stay up behind it.
    ui::Beep();
    PunteroPredeterminado();
    ui::MsgBox(texto, ui::vbExclamation);
}

void AsistenteImportar::AvisarFalloComplemento(const QString& texto, const QString& descripcion)
{
    // The description follows on a new line after kCR.
    Avisar(texto + kCR + QStringLiteral("Descripción: ") + descripcion);
}

void AsistenteImportar::MostrarPaso(int intPaso)
{
    // Sets only buttons 2, 3 and 4; help and cancel are never changed here.
    auto botones = [this](bool anterior, bool siguiente, bool finalizar) {
        cmdImportar[2].Enabled = anterior;
        cmdImportar[3].Enabled = siguiente;
        cmdImportar[4].Enabled = finalizar;
    };
    switch (intPaso) {
    case 0:
        // Back on page 0 after a failed run too: nothing is left to finish.
        botones(false, true, false);
        PonerFoco(QStringLiteral("cboImportar"));
        break;
    case 1:
    case 2:
    case 10:
        botones(true, true, false);
        // Pages 1, 2 and 10 focus their own list: page 1 → lstImportar(0), page 2 →
        // lstImportar(1), page 10 → lstImportar(2).
        PonerFoco(QStringLiteral("lstImportar(%1)").arg(intPaso == 10 ? 2 : intPaso - 1));
        break;
    case 3:
    // Pages 3 and 8 are the last ones before an import: only Anterior and Finalizar are on.
    case 8:
        botones(true, false, true);
        break;
    case 4:
    case 9:
    case 11:
        // An import runs: only "Cancelar", which asks it to stop.
        botones(false, false, false);
        break;
    case 5:
        botones(true, true, false);
        break;
    case 6:
        // Page 6 can be left in either direction only once the incidences box is visible.
        botones(picIncidencias.Visible, picIncidencias.Visible, false);
        break;
    case 7:
        botones(true, true, false);
        PonerFoco(QStringLiteral("txtDatos(0)"));
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        botones(true, true, false);
        // One page per sacrament: page 13 focuses cboFolio(1).
        PonerFoco(QStringLiteral("cboFolio(%1)").arg(intPaso - 12));
        break;
    case 16:
        botones(true, true, false);
        PonerFoco(QStringLiteral("optOrdenNombres(0)"));
        break;
    default:
        break;
    }
    // The callback runs after every call, including pages with no case.
    if (alCambiarPagina)
        alCambiarPagina();
}

// Returns the item data of the first ticked module (0 or 1, as added in SalirPagina0), and 0 when
// nothing is ticked; callers only compare it with 1, so 0 and no selection take the same route.
qint16 AsistenteImportar::ModuloSeleccionado() const
{
    for (int i = 0; i < lstImportar[0].ListCount(); ++i) {
        if (lstImportar[0].Selected(i))
            return qint16(lstImportar[0].ItemData(i));
    }
    return 0;
}




void AsistenteImportar::cmdImportar_Click(int Index)
{
    // Out-of-range indices, disabled buttons and any click after closing are ignored, so calls
    // from outside the UI still respect the page's button state.
    if (Index < 0 || Index > 4 || !cmdImportar[Index].Enabled || m_descargado)
        return;
    switch (Index) {
    case 0:
        ui::ShowHelpOrSayWhy(m_ctx.strHelpFile);
        break;
    case 1:
        // The add-in in progress drives this wizard's bar and labels: the
        // wizard closes once it has returned. An import the user may cancel
        // hears the request at its next progress report.
        if (m_enLlamada)
            ui::PedirCancelacion();
        else
            Descargar();
        break;
    case 2:
        Anterior();
        break;
    case 3:
        Siguiente();
        break;
    case 4:
        Finalizar();
        break;
    default:
        break;
    }
}

void AsistenteImportar::Anterior()
{
    switch (mintPaso) {
    case 1:
    case 10:
        // Page 1 goes back to 0; page 10, the sacrament list, goes back to 1.
        mintPaso = mintPaso == 1 ? 0 : 1;
        break;
    case 2:
        // Page 2 was reached from page 10 on the module-1 route, and from page 1 otherwise.
        mintPaso = ModuloSeleccionado() == 1 ? 10 : 1;
        break;
    case 3:
        // For source 0, page 3 follows the name-order page 16; otherwise Anterior returns to 2.
        mintPaso = cboImportar.ListIndex() == 0 ? 16 : 2;
        break;
    case 5:
        mintPaso = 1;
        break;
    case 6:
        mintPaso = 5;
        break;
    case 7:
        // Page 7 goes back to 5 when the incidences text is empty or lstDatos has no rows, and to
        // 6 otherwise.
        mintPaso = txtIncidencias.Text.isEmpty() || lstDatos.ListCount() == 0 ? 5 : 6;
        break;
    case 8:
        mintPaso = lstDatos.ListCount() == 0 ? 5 : 7;
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        // The sacrament and name-order pages ask datosParroquia for the previous page, passing the
        // offset from 12 (page 16 → 4).
        mintPaso = datosParroquia.SacramentoAnterior(mintPaso - 12);
        break;
    default:
        break;
    }
    // Runs even when no case changed the page, which refreshes the buttons of the current page.
    MostrarPaso(mintPaso);
}

void AsistenteImportar::Siguiente()
{
    switch (mintPaso) {
    case 0:
        if (!SalirPagina0())
            return;
        mintPaso = 1;
        break;
    // SalirPagina1 and SalirPagina2 set mintPaso themselves on success, so these cases only stop
    // on failure.
    case 1:
        if (!SalirPagina1())
            return;
        break;
    case 2:
        if (!SalirPagina2())
            return;
        break;
    // Pages 5 and 6 hand over to versionAnterior and return without changing the page or calling
    // MostrarPaso here.
    case 5:
        versionAnterior.Comprobar();
        return;
    case 6:
        versionAnterior.SalirPagina6();
        return;
    case 7:
        if (!versionAnterior.SalirPagina7())
            return;
        mintPaso = 8;
        break;
    case 10:
        // Leaving the sacrament list reloads the institutions (every institution for module 1) and
        // stays on the page if none is listed.
        if (!kaldex.SalirPagina10())
            return;
        fillInstituciones();
        if (!HayInstituciones())
            return;
        mintPaso = 2;
        break;
    case 12:
    case 13:
    case 14:
    case 15: {
        // s is the sacrament index of the page (page 13 → 1); the next page comes from
        // datosParroquia, starting at the following sacrament s + 1.
        const int s = mintPaso - 12;
        if (!datosParroquia.SalirPaginaSacramento(s))
            return;
        mintPaso = datosParroquia.PrimerSacramento(s + 1, 16);
        break;
    }
    case 16:
        mintPaso = 3;
        break;
    default:
        break;
    }
    MostrarPaso(mintPaso);
}

bool AsistenteImportar::SalirPagina0()
{
    // fraUbicacion is enabled only by cboImportar_Click on a non-empty choice, so a disabled frame
    // means no application was picked.
    if (!fraUbicacion.Enabled) {
        Avisar(QStringLiteral("¡Debe seleccionar alguna aplicación!"));
        PonerFoco(QStringLiteral("cboImportar"));
        return false;
    }
    if (txtPath.Text.isEmpty()) {
        Avisar(QStringLiteral("¡Debe seleccionar la carpeta donde están los datos que desea importar!"));
        PonerFoco(QStringLiteral("txtPath"));
        return false;
    }
    // A file typed and left with Siguiente stands for its folder too.
    if (QFileInfo(os::NormalizeSeparators(txtPath.Text)).isFile())
        txtPath.Text = CarpetaDeArchivo(txtPath.Text);
    // Checked after any file has been turned into its folder, so only a real directory passes.
    if (!QFileInfo(os::NormalizeSeparators(txtPath.Text)).isDir()) {
        Avisar(QStringLiteral("¡El directorio especificado no es válido!"));
        PonerFoco(QStringLiteral("txtPath"));
        return false;
    }
    // Each source then checks the folder for its own data through its helper.
    if (!(cboImportar.ListIndex() == 0 ? kaldex.SalirPagina0() : versionAnterior.SalirPagina0()))
        return false;
    // The module list is rebuilt on every pass, so going back and changing source or folder drops
    // old entries and ticks. A module is added only when its add-in flag is set, and data 1 only
    // for the first source; the list can end up empty, and SalirPagina1 then reports that no
    // module was chosen.
    lstImportar[0].Clear();
    auto anadir = [this](const QString& texto, qint32 dato) {
        lstImportar[0].AddItem(texto);
        lstImportar[0].setItemData(lstImportar[0].ListCount() - 1, dato);
    };
    if (m_ctx.objInfoConfig->VodidazazDLL)
        anadir(QStringLiteral("Vodidazaz"), 0);
    if (cboImportar.Text() == QLatin1String("KALDEX31") && m_ctx.objInfoConfig->GestionParroquialDLL)
        anadir(QStringLiteral("Gestión Parroquial"), 1);
    return true;
}

bool AsistenteImportar::SalirPagina1()
{
    // mblnModuloMarcado records whether any module was ticked, even when two or more ticks make
    // the page fail.
    const int marcados = lstImportar[0].SelCount();
    mblnModuloMarcado = marcados > 0;
    if (marcados != 1) {
        Avisar(marcados == 0 ? QStringLiteral("¡Debe seleccionar algún módulo de datos!")
                             : QStringLiteral("¡Debe seleccionar un único módulo de datos!"));
        PonerFoco(QStringLiteral("lstImportar(0)"));
        return false;
    }
    // The second source skips institutions and goes to its check page, 5.
    if (cboImportar.ListIndex() == 1) {
        mintPaso = 5;
        return true;
    }
    if (cboImportar.ListIndex() != 0)
        return true;
    const qint16 modulo = ModuloSeleccionado();
    // The donation route asks kaldex first; the module-1 route does not.
    if (modulo != 1 && !kaldex.SalirPagina1Donativos())
        return false;
    lblImportar[3].Caption =
        modulo == 1 ? QStringLiteral("Seleccione la institución a la que quiere que vayan dirigidos los datos:")
                    : QStringLiteral("Seleccione la institución con cuenta a la que quiere que vayan dirigidos los "
                                     "datos:");
    // Filled now so that the caption and the list are ready before page 2 or 10 is shown.
    fillInstituciones();
    // The parish route tells of an empty list once its sacraments are chosen.
    if (modulo != 1 && !HayInstituciones())
        return false;
    if (modulo == 1) {
        mintPaso = 10;
    } else {
        mintPaso = 2;
        // The donation route clears the module ticks; ModuloSeleccionado then returns 0, which
        // still differs from 1, so later tests keep taking this route.
        for (int i = 0; i < lstImportar[0].ListCount(); ++i)
            lstImportar[0].setSelected(i, false);
    }
    return true;
}

// An empty list of page 2 could never be left: the user is told what gives
// it an institution, and stays where he is. A list that could not be read
// has been told already.
bool AsistenteImportar::HayInstituciones()
{
    if (lstImportar[1].ListCount() > 0)
        return true;
    // fillInstituciones sets this flag after showing its own error, so the user is not told twice.
    if (m_institucionesIlegibles)
        return false;
    // The message matches the list fillInstituciones loaded: every institution for module 1, only
    // those with a donation account otherwise.
    if (ModuloSeleccionado() == 1) {
        Avisar(QStringLiteral("¡No hay ninguna institución a la que importar los libros!") + kCR + kCR
               + QStringLiteral("Añádala en «Instituciones» con «Nuevo» y vuelva a este asistente."));
    } else {
        Avisar(QStringLiteral("¡Ninguna institución tiene todavía una cuenta bancaria para donativos!") + kCR + kCR
               + QStringLiteral("Los donativos de KALDEX van a una institución con cuenta. Abra la institución en "
                                "«Instituciones» con «Propiedades», añada en su lista «Cuentas bancarias» la cuenta "
                                "de un tipo de donativo, pulse «Aceptar» y vuelva a este asistente."));
    }
    return false;
}

bool AsistenteImportar::SalirPagina2()
{
    const int marcadas = lstImportar[1].SelCount();
    if (marcadas != 1) {
        Avisar(marcadas == 0 ? QStringLiteral("¡Debe seleccionar alguna Institución!")
                             : QStringLiteral("¡Debe seleccionar una única Institución!"));
        PonerFoco(QStringLiteral("lstImportar(1)"));
        return false;
    }
    // With exactly one ticked, that row becomes the list index, and its item data (the institution
    // id) goes to datosParroquia.Prerrellenar.
    for (int i = 0; i < lstImportar[1].ListCount(); ++i) {
        if (lstImportar[1].Selected(i)) {
            lstImportar[1].setListIndex(i);
            datosParroquia.Prerrellenar(lstImportar[1].ItemData(i));
            break;
        }
    }
    // Donations go straight to name-order page 16; module 1 swaps labels 9 and 10 for 13 and
    // starts at the first sacrament page that datosParroquia gives.
    if (ModuloSeleccionado() != 1) {
        mintPaso = 16;
    } else {
        lblImportar[9].Visible = false;
        lblImportar[10].Visible = false;
        lblImportar[13].Visible = true;
        mintPaso = datosParroquia.PrimerSacramento(0, 15);
    }
    return true;
}


void AsistenteImportar::cboImportar_Click()
{
    // Only a non-empty choice opens the location frame; SalirPagina0 relies on its Enabled flag.
    if (!cboImportar.Text().isEmpty()) {
        fraUbicacion.Visible = true;
        fraUbicacion.Enabled = true;
        lblImportar[1].Enabled = true;
    }
}

void AsistenteImportar::cmdPath_Click()
{
    QString filtro;
    // The filter follows the source; any other index leaves it empty.
    if (cboImportar.ListIndex() == 0)
        filtro = QStringLiteral("Base de datos DBF (*.dbf *.DBF)");
    else if (cboImportar.ListIndex() == 1)
        filtro = QStringLiteral("Base de datos DUZEDIV.MDB (*.mdb *.MDB)");
    // Without an elegirArchivo callback the result is empty, CarpetaDeArchivo then gives "", and
    // the box keeps its text.
    const QString archivo = m_ctx.elegirArchivo ? m_ctx.elegirArchivo(filtro) : QString();
    if (const QString carpeta = CarpetaDeArchivo(archivo); !carpeta.isEmpty())
        txtPath.Text = carpeta;
    PonerFoco(QStringLiteral("txtPath"));
}

// The folder of a file path ("\" or "/"), without a closing separator but
// for the root; "" for a name without a folder (a cancelled dialog).
QString AsistenteImportar::CarpetaDeArchivo(const QString& archivo)
{
    // Takes the last separator of either kind: "C:\datos\k.dbf" gives "C:\datos", "/k.dbf" has its
    // separator at 0 and gives "/", and "k.dbf" has none and gives "".
    const qsizetype separador = qMax(archivo.lastIndexOf(QLatin1Char('/')), archivo.lastIndexOf(QLatin1Char('\\')));
    if (separador < 0)
        return {};
    return separador == 0 ? archivo.left(1) : archivo.left(separador);
}

void AsistenteImportar::txtPath_LostFocus(bool haciaBoton)
{
    // An empty box is nothing wrong yet: "Siguiente" asks for the folder.
    if (haciaBoton || txtPath.Text.trimmed().isEmpty())
        return;
    const QString ruta = os::NormalizeSeparators(txtPath.Text);
    // A file typed or pasted (the old database itself) stands for its
    // folder, which the box then shows, as the folder button does.
    if (QFileInfo(ruta).isFile()) {
        txtPath.Text = CarpetaDeArchivo(txtPath.Text);
        return;
    }
    bool encontrado = !ruta.isEmpty() && QFileInfo::exists(ruta);
    if (!encontrado && !ruta.isEmpty() && ruta.contains(QRegularExpression(QStringLiteral("[*?]")))) {
        const QFileInfo patron(ruta);
        encontrado = !QDir(patron.path())
                          .entryList({patron.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                          .isEmpty();
    }
    if (encontrado)
        return;
    ui::Beep();
    ui::MsgBox(QStringLiteral("¡El directorio especificado no es válido!"), ui::vbExclamation);
    // Sets foco directly rather than through PonerFoco, so the page check does not apply.
    foco = QStringLiteral("txtPath");
}

// ---------------------------------------------------------------------------
// List fillers

void AsistenteImportar::fillInstituciones()
{
    // Clearing first means a read error leaves an empty list; the flag is reset here and set again
    // only on error.
    lstImportar[1].Clear();
    m_institucionesIlegibles = false;
    QList<QPair<qint64, QString>> filas;
    try {
        const InstitucionStore instituciones(*m_ctx.conLocal);
        // Module 1 lists every institution, other modules only those with a donation account, as
        // HayInstituciones' messages assume.
        filas = ModuloSeleccionado() == 1 ? instituciones.Todas() : instituciones.ConCuentaDonativos();
    } catch (const vb::VbError& error) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡Ocurrió un error mientras se listaban las instituciones!") + kCR +
                       QStringLiteral("Descripción: ") + DescripcionError(error),
                   ui::vbExclamation);
        m_institucionesIlegibles = true;
        return;
    }
    for (const auto& [id, nombre] : filas) {
        lstImportar[1].AddItem(nombre);
        // Each row's data is its institution id as qint32, which SalirPagina2 passes to
        // datosParroquia.
        lstImportar[1].setItemData(lstImportar[1].ListCount() - 1, qint32(id));
    }
}



























// ---------------------------------------------------------------------------
// Finalizar

void AsistenteImportar::Finalizar()
{
    // The hourglass stays until PunteroPredeterminado runs, for example in Avisar.
    ui::Current().setMousePointer(ui::vbHourglass);
    // On page 9 the button only closes the wizard.
    if (mintPaso == 9) {
        Descargar();
        return;
    }
    // Module 1 always runs on page 11; otherwise the wizard moves one page on, 3 → 4 or 8 → 9. The
    // page is shown before the import starts, so MostrarPaso has already turned off back, next and
    // finish while it runs.
    mintPaso = ModuloSeleccionado() == 1 ? 11 : mintPaso + 1;
    MostrarPaso(mintPaso);
    // The import started depends on the source index; any other index starts nothing.
    if (cboImportar.ListIndex() == 0)
        kaldex.Importar();
    else if (cboImportar.ListIndex() == 1)
        versionAnterior.Trasvasar();
}

