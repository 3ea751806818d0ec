/*
 * Carries out the program's accounting commands against the accounting connection: companies,
 * groups, journal and predefined entries, budgets, accounts, sub-accounts, headings in the
 * structure tree, and work on a whole fiscal year. Most commands first check the company: that one
 * is selected, that it still exists, or that its year is open. They then hand a table description
 * from TablasRegistroContabilidad to the shared record dialog, or they call a store that reports
 * failure when another station changed the data. Tree commands reload the tree afterwards and pass
 * the key of the node to select. Journal entries go through a loop that reopens the dialog until a
 * valid write or a cancel.
 */
#include "NvContabilidad/ContabilidadSustituto.h"
#include "NvContabilidad/MoverSubcuenta.h"

#include "comun/ArbolContabilidad.h"
#include "comun/AvisoNoDisponible.h"
#include "comun/EmpresasContabilidad.h"
#include "comun/ModuloDeUnaClase.h"
#include "comun/TablasRegistroContabilidad.h"
#include "comun/TraspasoEnlace.h"
#include "core/cConfigContabilidad.h"
#include "platform/addins/ContabilidadPassword.h"
#include "platform/db/Connection.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroEleccion.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/CierreEjercicio.h"
#include "stores/CuentaStore.h"
#include "stores/EmpresaStore.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTreeWidget>

#include <cmath>
#include <optional>

namespace addins {

namespace {

// Shows a warning with a single OK button and ignores which button was pressed.
void Mensaje(const QString& texto)
{
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
}

bool Preguntar(const QString& texto)
{
    // The second button (No) is the default, so pressing Enter declines. The function returns true
    // only for an explicit Yes.
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
        == ui::vbYes;
}

// This is the shared text for a store call that returns false or a negative count, because another
// station changed the company.
QString TextoCambiadaPorOtro()
{
    return QStringLiteral("¡Otro puesto ha cambiado la empresa mientras tanto; no se ha hecho nada!");
}

// The selected company of a year command, or a message saying why there is none.
bool EmpresaDelEjercicio(db::Connection& con, qint32 lngEmpresa, EmpresasContabilidad::Empresa& empresa)
{
    // A company id of 0 is the caller's way of saying that nothing is selected.
    if (lngEmpresa == 0) {
        Mensaje(QStringLiteral("¡No hay ninguna empresa seleccionada!"));
        return false;
    }
    // Leer fills empresa. If it returns false, the company was removed after it was selected.
    if (!EmpresasContabilidad::Leer(con, lngEmpresa, empresa)) {
        Mensaje(QStringLiteral("¡La empresa seleccionada ya no existe!"));
        return false;
    }
    return true;
}

// The members that work on the selected company say so when there is none.
bool HayEmpresa(qint32 lngEmpresa)
{
    // This check looks only at the id and does not read the company, so the id of a removed
    // company still passes.
    if (lngEmpresa != 0)
        return true;
    Mensaje(QStringLiteral("¡No hay ninguna empresa seleccionada!"));
    return false;
}

bool EmpresaAbierta(db::Connection& con, qint32 lngEmpresa)
{
    if (!HayEmpresa(lngEmpresa))
        return false;
    // Only NuevoAsiento uses this stricter check. The other commands that only create records need
    // just a selected company.
    if (TablasRegistroContabilidad::EjercicioCerrado(con, lngEmpresa)) {
        Mensaje(QStringLiteral("¡El ejercicio de esta empresa está cerrado: sus asientos no se pueden crear, cambiar "
                               "ni eliminar!"));
        return false;
    }
    return true;
}

// Turns a load failure thrown as DialogoRegistroError into a message and a false result, so
// callers can simply return.
bool Cargar(db::Connection& con, widgets::DialogoRegistroDatos& datos, qint64 id)
{
    try {
        datos.Cargar(con, id);
    } catch (const widgets::DialogoRegistroError& error) {
        Mensaje(error.texto());
        return false;
    }
    return true;
}

// The heading selected in the tree, or a message asking for one.
qint64 EpigrafeSeleccionado(const QTreeWidget& trvConta)
{
    // An id of 0 means that no heading is selected, either because nothing is selected or because
    // the selected node is not a heading. Callers treat that 0 as "stop".
    const qint64 id = ArbolContabilidad::IdEpigrafe(ArbolContabilidad::Seleccionado(trvConta));
    if (id == 0)
        Mensaje(QStringLiteral("¡Seleccione un epígrafe en el árbol!"));
    return id;
}

bool EliminarCuentaDeEmpresa(db::Connection& con, qint32 lngEmpresa, qint64 id, int tipo)
{
    // The optional is empty when the account's code and description cannot be read. A generic
    // question is then asked, and the removal is still attempted.
    const std::optional<QPair<QString, QString>> cuenta = CuentaStore(con).CodigoYDescripcion(id);
    // Type 2 is worded as a sub-account and any other type as an account. For example, type 2 with
    // code 4300001 and description Clientes gives "¿Desea eliminar la subcuenta 4300001 -
    // Clientes?".
    const QString pregunta = !cuenta ? QStringLiteral("¿Desea eliminar la cuenta?")
                                     : QStringLiteral("¿Desea eliminar la %1 %2 - %3?")
                                           .arg(tipo == 2 ? QStringLiteral("subcuenta") : QStringLiteral("cuenta"),
                                                cuenta->first, cuenta->second);
    // Returns what EliminarRegistro reports. EliminarCuenta reloads the tree only when this is
    // true.
    return widgets::DialogoRegistro::EliminarRegistro(con, TablasRegistroContabilidad::Cuenta(lngEmpresa, tipo), id,
                                                      pregunta);
}

// An entry's dialog: the record is kept in memory while the user edits it,
// so the questions about it are asked with nothing locked. An entry without
// lines is refused; one whose debit and credit differ is written only when
// the user agrees; otherwise the dialog comes back with what was typed, and
// cancelling it asks before that is lost.
bool EditarAsientoEnDialogo(db::Connection& con, widgets::DialogoRegistroDatos& asiento, bool pesetas)
{
    // devuelto is false on the first pass and true on every later pass. Each continue reopens the
    // dialog on the same in-memory record, so what was typed is kept.
    for (bool devuelto = false;; devuelto = true) {
        // The record is written only by Escribir further down. Until then the database is
        // untouched.
        widgets::DialogoRegistro dialogo(con, asiento, widgets::DialogoRegistro::Modo::Memoria,
                                         QApplication::activeWindow());
        // From the second pass on, the dialog knows it holds data that is not yet in the database.
        if (devuelto)
            dialogo.MarcarSinGuardar();
        // Any result other than Accepted returns false without writing anything.
        if (widgets::DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
            return false;
        // Detail 0 holds the entry's lines. An entry with no lines is never written.
        if (asiento.Filas(0) == 0) {
            Mensaje(QStringLiteral("¡El asiento debe tener al menos un apunte!"));
            continue;
        }
        double debe = 0;
        double haber = 0;
        // Adds up every line's debit and credit in the columns of the currency being used. An
        // empty (null) amount counts as zero.
        for (int i = 0; i < asiento.Filas(0); ++i) {
            const widgets::DialogoRegistroDatos& apunte = asiento.Fila(0, i);
            const db::Value d = apunte.Valor(TablasRegistroContabilidad::ColumnaDebe(pesetas));
            const db::Value h = apunte.Valor(TablasRegistroContabilidad::ColumnaHaber(pesetas));
            debe += d.isNull() ? 0 : d.toDouble();
            haber += h.isNull() ? 0 : h.toDouble();
        }
        // Works in hundredths so that floating-point error does not count as a difference. Debits
        // of 100.10 against credits of 100.1 round to 0, so the entry balances. Debits of 150.00
        // against credits of 149.99 give 1, so the user is asked.
        const qint64 descuadre = std::llround((debe - haber) * 100);
        // Answering No to the question reopens the dialog. Answering Yes writes the entry even
        // though it does not balance.
        if (descuadre != 0
            && !Preguntar(QStringLiteral("El asiento está descuadrado: el Debe suma %1 y el Haber %2 %3.\r\n"
                                         "¿Desea guardarlo así?")
                              .arg(vb::FormatNumber(debe, pesetas ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")),
                                   vb::FormatNumber(haber, pesetas ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")),
                                   pesetas ? QStringLiteral("pesetas") : QStringLiteral("euros"))))
            continue;
        // If the write fails, the error is shown and the loop reopens the dialog with the typed
        // data still in memory.
        try {
            asiento.Escribir(con);
            return true;
        } catch (const widgets::DialogoRegistroError& error) {
            Mensaje(error.texto());
        }
    }
}

} // namespace

void ContabilidadSustituto::NoDisponible(const char* funcion)
{
    // The add-in name and the calling method's name go to the shared "not available" notice.
    // funcion is read as Latin-1.
    AvisoNoDisponible(QStringLiteral("NvContabilidad"), QString::fromLatin1(funcion));
}

QString ContabilidadSustituto::ObtenerPasswordContabilidad(const QString&)
{
    // The application name is ignored. Every caller gets the same password.
    return PasswordContabilidad();
}

void ContabilidadSustituto::CargarArbol(QTreeWidget& trvConta, const ListaImagenes& imlConta, qint16 intTipo,
                                        qint32 lngEmpresa)
{
    // All arguments are passed through unchanged. The tree is built from the accounting
    // connection.
    ArbolContabilidad::Cargar(conContabilidad(), trvConta, imlConta, intTipo, lngEmpresa);
}

void ContabilidadSustituto::NuevaEmpresa(const cConfigContabilidad&, qint32& lngCodNuevaEmpr)
{
    // Reset first, so a cancelled dialog leaves the caller with 0.
    lngCodNuevaEmpr = 0;
    // The table description is requested with true for a new company and with false when editing
    // or removing one.
    widgets::DialogoRegistroDatos empresa(TablasRegistroContabilidad::Empresa(true));
    // Nuevo prepares an empty record before Editar. Id() is read only after a save, when it names
    // the stored row.
    empresa.Nuevo();
    if (widgets::DialogoRegistro::Editar(conContabilidad(), empresa))
        lngCodNuevaEmpr = qint32(empresa.Id());
}

void ContabilidadSustituto::EditaEmpresa(cConfigContabilidad&, qint32 lngID)
{
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::Empresa(false), lngID);
}

void ContabilidadSustituto::EliminaEmpresa(cConfigContabilidad&, qint32 lngID, bool& blnEliminada)
{
    // Stays false unless EliminarRegistro reports that the company was removed.
    blnEliminada = false;
    EmpresasContabilidad::Empresa empresa;
    // If the company cannot be read, a question without its name is asked, and the removal is
    // still offered.
    const QString pregunta =
        EmpresasContabilidad::Leer(conContabilidad(), lngID, empresa)
            ? QStringLiteral("¿Desea eliminar la empresa %1 (%2) con todas sus cuentas, epígrafes y asientos?")
                  .arg(empresa.nombre, EmpresasContabilidad::Nombre(empresa))
            : QStringLiteral("¿Desea eliminar la empresa?");
    blnEliminada = widgets::DialogoRegistro::EliminarRegistro(conContabilidad(),
                                                              TablasRegistroContabilidad::Empresa(false), lngID,
                                                              pregunta);
}

void ContabilidadSustituto::NuevoAsiento(cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    // Refuses both when no company is selected and when its year is closed.
    if (!EmpresaAbierta(conContabilidad(), lngEmpresa))
        return;
    // Moneda(objConfig) makes the dialog use the currency the configuration works in. The same
    // flag picks the columns that the balance check adds up.
    widgets::DialogoRegistroDatos asiento(TablasRegistroContabilidad::Asiento(lngEmpresa),
                                          TablasRegistroContabilidad::Moneda(objConfig));
    asiento.Nuevo();
    // The next number of the company's journal; the user may change it.
    asiento.EstablecerValor(QStringLiteral("Numero"), EmpresaStore(conContabilidad()).SiguienteNumeroAsiento(lngEmpresa));
    // The result is not used. The entry is either written or abandoned inside the loop.
    EditarAsientoEnDialogo(conContabilidad(), asiento, objConfig.TrabajarConPesetas());
}

void ContabilidadSustituto::NuevoAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    // Unlike NuevoAsiento, a closed year does not stop the creation of a predefined entry.
    if (!HayEmpresa(lngEmpresa))
        return;
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(),
                                             TablasRegistroContabilidad::AsientoPredefinido(lngEmpresa), 0,
                                             TablasRegistroContabilidad::Moneda(objConfig));
}

void ContabilidadSustituto::NuevoPresupuesto(cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    if (!HayEmpresa(lngEmpresa))
        return;
    // The choice lists only the company's sub-accounts that have no budget yet.
    const qint64 subcuenta = widgets::DialogoRegistroEleccion::Elegir(
        conContabilidad(), CuentaStore::ConsultaSinPresupuesto(lngEmpresa),
        {QStringLiteral("Nuevo presupuesto"), QStringLiteral("¿Qué subcuenta desea presupuestar?"),
         QStringLiteral("Subcuenta"), QStringLiteral("Presupuestar"), QString()});
    if (subcuenta == widgets::DialogoRegistroEleccion::Cancelada)
        return;
    // Nueva is treated as the case where there was nothing to choose, so no budget is started.
    if (subcuenta == widgets::DialogoRegistroEleccion::Nueva) {
        Mensaje(QStringLiteral("¡No hay ninguna subcuenta sin presupuesto en esta empresa!"));
        return;
    }
    // The budget is opened on the chosen sub-account's id. EditarPresupuesto and
    // EliminarPresupuesto also take a sub-account id.
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::Presupuesto(), subcuenta,
                                             TablasRegistroContabilidad::Moneda(objConfig));
}

void ContabilidadSustituto::NuevoGrupo(cConfigContabilidad&)
{
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::Grupo(), 0);
}

void ContabilidadSustituto::EditarAsiento(cConfigContabilidad& objConfig, qint32 lngID)
{
    // The company is read from the entry itself, so both the table description and the closed-year
    // check use the entry's own company.
    const qint64 empresa = EmpresaStore(conContabilidad()).EmpresaDeAsiento(lngID);
    widgets::DialogoRegistroDatos asiento(TablasRegistroContabilidad::Asiento(empresa),
                                          TablasRegistroContabilidad::Moneda(objConfig));
    if (!Cargar(conContabilidad(), asiento, lngID))
        return;
    // A closed year's entries are shown, not changed.
    if (TablasRegistroContabilidad::EjercicioCerrado(conContabilidad(), empresa)) {
        // Consulta mode shows the entry read-only. Its result is ignored.
        widgets::DialogoRegistro dialogo(conContabilidad(), asiento, widgets::DialogoRegistro::Modo::Consulta,
                                         QApplication::activeWindow());
        dialogo.setWindowTitle(QStringLiteral("Asiento (ejercicio cerrado)"));
        widgets::DialogoRegistroEjecutor::Ejecutar(dialogo);
        return;
    }
    // An entry of an open year goes through the same balance loop as a new entry.
    EditarAsientoEnDialogo(conContabilidad(), asiento, objConfig.TrabajarConPesetas());
}

void ContabilidadSustituto::EditarAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngID)
{
    // The predefined entry's own company selects its table description.
    const qint64 empresa = EmpresaStore(conContabilidad()).EmpresaDeAsientoPredefinido(lngID);
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::AsientoPredefinido(empresa),
                                             lngID, TablasRegistroContabilidad::Moneda(objConfig));
}

void ContabilidadSustituto::EditarPresupuesto(cConfigContabilidad& objConfig, qint32 lngID)
{
    // lngID is the sub-account id. The budget is stored with the sub-account.
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::Presupuesto(), lngID,
                                             TablasRegistroContabilidad::Moneda(objConfig));
}

void ContabilidadSustituto::EditarGrupo(cConfigContabilidad&, qint32 lngID)
{
    widgets::DialogoRegistro::EditarRegistro(conContabilidad(), TablasRegistroContabilidad::Grupo(), lngID);
}

void ContabilidadSustituto::EliminarAsiento(cConfigContabilidad&, qint32 lngID)
{
    // The entry's number and its company are read separately. The number is used only to word the
    // question and to decide whether to check the year.
    const EmpresaStore empresas(conContabilidad());
    const std::optional<QString> numero = empresas.NumeroAsiento(lngID);
    const qint64 empresa = empresas.EmpresaDeAsiento(lngID);
    // The closed-year check runs only when the entry's number could be read. If the entry is gone,
    // the removal is left to EliminarRegistro with the generic question.
    if (numero && TablasRegistroContabilidad::EjercicioCerrado(conContabilidad(), empresa)) {
        Mensaje(QStringLiteral("¡El ejercicio de esta empresa está cerrado: sus asientos no se pueden crear, cambiar "
                               "ni eliminar!"));
        return;
    }
    widgets::DialogoRegistro::EliminarRegistro(
        conContabilidad(), TablasRegistroContabilidad::Asiento(empresa), lngID,
        !numero ? QStringLiteral("¿Desea eliminar el asiento?")
                : QStringLiteral("¿Desea eliminar el asiento número %1 con todos sus apuntes?").arg(*numero));
}

void ContabilidadSustituto::EliminarAsientoPredefinido(cConfigContabilidad&, qint32 lngID)
{
    // No company is looked up before the removal, unlike EditarAsientoPredefinido.
    widgets::DialogoRegistro::EliminarRegistro(conContabilidad(), TablasRegistroContabilidad::AsientoPredefinido(0),
                                               lngID,
                                               QStringLiteral("¿Desea eliminar el asiento predefinido con todos sus "
                                                              "apuntes?"));
}

void ContabilidadSustituto::EliminarPresupuesto(cConfigContabilidad&, qint32 lngID)
{
    // No record dialog is involved, so the question is asked here.
    if (!Preguntar(QStringLiteral("¿Desea eliminar el presupuesto de la subcuenta?")))
        return;
    // "0" in both currencies is "no budget"; the sub-account stays.
    if (!CuentaStore(conContabilidad()).QuitarPresupuesto(lngID))
        Mensaje(QStringLiteral("¡La subcuenta ya no existe!"));
}

void ContabilidadSustituto::EliminarGrupo(cConfigContabilidad&, qint32 lngID)
{
    // Removal and its confirmation are left to the shared dialog.
    widgets::DialogoRegistro::EliminarRegistro(conContabilidad(), TablasRegistroContabilidad::Grupo(), lngID,
                                               QStringLiteral("¿Desea eliminar el grupo?"));
}

void ContabilidadSustituto::NuevaCuenta(cConfigContabilidad&, qint32 lngEmpresa, bool& blnCancelar)
{
    // Defaults to cancelled, so both a missing company and a closed dialog report a cancel.
    blnCancelar = true;
    if (HayEmpresa(lngEmpresa))
        blnCancelar = !widgets::DialogoRegistro::EditarRegistro(conContabilidad(),
                                                                TablasRegistroContabilidad::Cuenta(lngEmpresa, 1), 0);
}

void ContabilidadSustituto::EditarCuenta(cConfigContabilidad&, qint32 lngEmpresa, qint32 lngCuenta, bool& blnCancelar)
{
    // No company check is made here. The flag is the opposite of EditarRegistro's result.
    blnCancelar = !widgets::DialogoRegistro::EditarRegistro(conContabilidad(),
                                                            TablasRegistroContabilidad::Cuenta(lngEmpresa, 1), lngCuenta);
}

void ContabilidadSustituto::EliminarCuenta(cConfigContabilidad&, qint32 lngEmpresa, qint32 lngCuenta,
                                           QTreeWidget* trvConta)
{
    // The tree is optional and is reloaded only when the account was actually removed.
    if (EliminarCuentaDeEmpresa(conContabilidad(), lngEmpresa, lngCuenta, 1) && trvConta)
        ArbolContabilidad::Recargar(conContabilidad(), *trvConta, lngEmpresa);
}

void ContabilidadSustituto::NuevaSubcuenta(cConfigContabilidad&, qint32 lngEmpresa, bool& blnCancelar)
{
    blnCancelar = true;
    if (HayEmpresa(lngEmpresa))
        blnCancelar = !widgets::DialogoRegistro::EditarRegistro(conContabilidad(),
                                                                TablasRegistroContabilidad::Cuenta(lngEmpresa, 2), 0);
}

void ContabilidadSustituto::EditarSubcuenta(cConfigContabilidad&, qint32 lngEmpresa, qint32 lngSubcuenta,
                                            bool& blnCancelar)
{
    blnCancelar = !widgets::DialogoRegistro::EditarRegistro(
        conContabilidad(), TablasRegistroContabilidad::Cuenta(lngEmpresa, 2), lngSubcuenta);
}

void ContabilidadSustituto::EliminarSubcuenta(cConfigContabilidad&, qint32 lngEmpresa, qint32 lngID)
{
    // Unlike EliminarCuenta, no tree is reloaded here.
    EliminarCuentaDeEmpresa(conContabilidad(), lngEmpresa, lngID, 2);
}

void ContabilidadSustituto::NuevoEpigrafe(cConfigContabilidad&, QTreeWidget& trvConta, qint32 lngEmpresa,
                                          qint32 lngDocumento, qint32 lngNaturaleza, bool& blnCancelar)
{
    // Stays true when there is no company or when the dialog is closed without saving.
    blnCancelar = true;
    if (!HayEmpresa(lngEmpresa))
        return;
    widgets::DialogoRegistroDatos epigrafe(
        TablasRegistroContabilidad::Epigrafe(lngEmpresa, lngDocumento, lngNaturaleza));
    epigrafe.Nuevo();
    // Under the heading selected: its code begins the new one's.
    const qint64 padre = ArbolContabilidad::IdEpigrafe(ArbolContabilidad::Seleccionado(trvConta));
    // A padre of 0 means the selection is not a heading, so the code field keeps what Nuevo gave
    // it. The field also keeps that value if the parent's code cannot be read.
    if (padre != 0) {
        if (const std::optional<QString> codigo = CuentaStore(conContabilidad()).CodigoEpigrafe(padre))
            epigrafe.EstablecerValor(QStringLiteral("CodigoEpigrafe"), *codigo);
    }
    if (!widgets::DialogoRegistro::Editar(conContabilidad(), epigrafe))
        return;
    blnCancelar = false;
    // Reloads the tree and selects the new heading by its key.
    ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa,
                                ArbolContabilidad::ClaveEpigrafe(epigrafe.Id()));
}

void ContabilidadSustituto::EditarEpigrafe(cConfigContabilidad&, QTreeWidget& trvConta, qint32 lngEmpresa,
                                           qint32 lngDocumento, bool& blnCancelar)
{
    blnCancelar = true;
    // Editing needs a heading selected in the tree. The ids of the program's own arguments are not
    // used.
    const qint64 id = EpigrafeSeleccionado(trvConta);
    if (id == 0)
        return;
    if (!widgets::DialogoRegistro::EditarRegistro(conContabilidad(),
                                                  TablasRegistroContabilidad::Epigrafe(lngEmpresa, lngDocumento, 0), id))
        return;
    blnCancelar = false;
    // Reloads the tree without choosing a node to select.
    ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa);
}

void ContabilidadSustituto::EliminarEpigrafe(cConfigContabilidad&, QTreeWidget& trvConta, qint32 lngEmpresa)
{
    const qint64 id = EpigrafeSeleccionado(trvConta);
    if (id == 0)
        return;
    // The parent's key is taken before the removal, because the reload rebuilds the nodes. The
    // tree is then reloaded with the parent selected.
    const QTreeWidgetItem* nodo = ArbolContabilidad::Seleccionado(trvConta);
    const QString padre = ArbolContabilidad::Clave(nodo->parent());
    // The question names the heading by the text shown on its node.
    if (widgets::DialogoRegistro::EliminarRegistro(
            conContabilidad(), TablasRegistroContabilidad::Epigrafe(lngEmpresa, 0, 0), id,
            QStringLiteral("¿Desea eliminar el epígrafe «%1»?").arg(nodo->text(0))))
        ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa, padre);
}

void ContabilidadSustituto::AsignarCuenta(cConfigContabilidad&, QTreeWidget& trvConta, qint32 lngEmpresa, qint32,
                                          bool& blnCancelar)
{
    blnCancelar = true;
    const qint64 epigrafe = EpigrafeSeleccionado(trvConta);
    if (epigrafe == 0)
        return;
    // The choice lists only the company's accounts that are not yet assigned to this heading.
    const qint64 cuenta = widgets::DialogoRegistroEleccion::Elegir(
        conContabilidad(), CuentaStore::ConsultaSinAsignar(lngEmpresa, epigrafe),
        {QStringLiteral("Asignar cuenta a epígrafe"),
         QStringLiteral("¿Qué cuenta desea asignar al epígrafe «%1»?")
             .arg(ArbolContabilidad::Seleccionado(trvConta)->text(0)),
         QStringLiteral("Cuenta"), QStringLiteral("Asignar"), QString()});
    if (cuenta == widgets::DialogoRegistroEleccion::Cancelada)
        return;
    if (cuenta == widgets::DialogoRegistroEleccion::Nueva) {
        Mensaje(QStringLiteral("¡No queda ninguna cuenta que asignar a este epígrafe!"));
        return;
    }
    // The store returns the assigned account's code. It returns nothing when another station
    // removed the account or the heading, and the tree is then reloaded to show what is left.
    const std::optional<QString> codigo = CuentaStore(conContabilidad()).AsignarAEpigrafe(epigrafe, cuenta, lngEmpresa);
    if (!codigo) {
        Mensaje(QStringLiteral("¡Otro puesto ha eliminado la cuenta o el epígrafe mientras tanto!"));
        ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa);
        return;
    }
    blnCancelar = false;
    // Selects the newly assigned account by the key built from its code.
    ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa, ArbolContabilidad::ClaveCuenta(*codigo));
}

void ContabilidadSustituto::DesasignarCuenta(cConfigContabilidad&, QTreeWidget& trvConta, qint32 lngEmpresa, qint32)
{
    const QTreeWidgetItem* nodo = ArbolContabilidad::Seleccionado(trvConta);
    const QString clave = ArbolContabilidad::Clave(nodo);
    // nodo may be null. The heading is the selected node's parent.
    const qint64 epigrafe = nodo ? ArbolContabilidad::IdEpigrafe(nodo->parent()) : 0;
    // An account's key is 'c' followed by its code, so mid(1) recovers the code. Both an account
    // node and a heading above it are required.
    if (!clave.startsWith(QLatin1Char('c')) || epigrafe == 0) {
        Mensaje(QStringLiteral("¡Seleccione en el árbol la cuenta que desea desasignar de su epígrafe!"));
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea desasignar la cuenta %1 del epígrafe «%2»?")
                       .arg(clave.mid(1), nodo->parent()->text(0))))
        return;
    // The parent's key is read before the store call and the reload, so the reload can select the
    // heading again.
    const QString padre = ArbolContabilidad::Clave(nodo->parent());
    // The store's result is not checked. The tree is reloaded either way.
    CuentaStore(conContabilidad()).DesasignarDeEpigrafe(epigrafe, clave.mid(1), lngEmpresa);
    ArbolContabilidad::Recargar(conContabilidad(), trvConta, lngEmpresa, padre);
}

// The close writes the next year's opening entry and the reopening removes
// it: neither may change a year that is closed.
bool ContabilidadSustituto::SiguienteCerrado(const EmpresaContable& empresa)
{
    // Asks the store whether the year after this company's year is closed.
    if (!EmpresaStore(conContabilidad()).SiguienteCerrado(empresa.id))
        return false;
    // With anio N, the message names year N + 1 as the one to reopen first.
    Mensaje(QStringLiteral("¡El ejercicio %1 siguiente a %2 está cerrado: ábralo antes, pues su asiento de apertura "
                           "lo escribe el cierre de %2!")
                .arg(QString::number(empresa.anio + 1), EmpresasContabilidad::Nombre(empresa)));
    return true;
}

// The institutions' link follows the year in the same transaction (a
// crash between the two left a closed year with its link behind); told
// only when some sub-account had no match in the receiving company.
void ContabilidadSustituto::AvisarEnlacesVacios(const CierreHecho& hecho)
{
    // The notice is given only when at least one sub-account had no match. The receiving company
    // is named by Destino.
    if (!hecho.SubcuentasQueFaltan.isEmpty())
        traspaso_enlace::AvisarSubcuentasQueFaltan(conContabilidad(), qint32(hecho.Destino), hecho.SubcuentasQueFaltan);
}

// The order is: the company exists, its year is closed, the next year is not closed, and the user
// agrees. Only then does the reopening run.
bool ContabilidadSustituto::AbrirEjercicio(cConfigContabilidad&, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    if (!EmpresaDelEjercicio(conContabilidad(), lngEmpresa, empresa))
        return false;
    if (!empresa.cerrado) {
        Mensaje(QStringLiteral("¡El ejercicio %1 no está cerrado!").arg(EmpresasContabilidad::Nombre(empresa)));
        return false;
    }
    if (SiguienteCerrado(empresa))
        return false;
    if (!Preguntar(QStringLiteral("Se dispone a abrir de nuevo el ejercicio %1: se quitarán el asiento de "
                                  "regularización y el asiento de apertura de %2 que escribió su cierre, con lo que "
                                  "se les haya cambiado; al cerrarlo se escribirán de nuevo.\r\n¿Desea continuar?")
                       .arg(EmpresasContabilidad::Nombre(empresa), QString::number(empresa.anio + 1))))
        return false;
    // Uses both the accounting connection and the local one. If Hecho is false, nothing was done.
    const CierreHecho hecho = CierreEjercicio(conContabilidad(), conLocal()).Abrir(lngEmpresa);
    if (!hecho.Hecho) {
        Mensaje(TextoCambiadaPorOtro());
        return false;
    }
    // Reached only after a successful reopening.
    AvisarEnlacesVacios(hecho);
    return true;
}

// Mirrors AbrirEjercicio: the year must be open, the next year must not be closed, and the user
// must agree.
bool ContabilidadSustituto::CerrarEjercicio(cConfigContabilidad&, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    if (!EmpresaDelEjercicio(conContabilidad(), lngEmpresa, empresa))
        return false;
    if (empresa.cerrado) {
        Mensaje(QStringLiteral("¡El ejercicio %1 ya está cerrado!").arg(EmpresasContabilidad::Nombre(empresa)));
        return false;
    }
    if (SiguienteCerrado(empresa))
        return false;
    if (!Preguntar(QStringLiteral("Se dispone a cerrar el ejercicio %1: su resultado se llevará a la cuenta 129 "
                                  "con un asiento de regularización, sus asientos no se podrán cambiar y el "
                                  "ejercicio %2 empezará con su plan de cuentas y un asiento de apertura con los "
                                  "saldos del balance.\r\n¿Desea continuar?")
                       .arg(EmpresasContabilidad::Nombre(empresa), QString::number(empresa.anio + 1))))
        return false;
    // If Hecho is false, nothing was written.
    const CierreHecho hecho = CierreEjercicio(conContabilidad(), conLocal()).Cerrar(lngEmpresa);
    if (!hecho.Hecho) {
        Mensaje(TextoCambiadaPorOtro());
        return false;
    }
    AvisarEnlacesVacios(hecho);
    return true;
}

bool ContabilidadSustituto::RecalcularTotales(cConfigContabilidad& objConfig, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    if (!EmpresaDelEjercicio(conContabilidad(), lngEmpresa, empresa))
        return false;
    if (empresa.cerrado) {
        Mensaje(QStringLiteral("¡El ejercicio %1 está cerrado: sus totales no se pueden cambiar!")
                    .arg(EmpresasContabilidad::Nombre(empresa)));
        return false;
    }
    // Recalculates the totals in the currency the configuration works in. A false result means
    // another station changed the company.
    if (!EmpresasContabilidad::RecalcularTotales(conContabilidad(), lngEmpresa, objConfig.TrabajarConPesetas())) {
        Mensaje(TextoCambiadaPorOtro());
        return false;
    }
    return true;
}

void ContabilidadSustituto::RenumerarAsientos(cConfigContabilidad&, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    if (!EmpresaDelEjercicio(conContabilidad(), lngEmpresa, empresa))
        return;
    if (empresa.cerrado) {
        Mensaje(QStringLiteral("¡El ejercicio %1 está cerrado: sus asientos no se pueden renumerar!")
                    .arg(EmpresasContabilidad::Nombre(empresa)));
        return;
    }
    if (!Preguntar(QStringLiteral("Se dispone a numerar de nuevo los asientos del ejercicio %1 por orden de fecha."
                                  "\r\n¿Desea continuar?")
                       .arg(EmpresasContabilidad::Nombre(empresa))))
        return;
    // A negative count means another station changed the company. Otherwise the count is the
    // number of entries renumbered, which may be 0.
    const qint64 asientos = EmpresasContabilidad::RenumerarAsientos(conContabilidad(), lngEmpresa);
    if (asientos < 0) {
        Mensaje(TextoCambiadaPorOtro());
        return;
    }
    // The singular wording is used only for exactly one entry.
    widgets::DialogoRegistroEjecutor::Mensaje((asientos == 1 ? QStringLiteral("Se ha numerado de nuevo %1 asiento.")
                                                             : QStringLiteral("Se han numerado de nuevo %1 asientos."))
                                                  .arg(asientos),
                                              ui::vbOKOnly + ui::vbInformation);
}

void ContabilidadSustituto::MoverSubctaDiario(cConfigContabilidad&, qint32 lngEmpresa)
{
    EmpresasContabilidad::Empresa empresa;
    if (!EmpresaDelEjercicio(conContabilidad(), lngEmpresa, empresa))
        return;
    if (empresa.cerrado) {
        Mensaje(QStringLiteral("¡El ejercicio %1 está cerrado: sus apuntes no se pueden cambiar!")
                    .arg(EmpresasContabilidad::Nombre(empresa)));
        return;
    }
    // The dialog is built before it is shown, so its list of sub-accounts can be counted. Moving
    // lines needs at least two.
    DialogoMoverSubcuenta dialogo(conContabilidad(), lngEmpresa);
    if (dialogo.Subcuentas() < 2) {
        Mensaje(QStringLiteral("¡El ejercicio %1 no tiene dos subcuentas entre las que pasar apuntes!")
                    .arg(EmpresasContabilidad::Nombre(empresa)));
        return;
    }
    if (widgets::DialogoRegistroEjecutor::Ejecutar(dialogo) != QDialog::Accepted)
        return;
    // Texto(true) is the source sub-account and Texto(false) the destination, as Origen and
    // Destino below.
    if (!Preguntar(QStringLiteral("Se dispone a pasar los apuntes de la subcuenta %1 a la subcuenta %2.\r\n"
                                  "¿Desea continuar?")
                       .arg(dialogo.Texto(true), dialogo.Texto(false))))
        return;
    // A negative count means another station changed the company.
    const qint64 apuntes =
        EmpresasContabilidad::MoverApuntes(conContabilidad(), lngEmpresa, dialogo.Origen(), dialogo.Destino());
    if (apuntes < 0) {
        Mensaje(TextoCambiadaPorOtro());
        return;
    }
    // The first arg fills %1 with the count and the second fills %2 with the destination.
    widgets::DialogoRegistroEjecutor::Mensaje((apuntes == 1 ? QStringLiteral("Se ha pasado %1 apunte a la subcuenta %2.")
                                                            : QStringLiteral("Se han pasado %1 apuntes a la subcuenta %2."))
                                                  .arg(apuntes)
                                                  .arg(dialogo.Texto(false)),
                                              ui::vbOKOnly + ui::vbInformation);
}

void ContabilidadSustituto::ConsolidarEmpresas(cConfigContabilidad&, bool& blnCancelar)
{
    // The four commands from here on only give the notice and report a cancel.
    NoDisponible("ConsolidarEmpresas");
    blnCancelar = true;
}

void ContabilidadSustituto::AsistenteCopiarDatos(cConfigContabilidad&, bool& blnCancelar, qint32)
{
    NoDisponible("AsistenteCopiarDatos");
    blnCancelar = true;
}

void ContabilidadSustituto::AsistenteExportar(cConfigContabilidad&, bool& blnCancelar)
{
    NoDisponible("AsistenteExportar");
    blnCancelar = true;
}

void ContabilidadSustituto::AsistenteImportar(cConfigContabilidad&, bool& blnCancelar)
{
    NoDisponible("AsistenteImportar");
    blnCancelar = true;
}

} // namespace addins

DUZ_EXPORTAR_COMPLEMENTO(addins::ContabilidadSustituto)
