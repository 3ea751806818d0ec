#pragma once

#include "maintenance/IDialogosMantenimiento.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The user's answers to the maintenance dialogs.
class DialogosRespondidos : public IDialogosMantenimiento {
public:
    QString ArchivoCopiaNuevo(const QString& sugerido) override
    {
        sugeridos << sugerido;
        return archivoNuevo;
    }
    QString ArchivoCopiaExistente(const QString&) override
    {
        ++existentesPedidos;
        return archivoExistente;
    }
    std::optional<EleccionMunicipios> ElegirMunicipios(db::Connection&) override { return municipios; }

    QString archivoNuevo;
    QString archivoExistente;
    std::optional<EleccionMunicipios> municipios;
    QStringList sugeridos;
    int existentesPedidos = 0;
};

// The dialogs of a user who picks `archivo`, for a backup as for a restore.
inline std::shared_ptr<DialogosRespondidos> ArchivoElegido(const QString& archivo)
{
    auto dialogos = std::make_shared<DialogosRespondidos>();
    dialogos->archivoNuevo = archivo;
    dialogos->archivoExistente = archivo;
    return dialogos;
}
