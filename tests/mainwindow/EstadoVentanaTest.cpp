/*
 * Checks the window-state rules. FilasPorPagina turns stored row text into a page size.
 * LeerColocacion reads the stored placement through AjustesUsuario and, when given screen areas,
 * centres a first placement. AjustarAPantallas pulls a placement back onto the listed screens, and
 * GuardarEstado and GuardarAnchos write state back. Each test builds its AjustesUsuario afresh
 * with Ajustes(), yet a read sees what an earlier Guardar stored, so values written in one step of
 * a test stay visible to the next.
 */
#include "mainwindow/EstadoVentana.h"
#include "core/AjustesUsuario.h"
#include "navigation/ClavesNodo.h"

#include "platform/pvapi/cCRegistry.h"

#include <gtest/gtest.h>

namespace {

using PVAPI::cCRegistry;

// Every call gives the same application, user and number, so separate instances address the same
// stored settings; GuardarAnchos writes through one instance and the test reads back through
// others.
AjustesUsuario Ajustes()
{
    return AjustesUsuario {QStringLiteral("Norvia Parvanta 2000"), QStringLiteral("Administrador"), 3082};
}

struct CasoFilas {
    const char* texto;
    int filas;
};

class Filas : public ::testing::TestWithParam<CasoFilas> {};

TEST_P(Filas, RoundHalvesToEvenAndFallBackTo24)
{
    EXPECT_EQ(FilasPorPagina(QString::fromUtf8(GetParam().texto)), GetParam().filas) << GetParam().texto;
}

// The table fixes the rules: "24.5" rounds to the even 24 but "25.5" to 26, "30 filas" keeps its
// leading 30, and empty, non-numeric, zero, negative and the too-large "40000" all fall back to
// 24.
INSTANTIATE_TEST_SUITE_P(Casos, Filas,
                         ::testing::Values(CasoFilas {"24", 24}, CasoFilas {"24.5", 24}, CasoFilas {"25.5", 26},
                                           CasoFilas {"30 filas", 30}, CasoFilas {"", 24}, CasoFilas {"abc", 24},
                                           CasoFilas {"0", 24}, CasoFilas {"-3", 24}, CasoFilas {"40000", 24}));

TEST(Colocacion, StoredTextsAreReadAsTheirLeadingNumber)
{
    const AjustesUsuario a = Ajustes();
    const QString s = a.Seccion(cCRegistry::INTERFACE());
    // "9000.5" keeps its fraction, "2500px" reads as 2500, and the all-letter height and left read
    // as 0.
    a.Guardar(s, cCRegistry::INTERFACE_WIDTH(), QStringLiteral("9000.5"));
    a.Guardar(s, cCRegistry::INTERFACE_HEIGHT(), QStringLiteral("alto"));
    a.Guardar(s, cCRegistry::INTERFACE_LEFT(), QStringLiteral("izquierda"));
    a.Guardar(s, cCRegistry::INTERFACE_SPLITTER_LEFT(), QStringLiteral("2500px"));
    // The height text is stored and not empty, so a size counts as stored and primeraVez stays
    // false even though that height reads as 0.
    const ColocacionVentana c = LeerColocacion(a);
    EXPECT_EQ(c.ancho, 9000.5);
    EXPECT_EQ(c.alto, 0);
    EXPECT_EQ(c.izquierda, 0);
    EXPECT_EQ(c.splitter, 2500);
    EXPECT_FALSE(c.primeraVez);
}

// Screens of 1920 x 1080 pixels at 96 DPI, in twips: the primary one and a
// second one to its right.
const QRectF kPrimaria(0, 0, 28800, 16200);
const QRectF kSegunda(28800, 0, 28800, 16200);

// Each case gives a starting rectangle and the rectangle expected back, all in twips.
struct CasoPantallas {
    const char* caso;
    QList<QRectF> areas;
    double izquierda, arriba, ancho, alto;
    double izquierdaFinal, arribaFinal, anchoFinal, altoFinal;
};

class Pantallas : public ::testing::TestWithParam<CasoPantallas> {};

TEST_P(Pantallas, KeepAReachableWindowAndBringBackAnyOther)
{
    const CasoPantallas& c = GetParam();
    ColocacionVentana colocacion;
    colocacion.izquierda = c.izquierda;
    colocacion.arriba = c.arriba;
    colocacion.ancho = c.ancho;
    colocacion.alto = c.alto;
    const ColocacionVentana r = AjustarAPantallas(colocacion, c.areas);
    EXPECT_EQ(r.izquierda, c.izquierdaFinal) << c.caso;
    EXPECT_EQ(r.arriba, c.arribaFinal) << c.caso;
    EXPECT_EQ(r.ancho, c.anchoFinal) << c.caso;
    EXPECT_EQ(r.alto, c.altoFinal) << c.caso;
}

// Worked numbers: "far below" ends at top 7500 = 16200 - 8700, the window's bottom on the screen's
// bottom; "on a monitor since unplugged" ends at left 16800 = 28800 - 12000, while the same left
// of 30000 is kept once the second screen covers it. A window half off the right edge or with its
// corner at -60 is kept, an oversized one is cut to 28800 x 16200, and with no screens nothing
// changes.
INSTANTIATE_TEST_SUITE_P(
    Casos, Pantallas,
    ::testing::Values(
        CasoPantallas {"the default", {kPrimaria}, -60, -60, 12120, 8700, -60, -60, 12120, 8700},
        CasoPantallas {"far to the left", {kPrimaria}, -99999999999, 1000, 12120, 8700, 0, 1000, 12120, 8700},
        CasoPantallas {"far below", {kPrimaria}, 1000, 99999999999, 12120, 8700, 1000, 7500, 12120, 8700},
        CasoPantallas {"on a monitor since unplugged", {kPrimaria}, 30000, 1000, 12000, 9000, 16800, 1000, 12000, 9000},
        CasoPantallas {"on the second monitor", {kPrimaria, kSegunda}, 30000, 1000, 12000, 9000, 30000, 1000, 12000,
                       9000},
        CasoPantallas {"half off the right edge", {kPrimaria}, 20000, 1000, 12000, 9000, 20000, 1000, 12000, 9000},
        CasoPantallas {"larger than the screen", {kPrimaria}, 0, 0, 99999999, 99999999, 0, 0, 28800, 16200},
        CasoPantallas {"title bar above the screen", {kPrimaria}, 1000, -2000, 12000, 9000, 1000, 0, 12000, 9000},
        CasoPantallas {"no screens", {}, -99999999999, 0, 1, 1, -99999999999, 0, 1, 1}));

// Without a stored size (either length missing or stored empty) the window
// takes two thirds of the primary screen's area (the first listed, here
// under a 600-twip panel), centred, whatever position is stored; without
// screens the old defaults. A stored size keeps winning.
TEST(Colocacion, WithoutAStoredSizeTheFirstPlacementIsCentredOnThePrimaryScreen)
{
    // Two thirds of the primary work area gives 19200 = 28800 * 2 / 3 wide and 10400 = 15600 * 2 /
    // 3 high; centring gives left (28800 - 19200) / 2 = 4800 and top 600 + (15600 - 10400) / 2 =
    // 3200. kSegunda is listed second, so it is not the primary.
    const QList<QRectF> areas {QRectF(0, 600, 28800, 15600), kSegunda};
    // A null length leaves its key unwritten, while an empty string stores it empty; both must
    // count as no size.
    const char* const kFalta = nullptr;
    struct Caso {
        const char* ancho;
        const char* alto;
    };
    for (const Caso& caso : {Caso {kFalta, kFalta}, Caso {"", "7000"}, Caso {"9000", kFalta}}) {
        // Clears the user's stored settings so a width or height written in the previous case
        // cannot turn this one into a stored size.
        settings::DeleteSetting(Ajustes().aplicacion, QStringLiteral("Administrador"));
        const AjustesUsuario a = Ajustes();
        const QString s = a.Seccion(cCRegistry::INTERFACE());
        // The stored left of 1000 is ignored on a first placement, while the stored splitter is
        // still read.
        a.Guardar(s, cCRegistry::INTERFACE_LEFT(), QStringLiteral("1000"));
        a.Guardar(s, cCRegistry::INTERFACE_SPLITTER_LEFT(), QStringLiteral("2500"));
        if (caso.ancho)
            a.Guardar(s, cCRegistry::INTERFACE_WIDTH(), QString::fromUtf8(caso.ancho));
        if (caso.alto)
            a.Guardar(s, cCRegistry::INTERFACE_HEIGHT(), QString::fromUtf8(caso.alto));
        const ColocacionVentana c = LeerColocacion(a, areas);
        EXPECT_TRUE(c.primeraVez);
        EXPECT_EQ(c.ancho, 19200);
        EXPECT_EQ(c.alto, 10400);
        EXPECT_EQ(c.izquierda, 4800);
        EXPECT_EQ(c.arriba, 600 + 2600);
        EXPECT_EQ(c.splitter, 2500);

        // With no screens the first placement falls back to 12120 x 8700 at -60, the same values
        // as the "the default" screens case.
        const ColocacionVentana sinPantallas = LeerColocacion(a, {});
        EXPECT_TRUE(sinPantallas.primeraVez);
        EXPECT_EQ(sinPantallas.ancho, 12120);
        EXPECT_EQ(sinPantallas.alto, 8700);
        EXPECT_EQ(sinPantallas.izquierda, -60);
    }

    // The last loop case left left 1000 and splitter 2500 stored; once width and height are stored
    // as well, the stored left 1000 and top 1200 win over centring.
    const AjustesUsuario a = Ajustes();
    const QString s = a.Seccion(cCRegistry::INTERFACE());
    a.Guardar(s, cCRegistry::INTERFACE_WIDTH(), QStringLiteral("9000"));
    a.Guardar(s, cCRegistry::INTERFACE_HEIGHT(), QStringLiteral("7000"));
    a.Guardar(s, cCRegistry::INTERFACE_TOP(), QStringLiteral("1200"));
    const ColocacionVentana guardada = LeerColocacion(a, areas);
    EXPECT_FALSE(guardada.primeraVez);
    EXPECT_EQ(guardada.ancho, 9000);
    EXPECT_EQ(guardada.alto, 7000);
    EXPECT_EQ(guardada.izquierda, 1000);
    EXPECT_EQ(guardada.arriba, 1200);
}

TEST(Colocacion, APositionOffEveryScreenIsReadBackOnTheScreen)
{
    const AjustesUsuario a = Ajustes();
    const QString s = a.Seccion(cCRegistry::INTERFACE());
    // The left is far off every screen and "1e400" exceeds the range of a double; both come back
    // as 0 on the primary screen, while the width passes unchanged.
    a.Guardar(s, cCRegistry::INTERFACE_LEFT(), QStringLiteral("-99999999999"));
    a.Guardar(s, cCRegistry::INTERFACE_TOP(), QStringLiteral("1e400"));
    a.Guardar(s, cCRegistry::INTERFACE_WIDTH(), QStringLiteral("12120"));
    a.Guardar(s, cCRegistry::INTERFACE_HEIGHT(), QStringLiteral("8700"));
    const ColocacionVentana c = LeerColocacion(a, {kPrimaria});
    EXPECT_EQ(c.izquierda, 0);
    EXPECT_EQ(c.arriba, 0);
    EXPECT_EQ(c.ancho, 12120);
}

TEST(GuardarEstado, NeverSavesAPositionOffEveryScreen)
{
    const AjustesUsuario a = Ajustes();
    EstadoGuardado e;
    e.izquierda = -2000000000;
    e.arriba = 500;
    e.ancho = 12000;
    e.alto = 9000;
    // Given the screens, the left of -2000000000 is pulled to 0 before it is written; a top and
    // width already on the screen are written as they are.
    GuardarEstado(a, e, {kPrimaria});
    const QString s = a.Seccion(cCRegistry::INTERFACE());
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_LEFT()), "0");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_TOP()), "500");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_WIDTH()), "12000");
}

TEST(GuardarEstado, WritesPlacementPagesAndCurrencyFlags)
{
    const AjustesUsuario a = Ajustes();
    EstadoGuardado e;
    e.izquierda = -60;
    e.arriba = 120;
    e.ancho = 12120;
    e.alto = 8700;
    e.splitter = 3000;
    e.nRegMax = 30;
    e.hayNodoEmpresa = true;
    e.empresaSeleccionada = 0;
    e.vodidazazEnPesetas = true;
    // Without screen areas the -60 placement is written unchanged. hayNodoEmpresa lets company 0
    // be written; the accounting pesetas flag, not set in e, is written as "0" and the donations
    // flag as "1".
    GuardarEstado(a, e);
    const QString s = a.Seccion(cCRegistry::INTERFACE());
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_LEFT()), "-60");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_TOP()), "120");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_WIDTH()), "12120");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_HEIGHT()), "8700");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_SPLITTER_LEFT()), "3000");
    EXPECT_EQ(a.Leer(s, cCRegistry::INTERFACE_NREGMAX()), "30");
    const QString conta = a.Seccion(cCRegistry::CONTABILIDAD());
    EXPECT_EQ(a.Leer(conta, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA()), "0");
    EXPECT_EQ(a.Leer(conta, cCRegistry::CONTABILIDAD_TRABAJARENPESETAS()), "0");
    EXPECT_EQ(a.Leer(a.Seccion(cCRegistry::VODIDAZAZ()), cCRegistry::VODIDAZAZ_TRABAJARENPESETAS()), "1");
}

TEST(GuardarEstado, LeavesTheCompanyAloneWithoutACompanyNode)
{
    const AjustesUsuario a = Ajustes();
    const QString conta = a.Seccion(cCRegistry::CONTABILIDAD());
    a.Guardar(conta, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(), QStringLiteral("7"));
    EstadoGuardado e;
    e.empresaSeleccionada = 3;
    // hayNodoEmpresa is not set here, so the stored company 7 survives although the state carries
    // 3.
    GuardarEstado(a, e);
    EXPECT_EQ(a.Leer(conta, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA()), "7");
}

TEST(GuardarAnchos, WritesEveryColumnOfEveryNode)
{
    ColeccionNodos nodos;
    // Field ids are n * 10 + c and widths 100 * c + n, so field 11 of node 1 has width 101 and
    // field 22 of node 2 has 202; widths are read back keyed by field id alone, without the node.
    for (int n = 1; n <= 2; ++n) {
        auto nodo = std::make_shared<cNodo>();
        for (int c = 1; c <= 2; ++c) {
            auto campo = std::make_shared<cCampo>();
            campo->SetIDCampo(qint16(n * 10 + c));
            campo->SetAncho(qint16(100 * c + n));
            nodo->colCampo().Add(campo, ClaveColeccion(campo->IDCampo()));
        }
        nodos.Add(nodo, ClaveColeccion(n));
    }
    GuardarAnchos(Ajustes(), nodos);
    EXPECT_EQ(Ajustes().Leer(Ajustes().SeccionGrids(), QStringLiteral("11")), "101");
    EXPECT_EQ(Ajustes().Leer(Ajustes().SeccionGrids(), QStringLiteral("22")), "202");
}

} // namespace
