/*
 * Drives the accounting add-ins through their capability interfaces against a real accounting
 * database in a temporary program folder, then checks the rows, tree nodes, messages and printed
 * rows that result. Dialogs the commands open are answered by a ColaDialogos queue, and message
 * boxes by answers queued on scriptedUi before each call, so each test must queue exactly the
 * answers its commands use, in the order they are asked. Failures are provoked with SQLite
 * triggers that RAISE(ABORT). The whole database file is then read back as bytes to show that a
 * refused or failed command wrote nothing. InformesContabilidadTest adds a company with two
 * entries and a report double, and CierreContableTest builds a euro year on top of it to close and
 * reopen.
 */
#include "ColaDialogos.h"

#include "addin_doubles/InstalarComplementos.h"
#include "core/cConfigContabilidad.h"
#include "comun/TraspasoEnlace.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cInformesContabilidad.h"
#include "platform/report/ControlInforme.h"
#include "platform/report/DobleControlInforme.h"
#include "support/DiscoLleno.h"
#include "support/ErrorNumber.h"
#include "support/ScopedEnv.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/VbError.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroDetalle.h"
#include "recorddialogs/DialogoRegistroEleccion.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace addinstest {
namespace {

using testsupport::scriptedUi;
using widgets::DialogoRegistro;

// The accounting stand-in installed in a program folder and loaded by class
// name as the program loads it, on the accounting database the program's
// own code made (with its default chart).
class ContabilidadSustitutoTest : public ::testing::Test {
protected:
    // The two accounting add-ins are installed in the folder before the database is opened and the
    // object is created from the context. Every test starts with pesetas as the working currency
    // unless it switches. Amounts such as "1.000 pesetas" in messages, and euro columns worked out
    // from pesetas, depend on that.
    void SetUp() override
    {
        ASSERT_TRUE(dobles::InstalarComplementos(carpeta.path(), {"NvContabilidad", "NvContabilidadInf"}));
        con = carpeta.abrir(BaseDatosPrograma::Contabilidad);
        contabilidad = addins::CrearObjeto<addins::cContabilidad>(Contexto());
        config.SetTrabajarConPesetas(true);
    }

    // What an add-in object of the test is given: the accounting database
    // is the only one the stand-ins use.
    addins::ContextoComplemento Contexto() { return {conLocal, conInformes, con, info}; }

    // Returns the first column of the first row as a 64-bit integer. Every COUNT, MAX and id
    // lookup of the tests goes through it, with positional placeholders taking valores in order.
    qint64 Numero(const QString& sql, const QList<db::Value>& valores = {})
    {
        return con.Query(sql, valores).value(0).toInt64();
    }
    // Overload for string literals, read as UTF-8 so that column names such as AñoEjercicio reach
    // SQLite intact.
    qint64 Numero(const char* sql, const QList<db::Value>& valores = {})
    {
        return Numero(QString::fromUtf8(sql), valores);
    }

    // A company made through the stand-in's own dialog.
    qint32 NuevaEmpresa(const char* nombre = "Parroquia San Pedro", const char* abreviatura = "sp",
                        const char* anio = "2024")
    {
        // The answer is queued before the command runs. The command opens the dialog while it
        // runs, and ColaDialogos answers it from the front of the queue.
        dialogos.Aceptar([=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("Nombre"), QString::fromUtf8(nombre));
            d.Rellenar(QStringLiteral("Abreviatura"), QString::fromUtf8(abreviatura));
            d.Rellenar(QStringLiteral("AñoEjercicio"), QString::fromUtf8(anio));
        });
        // Starts at -1 so a test can tell whether the command wrote it: a created company gives
        // its new IDEmpresa, and a cancelled one gives 0.
        qint32 id = -1;
        contabilidad->Capacidad<addins::IEmpresasContabilidad>().NuevaEmpresa(config, id);
        return id;
    }

    void Sql(const char* sentencia)
    {
        // Goes past db::Connection straight to SQLite, so statements such as CREATE TRIGGER, DROP
        // TRIGGER and bare INSERTs run exactly as given, and SQLite's error text is printed on
        // failure. The ASSERT only leaves this helper; the calling test goes on.
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(con.handle(), sentencia, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    QByteArray Bytes()
    {
        // Reads the whole accounting file. Comparing the bytes before and after a command shows
        // whether it committed any change at all.
        QFile f(carpeta.file(QStringLiteral("Contabilidad.mdb")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Rows of the company's chart: accounts, headings, links between them.
    std::array<qint64, 3> Plan(qint64 empresa)
    {
        // The third count joins each link to its heading and its account and requires both to
        // belong to the company. A link that crossed into another company's chart is left out, so
        // the three counts would then differ from the default chart's.
        return {Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ?", {empresa}),
                Numero("SELECT COUNT(*) FROM Estructura WHERE codEmpresa = ?", {empresa}),
                Numero("SELECT COUNT(*) FROM Rel_Estructura_Cuenta INNER JOIN Estructura "
                       "ON Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura "
                       "INNER JOIN Cuenta ON Rel_Estructura_Cuenta.codCuenta = Cuenta.IDCuenta "
                       "WHERE Estructura.codEmpresa = ? AND Cuenta.CodEmpresa = ?",
                       {empresa, empresa})};
    }

    std::array<qint64, 3> PlanPredeterminado()
    {
        // The three default tables that NuevaEmpresa copies from. Comparing them with Plan shows
        // whether a company received a full copy.
        return {Numero("SELECT COUNT(*) FROM Predet_Cuenta"), Numero("SELECT COUNT(*) FROM Predet_Estructura"),
                Numero("SELECT COUNT(*) FROM Predet_Rel_Estructura_Cuenta")};
    }

    // A sub-account made through its dialog; its id.
    qint64 NuevaSubcuenta(qint32 empresa, const char* codigo, const char* descripcion)
    {
        // Only Codigo and Descripcion are filled. The new row is then found by company and code,
        // so the code must be unique within the company for the lookup to return it.
        dialogos.Aceptar([=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("Codigo"), QString::fromUtf8(codigo));
            d.Rellenar(QStringLiteral("Descripcion"), QString::fromUtf8(descripcion));
        });
        // Starts true so that the expectation proves the saved dialog cleared it.
        bool cancelar = true;
        contabilidad->Capacidad<addins::ICuentasContabilidad>().NuevaSubcuenta(config, empresa, cancelar);
        EXPECT_FALSE(cancelar);
        return Numero("SELECT IDCuenta FROM Cuenta WHERE CodEmpresa = ? AND Codigo = ?", {empresa, QString::fromUtf8(codigo)});
    }

    // Queues an entry line's dialog and opens it from the entry's list.
    void Apunte(DialogoRegistro& asiento, const char* subcuenta, const char* debe, const char* haber)
    {
        // The line dialog is nested: Nuevo on detail 0 of the entry dialog opens it, so its answer
        // must be queued before that call. subcuenta is the combo's text, for example "5700001 -
        // Caja".
        dialogos.Aceptar([=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("CodCuenta"), QString::fromUtf8(subcuenta));
            d.Rellenar(QStringLiteral("Concepto"), QStringLiteral("Colecta"));
            // An empty string leaves that side of the line untouched. A line is either a debit or
            // a credit.
            if (*debe)
                d.Rellenar(QStringLiteral("CtdadDebe"), QString::fromUtf8(debe));
            if (*haber)
                d.Rellenar(QStringLiteral("CtdadHaber"), QString::fromUtf8(haber));
        });
        asiento.Detalle(0)->Nuevo();
    }

    QTreeWidgetItem* Nodo(QTreeWidget& arbol, const QString& clave)
    {
        // Walks every item of the tree and compares the key stored under Qt::UserRole in column 0.
        // Headings are keyed "e" plus their IDEstructura, accounts "c" plus their code. Returns
        // null when no item has the key.
        for (QTreeWidgetItemIterator it(&arbol); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == clave)
                return *it;
        }
        return nullptr;
    }

    QString ClaveEpigrafe(qint32 empresa, const char* codigo)
    {
        // A heading's tree key from its code. For example, a heading whose IDEstructura is 12
        // gives "e12".
        return QStringLiteral("e")
            + QString::number(Numero("SELECT IDEstructura FROM Estructura WHERE codEmpresa = ? AND CodigoEpigrafe = ?",
                                     {empresa, QString::fromUtf8(codigo)}));
    }

    void Seleccionar(QTreeWidget& arbol, const QString& clave)
    {
        // Clears the selection first so that only this node is selected, and also makes it the
        // current item. The heading and account commands act on what is selected in the tree.
        QTreeWidgetItem* nodo = Nodo(arbol, clave);
        ASSERT_TRUE(nodo) << clave.toStdString();
        arbol.clearSelection();
        arbol.setCurrentItem(nodo);
        nodo->setSelected(true);
    }

public:
    // Declared first so that it outlives the connections opened on its files, since members are
    // destroyed in reverse order of declaration.
    TempProgramFolder carpeta;
    db::Connection con;
    // Stays unopened unless a test opens it on the parish database. conInformes is never opened
    // here.
    db::Connection conLocal;
    db::Connection conInformes;
    PVAPI::cInfoConfiguracion info;
    // Created in SetUp through CrearObjeto, the way the program loads add-ins by class name.
    std::unique_ptr<addins::cContabilidad> contabilidad;
    // Carries the working currency and is passed to every command and report.
    cConfigContabilidad config;
    // Declared last, so it is destroyed first. Its destructor restores the previous dialog runner
    // and fails the test if any queued answer was never used, while the accounting object still
    // exists.
    ColaDialogos dialogos;
};

// ---- Companies ---------------------------------------------------------------

TEST_F(ContabilidadSustitutoTest, ANewCompanyStartsWithItsOwnCopyOfTheDefaultChart)
{
    // The default chart must hold 289 accounts, 68 headings and 156 links. The doubled counts
    // below are worked out from these numbers.
    ASSERT_EQ(PlanPredeterminado(), (std::array<qint64, 3>{289, 68, 156}));
    const qint32 primera = NuevaEmpresa();
    const qint32 segunda = NuevaEmpresa("Parroquia San Juan", "sj", "2024");
    ASSERT_GT(primera, 0);
    ASSERT_GT(segunda, primera);

    // Every link joins a heading and an account of its own company.
    EXPECT_EQ(Plan(primera), PlanPredeterminado());
    EXPECT_EQ(Plan(segunda), PlanPredeterminado());
    // Two companies of 156 links each make 312: each company got its own links, and no other link
    // was written.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Rel_Estructura_Cuenta"), 2 * 156);
    // All 2 × 289 = 578 copied accounts start with a budget of the text "0" in both currencies.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE PresupuestoTotal = '0' AND PresupuestoTotalEuros = '0'"),
              2 * 289);
    // Making two copies left the default tables as they were.
    EXPECT_EQ(PlanPredeterminado(), (std::array<qint64, 3>{289, 68, 156}));
    db::Recordset rs = con.Query(QStringLiteral("SELECT Abreviatura, AñoEjercicio, EjercicioCerrado, "
                                                "CodEmpresaAnterior, CodEmpresaSiguiente, CodGrupo FROM Empresa "
                                                "WHERE IDEmpresa = ?"),
                                 {primera});
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("sp"));
    EXPECT_EQ(rs.value(1).toInt64(), 2024);
    // Columns 2 to 5 (closed flag, previous year, next year and group) all start at 0 for a new
    // company.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(rs.value(i).toInt64(), 0) << i;
    // The natures the structure commands look up by caption are there.
    EXPECT_EQ(Numero("SELECT IDNaturaleza FROM Naturaleza WHERE Descripcion = 'Haber'"), 4);
}

TEST_F(ContabilidadSustitutoTest, ACancelledNewCompanyWritesNothing)
{
    dialogos.Cancelar();
    qint32 id = -1;
    contabilidad->Capacidad<addins::IEmpresasContabilidad>().NuevaEmpresa(config, id);
    // Cancelling writes 0 into id, which came in as -1, and writes no company or account.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Empresa"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta"), 0);
}

TEST_F(ContabilidadSustitutoTest, AFailedChartCopyLeavesNoCompanyBehind)
{
    // The trigger aborts the very first link insert. The company row and its accounts come before
    // any link can be written, so the empty tables afterwards show that everything was undone.
    Sql("CREATE TRIGGER falla AFTER INSERT ON Rel_Estructura_Cuenta BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // The failure is reported and the dialog stays open; the user then cancels it.
    dialogos.Anadir([](QDialog& dialogo) {
        auto& d = dynamic_cast<DialogoRegistro&>(dialogo);
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Parroquia"));
        d.Rellenar(QStringLiteral("Abreviatura"), QStringLiteral("p"));
        // The OK must be queued before Aceptar is pressed, because the failure message box appears
        // during that call.
        scriptedUi().queueAnswer(ui::vbOK);
        EXPECT_FALSE(d.Aceptar());
        return int(QDialog::Rejected);
    });
    qint32 id = -1;
    // The failure is handled inside the dialog: the command does not throw, leaves no transaction
    // open, and sets id to 0 as a cancel would.
    EXPECT_NO_THROW(contabilidad->Capacidad<addins::IEmpresasContabilidad>().NuevaEmpresa(config, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Empresa"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta"), 0);
    EXPECT_FALSE(con.InTransaction());
}

TEST_F(ContabilidadSustitutoTest, DeletingACompanyTakesOnlyItsOwnRowsAndUnchainsItsYears)
{
    const qint32 primera = NuevaEmpresa();
    const qint32 otra = NuevaEmpresa("Parroquia San Juan", "sj", "2024");
    // Closing primera first creates a third company, its next year, linked in both directions.
    // Deleting primera must break that link without touching the next year's chart.
    scriptedUi().queueAnswer(ui::vbYes);
    qint32 empresa = primera;
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, empresa));
    const qint64 siguiente = Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {primera});
    // Raw inserts with CodEmpresa 1 and CodCuenta 1 assume that primera is company 1 and owns
    // account 1 in the fresh database.
    Sql("INSERT INTO Asiento (CodEmpresa, Numero, Fecha) VALUES (1, 1, '20240105')");
    Sql("INSERT INTO Apunte (CodAsiento, CodCuenta, CtdadDebe) VALUES (1, 1, 100)");

    // Answered No: nothing goes.
    scriptedUi().queueAnswer(ui::vbNo);
    // Starts true, so the No answer must clear it. The question names the company by its
    // upper-case abbreviation and year.
    bool eliminada = true;
    contabilidad->Capacidad<addins::IEmpresasContabilidad>().EliminaEmpresa(config, empresa, eliminada);
    EXPECT_FALSE(eliminada);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("SP - 2024")));

    scriptedUi().queueAnswer(ui::vbYes);
    contabilidad->Capacidad<addins::IEmpresasContabilidad>().EliminaEmpresa(config, empresa, eliminada);
    EXPECT_TRUE(eliminada);
    // After Yes, the company's accounts, headings and links are gone, along with the entry and its
    // line. The other two companies keep full charts.
    EXPECT_EQ(Plan(primera), (std::array<qint64, 3>{0, 0, 0}));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte"), 0);
    EXPECT_EQ(Plan(otra), PlanPredeterminado());
    EXPECT_EQ(Plan(siguiente), PlanPredeterminado());
    // The next year no longer points back at the deleted company.
    EXPECT_EQ(Numero("SELECT CodEmpresaAnterior FROM Empresa WHERE IDEmpresa = ?", {siguiente}), 0);
}

// ---- The structure tree -------------------------------------------------------

TEST_F(ContabilidadSustitutoTest, TheTreeNestsHeadingsByCodeAndShowsTheirAccountsFirst)
{
    NuevaEmpresa();
    // A first company is made too, so a tree that mixed in its rows would fail the checks for each
    // key below.
    qint32 empresa = NuevaEmpresa("Parroquia San Juan", "sj", "2024");
    QTreeWidget arbol;
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::red);
    // Only the "epigrafe" image is given, and heading nodes must show it.
    const addins::ListaImagenes imagenes{{QStringLiteral("epigrafe"), QIcon(dibujo)}};
    // Nature 1 is the one whose tree has ACTIVO at the top.
    contabilidad->Capacidad<addins::IEstructuraContable>().CargarArbol(arbol, imagenes, 1, empresa);

    // "ACTIVO" alone at the top, with its two blocks and the total under it.
    ASSERT_EQ(arbol.topLevelItemCount(), 1);
    QTreeWidgetItem* activo = arbol.topLevelItem(0);
    EXPECT_EQ(activo->text(0), QStringLiteral("ACTIVO"));
    QStringList hijos;
    for (int i = 0; i < activo->childCount(); ++i)
        hijos << activo->child(i)->text(0);
    EXPECT_EQ(hijos, (QStringList{QStringLiteral("B) INMOVILIZADO"), QStringLiteral("D) ACTIVO CIRCULANTE"),
                                  QStringLiteral("TOTAL ACTIVO")}));
    EXPECT_FALSE(activo->icon(0).isNull());
    // After loading, only the top node is selected.
    EXPECT_EQ(arbol.selectedItems(), QList<QTreeWidgetItem*>{activo});

    // Every heading key names a heading of this company and nature; every
    // account key the code of an account of this company linked to its parent.
    int epigrafes = 0;
    int cuentas = 0;
    for (QTreeWidgetItemIterator it(&arbol); *it; ++it) {
        const QString clave = (*it)->data(0, Qt::UserRole).toString();
        // A heading key must be an IDEstructura of this company with nature 1. An account key must
        // be the code of this company's account linked to the parent heading, whose id is the
        // parent key without its "e".
        if (clave.startsWith(QLatin1Char('e'))) {
            ++epigrafes;
            EXPECT_EQ(Numero("SELECT COUNT(*) FROM Estructura WHERE IDEstructura = ? AND codEmpresa = ? "
                             "AND codNaturaleza = 1",
                             {clave.mid(1).toLongLong(), empresa}),
                      1)
                << clave.toStdString();
        } else {
            ++cuentas;
            ASSERT_TRUE(clave.startsWith(QLatin1Char('c'))) << clave.toStdString();
            const QString padre = (*it)->parent()->data(0, Qt::UserRole).toString();
            EXPECT_EQ(Numero("SELECT COUNT(*) FROM Rel_Estructura_Cuenta INNER JOIN Cuenta "
                             "ON Rel_Estructura_Cuenta.codCuenta = Cuenta.IDCuenta "
                             "WHERE Cuenta.Codigo = ? AND Cuenta.CodEmpresa = ? AND codEstructura = ?",
                             {clave.mid(1), empresa, padre.mid(1).toLongLong()}),
                      1)
                << clave.toStdString();
            // The parent's first child is an account. This holds only if each heading lists its
            // accounts before its sub-headings.
            EXPECT_EQ((*it)->parent()->child(0)->data(0, Qt::UserRole).toString().left(1), QStringLiteral("c"));
        }
    }
    // Each company has 23 headings of nature 1. The account nodes must equal the default links of
    // that nature, so none is missing or shown twice.
    EXPECT_EQ(epigrafes, 23);
    EXPECT_EQ(cuentas, Numero("SELECT COUNT(*) FROM Predet_Rel_Estructura_Cuenta INNER JOIN Predet_Estructura "
                              "ON codEstructura = IDEstructura WHERE codNaturaleza = 1"));

    // "Haber": its headings hang from "HABER" by their codes.
    contabilidad->Capacidad<addins::IEstructuraContable>().CargarArbol(arbol, imagenes, 4, empresa);
    ASSERT_EQ(arbol.topLevelItemCount(), 1);
    EXPECT_EQ(arbol.topLevelItem(0)->text(0), QStringLiteral("HABER"));
    EXPECT_EQ(arbol.topLevelItem(0)->childCount(), 8);

    // No company: an empty tree.
    qint32 ninguna = 0;
    // Company 0 empties the tree, including the nodes the earlier load put there.
    contabilidad->Capacidad<addins::IEstructuraContable>().CargarArbol(arbol, imagenes, 1, ninguna);
    EXPECT_EQ(arbol.topLevelItemCount(), 0);
}

// ---- Fiscal years ---------------------------------------------------------------

TEST_F(ContabilidadSustitutoTest, ClosingAYearMakesTheNextChainedWithTheChartAndReopeningKeepsIt)
{
    qint32 empresa = NuevaEmpresa();
    // A budget on account 10 lets the test check that the next year starts without it.
    con.Exec(QStringLiteral("UPDATE Cuenta SET PresupuestoTotal = '1000', PresupuestoTotalEuros = '6,01' "
                            "WHERE CodEmpresa = ? AND Codigo = '10'"),
             {empresa});
    // The close asks for confirmation first, and the Yes is queued before the call.
    scriptedUi().queueAnswer(ui::vbYes);
    qint32 seleccionada = empresa;
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, seleccionada));
    EXPECT_EQ(seleccionada, empresa);
    EXPECT_FALSE(con.InTransaction());

    const qint64 siguiente = Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa});
    ASSERT_GT(siguiente, empresa);
    // Stored as -1 when closed and 0 when open.
    EXPECT_EQ(Numero("SELECT EjercicioCerrado FROM Empresa WHERE IDEmpresa = ?", {empresa}), -1);
    db::Recordset rs = con.Query(QStringLiteral("SELECT Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado, "
                                                "CodEmpresaAnterior, CodEmpresaSiguiente FROM Empresa "
                                                "WHERE IDEmpresa = ?"),
                                 {siguiente});
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Parroquia San Pedro"));
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("sp"));
    // The next company keeps the name and abbreviation with the year one higher (2024 gives 2025).
    // It is not closed, points back at the closed year and has no next year of its own.
    EXPECT_EQ(rs.value(2).toInt64(), 2025);
    EXPECT_EQ(rs.value(3).toInt64(), 0);
    EXPECT_EQ(rs.value(4).toInt64(), empresa);
    EXPECT_EQ(rs.value(5).toInt64(), 0);
    // Its chart has the same three counts as the closed year's.
    EXPECT_EQ(Plan(siguiente), Plan(empresa));
    // Budgets belong to a year: the new one starts without them.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND PresupuestoTotal <> '0'", {siguiente}), 0);

    scriptedUi().queueAnswer(ui::vbYes);
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, seleccionada));
    EXPECT_EQ(Numero("SELECT EjercicioCerrado FROM Empresa WHERE IDEmpresa = ?", {empresa}), 0);
    // Reopening keeps CodEmpresaSiguiente, so a later close finds the same next year instead of
    // making another.
    EXPECT_EQ(Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa}), siguiente);
    EXPECT_FALSE(con.InTransaction());

    // Closed again, it goes on with the same next year, which gains the
    // sub-account opened meanwhile and keeps what it has of its own; a
    // third close adds nothing twice.
    NuevaSubcuenta(empresa, "5720009", "Banco abierto al reabrir");
    // A change made in the next year to an account it already has must survive later closes.
    con.Exec(QStringLiteral("UPDATE Cuenta SET Descripcion = 'Propia' WHERE CodEmpresa = ? AND Codigo = '10'"),
             {siguiente});
    // Run twice. The second close must add no duplicate sub-account and no third company, and the
    // account counts must stay equal.
    for (int vez = 0; vez < 2; ++vez) {
        scriptedUi().queueAnswer(ui::vbYes);
        ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, seleccionada));
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Empresa"), 2);
        EXPECT_EQ(Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa}), siguiente);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND Codigo = '5720009' AND "
                         "CodTipo_Cuenta = 2",
                         {siguiente}),
                  1);
        // Equal counts mean the closed year's accounts were merged into the next year without
        // doubles.
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ?", {siguiente}),
                  Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ?", {empresa}));
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND Descripcion = 'Propia'", {siguiente}), 1);
        scriptedUi().queueAnswer(ui::vbYes);
        ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, seleccionada));
    }
}

// With the parish database open, the institutions' link goes with the
// closed year to the next company and comes back when it is reopened, in
// the command's own transaction; a sub-account the receiving company lacks
// leaves that link empty and is told.
TEST_F(ContabilidadSustitutoTest, TheInstitutionsLinkFollowsTheYearItClosesAndReopens)
{
    // The institutions' link lives in the parish database, which is opened here on conLocal.
    conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    const qint32 empresa = NuevaEmpresa();
    const qint64 caja = NuevaSubcuenta(empresa, "5700001", "Caja");
    conLocal.Exec(QStringLiteral("INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa, CodSubcuentaCaja) "
                                 "VALUES (1, ?, ?)"),
                  {empresa, caja});
    // Reads the only link row: company, cash sub-account and group-7 bank sub-account, with -1 for
    // NULL so an empty field can be compared.
    const auto enlace = [this] {
        db::Recordset rs = conLocal.Execute(QStringLiteral(
            "SELECT CodEmpresa, CodSubcuentaCaja, CodSubcuentaGrupo7Banco FROM Contab_Enlace_Institucion"));
        return std::array<qint64, 3>{rs.value(0).toInt64(), rs.value(1).isNull() ? -1 : rs.value(1).toInt64(),
                                     rs.value(2).isNull() ? -1 : rs.value(2).toInt64()};
    };

    scriptedUi().queueAnswer(ui::vbYes);
    qint32 seleccionada = empresa;
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, seleccionada));
    const qint64 siguiente = Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa});
    const qint64 cajaSiguiente =
        Numero("SELECT IDCuenta FROM Cuenta WHERE CodEmpresa = ? AND Codigo = '5700001'", {siguiente});
    // After the close the link names the next company and that company's own 5700001, found by
    // code rather than by the closed year's id. The bank field stays empty.
    EXPECT_EQ(enlace(), (std::array<qint64, 3>{siguiente, cajaSiguiente, -1}));

    // A sub-account made only in the next year and linked there has no match in the earlier year.
    const qint64 legados = NuevaSubcuenta(qint32(siguiente), "7200009", "Legados");
    conLocal.Exec(QStringLiteral("UPDATE Contab_Enlace_Institucion SET CodSubcuentaGrupo7Banco = ?"), {legados});
    scriptedUi().queueAnswer(ui::vbYes);
    // Two answers: Yes to the reopen question, and OK to the notice that the link to the missing
    // code was emptied.
    scriptedUi().queueAnswer(ui::vbOK);
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, seleccionada));
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("La empresa SP - 2024 no tiene las subcuentas 7200009: esos enlaces han quedado vacíos y "
                             "hay que completarlos a mano."));
    // Back on the closed year with its own cash id. The bank field is emptied instead of pointing
    // at the next year's sub-account.
    EXPECT_EQ(enlace(), (std::array<qint64, 3>{empresa, caja, -1}));
    EXPECT_FALSE(con.InTransaction());
}

TEST_F(ContabilidadSustitutoTest, YearCommandsThatCannotRunSayWhyAndChangeNothing)
{
    // One open company, one forced closed by SQL, 0 for no company, and 999 for an id that does
    // not exist.
    qint32 abierta = NuevaEmpresa();
    qint32 cerrada = NuevaEmpresa("Parroquia San Juan", "sj", "2023");
    con.Exec(QStringLiteral("UPDATE Empresa SET EjercicioCerrado = True WHERE IDEmpresa = ?"), {cerrada});
    qint32 ninguna = 0;
    qint32 borrada = 999;
    // Taken before any command, so the final comparison covers all ten refusals.
    const QByteArray antes = Bytes();

    enum Orden { Cerrar, Abrir, Recalcular };
    struct Caso {
        Orden orden;
        qint32* empresa;
        int respuesta; // 0: no question
        const char* mensaje;
    } casos[] = {
        {Cerrar, &ninguna, 0, "¡No hay ninguna empresa seleccionada!"},
        {Abrir, &ninguna, 0, "¡No hay ninguna empresa seleccionada!"},
        {Recalcular, &ninguna, 0, "¡No hay ninguna empresa seleccionada!"},
        {Cerrar, &borrada, 0, "¡La empresa seleccionada ya no existe!"},
        {Abrir, &borrada, 0, "¡La empresa seleccionada ya no existe!"},
        {Cerrar, &cerrada, 0, "¡El ejercicio SJ - 2023 ya está cerrado!"},
        {Abrir, &abierta, 0, "¡El ejercicio SP - 2024 no está cerrado!"},
        {Recalcular, &cerrada, 0, "¡El ejercicio SJ - 2023 está cerrado: sus totales no se pueden cambiar!"},
        {Cerrar, &abierta, ui::vbNo, nullptr},
        {Abrir, &cerrada, ui::vbNo, nullptr},
    };
    // Each case must add exactly one message: either the refusal, answered OK, or the confirmation
    // question, answered No. In every case the command returns false and leaves the company
    // argument as it was.
    for (const Caso& caso : casos) {
        const qsizetype mensajes = scriptedUi().messages().size();
        if (caso.respuesta)
            scriptedUi().queueAnswer(caso.respuesta);
        else
            scriptedUi().queueAnswer(ui::vbOK);
        const qint32 antesEmpresa = *caso.empresa;
        bool respuesta = true;
        switch (caso.orden) {
        case Cerrar:
            respuesta =
                contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, *caso.empresa);
            break;
        case Abrir:
            respuesta =
                contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, *caso.empresa);
            break;
        case Recalcular:
            respuesta =
                contabilidad->Capacidad<addins::IHerramientasContabilidad>().RecalcularTotales(config, *caso.empresa);
            break;
        }
        EXPECT_FALSE(respuesta) << int(caso.orden) << " " << antesEmpresa;
        EXPECT_EQ(*caso.empresa, antesEmpresa);
        ASSERT_EQ(scriptedUi().messages().size(), mensajes + 1);
        if (caso.mensaje) {
            EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(caso.mensaje));
        }
    }
    // After all the refusals the file is the same byte for byte.
    EXPECT_EQ(Bytes(), antes);
}

// A failure in the middle of a close or a reopen (here a trigger that fails,
// as a full disk would) leaves the file exactly as it was.
TEST_F(ContabilidadSustitutoTest, AFailedCloseOrReopenLeavesTheDatabaseByteForByteUnchanged)
{
    qint32 empresa = NuevaEmpresa();
    // The fresh company has 156 links. The close's chart copy trips the trigger on its 45th link,
    // when the table reaches 201 rows, so the failure lands in the middle of the copy.
    Sql("CREATE TRIGGER falla AFTER INSERT ON Rel_Estructura_Cuenta "
        "WHEN (SELECT COUNT(*) FROM Rel_Estructura_Cuenta) > 200 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QByteArray antes = Bytes();
    scriptedUi().queueAnswer(ui::vbYes);
    // The failure comes out as vb::VbError. No transaction is left open, and both the file and the
    // single company are as they were before.
    EXPECT_THROW(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, empresa),
                 vb::VbError);
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(Bytes(), antes);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Empresa"), 1);

    Sql("DROP TRIGGER falla");
    scriptedUi().queueAnswer(ui::vbYes);
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, empresa));
    // After a successful close, this trigger makes the reopen fail on its first update of Empresa.
    Sql("CREATE TRIGGER falla AFTER UPDATE ON Empresa BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QByteArray cerrada = Bytes();
    scriptedUi().queueAnswer(ui::vbYes);
    EXPECT_THROW(contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, empresa),
                 vb::VbError);
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(Bytes(), cerrada);
}

TEST_F(ContabilidadSustitutoTest, RecalculatingTotalsWorksTheOtherCurrencyOutFromTheWorkingOne)
{
    qint32 empresa = NuevaEmpresa();
    con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha) VALUES (?, 1, '20240105')"), {empresa});
    const qint64 asiento = con.LastInsertId();
    // 1000 pesetas with a stale 99 in both euro columns. Recalculating in pesetas must rewrite
    // both from the pesetas: 1000 gives 6.01, and 0 gives 0.
    con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, CtdadDebe, CtdadHaber, CtdadDebeEuros, "
                            "CtdadHaberEuros) VALUES (?, 1, 1000, 0, 99, 99)"),
             {asiento});
    // A sub-account with a pesetas budget of "20000" and no euros. The recalculated text is
    // "120,20", with a comma and two decimals.
    con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, PresupuestoTotal, "
                            "PresupuestoTotalEuros) VALUES (?, 2, '5720001', 'Banco', '20000', '0')"),
             {empresa});

    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().RecalcularTotales(config, empresa));
    db::Recordset rs = con.Execute(QStringLiteral("SELECT CtdadDebeEuros, CtdadHaberEuros FROM Apunte"));
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 6.01);
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 0);
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT PresupuestoTotalEuros FROM Cuenta WHERE Codigo = '5720001'"))
                  .value(0)
                  .toString(),
              QStringLiteral("120,20"));
    EXPECT_FALSE(con.InTransaction());
}

// Entries are numbered again by date; a day's entries keep their order and
// another company's numbers are left alone. A closed year refuses.
TEST_F(ContabilidadSustitutoTest, RenumberingOrdersTheCompanysEntriesByDate)
{
    qint32 empresa = NuevaEmpresa();
    qint32 otra = NuevaEmpresa();
    const auto asiento = [&](qint32 codEmpresa, int numero, const char* fecha) {
        con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha) VALUES (?, ?, ?)"),
                 {codEmpresa, numero, QString::fromLatin1(fecha)});
    };
    // In IDAsiento order the numbers are 7 (1 March), then 3, 9 and 2, all on 5 January.
    asiento(empresa, 7, "20240301");
    asiento(empresa, 3, "20240105");
    asiento(empresa, 9, "20240105");
    asiento(empresa, 2, "20240105");
    asiento(otra, 40, "20240101");
    const auto numeros = [&](qint32 codEmpresa) {
        QList<qint64> n;
        for (db::Recordset rs = con.Query(
                 QStringLiteral("SELECT Numero FROM Asiento WHERE CodEmpresa = ? ORDER BY IDAsiento"), {codEmpresa});
             !rs.isEOF(); rs.MoveNext())
            n << rs.value(0).toInt64();
        return n;
    };

    QStringList avisos;
    // Each change notice's table names are joined with commas, so the test can see which tables a
    // renumbering announces.
    const db::ChangeNotifier::Subscription oyente =
        con.Changes().Subscribe([&avisos](const QStringList& tablas) { avisos << tablas.join(u','); });
    // Answering No leaves every number as it was and sends no notice.
    scriptedUi().queueAnswer(ui::vbNo);
    contabilidad->Capacidad<addins::IHerramientasContabilidad>().RenumerarAsientos(config, empresa);
    EXPECT_EQ(numeros(empresa), (QList<qint64>{7, 3, 9, 2}));
    EXPECT_TRUE(avisos.isEmpty());

    scriptedUi().queueAnswer(ui::vbYes);
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IHerramientasContabilidad>().RenumerarAsientos(config, empresa);
    // Ordered by date, then by old number within a day: 2, 3 and 9 on 5 January become 1, 2 and 3,
    // and the March entry becomes 4. Read in IDAsiento order that gives 4, 2, 3, 1.
    EXPECT_EQ(numeros(empresa), (QList<qint64>{4, 2, 3, 1}));
    EXPECT_EQ(numeros(otra), (QList<qint64>{40}));
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Asiento")}) << "the journal lists read the new numbers";

    con.Exec(QStringLiteral("UPDATE Empresa SET EjercicioCerrado = True WHERE IDEmpresa = ?"), {empresa});
    // With the year closed by SQL, the refusal message takes the queued OK.
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IHerramientasContabilidad>().RenumerarAsientos(config, empresa);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("está cerrado")));
}

// The institutions' link goes to the other company's sub-accounts of the
// same codes; one the receiving company lacks is left empty and told. From
// the menu (origin 0) the link is brought to the company after a question.
TEST_F(ContabilidadSustitutoTest, HandingTheLinkOverFollowsTheSubAccountCodes)
{
    // Two years of the same parish. Only the old one gets sub-account 7999001, so that part of the
    // link has nothing to follow.
    const qint32 vieja = NuevaEmpresa("Parroquia San Pedro", "sp", "2024");
    const qint32 nueva = NuevaEmpresa("Parroquia San Pedro", "sp", "2025");
    db::Connection local = carpeta.abrir(BaseDatosPrograma::Duzediv);
    const auto subcuenta = [&](qint32 empresa, const char* codigo) {
        return Numero("SELECT IDCuenta FROM Cuenta WHERE CodEmpresa = ? AND CodTipo_Cuenta = 2 AND Codigo = ?",
                      {empresa, QString::fromLatin1(codigo)});
    };
    // Both companies get a cash sub-account with the same code, so the link can find its match by
    // code.
    const QString caja = QStringLiteral("5700001");
    for (const qint32 empresa : {vieja, nueva})
        con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
                                "VALUES (?, 2, ?, 'Caja')"),
                 {empresa, caja});
    con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
                            "VALUES (?, 2, '7999001', 'Solo en la vieja')"),
             {vieja});
    const qint64 cajaVieja = subcuenta(vieja, caja.toLatin1().constData());
    // The institution's link uses the old cash and the code that only the old company has.
    local.Exec(QStringLiteral("INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa, CodSubcuentaCaja, "
                              "CodSubcuentaGrupo7Caja) VALUES (1, ?, ?, ?)"),
               {vieja, cajaVieja, subcuenta(vieja, "7999001")});
    // A Contab_Enlace_Padron row points at the same old cash, so it must follow the hand-over too.
    local.Exec(QStringLiteral("INSERT INTO Contab_Enlace_Padron (CodPadron, CodInstitucion, CodSubcuenta) "
                              "VALUES (5, 1, ?)"),
               {cajaVieja});
    // Company, cash, group-7 cash and the Contab_Enlace_Padron sub-account, with an empty string
    // where the field is NULL.
    const auto enlace = [&] {
        db::Recordset rs = local.Query(QStringLiteral("SELECT CodEmpresa, CodSubcuentaCaja, CodSubcuentaGrupo7Caja, "
                                                      "(SELECT CodSubcuenta FROM Contab_Enlace_Padron) "
                                                      "FROM Contab_Enlace_Institucion"),
                                       {});
        return QStringList {rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                            rs.value(3).toString()};
    };

    scriptedUi().queueAnswer(ui::vbOK);
    // Old to new, with the last argument false. It moves one institution and reports the missing
    // code in a box answered OK.
    EXPECT_EQ(traspaso_enlace::Traspasar(local, con, vieja, nueva, false), 1);
    const QString cajaNueva = QString::number(subcuenta(nueva, caja.toLatin1().constData()));
    // The Contab_Enlace_Padron sub-account follows to the new cash. The group-7 field is emptied.
    EXPECT_EQ(enlace(), (QStringList {QString::number(nueva), cajaNueva, QString(), cajaNueva}));
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("7999001")));
    EXPECT_FALSE(local.InTransaction());

    scriptedUi().queueAnswer(ui::vbNo);
    // Origin 0 with true brings the link to the given company after a question. No returns 0 and
    // leaves it with the new company.
    EXPECT_EQ(traspaso_enlace::Traspasar(local, con, 0, vieja, true), 0);
    EXPECT_EQ(enlace().first(), QString::number(nueva));

    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    // Yes, then OK: the link is back on the old company with its cash. The group-7 field, emptied
    // by the first hand-over, stays empty.
    EXPECT_EQ(traspaso_enlace::Traspasar(local, con, 0, vieja, true), 1);
    EXPECT_EQ(enlace(), (QStringList {QString::number(vieja), QString::number(cajaVieja), QString(),
                                      QString::number(cajaVieja)}));

    // Nothing linked elsewhere: said from the menu.
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_EQ(traspaso_enlace::Traspasar(local, con, 0, vieja, true), 0);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral("¡Ninguna institución")));
}

// The lines of one sub-account go to another of the same company; the
// dialog refuses the same one twice, and another company's lines stay.
TEST_F(ContabilidadSustitutoTest, MovingASubAccountsLinesTakesOnlyThisCompanys)
{
    qint32 empresa = NuevaEmpresa("Parroquia San Pedro", "sp", "2024");
    const qint32 otra = NuevaEmpresa("Parroquia San Pablo", "spa", "2024");
    const auto cuenta = [&](qint32 codEmpresa, const char* codigo) {
        con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
                                "VALUES (?, 2, ?, 'S')"),
                 {codEmpresa, QString::fromLatin1(codigo)});
        return con.LastInsertId();
    };
    const qint64 caja = cuenta(empresa, "5700001");
    const qint64 banco = cuenta(empresa, "5720001");
    const qint64 cajaOtra = cuenta(otra, "5700001");
    const auto apunte = [&](qint32 codEmpresa, qint64 subcuenta) {
        con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha) VALUES (?, 1, '20240105')"),
                 {codEmpresa});
        con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, CtdadDebe) VALUES (?, ?, 100)"),
                 {con.LastInsertId(), subcuenta});
    };
    apunte(empresa, caja);
    apunte(empresa, caja);
    // A line of another company that points at this company's sub-account
    // id is not this company's to move.
    apunte(otra, caja);
    apunte(otra, cajaOtra);

    // Chooses index 0 in the origin combo and the given index in the destination, presses Aceptar,
    // and returns the dialog's own result. The test relies on index 0 being the cash sub-account
    // and index 1 the bank.
    const auto elegir = [](int destino) {
        return [destino](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("cboOrigen"))->setCurrentIndex(0);
            d.findChild<QComboBox*>(QStringLiteral("cboDestino"))->setCurrentIndex(destino);
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    };
    // The same sub-account twice is refused and the dialog stays open.
    dialogos.Anadir(elegir(0));
    // Answers the refusal shown while Aceptar is pressed. The dialog is then not accepted, so
    // nothing moves.
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IHerramientasContabilidad>().MoverSubctaDiario(config, empresa);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡La subcuenta de destino debe ser otra!"));

    dialogos.Anadir(elegir(1));
    // Yes confirms the move, and OK answers the report of how many lines moved.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    contabilidad->Capacidad<addins::IHerramientasContabilidad>().MoverSubctaDiario(config, empresa);
    // Two lines of this company move to the bank. The other company's line on this company's cash
    // id stays, as does its line on its own cash: 2, 1 and 1.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte WHERE CodCuenta = ?", {banco}), 2);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte WHERE CodCuenta = ?", {caja}), 1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte WHERE CodCuenta = ?", {cajaOtra}), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral("Se han pasado 2 apuntes")));
    EXPECT_FALSE(con.InTransaction());
}

// ---- Chart: accounts and headings ------------------------------------------------

TEST_F(ContabilidadSustitutoTest, AccountsAreWrittenWithTheirKindAndLevelAndACodeIsNeverRepeated)
{
    qint32 empresa = NuevaEmpresa();
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Codigo"), QStringLiteral("6290"));
        d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Culto"));
    });
    bool cancelar = true;
    contabilidad->Capacidad<addins::ICuentasContabilidad>().NuevaCuenta(config, empresa, cancelar);
    EXPECT_FALSE(cancelar);
    db::Recordset rs = con.Query(QStringLiteral("SELECT CodTipo_Cuenta, Nivel, PresupuestoTotal FROM Cuenta "
                                                "WHERE CodEmpresa = ? AND Codigo = '6290'"),
                                 {empresa});
    ASSERT_FALSE(rs.isEOF());
    // A plain account is written as kind 1 with level 4 for the code 6290, and its budget as the
    // text "0".
    EXPECT_EQ(rs.value(0).toInt64(), 1);
    EXPECT_EQ(rs.value(1).toInt64(), 4);
    EXPECT_EQ(rs.value(2).toString(), QStringLiteral("0"));
    // A sub-account made through its own dialog is kind 2.
    const qint64 banco = NuevaSubcuenta(empresa, "5720001", "Banco");
    EXPECT_EQ(Numero("SELECT CodTipo_Cuenta FROM Cuenta WHERE IDCuenta = ?", {banco}), 2);

    // A code the company has (here one of the default chart), or one with
    // letters, is refused naming the field; the user then cancels.
    const struct {
        const char* codigo;
        const char* mensaje;
    } rechazos[] = {{"10", "¡Ya hay una cuenta con el código 10 en esta empresa!"},
                    {"57A", "¡«Código» sólo admite cifras!"},
                    // Under no account of the chart, or under one broken
                    // down into others it lies in none of: no heading
                    // would take it.
                    {"9990001", "¡Ninguna cuenta del plan empieza como la subcuenta 9990001: cree antes su cuenta o "
                                "corrija el código!"},
                    {"6289001", "¡La cuenta 628 se desglosa en 6280, 6281, 6282 y 6283, y la subcuenta 6289001 no "
                                "está en ninguna de ellas: no figuraría en ningún epígrafe de los balances! Cree antes "
                                "la cuenta de la que cuelga (6289) o corrija el código."}};
    // Each rejection is shown while the dialog stays open. The answer then cancels, so the command
    // reports cancelar as true.
    for (const auto& r : rechazos) {
        dialogos.Anadir([&r](QDialog& dialogo) {
            auto& d = dynamic_cast<DialogoRegistro&>(dialogo);
            d.Rellenar(QStringLiteral("Codigo"), QString::fromUtf8(r.codigo));
            d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Otra"));
            scriptedUi().queueAnswer(ui::vbOK);
            EXPECT_FALSE(d.Aceptar());
            EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(r.mensaje));
            return int(QDialog::Rejected);
        });
        contabilidad->Capacidad<addins::ICuentasContabilidad>().NuevaSubcuenta(config, empresa, cancelar);
        EXPECT_TRUE(cancelar);
    }
    // The refused duplicate leaves the default chart's single "10".
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND Codigo = '10'", {empresa}), 1);

    // An account with entry lines stays, refused before any question; one
    // without goes.
    Sql("INSERT INTO Asiento (CodEmpresa, Numero, Fecha) VALUES (1, 1, '20240105')");
    con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, CtdadDebe) VALUES (1, ?, 100)"), {banco});
    qint32 id = qint32(banco);
    // Only an OK is queued. The refusal must come before any confirmation question, or that
    // question would take this answer.
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::ICuentasContabilidad>().EliminarSubcuenta(config, empresa, id);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡La cuenta 5720001 no se puede eliminar: tiene apuntes!"));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE IDCuenta = ?", {banco}), 1);
    Sql("DELETE FROM Apunte");
    // With its lines gone, the same command asks, and on Yes deletes the sub-account.
    scriptedUi().queueAnswer(ui::vbYes);
    contabilidad->Capacidad<addins::ICuentasContabilidad>().EliminarSubcuenta(config, empresa, id);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE IDCuenta = ?", {banco}), 0);
}

TEST_F(ContabilidadSustitutoTest, HeadingsAreMadeUnderTheSelectedOneEditedAndDeletedInTheTree)
{
    qint32 empresa = NuevaEmpresa();
    QTreeWidget arbol;
    // No images are given, and the tree still loads. AB3 is one of nature 1's headings.
    contabilidad->Capacidad<addins::IEstructuraContable>().CargarArbol(arbol, {}, 1, empresa);
    Seleccionar(arbol, ClaveEpigrafe(empresa, "AB3"));

    // The new heading's code starts as the selected one's.
    dialogos.Aceptar([](DialogoRegistro& d) {
        EXPECT_EQ(d.Datos().Valor(QStringLiteral("CodigoEpigrafe")).toString(), QStringLiteral("AB3"));
        d.Rellenar(QStringLiteral("CodigoEpigrafe"), QStringLiteral("AB39"));
        d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("9. Templos"));
    });
    // Passed by reference, and both are stored with the new heading.
    qint32 documento = 1;
    qint32 naturaleza = 1;
    bool cancelar = true;
    contabilidad->Capacidad<addins::IEstructuraContable>().NuevoEpigrafe(config, arbol, empresa, documento, naturaleza,
                                                                         cancelar);
    EXPECT_FALSE(cancelar);
    db::Recordset rs = con.Query(QStringLiteral("SELECT IDEstructura, codDocumento, codNaturaleza, OrdenEpigrafe "
                                                "FROM Estructura WHERE codEmpresa = ? AND CodigoEpigrafe = 'AB39'"),
                                 {empresa});
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.value(1).toInt64(), 1);
    EXPECT_EQ(rs.value(2).toInt64(), 1);
    EXPECT_EQ(rs.value(3).toString(), QStringLiteral("3"));
    const QString clave = QStringLiteral("e") + rs.value(0).toString();
    QTreeWidgetItem* nodo = Nodo(arbol, clave);
    ASSERT_TRUE(nodo);
    // The new node hangs under AB3 and becomes the selection.
    EXPECT_EQ(nodo->parent()->data(0, Qt::UserRole).toString(), ClaveEpigrafe(empresa, "AB3"));
    EXPECT_TRUE(nodo->isSelected());

    // Assigning an account to it, then taking it away.
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        // The election list is searched by its shown text, which is code and description.
        EXPECT_TRUE(eleccion.Lista()->ElegirTexto(QStringLiteral("10 - CAPITAL")));
        eleccion.Usar();
        // After Usar, the dialog's result tells the command that an account was chosen.
        return eleccion.result();
    });
    // Acts on the selected node, the new heading.
    contabilidad->Capacidad<addins::IEstructuraContable>().AsignarCuenta(config, arbol, empresa, 1, cancelar);
    EXPECT_FALSE(cancelar);
    QTreeWidgetItem* cuenta = Nodo(arbol, QStringLiteral("c10"));
    ASSERT_TRUE(cuenta);
    EXPECT_EQ(cuenta->parent()->data(0, Qt::UserRole).toString(), clave);
    // The account node "c10" goes under the heading and becomes the selection.
    EXPECT_TRUE(cuenta->isSelected());
    scriptedUi().queueAnswer(ui::vbYes);
    // Yes confirms. The selected account is unlinked, leaving the heading with no child nodes and
    // no rows in Rel_Estructura_Cuenta.
    contabilidad->Capacidad<addins::IEstructuraContable>().DesasignarCuenta(config, arbol, empresa, 1);
    EXPECT_EQ(Nodo(arbol, clave)->childCount(), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Rel_Estructura_Cuenta WHERE codEstructura = ?", {clave.mid(1).toLongLong()}),
              0);

    // Edited: the tree shows the new text.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("9. Iglesias")); });
    contabilidad->Capacidad<addins::IEstructuraContable>().EditarEpigrafe(config, arbol, empresa, documento, cancelar);
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(Nodo(arbol, clave)->text(0), QStringLiteral("9. Iglesias"));

    // A heading with headings under it stays, refused before any question;
    // a leaf goes with its links.
    Seleccionar(arbol, ClaveEpigrafe(empresa, "AB3"));
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IEstructuraContable>().EliminarEpigrafe(config, arbol, empresa);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡El epígrafe AB3 no se puede eliminar: tiene otros epígrafes debajo!"));
    // AB32 has accounts but no sub-headings. Deleting it removes its node and its links, and the
    // selection moves to its parent AB3.
    const QString conCuentas = ClaveEpigrafe(empresa, "AB32");
    Seleccionar(arbol, conCuentas);
    ASSERT_GT(Nodo(arbol, conCuentas)->childCount(), 0);
    scriptedUi().queueAnswer(ui::vbYes);
    contabilidad->Capacidad<addins::IEstructuraContable>().EliminarEpigrafe(config, arbol, empresa);
    EXPECT_EQ(Nodo(arbol, conCuentas), nullptr);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Rel_Estructura_Cuenta WHERE codEstructura = ?", {conCuentas.mid(1).toLongLong()}),
              0);
    EXPECT_TRUE(Nodo(arbol, ClaveEpigrafe(empresa, "AB3"))->isSelected());

    // An account deleted from the tree leaves it.
    QStringList cuentas;
    // Collects the remaining account keys. Two are needed: one to delete and one to select
    // afterwards.
    for (QTreeWidgetItemIterator it(&arbol); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('c')))
            cuentas << (*it)->data(0, Qt::UserRole).toString();
    }
    ASSERT_GE(cuentas.size(), 2);
    Seleccionar(arbol, cuentas[0]);
    // The account's id is looked up from the key without its "c", within this company.
    qint32 idCuenta =
        qint32(Numero("SELECT IDCuenta FROM Cuenta WHERE CodEmpresa = ? AND Codigo = ?", {empresa, cuentas[0].mid(1)}));
    scriptedUi().queueAnswer(ui::vbYes);
    // Passing the tree makes the command remove the node as well as the row.
    contabilidad->Capacidad<addins::ICuentasContabilidad>().EliminarCuenta(config, empresa, idCuenta, &arbol);
    EXPECT_EQ(Nodo(arbol, cuentas[0]), nullptr);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE IDCuenta = ?", {idCuenta}), 0);

    // Commands on a heading with an account selected say what to select.
    Seleccionar(arbol, cuentas[1]);
    // With an account selected, EditarEpigrafe refuses with a message and reports itself
    // cancelled.
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IEstructuraContable>().EditarEpigrafe(config, arbol, empresa, documento, cancelar);
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡Seleccione un epígrafe en el árbol!"));
}

// ---- Journal entries, predefined entries, budgets ------------------------------------

TEST_F(ContabilidadSustitutoTest, AnEntryIsWrittenWithItsLinesInBothCurrenciesAndNeverWithoutLines)
{
    qint32 empresa = NuevaEmpresa();
    NuevaSubcuenta(empresa, "5700001", "Caja");
    NuevaSubcuenta(empresa, "7820001", "Colectas");

    // No lines: said, and the dialog comes back with what was typed, so
    // cancelling it asks before that is lost; No keeps it open.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("05/01/2024")); });
    // The first answer presses Aceptar with only a date. The missing-lines message brings the
    // dialog back, and this second answer handles that second opening.
    dialogos.Anadir([](QDialog& d) {
        auto& registro = dynamic_cast<DialogoRegistro&>(d);
        registro.show();
        // The reopened dialog still holds the typed date, so it reports changes and a reject asks
        // before discarding.
        EXPECT_TRUE(registro.HayCambios());
        scriptedUi().queueAnswer(ui::vbNo);
        registro.reject();
        EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¿Desea descartar los cambios?"));
        EXPECT_TRUE(registro.isVisible());
        scriptedUi().queueAnswer(ui::vbYes);
        registro.reject();
        EXPECT_FALSE(registro.isVisible());
        return int(QDialog::Rejected);
    });
    // Answers the missing-lines message. The two discard questions are answered from inside the
    // dialog answer.
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    const auto& mensajes = scriptedUi().messages();
    ASSERT_GE(mensajes.size(), 3);
    // The messages come in this order: missing lines, then the two discard questions. So the
    // missing-lines message is third from last.
    EXPECT_EQ(mensajes.at(mensajes.size() - 3).text, QStringLiteral("¡El asiento debe tener al menos un apunte!"));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento"), 0);

    // Out of balance: asked; No goes back to the dialog, which keeps what was typed.
    dialogos.Aceptar([this](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("05/01/2024"));
        Apunte(d, "5700001 - Caja", "1000", "");
        Apunte(d, "7820001 - Colectas", "", "900");
        // Queued from inside the answer, so it handles the dialog as it reopens after No, and
        // checks that both lines were kept.
        dialogos.Aceptar([](DialogoRegistro& otra) { EXPECT_EQ(otra.Datos().Filas(0), 2); });
    });
    // No to the first imbalance question, Yes to the one asked when the reopened dialog is
    // accepted.
    scriptedUi().queueAnswers({ui::vbNo, ui::vbYes});
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    // The second-to-last message is the question answered No. Its amounts use a point for
    // thousands: 1.000 against 900.
    EXPECT_TRUE(scriptedUi().messages().at(scriptedUi().messages().size() - 2).text.startsWith(
        QStringLiteral("El asiento está descuadrado: el Debe suma 1.000 y el Haber 900 pesetas.")));

    db::Recordset asiento = con.Execute(QStringLiteral("SELECT IDAsiento, Numero, Fecha, ConceptoAsiento FROM Asiento"));
    ASSERT_FALSE(asiento.isEOF());
    // The first entry is number 1. The date typed as 05/01/2024 is stored as 20240105, and the
    // concept "Colecta" was typed only on the lines.
    EXPECT_EQ(asiento.value(1).toInt64(), 1);
    EXPECT_EQ(asiento.value(2).toString(), QStringLiteral("20240105"));
    EXPECT_EQ(asiento.value(3).toString(), QStringLiteral("Colecta"));
    db::Recordset lineas = con.Query(QStringLiteral("SELECT CtdadDebe, CtdadHaber, CtdadDebeEuros, CtdadHaberEuros "
                                                    "FROM Apunte WHERE CodAsiento = ? ORDER BY IDApunte"),
                                     {asiento.value(0)});
    ASSERT_FALSE(lineas.isEOF());
    EXPECT_DOUBLE_EQ(lineas.value(0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(lineas.value(1).toDouble(), 0);
    // The euro columns are worked out from pesetas: 1000 gives 6.01, and 900 gives 5.41.
    EXPECT_DOUBLE_EQ(lineas.value(2).toDouble(), 6.01);
    EXPECT_DOUBLE_EQ(lineas.value(3).toDouble(), 0);
    lineas.MoveNext();
    EXPECT_DOUBLE_EQ(lineas.value(1).toDouble(), 900);
    EXPECT_DOUBLE_EQ(lineas.value(3).toDouble(), 5.41);

    // A balanced one in euros asks nothing; its number follows.
    config.SetTrabajarConPesetas(false);
    dialogos.Aceptar([this](DialogoRegistro& d) {
        Apunte(d, "5700001 - Caja", "12,5", "");
        Apunte(d, "7820001 - Colectas", "", "12,50");
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    EXPECT_EQ(Numero("SELECT MAX(Numero) FROM Asiento"), 2);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte"), 4);
    // Its pesetas are worked out from euros: 12.5 × 166.386 = 2079.825, stored as 2080.
    EXPECT_EQ(Numero("SELECT SUM(CtdadDebe) FROM Apunte INNER JOIN Asiento ON CodAsiento = IDAsiento WHERE Numero = 2"),
              2080);
}

TEST_F(ContabilidadSustitutoTest, AClosedYearShowsItsEntriesAndRefusesEveryChange)
{
    qint32 empresa = NuevaEmpresa();
    NuevaSubcuenta(empresa, "5700001", "Caja");
    // Two lines on the same sub-account balance the entry.
    dialogos.Aceptar([this](DialogoRegistro& d) {
        Apunte(d, "5700001 - Caja", "100", "");
        Apunte(d, "5700001 - Caja", "", "100");
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    // An open year's entry goes with its lines.
    qint32 id = qint32(Numero("SELECT IDAsiento FROM Asiento"));
    // In an open year a single Yes deletes the entry and both its lines, after a question that
    // names its number.
    scriptedUi().queueAnswer(ui::vbYes);
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().EliminarAsiento(config, id);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¿Desea eliminar el asiento número 1 con todos sus apuntes?"));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Apunte"), 0);

    dialogos.Aceptar([this](DialogoRegistro& d) {
        Apunte(d, "5700001 - Caja", "100", "");
        Apunte(d, "5700001 - Caja", "", "100");
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    id = qint32(Numero("SELECT IDAsiento FROM Asiento"));
    con.Exec(QStringLiteral("UPDATE Empresa SET EjercicioCerrado = True WHERE IDEmpresa = ?"), {empresa});
    // Taken after closing the year by SQL. The three commands below must leave these bytes
    // unchanged.
    const QByteArray antes = Bytes();
    const QString cerrado = QStringLiteral(
        "¡El ejercicio de esta empresa está cerrado: sus asientos no se pueden crear, cambiar ni eliminar!");

    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsiento(config, empresa);
    EXPECT_EQ(scriptedUi().lastMessage().text, cerrado);
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().EliminarAsiento(config, id);
    EXPECT_EQ(scriptedUi().lastMessage().text, cerrado);
    // On a closed year the dialog still opens, but read-only: it has no Aceptar button and shows
    // the two lines.
    dialogos.Anadir([](QDialog& d) {
        auto& registro = dynamic_cast<DialogoRegistro&>(d);
        EXPECT_EQ(registro.BotonAceptar(), nullptr);
        EXPECT_EQ(registro.Datos().Filas(0), 2);
        return int(QDialog::Rejected);
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().EditarAsiento(config, id);
    EXPECT_EQ(Bytes(), antes);

    // Closed by another workstation while the dialog was open: refused at the write.
    con.Exec(QStringLiteral("UPDATE Empresa SET EjercicioCerrado = False WHERE IDEmpresa = ?"), {empresa});
    // The year is closed from inside the answer, after the command has read it as open, so the
    // refusal comes at the write.
    dialogos.Aceptar([this, empresa](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("ConceptoAsiento"), QStringLiteral("Cambiado"));
        con.Exec(QStringLiteral("UPDATE Empresa SET EjercicioCerrado = True WHERE IDEmpresa = ?"), {empresa});
    });
    // The refused write brings the dialog back, and this queued cancel closes it.
    dialogos.Cancelar();
    scriptedUi().queueAnswer(ui::vbOK);
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().EditarAsiento(config, id);
    EXPECT_EQ(scriptedUi().lastMessage().text, cerrado);
    // The new concept was not written.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE ConceptoAsiento = 'Cambiado'"), 0);
}

TEST_F(ContabilidadSustitutoTest, APredefinedEntryNeedsALine)
{
    qint32 empresa = NuevaEmpresa();
    NuevaSubcuenta(empresa, "5700001", "Caja");
    // Given a name but no lines: Aceptar is refused with a message, and the answer then cancels.
    dialogos.Anadir([](QDialog& dialogo) {
        auto& d = dynamic_cast<DialogoRegistro&>(dialogo);
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Colecta dominical"));
        scriptedUi().queueAnswer(ui::vbOK);
        EXPECT_FALSE(d.Aceptar());
        EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡El asiento predefinido debe tener al menos un apunte!"));
        return int(QDialog::Rejected);
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsientoPredefinido(config, empresa);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM AsientoPredefinido"), 0);

    dialogos.Aceptar([this](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Colecta dominical"));
        Apunte(d, "5700001 - Caja", "100", "");
    });
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoAsientoPredefinido(config, empresa);
    // Exactly one predefined entry of this company, with its one line.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM AsientoPredefinido INNER JOIN ApuntePredefinido "
                     "ON IDAsientoPredefinido = CodAsientoPredefinido WHERE codEmpresa = ?",
                     {empresa}),
              1);
}

TEST_F(ContabilidadSustitutoTest, ABudgetIsStoredAsTextInBothCurrenciesAndZeroMeansNone)
{
    qint32 empresa = NuevaEmpresa();
    const qint64 caja = NuevaSubcuenta(empresa, "5700001", "Caja");
    const qint64 banco = NuevaSubcuenta(empresa, "5720001", "Banco");
    // For each case: the working currency, the sub-account, its text in the election list, what is
    // typed, and the two texts stored. 1250 pesetas gives 7,51 euros; 10,5 euros gives 1747
    // pesetas and is stored as "10,50".
    const struct {
        bool pesetas;
        qint64 subcuenta;
        const char* elegida;
        const char* tecleado;
        const char* pesetasGuardadas;
        const char* eurosGuardados;
    } casos[] = {{true, caja, "5700001 - Caja", "1250", "1250", "7,51"},
                 {false, banco, "5720001 - Banco", "10,5", "1747", "10,50"}};
    for (const auto& c : casos) {
        config.SetTrabajarConPesetas(c.pesetas);
        // NuevoPresupuesto first opens an election of sub-accounts and then the record dialog for
        // the chosen one. The answers are queued in that order.
        dialogos.Anadir([&c](QDialog& d) {
            auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
            EXPECT_TRUE(eleccion.Lista()->ElegirTexto(QString::fromUtf8(c.elegida)));
            eleccion.Usar();
            return eleccion.result();
        });
        dialogos.Aceptar([&c](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("PresupuestoTotal"), QString::fromUtf8(c.tecleado));
        });
        contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoPresupuesto(config, empresa);
        db::Recordset rs = con.Query(
            QStringLiteral("SELECT PresupuestoTotal, PresupuestoTotalEuros FROM Cuenta WHERE IDCuenta = ?"), {c.subcuenta});
        EXPECT_EQ(rs.value(0).toString(), QString::fromUtf8(c.pesetasGuardadas));
        EXPECT_EQ(rs.value(1).toString(), QString::fromUtf8(c.eurosGuardados));
    }
    // The budget list's filter sees both.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE CodTipo_Cuenta=2 AND CodEmpresa = ? AND PresupuestoTotal <> '0' "
                     "AND CCur(PresupuestoTotalEuros) > 0",
                     {empresa}),
              2);

    // Every sub-account has one now.
    scriptedUi().queueAnswer(ui::vbOK);
    // With both sub-accounts budgeted, the command opens no dialog and says so.
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().NuevoPresupuesto(config, empresa);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡No hay ninguna subcuenta sin presupuesto en esta empresa!"));

    qint32 id = qint32(caja);
    scriptedUi().queueAnswer(ui::vbYes);
    // Deleting a budget sets both texts back to "0", which means no budget.
    contabilidad->Capacidad<addins::IRegistrosContabilidad>().EliminarPresupuesto(config, id);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Cuenta WHERE IDCuenta = ? AND PresupuestoTotal = '0' "
                     "AND PresupuestoTotalEuros = '0'",
                     {caja}),
              1);
}

// ---- Accounting reports ------------------------------------------------------------

class InformesContabilidadTest : public ContabilidadSustitutoTest {
protected:
    // Adds a report object made from the same context, a company with cash and collections
    // sub-accounts, two entries of 1000 and 500 pesetas, and a budget of 3000 on collections.
    void SetUp() override
    {
        ContabilidadSustitutoTest::SetUp();
        informes = addins::CrearObjeto<addins::cInformesContabilidad>(Contexto());
        empresa = NuevaEmpresa();
        caja = NuevaSubcuenta(empresa, "5700001", "Caja");
        colectas = NuevaSubcuenta(empresa, "7820001", "Colectas");
        Asiento(1, "20240105", caja, 1000, colectas, 1000);
        Asiento(2, "20240112", caja, 500, colectas, 500);
        con.Exec(QStringLiteral("UPDATE Cuenta SET PresupuestoTotal = '3000', PresupuestoTotalEuros = '18,03' "
                                "WHERE IDCuenta = ?"),
                 {colectas});
    }

    // Two lines, a debit on one sub-account and a credit on another, in pesetas only. The euro
    // columns get no value from this insert.
    void Asiento(int numero, const char* fecha, qint64 debe, double importeDebe, qint64 haber, double importeHaber)
    {
        con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha, ConceptoAsiento) VALUES (?, ?, ?, 'Colecta')"),
                 {empresa, numero, QString::fromUtf8(fecha)});
        const qint64 id = con.LastInsertId();
        con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, Concepto, CtdadDebe, CtdadHaber) "
                                "VALUES (?, ?, 'Colecta', ?, 0)"),
                 {id, debe, importeDebe});
        con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, Concepto, CtdadDebe, CtdadHaber) "
                                "VALUES (?, ?, 'Colecta', 0, ?)"),
                 {id, haber, importeHaber});
    }

    // The work table's rows of the last print: kind, code, description and amounts joined by "|".
    QStringList Filas()
    {
        // Kind 1 heads a group, 0 is a line and 2 is a total, as the expected rows show. A missing
        // value leaves an empty field between two bars.
        QStringList filas;
        for (const auto& fila : control.ultima().filas(QStringLiteral("InformeContabilidad"))) {
            QStringList valores;
            for (const char* c : {"Tipo", "Codigo", "Descripcion", "Importe1", "Importe2", "Importe3"})
                valores << fila.value(QString::fromUtf8(c)).toString();
            filas << valores.join(QLatin1Char('|'));
        }
        return filas;
    }

public:
    std::unique_ptr<addins::cInformesContabilidad> informes;
    dobles::DobleControlInforme control;
    qint32 empresa = 0;
    qint64 caja = 0;
    qint64 colectas = 0;
};

TEST_F(InformesContabilidadTest, TheJournalTheLedgerAndTheBalancesAreWorkedOutFromTheEntries)
{
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirLibroDiario(control, config, empresa);
    EXPECT_EQ(control.ultima().plantilla, QStringLiteral("\\infCO_Contabilidad.rpt"));
    EXPECT_TRUE(control.ultima().formulas.values().contains(QStringLiteral("Titulo='Libro diario'")));
    // PtsEur=0 marks pesetas. In euros it becomes 2, as the end of the test checks.
    EXPECT_TRUE(control.ultima().formulas.values().contains(QStringLiteral("PtsEur=0")));
    EXPECT_EQ(Filas(), (QStringList{QStringLiteral("1||Asiento nº 1 - 05/01/2024 - Colecta|||"),
                                    QStringLiteral("0|5700001|Colecta|1000||"),
                                    QStringLiteral("0|7820001|Colecta||1000|"),
                                    QStringLiteral("1||Asiento nº 2 - 12/01/2024 - Colecta|||"),
                                    QStringLiteral("0|5700001|Colecta|500||"),
                                    QStringLiteral("0|7820001|Colecta||500|"),
                                    QStringLiteral("2||Total|1500|1500|")}));

    informes->Capacidad<addins::IInformesContabilidad>().ImprimirLibroMayor(control, config, empresa);
    // The ledger's last column is a running balance: 1000, then 1000 + 500 = 1500.
    EXPECT_EQ(Filas().mid(0, 3), (QStringList{QStringLiteral("1||5700001 - Caja|||"), QStringLiteral("0|1|Colecta|1000||1000"),
                                              QStringLiteral("0|2|Colecta|500||1500")}));

    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSumasySaldos(control, config, empresa);
    // Cash shows 1500 debit, collections 1500 credit with a balance of -1500, and the totals
    // balance at 0.
    EXPECT_EQ(Filas(), (QStringList{QStringLiteral("0|5700001|Caja|1500|0|1500"),
                                    QStringLiteral("0|7820001|Colectas|0|1500|-1500"),
                                    QStringLiteral("2||Total|1500|1500|0")}));

    informes->Capacidad<addins::IInformesContabilidad>().ImprimirPresupuestoAnual(control, config, empresa);
    // A budget of 3000 against 1500 collected in the year.
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("0|7820001|Colectas|3000|1500|1500")});

    // The balance sheet adds each heading's accounts and sub-headings; totals follow their formulas.
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSituacion(control, config, empresa);
    QHash<QString, QString> importes;
    // Heading code, then the amount in column 3.
    for (const QString& fila : Filas())
        importes.insert(fila.section(QLatin1Char('|'), 1, 1), fila.section(QLatin1Char('|'), 3, 3));
    EXPECT_EQ(importes.value(QStringLiteral("AD6")), QStringLiteral("1500"));
    EXPECT_EQ(importes.value(QStringLiteral("AD")), QStringLiteral("1500"));
    EXPECT_EQ(importes.value(QStringLiteral("AE")), QStringLiteral("1500"));
    // AB holds no account with entries, so it stays at 0.
    EXPECT_EQ(importes.value(QStringLiteral("AB")), QStringLiteral("0"));

    // In euros the euro columns are read.
    config.SetTrabajarConPesetas(false);
    // The euro columns are a hundredth of the pesetas, so cash reads 1500 / 100 = 15.
    con.Exec(QStringLiteral("UPDATE Apunte SET CtdadDebeEuros = CtdadDebe / 100, CtdadHaberEuros = CtdadHaber / 100"));
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSumasySaldos(control, config, empresa);
    EXPECT_EQ(Filas().first(), QStringLiteral("0|5700001|Caja|15|0|15"));
    EXPECT_TRUE(control.ultima().formulas.values().contains(QStringLiteral("PtsEur=2")));
}

// A sub-account an older chart holds under no heading's account (6290001
// where 629 is broken into 6293…6299) is not left out of the profit and
// loss unsaid: it is listed apart with its balance; the headings' own stay.
TEST_F(InformesContabilidadTest, ASubAccountUnderNoHeadingIsListedApartInTheProfitAndLoss)
{
    // A level-7 sub-account inserted straight into the table.
    con.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, Nivel, "
                            "PresupuestoTotal, PresupuestoTotalEuros) VALUES (?, 2, '6290001', 'Flores', 7, '0', '0')"),
             {empresa});
    // Entry 3: 4025 on flowers against cash.
    Asiento(3, "20240120", con.LastInsertId(), 4025, caja, 4025);
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalancePYG(control, config, empresa);
    const QStringList filas = Filas();
    ASSERT_GE(filas.size(), 3);
    EXPECT_TRUE(filas[filas.size() - 3].startsWith(QStringLiteral("1||Subcuentas que no están en ningún epígrafe")))
        << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[filas.size() - 2], QStringLiteral("0|6290001|Flores|4025||"));
    // The result counts it: 1.500 of collections less 4.025 of flowers.
    EXPECT_EQ(filas.last(), QStringLiteral("2||Resultado del ejercicio (beneficio; pérdida si es negativo)|-2525||"));
    EXPECT_EQ(filas.filter(QStringLiteral("|5700001|")), QStringList{}) << "the cash is no profit and loss account";

    // Assigned to no heading but summed under one: nothing apart.
    con.Exec(QStringLiteral("UPDATE Cuenta SET Codigo = '6293001' WHERE Codigo = '6290001'"));
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalancePYG(control, config, empresa);
    EXPECT_EQ(Filas().filter(QStringLiteral("ningún epígrafe")), QStringList{});
}

// A small company's year as Spanish accounting keeps it: an opening of
// 6.000 (1.000 cash, 5.000 bank), two expenses and an income. Its balance
// sheet agrees during the year and after the close, which regularizes the
// result into 129 and opens the next year with the closing balances;
// reopening takes back only what the close wrote, and closing again writes
// it afresh.
class CierreContableTest : public InformesContabilidadTest {
protected:
    // Runs the parent set-up, whose company and pesetas entries stay in the file. It then makes a
    // 2026 company worked in euros and points empresa at it. cuentas maps each code to its new id.
    void SetUp() override
    {
        InformesContabilidadTest::SetUp();
        config.SetTrabajarConPesetas(false);
        empresa = NuevaEmpresa("Parroquia San Pablo", "spa", "2026");
        for (const auto& [codigo, descripcion] : {std::pair{"5700001", "Caja"}, {"5720001", "Banco"},
                                                   {"1000001", "Fondo social"}, {"6220001", "Reparaciones"},
                                                   {"6250001", "Seguros"}, {"7820001", "Colectas"}})
            cuentas[codigo] = NuevaSubcuenta(empresa, codigo, descripcion);
        // Opening of 6000 (1000 cash, 5000 bank) against the fund; 40.25 of repairs paid from
        // cash; 120.10 of insurance paid from the bank; 300 of collections into cash.
        Escribir(empresa, 1, "20260101", {{"5700001", 1000, 0}, {"5720001", 5000, 0}, {"1000001", 0, 6000}});
        Escribir(empresa, 2, "20260210", {{"6220001", 40.25, 0}, {"5700001", 0, 40.25}});
        Escribir(empresa, 3, "20260315", {{"6250001", 120.10, 0}, {"5720001", 0, 120.10}});
        Escribir(empresa, 4, "20260405", {{"5700001", 300, 0}, {"7820001", 0, 300}});
    }

    struct Linea {
        const char* codigo;
        double debe;
        double haber;
    };

    // An entry typed in euros, its pesetas as the entry dialog works them out.
    void Escribir(qint64 enEmpresa, int numero, const char* fecha, std::initializer_list<Linea> lineas)
    {
        con.Exec(QStringLiteral("INSERT INTO Asiento (CodEmpresa, Numero, Fecha, ConceptoAsiento) VALUES (?, ?, ?, 'A mano')"),
                 {enEmpresa, numero, QString::fromUtf8(fecha)});
        const qint64 id = con.LastInsertId();
        // Pesetas are the euros × 166.386, rounded: 40.25 gives 6697, 120.10 gives 19983 and 300
        // gives 49916.
        for (const Linea& l : lineas)
            con.Exec(QStringLiteral("INSERT INTO Apunte (CodAsiento, CodCuenta, Concepto, CtdadDebe, CtdadHaber, "
                                    "CtdadDebeEuros, CtdadHaberEuros) VALUES (?, (SELECT IDCuenta FROM Cuenta WHERE "
                                    "CodEmpresa = ? AND Codigo = ?), 'A mano', ?, ?, ?, ?)"),
                     {id, enEmpresa, QString::fromUtf8(l.codigo), std::round(l.debe * 166.386),
                      std::round(l.haber * 166.386), l.debe, l.haber});
    }

    // Amount columns of the last print by code (a heading's code, or the
    // description of a line without one).
    QHash<QString, QString> Importes(int columna = 3)
    {
        QHash<QString, QString> importes;
        for (const QString& fila : Filas()) {
            const QString codigo = fila.section(u'|', 1, 1);
            importes.insert(codigo.isEmpty() ? fila.section(u'|', 2, 2) : codigo, fila.section(u'|', columna, columna));
        }
        return importes;
    }

    // The balance sheet's two totals and its result heading.
    std::array<QString, 3> Balance(qint32 deEmpresa)
    {
        informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSituacion(control, config, deEmpresa);
        const auto importes = Importes();
        return {importes.value(QStringLiteral("AE")), importes.value(QStringLiteral("PG")),
                importes.value(QStringLiteral("PA6"))};
    }

    QString Resultado(qint32 deEmpresa)
    {
        informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalancePYG(control, config, deEmpresa);
        const QStringList filas = Filas();
        EXPECT_TRUE(filas.last().startsWith(QStringLiteral("2||Resultado del ejercicio"))) << filas.join(u'\n').toStdString();
        // The result is column 3 of the last row, which must be the result line.
        return filas.last().section(u'|', 3, 3);
    }

    // Each sub-account's debit balance in the company (euros; pesetas).
    QMap<QString, double> Saldos(qint64 deEmpresa, bool pesetas = false)
    {
        QMap<QString, double> saldos;
        for (db::Recordset rs = con.Query(QStringLiteral("SELECT Cuenta.Codigo, SUM(%1) FROM Apunte INNER JOIN Asiento "
                                                         "ON CodAsiento = IDAsiento INNER JOIN Cuenta ON CodCuenta = "
                                                         "IDCuenta WHERE Asiento.CodEmpresa = ? GROUP BY Cuenta.Codigo")
                                              .arg(pesetas ? QStringLiteral("CtdadDebe - CtdadHaber")
                                                           : QStringLiteral("CtdadDebeEuros - CtdadHaberEuros")),
                                          {deEmpresa});
             !rs.isEOF(); rs.MoveNext()) {
            // Rounded to cents, and zero balances are dropped. Accounts that the close brings to
            // nothing therefore leave the map.
            const double saldo = std::round(rs.value(1).toDouble() * 100) / 100;
            if (saldo != 0)
                saldos.insert(rs.value(0).toString(), saldo);
        }
        return saldos;
    }

    bool Cerrar()
    {
        // Queues the Yes that the close asks for. Cerrar always acts on empresa, while Abrir takes
        // the company to reopen.
        scriptedUi().queueAnswer(ui::vbYes);
        return contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, empresa);
    }
    bool Abrir(qint32 deEmpresa)
    {
        scriptedUi().queueAnswer(ui::vbYes);
        return contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, deEmpresa);
    }

    QMap<QString, qint64> cuentas;
};

TEST_F(CierreContableTest, TheBalanceSheetAgreesDuringTheYearAndAfterTheCloseWhichOpensTheNextYear)
{
    // During the year the result heading holds the year's result.
    const std::array<QString, 3> enElAnio{QStringLiteral("6139,65"), QStringLiteral("6139,65"),
                                         QStringLiteral("139,65")};
    // Cash 1000 - 40.25 + 300 = 1259.75 and bank 5000 - 120.10 = 4879.90 give 6139.65 on both
    // totals. The result is 300 - 40.25 - 120.10 = 139.65.
    EXPECT_EQ(Balance(empresa), enElAnio);
    EXPECT_EQ(Resultado(empresa), QStringLiteral("139,65"));
    // Kept so the closed year's profit and loss can be compared with it.
    const auto gastosEIngresos = Importes();

    ASSERT_TRUE(Cerrar());
    const qint32 siguiente = qint32(Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa}));
    EXPECT_TRUE(scriptedUi().messages().at(scriptedUi().messages().size() - 1).text.contains(
        QStringLiteral("asiento de apertura")));

    // The regularization: groups 6 and 7 at nothing, the result in 129.
    const QMap<QString, double> cerrado = Saldos(empresa);
    EXPECT_EQ(cerrado, (QMap<QString, double>{{QStringLiteral("1000001"), -6000},
                                              {QStringLiteral("1290001"), -139.65},
                                              {QStringLiteral("5700001"), 1259.75},
                                              {QStringLiteral("5720001"), 4879.90}}));
    // In pesetas, 129 holds -(49916 - 6697 - 19983) = -23236: the sum of the rounded line amounts,
    // not a conversion of 139.65.
    EXPECT_EQ(Saldos(empresa, true).value(QStringLiteral("1290001")),
              -(std::round(300 * 166.386) - std::round(40.25 * 166.386) - std::round(120.10 * 166.386)));
    db::Recordset regularizacion = con.Query(QStringLiteral("SELECT Numero, Fecha, ConceptoAsiento FROM Asiento WHERE "
                                                            "CodEmpresa = ? AND Numero = 5"),
                                             {empresa});
    ASSERT_FALSE(regularizacion.isEOF());
    // The regularization takes the next number, 5, on the last day of 2026.
    EXPECT_EQ(regularizacion.value(1).toString(), QStringLiteral("20261231"));
    EXPECT_EQ(regularizacion.value(2).toString(), QStringLiteral("Regularización 2026"));
    // The closed year's reports say what they said before it closed.
    EXPECT_EQ(Balance(empresa), enElAnio);
    EXPECT_EQ(Resultado(empresa), QStringLiteral("139,65"));
    EXPECT_EQ(Importes(), gastosEIngresos);

    // The next year opens with the closing balances, both currencies balanced.
    EXPECT_EQ(Saldos(siguiente), cerrado);
    // The pesetas balances carry over too, and the opening entry balances in pesetas.
    EXPECT_EQ(Saldos(siguiente, true), Saldos(empresa, true));
    EXPECT_EQ(Numero("SELECT SUM(CtdadDebe) - SUM(CtdadHaber) FROM Apunte INNER JOIN Asiento ON CodAsiento = "
                     "IDAsiento WHERE CodEmpresa = ?",
                     {siguiente}),
              0);
    db::Recordset apertura = con.Query(
        QStringLiteral("SELECT Numero, Fecha, ConceptoAsiento FROM Asiento WHERE CodEmpresa = ?"), {siguiente});
    ASSERT_FALSE(apertura.isEOF());
    EXPECT_EQ(apertura.value(0).toInt64(), 1);
    EXPECT_EQ(apertura.value(1).toString(), QStringLiteral("20270101"));
    EXPECT_EQ(apertura.value(2).toString(), QStringLiteral("Asiento de apertura 2027"));
    EXPECT_EQ(Balance(siguiente), enElAnio);
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSituacionComp(control, config, siguiente);
    // The comparative balance shows 6139,65 in both columns, 3 and 4.
    EXPECT_EQ(Importes(3).value(QStringLiteral("AD6")), QStringLiteral("6139,65"));
    EXPECT_EQ(Importes(4).value(QStringLiteral("AD6")), QStringLiteral("6139,65"));
    // The new year has no income or expenses yet, so its result is 0.
    EXPECT_EQ(Resultado(siguiente), QStringLiteral("0"));

    // Reopened: only what the close wrote goes; an entry typed meanwhile in
    // the next year takes number 1 and stays through a second reopening.
    ASSERT_TRUE(Abrir(empresa));
    // Reopening removes the regularization and the opening entry, and nothing else.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ?", {empresa}), 4);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ?", {siguiente}), 0);
    EXPECT_EQ(Balance(empresa), enElAnio);
    Escribir(empresa, 5, "20261220", {{"5700001", 50, 0}, {"7820001", 0, 50}});
    Escribir(siguiente, 1, "20270102", {{"6220001", 10, 0}, {"5700001", 0, 10}});
    ASSERT_TRUE(Cerrar());
    // Three companies: the one from the parent set-up, this year and its next year, which the
    // close reused.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Empresa"), 3) << "the same next year";
    QMap<QString, double> abierto = Saldos(empresa);
    // The extra 50 of collections makes the result 139.65 + 50 = 189.65.
    EXPECT_EQ(abierto.value(QStringLiteral("1290001")), -189.65);
    // The next year holds the new closing balances plus its own typed entry: 10 less cash and 10
    // of repairs.
    abierto[QStringLiteral("5700001")] -= 10;
    abierto.insert(QStringLiteral("6220001"), 10);
    EXPECT_EQ(Saldos(siguiente), abierto);
    // Number 1 is already taken by the typed entry, so the opening entry becomes number 2.
    EXPECT_EQ(Numero("SELECT Numero FROM Asiento WHERE CodEmpresa = ? AND ConceptoAsiento = 'Asiento de apertura 2027'",
                     {siguiente}),
              2);
    ASSERT_TRUE(Abrir(empresa));
    // On the second reopening the typed entry stays as the next year's only one, and the earlier
    // year is back to its five typed entries.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ? AND ConceptoAsiento = 'A mano'", {siguiente}),
              1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ?", {siguiente}), 1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa = ?", {empresa}), 5);
}

// The balance sheet as the engine prints it, mid-year and once closed: both
// totals, and the result heading, the same amount.
TEST_F(CierreContableTest, ThePrintedBalanceSheetAddsUpMidYearAndAfterTheClose)
{
    // Copies the shipped template from the build tree into the program folder.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("DUZ_TEST_BINARY_DIR") + QStringLiteral("/app/infCO_Contabilidad.rpt"),
                            carpeta.file(QStringLiteral("infCO_Contabilidad.rpt"))));
    QTemporaryDir pdfs;
    // Sends the engine's PDF output to a temporary folder for this test.
    testsupport::ScopedEnv destino("DUZEDIV_REPORT_PDF_DIR", pdfs.path().toUtf8());
    report::ControlInforme motor;
    // A line that starts with AE, PG or PA6, and its last amount followed by the euro sign. It is
    // built once, as a static.
    static const QRegularExpression linea(QStringLiteral("^\\s*(AE|PG|PA6)\\b.*?([-0-9.,]+ €)\\s*$"),
                                          QRegularExpression::MultilineOption);
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 1) {
            // The second pass prints after the close.
            ASSERT_TRUE(Cerrar());
        }
        informes->Capacidad<addins::IInformesContabilidad>().ImprimirBalanceSituacion(motor, config, empresa);
        ASSERT_EQ(motor.LastErrorNumber(), 0) << motor.LastErrorString().toStdString();
        QProcess p;
        // pdftotext must be installed. -layout keeps each row on one line, so the pattern can read
        // a code and its amount together.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), motor.UltimoPdf(), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << "pdftotext no ha funcionado";
        // Non-breaking spaces become plain spaces, so "6.139,65 €" matches.
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00a0), u' ');
        QHash<QString, QString> importes;
        for (auto it = linea.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            importes.insert(m.captured(1), m.captured(2));
        }
        EXPECT_EQ(importes, (QHash<QString, QString>{{QStringLiteral("AE"), QStringLiteral("6.139,65 €")},
                                                     {QStringLiteral("PG"), QStringLiteral("6.139,65 €")},
                                                     {QStringLiteral("PA6"), QStringLiteral("139,65 €")}}))
            << vez << "\n" << texto.toStdString();
    }
}

// The opening entry is the next year's: while that year is closed the
// earlier one is neither reopened nor closed again; a close that fails half
// way (here on its opening entry's lines) leaves the file as it was.
TEST_F(CierreContableTest, AYearBeforeAClosedOneStaysAsItIsAndAFailedCloseWritesNothing)
{
    // Fires only for lines whose concept is "Apertura", so the close fails while it writes the
    // opening entry.
    Sql("CREATE TRIGGER falla AFTER INSERT ON Apunte WHEN NEW.Concepto = 'Apertura' "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QByteArray antes = Bytes();
    // Cerrar queues its own Yes, and the exception passes through it.
    EXPECT_THROW(Cerrar(), vb::VbError);
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(Bytes(), antes);
    Sql("DROP TRIGGER falla");

    ASSERT_TRUE(Cerrar());
    const qint32 siguiente = qint32(Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {empresa}));
    // Closing 2027 too gives it a next year of its own and blocks reopening 2026.
    qint32 seleccionada = siguiente;
    scriptedUi().queueAnswer(ui::vbYes);
    ASSERT_TRUE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(config, seleccionada));
    const QByteArray cerrados = Bytes();
    scriptedUi().queueAnswer(ui::vbOK);
    // OK answers the refusal, which names the closed next year.
    EXPECT_FALSE(contabilidad->Capacidad<addins::IHerramientasContabilidad>().AbrirEjercicio(config, empresa));
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡El ejercicio 2027 siguiente a SPA - 2026 está cerrado: ábralo antes, pues su asiento "
                             "de apertura lo escribe el cierre de SPA - 2026!"));
    EXPECT_EQ(Bytes(), cerrados);
    // Opened in order, the later year first, both go back as they were.
    ASSERT_TRUE(Abrir(siguiente));
    ASSERT_TRUE(Abrir(empresa));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Asiento WHERE CodEmpresa IN (?, ?)", {siguiente,
                     Numero("SELECT CodEmpresaSiguiente FROM Empresa WHERE IDEmpresa = ?", {siguiente})}),
              0);
    // The reopened year's result heading reads 139,65 again.
    EXPECT_EQ(Balance(empresa)[2], QStringLiteral("139,65"));
}

TEST_F(InformesContabilidadTest, AReportWithoutACompanyOrInvoicesSaysSoAndPrintsNothing)
{
    qint32 ninguna = 0;
    // Company 0 is refused with a message. Printing the issued invoices is refused with another.
    // Each takes one OK.
    scriptedUi().queueAnswer(ui::vbOK);
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirSubcuentas(control, config, ninguna);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡No hay ninguna empresa seleccionada!"));
    scriptedUi().queueAnswer(ui::vbOK);
    informes->Capacidad<addins::IInformesContabilidad>().ImprimirFacturasEmitidas(control, config, empresa);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡La impresión de las facturas emitidas no está disponible en esta instalación!"));
    // The double recorded no print for either call.
    EXPECT_TRUE(control.impresiones().isEmpty());
}

// A full temporary disk where the report's own database lies: the error
// the viewer shows says that the print could not be prepared and which disk
// to free; nothing is printed and the report's folder goes.
TEST_F(InformesContabilidadTest, AFullTemporaryDiskIsToldInTheWordsOfEveryPrint)
{
    testsupport::Failure fallo;
    {
        // Fills the temporary folder's disk only for this scope. The failure of the print is kept
        // as a number and a description.
        const testsupport::DiscoTemporalLleno lleno;
        fallo = testsupport::FailureOf(
            [&] { informes->Capacidad<addins::IInformesContabilidad>().ImprimirLibroDiario(control, config, empresa); });
    }
    // The number is fixed at 3026.
    EXPECT_EQ(fallo.number, 3026);
    EXPECT_TRUE(fallo.description.startsWith(
        QStringLiteral("¡No se ha podido preparar la impresión porque no queda espacio en el disco de la carpeta "
                       "temporal '%1'!")
            .arg(QDir::toNativeSeparators(QDir::tempPath()))))
        << fallo.description.toStdString();
    EXPECT_TRUE(control.impresiones().isEmpty());
    // No hidden print folder with this process's id may be left in the temporary folder.
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral(".Impresion.tmp*.%1@*").arg(QCoreApplication::applicationPid())},
                                     QDir::Dirs | QDir::Hidden),
              QStringList());
}

// The template the stand-in ships, printed by the engine itself in either
// working currency.
TEST_F(InformesContabilidadTest, TheEnginePrintsEveryReportThroughTheShippedTemplate)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("DUZ_TEST_BINARY_DIR") + QStringLiteral("/app/infCO_Contabilidad.rpt"),
                            carpeta.file(QStringLiteral("infCO_Contabilidad.rpt"))));
    // Euros are a hundredth of the pesetas, so the first entry reads 1.000 pts or 10,00 €.
    con.Exec(QStringLiteral("UPDATE Apunte SET CtdadDebeEuros = CtdadDebe / 100, CtdadHaberEuros = CtdadHaber / 100"));
    report::ControlInforme motor;
    using I = addins::IInformesContabilidad;
    using Miembro = void (I::*)(PVAPI::IControlInforme&, const cConfigContabilidad&, qint32);
    struct Caso {
        Miembro imprimir;
        bool fechas; // the journal and the ledger date their lines; no other report has a date column
    };
    // All eleven print members are called through member pointers. Only the journal and the ledger
    // have a date column.
    const Caso casos[] = {
        {&I::ImprimirBalanceSumasySaldos, false}, {&I::ImprimirBalanceSituacion, false},
        {&I::ImprimirBalanceSituacionComp, false}, {&I::ImprimirBalancePYG, false},
        {&I::ImprimirBalancePYGComp, false},      {&I::ImprimirLibroDiario, true},
        {&I::ImprimirLibroMayor, true},           {&I::ImprimirSubcuentas, false},
        {&I::ImprimirEpigrafes, false},           {&I::ImprimirPresupuestoAnual, false},
        {&I::ImprimirPresupuesto, false},
    };
    // Every amount in the chosen currency, never in the other one.
    struct Moneda {
        bool pesetas;
        QString importe; // the first entry's amount
        QString otra;    // the other currency's unit
    };
    const Moneda monedas[] = {{true, QStringLiteral("1.000 pts"), QStringLiteral("€")},
                              {false, QStringLiteral("10,00 €"), QStringLiteral("pts")}};
    // An amount of zero: on a journal line, the side the line does not use.
    static const QRegularExpression cero(QStringLiteral("(^|\\s)0(,00)? (pts|€)"));
    // Matches the caption of a date column.
    static const QRegularExpression fecha(QStringLiteral("\\bFecha\\b"));
    for (const Moneda& moneda : monedas) {
        config.SetTrabajarConPesetas(moneda.pesetas);
        QTemporaryDir pdfs;
        testsupport::ScopedEnv destino("DUZEDIV_REPORT_PDF_DIR", pdfs.path().toUtf8());
        // Every report is printed with the same engine, config and company.
        for (const Caso& caso : casos) {
            (informes->Capacidad<I>().*caso.imprimir)(motor, config, empresa);
            ASSERT_EQ(motor.LastErrorNumber(), 0) << motor.LastErrorString().toStdString();
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), motor.UltimoPdf(), QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << "pdftotext no ha funcionado";
            const QString texto = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00a0), u' ');
            const std::string donde = QFileInfo(motor.UltimoPdf()).fileName().toStdString() + "\n" + texto.toStdString();
            // Column captions shrink to their width: none is cut ("Presupu…").
            EXPECT_FALSE(texto.contains(u'…')) << donde;
            // The other currency's unit may not appear anywhere in the text.
            EXPECT_FALSE(texto.contains(moneda.otra)) << donde;
            EXPECT_EQ(fecha.match(texto).hasMatch(), caso.fechas) << donde;
            if (caso.fechas) {
                EXPECT_TRUE(texto.contains(moneda.importe)) << donde;
                EXPECT_FALSE(cero.match(texto).hasMatch()) << donde;
            }
        }
        // Eleven PDFs per currency, one for each report, each in that currency's own folder.
        EXPECT_EQ(QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}).size(), 11);
    }
}

} // namespace
} // namespace addinstest
