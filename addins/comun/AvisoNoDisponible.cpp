/*
 * Builds the message shown when an add-in does not carry out a command. It looks up a phrase for
 * the pair of add-in and member, such as "PVVodidazaz/GenerarDisco", and wraps it in "¡%1 no está
 * disponible en esta instalación!". A pair with no phrase falls back to the general text from
 * ui::TextoNoDisponible. AvisoNoDisponible only hands that text to ui::MostrarAvisoNoDisponible.
 */
#include "comun/AvisoNoDisponible.h"

#include "platform/ui/AvisoNoDisponible.h"

#include <QHash>

namespace addins {

namespace {

// What each member the stand-ins do not carry out does, as the user knows
// it, by add-in and member.
QString QueHace(const QString& complemento, const QString& funcion)
{
    // A function-local static, built on first use and shared by later calls. Keys are compared
    // exactly, with letter case.
    static const QHash<QString, QString> kFunciones = {
        {QStringLiteral("PVVodidazaz/GenerarDisco"), QStringLiteral("La generación del fichero de la remesa para el banco")},
        {QStringLiteral("PVVodidazaz/ModeloHacienda"),
         QStringLiteral("La generación del fichero del modelo 182 para Hacienda")},
        {QStringLiteral("PVVodidazaz/CambiarDeduccionComAut"),
         QStringLiteral("El cambio de las deducciones por comunidad autónoma")},
        {QStringLiteral("PVVodidazaz/ExportarTotales"),
         QStringLiteral("La exportación de los totales de donativos a la diócesis")},
        {QStringLiteral("PVVodidazaz/EnlaceContabilidad"),
         QStringLiteral("El enlace de los donativos con la contabilidad")},
        {QStringLiteral("PVVodidazaz/EnlaceContabManual"),
         QStringLiteral("El enlace manual de los donativos con la contabilidad")},
        {QStringLiteral("NvContabilidad/ConsolidarEmpresas"), QStringLiteral("La consolidación de empresas")},
        {QStringLiteral("NvContabilidad/AsistenteCopiarDatos"),
         QStringLiteral("El asistente para copiar datos de una empresa a otra")},
        {QStringLiteral("NvContabilidad/AsistenteExportar"),
         QStringLiteral("El asistente para exportar datos de la contabilidad")},
        {QStringLiteral("NvContabilidad/AsistenteImportar"),
         QStringLiteral("El asistente para importar datos a la contabilidad")},
        {QStringLiteral("NvContabilidadInf/ImprimirFacturasEmitidas"),
         QStringLiteral("La impresión de las facturas emitidas")},
        {QStringLiteral("NvContabilidadInf/ImprimirFacturasRecibidas"),
         QStringLiteral("La impresión de las facturas recibidas")},
        {QStringLiteral("PVMensajeria/EnviarRecibirMensajes"), QStringLiteral("El envío y la recepción de mensajes")},
        {QStringLiteral("PVMensajeria/ImportarMensaje"), QStringLiteral("La importación de mensajes")},
        {QStringLiteral("PVMensajeria/ExportarMensaje"), QStringLiteral("La exportación de mensajes")},
        {QStringLiteral("PVMensajeria/ConexionServidor"), QStringLiteral("La conexión con el servidor de mensajes")},
        {QStringLiteral("PVMensajeria/AsistenteCuentasCorreo"), QStringLiteral("El asistente de cuentas de correo")},
    };
    // QHash::value gives an empty QString for a pair not listed, which TextoNoDisponible takes to
    // mean "no phrase of its own".
    return kFunciones.value(complemento + QLatin1Char('/') + funcion);
}

} // namespace

QString TextoNoDisponible(const QString& complemento, const QString& funcion)
{
    const QString que = QueHace(complemento, funcion);
    // For example, ("NvContabilidad", "ConsolidarEmpresas") gives "¡La consolidación de empresas
    // no está disponible en esta instalación!".
    return que.isEmpty() ? ui::TextoNoDisponible()
                         : QStringLiteral("¡%1 no está disponible en esta instalación!").arg(que);
}

void AvisoNoDisponible(const QString& complemento, const QString& funcion)
{
    ui::MostrarAvisoNoDisponible(TextoNoDisponible(complemento, funcion));
}

} // namespace addins
