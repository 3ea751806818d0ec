/*
 * Checks the About dialog and the system information lines it can open: how the version text is
 * formatted, the labels and default button, and what the system-information button does. frmAcerca
 * takes a runner that receives the dialog to show, so tests can count openings or make one fail
 * without a real window. The frmInformacionSistema test lists each program database with its size
 * and version from a temporary program folder, then removes one file and corrupts another to check
 * both failure texts.
 */
#include "dialogs/frmAcerca.h"
#include "dialogs/frmInformacionSistema.h"

#include "core/cConstante.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/ui/UiConstants.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::scriptedUi;

TEST(frmAcerca, VersionDelPrograma)
{
    EXPECT_EQ(frmAcerca::TextoVersion(QStringLiteral("2.2.0")), "Versión 2.2.0");
    // Each version part is read as a number, so leading zeros go, and missing parts become 0: "3"
    // gives "Versión 3.0.0".
    EXPECT_EQ(frmAcerca::TextoVersion(QStringLiteral("02.010.3")), "Versión 2.10.3");
    EXPECT_EQ(frmAcerca::TextoVersion(QStringLiteral("3")), "Versión 3.0.0");

    // An empty runner is enough here because no button is pressed.
    frmAcerca acerca({}, QStringLiteral("2.2.0"));
    // Title, heading and paragraph name the one product the Help menu names.
    EXPECT_EQ(acerca.windowTitle(), "Acerca de Norvia Vodidazaz");
    EXPECT_EQ(acerca.lblVersion(3)->text(), QStringLiteral("Norvia Vodidazaz®"));
    EXPECT_TRUE(acerca.lblVersion(6)->text().startsWith(QStringLiteral("Norvia Vodidazaz ha sido desarrollado")));
    EXPECT_EQ(acerca.lblVersion(4)->text(), "Versión 2.2.0");
    // Label 6 has to match the shared constant, and that constant must not be empty.
    EXPECT_EQ(acerca.lblVersion(6)->text(), cConstante().ACERCA_CaptionLabelDesarrPor());
    EXPECT_FALSE(acerca.lblVersion(6)->text().isEmpty());
    EXPECT_TRUE(acerca.cmdOK()->isDefault());
}

TEST(frmAcerca, InformacionAbreLaVentanaDelSistema)
{
    int abiertas = 0;
    frmAcerca acerca([&](QDialog& dialogo) {
        // Only openings of the system information dialog are counted, not any other dialog.
        abiertas += qobject_cast<frmInformacionSistema*>(&dialogo) != nullptr;
        return 0;
    });
    acerca.cmdSysInfo()->click();
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

TEST(frmAcerca, SinVentanaDelSistemaLoDice)
{
    // A runner that throws makes the button fall back to an informational message and exactly one
    // beep.
    frmAcerca acerca([](QDialog&) -> int { throw std::runtime_error("sin ventana"); });
    scriptedUi().queueAnswer(ui::vbOK);
    acerca.cmdSysInfo()->click();
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡La información del sistema no está disponible en este momento!"));
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbInformation);
    EXPECT_EQ(scriptedUi().beepCount(), 1);
}

// Each database with its size and, where it keeps one, its version; none of
// the program's own databases is said to be unreadable.
TEST(frmInformacionSistema, NombraLasBasesConSuTamanoYVersion)
{
    // A temporary program folder with the program's databases; each call to leer rebuilds the
    // name-to-value map from frmInformacionSistema::Lineas.
    TempProgramFolder carpeta;
    QHash<QString, QString> valores;
    auto leer = [&] {
        valores.clear();
        for (const auto& linea : frmInformacionSistema::Lineas(carpeta.path()))
            valores.insert(linea.elemento, linea.valor);
    };
    leer();

    EXPECT_EQ(valores.value(QStringLiteral("Qt")), QString::fromLatin1(qVersion()));
    EXPECT_FALSE(valores.value(QStringLiteral("Sistema operativo")).isEmpty());
    EXPECT_TRUE(valores.value(QStringLiteral("Duzediv.mdb")).contains(QStringLiteral(", versión 2.")))
        << valores.value(QStringLiteral("Duzediv.mdb")).toStdString();
    EXPECT_TRUE(valores.value(QStringLiteral("Contabilidad.mdb")).contains(QStringLiteral(", versión ")))
        << valores.value(QStringLiteral("Contabilidad.mdb")).toStdString();
    for (const char* base : {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb"}) {
        const QString valor = valores.value(QString::fromLatin1(base));
        EXPECT_FALSE(valor.isEmpty()) << base;
        EXPECT_FALSE(valor.contains(QStringLiteral("no se puede"))) << base << ": " << valor.toStdString();
    }
    EXPECT_FALSE(valores.value(QStringLiteral("Imagenes.img")).isEmpty());

    // Deleting one database and overwriting another with plain text produces the two failure
    // texts: not in the folder, and present but cannot be opened.
    QFile::remove(carpeta.file(QStringLiteral("Contabilidad.mdb")));
    QFile basura(carpeta.file(QStringLiteral("Informes.mdb")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly | QIODevice::Truncate));
    basura.write("esto no es una base de datos");
    basura.close();
    leer();
    EXPECT_EQ(valores.value(QStringLiteral("Contabilidad.mdb")), "no está en la carpeta del programa");
    EXPECT_TRUE(valores.value(QStringLiteral("Informes.mdb")).endsWith(QStringLiteral(", no se puede abrir")));
}

} // namespace
