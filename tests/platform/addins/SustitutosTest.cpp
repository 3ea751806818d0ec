/*
 * Tests the substitute add-in libraries installed into a test program folder and made by type, as
 * the program makes them. The fixture installs them, adds NvContabilidadInf, and creates one
 * object per add-in, all sharing one context whose local connection a test may open later. Tests
 * check that each object answers every capability of its add-in. They also check that the data
 * set-ups succeed, seed the parish book formats only once and pass failures on, and that messages
 * go to the current Ui with the mouse pointer put back. A table of other members checks that each
 * shows one exclamation message in words and reports a command that did nothing.
 */
#include "CarpetaProgramaPrueba.h"

#include "addin_doubles/InstalarComplementos.h"
#include "platform/addins/ContabilidadPassword.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cBancos.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cInformesContabilidad.h"
#include "platform/addins/cMensajeria.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/report/ControlInformeBase.h"
#include "platform/vb/VbError.h"
#include "core/cConfigContabilidad.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QTreeWidget>
#include <functional>

namespace addinstest {
namespace {

using testsupport::scriptedUi;

// A report control whose printing does nothing; the substitutes' report members are handed it.
class ControlInformeFalso : public report::ControlInformeBase {
public:
    void PrintReport() override {}
};

// The stand-ins installed in a program folder, made by class name as the
// program makes them, and what their members are given.
class SustitutosTest : public CarpetaProgramaPrueba {
protected:
    void SetUp() override
    {
        CarpetaProgramaPrueba::SetUp();
        // The searched-for add-ins plus the accounting reports library, which informes below
        // needs.
        Instalar(dobles::ComplementosBuscados() << QStringLiteral("NvContabilidadInf"));
        // All six objects get the same context. It refers to the fixture's connections, so opening
        // conLocal later reaches every object.
        const addins::ContextoComplemento contexto{conLocal, conInformes, conContabilidad, config};
        // Each object is asked for by its type alone, with no class name.
        vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(contexto);
        gestPar = addins::CrearObjeto<addins::cGestPar>(contexto);
        mensajeria = addins::CrearObjeto<addins::cMensajeria>(contexto);
        bancos = addins::CrearObjeto<addins::cBancos>(contexto);
        contabilidad = addins::CrearObjeto<addins::cContabilidad>(contexto);
        informes = addins::CrearObjeto<addins::cInformesContabilidad>(contexto);
    }

    // A parish database holding only the institutions' and book formats'
    // tables.
    void AbrirBaseParroquial(bool conInstituciones)
    {
        // The database is created inside the test program folder, so each test gets its own.
        const QString ruta = Carpeta() + QStringLiteral("/Duzediv.mdb");
        db::CreateDatabase(ruta);
        conLocal.Open(QStringLiteral("Data Source=") + ruta);
        // With false, nothing is created and both set-ups fail. With true, Institucion holds one
        // row and Libros_Formato is empty.
        if (conInstituciones) {
            conLocal.Execute(QStringLiteral("CREATE TABLE Institucion (IDInstitucion COUNTER, Nombre TEXT(50))"));
            conLocal.Execute(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
            conLocal.Execute(QStringLiteral("CREATE TABLE Libros_Formato (IDFormato COUNTER, Descripcion TEXT(50))"));
        }
    }

public:
    // Public: the table of cases below reaches them.
    std::unique_ptr<addins::cVodidazaz> vodidazaz;
    std::unique_ptr<addins::cGestPar> gestPar;
    std::unique_ptr<addins::cMensajeria> mensajeria;
    std::unique_ptr<addins::cBancos> bancos;
    std::unique_ptr<addins::cContabilidad> contabilidad;
    std::unique_ptr<addins::cInformesContabilidad> informes;

    db::Connection conLocal;
    db::Connection conInformes;
    db::Connection conContabilidad;
    PVAPI::cInfoConfiguracion config;
    cConfigContabilidad configContab;
    ControlInformeFalso control;
};

// Each stand-in answers every capability of its add-in, so the program asks
// none in vain; a capability of another add-in is one it has not got.
TEST_F(SustitutosTest, EachStandInHasEveryCapabilityOfItsAddin)
{
    EXPECT_NE(vodidazaz->Buscar<addins::IPreparacionDatos>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::IRegistrosDonativos>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::IDocumentosDonativos>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::ISeleccionInformesDonativos>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::IInformesDonativos>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::IEnlaceContable>(), nullptr);
    EXPECT_NE(vodidazaz->Buscar<addins::IImportacionDonativos>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IPreparacionDatos>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IRegistrosLibros>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IComandosLibros>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IRegistrosParroquia>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IDocumentosParroquia>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IInformesParroquia>(), nullptr);
    EXPECT_NE(gestPar->Buscar<addins::IImportacionLibros>(), nullptr);
    EXPECT_NE(mensajeria->Buscar<addins::IRegistrosMensajes>(), nullptr);
    EXPECT_NE(mensajeria->Buscar<addins::IIntercambioMensajes>(), nullptr);
    EXPECT_NE(bancos->Buscar<addins::IRegistrosBancos>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::IClaveContabilidad>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::IEmpresasContabilidad>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::IRegistrosContabilidad>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::ICuentasContabilidad>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::IEstructuraContable>(), nullptr);
    EXPECT_NE(contabilidad->Buscar<addins::IHerramientasContabilidad>(), nullptr);
    EXPECT_NE(informes->Buscar<addins::IInformesContabilidad>(), nullptr);

    // The banks add-in has no set-up. Buscar gives nullptr, and Capacidad raises VB error 438,
    // which is caught so its number can be checked.
    EXPECT_EQ(bancos->Buscar<addins::IPreparacionDatos>(), nullptr);
    try {
        bancos->Capacidad<addins::IRegistrosLibros>();
        ADD_FAILURE() << "the banks add-in keeps no books";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

// The parish set-up gives a database without book formats ours, once;
// otherwise neither set-up changes anything.
TEST_F(SustitutosTest, SetUpOfDonationsAndParishSucceedsAndSeedsTheBookFormatsOnce)
{
    AbrirBaseParroquial(true);
    // Reads the format descriptions in IDFormato order, so both content and order are compared.
    auto formatos = [&] {
        QStringList lista;
        for (db::Recordset rs = conLocal.Execute(QStringLiteral("SELECT Descripcion FROM Libros_Formato ORDER BY "
                                                                "IDFormato"));
             !rs.isEOF(); rs.MoveNext())
            lista << rs.value(0).toString();
        return lista;
    };

    // The donations set-up leaves the formats table empty; only the parish set-up fills it.
    EXPECT_TRUE(vodidazaz->Capacidad<addins::IPreparacionDatos>().DatosSetup());
    EXPECT_TRUE(formatos().isEmpty());
    EXPECT_TRUE(gestPar->Capacidad<addins::IPreparacionDatos>().DatosSetup());
    const QStringList nuestros{"Una partida por folio", "Dos partidas por folio", "Tres partidas por folio",
                               "Cuatro partidas por folio"};
    EXPECT_EQ(formatos(), nuestros);
    // Run again on a table that already has the four rows, the set-up adds none.
    EXPECT_TRUE(gestPar->Capacidad<addins::IPreparacionDatos>().DatosSetup());
    EXPECT_EQ(formatos(), nuestros) << "a second set-up duplicates nothing";

    // Set-up shows no message and leaves the single institution row alone.
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    db::Recordset filas = conLocal.Execute(QStringLiteral("SELECT Nombre FROM Institucion"));
    EXPECT_EQ(filas.RecordCount(), 1);
}

TEST_F(SustitutosTest, SetUpFailureReachesTheCaller)
{
    AbrirBaseParroquial(false);

    // With no tables, each set-up throws a VbError rather than returning false.
    EXPECT_THROW(vodidazaz->Capacidad<addins::IPreparacionDatos>().DatosSetup(), vb::VbError);
    EXPECT_THROW(gestPar->Capacidad<addins::IPreparacionDatos>().DatosSetup(), vb::VbError);
}

TEST_F(SustitutosTest, NotAvailableMessageShowsTheNormalPointerAndPutsTheHourglassBack)
{
    // One OK answer is queued for the single message, and the pointer starts as an hourglass.
    scriptedUi().queueAnswer(ui::vbOK);
    scriptedUi().setMousePointer(ui::vbHourglass);

    mensajeria->Capacidad<addins::IIntercambioMensajes>().AsistenteCuentasCorreo();

    // The history shows the pointer switched to the default for the message and back to the
    // hourglass after it.
    EXPECT_EQ(scriptedUi().pointerHistory(),
              (QList<ui::MousePointer> {ui::vbHourglass, ui::vbDefault, ui::vbHourglass}));
}

TEST_F(SustitutosTest, MessagesGoToTheUiTheProgramHasAtTheTimeOfTheCall)
{
    testsupport::ScriptedUi otra;
    otra.queueAnswer(ui::vbOK);
    // The Ui is swapped after the objects were created, so the message must follow the Ui that is
    // current at call time.
    ui::SetCurrent(&otra);

    mensajeria->Capacidad<addins::IIntercambioMensajes>().AsistenteCuentasCorreo();
    // Restored at once, before the checks, so no later code reaches the local Ui after it is
    // destroyed.
    ui::SetCurrent(&scriptedUi());

    EXPECT_EQ(otra.messages().size(), 1);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

TEST_F(SustitutosTest, AccountingPasswordIsTheProgramsOneForEveryEdition)
{
    // The same password comes back for an empty, a known and an unknown application name, and no
    // message is shown.
    for (const char* aplicacion : {"", "TUREL", "otra"})
        EXPECT_EQ(contabilidad->Capacidad<addins::IClaveContabilidad>().ObtenerPasswordContabilidad(aplicacion),
                  PasswordContabilidad())
            << aplicacion;
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

// Any other member: the "not available" message, and the answer of a command
// that did nothing.
struct NoDisponible {
    // The add-in name; together with funcion it names the test instance, and neither may appear in
    // the message.
    const char* complemento;
    const char* funcion;
    // Calls the member on the fixture's objects and checks what it returns through its arguments,
    // such as the cancel flag.
    std::function<void(SustitutosTest&)> llamarYComprobar;
};

class SustitutoNoDisponibleTest : public SustitutosTest, public ::testing::WithParamInterface<NoDisponible> {
public:
    void Llamar() { GetParam().llamarYComprobar(*this); }
};

TEST_P(SustitutoNoDisponibleTest, SaysSoAndDoesNothing)
{
    // Each member in the table shows one message box, answered here with OK.
    scriptedUi().queueAnswer(ui::vbOK);

    Llamar();

    // ASSERT, so lastMessage is read only when exactly one message exists.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    const auto mensaje = scriptedUi().lastMessage();
    // Said in words, never by the add-in's and the member's names.
    EXPECT_TRUE(mensaje.text.endsWith(QStringLiteral(" no está disponible en esta instalación!"))) << mensaje.text.toStdString();
    EXPECT_FALSE(mensaje.text.startsWith(QStringLiteral("¡Esta función"))) << mensaje.text.toStdString();
    EXPECT_FALSE(mensaje.text.contains(QString::fromUtf8(GetParam().funcion))) << mensaje.text.toStdString();
    EXPECT_FALSE(mensaje.text.contains(QString::fromUtf8(GetParam().complemento))) << mensaje.text.toStdString();
    // Only an OK button, shown with the exclamation icon.
    EXPECT_EQ(mensaje.buttons, ui::vbOKOnly);
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
}

// One case per member. A member that hands back a result must show through it that it did nothing.
const NoDisponible kNoDisponibles[] = {
    {"PVVodidazaz", "ModeloHacienda",
     [](SustitutosTest& t) { t.vodidazaz->Capacidad<addins::IDocumentosDonativos>().ModeloHacienda(t.control); }},
    {"PVMensajeria", "EnviarRecibirMensajes",
     [](SustitutosTest& t) { t.mensajeria->Capacidad<addins::IIntercambioMensajes>().EnviarRecibirMensajes(1); }},
    {"NvContabilidad", "ConsolidarEmpresas",
     [](SustitutosTest& t) {
         // cancelar starts false and must come back true, meaning the command reports itself
         // cancelled.
         bool cancelar = false;
         t.contabilidad->Capacidad<addins::IHerramientasContabilidad>().ConsolidarEmpresas(t.configContab, cancelar);
         EXPECT_TRUE(cancelar);
     }},
    {"NvContabilidad", "AsistenteCopiarDatos",
     [](SustitutosTest& t) {
         bool cancelar = false;
         // A company number is passed, but only the cancel flag is checked.
         qint32 empresa = 2;
         t.contabilidad->Capacidad<addins::IHerramientasContabilidad>().AsistenteCopiarDatos(t.configContab, cancelar,
                                                                                        empresa);
         EXPECT_TRUE(cancelar);
     }},
    {"NvContabilidad", "AsistenteExportar",
     [](SustitutosTest& t) {
         bool cancelar = false;
         t.contabilidad->Capacidad<addins::IHerramientasContabilidad>().AsistenteExportar(t.configContab, cancelar);
         EXPECT_TRUE(cancelar);
     }},
    {"NvContabilidadInf", "ImprimirFacturasEmitidas",
     [](SustitutosTest& t) {
         // A report member given the no-op control; only the message is checked.
         t.informes->Capacidad<addins::IInformesContabilidad>().ImprimirFacturasEmitidas(t.control, t.configContab, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Miembros, SustitutoNoDisponibleTest, ::testing::ValuesIn(kNoDisponibles),
                         [](const auto& info) {
                             // Test names join the add-in and the member, for example
                             // NvContabilidad_ConsolidarEmpresas. The member names keep them
                             // unique within one add-in.
                             return std::string(info.param.complemento) + "_" + info.param.funcion;
                         });

} // namespace
} // namespace addinstest
