// The window's commands that reach outside it: the web pages of the Help
// menu, the help, the printer set-up.

#include "mainwindow/ComandosVentana.h"

#include "support/TestEnvironment.h"

#include "platform/ui/Ui.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ComandosVentana, APageNoBrowserOpensIsGivenToTheUserToType)
{
    testsupport::scriptedUi().setOpenResult(false);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    ComandosVentana::AbrirPaginaWeb(ComandosVentana::PaginaOrbe());

    EXPECT_EQ(testsupport::scriptedUi().openedUrls(), QStringList{ComandosVentana::PaginaOrbe()});
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    EXPECT_TRUE(testsupport::scriptedUi().messages().at(0).text.endsWith(ComandosVentana::PaginaOrbe()));
}

// The help that no browser opens, or that is not there, is never silent.
TEST(ComandosVentana, HelpThatCannotBeShownSaysWhy)
{
    QTemporaryDir carpeta;
    const QString ayuda = carpeta.filePath(QStringLiteral("Duzediv.html"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    ui::ShowHelpOrSayWhy(ayuda);
    EXPECT_TRUE(testsupport::scriptedUi().helpShown().isEmpty());
    EXPECT_EQ(testsupport::scriptedUi().lastMessage().text,
              QStringLiteral("No se encuentra el archivo de la ayuda:\r\n") + ayuda);

    QFile archivo(ayuda);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    testsupport::scriptedUi().setOpenResult(false);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    ui::ShowHelpOrSayWhy(ayuda);
    EXPECT_EQ(testsupport::scriptedUi().helpShown().size(), 1);
    EXPECT_EQ(testsupport::scriptedUi().lastMessage().text,
              QStringLiteral("No se ha podido abrir la ayuda: no hay ningún navegador de Internet que pueda mostrarla."
                             "\r\n\r\nPara verla, abra este archivo con su navegador:\r\n")
                  + ayuda);

    testsupport::scriptedUi().setOpenResult(true);
    ui::ShowHelpOrSayWhy(ayuda);
    EXPECT_EQ(testsupport::scriptedUi().messages().size(), 2) << "an opened help says nothing";
}

// What the user chose in File > Printer set-up comes back in the dialog of
// every print that follows, each on a new printer object as prints make
// them; a dialog cancelled keeps the last choice accepted.
TEST(ComandosVentana, ThePrinterChoiceServesThePrintsThatFollow)
{
    auto& usuario = testsupport::scriptedUi();
    usuario.setPrinterSetupUser([](QPrinter& impresora) {
        EXPECT_TRUE(impresora.collateCopies()) << "collate is checked the first time";
        impresora.setCopyCount(3);
        impresora.setColorMode(QPrinter::GrayScale);
        impresora.setCollateCopies(false);
        return true;
    });
    ComandosVentana::ConfigurarImpresora();

    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta);
        int vistos = 0;
        usuario.setPrinterSetupUser([&](QPrinter& impresora) {
            ++vistos;
            EXPECT_EQ(impresora.copyCount(), 3);
            EXPECT_EQ(impresora.colorMode(), QPrinter::GrayScale);
            EXPECT_FALSE(impresora.collateCopies());
            return acepta;
        });
        QPrinter impresion(QPrinter::HighResolution);
        impresion.setPageOrientation(QPageLayout::Landscape);
        EXPECT_EQ(ui::Current().ChoosePrinter(impresion), acepta);
        EXPECT_EQ(vistos, 1);
        EXPECT_EQ(impresion.pageLayout().orientation(), QPageLayout::Landscape) << "the document's layout stays";
    }
    EXPECT_EQ(usuario.printerSetupCount(), 3);
}

} // namespace
