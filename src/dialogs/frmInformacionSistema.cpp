/*
 * Builds the system-information window: a two-column list of program, Qt, operating-system and
 * folder details, followed by one line for each of four data files in the program folder. Lineas
 * gathers every line from the folder it is given, and the constructor fills the list once from the
 * program folder, so the window does not refresh while it is open. For the database files, each
 * line adds to the size what VersionBase reads from the file.
 */
#include "dialogs/frmInformacionSistema.h"

#include "platform/addins/ContabilidadPassword.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/vb/VbError.h"
#include "stores/InformacionStore.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What the window says of a database beside its size: its schema version
// when it keeps one (the report database keeps none), read without
// changing anything; the file is tried with each of the program's
// passwords, and only a file none of them opens is said to be unreadable.
QString VersionBase(const QString& ruta)
{
    // Each password is tried on a fresh connection, in this order. The first one that opens the
    // file decides the answer, and the version is not retried with later passwords.
    for (const QString& clave : {PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA(), PVAPI::cCPassword::PASSWORD_INFORMES(),
                                 PasswordContabilidad(), QString()}) {
        db::Connection con;
        try {
            con.setProperty(QStringLiteral("Data Source"), ruta);
            con.setProperty(QStringLiteral("Jet OLEDB:Database Password"), clave);
            con.Open(QString(), true);
        } catch (const vb::VbError&) {
            continue; // next password
        }
        try {
            const std::optional<QString> version = InformacionStore(con).Version();
            // A missing or empty version adds nothing, so the line shows the size alone.
            return version && !version->isEmpty() ? QStringLiteral(", versión ") + *version : QString();
        } catch (const vb::VbError&) {
            return QString(); // a database without a version table
        }
    }
    return QStringLiteral(", no se puede abrir");
}

} // namespace

frmInformacionSistema::frmInformacionSistema(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformacionSistema"));
    setWindowTitle(QStringLiteral("Información del sistema"));
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lstInformacion"));
    m_lista->setColumnCount(2);
    m_lista->setHeaderLabels({QStringLiteral("Elemento"), QStringLiteral("Valor")});
    m_lista->setRootIsDecorated(false);
    for (const Linea& linea : Lineas(os::AppPath()))
        new QTreeWidgetItem(m_lista, {linea.elemento, linea.valor});
    // The first column is sized once, to the element names.
    m_lista->resizeColumnToContents(0);
    m_lista->setMinimumSize(560, 300);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* cerrar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    cerrar->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(m_lista);
    principal->addWidget(botones);
}

QList<frmInformacionSistema::Linea> frmInformacionSistema::Lineas(const QString& carpeta)
{
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QList<Linea> lineas = {
        {QStringLiteral("Programa"), QCoreApplication::applicationName() + QLatin1Char(' ')
                                         + QCoreApplication::applicationVersion()},
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Sistema operativo"), QSysInfo::prettyProductName()},
        {QStringLiteral("Núcleo"), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("Arquitectura"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("Carpeta del programa"), carpeta},
    };
    // Four fixed file names, each giving one line whether it is found or not.
    for (const char* nombre : {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb", "Imagenes.img"}) {
        const QString archivo = QString::fromLatin1(nombre);
        // Looked up ignoring case, so a file stored as DUZEDIV.MDB is still found.
        const QString ruta = os::FindFileCaseInsensitive(carpeta, archivo);
        if (ruta.isEmpty()) {
            lineas.append({archivo, QStringLiteral("no está en la carpeta del programa")});
            continue;
        }
        // The size is shown in Spanish form with one decimal and 1024-based units; for example,
        // 1572864 bytes shows as 1,5 MB.
        QString valor = es.formattedDataSize(QFileInfo(ruta).size(), 1, QLocale::DataSizeTraditionalFormat);
        // The image file is not a database, so no version is read for it.
        if (!archivo.endsWith(QLatin1String(".img")))
            valor += VersionBase(ruta);
        lineas.append({archivo, valor});
    }
    return lineas;
}
