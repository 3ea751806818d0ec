#include "platform/ui/TraduccionesToolkit.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// The kinds the file dialogs' "Tipo" column names that are not a file's own
// type. Qt's Spanish translations lack this context, so a folder showed as
// "Folder" among Spanish texts.
class TiposSinTraducir : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> tipos{{"Folder", QStringLiteral("Carpeta")},
                                                      {"Drive", QStringLiteral("Unidad")},
                                                      {"Shortcut", QStringLiteral("Acceso directo")},
                                                      {"Unknown", QStringLiteral("Desconocido")}};
        return tipos.value(QByteArray(texto));
    }
};

} // namespace

QTranslator* CargarTraduccionesToolkit(QCoreApplication& aplicacion)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCoreApplication::installTranslator(new TiposSinTraducir(&aplicacion));
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traductor)) {
        delete traductor;
        return nullptr;
    }
    return traductor;
}

void FechasToolkitEnEspanol()
{
    qputenv("LC_TIME", "es_ES.UTF-8");
}

} // namespace ui
