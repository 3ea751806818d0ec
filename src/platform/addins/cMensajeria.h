#pragma once

#include "platform/addins/Complemento.h"
#include "platform/addins/TiposComplemento.h"

namespace addins {

// The messaging add-in ("PVMensajeria.cMensajeria"): the parish's internal
// messages, their exchange with the message server and the mail accounts.
// Its capabilities: IRegistrosMensajes, IIntercambioMensajes.
//
// Every member is the add-in's whole command, dialogs and messages included.
// A non-const reference is an argument the add-in may change for the caller.
// The operation codes are those of PVAPI's cCOperacion.
class cMensajeria : public Complemento {
public:
    static constexpr const char* NombreClase = "PVMensajeria.cMensajeria";
    ~cMensajeria() override;
};

// Records: the messages.
class IRegistrosMensajes {
public:
    virtual ~IRegistrosMensajes();
    virtual void NuevoMensaje() = 0;
    virtual void PropiedadesMensaje(qint32 lngID) = 0;
    virtual void EliminarMensaje(qint32 lngID) = 0;
    virtual void ReenviarMensaje(qint32 lngID) = 0;
};

// The exchange with the server, message files and the mail accounts.
class IIntercambioMensajes {
public:
    virtual ~IIntercambioMensajes();
    virtual void EnviarRecibirMensajes(quint8 bytOperacion) = 0;
    virtual void ImportarMensaje(qint16 intOperacion) = 0;
    virtual void ExportarMensaje(qint16 intOperacion, qint32 lngID) = 0;
    // `strIdentificacion`: who this installation is, for the server.
    virtual void ConexionServidor(qint16 intOperacion, const QString& strIdentificacion) = 0;
    virtual void AsistenteCuentasCorreo() = 0;
};

} // namespace addins
