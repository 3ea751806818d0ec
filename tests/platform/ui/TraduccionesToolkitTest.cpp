#include "platform/ui/TraduccionesToolkit.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList TextosBotones(QFileDialog& dialogo)
{
    QStringList textos;
    for (QAbstractButton* boton : dialogo.findChild<QDialogButtonBox*>()->buttons())
        textos << boton->text().remove(QLatin1Char('&'));
    return textos;
}

TEST(TraduccionesToolkit, StandardFileDialogSpeaksSpanish)
{
    std::unique_ptr<QTranslator> traductor(ui::CargarTraduccionesToolkit(*QApplication::instance()));
    ASSERT_NE(traductor, nullptr) << "Debian's qt6-translations-l10n must be installed";

    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList textos = TextosBotones(dialogo);
    const QString tipoCarpeta = QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));

    // Dates and file types of the toolkit's dialogs follow its default locale.
    const QLocale idioma;
    // Removing the translator leaves the other tests the toolkit's texts.
    QCoreApplication::removeTranslator(traductor.get());
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(idioma.language(), QLocale::Spanish);
    EXPECT_EQ(idioma.territory(), QLocale::Spain);
    EXPECT_TRUE(textos.contains(QStringLiteral("Guardar"))) << textos.join(u',').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u',').toStdString();
    // The "Tipo" column of a folder, which Qt's own translations leave out.
    EXPECT_EQ(tipoCarpeta, QStringLiteral("Carpeta"));
}

} // namespace
