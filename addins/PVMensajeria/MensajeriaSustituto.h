#pragma once

#include "platform/addins/cMensajeria.h"

namespace addins {

// Stand-in of the messaging add-in: every command answers with the "not
// available" message and does nothing.
class MensajeriaSustituto : public cMensajeria, public IRegistrosMensajes, public IIntercambioMensajes {
public:
    void NuevoMensaje() override;
    void PropiedadesMensaje(qint32 lngID) override;
    void EliminarMensaje(qint32 lngID) override;
    void ReenviarMensaje(qint32 lngID) override;

    void EnviarRecibirMensajes(quint8 bytOperacion) override;
    void ImportarMensaje(qint16 intOperacion) override;
    void ExportarMensaje(qint16 intOperacion, qint32 lngID) override;
    void ConexionServidor(qint16 intOperacion, const QString& strIdentificacion) override;
    void AsistenteCuentasCorreo() override;

private:
    static void NoDisponible(const char* funcion);
};

} // namespace addins
