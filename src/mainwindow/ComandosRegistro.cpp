#include "mainwindow/ComandosRegistro.h"

#include "core/CcNodos.h"
#include "core/EstadoPrincipal.h"
#include "core/RegistroComandos.h"
#include "platform/addins/ClaseLibros.h"
#include "platform/pvapi/cCOperacion.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Vb.h"

#include <functional>
#include <optional>
#include <vector>

using PVAPI::cCOperacion;

namespace {

using V = IVentanaComandosRegistro;

// A row's key as the record id: a key that is no number raises error 13.
qint32 IdDeClave(const QString& clave) { return vb::CLng(vb::CDblEs(clave)); }

QString ClaveActual(const V& v) { return v.ClaveFila(v.FilaActual()); }

// The structure document and the nature of a new heading, by the caption
// of a structure node; none for any other caption.
struct CodigosEpigrafe {
    qint32 documento;
    qint32 naturaleza;
};

std::optional<CodigosEpigrafe> Codigos(const QString& caption)
{
    const CcNodos n;
    if (caption == n.ACTIVO())
        return CodigosEpigrafe{1, 1};
    if (caption == n.PASIVO())
        return CodigosEpigrafe{1, 2};
    if (caption == n.DEBE())
        return CodigosEpigrafe{2, 3};
    if (caption == n.HABER())
        return CodigosEpigrafe{2, 4};
    return std::nullopt;
}

bool EsEstructura(TipoNodo tipo)
{
    return tipo == TipoNodo::Activo || tipo == TipoNodo::Pasivo || tipo == TipoNodo::Debe || tipo == TipoNodo::Haber;
}

// What a command does: the action, with the record id when it needs a row.
using Llamada = std::function<void(V& v, qint32 id)>;

// A command that needs a selected row does nothing, and says nothing,
// without one. What the action writes is announced by the stores, and the
// list reads it again from the announcement: no command reloads by hand.
struct ComandoRegistro {
    const char* control;
    bool necesitaFila;
    Llamada llamada;
};

void Ejecutar(V& v, const ComandoRegistro& c)
{
    qint32 id = 0;
    if (c.necesitaFila) {
        const QString clave = ClaveActual(v);
        if (clave.isEmpty())
            return;
        id = IdDeClave(clave);
    }
    c.llamada(v, id);
}

TipoNodo Tipo(V& v) { return v.Estado().mTipoNodo; }
const QString& Clase(V& v) { return v.Estado().mstrDescripcionNodo; }

// Asks whether the company just made or chosen becomes the selected one;
// Yes points the accounting lists at it.
void PreguntarSeleccionarEmpresa(V& v, const QString& pregunta, qint32 lngID)
{
    ui::Beep();
    if (ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    v.Estado().mlngCodEmpresaSeleccionada = lngID;
    v.ActualizarNodosEmpresa();
}

// A new company: when it was made, the user may select it, wherever the
// list shows it (it may be on another page).
void NuevaEmpresa(V& v)
{
    qint32 nueva = 0;
    v.Acciones().NuevaEmpresa(nueva);
    if (nueva != 0 && v.ExisteEmpresa(nueva))
        PreguntarSeleccionarEmpresa(v, QStringLiteral("¿Desea seleccionar la nueva empresa?"), nueva);
}

// The context menu's New; also File > New on the list.
void SecundarioNuevo(V& v)
{
    if (Tipo(v) == TipoNodo::Empresas) {
        NuevaEmpresa(v);
        return;
    }
    v.Acciones().Nuevo(Tipo(v), Clase(v));
}

// With the structure tree shown on a structure node, New adds a heading
// under a selected heading (an account selected: nothing); otherwise it is
// the list's New.
void ArchivoNuevo(V& v)
{
    if (v.AgendaVisible()) {
        v.TareaAgenda(V::OrdenAgenda::Nueva);
        return;
    }
    const bool estructura = EsEstructura(Tipo(v));
    if (v.EstructuraVisible() && estructura) {
        if (v.HayNodoEstructura() && v.ClaveNodoEstructura().startsWith(QLatin1Char('e')))
            v.Acciones().Nuevo(Tipo(v), Clase(v));
        return;
    }
    if (v.ListaVisible())
        SecundarioNuevo(v);
}

// The structure tree's Properties and Delete act on its selected node, by
// the navigation node's caption as the tree shows it.
template <class Llamar>
void EnEstructura(V& v, Llamar llamar)
{
    if (!v.HayNodoEstructura())
        return;
    if (const std::optional<CodigosEpigrafe> codigos = Codigos(v.TextoNodoNavegacion()))
        llamar(codigos->documento);
}

void EditarCuentaOSubcuenta(V& v, qint32 id)
{
    if (Tipo(v) == TipoNodo::Cuentas)
        v.Acciones().EditarCuenta(id);
    else
        v.Acciones().EditarSubcuenta(id);
}

void ArchivoPropiedades(V& v)
{
    if (v.AgendaVisible()) {
        v.TareaAgenda(V::OrdenAgenda::Propiedades);
        return;
    }
    if (v.EstructuraVisible()) {
        EnEstructura(v, [&](qint32 documento) {
            bool blnCancelar = false;
            v.Acciones().EditarEpigrafe(documento, blnCancelar);
        });
        return;
    }
    if (!v.ListaVisible())
        return;
    const int fila = v.FilaActual();
    const QString clave = v.ClaveFila(fila);
    if (clave.isEmpty() || fila < 0 || fila >= v.NumeroFilas())
        return;
    qint32 id = IdDeClave(clave);
    if (Tipo(v) == TipoNodo::Cuentas || Tipo(v) == TipoNodo::Subcuentas)
        EditarCuentaOSubcuenta(v, id);
    else
        v.Acciones().Editar(Tipo(v), id, Clase(v));
}

void ArchivoEliminar(V& v)
{
    if (v.AgendaVisible()) {
        v.TareaAgenda(V::OrdenAgenda::Eliminar);
        return;
    }
    if (v.EstructuraVisible()) {
        EnEstructura(v, [&](qint32 documento) { v.Acciones().EliminarEpigrafe(documento); });
        return;
    }
    if (!v.ListaVisible())
        return;
    const QString clave = ClaveActual(v);
    if (clave.isEmpty())
        return;
    qint32 id = IdDeClave(clave);
    v.Acciones().Eliminar(Tipo(v), id, Clase(v));
}

// The hidden File > New sub-menu: New of a fixed kind, whatever node is
// selected.
ComandoRegistro NuevoFijo(const char* control, TipoNodo tipo, const char* clase)
{
    return {control, false,
            [tipo, clase](V& v, qint32) { v.Acciones().Nuevo(tipo, QString::fromLatin1(clase)); }};
}

// The Generate menu: a remittance and cash receipts are New on their fixed
// kinds, whatever node is selected.
std::vector<ComandoRegistro> MenuGenerar()
{
    return {
        NuevoFijo("mnuGenerarRemesa", TipoNodo::Remesa, ""),
        NuevoFijo("mnuGenerarReciboCaja", TipoNodo::Recibos, ""),
        {"mnuGenerarNumerosCertificado", false, [](V& v, qint32) { v.Acciones().GenerarCertificado(); }},
        {"mnuGenerarTotalesDiocesis", false, [](V& v, qint32) { v.Acciones().ExportarTotales(); }},
        {"mnuGenerarModeloHacienda", false, [](V& v, qint32) { v.Acciones().ModeloHacienda(); }},
    };
}

std::vector<ComandoRegistro> SubmenuNuevo()
{
    return {
        NuevoFijo("mnuArchivoNuevoRecibosCaja", TipoNodo::Recibos, ""),
        NuevoFijo("mnuArchivoNuevoRemesa", TipoNodo::Remesa, ""),
        NuevoFijo("mnuArchivoNuevoBanco", TipoNodo::Banco, ""),
        NuevoFijo("mnuArchivoNuevoTiposDonativo", TipoNodo::TipoDonativo, ""),
        NuevoFijo("mnuArchivoNuevoPresentador", TipoNodo::Presentador, ""),
        NuevoFijo("mnuArchivoNuevoInstitucion", TipoNodo::Institucion, ""),
        NuevoFijo("mnuArchivoNuevoCaritativo", TipoNodo::Caritativo, ""),
        NuevoFijo("mnuArchivoNuevoLibroBautismo", TipoNodo::Libros, "LibrosBautismo"),
        NuevoFijo("mnuArchivoNuevoLibroConfirmacion", TipoNodo::Libros, "LibrosConfirmacion"),
        NuevoFijo("mnuArchivoNuevoLibroMatrimonio", TipoNodo::Libros, "LibrosMatrimonio"),
        NuevoFijo("mnuArchivoNuevoLibroDefuncion", TipoNodo::Libros, "LibrosDefuncion"),
        NuevoFijo("mnuArchivoNuevoPartidaBautismo", TipoNodo::Partidas, "PartidasBautismo"),
        NuevoFijo("mnuArchivoNuevoPartidaConfirmacion", TipoNodo::Partidas, "PartidasConfirmacion"),
        NuevoFijo("mnuArchivoNuevoPartidaMatrimonio", TipoNodo::Partidas, "PartidasMatrimonio"),
        NuevoFijo("mnuArchivoNuevoPartidaDefuncion", TipoNodo::Partidas, "PartidasDefuncion"),
        NuevoFijo("mnuArchivoNuevoSolicitudBautismo", TipoNodo::Solicitudes, "SolicitudesBautismo"),
        NuevoFijo("mnuArchivoNuevoSolicitudConfirmacion", TipoNodo::Solicitudes, "SolicitudesConfirmacion"),
        NuevoFijo("mnuArchivoNuevoSolicitudMatrimonio", TipoNodo::Solicitudes, "SolicitudesMatrimonio"),
    };
}

// Books > Close: the close of the book's sacrament, by the node's kind key.
void CerrarLibro(V& v, qint32 id)
{
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(Clase(v));
    if (clase && clase->registro == addins::RegistroLibros::Libros)
        v.Acciones().CerrarLibro(clase->sacramento, id);
}

std::vector<ComandoRegistro> MenusLibros()
{
    const Llamada nuevo = [](V& v, qint32) { v.Acciones().Nuevo(Tipo(v), Clase(v)); };
    const Llamada editar = [](V& v, qint32 id) { v.Acciones().Editar(Tipo(v), id, Clase(v)); };
    const Llamada eliminar = [](V& v, qint32 id) { v.Acciones().Eliminar(Tipo(v), id, Clase(v)); };
    return {
        {"mnuLibrosNuevo", false, nuevo},
        {"mnuLibrosPropiedades", true, editar},
        {"mnuLibrosEliminar", true, eliminar},
        {"mnuLibrosCerrar", true, CerrarLibro},
        {"mnuPartidasNueva", false, nuevo},
        {"mnuPartidasAntigua", false,
         [](V& v, qint32) { v.Acciones().AntiguaPartida(Clase(v)); }},
        {"mnuPartidasPropiedades", true, editar},
        {"mnuPartidasEliminar", true, eliminar},
        {"mnuPartidasAnular", true,
         [](V& v, qint32 id) { v.Acciones().AnularDesanularPartida(id, Clase(v)); }},
        {"mnuSolicitudesNueva", false, nuevo},
        {"mnuSolicitudesPropiedades", true, editar},
        {"mnuSolicitudesEliminar", true, eliminar},
        // Works with no row too; the highlighted request is proposed.
        {"mnuPasarSolicitudesALibros", false,
         [](V& v, qint32) { v.Acciones().ImportarSolicitudes(Clase(v), ClaveActual(v).toInt()); }},
    };
}

// Prints from a row: the document of the row, with the node's kind.
std::vector<ComandoRegistro> MenusImprimir()
{
    using D = DocumentoRegistro;
    const auto documento = [](D d) -> Llamada {
        return [d](V& v, qint32 id) { v.Acciones().Imprimir(d, id, Clase(v)); };
    };
    const auto expediente = [](ExpedienteMatrimonio e) -> Llamada {
        return [e](V& v, qint32) { v.Acciones().ImprimirExpediente(e, ClaveActual(v)); };
    };
    return {
        {"mnuLibrosImprimirLibros", true, documento(D::Libro)},
        {"mnuLibrosImprimirIndices", true, documento(D::IndiceLibro)},
        {"mnuPartidasImprimirLiteral", true, documento(D::CertificadoLiteral)},
        {"mnuPartidasImprimirCertificado", true, documento(D::Certificado)},
        {"mnuPartidasImprimirVolante", true, documento(D::Volante)},
        {"mnuPartidasImprimirPartidas", true, documento(D::Partida)},
        {"mnuPartidasImprimirNotificacion", true, documento(D::Notificacion)},
        {"mnuPartidasImprimirNotificacionSinLibro", false,
         [](V& v, qint32) { v.Acciones().ImprimirPartidaSinLibro(); }},
        {"mnuPartidasImprimirComunicacion", true, documento(D::ComunicacionMatrimonio)},
        {"mnuSolicitudesImprimir", true, documento(D::SolicitudDatos)},
        {"mnuSolicitudesImprimirExhortoAmonestaciones", true, documento(D::ExhortoAmonestaciones)},
        // The marriage file takes the row's key as it is, no id.
        {"mnuSolicitudesImprimirExpedienteFormato1", true, expediente(ExpedienteMatrimonio::Formato1)},
        {"mnuSolicitudesImprimirExpedienteFormato2", true, expediente(ExpedienteMatrimonio::Formato2)},
        {"mnuSolicitudesImprimirExpedienteFormato3", true, expediente(ExpedienteMatrimonio::Formato3)},
        {"mnuSolicitudesImprimirResumenMatrimonio", true, expediente(ExpedienteMatrimonio::Resumen)},
        {"mnuSolicitudesImprimirResumenMatrimonio2", true, expediente(ExpedienteMatrimonio::Resumen2)},
        // The receipt selected in the list of cash receipts is the one
        // proposed; another list's row is no receipt.
        {"mnuSecundarioImprimir", false,
         [](V& v, qint32) {
             const QString clave = Tipo(v) == TipoNodo::Recibos ? ClaveActual(v) : QString();
             v.Acciones().ImprimirRecibosCaja(clave.isEmpty() ? 0 : IdDeClave(clave));
         }},
    };
}

// The general context menu and the Messaging menu pass "" as the kind key:
// the actions know the record kind by the node's kind.
std::vector<ComandoRegistro> MenusSecundarioYMensajeria()
{
    const auto editar = [](V& v, qint32 id) { v.Acciones().Editar(Tipo(v), id, QString()); };
    const auto eliminar = [](V& v, qint32 id) { v.Acciones().Eliminar(Tipo(v), id, QString()); };
    return {
        {"mnuSecundarioPropiedades", true, editar},
        {"mnuSecundarioEliminar", true, eliminar},
        {"mnuSecundarioGenerarDisco", true, [](V& v, qint32 id) { v.Acciones().GenerarDisco(id); }},
        {"mnuMensajeriaNuevo", false, [](V& v, qint32) { v.Acciones().Nuevo(Tipo(v), QString()); }},
        {"mnuMensajeriaPropiedades", true, editar},
        {"mnuMensajeriaEliminar", true, eliminar},
        {"mnuMensajeriaReenviar", true, [](V& v, qint32 id) { v.Acciones().ReenviarMensaje(id); }},
        {"mnuMensajeriaEnviarRecibir", false,
         [](V& v, qint32) { v.Acciones().EnviarRecibirMensajes(cCOperacion::ENVIAR); }},
        {"mnuMensajeriaExportar", true,
         [](V& v, qint32 id) { v.Acciones().ExportarMensaje(cCOperacion::EXPORTAR, id); }},
        {"mnuMensajeriaImportar", false,
         [](V& v, qint32) { v.Acciones().ImportarMensaje(cCOperacion::importar); }},
        {"mnuMensajeriaServidor", false, [](V& v, qint32) { v.Acciones().ConexionServidor(); }},
        {"mnuMensajeriaConfig", false, [](V& v, qint32) { v.Acciones().AsistenteCuentasCorreo(); }},
    };
}

// The Structure pop-up: the tree branch while the structure tree shows,
// else the account lists. Properties and Delete need a row on a visible list.
bool SinFilaEnLista(V& v) { return ClaveActual(v).isEmpty() && v.ListaVisible(); }

void EstructuraNuevo(V& v)
{
    if (v.EstructuraVisible()) {
        if (const std::optional<CodigosEpigrafe> c = Codigos(v.TextoNodoNavegacion())) {
            bool blnCancelar = false;
            v.Acciones().NuevoEpigrafe(c->documento, c->naturaleza, blnCancelar);
        }
        return;
    }
    if (Tipo(v) == TipoNodo::Cuentas)
        v.Acciones().NuevaCuenta();
    else
        v.Acciones().NuevaSubcuenta();
}

void EstructuraPropiedades(V& v)
{
    if (SinFilaEnLista(v))
        return;
    if (v.EstructuraVisible()) {
        if (const std::optional<CodigosEpigrafe> c = Codigos(v.TextoNodoNavegacion())) {
            bool blnCancelar = false;
            v.Acciones().EditarEpigrafe(c->documento, blnCancelar);
        }
        return;
    }
    EditarCuentaOSubcuenta(v, IdDeClave(ClaveActual(v)));
}

void EstructuraEliminar(V& v)
{
    if (SinFilaEnLista(v))
        return;
    if (v.EstructuraVisible()) {
        if (const std::optional<CodigosEpigrafe> c = Codigos(v.TextoNodoNavegacion()))
            v.Acciones().EliminarEpigrafe(c->documento);
        return;
    }
    qint32 id = IdDeClave(ClaveActual(v));
    v.Acciones().Eliminar(Tipo(v), id, Clase(v));
}

// "&Seleccionar" on the companies list.
void SecundarioSeleccionar(V& v)
{
    const QString clave = ClaveActual(v);
    if (clave.isEmpty())
        return;
    PreguntarSeleccionarEmpresa(
        v, QStringLiteral("Se dispone a cambiar la empresa seleccionada.\r\n¿Desea continuar?"), IdDeClave(clave));
}

// The link with the accounting; the pointer comes back when it is done.
void EnlaceContabilidad(V& v)
{
    ui::Current().setMousePointer(ui::vbHourglass);
    struct Predeterminado {
        ~Predeterminado() { ui::Current().setMousePointer(ui::vbDefault); }
    } alTerminar;
    v.Acciones().EnlaceContabilidad();
}

} // namespace

void RegistrarComandosRegistro(RegistroComandos& comandos, IVentanaComandosRegistro& ventana)
{
    V* v = &ventana;
    comandos.Registrar(QStringLiteral("mnuArchivoNuevo"), [v] { ArchivoNuevo(*v); });
    comandos.Registrar(QStringLiteral("mnuArchivoPropiedades"), [v] { ArchivoPropiedades(*v); });
    comandos.Registrar(QStringLiteral("mnuArchivoEliminar"), [v] { ArchivoEliminar(*v); });
    comandos.Registrar(QStringLiteral("mnuSecundarioNuevo"), [v] { SecundarioNuevo(*v); });
    comandos.Registrar(QStringLiteral("mnuSecundarioSeleccionar"), [v] { SecundarioSeleccionar(*v); });
    comandos.Registrar(QStringLiteral("mnuEstructuraNuevo"), [v] { EstructuraNuevo(*v); });
    comandos.Registrar(QStringLiteral("mnuEstructuraPropiedades"), [v] { EstructuraPropiedades(*v); });
    comandos.Registrar(QStringLiteral("mnuEstructuraEliminar"), [v] { EstructuraEliminar(*v); });
    comandos.Registrar(QStringLiteral("mnuEstructuraAsignar"), [v] {
        bool blnCancelar = false;
        v->Acciones().AsignarCuenta(v->TextoNodoNavegacion(), blnCancelar);
    });
    comandos.Registrar(QStringLiteral("mnuEstructuraDesasignar"),
                       [v] { v->Acciones().DesasignarCuenta(v->TextoNodoNavegacion()); });
    comandos.Registrar(QStringLiteral("mnuHerramientasEnlace"), [v] { EnlaceContabilidad(*v); });
    comandos.Registrar(QStringLiteral("mnuHerramientasEnlaceManual"), [v] { v->Acciones().EnlaceContabManual(); });
    comandos.Registrar(QStringLiteral("mnuHerramientasImportarDatos"), [v] { v->Acciones().ImportarTablas(); });
    for (const auto& tabla :
         {SubmenuNuevo(), MenusLibros(), MenusSecundarioYMensajeria(), MenuGenerar(), MenusImprimir()}) {
        for (const ComandoRegistro& c : tabla)
            comandos.Registrar(QString::fromLatin1(c.control), [v, c] { Ejecutar(*v, c); });
    }
}
