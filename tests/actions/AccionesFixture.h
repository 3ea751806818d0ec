#pragma once

#include "MockRegistrosDuzediv.h"
#include "TempProgramFolder.h"
#include "VentanaAccionesFalsa.h"

#include "actions/cIActionMenus.h"
#include "addin_doubles/MockBancos.h"
#include "addin_doubles/MockContabilidad.h"
#include "addin_doubles/MockGestPar.h"
#include "addin_doubles/MockMensajeria.h"
#include "addin_doubles/MockVodidazaz.h"
#include "core/App.h"
#include "core/CcNodos.h"
#include "support/ScriptedUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

// The program's shared objects as the start-up leaves them, over a fresh
// program folder: the three connections open, every add-in object made by
// its class name as a strict gmock mock (a call nobody expects fails the
// test), the service object with mock record dialogs; the main window as
// the actions see it, with company 12 selected; the actions made for it.
class AccionesTest : public ::testing::Test {
public:
    AccionesTest();
    ~AccionesTest() override;

    static testsupport::ScriptedUi& pantalla();
    // True when something took a lock in the program folder (the locking
    // service keeps its file beside the data).
    bool HayArchivoBloqueos() const;

    TempProgramFolder carpeta;
    App app;
    VentanaAccionesFalsa ventana;
    dobles::DobleGestPar<::testing::StrictMock>* gestPar = nullptr;
    dobles::DobleVodidazaz<::testing::StrictMock>* vodidazaz = nullptr;
    dobles::DobleBancos<::testing::StrictMock>* bancos = nullptr;
    dobles::DobleMensajeria<::testing::StrictMock>* mensajeria = nullptr;
    dobles::DobleContabilidad<::testing::StrictMock>* contabilidad = nullptr;
    ::testing::StrictMock<MockRegistrosDuzediv>* registros = nullptr;
    cIActionMenus acciones{app, &ventana};

    // The command's arguments, the caller's variables.
    QString strTextDescription = QStringLiteral("LibrosBautismo");
    qint32 lngID = 57;
    static constexpr qint32 kEmpresaSeleccionada = 12;
};

// Matchers for the shared objects a command hands to an add-in: the very
// objects, not copies.
inline auto conLocal(AccionesTest& f) { return ::testing::Ref(f.app.den.conLocal); }
inline auto info(AccionesTest& f) { return ::testing::Ref(*f.app.gobjInfoConfig); }
inline auto id(AccionesTest& f) { return ::testing::Eq(f.lngID); }
inline auto desc(AccionesTest& f) { return ::testing::Ref(f.strTextDescription); }
