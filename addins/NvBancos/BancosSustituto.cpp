#include "NvBancos/BancosSustituto.h"

#include "comun/TablasRegistroBancos.h"
#include "platform/db/Recordset.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "platform/ui/UiConstants.h"
#include "comun/ModuloDeUnaClase.h"
#include "stores/EliminacionBanco.h"

namespace addins {

void BancosSustituto::NuevoBanco(const QString&)
{
    widgets::DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroBancos::Banco(), 0);
}

void BancosSustituto::EditaBanco(qint32 lngID, const QString&, db::Recordset& rsSucursalesNoEliminables,
                                 bool& blnCambiado)
{
    blnCambiado = false;
    // The branches the caller names (accounts or presenters use them) stay.
    QSet<qint64> noEliminables;
    if (rsSucursalesNoEliminables.isOpen() && rsSucursalesNoEliminables.RecordCount() > 0) {
        for (rsSucursalesNoEliminables.MoveFirst(); !rsSucursalesNoEliminables.isEOF(); rsSucursalesNoEliminables.MoveNext())
            noEliminables.insert(rsSucursalesNoEliminables.value(QStringLiteral("IDSucursal")).toInt64());
    }
    widgets::DialogoRegistroDatos banco(TablasRegistroBancos::Banco());
    try {
        banco.Cargar(conLocal(), lngID);
    } catch (const widgets::DialogoRegistroError& error) {
        widgets::DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    banco.MarcarNoEliminables(0, noEliminables);
    blnCambiado = widgets::DialogoRegistro::Editar(conLocal(), banco);
}

// Asks nothing: the program has asked, and calls it inside its own
// transaction once everything else that depended on the bank is gone.
void BancosSustituto::EliminaBanco(qint32 lngID, const QString&)
{
    EliminacionBanco(conLocal(), lngID).EliminarBanco();
}

} // namespace addins

DUZ_EXPORTAR_COMPLEMENTO(addins::BancosSustituto)

// Loaded, the add-in lets other records' boxes add the kinds its nodes make.
[[maybe_unused]] static const bool kAltasRegistradas = (addins::TablasRegistroBancos::RegistrarAltas(), true);
