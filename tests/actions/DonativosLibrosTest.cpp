/*
 * Checks, case by case from a table, that each donations or parish command reaches its add-in
 * member, and which mouse pointer shows while that member runs and after it returns. Each case
 * installs a strict expectation whose action is a probe. The probe records that the call happened
 * and the pointer at that instant, and the test compares both with the case's expected pointers.
 * Two further tests cover a command that leaves the pointer alone and an add-in call that throws.
 */
#include "AccionesFixture.h"

#include "platform/vb/VbError.h"

#include <functional>

// The commands handed whole to the donations and parish add-ins: the member
// with its arguments (by reference where the caller's variables go), and
// the pointer while the add-in works and after it.

namespace {

using ::testing::InvokeWithoutArgs;
using ::testing::Ref;

using F = AccionesTest;
using Sonda = std::function<void()>;

// One command per case: esperar installs the expectation and wires the probe into its action, and
// ejecutar runs the command. durante and despues are the pointers expected inside the add-in call
// and after it returns.
struct CasoOrden {
    const char* nombre;
    std::function<void(F&, const Sonda&)> esperar;
    std::function<void(F&)> ejecutar;
    ui::MousePointer durante = ui::vbHourglass;
    ui::MousePointer despues = ui::vbDefault;
};

const QList<CasoOrden>& CasosOrden()
{
    // Built once, on first use. The lambdas take the fixture as a parameter, so the same table
    // serves every test instance.
    static const QList<CasoOrden> casos = {
        {"ModeloHacienda",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.vodidazaz, ModeloHacienda(Ref(f.ventana.informe)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.ModeloHacienda(); }},
        {"ExportarTotales",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.vodidazaz, ExportarTotales()).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.ExportarTotales(); }},
        {"GenerarCertificado",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.vodidazaz, GenerarCertificado()).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.GenerarCertificado(); }},
        {"GenerarDisco",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.vodidazaz, GenerarDisco(id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.GenerarDisco(f.lngID); }},
        {"ImportarSolicitudes",
         [](F& f, const Sonda& s) {
             // The only case that expects the hourglass after return, because a list reload
             // follows the import.
             EXPECT_CALL(*f.gestPar, ImportarSolicitudes(desc(f), f.lngID))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.ImportarSolicitudes(f.strTextDescription, f.lngID); }, ui::vbHourglass,
         ui::vbHourglass},
        {"AntiguaPartida",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.gestPar, AntiguaPartida(desc(f))).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.AntiguaPartida(f.strTextDescription); }},
        {"CerrarLibroBautismo",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.gestPar, CerrarLibro(addins::Sacramento::Bautismo, id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.CerrarLibro(addins::Sacramento::Bautismo, f.lngID); }},
        {"CerrarLibroConfirmacion",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.gestPar, CerrarLibro(addins::Sacramento::Confirmacion, id(f)))
                 .WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.CerrarLibro(addins::Sacramento::Confirmacion, f.lngID); }},
        {"CerrarLibroMatrimonio",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.gestPar, CerrarLibro(addins::Sacramento::Matrimonio, id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.CerrarLibro(addins::Sacramento::Matrimonio, f.lngID); }},
        {"CerrarLibroDefuncion",
         [](F& f, const Sonda& s) {
             EXPECT_CALL(*f.gestPar, CerrarLibro(addins::Sacramento::Defuncion, id(f))).WillOnce(InvokeWithoutArgs(s));
         },
         [](F& f) { f.acciones.CerrarLibro(addins::Sacramento::Defuncion, f.lngID); }},
    };
    return casos;
}

TEST_F(AccionesTest, OrdenesDeDonativosYLibros)
{
    for (const CasoOrden& caso : CasosOrden()) {
        SCOPED_TRACE(caso.nombre);
        // Reset before each case: ImportarSolicitudes leaves the hourglass, which would otherwise
        // carry into the next case's checks.
        pantalla().setMousePointer(ui::vbDefault);
        bool llamado = false;
        ui::MousePointer durante = ui::vbDefault;
        // The probe runs inside the mocked member, so durante captures the pointer the command set
        // before calling the add-in.
        caso.esperar(*this, [&] {
            llamado = true;
            durante = pantalla().mousePointer();
        });

        caso.ejecutar(*this);

        // An unmet expectation is reported only when the mock is destroyed, outside the trace, so
        // this check names the failing case.
        EXPECT_TRUE(llamado);
        EXPECT_EQ(durante, caso.durante);
        EXPECT_EQ(pantalla().mousePointer(), caso.despues);
    }
    // None of the commands may reach the fake main window or leave a lock file in the program
    // folder.
    EXPECT_TRUE(ventana.llamadas.isEmpty());
    EXPECT_FALSE(HayArchivoBloqueos());
}

// The add-in's own dialog shows its pointer: annulling never touches it.
TEST_F(AccionesTest, AnularUnaPartidaNoTocaElPuntero)
{
    EXPECT_CALL(*gestPar, AnularPartidas(id(*this), desc(*this)));

    acciones.AnularDesanularPartida(lngID, strTextDescription);

    // An empty history means the pointer was never set at all, not merely that it ended at the
    // default.
    EXPECT_TRUE(pantalla().pointerHistory().isEmpty());
}

// Passing requests into the books leaves the hourglass for the list reload
// that follows, but an error does not leave it on.
TEST_F(AccionesTest, PasarSolicitudesQueFallaDevuelveElPuntero)
{
    // No argument matchers are given, so the 0 passed below is accepted.
    EXPECT_CALL(*gestPar, ImportarSolicitudes)
        .WillOnce(::testing::Throw(vb::VbError(3022, QStringLiteral("Registro duplicado"))));

    EXPECT_THROW(acciones.ImportarSolicitudes(strTextDescription, 0), vb::VbError);

    // The hourglass set for the call is undone on the error path as well.
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
}

} // namespace
