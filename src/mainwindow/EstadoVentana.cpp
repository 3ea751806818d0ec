/*
 * Reads and writes the main window's placement and flags in the user's INTERFACE, CONTABILIDAD and
 * VODIDAZAZ sections, turning setting texts into numbers with fallbacks. Screen areas come from Qt
 * in twips, primary first; both LeerColocacion and GuardarEstado pass the placement through
 * AjustarAPantallas, so a position off every screen is neither restored nor saved.
 */
#include "mainwindow/EstadoVentana.h"

#include "core/AjustesUsuario.h"

#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/Twips.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

using PVAPI::cCRegistry;

namespace {

constexpr qint16 kFilasPorDefecto = 24;

// Text vb::Val cannot read, an infinite or NaN result, or a VbError all become 0 instead of
// failing the load.
double Numero(const AjustesUsuario& ajustes, const QString& clave, const char* defecto)
{
    try {
        const double v =
            vb::Val(ajustes.Leer(ajustes.Seccion(cCRegistry::INTERFACE()), clave, QString::fromUtf8(defecto)));
        return std::isfinite(v) ? v : 0;
    } catch (const vb::VbError&) {
        return 0;
    }
}

// What the default placement (-60, -60) puts above the top of the screen.
constexpr double kBordeSuperior = 60;

// Length of the overlap of two ranges, 0 when they don't meet: [0, 100] and [80, 200] give 20.
double Interseccion(double a0, double a1, double b0, double b1)
{
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// `inicio` and `largo` of the window along one direction, inside
// [desde, desde + cabe).
void Encajar(double& inicio, double& largo, double desde, double cabe)
{
    // Shrink first, then clamp: with desde 0, cabe 1000, largo 1200 and inicio 300, largo becomes
    // 1000 and inicio 0; clamping first would put the upper bound below the lower one.
    largo = std::min(largo, cabe);
    inicio = std::clamp(inicio, desde, desde + cabe - largo);
}

QString Bandera(bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

qint16 FilasPorPagina(const QString& texto)
{
    try {
        // CInt rounds halves to even, so "2.5" gives 2; a value out of range throws VbError,
        // caught below, and zero or negatives fall back to 24.
        const qint16 filas = vb::CInt(vb::Val(texto));
        return filas >= 1 ? filas : kFilasPorDefecto;
    } catch (const vb::VbError&) {
        return kFilasPorDefecto;
    }
}

QList<QRectF> AreasPantallas()
{
    QList<QRectF> areas;
    // When the application is not a QGuiApplication there are no screens to query, and the empty
    // list makes AjustarAPantallas return placements unchanged.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return areas;
    QList<QScreen*> pantallas = QGuiApplication::screens();
    if (QScreen* primaria = QGuiApplication::primaryScreen()) {
        // Putting the primary screen first makes it areas.first(), the fallback of
        // AjustarAPantallas and the screen of the first placement.
        pantallas.removeAll(primaria);
        pantallas.prepend(primaria);
    }
    for (const QScreen* pantalla : pantallas) {
        const QRect r = pantalla->availableGeometry();
        areas.append(QRectF(vb::PixelsToTwipsX(r.x()), vb::PixelsToTwipsY(r.y()), vb::PixelsToTwipsX(r.width()),
                            vb::PixelsToTwipsY(r.height())));
    }
    return areas;
}

ColocacionVentana AjustarAPantallas(ColocacionVentana c, const QList<QRectF>& areas)
{
    if (areas.isEmpty())
        return c;
    const double derecha = c.izquierda + c.ancho;
    const double abajo = c.arriba + c.alto;
    const QRectF* mejor = nullptr;
    double mayor = 0;
    // Picks the area with the largest overlapping surface; with the strict comparison a tie keeps
    // the earlier area, so the primary wins among equals.
    for (const QRectF& a : areas) {
        const double comun = Interseccion(c.izquierda, derecha, a.left(), a.right())
            * Interseccion(c.arriba, abajo, a.top(), a.bottom());
        if (comun > mayor) {
            mayor = comun;
            mejor = &a;
        }
    }
    // Example: on an area whose top is 0, a window at top -60 passes this test, while one at -61
    // is moved inside the area.
    if (mejor && Interseccion(c.izquierda, derecha, mejor->left(), mejor->right()) * 2 >= c.ancho
        && Interseccion(c.arriba, abajo, mejor->top(), mejor->bottom()) * 2 >= c.alto
        && c.arriba >= mejor->top() - kBordeSuperior && c.arriba < mejor->bottom())
        return c;
    // No overlap at all leaves mejor null, so the window is fitted into the primary screen's area.
    const QRectF& area = mejor ? *mejor : areas.first();
    Encajar(c.izquierda, c.ancho, area.left(), area.width());
    Encajar(c.arriba, c.alto, area.top(), area.height());
    return c;
}

ColocacionVentana PrimeraColocacion(const QRectF& area)
{
    ColocacionVentana c;
    // On a 14400 x 10800 area at the origin this gives 9600 x 7200 at 2400, 1800.
    c.ancho = std::round(area.width() * 2 / 3);
    c.alto = std::round(area.height() * 2 / 3);
    c.izquierda = std::round(area.left() + (area.width() - c.ancho) / 2);
    c.arriba = std::round(area.top() + (area.height() - c.alto) / 2);
    c.primeraVez = true;
    return c;
}

ColocacionVentana LeerColocacion(const AjustesUsuario& ajustes, const QList<QRectF>& areas)
{
    const QString interfaz = ajustes.Seccion(cCRegistry::INTERFACE());
    const bool sinTamano = ajustes.Leer(interfaz, cCRegistry::INTERFACE_WIDTH()).isEmpty()
        || ajustes.Leer(interfaz, cCRegistry::INTERFACE_HEIGHT()).isEmpty();
    ColocacionVentana c = sinTamano && !areas.isEmpty() ? PrimeraColocacion(areas.first()) : ColocacionVentana {};
    c.primeraVez = sinTamano;
    c.nRegMax = FilasPorPagina(ajustes.Leer(interfaz, cCRegistry::INTERFACE_NREGMAX(), QStringLiteral("24")));
    c.splitter = Numero(ajustes, cCRegistry::INTERFACE_SPLITTER_LEFT(), "1965");
    // A first start returns before the stored position is read and skips AjustarAPantallas, since
    // PrimeraColocacion already lies inside an area.
    if (sinTamano)
        return c;
    c.ancho = Numero(ajustes, cCRegistry::INTERFACE_WIDTH(), "12120");
    c.alto = Numero(ajustes, cCRegistry::INTERFACE_HEIGHT(), "8700");
    c.arriba = Numero(ajustes, cCRegistry::INTERFACE_TOP(), "-60");
    c.izquierda = Numero(ajustes, cCRegistry::INTERFACE_LEFT(), "-60");
    return AjustarAPantallas(c, areas);
}

void GuardarEstado(const AjustesUsuario& ajustes, const EstadoGuardado& e, const QList<QRectF>& areas)
{
    ColocacionVentana c;
    c.izquierda = e.izquierda;
    c.arriba = e.arriba;
    c.ancho = e.ancho;
    c.alto = e.alto;
    c = AjustarAPantallas(c, areas);
    const QString interfaz = ajustes.Seccion(cCRegistry::INTERFACE());
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_LEFT(), QString::number(std::lround(c.izquierda)));
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_TOP(), QString::number(std::lround(c.arriba)));
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_WIDTH(), QString::number(std::lround(c.ancho)));
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_HEIGHT(), QString::number(std::lround(c.alto)));
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_SPLITTER_LEFT(), QString::number(e.splitter));
    ajustes.Guardar(interfaz, cCRegistry::INTERFACE_NREGMAX(), QString::number(e.nRegMax));
    const QString contabilidad = ajustes.Seccion(cCRegistry::CONTABILIDAD());
    // Without a company node the company saved earlier stays in the settings.
    if (e.hayNodoEmpresa)
        ajustes.Guardar(contabilidad, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(),
                        QString::number(e.empresaSeleccionada));
    ajustes.Guardar(ajustes.Seccion(cCRegistry::VODIDAZAZ()), cCRegistry::VODIDAZAZ_TRABAJARENPESETAS(),
                    Bandera(e.vodidazazEnPesetas));
    ajustes.Guardar(contabilidad, cCRegistry::CONTABILIDAD_TRABAJARENPESETAS(), Bandera(e.contabilidadEnPesetas));
}

void GuardarAnchos(const AjustesUsuario& ajustes, const ColeccionNodos& nodos)
{
    const QString seccion = ajustes.SeccionGrids();
    for (const auto& nodo : nodos) {
        // All nodes share one grids section keyed by IDCampo, so a repeated IDCampo keeps the
        // width of the last node written.
        for (const auto& campo : nodo->colCampo())
            ajustes.Guardar(seccion, QString::number(campo->IDCampo()), QString::number(campo->Ancho()));
    }
}
