#include "comun/ImportacionKaldex.h"

#include "comun/ProgresoImportacion.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/InstitucionStore.h"

namespace addins::importacion_kaldex {

namespace {

const char* const kSacramentos[4] = {"Bautismo", "Confirmación", "Matrimonio", "Defunción"};

// Incidences a log that could not be written still shows in the message.
constexpr int kIncidenciasEnMensaje = 10;

int Mensaje(const QString& texto, int estilo)
{
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, estilo);
}

QString Institucion(db::Connection& con, qint32 id)
{
    try {
        if (const auto nombre = InstitucionStore(con).Nombre(id))
            return QStringLiteral("%1 (%2)").arg(*nombre).arg(id);
    } catch (const std::exception&) {
        // The id alone still names it.
    }
    return QString::number(id);
}

QStringList Cabecera(const QString& titulo, db::Connection& con, const QString& carpeta, qint32 idInstitucion,
                     quint8 ordenNombres)
{
    return {titulo,
            QStringLiteral("Fecha: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            QStringLiteral("Carpeta: ") + carpeta,
            QStringLiteral("Institución: ") + Institucion(con, idInstitucion),
            QStringLiteral("Orden de los nombres: ") +
                (ordenNombres == 0 ? QStringLiteral("<Nombre> <primer apellido> <segundo apellido>")
                                   : QStringLiteral("<Primer apellido> <segundo apellido>, <nombre>"))};
}

QStringList Incidencias(const QStringList& incidencias)
{
    return QStringList{QString(), QStringLiteral("Incidencias: %1").arg(incidencias.size())} + incidencias;
}

// The closing message: how the import ended, where its log is, and the
// offer to open it; when the log could not be written, why, and the first
// incidences instead.
void Cerrar(const QString& resumen, const QStringList& incidencias, const RegistroTrasvase& registro, bool fallo)
{
    QString texto = resumen + QStringLiteral("\r\n\r\n");
    const qsizetype n = incidencias.size();
    ui::Beep();
    if (!registro.Guardado()) {
        texto += QStringLiteral("¡No se ha podido guardar el registro de la importación! ") + registro.error;
        if (n > 0) {
            texto += QStringLiteral("\r\n\r\nIncidencias:");
            for (const QString& incidencia : incidencias.mid(0, kIncidenciasEnMensaje))
                texto += QStringLiteral("\r\n") + incidencia;
            if (n > kIncidenciasEnMensaje)
                texto += QStringLiteral("\r\n...");
        }
        Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    if (n == 0)
        texto += QStringLiteral("No se ha encontrado ninguna incidencia. El resumen de la importación se ha guardado "
                                "en el archivo %1.")
                     .arg(registro.ruta);
    else if (n == 1)
        texto += QStringLiteral("Se ha encontrado 1 incidencia, que se ha guardado con el resumen de la importación "
                                "en el archivo %1.")
                     .arg(registro.ruta);
    else
        texto += QStringLiteral("Se han encontrado %1 incidencias, que se han guardado con el resumen de la "
                                "importación en el archivo %2.")
                     .arg(n)
                     .arg(registro.ruta);
    texto += QStringLiteral("\r\n\r\n¿Desea ver ahora el archivo %1?").arg(registro.ruta);
    const int estilo = ui::vbYesNo + (fallo ? ui::vbExclamation : ui::vbQuestion);
    if (Mensaje(texto, estilo) == ui::vbYes && !ui::Current().OpenFile(registro.ruta))
        Mensaje(QStringLiteral("¡No se ha podido abrir el archivo %1!").arg(registro.ruta),
                ui::vbOKOnly + ui::vbExclamation);
}

// Runs the import under the hourglass; false when the user cancelled it
// from the wizard (its transaction then left nothing).
bool Cancelable(ProgresoImportacion& progreso, const std::function<void()>& importar)
{
    bool terminada = true;
    {
        ui::HourglassGuard reloj;
        try {
            importar();
        } catch (const ImportacionCancelada&) {
            terminada = false;
        }
    }
    progreso.Terminar();
    return terminada;
}

void Cancelado(const QString& datos)
{
    ui::Beep();
    Mensaje(QStringLiteral("¡Se ha cancelado la importación de %1 de KALDEX!\r\n\r\nNo se ha importado ningún "
                           "dato: la base de datos está como estaba antes de la importación.")
                .arg(datos),
            ui::vbOKOnly + ui::vbExclamation);
}

// A rerun adds only the donors it lacks: what it left out, and since when
// it was there.
QString DonantesPrevios(const ResultadoDonativosKaldex& r)
{
    const QString fecha = r.fechaPrevia.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (r.donantesPrevios == 1)
        return QStringLiteral("1 donante ya se había importado en esta institución (el %1) y no se ha vuelto a "
                              "importar, ni sus donativos (%2).")
            .arg(fecha)
            .arg(r.donativosPrevios);
    return QStringLiteral("%1 donantes ya se habían importado en esta institución (la última vez, el %2) y no se han "
                          "vuelto a importar, ni sus donativos (%3).")
        .arg(r.donantesPrevios)
        .arg(fecha)
        .arg(r.donativosPrevios);
}

// Persons the census had by their N.I.F.: the import added their
// donations, not a second person.
QString DonantesEnCenso(int n)
{
    return n == 1 ? QStringLiteral("1 donante ya estaba en el censo con el mismo N.I.F.: se le han añadido sus "
                                   "donativos, sin repetir la persona.")
                  : QStringLiteral("%1 donantes ya estaban en el censo con el mismo N.I.F.: se les han añadido sus "
                                   "donativos, sin repetir las personas.")
                        .arg(n);
}

} // namespace

RegistroTrasvase ImportarLibros(db::Connection& conLocal, const OpcionesLibrosKaldex& opciones, QProgressBar* barra,
                                const QList<QLabel*>& etiquetas)
{
    ProgresoImportacion progreso(barra, etiquetas, ProgresoImportacion::Cancelar::Si);
    QString carpeta;
    for (int s = 0; s < 4; ++s) {
        if (opciones.carpetas[s].isEmpty())
            progreso.Omitir(s);
        else if (carpeta.isEmpty())
            carpeta = opciones.carpetas[s];
    }
    ResultadoLibrosKaldex resultado;
    if (!Cancelable(progreso, [&] { resultado = ImportarLibrosKaldex(conLocal, opciones, progreso.Aviso()); })) {
        Cancelado(QStringLiteral("los libros"));
        return {};
    }

    QStringList sacramentos;
    QStringList elegidos;
    bool fallo = false;
    for (int s = 0; s < 4; ++s) {
        const QString nombre = QString::fromUtf8(kSacramentos[s]);
        if (opciones.carpetas[s].isEmpty()) {
            sacramentos << nombre + QStringLiteral(": no elegido");
            continue;
        }
        QString linea;
        if (!resultado.importado[s]) {
            fallo = true;
            linea = nombre + QStringLiteral(": no se ha importado ningún dato");
        } else if (resultado.partidas[s] == 1) {
            linea = nombre + QStringLiteral(": 1 partida importada");
        } else {
            linea = nombre + QStringLiteral(": %1 partidas importadas").arg(resultado.partidas[s]);
        }
        // A second import of the same table adds only what is missing.
        if (resultado.importado[s] && resultado.yaEstaban[s] > 0)
            linea += resultado.yaEstaban[s] == 1
                         ? QStringLiteral("; 1 ya estaba en sus libros")
                         : QStringLiteral("; %1 ya estaban en sus libros").arg(resultado.yaEstaban[s]);
        // Records left out (incomplete, or at a place another person's
        // entry holds) are counted apart, each told among the incidences.
        if (resultado.importado[s] && resultado.noImportadas[s] > 0) {
            fallo = true;
            linea += resultado.noImportadas[s] == 1
                         ? QStringLiteral("; 1 registro no importado (véanse las incidencias)")
                         : QStringLiteral("; %1 registros no importados (véanse las incidencias)")
                               .arg(resultado.noImportadas[s]);
        }
        sacramentos << linea;
        elegidos << linea + QLatin1Char('.');
    }
    QStringList lineas = Cabecera(QStringLiteral("Importación de los libros de KALDEX"), conLocal, carpeta,
                                  opciones.idInstitucion, opciones.ordenNombres);
    lineas << QStringLiteral("Años '00': ") + opciones.siglo + QStringLiteral("00");
    lineas << QString() << sacramentos << Incidencias(resultado.incidencias);
    const RegistroTrasvase registro = GuardarRegistroTrasvase(QStringLiteral("KALDEX_Libros"), lineas);

    QString resumen = QStringLiteral("¡La importación de los libros de KALDEX ha terminado!\r\n\r\n");
    resumen += elegidos.isEmpty() ? QStringLiteral("No se ha elegido ningún sacramento.")
                                  : elegidos.join(QStringLiteral("\r\n"));
    Cerrar(resumen, resultado.incidencias, registro, fallo);
    return registro;
}

RegistroTrasvase ImportarDonativos(db::Connection& conLocal, const OpcionesDonativosKaldex& opciones,
                                   QProgressBar* barra, QLabel* lblBancos, QLabel* lblDonantes)
{
    ProgresoImportacion progreso(barra, {lblBancos, lblDonantes}, ProgresoImportacion::Cancelar::Si);
    ResultadoDonativosKaldex resultado;
    if (!Cancelable(progreso, [&] { resultado = ImportarDonativosKaldex(conLocal, opciones, progreso.Aviso()); })) {
        Cancelado(QStringLiteral("los donativos"));
        return {};
    }

    QString resumen;
    QStringList lineas = Cabecera(QStringLiteral("Importación de los donativos de KALDEX"), conLocal,
                                  opciones.carpeta, opciones.idInstitucion, opciones.ordenNombres);
    lineas << QString();
    if (resultado.importado) {
        lineas << QStringLiteral("Sucursales bancarias importadas: %1").arg(resultado.sucursales)
               << QStringLiteral("Donantes importados: %1").arg(resultado.donantes)
               << QStringLiteral("Donativos importados: %1").arg(resultado.donativos);
        const auto cuantos = [](qint64 n, const char* uno, const char* varios) {
            return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uno : varios));
        };
        resumen = QStringLiteral("¡La importación de los donativos de KALDEX ha terminado!\r\n\r\nSe han importado "
                                 "%1, %2 y %3.")
                      .arg(cuantos(resultado.sucursales, "sucursal bancaria", "sucursales bancarias"),
                           cuantos(resultado.donantes, "donante", "donantes"),
                           cuantos(resultado.donativos, "donativo", "donativos"));
        if (resultado.donantesPrevios > 0) {
            const QString previos = DonantesPrevios(resultado);
            lineas << previos;
            resumen += QStringLiteral("\r\n\r\n") + previos;
        }
        if (resultado.donantesEnCenso > 0) {
            const QString enCenso = DonantesEnCenso(resultado.donantesEnCenso);
            lineas << enCenso;
            resumen += QStringLiteral("\r\n\r\n") + enCenso;
        }
        // Records left out (a donation of no donor, a donor without name),
        // each told among the incidences.
        if (resultado.noImportados > 0) {
            const QString fuera = resultado.noImportados == 1
                                      ? QStringLiteral("1 registro no se ha importado (véanse las incidencias).")
                                      : QStringLiteral("%1 registros no se han importado (véanse las incidencias).")
                                            .arg(resultado.noImportados);
            lineas << fuera;
            resumen += QStringLiteral("\r\n\r\n") + fuera;
        }
    } else {
        // The import's last incidence says why nothing came in.
        const QString motivo = resultado.incidencias.isEmpty() ? QString() : resultado.incidencias.last();
        lineas << motivo;
        resumen = QStringLiteral("¡No se ha importado ningún donativo de KALDEX!\r\n\r\n") + motivo;
    }
    lineas << Incidencias(resultado.incidencias);
    const RegistroTrasvase registro = GuardarRegistroTrasvase(QStringLiteral("KALDEX_Donativos"), lineas);
    Cerrar(resumen, resultado.incidencias, registro, !resultado.importado || resultado.noImportados > 0);
    return registro;
}

} // namespace addins::importacion_kaldex
