/*
 * Builds a dialog of three framed rows, each with an explanation and a "Propiedades" button that
 * edits a data-link file kept in the application directory. The constructor creates the frames
 * from kMarcos in index order, so a button's index, its frame and its table row always match.
 * Every click runs through Manejar, so anything a handler throws goes to ui::RunHandler with this
 * module's names. The accounting frame follows the configuration, and the reports frame stays
 * hidden until MostrarMarcoInformes shows it. Aceptar and Cancelar only set mblnSalir and hide the
 * dialog; the caller reads that flag afterwards.
 */
#include "dialogs/frmMensaje.h"

#include "platform/os/Paths.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "dialogs/EnlaceDatos.h"
#include "dialogs/frmEnlaceDatos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Module and project names handed to ui::RunHandler with every handler this dialog runs.
const char* const kModulo = "frmMensaje";
const char* const kProyecto = "NorviaParvanta2000.vbp";

// One row of the dialog. The existence check searches for archivoBuscado without regard to case,
// but the editor opens archivoEditado joined to the application path, so the two names may differ
// in case, as in the first two rows.
struct Marco {
    const char* titulo;
    const char* etiqueta;
    const char* archivoBuscado;   // the file that must exist
    const char* archivoEditado;   // the file given to the editor
};

// Row order must stay kDuzediv, kInformes, kContabilidad (0, 1, 2), because the constructor and
// cmdMensaje_Click index this table and the widget arrays with the same number.
const Marco kMarcos[] = {
    {"Opciones de la base de datos de Duzediv",
     "El acceso a los datos corporativos de Duzediv se hace mediante un enlace de datos", "Duzediv.udl",
     "duzediv.udl"},
    {"Opciones de la base de datos de Informes",
     "El acceso a los datos corporativos de Informes se hace mediante un enlace de datos", "Informes.udl",
     "informes.udl"},
    {"Opciones de la base de datos de Contabilidad",
     "El acceso a los datos corporativos de Contabilidad se hace mediante un enlace de datos", "Contabilidad.udl",
     "Contabilidad.udl"},
};

} // namespace

frmMensaje::frmMensaje(const PVAPI::cInfoConfiguracion& infoConfig, EjecutarDialogo ejecutarDialogo,
                       QWidget* parent)
    : QDialog(parent),
      m_ejecutarDialogo(std::move(ejecutarDialogo))
{
    setObjectName(QStringLiteral("frmMensaje"));
    setWindowTitle(QStringLiteral("Conexión con las bases de datos"));

    auto* principal = new QVBoxLayout(this);
    // The bound 3 is the length of kMarcos and of each widget array.
    for (int i = 0; i < 3; ++i) {
        m_marcos[i] = new QGroupBox(QString::fromUtf8(kMarcos[i].titulo), this);
        m_etiquetas[i] = new QLabel(QString::fromUtf8(kMarcos[i].etiqueta), m_marcos[i]);
        m_etiquetas[i]->setWordWrap(true);
        m_propiedades[i] = new QPushButton(QStringLiteral("Propiedades"), m_marcos[i]);
        m_propiedades[i]->setObjectName(QStringLiteral("cmdMensaje_%1").arg(i));
        auto* fila = new QHBoxLayout(m_marcos[i]);
        fila->addWidget(m_etiquetas[i], 1);
        fila->addWidget(m_propiedades[i]);
        principal->addWidget(m_marcos[i]);
        // i is captured by value so each button keeps its own row; e.g. the third button always
        // calls cmdMensaje_Click(2).
        connect(m_propiedades[i], &QPushButton::clicked, this,
                [this, i] { Manejar("cmdMensaje_Click()", [this, i] { cmdMensaje_Click(i); }); });
    }

    m_cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdAceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_cmdAceptar);
    botones->addWidget(m_cmdCancelar);
    principal->addLayout(botones);
    connect(m_cmdAceptar, &QPushButton::clicked, this,
            [this] { Manejar("cmdAceptar_Click()", [this] { cmdAceptar_Click(); }); });
    connect(m_cmdCancelar, &QPushButton::clicked, this,
            [this] { Manejar("cmdCancelar_Click()", [this] { cmdCancelar_Click(); }); });

    // The reports link is not offered unless a caller asks for it.
    m_marcos[kInformes]->setVisible(false);
    // The accounting row appears only when the configuration's ContabilidadDLL flag is set.
    m_marcos[kContabilidad]->setVisible(infoConfig.ContabilidadDLL);

    // Leaving with Aceptar or the close box keeps this false; only Cancelar sets it.
    mblnSalir = false;
    ui::Current().setMousePointer(ui::vbDefault);
    setMinimumWidth(440);
    // Resizes after the visibility changes above so hidden frames take no room.
    adjustSize();
}

void frmMensaje::Manejar(const char* procedimiento, const std::function<void()>& cuerpo)
{
    // The body runs inside ui::RunHandler, which also receives the procedure, module and project
    // names and this dialog.
    ui::RunHandler(procedimiento, kModulo, kProyecto, cuerpo, this);
}

void frmMensaje::MostrarMarcoInformes(bool visible)
{
    m_marcos[kInformes]->setVisible(visible);
    // The window grows or shrinks to fit the frames now visible.
    adjustSize();
}

void frmMensaje::cmdAceptar_Click()
{
    mblnSalir = false;
    hide();
}

void frmMensaje::cmdCancelar_Click()
{
    mblnSalir = true;
    hide();
}

void frmMensaje::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // Escape goes through the Cancelar button, so mblnSalir becomes true and the click passes
        // through Manejar, instead of QDialog's own Escape handling.
        m_cmdCancelar->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmMensaje::reject()
{
    // The close box only hides the dialog, so mblnSalir keeps whatever value it had.
    hide();
}

void frmMensaje::cmdMensaje_Click(int index)
{
    // Any index outside 0..2 does nothing.
    if (index < 0 || index > 2)
        return;
    const Marco& marco = kMarcos[index];
    const QString buscado = QString::fromUtf8(marco.archivoBuscado);
    // An empty search result means the file is missing, so the user is warned and nothing is
    // opened.
    if (os::FindFileCaseInsensitive(os::AppPath(), buscado).isEmpty()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡No se ha encontrado el archivo %1 en el directorio de la aplicación!").arg(buscado),
                   ui::vbOKOnly + ui::vbExclamation, ui::AppTitle());
        return;
    }
    EnlaceDatos enlace(os::JoinPath(os::AppPath(), QString::fromUtf8(marco.archivoEditado)));
    // The same dialog runner is passed on, so the editor and anything it opens run the way this
    // dialog does.
    frmEnlaceDatos editor(enlace.Ruta(), enlace.OrigenDatos(), m_ejecutarDialogo, this);
    // Any result other than Accepted leaves the file untouched.
    if (m_ejecutarDialogo(editor) != QDialog::Accepted)
        return;
    enlace.EstablecerOrigenDatos(editor.OrigenDatos());
    // Writes the file back; because the call comes from a button through Manejar, anything thrown
    // here reaches ui::RunHandler.
    enlace.Guardar();
}
