/*
 * Defines the accounting record dialogs: companies, groups, accounts and sub-accounts, structure
 * headings, entries with their lines, predefined entries, and budgets. `Grupo` and `Presupuesto`
 * are built once and cached. The others are built on each call because they capture a company,
 * type, document or `nueva` flag in their hooks or in the sub-account lookup. Hooks check the
 * record before writing it: digits-only and unique codes, an open fiscal year, and at least one
 * line. Before a deletion they refuse records that others use or remove links through
 * `CuentaStore` and `EmpresasContabilidad`. Helpers pick the pesetas or euro columns and tell
 * whether a company's year is closed.
 */
#include "comun/TablasRegistroContabilidad.h"

#include "comun/EmpresasContabilidad.h"
#include "comun/MonedaComplemento.h"
#include "core/cConfigContabilidad.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/CuentaStore.h"
#include "stores/EmpresaStore.h"
#include "stores/RegistroStore.h"

#include <QDate>

namespace addins {

using namespace widgets;

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Null reads as 0, so a record with no company or type still gives a number to the checks.
qint64 Numero(const db::Value& v)
{
    return v.isNull() ? 0 : v.toInt64();
}

// A company that cannot be read counts as closed (see `EjercicioCerrado`), so its entries are
// refused too.
void ComprobarEjercicioAbierto(db::Connection& con, qint64 empresa)
{
    if (TablasRegistroContabilidad::EjercicioCerrado(con, empresa))
        throw DialogoRegistroError(
            L("¡El ejercicio de esta empresa está cerrado: sus asientos no se pueden crear, cambiar ni eliminar!"));
}

// The accounts an entry line may use: the sub-accounts of the company.
ReferenciaCampo Subcuentas(qint64 empresa)
{
    // The reference box offers only the query's rows, which are the sub-accounts of this company.
    return {L("Cuenta"), L("IDCuenta"), CuentaStore::ConsultaSubcuentas(empresa)};
}

// A line with no amount is left as 0, so the sums of the lists add it.
void ImportesACero(DialogoRegistroDatos& datos)
{
    // Null amounts become 0.0 in all four columns. One nonzero value in any of them, pesetas or
    // euros, Debe or Haber, makes the line valid; otherwise the error points at `CtdadDebe`.
    bool alguno = false;
    for (const char* columna : {"CtdadDebe", "CtdadHaber", "CtdadDebeEuros", "CtdadHaberEuros"}) {
        const db::Value v = datos.Valor(L(columna));
        if (v.isNull())
            datos.EstablecerValor(L(columna), 0.0);
        else if (v.toDouble() != 0)
            alguno = true;
    }
    if (!alguno)
        throw DialogoRegistroError(L("¡El apunte debe tener un importe en el Debe o en el Haber!"), L("CtdadDebe"));
}

// One line definition serves both real entries and predefined entries; only the table and key
// differ. Each amount box pairs the pesetas column with the euro column, as `ColumnaDebe` and
// `ColumnaHaber` do.
std::shared_ptr<DefinicionRegistro> Linea(const QString& tabla, const QString& clave, qint64 empresa)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo apunte");
    d->titulo = L("Apunte");
    d->nombre = L("el apunte");
    d->secciones = {SeccionPrincipal(tabla, clave)};
    d->campos = {
        CampoReferencia(L("Subcuenta"), L("CodCuenta"), Subcuentas(empresa)).Obligatorio(),
        CampoTexto(L("Concepto"), L("Concepto"), 30),
        CampoImporte(L("Debe"), L("CtdadDebe"), L("CtdadDebeEuros")),
        CampoImporte(L("Haber"), L("CtdadHaber"), L("CtdadHaberEuros")),
    };
    d->ganchos.antesDeEscribir = [](db::Connection&, DialogoRegistroDatos& datos) { ImportesACero(datos); };
    return d;
}

// The lists of entries join their lines: an entry without one would vanish
// from them.
void ComprobarLineas(const DialogoRegistroDatos& datos, const QString& texto)
{
    // Counts the rows of detail 0, the lines.
    if (datos.Filas(0) == 0)
        throw DialogoRegistroError(texto, {}, -1, 0);
}

QString TextoCodigo(const DialogoRegistroDatos& datos, const char* columna)
{
    return datos.Valor(L(columna)).toString().trimmed();
}

} // namespace

// Built on each call because only a new company gets the default chart copied after writing, when
// `datos.Id()` already holds the new key.
std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Empresa(bool nueva)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva empresa");
    d->titulo = L("Empresa");
    d->nombre = L("la empresa");
    d->secciones = {SeccionPrincipal(L("Empresa"), L("IDEmpresa"))};
    d->campos = {
        CampoTexto(L("Nombre"), L("Nombre"), 100).Obligatorio(),
        CampoTexto(L("Abreviatura"), L("Abreviatura"), 10).Obligatorio(),
        CampoEntero(L("Año del ejercicio"), L("AñoEjercicio"), 1900, 9999).Obligatorio(),
        CampoReferencia(L("Grupo"), L("CodGrupo"),
                        {L("Grupo"), L("IDGrupo"), EmpresaStore::ConsultaGrupos()}),
    };
    // A new company starts in the current year, open, with no previous or next company and no
    // group, all as 0.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("AñoEjercicio"), qint64(QDate::currentDate().year()));
        datos.EstablecerValor(L("EjercicioCerrado"), qint64(0));
        datos.EstablecerValor(L("CodEmpresaAnterior"), qint64(0));
        datos.EstablecerValor(L("CodEmpresaSiguiente"), qint64(0));
        datos.EstablecerValor(L("CodGrupo"), qint64(0));
    };
    if (nueva) {
        d->ganchos.despuesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
            EmpresasContabilidad::CopiarPlanPredeterminado(con, datos.Id());
        };
    }
    // Dependents are removed before the company row itself is deleted.
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        EmpresasContabilidad::EliminarDependientes(con, datos.Id());
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Grupo()
{
    // The immediately called lambda runs once, on the first call.
    static const std::shared_ptr<const DefinicionRegistro> definicion = [] {
        auto d = std::make_shared<DefinicionRegistro>();
        d->tituloNuevo = L("Nuevo grupo");
        d->titulo = L("Grupo");
        d->nombre = L("el grupo");
        d->secciones = {SeccionPrincipal(L("Grupo"), L("IDGrupo"))};
        d->campos = {CampoTexto(L("Nombre"), L("Nombre"), 40).Obligatorio()};
        d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
            // A group stays while any company's `CodGrupo` points to it.
            if (RegistroStore(con).Contar(L("Empresa"), L("CodGrupo"), datos.Id()) > 0)
                throw DialogoRegistroError(L("¡El grupo no se puede eliminar: tiene empresas!"));
        };
        return d;
    }();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Cuenta(qint64 empresa, int tipo)
{
    auto d = std::make_shared<DefinicionRegistro>();
    // Only type 2 is treated as a sub-account here, and it changes only the titles; the fields are
    // the same.
    const bool subcuenta = tipo == 2;
    d->tituloNuevo = subcuenta ? L("Nueva subcuenta") : L("Nueva cuenta");
    d->titulo = subcuenta ? L("Subcuenta") : L("Cuenta");
    d->nombre = subcuenta ? L("la subcuenta") : L("la cuenta");
    // `Leyendo` reads the company and type columns, which are not fields of the dialog, so the
    // hooks can use them.
    d->secciones = {SeccionPrincipal(L("Cuenta"), L("IDCuenta")).Leyendo({L("CodEmpresa"), L("CodTipo_Cuenta")})};
    d->campos = {
        CampoTexto(L("Código"), L("Codigo"), 12).Obligatorio(),
        CampoTexto(L("Descripción"), L("Descripcion"), 100).Obligatorio(),
    };
    d->ganchos.alCrear = [empresa, tipo](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("CodEmpresa"), empresa);
        datos.EstablecerValor(L("CodTipo_Cuenta"), qint64(tipo));
        // Budgets start as the text "0" because they are stored as text (see `Presupuesto`).
        datos.EstablecerValor(L("PresupuestoTotal"), L("0"));
        datos.EstablecerValor(L("PresupuestoTotalEuros"), L("0"));
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        const QString codigo = TextoCodigo(datos, "Codigo");
        // Each character of the trimmed code must be a digit.
        for (const QChar c : codigo) {
            if (!c.isDigit())
                throw DialogoRegistroError(L("¡«Código» sólo admite cifras!"), L("Codigo"));
        }
        // The structure tree and the lookups find an account by its code.
        if (CuentaStore(con).CodigoUsado(Numero(datos.Valor(L("CodEmpresa"))), codigo, datos.Id()))
            throw DialogoRegistroError(QStringLiteral("¡Ya hay una cuenta con el código %1 en esta empresa!").arg(codigo),
                                       L("Codigo"));
        // The level is the code's length: code "430" stores `Nivel` 3.
        datos.EstablecerValor(L("Nivel"), qint64(codigo.size()));
        // A code kept as it was is not asked about again (older charts).
        if (Numero(datos.Valor(L("CodTipo_Cuenta"))) == 2 && datos.Cambiado(L("Codigo"))) {
            const QString sinCuenta = CuentaStore(con).SinCuentaDeSubcuenta(Numero(datos.Valor(L("CodEmpresa"))), codigo);
            if (!sinCuenta.isEmpty())
                throw DialogoRegistroError(sinCuenta, L("Codigo"));
        }
    };
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        CuentaStore cuentas(con);
        // An account with entry lines cannot be deleted; otherwise it is first taken out of every
        // heading.
        if (cuentas.TieneApuntes(datos.Id()))
            throw DialogoRegistroError(QStringLiteral("¡La cuenta %1 no se puede eliminar: tiene apuntes!")
                                           .arg(TextoCodigo(datos, "Codigo")));
        cuentas.QuitarDeEpigrafes(datos.Id());
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Epigrafe(qint64 empresa, qint64 documento,
                                                                               qint64 naturaleza)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo epígrafe");
    d->titulo = L("Epígrafe");
    d->nombre = L("el epígrafe");
    // The heading table's company, document and nature columns are read in lowercase.
    d->secciones = {SeccionPrincipal(L("Estructura"), L("IDEstructura"))
                       .Leyendo({L("codEmpresa"), L("codDocumento"), L("codNaturaleza")})};
    d->campos = {
        CampoTexto(L("Código"), L("CodigoEpigrafe"), 10).Obligatorio().SoloAlCrear(),
        CampoTexto(L("Descripción"), L("Descripcion"), 100).Obligatorio(),
        CampoTexto(L("Fórmula"), L("Formula"), 50),
    };
    d->ganchos.alCrear = [empresa, documento, naturaleza](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("codEmpresa"), empresa);
        datos.EstablecerValor(L("codDocumento"), documento);
        datos.EstablecerValor(L("codNaturaleza"), naturaleza);
        datos.EstablecerValor(L("Formula"), QString());
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        const QString codigo = TextoCodigo(datos, "CodigoEpigrafe");
        const qint64 empresa = Numero(datos.Valor(L("codEmpresa")));
        const qint64 documento = Numero(datos.Valor(L("codDocumento")));
        const CuentaStore cuentas(con);
        // The code must be unique within the company and document, leaving out the record's own
        // key.
        if (cuentas.CodigoEpigrafeUsado(empresa, documento, codigo, datos.Id()))
            throw DialogoRegistroError(QStringLiteral("¡Ya hay un epígrafe con el código %1!").arg(codigo),
                                       L("CodigoEpigrafe"));
        // `OrdenEpigrafe` is stored as the text of the level that `NivelEpigrafe` computes for the
        // code.
        datos.EstablecerValor(L("OrdenEpigrafe"), QString::number(cuentas.NivelEpigrafe(empresa, documento, codigo)));
    };
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        const QString codigo = TextoCodigo(datos, "CodigoEpigrafe");
        CuentaStore cuentas(con);
        // Refuses while other headings sit under this one; otherwise the links from accounts are
        // removed before deletion.
        if (cuentas.TieneEpigrafesDebajo(Numero(datos.Valor(L("codEmpresa"))), Numero(datos.Valor(L("codDocumento"))),
                                         codigo, datos.Id()))
            throw DialogoRegistroError(
                QStringLiteral("¡El epígrafe %1 no se puede eliminar: tiene otros epígrafes debajo!").arg(codigo));
        cuentas.QuitarCuentasDeEpigrafe(datos.Id());
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Asiento(qint64 empresa)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo asiento");
    d->titulo = L("Asiento");
    d->nombre = L("el asiento");
    d->secciones = {SeccionPrincipal(L("Asiento"), L("IDAsiento")).Leyendo({L("CodEmpresa")})};
    d->campos = {
        CampoEntero(L("Número"), L("Numero"), 1, 2147483647).Obligatorio(),
        CampoFecha(L("Fecha"), L("Fecha")).Obligatorio(),
        CampoTexto(L("Concepto"), L("ConceptoAsiento"), 30),
    };
    d->detalles = {Detalle(L("Apuntes"), Linea(L("Apunte"), L("IDApunte"), empresa), L("CodAsiento"),
                           {L("CodCuenta"), L("Concepto"), L("CtdadDebe"), L("CtdadHaber")})};
    // A new entry is dated today, stored as date text, with an empty concept.
    d->ganchos.alCrear = [empresa](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("CodEmpresa"), empresa);
        datos.EstablecerValor(L("Fecha"), vb::DateAFechaTexto(QDate::currentDate()));
        datos.EstablecerValor(L("ConceptoAsiento"), QString());
    };
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        // The closed-year check comes first, then the line count. `Fila(0, 0)` below is read only
        // after `ComprobarLineas` has made sure a line exists.
        ComprobarEjercicioAbierto(con, Numero(datos.Valor(L("CodEmpresa"))));
        ComprobarLineas(datos, L("¡El asiento debe tener al menos un apunte!"));
        // The entry's text is the first line's when none is given.
        if (TextoCodigo(datos, "ConceptoAsiento").isEmpty())
            datos.EstablecerValor(L("ConceptoAsiento"), datos.Fila(0, 0).Valor(L("Concepto")).toString());
    };
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        // Deleting is refused in a closed year, just as writing is.
        ComprobarEjercicioAbierto(con, Numero(datos.Valor(L("CodEmpresa"))));
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::AsientoPredefinido(qint64 empresa)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo asiento predefinido");
    d->titulo = L("Asiento predefinido");
    d->nombre = L("el asiento predefinido");
    d->secciones = {SeccionPrincipal(L("AsientoPredefinido"), L("IDAsientoPredefinido")).Leyendo({L("codEmpresa")})};
    d->campos = {CampoTexto(L("Nombre"), L("Nombre"), 50).Obligatorio()};
    d->detalles = {Detalle(L("Apuntes"), Linea(L("ApuntePredefinido"), L("IDApuntePredefinido"), empresa),
                           L("CodAsientoPredefinido"), {L("CodCuenta"), L("Concepto"), L("CtdadDebe"), L("CtdadHaber")})};
    d->ganchos.alCrear = [empresa](DialogoRegistroDatos& datos) { datos.EstablecerValor(L("codEmpresa"), empresa); };
    // Predefined entries skip the closed-year check and need only one line.
    d->ganchos.antesDeEscribir = [](db::Connection&, DialogoRegistroDatos& datos) {
        ComprobarLineas(datos, L("¡El asiento predefinido debe tener al menos un apunte!"));
    };
    return d;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroContabilidad::Presupuesto()
{
    static const std::shared_ptr<const DefinicionRegistro> definicion = [] {
        auto d = std::make_shared<DefinicionRegistro>();
        d->tituloNuevo = L("Nuevo presupuesto");
        d->titulo = L("Presupuesto");
        d->nombre = L("el presupuesto");
        // Edits the budget columns of the same `Cuenta` rows; code and description are shown
        // read-only.
        d->secciones = {SeccionPrincipal(L("Cuenta"), L("IDCuenta"))};
        d->campos = {
            CampoTexto(L("Subcuenta"), L("Codigo"), 12).SoloLectura(),
            CampoTexto(L("Descripción"), L("Descripcion"), 100).SoloLectura(),
            CampoImporte(L("Presupuesto"), L("PresupuestoTotal"), L("PresupuestoTotalEuros")).Obligatorio(),
        };
        // Budgets are texts: the lists compare them with '0'.
        d->ganchos.antesDeEscribir = [](db::Connection&, DialogoRegistroDatos& datos) {
            // Any value that is not text is rewritten through `TextoPresupuesto`, with null taken
            // as 0.0, so the stored budget is always text.
            for (const char* columna : {"PresupuestoTotal", "PresupuestoTotalEuros"}) {
                const db::Value v = datos.Valor(L(columna));
                if (v.type() != db::Value::Kind::Text)
                    datos.EstablecerValor(L(columna),
                                          EmpresasContabilidad::TextoPresupuesto(v.isNull() ? 0.0 : v.toDouble()));
            }
        };
        return d;
    }();
    return definicion;
}

widgets::MonedaRegistro TablasRegistroContabilidad::Moneda(const cConfigContabilidad& objConfig)
{
    // Only the pesetas setting is copied into the configuration handed to `MonedaComplemento`.
    PVAPI::cInfoConfiguracion config;
    config.TrabajarConPesetas = objConfig.TrabajarConPesetas();
    return MonedaComplemento(config);
}

QString TablasRegistroContabilidad::ColumnaDebe(bool pesetas)
{
    return pesetas ? L("CtdadDebe") : L("CtdadDebeEuros");
}

QString TablasRegistroContabilidad::ColumnaHaber(bool pesetas)
{
    return pesetas ? L("CtdadHaber") : L("CtdadHaberEuros");
}

bool TablasRegistroContabilidad::EjercicioCerrado(db::Connection& con, qint64 empresa)
{
    EmpresasContabilidad::Empresa fila;
    // A company that `Leer` cannot find is reported as closed.
    return !EmpresasContabilidad::Leer(con, empresa, fila) || fila.cerrado;
}

} // namespace addins
