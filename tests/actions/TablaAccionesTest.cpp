/*
 * Runs the main window's New, Properties and Delete commands for every record kind and checks what
 * each does around the add-in call. Casos() holds one Caso per action and node caption. The
 * parameterized test sets that row's single expectation with a probe, runs Ejecutar, and compares
 * what the probe saw during the call, and the window afterwards, with the row. The fixed tests
 * after it cover captions the commands ignore, an add-in that raises, printed cash receipts and an
 * absent add-in object.
 */
#include "AccionesFixture.h"

#include "platform/pvapi/cCOrigen.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/RunHandler.h"
#include "platform/vb/VbError.h"

#include <functional>

// Every record kind of New, Properties and Delete: the owner's member with
// its arguments (the caller's own variables where they go by reference),
// the pointer and the window while it runs and after it, and no lock.

namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::Eq;
using ::testing::InvokeWithoutArgs;
using ::testing::IsNull;
using ::testing::Ref;
using ::testing::Return;

// Picks which of Nuevo, Editar or Eliminar Ejecutar calls, and through Nombre gives the prefix of
// each generated test name.
enum class Accion { Nuevo, Editar, Eliminar };

using Sonda = std::function<void()>;
// Sets the one expected call on the fixture's doubles; the call runs `sonda`.
using Esperar = std::function<void(AccionesTest&, const Sonda&)>;

// Whether the command disables the main window around the add-in call. Deshabilitada also expects
// the exact log Habilitar(False), Habilitar(True), TraerAlFrente afterwards; Habilitada expects an
// empty log.
enum class Ventana { Habilitada, Deshabilitada };

// One table row: the command, the node it runs on, the single owner call it must make, and the
// pointer and window state that call must see.
struct Caso {
    Accion accion;
    // UTF-8 caption of the tree node. It selects the node kind and, with its non-ASCII letters and
    // spaces dropped, also names the test.
    const char* caption;
    // Null: the command is not part of this installation yet and says so.
    Esperar esperar;
    // Pointer the probe must see while the add-in member runs. It defaults to the hourglass; only
    // the two bank rows expect vbDefault.
    ui::MousePointer durante = ui::vbHourglass;
    // The default leaves the window enabled. Most Delete rows pass kD, but the three mailbox rows
    // and the Grupos row keep this default.
    Ventana ventana = Ventana::Habilitada;
};

// Prefix for the test names. The trailing empty string covers enum values outside the three cases,
// which the switch would otherwise fall through.
const char* Nombre(Accion accion)
{
    switch (accion) {
    case Accion::Nuevo:
        return "Nuevo";
    case Accion::Editar:
        return "Editar";
    case Accion::Eliminar:
        return "Eliminar";
    }
    return "";
}

// The command on the node with that caption, whose kind the window takes
// when the node is selected.
void Ejecutar(AccionesTest& f, Accion accion, const QString& caption)
{
    // The kind is looked up from the caption alone. The command then decides from that kind which
    // owner member, if any, to call, so an unknown caption reaches the command rather than failing
    // here.
    const TipoNodo tipo = CcNodos().Tipo(caption);
    switch (accion) {
    case Accion::Nuevo:
        // The fixture's own strTextDescription and lngID are passed, so the test can later check
        // that no command wrote through them.
        f.acciones.Nuevo(tipo, f.strTextDescription);
        break;
    case Accion::Editar:
        f.acciones.Editar(tipo, f.lngID, f.strTextDescription);
        break;
    case Accion::Eliminar:
        f.acciones.Eliminar(tipo, f.lngID, f.strTextDescription);
        break;
    }
}

// Matchers of this table (the shared objects' are the fixture's).
auto config(AccionesTest& f) { return Ref(f.ventana.estado.mobjConfigContab); }
// Matches by value the company the fixture treats as selected. Ref in config instead demands the
// window's very configuration object.
auto empresa() { return Eq(AccionesTest::kEmpresaSeleccionada); }
// Bank dialogs must get the application title unchanged.
auto titulo() { return Eq(App::Title()); }

using F = AccionesTest;

// Builds the Esperar for one heading row, capturing the two numbers by value so each row keeps its
// own. For example, "Debe" uses (2, 3): the call must carry document 2 and nature 3, the window's
// tree by reference, and anything as the last argument.
Esperar NuevoEpigrafe(qint32 documento, qint32 naturaleza)
{
    // The Esperar receives the fixture and probe only when the test runs, so each row's
    // expectation is set on that test's own mocks.
    return [documento, naturaleza](F& f, const Sonda& s) {
        EXPECT_CALL(*f.contabilidad,
                    NuevoEpigrafe(config(f), Ref(f.ventana.arbol), empresa(), Eq(documento), Eq(naturaleza), _))
            .WillOnce(InvokeWithoutArgs(s));
    };
}
using S = const Sonda&;
// Shorthand for Delete rows that must disable the window around the call.
constexpr auto kD = Ventana::Deshabilitada;

const QList<Caso>& Casos()
{
    // Static so it is built once. INSTANTIATE calls Casos() twice, for begin and end, and both
    // iterators must belong to the same list, which a list returned by value would not give.
    static const QList<Caso> casos = {
        // ---------------------------------------------------------------- New
        {Accion::Nuevo, "Solicitudes",
         [](F& f, S s) {
             // Every row's expectation is WillOnce. A second call, or a call to any other member
             // of a strict double, fails the test.
             EXPECT_CALL(*f.gestPar, nuevasolicitud(desc(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Libros",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, nuevolibro(desc(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Partidas",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, nuevapartida(desc(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Bancos",
         [](F& f, S s) { EXPECT_CALL(*f.bancos, NuevoBanco(titulo())).WillOnce(InvokeWithoutArgs(s)); },
         ui::vbDefault},
        {Accion::Nuevo, "Donantes",
         [](F& f, S s) {
             // Donors are always opened with the CARITATIVO origin, so a different origin fails
             // the match.
             EXPECT_CALL(*f.vodidazaz, NuevoDonante(Eq(PVAPI::cCOrigen::CARITATIVO)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Instituciones",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, NuevaInstitucion(conLocal(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Presentadores",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, NuevoPresentador()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Tipos de Vodidazaz",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, NuevoTipoDonativo()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Remesas",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, GenerarRemesa()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Recibos por caja",
         [](F& f, S s) {
             // GenerarReciboCaja returns the created receipts. The row returns an empty collection
             // so nothing goes to print and no message box appears.
             EXPECT_CALL(*f.vodidazaz, GenerarReciboCaja())
                 .WillOnce(DoAll(InvokeWithoutArgs(s), Return(addins::ColeccionRecibos{})));
         }},
        {Accion::Nuevo, "Municipios",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, NuevoMunicipio(conLocal(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Provincias",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, NuevaProvincia(conLocal(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Padrón",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, NuevoEmpadronado()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Colaboradores",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, NuevoColaborador()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Cargos",
         [](F& f, S s) { EXPECT_CALL(*f.gestPar, NuevoCargo()).WillOnce(InvokeWithoutArgs(s)); }},
        {Accion::Nuevo, "Actividades",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, NuevaActividad()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Bandeja de entrada",
         [](F& f, S s) {
             // All three mailbox nodes open the same NuevoMensaje. Each has its own row so that
             // every caption is shown to reach it.
             EXPECT_CALL(*f.mensajeria, NuevoMensaje()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Bandeja de salida",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, NuevoMensaje()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Elementos enviados",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, NuevoMensaje()).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Asientos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, NuevoAsiento(config(f), empresa()))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Asientos predefinidos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, NuevoAsientoPredefinido(config(f), empresa()))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Presupuesto",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, NuevoPresupuesto(config(f), empresa()))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "Cuentas",
         [](F& f, S s) {
             // The trailing argument is left unmatched; only the configuration and company are
             // checked.
             EXPECT_CALL(*f.contabilidad, NuevaCuenta(config(f), empresa(), _))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Nuevo, "SubCuentas",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, NuevaSubcuenta(config(f), empresa(), _))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        // A new heading of the structure tree, with its document and nature.
        {Accion::Nuevo, "Activo", NuevoEpigrafe(1, 1)},
        {Accion::Nuevo, "Pasivo", NuevoEpigrafe(1, 2)},
        {Accion::Nuevo, "Debe", NuevoEpigrafe(2, 3)},
        {Accion::Nuevo, "Haber", NuevoEpigrafe(2, 4)},
        {Accion::Nuevo, "Grupos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, NuevoGrupo(config(f))).WillOnce(InvokeWithoutArgs(s));
         }},

        // --------------------------------------------------------- Properties
        {Accion::Editar, "Solicitudes",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, PropiedadesSolicitudes(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Partidas",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, PropiedadesPartida(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Libros",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, PropiedadesLibro(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Bancos",
         [](F& f, S s) {
             // The sucursal recordset is not checked, and the changed flag must be false when the
             // call arrives.
             EXPECT_CALL(*f.bancos, EditaBanco(id(f), titulo(), _, Eq(false)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbDefault},
        {Accion::Editar, "Donantes",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz,
                         EditaDonante(Eq(PVAPI::cCOrigen::CARITATIVO), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Instituciones",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, EditaInstitucion(conLocal(f), id(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Presentadores",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EditaPresentador(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Tipos de Vodidazaz",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EditaTipoDonativo(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Remesas",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EditaRecibosRemesa(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Municipios",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, EditaMunicipio(conLocal(f), id(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Provincias",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, EditaProvincia(conLocal(f), id(f), info(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Colaboradores",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EditaColaborador(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Padrón",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EditaEmpadronado(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Cargos",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EditaCargo(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Actividades",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EditaActividad(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Bandeja de entrada",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, PropiedadesMensaje(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Bandeja de salida",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, PropiedadesMensaje(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Elementos enviados",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, PropiedadesMensaje(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Empresas",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EditaEmpresa(config(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Asientos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EditarAsiento(config(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Asientos predefinidos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EditarAsientoPredefinido(config(f), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Presupuesto",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EditarPresupuesto(config(f), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Editar, "Grupos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EditarGrupo(config(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         }},

        // ------------------------------------------------------------- Delete
        {Accion::Eliminar, "Solicitudes",
         [](F& f, S s) {
             // Record deletes disable the window. The probe must see it disabled and the
             // hourglass, and the log must show it re-enabled and brought to the front.
             EXPECT_CALL(*f.gestPar, EliminarSolicitud(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Partidas",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminarPartida(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Libros",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminarLibro(id(f), desc(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Donantes",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EliminaDonante(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Presentadores",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EliminaPresentador(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Tipos de Vodidazaz",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EliminaTipoDonativo(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Remesas",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EliminaRemesa(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Recibos por caja",
         [](F& f, S s) {
             EXPECT_CALL(*f.vodidazaz, EliminaRecibosCaja(id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Municipios",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, EliminaMunicipio(conLocal(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Provincias",
         [](F& f, S s) {
             EXPECT_CALL(*f.registros, EliminaProvincia(conLocal(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Padrón",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminaEmpadronado(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Colaboradores",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminaColaborador(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Cargos",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminaCargo(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Actividades",
         [](F& f, S s) {
             EXPECT_CALL(*f.gestPar, EliminaActividad(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Bandeja de entrada",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, EliminarMensaje(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Eliminar, "Bandeja de salida",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, EliminarMensaje(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Eliminar, "Elementos enviados",
         [](F& f, S s) {
             EXPECT_CALL(*f.mensajeria, EliminarMensaje(id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
        {Accion::Eliminar, "Empresas",
         [](F& f, S s) {
             // The flag argument must be false at call time.
             EXPECT_CALL(*f.contabilidad, EliminaEmpresa(config(f), id(f), Eq(false)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Asientos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EliminarAsiento(config(f), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Asientos predefinidos",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EliminarAsientoPredefinido(config(f), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Presupuesto",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EliminarPresupuesto(config(f), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Cuentas",
         [](F& f, S s) {
             // The last argument must be a null pointer.
             EXPECT_CALL(*f.contabilidad, EliminarCuenta(config(f), empresa(), id(f), IsNull()))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "SubCuentas",
         [](F& f, S s) {
             EXPECT_CALL(*f.contabilidad, EliminarSubcuenta(config(f), empresa(), id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         ui::vbHourglass, kD},
        {Accion::Eliminar, "Grupos",
         [](F& f, S s) {
             // Deleting a group keeps the window enabled, unlike the other accounting deletes.
             EXPECT_CALL(*f.contabilidad, EliminarGrupo(config(f), id(f))).WillOnce(InvokeWithoutArgs(s));
         }},
    };
    return casos;
}

// Fixture plus parameter, so each row runs with fresh mocks, window and screen.
class TablaAccionesTest : public AccionesTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(TablaAccionesTest, LlamaAlDuenoConSusArgumentosYDevuelveLaVentana)
{
    // The probe's initial values differ from the hourglass case's, so a probe that never ran shows
    // up in the checks below as well as in llamado.
    const Caso& caso = GetParam();
    bool llamado = false;
    ui::MousePointer punteroDurante = ui::vbDefault;
    bool habilitadaDurante = true;
    if (caso.esperar) {
        // The probe runs inside the mock's action, that is, while the command is still waiting on
        // the add-in. It therefore sees the pointer and enabled flag as they are mid-call, before
        // any restore.
        caso.esperar(*this, [&] {
            llamado = true;
            punteroDurante = pantalla().mousePointer();
            habilitadaDurante = ventana.habilitada;
        });
    } else {
        // A row with no Esperar shows the not-available box; the queued vbOK answers it.
        pantalla().queueAnswer(ui::vbOK);
    }

    Ejecutar(*this, caso.accion, QString::fromUtf8(caso.caption));

    if (caso.esperar) {
        EXPECT_TRUE(llamado);
        EXPECT_EQ(punteroDurante, caso.durante);
        EXPECT_EQ(habilitadaDurante, caso.ventana == Ventana::Habilitada);
        // A successful run shows no message box at all.
        EXPECT_TRUE(pantalla().messages().isEmpty());
    } else {
        EXPECT_EQ(pantalla().lastMessage().text, ui::TextoNoDisponible());
    }
    // Whatever the row, the pointer ends at the default and the window ends enabled.
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
    EXPECT_TRUE(ventana.habilitada);
    // Exact log, in order: a disabled-window command must disable, re-enable and then bring the
    // window to the front; any other command must make no window call.
    const QStringList marco = caso.ventana == Ventana::Deshabilitada
                                  ? QStringList{QStringLiteral("Habilitar(False)"), QStringLiteral("Habilitar(True)"),
                                                QStringLiteral("TraerAlFrente")}
                                  : QStringList{};
    EXPECT_EQ(ventana.llamadas, marco);
    // The caller's id and description must still hold the fixture's 57 and "LibrosBautismo", so a
    // command that writes through these references fails here.
    EXPECT_EQ(lngID, 57);
    EXPECT_EQ(strTextDescription, QStringLiteral("LibrosBautismo"));
    // No lock file may be left after the command.
    EXPECT_FALSE(HayArchivoBloqueos());
}

std::string NombreCaso(const ::testing::TestParamInfo<Caso>& info)
{
    // gtest accepts only ASCII letters, digits and underscores in names. The action name plus '_'
    // starts the name; the loop then keeps ASCII letters and digits of the caption. For example,
    // Nuevo and "Padrón" give "Nuevo_Padrn", and "Bandeja de entrada" gives "Bandejadeentrada".
    // Two rows whose captions differed only in dropped characters would collide, and gtest would
    // reject the duplicate name.
    std::string nombre = Nombre(info.param.accion);
    nombre += '_';
    for (const QChar c : QString::fromUtf8(info.param.caption)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nombre += char(c.unicode());
    }
    return nombre;
}

// Each row becomes
// Acciones/TablaAccionesTest.LlamaAlDuenoConSusArgumentosYDevuelveLaVentana/<NombreCaso>.
INSTANTIATE_TEST_SUITE_P(Acciones, TablaAccionesTest, ::testing::ValuesIn(Casos().begin(), Casos().end()),
                         NombreCaso);

// ------------------------------------------------------------------------

// Captions that are no kind of the command, or differ from one in letter
// case or accent, call nothing (the mocks are strict), say nothing, and
// leave pointer and window alone.
TEST_F(AccionesTest, UnTituloQueNoEsDeLaAccionNoHaceNada)
{
    // Near misses of real captions: "Padron" without its accent, "padrón" in lower case, "BANCOS"
    // in upper case, "Donantes " with a trailing space, and the empty caption. Also captions that
    // are valid only for another command, such as "Empresas" for New or the heading captions for
    // Properties and Delete.
    const QList<QPair<Accion, const char*>> casos = {
        {Accion::Nuevo, "Empresas"},         {Accion::Nuevo, "Contabilidad"},     {Accion::Nuevo, "Padron"},
        {Accion::Nuevo, "padrón"},           {Accion::Nuevo, "Informes"},         {Accion::Nuevo, ""},
        {Accion::Editar, "Recibos por caja"}, {Accion::Editar, "Cuentas"},        {Accion::Editar, "SubCuentas"},
        {Accion::Editar, "Activo"},          {Accion::Editar, "Haber"},           {Accion::Editar, "BANCOS"},
        {Accion::Eliminar, "Activo"},        {Accion::Eliminar, "Pasivo"},        {Accion::Eliminar, "Debe"},
        {Accion::Eliminar, "Haber"},         {Accion::Eliminar, "Contabilidad"},  {Accion::Eliminar, "Donantes "},
    };
    for (const auto& [accion, caption] : casos) {
        // Any failure is labelled with its action and caption, for example "Eliminar Donantes ".
        SCOPED_TRACE(std::string(Nombre(accion)) + " " + caption);
        Ejecutar(*this, accion, QString::fromUtf8(caption));
    }
    EXPECT_TRUE(pantalla().messages().isEmpty());
    // The pointer history must be empty, not merely end at the default, so even a brief hourglass
    // fails.
    EXPECT_TRUE(pantalla().pointerHistory().isEmpty());
    EXPECT_TRUE(ventana.llamadas.isEmpty());
    EXPECT_FALSE(HayArchivoBloqueos());
}

// An add-in that raises: the window is enabled again and the pointer is the
// default one before the error reaches the handler, which reports it.
TEST_F(AccionesTest, UnErrorDelComplementoDevuelveVentanaYPunteroYSeInforma)
{
    // One error is thrown by three different owners to reach the Delete, New and Properties paths.
    const vb::VbError error(3022, QStringLiteral("Registro duplicado"));
    EXPECT_CALL(*gestPar, EliminaEmpadronado).WillOnce(::testing::Throw(error));
    EXPECT_CALL(*vodidazaz, NuevoDonante).WillOnce(::testing::Throw(error));
    EXPECT_CALL(*bancos, EditaBanco).WillOnce(::testing::Throw(error));
    QString padron = QStringLiteral("Padrón");
    QString donantes = QStringLiteral("Donantes");
    QString bancosNodo = QStringLiteral("Bancos");

    // Padrón Delete disables the window. After the throw, the window must be enabled again and its
    // last call must be TraerAlFrente, so the restore also runs on the error path.
    EXPECT_THROW(acciones.Eliminar(CcNodos().Tipo(padron), lngID, strTextDescription), vb::VbError);
    EXPECT_TRUE(ventana.habilitada);
    EXPECT_EQ(ventana.llamadas.last(), QStringLiteral("TraerAlFrente"));
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);

    // Donantes New shows the hourglass. The pointer must be back at the default even though the
    // add-in raised.
    EXPECT_THROW(acciones.Nuevo(CcNodos().Tipo(donantes), strTextDescription), vb::VbError);
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);

    // Through the handler wrapper of the window, as a command runs.
    pantalla().queueAnswer(ui::vbOK);
    // RunHandler returns false when the wrapped code raised. The queued vbOK answers its error
    // box, whose text must carry the add-in's message.
    EXPECT_FALSE(ui::RunHandler("mnuArchivoPropiedades_Click", "frmPrincipal", "NorviaParvanta2000",
                                [&] { acciones.Editar(CcNodos().Tipo(bancosNodo), lngID, strTextDescription); }));
    EXPECT_TRUE(pantalla().lastMessage().text.contains(QStringLiteral("Registro duplicado")));
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
    EXPECT_TRUE(ventana.habilitada);
}

// Cash receipts just created go to the printer (receipts 4 and 5 are not
// in this database: the print says that it found none); none created,
// nothing printed, nothing said.
TEST_F(AccionesTest, LosRecibosCreadosVanALaImpresora)
{
    QString recibos = QStringLiteral("Recibos por caja");
    // The first New returns receipts 4 and 5, and the second returns none.
    EXPECT_CALL(*vodidazaz, GenerarReciboCaja)
        .WillOnce(Return(addins::ColeccionRecibos{4, 5}))
        .WillOnce(Return(addins::ColeccionRecibos{}));
    // One answer only, since just the first run shows a box.
    pantalla().queueAnswer(ui::vbOK);

    acciones.Nuevo(CcNodos().Tipo(recibos), strTextDescription);
    // ASSERT stops here so lastMessage is never read from an empty list.
    ASSERT_EQ(pantalla().messages().size(), 1);
    EXPECT_EQ(pantalla().lastMessage().text, QStringLiteral("¡No se ha encontrado ningún registro!"));

    acciones.Nuevo(CcNodos().Tipo(recibos), strTextDescription);
    // Still one message: an empty collection prints nothing and shows nothing.
    EXPECT_EQ(pantalla().messages().size(), 1);
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
}

// An add-in that is not installed has no object: its command says that it
// is not available instead of failing.
TEST_F(AccionesTest, SinElComplementoLaOrdenNoEstaDisponible)
{
    // Without the gestPar object, Solicitudes Delete must report it is not available.
    app.gobjGestPar.reset();
    QString solicitudes = QStringLiteral("Solicitudes");
    pantalla().queueAnswer(ui::vbOK);

    acciones.Eliminar(CcNodos().Tipo(solicitudes), lngID, strTextDescription);

    EXPECT_EQ(pantalla().lastMessage().text, ui::TextoNoDisponible());
    // This Delete would normally disable the window. An empty log shows the availability check
    // comes before any window change.
    EXPECT_TRUE(ventana.llamadas.isEmpty());
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
}

} // namespace
