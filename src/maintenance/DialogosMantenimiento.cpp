/*
 * Shows the maintenance choices as Qt dialogs over the modal widget, or else over the active
 * window. For backup archives it opens save and open file dialogs filtered to that type. For a
 * merge it shows a form with two lists of the towns read from the local database. A save path gets
 * the archive suffix when the user typed none, and the town dialog gives back the two chosen ids,
 * or nothing on cancel or when a list is empty.
 */
#include "maintenance/DialogosMantenimiento.h"

#include "stores/MunicipioStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>

namespace {

// Two filters split by ";;", the Qt file dialog syntax; the first is the one selected when the
// dialog opens.
const QString kFiltro = QStringLiteral("Copias de seguridad (*.copiabd);;Todos los archivos (*)");

QWidget* Padre()
{
    // A modal dialog already open wins, so the new dialog stacks above it; when both are null the
    // dialog has no parent.
    QWidget* activa = QApplication::activeModalWidget();
    return activa ? activa : QApplication::activeWindow();
}

void LlenarMunicipios(QComboBox& lista, const QList<MunicipioStore::MunicipioConProvincia>& municipios)
{
    for (const MunicipioStore::MunicipioConProvincia& m : municipios)
        lista.addItem(m.texto, int(m.id));
}

} // namespace

QString DialogosMantenimiento::ArchivoCopiaNuevo(const QString& sugerido)
{
    QString ruta = QFileDialog::getSaveFileName(Padre(), QStringLiteral("Hacer copia de seguridad"), sugerido, kFiltro);
    // Only a name with no suffix gets ".copiabd": "copia" becomes "copia.copiabd", while
    // "copia.zip" keeps its own; an empty path means cancel and goes back as it is.
    if (!ruta.isEmpty() && QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".copiabd");
    return ruta;
}

QString DialogosMantenimiento::ArchivoCopiaExistente(const QString& carpeta)
{
    return QFileDialog::getOpenFileName(Padre(), QStringLiteral("Recuperar copia de seguridad"), carpeta, kFiltro);
}

std::optional<IDialogosMantenimiento::EleccionMunicipios> DialogosMantenimiento::ElegirMunicipios(db::Connection& conLocal)
{
    QDialog dialogo(Padre());
    dialogo.setWindowTitle(QStringLiteral("Cambiar municipios"));
    auto* origen = new QComboBox(&dialogo);
    auto* destino = new QComboBox(&dialogo);
    // Both lists hold the same towns, so the same town can be picked twice; FusionarMunicipios
    // refuses that case.
    const QList<MunicipioStore::MunicipioConProvincia> municipios = MunicipioStore(conLocal).Lista();
    LlenarMunicipios(*origen, municipios);
    LlenarMunicipios(*destino, municipios);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* forma = new QFormLayout(&dialogo);
    forma->addRow(QStringLiteral("Municipio que se sustituye:"), origen);
    forma->addRow(QStringLiteral("Municipio que lo sustituye:"), destino);
    forma->addRow(botones);
    // A negative index means a list with no towns in it.
    if (dialogo.exec() != QDialog::Accepted || origen->currentIndex() < 0 || destino->currentIndex() < 0)
        return std::nullopt;
    return EleccionMunicipios{origen->currentData().toInt(), destino->currentData().toInt()};
}
