/*
 * Shows the data-link dialog: a note with the link file's name, an editable database path, and
 * Examinar, Aceptar and Cancelar buttons. Aceptar and Cancelar only close the dialog; the caller
 * reads OrigenDatos() afterwards. Examinar runs through Manejar, so its errors reach the program's
 * error handler. It opens a file chooser through the injected EjecutarDialogo and writes the
 * chosen file back into the box in the form OrigenDeArchivo gives.
 */
#include "dialogs/frmEnlaceDatos.h"

#include "core/cConfiguracion.h"
#include "platform/os/Paths.h"
#include "platform/ui/RunHandler.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const char* const kModulo = "frmEnlaceDatos";
const char* const kProyecto = "NorviaParvanta2000.vbp";

} // namespace

frmEnlaceDatos::frmEnlaceDatos(const QString& archivoEnlace, const QString& origenDatos,
                               EjecutarDialogo ejecutarDialogo, QWidget* parent)
    : QDialog(parent),
      m_ejecutarDialogo(std::move(ejecutarDialogo)),
      m_txtOrigenDatos(new QLineEdit(origenDatos, this)),
      m_cmdExaminar(new QPushButton(QStringLiteral("&Examinar..."), this)),
      m_cmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this)),
      m_cmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Propiedades de vínculo de datos"));
    setObjectName(QStringLiteral("frmEnlaceDatos"));
    m_txtOrigenDatos->setObjectName(QStringLiteral("txtOrigenDatos"));
    m_txtOrigenDatos->setMinimumWidth(360);

    // Only the file's name is shown, not its folder.
    auto* archivo = new QLabel(QStringLiteral("Archivo de vínculo de datos: %1").arg(QFileInfo(archivoEnlace).fileName()),
                               this);
    auto* etiqueta = new QLabel(QStringLiteral("&Base de datos:"), this);
    // The buddy lets the label's Alt+B shortcut move focus to the box.
    etiqueta->setBuddy(m_txtOrigenDatos);

    auto* campos = new QGridLayout;
    campos->addWidget(etiqueta, 0, 0);
    campos->addWidget(m_txtOrigenDatos, 0, 1);
    campos->addWidget(m_cmdExaminar, 0, 2);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_cmdAceptar);
    botones->addWidget(m_cmdCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(archivo);
    principal->addLayout(campos);
    principal->addLayout(botones);

    m_cmdAceptar->setDefault(true);
    connect(m_cmdExaminar, &QPushButton::clicked, this,
            [this] { Manejar("cmdExaminar_Click()", [this] { cmdExaminar_Click(); }); });
    connect(m_cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmEnlaceDatos::OrigenDatos() const
{
    // Surrounding blanks are dropped, so a path typed with spaces around it reads the same.
    return m_txtOrigenDatos->text().trimmed();
}

void frmEnlaceDatos::Manejar(const char* procedimiento, const std::function<void()>& cuerpo)
{
    // The dialog is passed as the parent of any error message.
    ui::RunHandler(procedimiento, kModulo, kProyecto, cuerpo, this);
}

QString frmEnlaceDatos::OrigenDeArchivo(const QString& archivo)
{
    const QFileInfo elegido(archivo);
    // Compares the file's folder with the program folder. For example, with program folder /prog,
    // /prog/Datos.mdb gives Datos.mdb, while /prog/../otra/Datos.mdb gives the cleaned
    // /otra/Datos.mdb.
    if (elegido.absoluteDir() == QDir(os::AppPath()))
        return elegido.fileName();
    return QDir::cleanPath(elegido.absoluteFilePath());
}

void frmEnlaceDatos::cmdExaminar_Click()
{
    // The box may hold a bare name relative to the program folder; RutaOrigenDatos resolves it
    // against that folder before its directory is used as the chooser's starting folder.
    const QString actual = cConfiguracion::RutaOrigenDatos(OrigenDatos(), os::AppPath());
    // When nothing resolves, the chooser starts in the program folder.
    const QString inicio = actual.isEmpty() ? os::AppPath() : os::FolderOf(actual);
    QFileDialog selector(this, QStringLiteral("Seleccionar base de datos"), inicio,
                         QStringLiteral("Bases de datos (*.mdb *.MDB);;Todos los archivos (*)"));
    selector.setFileMode(QFileDialog::ExistingFile);
    selector.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled chooser, or one that returns no file, leaves the box unchanged.
    if (m_ejecutarDialogo(selector) != QDialog::Accepted)
        return;
    const QStringList elegidos = selector.selectedFiles();
    if (!elegidos.isEmpty())
        m_txtOrigenDatos->setText(OrigenDeArchivo(elegidos.first()));
}
