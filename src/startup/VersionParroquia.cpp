#include "startup/VersionParroquia.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/vb/Texto.h"
#include "schema/Estructura.h"
#include "schema/upgrade/PasoVersion.h"
#include "schema/upgrade/RutaActualizacion.h"
#include "stores/InformacionStore.h"

QString VersionTrasActualizar(const QString& version, const QString& aplicacion)
{
    const QList<int> ruta = RutaActualizacion(aplicacion);
    QString alcanzada = version;
    // As the upgrade runs them: the first step of the path that starts at the
    // version reached, again and again; no path has more steps than that.
    for (qsizetype pasos = 0; pasos < ruta.size(); ++pasos) {
        bool avanzada = false;
        for (int numero : ruta) {
            const PasoVersion& paso = PasoNumero(numero);
            if (paso.desde == alcanzada) {
                alcanzada = paso.hasta;
                avanzada = true;
                break;
            }
        }
        if (!avanzada)
            break;
    }
    return alcanzada;
}

QString AvisoVersionParroquia(db::Connection& conLocal, const QString& aplicacion, bool* posterior)
{
    const QString version = vb::Trim(InformacionStore(conLocal).Version().value_or(QString()));
    const bool nueva = !version.isEmpty() && CompararVersiones(version, VERSION_DUZEDIV) > 0;
    if (posterior)
        *posterior = nueva;
    if (version.isEmpty() || VersionTrasActualizar(version, aplicacion) == VERSION_DUZEDIV)
        return {};
    const QString archivo = QStringLiteral("\r\n\r\nArchivo: ") + conLocal.Property(db::ConnectionString::kDataSource);
    // No step leads down from a later version, and every backup this
    // program can restore is older than the file: only a newer program helps.
    if (nueva)
        return QStringLiteral("¡La base de datos 'Duzediv.mdb' es de la versión %1, posterior a la versión %2 con la "
                              "que trabaja esta aplicación: la creó una versión más reciente del programa!")
                   .arg(version, VERSION_DUZEDIV)
               + archivo
               + QStringLiteral("\r\n\r\nPara trabajar con ella, instale en este equipo la versión del programa "
                                "que la creó, o una posterior. El archivo no se ha modificado.");
    return QStringLiteral("¡La base de datos 'Duzediv.mdb' es de la versión %1, y esta edición de la aplicación "
                          "trabaja con la versión %2 y no puede actualizarla!")
               .arg(version, VERSION_DUZEDIV)
           + archivo;
}

QString AlternativaVersionParroquia()
{
    return QStringLiteral("También puede actualizar el archivo con la edición de la aplicación que lo creó y volver "
                          "a iniciar esta.");
}
