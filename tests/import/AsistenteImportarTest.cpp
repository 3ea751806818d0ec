/*
 * Tests what the wizard passes to the add-ins at Finalizar and during the check run, and how it
 * reacts to their answers. KaldexTest walks the parish or donations route of the older tables to
 * summary page 3. Duzediv1Test walks the Duzediv v1 route to page 5, where Comprobar scripts the
 * check call that leads to pages 6, 7 or 8. Every test uses the fixture's wizard, its strict mock
 * add-ins and the scripted screen. Each message box takes one answer from the screen's queue, so
 * the queued answers must match the boxes shown.
 */
#include "AsistenteFixture.h"

#include "platform/pvapi/cInstitucion.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>

// What Finalizar and the check run hand to the add-ins, and what the wizard
// makes of their answers.

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::Throw;

namespace {

// `parroco` fills all four name fields at once, so an empty default leaves all four empty. A
// regime of 0 is the case that page 7 treats as missing.
std::shared_ptr<PVAPI::cInstitucion> Institucion(qint32 id, const QString& nombre, const QString& parroco = {},
                                                 qint16 regimen = 0)
{
    auto institucion = std::make_shared<PVAPI::cInstitucion>();
    institucion->IDInstitucion = id;
    institucion->Nombre = nombre;
    institucion->Parroco = parroco;
    institucion->EncargadoArchivo = parroco;
    institucion->Diocesis = parroco;
    institucion->Vicaria = parroco;
    institucion->RegimenFiscal = regimen;
    return institucion;
}

} // namespace

class KaldexTest : public AsistenteTest {
public:
    // The parish route up to the summary page, with these sacraments, the
    // institution of `id` and the tables of the marked sacraments.
    void HastaResumenParroquia(const QStringList& sacramentos, qint32 id)
    {
        // The helper opens a new wizard itself, so each call starts over from page 0 with a fresh
        // form.
        Abrir();
        PasarPagina0(0);
        Marcar(a->lstImportar[0], {QStringLiteral("Gestión Parroquial")});
        Siguiente();
        // lstImportar[2] holds the sacraments. Only the marked ones get their pages and folder
        // paths.
        Marcar(a->lstImportar[2], sacramentos);
        Siguiente();
        a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(id), true);
        Siguiente();
        // How many pages lie between the institution and the summary depends on the sacraments.
        // The loop presses Siguiente until page 3, and ASSERT_NE stops it when a press leaves the
        // page unchanged, for example after a warning, so the loop cannot run forever.
        while (a->mintPaso != 3) {
            const int antes = a->mintPaso;
            Siguiente();
            ASSERT_NE(a->mintPaso, antes);
        }
    }
};

// The 30 arguments of the parish import, for a run with marriage only:
// the institution of the chosen line (two share its name), empty folders
// for the sacraments left out, every page's values all the same.
TEST_F(KaldexTest, LaImportacionParroquialRecibeSusTreintaArgumentos)
{
    // The table is named in upper case and PasarPagina0 finds it regardless of case, so no other
    // table is created.
    CrearArchivo(QStringLiteral("MATR.DBF"));
    HastaResumenParroquia({QStringLiteral("Matrimonio")}, idParroquiaSanJuan);
    // These set the values of pages that were not walked. The expectations below show them
    // reaching the call: the confirmation town cleared to -1 arrives as 0, folio index 2 arrives
    // as lngFormatoDefuncion 3, the second century option arrives as "20", and the second name
    // order arrives as 1.
    a->txtDatosS[Matrimonio][0].Text = QStringLiteral("Santa María");
    a->chkDatos[Defuncion].Value = 0;
    a->cboDatosS[Confirmacion][1].setListIndex(-1);
    a->cboFolio[Defuncion].setListIndex(2);
    a->optSiglo[0].Value = false;
    a->optSiglo[1].Value = true;
    a->optOrdenNombres[0].Value = false;
    a->optOrdenNombres[1].Value = true;

    // The by-reference arguments are the wizard's locals: read during the call.
    dobles::LlamadaImportarKaldexGP recibida{};
    QStringList carpetas;
    qint32 institucion = 0;
    QString siglo;
    QList<qint32> municipios;
    int orden = -1;
    QList<QLabel*> etiquetas;
    int paginaDurante = -1;
    EXPECT_CALL(gestPar, ImportarKaldexGP(_)).WillOnce(Invoke([&](const dobles::LlamadaImportarKaldexGP& llamada) {
        recibida = llamada;
        carpetas = {llamada.strPathBautismo, llamada.strPathConfirmacion, llamada.strPathMatrimonio,
                    llamada.strPathDefuncion};
        institucion = llamada.lngIDInstitucion;
        siglo = llamada.strSiglo;
        municipios = {llamada.lngMunicipioBautismo, llamada.lngMunicipioConfirmacion,
                      llamada.lngMunicipioMatrimonio, llamada.lngMunicipioDefuncion};
        orden = llamada.bytOrdenNombres;
        etiquetas = *llamada.colEtiquetas;
        paginaDurante = a->mintPaso;
        // The wizard may not go while the add-in drives its bar and labels.
        a->cmdImportar_Click(1);
        EXPECT_FALSE(a->Descargado());
        EXPECT_FALSE(a->PuedeCerrar());
    }));
    Finalizar();

    EXPECT_TRUE(a->Descargado());
    EXPECT_EQ(paginaDurante, 11);
    EXPECT_EQ(etiquetas, (QList<QLabel*>{a->lblSacra[0], a->lblSacra[1], a->lblSacra[2], a->lblSacra[3]}));
    // Only the marriage folder is filled; the sacraments left out get empty strings.
    EXPECT_EQ(carpetas, (QStringList{QString(), QString(), origen.path(), QString()}));
    EXPECT_EQ(institucion, idParroquiaSanJuan);
    EXPECT_EQ(siglo, QStringLiteral("20"));
    EXPECT_EQ(recibida.prgProgreso, a->prgTrasvase[3]);
    EXPECT_EQ(recibida.intDatosBautismo, 1);
    EXPECT_EQ(recibida.strParroquiaBautismo, QStringLiteral("San Juan"));
    EXPECT_EQ(recibida.strDiocesisBautismo, QStringLiteral("Burgos"));
    EXPECT_EQ(municipios, (QList<qint32>{idAranda, 0, idAranda, idAranda})) << "sin población elegida, 0";
    EXPECT_EQ(recibida.strParroquiaMatrimonio, QStringLiteral("Santa María"));
    EXPECT_EQ(recibida.intDatosDefuncion, 0);
    EXPECT_EQ(orden, 1);
    EXPECT_EQ(recibida.lngFormatoBautismo, 2);
    EXPECT_EQ(recibida.lngFormatoMatrimonio, 2);
    EXPECT_EQ(recibida.lngFormatoDefuncion, 3);
    EXPECT_TRUE(pantalla().messages().isEmpty());
}

// The donations import: its eight arguments, the century and name order
// of the defaults.
TEST_F(KaldexTest, LaImportacionDeDonativosRecibeSusOchoArgumentos)
{
    // The tables are named in mixed case to show that PasarPagina0 matches them regardless of case
    // and adds nothing.
    for (const char* tabla : {"sucu.dbf", "RECI.DBF", "Re_L.dbf"})
        CrearArchivo(QString::fromLatin1(tabla));
    Abrir();
    HastaResumenDonativos(idOtraSanJuan);
    EXPECT_TRUE(a->lblImportar[9].Visible);
    EXPECT_CALL(vodidazaz, ImportarKaldex(_, _, _, _, _, _))
        .WillOnce(Invoke([&](qint32 id, const QString& carpeta, QProgressBar* barra, QLabel* bancos, QLabel* donantes,
                             quint8 orden) {
            EXPECT_EQ(id, idOtraSanJuan);
            EXPECT_EQ(carpeta, origen.path());
            EXPECT_EQ(barra, a->prgTrasvase[2]);
            EXPECT_EQ(bancos, a->lblKaldex[0]);
            EXPECT_EQ(donantes, a->lblKaldex[1]);
            // The default name order arrives as 0, and page 4 is the one shown while the donations
            // import runs.
            EXPECT_EQ(orden, 0);
            EXPECT_EQ(a->mintPaso, 4);
        }));
    Finalizar();
    EXPECT_TRUE(a->Descargado());
}

// A table gone once the pages were walked is told after the progress page
// was shown, and the wizard goes back to page 0 with the choices kept and
// Finalizar off: nothing runs again until the pages are walked again.
// Sacraments in order.
TEST_F(KaldexTest, UnaTablaQueFaltaVuelveAlPrincipio)
{
    Abrir();
    HastaResumenDonativos(idParroquiaSanJuan);
    // PasarPagina0 created this file in lower case because no table existed yet.
    ASSERT_TRUE(QFile::remove(origen.filePath(QStringLiteral("re_l.dbf"))));
    // The OK answer is consumed by the message box about the missing table.
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡Las tablas no se encuentran en el directorio especificado! Se ha buscado el archivo "
                             "re_l.dbf en «%1».")
                  .arg(origen.path()));
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_FALSE(a->Descargado());
    EXPECT_EQ(a->cboImportar.ListIndex(), 0);
    EXPECT_EQ(Botones(), QStringLiteral("-S-"));
    // Finalizar on page 0 does nothing, so the message count stays at one.
    Finalizar();
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_EQ(pantalla().messages().size(), 1);

    // This restores the removed table. The other six remain from the first PasarPagina0, so the
    // parish route finds all its files.
    CrearArchivo(QStringLiteral("re_l.dbf"));
    HastaResumenParroquia({QStringLiteral("Bautismo"), QStringLiteral("Defunción")}, idCaritas);
    ASSERT_TRUE(QFile::remove(origen.filePath(QStringLiteral("Baut.dbf"))));
    ASSERT_TRUE(QFile::remove(origen.filePath(QStringLiteral("Defu.dbf"))));
    // Two answers are queued, one for the Baut message now and one for the Defu message shown
    // after the summary page is restored below.
    pantalla().queueAnswers({ui::vbOK, ui::vbOK});
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La base de datos Baut.dbf de KALDEX, no se encuentra en el directorio especificado!"));
    EXPECT_EQ(Botones(), QStringLiteral("-S-"));
    // The lower-case name is found all the same. Setting mintPaso and calling MostrarPaso jumps
    // back to the summary without walking the pages, which shows that Defu is checked only after
    // Baut passes.
    CrearArchivo(QStringLiteral("baut.dbf"));
    a->mintPaso = 3;
    a->MostrarPaso(3);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La base de datos Defu.dbf de KALDEX, no se encuentra en el directorio especificado!"));
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_EQ(Botones(), QStringLiteral("-S-"));
}

// An institution removed meanwhile is told, never replaced by another; an
// add-in that fails is told and the wizard still closes.
TEST_F(KaldexTest, FallosDeLaInstitucionYDelComplementoSeExplican)
{
    CrearArchivo(QStringLiteral("Conf.dbf"));
    HastaResumenParroquia({QStringLiteral("Confirmación")}, idCaritas);
    // The chosen institution is deleted after it was picked, so the lookup at Finalizar finds
    // nothing.
    con.Exec(QStringLiteral("DELETE FROM Institucion WHERE IDInstitucion = ?"), {idCaritas});
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡Ocurrió un error mientras se buscaba la Institución!\rDescripción: La institución "
                             "seleccionada ya no existe en la base de datos."));
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_EQ(Botones(), QStringLiteral("-S-"));
    EXPECT_FALSE(a->Descargado());

    HastaResumenParroquia({QStringLiteral("Confirmación")}, idParroquiaSanJuan);
    // The add-in raises error 3022. The wizard reports its description and closes all the same.
    EXPECT_CALL(gestPar, ImportarKaldexGP(_)).WillOnce(Throw(vb::VbError(3022, QStringLiteral("Registro duplicado"))));
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡Ocurrió un error durante la importación de los datos de KALDEX!\rDescripción: "
                             "Registro duplicado"));
    EXPECT_TRUE(a->Descargado());
    EXPECT_TRUE(a->PuedeCerrar());
}

class Duzediv1Test : public AsistenteTest {
public:
    void HastaComprobacion()
    {
        Abrir();
        PasarPagina0(1);
        Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
        Siguiente();
        // HastaComprobacion opens a new wizard and must stop on page 5, the page before the check.
        ASSERT_EQ(a->mintPaso, 5);
    }
    // The check run answers `resultado` and leaves these institutions.
    void Comprobar(const QString& resultado, const addins::ColeccionInstituciones& instituciones = {})
    {
        // The strict mock allows this call once. It checks the mode-0 arguments at page 6 with all
        // buttons off, writes the institutions through the pointer into mcolInstituciones, adds
        // one item to col3, and returns `resultado`. The Siguiente below triggers the call.
        EXPECT_CALL(vodidazaz, ImportarDuzediv1(_))
            .WillOnce(Invoke([=, this](const dobles::LlamadaImportarDuzediv1& llamada) {
                EXPECT_EQ(llamada.intModo, 0);
                EXPECT_EQ(llamada.strPath, origen.path());
                EXPECT_EQ(llamada.prgProgreso, a->prgTrasvase[0]);
                EXPECT_EQ(llamada.colEtiquetas->size(), 9);
                EXPECT_EQ(llamada.colEtiquetas->first(), a->lblVerificar[0]);
                EXPECT_EQ(llamada.colInstituciones, &a->mcolInstituciones);
                EXPECT_EQ(a->mintPaso, 6);
                EXPECT_EQ(Botones(), QStringLiteral("---"));
                *llamada.colInstituciones = instituciones;
                llamada.col3->append(std::make_shared<int>(3));
                return resultado;
            }));
        Siguiente();
    }
};

TEST_F(Duzediv1Test, ResultadosDeLaComprobacion)
{
    HastaComprobacion();
    // "ERRORBD" goes back to page 0 and keeps the wizard open, while "ERROR" further down closes
    // it.
    Comprobar(QStringLiteral("ERRORBD"));
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_FALSE(a->Descargado());

    HastaComprobacion();
    Comprobar(QString());
    // An empty result with no institutions skips page 7 and goes to page 8.
    EXPECT_EQ(a->mintPaso, 8) << "sin instituciones";

    HastaComprobacion();
    Comprobar(QString(), {Institucion(7, QStringLiteral("Parroquia de San Pedro"))});
    EXPECT_EQ(a->mintPaso, 7);
    EXPECT_EQ(Lineas(a->lstDatos), QStringList{QStringLiteral("Parroquia de San Pedro")});
    // The single item added to col3 shows up in mcol[2].
    EXPECT_EQ(a->mcol[2].size(), 1) << "las colecciones vuelven del complemento";

    HastaComprobacion();
    Comprobar(QStringLiteral("ERROR"));
    EXPECT_TRUE(a->Descargado());
}

// A check that cannot run at all is an error, told, never "no incidences".
TEST_F(Duzediv1Test, UnaComprobacionQueFallaSeExplicaYCierra)
{
    HastaComprobacion();
    // A standard exception stands for a check that could not run. Its what() text becomes the
    // description in the message.
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce(Throw(std::runtime_error("sin memoria")));
    pantalla().queueAnswer(ui::vbOK);
    Siguiente();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡No se ha podido comprobar la base de datos de Norvia Parvanta 2000 v1!\rDescripción: "
                             "sin memoria"));
    EXPECT_TRUE(a->Descargado());
}

// An incidences file is shown on page 6 with the panel; without the parish
// add-in Siguiente skips page 7.
TEST_F(Duzediv1Test, LasIncidenciasSeMuestranEnLaPagina6)
{
    const QString archivo = carpeta.file(QStringLiteral("Log/Trasvase/Incidencias.txt"));
    QFile salida(archivo);
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
    // The bytes are written in Windows-1252, as the line says, and the expected text of
    // txtIncidencias shows them read in that encoding.
    salida.write("Banco \xd1" "a\xf1" "ez sin sucursal\r\n"); // Windows-1252
    salida.close();
    // With the parish add-in off, Siguiente from page 6 skips page 7 even though institutions were
    // returned.
    config.GestionParroquialDLL = false;
    HastaComprobacion();
    // A non-empty result that is not an error word is the path of the incidences file, so the
    // wizard stays on page 6 and shows it.
    Comprobar(archivo, {Institucion(7, QStringLiteral("San Pedro"))});
    EXPECT_EQ(a->mintPaso, 6);
    EXPECT_TRUE(a->picIncidencias.Visible);
    EXPECT_EQ(Botones(), QStringLiteral("AS-"));
    EXPECT_EQ(a->txtIncidencias.Text, QStringLiteral("Banco Ñañez sin sucursal\r\n"));
    Siguiente();
    EXPECT_EQ(a->mintPaso, 8);
}

// Page 7 with only the donations add-in: the names are not asked, the
// regime is; with both, the names first, institution by institution.
TEST_F(Duzediv1Test, LaPagina7PideLosDatosQueFaltan)
{
    struct Caso {
        bool parroquia;
        bool donativos;
        addins::ColeccionInstituciones instituciones;
        QString mensaje; // "" when the page is left
        int linea;
        QString foco;
    };
    const QList<Caso> casos = {
        {false, true, {Institucion(1, "A", "x", 1), Institucion(2, "B")},
         "¡Tiene que asignar un Régimen Fiscal de Deducciones a la Institución!", 1, "cboDeduccion"},
        {true, false, {Institucion(1, "A", "x"), Institucion(2, "B")}, "¡Tiene que escribir un nombre para el Párroco!",
         1, "txtDatos(0)"},
        {true, true, {Institucion(1, "A", "x", 0)}, "¡Tiene que asignar un Régimen Fiscal de Deducciones a la Institución!",
         0, "cboDeduccion"},
        {true, true, {Institucion(1, "A", "x", 2), Institucion(2, "B", "y", 1)}, "", 1, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje.toStdString());
        config.GestionParroquialDLL = caso.parroquia;
        // Vodidazaz stays on while page 5 is reached, since HastaComprobacion marks its line, and
        // takes the case's value only before the check, which page 7 then reads.
        config.VodidazazDLL = true;
        HastaComprobacion();
        config.VodidazazDLL = caso.donativos;
        Comprobar(QString(), caso.instituciones);
        ASSERT_EQ(a->mintPaso, 7);
        EXPECT_EQ(a->txtDatos[0].Enabled, caso.parroquia);
        EXPECT_EQ(a->cboDeduccion.Enabled, caso.donativos);
        if (!caso.mensaje.isEmpty())
            pantalla().queueAnswer(ui::vbOK);
        Siguiente();
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(a->mintPaso, 8);
            continue;
        }
        EXPECT_EQ(a->mintPaso, 7);
        EXPECT_EQ(pantalla().lastMessage().text, caso.mensaje);
        EXPECT_EQ(a->lstDatos.ListIndex(), caso.linea);
        EXPECT_EQ(a->foco, caso.foco);
    }

    // One institution: its members are tested in order.
    config.GestionParroquialDLL = true;
    config.VodidazazDLL = true;
    HastaComprobacion();
    Comprobar(QString(), {Institucion(1, "A", "x", 1)});
    const QStringList avisos = {"¡Tiene que escribir un nombre para el Párroco!",
                                "¡Tiene que escribir un nombre para el encargado del archivo!",
                                "¡Tiene que escribir un nombre para la Diócesis!",
                                "¡Tiene que escribir un nombre para la Vicaría!"};
    // Round i fills fields 0 to i-1 and empties the rest. For i=2, fields 0 and 1 hold "x" and
    // field 2 is the first empty one, so the Diócesis warning appears with the focus on
    // txtDatos(2).
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            a->txtDatos[k].Text = k < i ? QStringLiteral("x") : QString();
            // The Change handler is called explicitly so the edited text reaches the shown
            // institution before Siguiente checks it.
            a->versionAnterior.txtDatos_Change(k);
        }
        pantalla().queueAnswer(ui::vbOK);
        Siguiente();
        EXPECT_EQ(pantalla().lastMessage().text, avisos[i]);
        EXPECT_EQ(a->foco, QStringLiteral("txtDatos(%1)").arg(i));
    }
}

// The regime list writes 1 or 2 into the institution and shows its
// description; an institution without one shows none.
TEST_F(Duzediv1Test, ElRegimenFiscalSeGuardaEnLaInstitucion)
{
    HastaComprobacion();
    const auto primera = Institucion(1, "A", "x", 0);
    const auto segunda = Institucion(2, "B", "y", 2);
    Comprobar(QString(), {primera, segunda});
    // Regime 0 selects no line and shows no description.
    EXPECT_EQ(a->cboDeduccion.ListIndex(), -1);
    EXPECT_EQ(a->lblImportar[11].Caption, QString());
    // List index 0 writes regime 1, and the later reload shows regime 2 as index 1. Index i
    // therefore stands for regime i+1.
    a->cboDeduccion.setListIndex(0);
    a->versionAnterior.cboDeduccion_Click();
    EXPECT_EQ(primera->RegimenFiscal, 1);
    EXPECT_EQ(a->lblImportar[11].Caption, AsistenteImportar::kDescripcionRegimen[0]);
    // Moving to the second institution loads its regime and its names into the controls.
    a->versionAnterior.cmdDato_Click(1);
    EXPECT_EQ(a->cboDeduccion.ListIndex(), 1);
    EXPECT_EQ(a->txtDatos[0].Text, QStringLiteral("y"));
    a->txtDatos[3].Text = QStringLiteral("Vicaría I");
    a->versionAnterior.txtDatos_Change(3);
    EXPECT_EQ(segunda->Vicaria, QStringLiteral("Vicaría I"));
    // The edit reaches only the institution on display; the first one keeps "x".
    EXPECT_EQ(primera->Vicaria, QStringLiteral("x"));
}

// Tab and Shift+Tab walk the fields of one institution after another.
TEST_F(Duzediv1Test, TabRecorreLasInstituciones)
{
    struct Paso {
        const char* sale;  // control left
        bool shift;
        int linea;         // selected line after it
        const char* foco;  // focus after it ("" unchanged)
    };
    auto recorrer = [this](const QList<Paso>& pasos) {
        for (const Paso& paso : pasos) {
            const QString sale = QString::fromLatin1(paso.sale);
            // Focus is reset to "otro" before each step, so a step that leaves focus alone can be
            // told apart from one that sets it.
            a->foco = QStringLiteral("otro");
            if (sale == QLatin1String("cboDeduccion")) {
                a->versionAnterior.cboDeduccion_KeyDown(paso.shift ? 1 : 0);
                a->versionAnterior.cboDeduccion_LostFocus();
            } else {
                // "txtDatos(" has nine characters, so character 9 is the box number, for example 3
                // in "txtDatos(3)".
                const int i = sale.mid(9, 1).toInt();
                a->versionAnterior.txtDatos_KeyDown(i, paso.shift ? 1 : 0);
                a->versionAnterior.txtDatos_LostFocus(i);
            }
            EXPECT_EQ(a->lstDatos.ListIndex(), paso.linea) << paso.sale;
            EXPECT_EQ(a->foco, *paso.foco ? QString::fromLatin1(paso.foco) : QStringLiteral("otro")) << paso.sale;
        }
    };
    HastaComprobacion();
    Comprobar(QString(), {Institucion(1, "A", "a", 1), Institucion(2, "B", "b", 1), Institucion(3, "C", "c", 1)});
    // Tab from cboDeduccion moves to the next institution and its first box, but stays on the last
    // one. Shift+Tab from txtDatos(0) goes back to the previous institution's regime list, and on
    // the first institution it reloads the same one.
    recorrer({
        {"txtDatos(1)", false, 0, ""},
        {"txtDatos(3)", false, 0, ""},          // the regime list comes next
        {"cboDeduccion", false, 1, "txtDatos(0)"},
        {"cboDeduccion", false, 2, "txtDatos(0)"},
        {"cboDeduccion", false, 2, ""},          // the last stays
        {"txtDatos(0)", true, 1, "cboDeduccion"},
        {"txtDatos(0)", true, 0, "cboDeduccion"},
        {"txtDatos(0)", true, 0, "cboDeduccion"}, // the first reloads itself
        {"cboDeduccion", true, 0, ""},
    });

    // Without the donations add-in the regime list is off: Tab out of the
    // fourth box moves on.
    HastaComprobacion();
    // The add-in is turned off only after page 5 is reached, so the check and page 7 see it off.
    config.VodidazazDLL = false;
    Comprobar(QString(), {Institucion(1, "A", "a"), Institucion(2, "B", "b")});
    recorrer({
        {"txtDatos(3)", false, 1, "txtDatos(0)"},
        {"txtDatos(3)", false, 1, ""},
        {"txtDatos(0)", true, 0, "txtDatos(3)"},
    });
}

// The transfer: its arguments, the end question and the log opened on Yes.
TEST_F(Duzediv1Test, ElTrasvaseTerminaOfreciendoElRegistro)
{
    // The temporary QFile creates the lower-case file and closes it at once, before PasarPagina0
    // looks for the database.
    QFile(origen.filePath(QStringLiteral("duzediv.mdb"))).open(QIODevice::WriteOnly);
    HastaComprobacion();
    Comprobar(QString());
    ASSERT_EQ(a->mintPaso, 8);
    const QString log = carpeta.file(QStringLiteral("Log/Trasvase/Trasvase.log"));
    // The transfer call uses mode 1 on page 9. It also receives the col3 item left by the check,
    // so the collections persist from the check to the transfer.
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce(Invoke([&](const dobles::LlamadaImportarDuzediv1& llamada) {
        EXPECT_EQ(llamada.intModo, 1);
        EXPECT_EQ(llamada.prgProgreso, a->prgTrasvase[1]);
        EXPECT_EQ(*llamada.colEtiquetas,
                  (QList<QLabel*>{a->lblTrasvase.begin(), a->lblTrasvase.end()}));
        EXPECT_EQ(llamada.col3->size(), 1) << "las colecciones de la comprobación";
        EXPECT_EQ(a->mintPaso, 9);
        return log;
    }));
    // Yes to the closing question opens the returned log through the scripted screen.
    pantalla().queueAnswer(ui::vbYes);
    Finalizar();
    const auto pregunta = pantalla().lastMessage();
    EXPECT_EQ(pregunta.text,
              QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 a Norvia Parvanta v2 ha "
                             "terminado!\r\rLos pasos y operaciones realizados durante este trasvase se han guardado "
                             "en el archivo ") +
                  log +
                  QStringLiteral(" para que pueda revisar los cambios que ha sufrido la base de datos de la versión "
                                 "2.\r\r¿ Desea ver ahora el archivo ") +
                  log + QStringLiteral(" ?"));
    EXPECT_EQ(pregunta.icon, ui::vbQuestion);
    EXPECT_EQ(pregunta.buttons, ui::vbYesNo);
    EXPECT_EQ(pantalla().openedFiles(), QStringList{log});
    // After the transfer only Finalizar remains enabled, and pressing it again closes the wizard.
    EXPECT_EQ(Botones(), QStringLiteral("--F"));
    Finalizar();
    EXPECT_TRUE(a->Descargado());
}

// With the old database gone since its check, or with a transfer that
// returns nothing, the user is told; only closing is left.
TEST_F(Duzediv1Test, UnTrasvaseSinBaseOFallidoSeExplica)
{
    HastaComprobacion();
    Comprobar(QString());
    // The database is removed after the check passed, so the transfer finds nothing. The wizard
    // stays on page 9 with every button off.
    ASSERT_TRUE(QFile::remove(origen.filePath(QStringLiteral("DUZEDIV.MDB"))));
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La base de datos de Norvia Parvanta 2000 v1 no se ha encontrado en el directorio "
                             "especificado! Se ha buscado el archivo DUZEDIV.MDB en «%1».")
                  .arg(origen.path()));
    EXPECT_EQ(a->mintPaso, 9);
    EXPECT_EQ(Botones(), QStringLiteral("---"));

    // The database is recreated so the next walk through the pages finds it again.
    QFile(origen.filePath(QStringLiteral("DUZEDIV.MDB"))).open(QIODevice::WriteOnly);
    HastaComprobacion();
    Comprobar(QString());
    // An empty answer from the transfer is reported as an error, and no log is opened.
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce(Return(QString()));
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 no se ha podido "
                             "realizar!\rDescripción: El complemento no ha devuelto el archivo de registro del "
                             "trasvase."));
    EXPECT_TRUE(pantalla().openedFiles().isEmpty());
    EXPECT_EQ(Botones(), QStringLiteral("--F"));

    // "ERROR" comes after the add-in's own explanation: no word of a log.
    HastaComprobacion();
    Comprobar(QString());
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce(Return(QStringLiteral("ERROR")));
    pantalla().queueAnswer(ui::vbOK);
    Finalizar();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 no se ha podido "
                             "realizar!\rDescripción: El complemento ha respondido que no ha podido trasvasar los "
                             "datos."));
    EXPECT_TRUE(pantalla().openedFiles().isEmpty());
}

TEST_F(AsistenteTest, LaCargaCreaLaCarpetaDelRegistroDelTrasvase)
{
    Abrir();
    EXPECT_TRUE(QDir(carpeta.path()).exists(QStringLiteral("Log/Trasvase")));
    EXPECT_FALSE(a->fraUbicacion.Visible);

    // The application path points at a file, so the log folder cannot be created inside it and
    // loading reports the failure.
    contexto.strAppPath = carpeta.file(QStringLiteral("Duzediv.mdb")); // a file: no folder inside
    pantalla().queueAnswer(ui::vbOK);
    Abrir();
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("No se ha podido crear el directorio '\\LOG\\Trasvase', que almacenará las incidencias "
                             "de resumen del travase."));
}
