#include "AccionesFixture.h"

#include "addin_doubles/RegistroMock.h"
#include "platform/vb/VbError.h"

// The set-up of a newly installed add-in at start-up: a new object of the
// add-in, made by class name (never the shared one), answers for its data.

namespace {

using ::testing::Ref;
using ::testing::Return;
using ::testing::StrictMock;

TEST_F(AccionesTest, SetupVodidazazPreguntaAUnObjetoNuevo)
{
    dobles::RegistroMock<dobles::DobleVodidazaz<::testing::StrictMock>> registro([this](auto& nuevo) {
        EXPECT_CALL(nuevo, DatosSetup()).WillOnce([this, &nuevo] {
            EXPECT_EQ(&nuevo.Contexto().conLocal, &app.den.conLocal);
            EXPECT_EQ(&nuevo.Contexto().objInfoConfig, app.gobjInfoConfig.get());
            return false;
        });
    });

    EXPECT_FALSE(acciones.SetupVodidazaz());
    EXPECT_EQ(registro.ObjetosCreados(), 1);
}

TEST_F(AccionesTest, SetupGestionParroquialPreguntaAUnObjetoNuevo)
{
    dobles::RegistroMock<dobles::DobleGestPar<::testing::StrictMock>> registro([this](auto& nuevo) {
        EXPECT_CALL(nuevo, DatosSetup()).WillOnce([this, &nuevo] {
            EXPECT_EQ(&nuevo.Contexto().conLocal, &app.den.conLocal);
            return true;
        });
    });

    EXPECT_TRUE(acciones.SetupGestionParroquial());
    EXPECT_TRUE(acciones.SetupGestionParroquial());
    EXPECT_EQ(registro.ObjetosCreados(), 2);
}

// The start-up's actions have no window; without the add-in's library the
// object cannot be made, and the error reaches the start-up.
TEST_F(AccionesTest, SinLaBibliotecaElSetupFallaHaciaElArranque)
{
    cIActionMenus arranque(app);
    try {
        arranque.SetupGestionParroquial();
        ADD_FAILURE() << "sin error";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), 429);
    }
}

} // namespace
