#include "comun/RolesPersona.h"

#include "platform/ui/HourglassGuard.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroEleccion.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/RecibosConCertificado.h"

namespace addins {

using namespace widgets;

void RolesPersona::Anadir(db::Connection& con, qint64 idPadron, int rol)
{
    PadronStore(con).AnadirRol(idPadron, rol);
}

bool RolesPersona::Nuevo(db::Connection& con, std::shared_ptr<const DefinicionRegistro> definicion, int rol,
                         const MonedaRegistro& moneda)
{
    DialogoRegistroEleccion::Textos textos;
    textos.titulo = definicion->tituloNuevo;
    textos.pregunta = QStringLiteral("¿Figura ya en el programa? Si es así, búsquela y elíjala en la lista; "
                                     "si no, pulse «Persona nueva».");
    textos.etiqueta = QStringLiteral("Persona");
    textos.usar = QStringLiteral("&Usar esta persona");
    textos.nueva = QStringLiteral("&Persona nueva");
    QString buscado;
    const qint64 eleccion = DialogoRegistroEleccion::Elegir(con, PadronStore::ConsultaSinRol(rol), textos, &buscado);
    if (eleccion == DialogoRegistroEleccion::Cancelada)
        return false;
    DialogoRegistroDatos datos(std::move(definicion), moneda);
    try {
        if (eleccion == DialogoRegistroEleccion::Nueva) {
            datos.Nuevo();
            datos.LlevarTextoEscrito(buscado);
        } else
            datos.Cargar(con, eleccion);
    } catch (const DialogoRegistroError& error) {
        DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
    return DialogoRegistro::Editar(con, datos, datos.Definicion().tituloNuevo);
}

namespace {

QString TextoDonanteCertificado(const QStringList& certificados)
{
    return ReciboStore::TextoCertificados(QStringLiteral("El donante"), certificados,
                                          QStringLiteral("recibos de sus donativos"));
}

} // namespace

// A donor whose receipts an issued certificate covers is refused before
// the question, and again inside the write, where a certificate issued
// meanwhile on another workstation counts too.
bool RolesPersona::Eliminar(db::Connection& con, qint64 idPadron, int rol, const QString& pregunta)
{
    const auto rechazar = [](const QStringList& certificados) {
        DialogoRegistroEjecutor::Mensaje(TextoDonanteCertificado(certificados), ui::vbOKOnly + ui::vbExclamation);
        return false;
    };
    if (rol == Donante) {
        if (const QStringList certificados = ReciboStore(con).CertificadosDeDonante(idPadron); !certificados.isEmpty())
            return rechazar(certificados);
    }
    if (DialogoRegistroEjecutor::Mensaje(pregunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) != ui::vbYes)
        return false;
    bool quitado = false;
    try {
        ui::HourglassGuard reloj;
        quitado = PadronStore(con).QuitarRol(idPadron, rol);
    } catch (const RecibosConCertificado& e) {
        return rechazar(e.Certificados());
    }
    if (!quitado)
        DialogoRegistroEjecutor::Mensaje(
            QStringLiteral("¡La persona ya no tiene ese papel: otro puesto la ha cambiado o eliminado!"),
            ui::vbOKOnly + ui::vbExclamation);
    return quitado;
}

} // namespace addins
