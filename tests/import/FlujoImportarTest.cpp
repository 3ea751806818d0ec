/*
 * Drives the import wizard through its fixture without running any import. Each test opens it with
 * Abrir and moves it with the Siguiente, Anterior and Finalizar helpers, or by setting mintPaso
 * and calling MostrarPaso. It then reads the page number, the three-letter button string from
 * Botones, the control name held in foco, and the messages, beeps and answers that pantalla()
 * records. Answers to message boxes must be queued with queueAnswer before the step that raises
 * them. The tests cover each page's buttons and focus, the page order for each source, module and
 * set of sacraments, every page-check refusal, the institution lists, the parish pages filled from
 * an institution, and the folder box.
 */
#include "AsistenteFixture.h"

#include "platform/pvapi/cInstitucion.h"

// The wizard's pages, buttons, routes and page checks, without any add-in
// call.

using ::testing::_;

namespace {

// One row of the page table: entering pagina must leave Botones() equal to botones and the focus
// on foco. Each position of botones is a letter when that button is enabled and '-' when it is
// not, so 'A-F' means Anterior and Finalizar on and Siguiente off.
struct BotonesPagina {
    int pagina;
    QString botones; // Anterior, Siguiente, Finalizar; "-" disabled
    QString foco;    // "" when the page moves no focus
};

} // namespace

// Each page sets the three buttons and the focus; pages that keep a button
// are entered with every button enabled and with every one disabled.
TEST_F(AsistenteTest, CadaPaginaPoneSusBotonesYSuFoco)
{
    Abrir();
    // Opening lands on page 0 with only Siguiente enabled and the focus on the source combo.
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_EQ(Botones(), QStringLiteral("-S-")) << "la carga deja Finalizar desactivado";
    EXPECT_EQ(a->foco, QStringLiteral("cboImportar"));

    // Page 11 is left out of this table; it is checked below together with page 0 and the variant
    // of page 6 whose buttons depend on the incidences panel.
    const QList<BotonesPagina> tabla = {
        {1, "AS-", "lstImportar(0)"}, {2, "AS-", "lstImportar(1)"},  {3, "A-F", ""},
        {4, "---", ""},               {5, "AS-", ""},                {6, "---", ""},
        {7, "AS-", "txtDatos(0)"},    {8, "A-F", ""},                {9, "---", ""},
        {10, "AS-", "lstImportar(2)"}, {12, "AS-", "cboFolio(0)"},   {13, "AS-", "cboFolio(1)"},
        {14, "AS-", "cboFolio(2)"},   {15, "AS-", "cboFolio(3)"},    {16, "AS-", "optOrdenNombres(0)"},
    };
    for (const BotonesPagina& fila : tabla) {
        // Each page is entered twice, once after enabling buttons 2 to 4 and once after disabling
        // them. A page therefore passes only if it sets every button itself rather than keeping
        // what the previous page left. The later tests enable index 2 before Anterior and index 3
        // before Siguiente.
        for (bool antes : {true, false}) {
            for (int i = 2; i <= 4; ++i)
                a->cmdImportar[i].Enabled = antes;
            // foco is reset to a marker value so that a page which moves no focus visibly leaves
            // it untouched, which is what an empty foco in the table stands for.
            a->foco = QStringLiteral("ninguno");
            a->mintPaso = fila.pagina;
            a->MostrarPaso(a->mintPaso);
            EXPECT_EQ(Botones(), fila.botones) << "página " << fila.pagina;
            EXPECT_EQ(a->foco, fila.foco.isEmpty() ? QStringLiteral("ninguno") : fila.foco)
                << "página " << fila.pagina;
        }
    }
    // Page 11, where the parish import runs, leaves only "Cancelar"; page 0
    // never offers Finalizar, also when a failed run comes back to it; page 6
    // follows the incidences panel.
    for (bool antes : {true, false}) {
        for (int i = 2; i <= 4; ++i)
            a->cmdImportar[i].Enabled = antes;
        // Page 11 disables all three buttons whatever state they were in before.
        a->mintPaso = 11;
        a->MostrarPaso(11);
        EXPECT_EQ(Botones(), QStringLiteral("---"));
        for (int i = 2; i <= 4; ++i)
            a->cmdImportar[i].Enabled = antes;
        // Page 0 ends as '-S-' even right after every button was enabled, which is the state a
        // failed run returning to the start would leave.
        a->mintPaso = 0;
        a->MostrarPaso(0);
        EXPECT_EQ(Botones(), QStringLiteral("-S-"));
    }
    // With the incidences panel visible, page 6 offers Anterior and Siguiente instead of the
    // table's '---', and buttons 0 and 1 are enabled as well.
    a->picIncidencias.Visible = true;
    a->mintPaso = 6;
    a->MostrarPaso(6);
    EXPECT_EQ(Botones(), QStringLiteral("AS-"));
    EXPECT_TRUE(a->cmdImportar[0].Enabled);
    EXPECT_TRUE(a->cmdImportar[1].Enabled);
}

// A disabled button does nothing, as a disabled control raises no click.
TEST_F(AsistenteTest, UnBotonDesactivadoNoHaceNada)
{
    Abrir();
    // On page 0 both of these buttons are disabled and the helpers raise no click on them, so the
    // page stays 0 and the form is not unloaded.
    Anterior();
    Finalizar();
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_FALSE(a->Descargado());
}

// The three routes, forward to their last page and back again.
TEST_F(AsistenteTest, RutasDeLasFuentesYLosModulos)
{
    // Each route gives a source index for PasarPagina0, the module to tick on page 1, the
    // sacraments to tick on page 10, the pages expected going forward up to the last page 3, and
    // the pages expected going back to 0.
    struct Ruta {
        const char* nombre;
        int fuente;
        QString modulo;
        QStringList sacramentos;
        QList<int> paginas;
        QList<int> vuelta;
    };
    // Parish routes use pages 12 to 15, one per sacrament in the order Bautismo, Confirmación,
    // Matrimonio, Defunción, and only ticked sacraments are visited. For example, ticking
    // Confirmación and Defunción gives 2, 13, 15, 16. Every route ends with 16 then 3, and going
    // back retraces the same pages in reverse.
    const QList<Ruta> rutas = {
        {"Kaldex donativos", 0, "Vodidazaz", {}, {1, 2, 16, 3}, {16, 2, 1, 0}},
        {"Kaldex parroquia, todos", 0, "Gestión Parroquial",
         {"Bautismo", "Confirmación", "Matrimonio", "Defunción"}, {1, 10, 2, 12, 13, 14, 15, 16, 3},
         {16, 15, 14, 13, 12, 2, 10, 1, 0}},
        {"Kaldex parroquia, confirmación y defunción", 0, "Gestión Parroquial", {"Confirmación", "Defunción"},
         {1, 10, 2, 13, 15, 16, 3}, {16, 15, 13, 2, 10, 1, 0}},
        {"Kaldex parroquia, solo matrimonio", 0, "Gestión Parroquial", {"Matrimonio"}, {1, 10, 2, 14, 16, 3},
         {16, 14, 2, 10, 1, 0}},
    };
    for (const Ruta& ruta : rutas) {
        SCOPED_TRACE(ruta.nombre);
        Abrir();
        QList<int> recorrido;
        PasarPagina0(ruta.fuente);
        recorrido << a->mintPaso;
        // The loop fills in whatever the current page needs, presses Siguiente and stops at page
        // 3. A page the loop does not expect would be refused and keep its number, which the
        // ASSERT below catches.
        while (a->mintPaso != 3) {
            if (a->mintPaso == 1)
                Marcar(a->lstImportar[0], {ruta.modulo});
            if (a->mintPaso == 10)
                Marcar(a->lstImportar[2], ruta.sacramentos);
            // Row 0 is enough here because the institution list is non-empty for both modules with
            // the fixture's data.
            if (a->mintPaso == 2)
                a->lstImportar[1].setSelected(0, true);
            const int antes = a->mintPaso;
            Siguiente();
            // On a refusal the joined texts of pantalla()'s messages are printed, and the ASSERT
            // ends the test instead of looping forever.
            ASSERT_NE(a->mintPaso, antes) << pantalla().messageTexts().join(QLatin1Char('\n')).toStdString();
            recorrido << a->mintPaso;
        }
        EXPECT_EQ(recorrido, ruta.paginas);
        QList<int> vuelta;
        while (a->mintPaso != 0) {
            Anterior();
            vuelta << a->mintPaso;
        }
        EXPECT_EQ(vuelta, ruta.vuelta);
        // Siguiente on the last page and the working pages shows them again.
        for (int pagina : {3, 4, 8, 9, 11}) {
            a->mintPaso = pagina;
            a->MostrarPaso(pagina);
            a->cmdImportar[3].Enabled = true;
            Siguiente();
            EXPECT_EQ(a->mintPaso, pagina);
        }
    }
    // The previous version offers only the donations module and goes to the
    // check.
    Abrir();
    // Source 1 offers a single module entry. After it the wizard goes straight to the check page
    // 5, and Anterior from there returns to 1.
    PasarPagina0(1);
    EXPECT_EQ(Lineas(a->lstImportar[0]), QStringList{QStringLiteral("Vodidazaz")});
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    Siguiente();
    EXPECT_EQ(a->mintPaso, 5);
    Anterior();
    EXPECT_EQ(a->mintPaso, 1);
}

// Pages 6, 7 and 8 show the outcome of a run, and Anterior on them steps back only to pages that
// have something to show. Page 7 returns to 6 only when txtIncidencias has text, and page 8
// returns to 7 only when lstDatos has an entry; otherwise both fall back to 5. Pages 0, 4, 9 and
// 11 ignore Anterior.
TEST_F(AsistenteTest, AnteriorEnLasPaginasDelTrasvase)
{
    Abrir();
    // The helper sets the page and forces Anterior on without calling MostrarPaso, so it tests
    // only the back route of that page, not its buttons.
    auto anterior = [this](int pagina) {
        a->mintPaso = pagina;
        a->cmdImportar[2].Enabled = true;
        Anterior();
        return a->mintPaso;
    };
    EXPECT_EQ(anterior(6), 5);
    EXPECT_EQ(anterior(7), 5) << "sin incidencias";
    EXPECT_EQ(anterior(8), 5) << "sin instituciones";
    a->lstDatos.AddItem(QStringLiteral("San Juan"));
    a->txtIncidencias.Text = QStringLiteral("Banco sin sucursal\r\n");
    EXPECT_EQ(anterior(7), 6);
    EXPECT_EQ(anterior(8), 7);
    for (int pagina : {0, 4, 9, 11}) {
        a->mintPaso = pagina;
        a->MostrarPaso(pagina);
        a->cmdImportar[2].Enabled = true;
        Anterior();
        EXPECT_EQ(a->mintPaso, pagina);
    }
}

// Every refusal: its message (exclamation, after a beep), the page kept,
// the focus on the control to correct.
TEST_F(AsistenteTest, LasComprobacionesDeCadaPaginaAvisanYSeQuedan)
{
    // Each case prepares a freshly opened wizard. Then a single Siguiente must be refused with the
    // given text, leaving foco on the named control.
    struct Caso {
        const char* nombre;
        std::function<void(AsistenteTest&)> preparar;
        QString mensaje;
        QString foco;
    };
    // The cases go page by page: page 0 without a source or without a folder, page 1 with no
    // module or two, page 10 with no sacrament, page 2 with no institution or two, and a sacrament
    // page whose entries-per-folio combo was cleared.
    const QList<Caso> casos = {
        {"sin aplicación", [](AsistenteTest& t) { t.a->txtPath.Text = t.origen.path(); },
         "¡Debe seleccionar alguna aplicación!", "cboImportar"},
        {"sin carpeta",
         [](AsistenteTest& t) {
             // The source is chosen through cboImportar_Click, as a user click would, while
             // txtPath stays empty, so the folder check fires instead of the source check.
             t.a->cboImportar.setListIndex(0);
             t.a->cboImportar_Click();
         },
         "¡Debe seleccionar la carpeta donde están los datos que desea importar!", "txtPath"},
        {"sin módulo", [](AsistenteTest& t) { t.PasarPagina0(0); }, "¡Debe seleccionar algún módulo de datos!",
         "lstImportar(0)"},
        {"dos módulos",
         [](AsistenteTest& t) {
             t.PasarPagina0(0);
             Marcar(t.a->lstImportar[0], {QStringLiteral("Vodidazaz"), QStringLiteral("Gestión Parroquial")});
         },
         "¡Debe seleccionar un único módulo de datos!", "lstImportar(0)"},
        {"sin sacramento",
         [](AsistenteTest& t) {
             t.PasarPagina0(0);
             Marcar(t.a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
             t.Siguiente();
         },
         "¡Debe seleccionar algún sacramento!", "lstImportar(2)"},
        {"sin institución",
         [](AsistenteTest& t) {
             t.PasarPagina0(0);
             Marcar(t.a->lstImportar[0], {QStringLiteral("Vodidazaz")});
             t.Siguiente();
         },
         "¡Debe seleccionar alguna Institución!", "lstImportar(1)"},
        {"dos instituciones",
         [](AsistenteTest& t) {
             t.PasarPagina0(0);
             Marcar(t.a->lstImportar[0], {QStringLiteral("Vodidazaz")});
             t.Siguiente();
             for (int i = 0; i < 2; ++i)
                 t.a->lstImportar[1].setSelected(i, true);
         },
         "¡Debe seleccionar una única Institución!", "lstImportar(1)"},
        {"libro sin formato",
         [](AsistenteTest& t) {
             t.PasarPagina0(0);
             Marcar(t.a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
             t.Siguiente();
             Marcar(t.a->lstImportar[2], {QStringLiteral("Matrimonio")});
             t.Siguiente();
             Marcar(t.a->lstImportar[1], {QStringLiteral("Cáritas")});
             t.Siguiente();
             // After page 1, 10 and 2, the wizard is on the Matrimonio page 14. Its combo is
             // cleared there, and the focus string shows that it is cboFolio index 2.
             t.a->cboFolio[Matrimonio].setListIndex(-1);
         },
         "¡Debe seleccionar el número de partidas por folio de los libros de Matrimonio!", "cboFolio(2)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // pantalla() is reset for each case, so beepCount starts at zero and the single beep
        // expected belongs to this refusal.
        pantalla().reset();
        Abrir();
        caso.preparar(*this);
        const int pagina = a->mintPaso;
        // The refusal's message box waits for an answer, so an OK is queued before Siguiente.
        pantalla().queueAnswer(ui::vbOK);
        Siguiente();
        EXPECT_EQ(a->mintPaso, pagina);
        EXPECT_EQ(pantalla().beepCount(), 1);
        EXPECT_EQ(pantalla().lastMessage().text, caso.mensaje);
        EXPECT_EQ(pantalla().lastMessage().icon, ui::vbExclamation);
        EXPECT_EQ(a->foco, caso.foco);
    }
}

// The folder is checked on its page, and the tables of the module and of
// the sacraments as soon as they are chosen: each refusal says what was
// looked for and where, and keeps the page.
TEST_F(AsistenteTest, LaCarpetaYSusTablasSeCompruebanEnSuPagina)
{
    Abrir();
    // Each call expects Siguiente to be refused with mensaje and foco and a single beep. The
    // buttons must stay as the page set them: '-S-' on page 0 and 'AS-' on the others.
    const auto siguiente = [this](const QString& mensaje, const QString& foco) {
        const int pagina = a->mintPaso;
        pantalla().reset();
        pantalla().queueAnswer(ui::vbOK);
        Siguiente();
        EXPECT_EQ(a->mintPaso, pagina);
        EXPECT_EQ(pantalla().lastMessage().text, mensaje);
        EXPECT_EQ(pantalla().beepCount(), 1);
        EXPECT_EQ(a->foco, foco);
        EXPECT_EQ(Botones(), pagina == 0 ? QStringLiteral("-S-") : QStringLiteral("AS-"));
    };
    a->cboImportar.setListIndex(0);
    a->cboImportar_Click();
    // A path that does not exist fails first, before any table is looked for.
    a->txtPath.Text = origen.filePath(QStringLiteral("no-existe"));
    siguiente(QStringLiteral("¡El directorio especificado no es válido!"), QStringLiteral("txtPath"));
    a->txtPath.Text = origen.path();
    // An existing but empty folder then fails on the tables, and the message lists every file name
    // tried along with the folder.
    siguiente(QStringLiteral("¡En el directorio especificado no se encuentra ninguna tabla de KALDEX! Se han buscado "
                             "los archivos sucu.dbf, reci.dbf, re_l.dbf, Baut.dbf, Conf.dbf, Matr.dbf y Defu.dbf en "
                             "«%1».")
                  .arg(origen.path()),
              QStringLiteral("txtPath"));
    // Changing the combo with setListIndex alone, without cboImportar_Click, is enough to change
    // which database file the check looks for.
    a->cboImportar.setListIndex(1);
    siguiente(QStringLiteral("¡La base de datos de Norvia Parvanta 2000 v1 no se ha encontrado en el directorio "
                             "especificado! Se ha buscado el archivo DUZEDIV.MDB en «%1».")
                  .arg(origen.path()),
              QStringLiteral("txtPath"));

    // BAUT.DBF is upper case while the messages name Baut.dbf; the Bautismo-only step at the end
    // still passes with it, so the table lookup ignores case.
    CrearArchivo(QStringLiteral("BAUT.DBF"));
    CrearArchivo(QStringLiteral("sucu.dbf"));
    CrearArchivo(QStringLiteral("reci.dbf"));
    a->cboImportar.setListIndex(0);
    Siguiente();
    ASSERT_EQ(a->mintPaso, 1);
    // With the branches and donors tables present but no re_l.dbf, the donations module is refused
    // on page 1, and the message names only the missing file.
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    siguiente(QStringLiteral("¡Las tablas no se encuentran en el directorio especificado! Se ha buscado el archivo "
                             "re_l.dbf en «%1».")
                  .arg(origen.path()),
              QStringLiteral("lstImportar(0)"));
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    ASSERT_EQ(a->mintPaso, 10);
    // Bautismo is found but Matr.dbf is not, so page 10 refuses the pair and names the missing
    // table.
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo"), QStringLiteral("Matrimonio")});
    siguiente(QStringLiteral("¡La base de datos Matr.dbf de KALDEX, no se encuentra en el directorio especificado!"),
              QStringLiteral("lstImportar(2)"));
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo")});
    Siguiente();
    EXPECT_EQ(a->mintPaso, 2);
}

// An empty institution list could never be left: the user is told, on the
// page before it, what gives it an institution.
TEST_F(AsistenteTest, SinInstitucionesSeDiceComoTenerlas)
{
    // With every donation account removed, the donations module has nothing to list on page 2.
    con.Exec(QStringLiteral("DELETE FROM Institucion_TipoDonativo_Cuenta"));
    Abrir();
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    // The refusal comes on page 1, before the empty list could be shown.
    pantalla().queueAnswer(ui::vbOK);
    Siguiente();
    EXPECT_EQ(a->mintPaso, 1);
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡Ninguna institución tiene todavía una cuenta bancaria para donativos!\r\rLos donativos "
                             "de KALDEX van a una institución con cuenta. Abra la institución en «Instituciones» con "
                             "«Propiedades», añada en su lista «Cuentas bancarias» la cuenta de un tipo de donativo, "
                             "pulse «Aceptar» y vuelva a este asistente."));

    // The books go to any institution: only none at all stops them.
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    ASSERT_EQ(a->mintPaso, 10);
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo")});
    Siguiente();
    EXPECT_EQ(a->mintPaso, 2);
    Anterior();
    // All institutions are deleted after stepping back to page 10. Leaving 10 for 2 is then
    // refused, so the wizard stays on 10.
    con.Exec(QStringLiteral("DELETE FROM Institucion"));
    pantalla().queueAnswer(ui::vbOK);
    Siguiente();
    EXPECT_EQ(a->mintPaso, 10);
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡No hay ninguna institución a la que importar los libros!\r\rAñádala en «Instituciones» "
                             "con «Nuevo» y vuelva a este asistente."));
}

// Donations: institutions with a donation account, once each, by name;
// parish management: all of them, in the database's order.
TEST_F(AsistenteTest, LaListaDeInstitucionesDependeDelModulo)
{
    Abrir();
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    Siguiente();
    ASSERT_EQ(a->mintPaso, 2);
    // Two rows share the name San Juan, and Cáritas, which the parish list below includes, is
    // absent from the donations list.
    EXPECT_EQ(Lineas(a->lstImportar[1]), (QStringList{"San Juan", "San Juan"}));
    EXPECT_EQ(a->lblImportar[3].Caption,
              QStringLiteral("Seleccione la institución con cuenta a la que quiere que vayan dirigidos los datos:"));
    EXPECT_EQ(a->lstImportar[0].SelCount(), 0) << "el módulo se desmarca";

    Anterior();
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo")});
    Siguiente();
    // The list is sorted only for this comparison, since the wizard keeps the database order,
    // which the test does not fix.
    QStringList todas = Lineas(a->lstImportar[1]);
    todas.sort();
    EXPECT_EQ(todas, (QStringList{"Cáritas", "San Juan", "San Juan"})) << "en el orden de la base de datos";
    EXPECT_EQ(a->lblImportar[3].Caption,
              QStringLiteral("Seleccione la institución a la que quiere que vayan dirigidos los datos:"));
}

// Leaving page 2 fills the four sacrament pages from the institution;
// a province chosen on a page lists its towns with none chosen.
TEST_F(AsistenteTest, LaInstitucionRellenaLasPaginasDeLaParroquia)
{
    Abrir();
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
    Siguiente();
    // Only Bautismo and Defunción are ticked, yet all four sacrament pages get filled.
    Marcar(a->lstImportar[2], {QStringLiteral("Bautismo"), QStringLiteral("Defunción")});
    Siguiente();
    Marcar(a->lstImportar[1], {QStringLiteral("San Juan")});
    // Row 2 is cleared so that a single institution stays selected, as the single-institution
    // check of page 2 requires.
    a->lstImportar[1].setSelected(2, false);
    Siguiente();
    ASSERT_EQ(a->mintPaso, 12);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(a->txtDatosS[s][0].Text, QStringLiteral("San Juan"));
        EXPECT_EQ(a->txtDatosS[s][1].Text, QStringLiteral("Burgos"));
        EXPECT_EQ(a->cboDatosS[s][0].Text(), QStringLiteral("Burgos"));
        EXPECT_EQ(Lineas(a->cboDatosS[s][1]), (QStringList{"Aranda de Duero", "Miranda de Ebro"}));
        EXPECT_EQ(a->cboDatosS[s][1].Text(), QStringLiteral("Aranda de Duero"));
        // Every sacrament page also gets the same default entries-per-folio choice.
        EXPECT_EQ(a->cboFolio[s].Text(), QStringLiteral("Dos partidas por folio"));
    }
    EXPECT_FALSE(a->lblImportar[9].Visible);
    EXPECT_FALSE(a->lblImportar[10].Visible);
    EXPECT_TRUE(a->lblImportar[13].Visible);

    // Changing the province on the baptism page and raising its click refills only that page's
    // town list and leaves no town selected.
    auto& provincias = a->cboDatosS[Bautismo][0];
    provincias.setListIndex(provincias.IndiceDe(idSoria));
    a->datosParroquia.cboDatos_Click(Bautismo, 0);
    EXPECT_EQ(Lineas(a->cboDatosS[Bautismo][1]), QStringList{QStringLiteral("Almazán")});
    EXPECT_EQ(a->cboDatosS[Bautismo][1].ListIndex(), -1);
    EXPECT_EQ(a->cboDatosS[Defuncion][1].ListCount(), 2) << "las otras páginas no cambian";
}

// An institution without its town keeps what the pages held; the formats
// are filled all the same.
TEST_F(AsistenteTest, UnaInstitucionSinPoblacionDejaLasPaginasComoEstaban)
{
    Abrir();
    a->txtDatosS[Bautismo][0].Text = QStringLiteral("Escrito");
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    Siguiente();
    // This institution's town is not found, so leaving page 2 keeps the text typed earlier, while
    // the folio combo is still set, to index 1.
    a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(idOtraSanJuan), true); // town 9999
    Siguiente();
    EXPECT_EQ(a->mintPaso, 16);
    EXPECT_EQ(a->txtDatosS[Bautismo][0].Text, QStringLiteral("Escrito"));
    EXPECT_EQ(a->cboFolio[Bautismo].ListIndex(), 1);
}

// chkDatos_Click acts only on the sacrament's own page. On page 0 it changes nothing. On page 14
// (Matrimonio), unticking disables that frame with its two text boxes, two combos and four labels,
// and leaves the baptism frame as it was.
TEST_F(AsistenteTest, LasCasillasDeDatosActivanSusCamposSoloEnSusPaginas)
{
    Abrir();
    a->chkDatos[Matrimonio].Value = 0;
    a->datosParroquia.chkDatos_Click(Matrimonio);
    EXPECT_TRUE(a->fraDatos[Matrimonio].Enabled) << "antes de la página 11 no cambia nada";

    a->mintPaso = 14;
    a->datosParroquia.chkDatos_Click(Matrimonio);
    EXPECT_FALSE(a->fraDatos[Matrimonio].Enabled);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(a->txtDatosS[Matrimonio][i].Enabled);
        EXPECT_FALSE(a->cboDatosS[Matrimonio][i].Enabled);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(a->lblDatosS[Matrimonio][i].Enabled);
    EXPECT_TRUE(a->fraDatos[Bautismo].Enabled);

    a->chkDatos[Matrimonio].Value = 1;
    a->datosParroquia.chkDatos_Click(Matrimonio);
    EXPECT_TRUE(a->txtDatosS[Matrimonio][1].Enabled);
    // Every activation ticks the four boxes again.
    a->chkDatos[Bautismo].Value = 0;
    // Form_Activate ticks every box again, so a box cleared before activation does not stay
    // cleared.
    a->Form_Activate();
    EXPECT_EQ(a->chkDatos[Bautismo].Value, 1);
}

// Leaving a parish text box that is empty or holds only spaces writes '---'. Any other content is
// kept unchanged, including untrimmed spaces and a lone tab.
TEST_F(AsistenteTest, UnDatoDeParroquiaEnBlancoSeQuedaEnTresGuiones)
{
    Abrir();
    const QList<QPair<QString, QString>> casos = {
        {"", "---"}, {"   ", "---"}, {" a ", " a "}, {"\t", "\t"}, {"San Pedro", "San Pedro"},
    };
    for (const auto& [escrito, queda] : casos) {
        a->txtDatosS[Confirmacion][1].Text = escrito;
        a->datosParroquia.txtDatos_LostFocus(Confirmacion, 1);
        EXPECT_EQ(a->txtDatosS[Confirmacion][1].Text, queda) << escrito.toStdString();
    }
}

// txtPath_LostFocus takes whether the focus is moving to a button. With true the box is not
// checked at all. With false, a bad folder raises the message and takes the focus back to txtPath.
TEST_F(AsistenteTest, LaCarpetaSeComprueba)
{
    Abrir();
    a->cboImportar.setListIndex(0);
    a->cboImportar_Click();
    a->txtPath.Text = origen.filePath(QStringLiteral("no-existe"));
    a->txtPath_LostFocus(true);
    EXPECT_TRUE(pantalla().messages().isEmpty()) << "hacia un botón no se comprueba";

    a->foco = QStringLiteral("cboImportar");
    pantalla().queueAnswer(ui::vbOK);
    a->txtPath_LostFocus(false);
    EXPECT_EQ(pantalla().lastMessage().text, QStringLiteral("¡El directorio especificado no es válido!"));
    EXPECT_EQ(a->foco, QStringLiteral("txtPath"));

    CrearArchivo(QStringLiteral("Baut.dbf"));
    // A folder, a folder with a wildcard file name and an empty box are all accepted and kept as
    // typed.
    for (const QString& valida : {origen.path(), origen.filePath(QStringLiteral("*.dbf")), QString()}) {
        a->txtPath.Text = valida;
        a->txtPath_LostFocus(false);
        EXPECT_EQ(a->txtPath.Text, valida) << "an empty box is left for Siguiente to ask";
    }
    // A file typed in the box stands for its folder, which the box shows.
    a->txtPath.Text = origen.filePath(QStringLiteral("Baut.dbf"));
    a->txtPath_LostFocus(false);
    EXPECT_EQ(a->txtPath.Text, origen.path());
    EXPECT_EQ(pantalla().messages().size(), 1);
    // So does one left with "Siguiente", where the box is not checked.
    a->txtPath.Text = origen.filePath(QStringLiteral("Baut.dbf"));
    // Siguiente performs the same replacement on page 0 before moving to page 1.
    Siguiente();
    EXPECT_EQ(a->mintPaso, 1);
    EXPECT_EQ(a->txtPath.Text, origen.path());
}

// The folder button keeps the chosen file's folder; the filter follows
// the source.
TEST_F(AsistenteTest, ElBotonDeCarpetaTomaLaCarpetaDelArchivo)
{
    // contexto.elegirArchivo takes the place of the file dialog. It records each filter it is
    // asked for and returns respuesta, where an empty string acts as a cancelled dialog.
    QStringList filtros;
    QString respuesta;
    contexto.elegirArchivo = [&](const QString& filtro) {
        filtros << filtro;
        return respuesta;
    };
    Abrir();
    a->cboImportar.setListIndex(0);
    a->cboImportar_Click();
    // With source 0 the filter is for DBF files. The picked file's folder becomes the box text,
    // and the focus moves to the box.
    respuesta = QStringLiteral("/datos/kaldex/Baut.dbf");
    a->cmdPath_Click();
    EXPECT_EQ(a->txtPath.Text, QStringLiteral("/datos/kaldex"));
    EXPECT_EQ(a->foco, QStringLiteral("txtPath"));
    a->cboImportar.setListIndex(1);
    respuesta = QString();
    a->cmdPath_Click();
    EXPECT_EQ(a->txtPath.Text, QStringLiteral("/datos/kaldex")) << "cancelado";
    // A backslash path yields its folder just as a slash path does, and a file at the root yields
    // '/' rather than an empty folder.
    respuesta = QStringLiteral("C:\\NPV\\DUZEDIV.MDB");
    a->cmdPath_Click();
    EXPECT_EQ(a->txtPath.Text, QStringLiteral("C:\\NPV"));
    respuesta = QStringLiteral("/DUZEDIV.MDB");
    a->cmdPath_Click();
    EXPECT_EQ(a->txtPath.Text, QStringLiteral("/"));
    // There are four filters for four clicks: the cancelled click still asked for one, with the
    // source 1 filter already in force.
    EXPECT_EQ(filtros, (QStringList{"Base de datos DBF (*.dbf *.DBF)", "Base de datos DUZEDIV.MDB (*.mdb *.MDB)",
                                    "Base de datos DUZEDIV.MDB (*.mdb *.MDB)",
                                    "Base de datos DUZEDIV.MDB (*.mdb *.MDB)"}));
}

TEST_F(AsistenteTest, SinComplementosLaListaDeModulosQuedaVacia)
{
    // With the donations add-in turned off, source 1's module list is empty. Siguiente then raises
    // the no-module refusal, and ModuloSeleccionado answers 0.
    config.VodidazazDLL = false;
    Abrir();
    PasarPagina0(1);
    EXPECT_EQ(a->lstImportar[0].ListCount(), 0);
    pantalla().queueAnswer(ui::vbOK);
    Siguiente();
    EXPECT_EQ(pantalla().lastMessage().text, QStringLiteral("¡Debe seleccionar algún módulo de datos!"));
    EXPECT_EQ(a->ModuloSeleccionado(), 0);
}
