// The accounting tools: the guard of a selected company, the add-in object
// each makes by class name, the year close and reopen with the link handed
// over and the next company offered, and the reloads that follow.

#include "mainwindow/HerramientasContabilidad.h"

#include "addin_doubles/MockContabilidad.h"
#include "addin_doubles/MockVodidazaz.h"
#include "addin_doubles/RegistroMock.h"
#include "core/EstadoPrincipal.h"
#include "core/denDuzediv.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/pvapi/cCOrigen.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "support/ErrorNumber.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::_;
using ::testing::Eq;
using ::testing::InvokeWithoutArgs;
using ::testing::Return;
using ::testing::StrictMock;
using dobles::RegistroMock;

// Each test gets a temporary program folder whose local and accounting databases back den, with
// companies 12 and 30 already in Empresa.
class HerramientasContabilidadTest : public ::testing::Test {
public:
    HerramientasContabilidadTest()
    {
        den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
        den.conContabilidad = carpeta.abrir(BaseDatosPrograma::Contabilidad);
        // Company 12 and a later one of another workstation (30).
        Empresa(12, 0);
        Empresa(30, 0);
    }

    // Inserts a company row for year 2001 with the given closed flag and next-company code.
    void Empresa(qint32 id, qint32 siguiente, bool cerrada = false)
    {
        den.conContabilidad.Exec(QStringLiteral("INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, "
                                                "EjercicioCerrado, CodEmpresaSiguiente) VALUES (?, 'E', 'PAR', 2001, ?, ?)"),
                                 {db::Value(id), db::Value(cerrada), db::Value(siguiente)});
    }
    // Rewrites a company's closed flag and next-company code; the add-in doubles call it to leave
    // the rows a close or reopen would leave.
    void Cerrada(qint32 id, bool cerrada, qint32 siguiente)
    {
        den.conContabilidad.Exec(
            QStringLiteral("UPDATE Empresa SET EjercicioCerrado = ?, CodEmpresaSiguiente = ? WHERE IDEmpresa = ?"),
            {db::Value(cerrada), db::Value(siguiente), db::Value(id)});
    }
    // Links institution 1 to the given company in the local database; this is the link the year
    // tools hand between companies.
    void EnlazarInstitucion(qint32 empresa)
    {
        den.conLocal.Exec(QStringLiteral("INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa) VALUES (1, ?)"),
                          {db::Value(empresa)});
    }

    // Builds a new tools object over the test's state; the three lambdas count reloads in
    // recargas, record the selected company at each update in actualizadas, and clear the
    // selection to 0.
    HerramientasContabilidad Herramientas()
    {
        return HerramientasContabilidad({estado, den, info, nullptr, &vodidazaz, [this] { ++recargas; },
                                         [this] { actualizadas << estado.mlngCodEmpresaSeleccionada; },
                                         [this] { estado.mlngCodEmpresaSeleccionada = 0; }});
    }

    TempProgramFolder carpeta;
    denDuzediv den;
    EstadoPrincipal estado;
    PVAPI::cInfoConfiguracion info;
    // Strict, so any vodidazaz call a test has not expected makes it fail.
    dobles::DobleVodidazaz<::testing::StrictMock> vodidazaz;
    int recargas = 0;
    QList<qint32> actualizadas;
};

TEST_F(HerramientasContabilidadTest, WithoutACompanyTheCompanyToolsSayWhyAndDoNothing)
{
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> contabilidad;
    HerramientasContabilidad h = Herramientas();
    // Each of the five company tools is run through a member pointer, with one OK queued for the
    // message box it shows.
    for (void (HerramientasContabilidad::*herramienta)() :
         {&HerramientasContabilidad::CambiarEnlace, &HerramientasContabilidad::CerrarAbrirEjercicio,
          &HerramientasContabilidad::RecalcularTotales, &HerramientasContabilidad::Renumerar,
          &HerramientasContabilidad::SustituirSubcuenta}) {
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
        (h.*herramienta)();
    }
    // No add-in object is made and nothing reloads; each tool only shows the same explanation,
    // once.
    EXPECT_EQ(contabilidad.ObjetosCreados(), 0);
    EXPECT_EQ(recargas, 0);
    const QString porque = QStringLiteral("¡No hay ninguna empresa seleccionada!\r\n\r\n"
                                          "Seleccione una empresa en la lista de empresas de la contabilidad.");
    EXPECT_EQ(testsupport::scriptedUi().messageTexts(), QStringList(5, porque));
}

// Closing 12 makes company 13 and chains it; the link goes to 13 and the
// user is offered 13, never the highest id (30, another workstation's).
TEST_F(HerramientasContabilidadTest, ClosingTheYearHandsTheLinkOnAndOffersTheNextCompany)
{
    EnlazarInstitucion(12);
    // The double does what the add-in would on closing 12: it creates 13 and marks 12 closed with
    // 13 as its next company, so the tools learn 13 from the row.
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> contabilidad([this](auto& m) {
        EXPECT_CALL(m, CerrarEjercicio(_, Eq(12))).WillOnce(InvokeWithoutArgs([this] {
            Empresa(13, 0);
            Cerrada(12, true, 13);
            return true;
        }));
    });
    // The link moves from 12 to 13, tagged as a year close.
    EXPECT_CALL(vodidazaz, TraspasaEnlace(Eq(12), Eq(13), Eq(PVAPI::cCOrigen::CIERRE_EJERCICIO)));
    estado.mlngCodEmpresaSeleccionada = 12;
    // Yes answers the offer to select the new company.
    testsupport::scriptedUi().queueAnswer(ui::vbYes);

    Herramientas().CerrarAbrirEjercicio();

    EXPECT_EQ(recargas, 0) << "the add-in's writes are announced";
    EXPECT_TRUE(estado.mblnEjercicioCerrado);
    // The selection moves to 13, and the update callback runs once with 13 already selected.
    EXPECT_EQ(estado.mlngCodEmpresaSeleccionada, 13);
    EXPECT_EQ(actualizadas, QList<qint32>{13});
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    EXPECT_EQ(testsupport::scriptedUi().messages().at(0).text, QStringLiteral("¿Desea seleccionar la nueva empresa?"));
    EXPECT_FALSE(den.conContabilidad.InTransaction()) << "nothing left open";
}

// Reopening 12, closed into 13, brings back the link the close handed to
// 13; a close the add-in did not carry out changes nothing.
TEST_F(HerramientasContabilidadTest, ReopeningBringsTheLinkBackAndARefusedCloseChangesNothing)
{
    // Company 12 is closed into 13 and the institution link sits at 13, the state a close leaves
    // behind.
    Empresa(13, 0);
    Cerrada(12, true, 13);
    EnlazarInstitucion(13);
    estado.mlngCodEmpresaSeleccionada = 12;
    estado.mblnEjercicioCerrado = true;
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> contabilidad([this](auto& m) {
        EXPECT_CALL(m, AbrirEjercicio(_, Eq(12))).WillOnce(InvokeWithoutArgs([this] {
            Cerrada(12, false, 13);
            return true;
        }));
    });
    // Reopening hands the link back from 13 to 12.
    EXPECT_CALL(vodidazaz, TraspasaEnlace(Eq(13), Eq(12), Eq(PVAPI::cCOrigen::CIERRE_EJERCICIO)));
    Herramientas().CerrarAbrirEjercicio();
    EXPECT_FALSE(estado.mblnEjercicioCerrado);

    // estado now says the year is open, so the next run closes it; this add-in refuses by
    // returning false.
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> rechazo(
        [](auto& m) { EXPECT_CALL(m, CerrarEjercicio(_, _)).WillOnce(Return(false)); });
    Herramientas().CerrarAbrirEjercicio();
    // A refused close leaves the year open, reloads nothing and shows no message.
    EXPECT_FALSE(estado.mblnEjercicioCerrado);
    EXPECT_EQ(recargas, 0);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// What the tools write is announced by the add-in's writes: none of them
// reloads the list by hand.
TEST_F(HerramientasContabilidadTest, NoToolReloadsTheListByHand)
{
    estado.mlngCodEmpresaSeleccionada = 12;
    // Only the company id is pinned; AnyNumber lets each tool call its add-in method or not, while
    // any other call fails the strict double.
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> contabilidad([](auto& m) {
        EXPECT_CALL(m, RecalcularTotales(_, Eq(12))).WillRepeatedly(Return(true));
        EXPECT_CALL(m, RenumerarAsientos(_, Eq(12))).Times(::testing::AnyNumber());
        EXPECT_CALL(m, MoverSubctaDiario(_, Eq(12))).Times(::testing::AnyNumber());
        EXPECT_CALL(m, ConsolidarEmpresas(_, _)).Times(::testing::AnyNumber());
    });
    HerramientasContabilidad h = Herramientas();
    h.RecalcularTotales();
    h.SustituirSubcuenta();
    h.Consolidar();
    h.Renumerar();
    EXPECT_EQ(recargas, 0);
}

// A selected company deleted on another workstation is told and cleared,
// never read nor handed to the add-in, by every tool that needs a company.
TEST_F(HerramientasContabilidadTest, ACompanyWhoseRowIsGoneIsToldAndCleared)
{
    // No expectations are set, so any call that reaches the add-in fails the strict double.
    RegistroMock<dobles::DobleContabilidad<::testing::StrictMock>> contabilidad;
    const std::pair<const char*, void (HerramientasContabilidad::*)()> kHerramientas[] = {
        {"CambiarEnlace", &HerramientasContabilidad::CambiarEnlace},
        {"CerrarAbrirEjercicio", &HerramientasContabilidad::CerrarAbrirEjercicio},
        {"RecalcularTotales", &HerramientasContabilidad::RecalcularTotales},
        {"Renumerar", &HerramientasContabilidad::Renumerar},
        {"SustituirSubcuenta", &HerramientasContabilidad::SustituirSubcuenta},
    };
    for (const auto& [nombre, herramienta] : kHerramientas) {
        SCOPED_TRACE(nombre);
        // Company 77 has no row, since only 12 and 30 were seeded; the reload count is reset so
        // each tool is counted alone.
        estado.mlngCodEmpresaSeleccionada = 77;
        recargas = 0;
        HerramientasContabilidad h = Herramientas();
        // Each tool ends with error number 3021, clears the selection and reloads the list once.
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { (h.*herramienta)(); }), 3021);
        EXPECT_EQ(estado.mlngCodEmpresaSeleccionada, 0);
        EXPECT_EQ(recargas, 1) << "the list of the company gone is read again";
    }
}

} // namespace
