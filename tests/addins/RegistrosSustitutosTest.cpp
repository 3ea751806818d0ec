/*
 * Drives the parish-books, donations, banks and messages add-ins through their commands and record
 * dialogs, as a user would, then checks what they wrote to the program's database, which messages
 * they showed and what the certificate report prints. Each test gets a fresh fixture: SetUp
 * installs four add-ins into a temporary program folder, opens its parish database and creates
 * each add-in by class name over one shared context of connections and configuration. Dialogs the
 * add-ins open are answered by handlers taken from the ColaDialogos queue in the order they were
 * queued, and message boxes by answers queued on scriptedUi(), so every handler and answer has to
 * be queued before the call that shows its dialog. Results are read back with plain SQL through
 * Contar, Columna and Lista, the last running a navigation node's seeded query the way its record
 * list runs it. A parameterized suite at the end covers the functions that report they are not
 * available in this installation.
 */
#include "ColaDialogos.h"

#include "addin_doubles/InstalarComplementos.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cBancos.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cMensajeria.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroDetalle.h"
#include "recorddialogs/DialogoRegistroEleccion.h"
#include "comun/CertificadosDonativo.h"
#include "comun/MonedaComplemento.h"
#include "comun/TablasRegistroDonativos.h"
#include "comun/TablasRegistroPersonas.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/MotorInforme.h"
#include "pvapidialogs/DialogoInstitucion.h"
#include "stores/CertificadoEmitido.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/ConsultaPaginada.h"
#include "stores/LibroStore.h"
#include "stores/PartidasDocumento.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"
#include "support/CertificadoEntregado.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string_view>
#include <utility>
#include <vector>

namespace addinstest {
namespace {

using testsupport::scriptedUi;
using widgets::DialogoRegistro;

// The stand-in add-ins installed in a program folder whose parish database
// the program's own code made and seeded (node queries included), loaded
// by class name as the program loads them, with one institution and one
// donation type to refer to.
class RegistrosSustitutosTest : public ::testing::Test {
protected:
    // Order matters here: the add-ins are installed into the folder before its database is opened,
    // and the database is open before any add-in is created, because CrearObjeto receives a
    // context that already carries the connection.
    void SetUp() override
    {
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a folder whose add-ins failed to install.
        ASSERT_TRUE(dobles::InstalarComplementos(
            carpeta.path(), {"PVVodidazaz", "PVGestionParroquial", "NvBancos", "PVMensajeria"}));
        // The parish database the add-ins read and write; every helper below and every direct SQL
        // check in the tests goes through this connection.
        con = carpeta.abrir(BaseDatosPrograma::Duzediv);
        // The reports and accounting connections are still default-constructed at this point;
        // tests that print certificates open the reports database into conInformes afterwards,
        // just before calling LineasCertificados.
        const addins::ContextoComplemento contexto{con, conInformes, conContabilidad, config};
        // All four add-ins are built from the same context, so they share the parish connection
        // and the configuration that the tests change later.
        vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(contexto);
        gestPar = addins::CrearObjeto<addins::cGestPar>(contexto);
        bancos = addins::CrearObjeto<addins::cBancos>(contexto);
        mensajeria = addins::CrearObjeto<addins::cMensajeria>(contexto);
        // Seeds one institution and one donation type. Later inserts refer to both by key 1
        // (CodInstitucion 1, CodTipoDonativo 1), which holds because these are the first rows of
        // their tables. The book and donation boxes list the institution by its Nombre.
        Ejecutar({"INSERT INTO Institucion (Nombre, InstitucionTipo, InstitucionNombre) "
                  "VALUES ('Parroquia San Pedro', 'Parroquia', 'San Pedro')",
                  "INSERT INTO Tipo_Donativo (Descripcion) VALUES ('Cuota mensual')"});
        // The user name that new messages take as their sender; the messages test expects it in
        // the Remitente box.
        config.Usuario = QStringLiteral("Administrador");
    }

    // Runs each statement in the order given, on con, with no transaction opened here and no
    // result kept; it is used for seeding rows and for changes the test makes behind the add-ins'
    // backs.
    void Ejecutar(std::initializer_list<const char*> sentencias)
    {
        for (const char* s : sentencias)
            con.Execute(QString::fromUtf8(s));
    }

    // Reads the first column of the first row as a 64-bit integer. Used for COUNT(*) and MAX(...)
    // checks, and to read a single key that a command takes as an argument.
    qint64 Contar(const QString& sql) { return con.Execute(sql).value(0).toInt64(); }

    // The lines of every certificate the donations add-in prints now, as
    // Certificado-Recibos > Todos lays them out; printed, so handed out.
    QStringList LineasCertificados()
    {
        // The donations add-in fills the report tables that the certificate template reads from;
        // the steps below then print from them.
        vodidazaz->Capacidad<addins::IInformesDonativos>().INFORMECERTIFICADORECIBOS(nullptr);
        // EntregaCertificados may hand back an empty std::function, and calling an empty one
        // throws std::bad_function_call, so it is tested first. When it is present it runs after
        // the data is built, which is what marks these certificates as handed out.
        if (const std::function<void()> entrega = vodidazaz->Capacidad<addins::IInformesDonativos>().EntregaCertificados())
            entrega();
        report::PeticionInforme peticion;
        // DUZ_PLANTILLAS has to be a string-literal macro, because it is joined to the file name
        // inside QStringLiteral at compile time.
        peticion.plantilla = QStringLiteral(DUZ_PLANTILLAS "/infDO_CertificadoRecibos.rpt");
        // The report reads its data from the reports database file inside the temporary program
        // folder, the one the add-in has just filled.
        peticion.datos = carpeta.file(QStringLiteral("Informes.mdb"));
        peticion.clave = QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES();
        peticion.formulas = {QStringLiteral("PtsEur=2")};
        // Rows are sorted by the Orden column of the certificate report table, so the pages come
        // out in the order the add-in numbered them.
        peticion.orden = {QStringLiteral("+{Informe_Certificado_Recibo.Orden}")};
        QStringList lineas;
        // Flattens the text of every page, page after page, into one list; callers join it and
        // search it, so a phrase that runs across two text items is still found after joining.
        for (const report::Pagina& p : report::GenerarInforme(peticion).paginas)
            lineas << p.Textos();
        // Clears the report rows built above, so each call to this helper builds and prints only
        // the certificates as they stand at that moment.
        vodidazaz->Capacidad<addins::IInformesDonativos>().EliminaCertificadoRecibos();
        return lineas;
    }

    // First column of every row, as text, in the order the query returns them; an empty list when
    // there are no rows. The queries use the dialect con accepts, with & joining texts, and
    // booleans read back as Verdadero/Falso.
    QStringList Columna(const QString& sql)
    {
        QStringList valores;
        for (db::Recordset rs = con.Execute(sql); !rs.isEOF(); rs.MoveNext())
            valores << rs.value(0).toString();
        return valores;
    }

    // What the record list of a navigation node shows: its seeded query run
    // as the list runs it, each row's values joined by "|".
    QStringList Lista(const char* nombre, const char* descripcion)
    {
        // Bound by position: the node name first, then its description, which together pick one
        // seeded row of Nodo.
        db::Recordset nodo = con.Query(QStringLiteral("SELECT SQLSelect FROM Nodo WHERE Nombre = ? AND Descripcion = ?"),
                                       {QString::fromUtf8(nombre), QString::fromUtf8(descripcion)});
        // A missing node is a non-fatal failure naming it; the early return below then hands back
        // an empty list instead of reading a value from an EOF recordset.
        EXPECT_FALSE(nodo.isEOF()) << nombre;
        QStringList filas;
        if (nodo.isEOF())
            return filas;
        // The node's stored SELECT text runs unchanged, so these expectations break as soon as the
        // seeded list query changes its columns or its filter.
        for (db::Recordset rs = con.Execute(nodo.value(0).toString()); !rs.isEOF(); rs.MoveNext()) {
            QStringList valores;
            // Every column the query selects, in its order. Empty values leave neighbouring
            // separators side by side, as in "Parroquia San Pedro|Hugo|Ruiz||1".
            for (int i = 0; i < rs.Fields().Count(); ++i)
                valores << rs.value(i).toString();
            filas << valores.join(QLatin1Char('|'));
        }
        return filas;
    }

    // Creates a baptism book in the seeded institution through the add-in's own New book command.
    // The default next number, 15, is the number the first entry then takes, after which the book
    // holds 16, which several tests check.
    void LibroDeBautismo(const char* numeroSiguiente = "15")
    {
        // Queued first, so the handler is waiting when nuevolibro opens the book dialog; Aceptar
        // runs the filler and then accepts the dialog.
        dialogos.Aceptar([numeroSiguiente](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
            d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Bautismos 2024"));
            // The lambda keeps a copy of the pointer; it stays valid because the handler runs
            // inside the nuevolibro call below, while the caller's argument is still alive.
            d.Rellenar(QStringLiteral("NumeroSiguiente"), QString::fromUtf8(numeroSiguiente));
        });
        // The node name is passed as a named QString, as every call to nuevolibro in this file
        // does.
        QString libros = QStringLiteral("LibrosBautismo");
        gestPar->Capacidad<addins::IRegistrosLibros>().nuevolibro(libros);
    }

    // Fills a complete baptism entry. The third argument of Rellenar picks the form's section: 1
    // the child, 2 the father, 3 the mother, as the first test reads them back from
    // Bautismo_Padres and Bautismo_Madres. Fields without it are on the main page.
    static void RellenarBautismo(DialogoRegistro& d)
    {
        // The book is chosen by its list text, the institution name and the book name joined by "
        // - ", which must match the book LibroDeBautismo made.
        d.Rellenar(QStringLiteral("CodLibro"), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("3"));
        // Typed as dd/MM/yyyy and stored as yyyyMMdd text, as the list expectations show when they
        // read the date back.
        d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("12/05/2024"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Lucía"), 1);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Martín"), 1);
        d.Rellenar(QStringLiteral("SegundoApellido"), QStringLiteral("Sanz"), 1);
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Pedro"), 2);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Martín"), 2);
        // Only the father's section has a grandfather field filled here; the first test reads it
        // back from Bautismo_Padres.Abuelo.
        d.Rellenar(QStringLiteral("Abuelo"), QStringLiteral("Juan Martín"), 2);
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Elena"), 3);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Sanz"), 3);
        d.Rellenar(QStringLiteral("Padrino"), QStringLiteral("Luis Sanz"));
        d.Rellenar(QStringLiteral("Madrina"), QStringLiteral("Carmen Gil"));
        d.Rellenar(QStringLiteral("Ministro"), QStringLiteral("D. Tomás Pérez"));
    }

    // A second person with one document is asked about: tests that make
    // several persons give each its own.
    static void RellenarPersona(DialogoRegistro& d, const char* dni = "12345678Z")
    {
        // Only the four fields that the census and donor dialogs share; the census institution,
        // the birth date and the kind of person are left to the callers that need them.
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Ana"));
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"));
        d.Rellenar(QStringLiteral("SegundoApellido"), QStringLiteral("Rey"));
        // The default is a valid N.I.F., so it is saved without a question. fromLatin1 is enough
        // here because every document passed in is plain ASCII.
        d.Rellenar(QStringLiteral("DNI"), QString::fromLatin1(dni));
    }

    // A record dialog the test works in itself (refusals, questions),
    // shown; it answers whether it was accepted in the end.
    void EnDialogo(std::function<void(DialogoRegistro&)> trabajo)
    {
        // The work is moved into the handler. The dialog is shown first so that focusWidget checks
        // have a visible window to work in, and the result returned is whatever Aceptar or reject
        // left behind; a dialog the work never closes still has QDialog's initial result,
        // Rejected.
        dialogos.Anadir([trabajo = std::move(trabajo)](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if the next dialog opened is not a
            // record dialog, so a queue that has fallen out of step fails loudly instead of
            // filling the wrong form.
            auto& registro = dynamic_cast<DialogoRegistro&>(d);
            registro.show();
            trabajo(registro);
            return registro.result();
        });
    }

    // "Aceptar" stopped by a message the user answers `respuesta`.
    static void Detenido(DialogoRegistro& d, int respuesta, const QString& mensaje)
    {
        // The answer is queued before Aceptar because the message box appears inside Aceptar; the
        // answer given also decides where focus goes afterwards, which callers check.
        scriptedUi().queueAnswer(respuesta);
        EXPECT_FALSE(d.Aceptar());
        // Compares against the last message shown, so this check holds only when Aceptar's own
        // message was the last one shown.
        EXPECT_EQ(scriptedUi().lastMessage().text, mensaje);
    }

    // The choice of a person that New offers first: "Persona nueva".
    void ElegirPersonaNueva()
    {
        // Queued in tests where the census already holds persons without the role being added;
        // there, New donor and New census member first show this chooser, and CrearNueva closes it
        // with the result that leads to a blank record dialog.
        dialogos.Anadir([](QDialog& d) {
            auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
            eleccion.CrearNueva();
            return eleccion.result();
        });
    }

public:
    // Public: the tables of cases reach them.
    TempProgramFolder carpeta;
    // Replaced in SetUp with the opened parish database; until then it is an unopened connection.
    db::Connection con;
    // Stays unopened unless a test prints certificates, which opens the reports database into it
    // first.
    db::Connection conInformes;
    // Not opened anywhere in this file; it reaches the add-ins only as part of the context.
    db::Connection conContabilidad;
    // Shared configuration: SetUp sets Usuario, and tests that type or report amounts in pesetas
    // set TrabajarConPesetas.
    PVAPI::cInfoConfiguracion config;
    // Declared after the connections, so C++ destroys these add-ins before the connections they
    // were built with, members going in reverse order of declaration.
    std::unique_ptr<addins::cVodidazaz> vodidazaz;
    std::unique_ptr<addins::cGestPar> gestPar;
    std::unique_ptr<addins::cBancos> bancos;
    std::unique_ptr<addins::cMensajeria> mensajeria;
    // The queue of handlers for the dialogs the add-ins open; tests and nested handlers add to it
    // before the command that opens the dialog.
    ColaDialogos dialogos;
    // The node name of the baptism entries list; the entry commands receive this member.
    QString partidas = QStringLiteral("PartidasBautismo");
};

// ---- A baptism entry ---------------------------------------------------------

TEST_F(RegistrosSustitutosTest, ABaptismEntryWithParentsAndGodparentsIsCreatedEditedAndDeleted)
{
    // The book starts with next number 15, so the entry made below takes 15 and leaves the book at
    // 16.
    LibroDeBautismo();
    dialogos.Aceptar(RellenarBautismo);

    // Writes the entry together with its child, father and mother rows and the godparents. The
    // list row below shows book, folio 3, number 15, the child's names and the date as 20240512.
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);

    EXPECT_EQ(Lista("Partidas", "PartidasBautismo"),
              QStringList{QStringLiteral("Parroquia San Pedro|Bautismos 2024|Verdadero|3|15|Lucía|Martín|Sanz|20240512|Falso|1")});
    // The book's next number moves from 15 to 16 once the new entry has taken 15.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});
    // Joining on CodPadres = IDPadres and CodMadres = IDMadres means one returned row proves both
    // parent rows exist and both are linked to the entry.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Padrino & '|' & Madrina & '|' & Ministro & '|' & Bautismo_Padres.Nombre & "
                                     "' ' & Bautismo_Padres.PrimerApellido & '|' & Bautismo_Padres.Abuelo & '|' & Bautismo_Madres.Nombre "
                                     "FROM Bautismo, Bautismo_Padres, Bautismo_Madres WHERE CodPadres = IDPadres AND "
                                     "CodMadres = IDMadres")),
              QStringList{QStringLiteral("Luis Sanz|Carmen Gil|D. Tomás Pérez|Pedro Martín|Juan Martín|Elena")});

    // The entry's key: the test relies on the first Bautismo row of an empty table getting key 1.
    qint32 id = 1;
    // Only the child's name and the godmother are changed; everything else the dialog loads is
    // saved back unchanged.
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Lucía María"), 1);
        d.Rellenar(QStringLiteral("Madrina"), QStringLiteral("Carmen Gil Ruiz"));
    });
    // An edit keeps the entry's number, so the book's next number stays at 16, as the check below
    // confirms.
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(id, partidas);

    EXPECT_EQ(Lista("Partidas", "PartidasBautismo"),
              QStringList{
                  QStringLiteral("Parroquia San Pedro|Bautismos 2024|Verdadero|3|15|Lucía María|Martín|Sanz|20240512|Falso|1")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Madrina FROM Bautismo")), QStringList{QStringLiteral("Carmen Gil Ruiz")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});

    // Yes to the delete question, queued ahead of the call that shows it.
    scriptedUi().queueAnswer(ui::vbYes);
    gestPar->Capacidad<addins::IRegistrosLibros>().EliminarPartida(id, partidas);

    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¿Desea eliminar la partida seleccionada?"));
    EXPECT_TRUE(Lista("Partidas", "PartidasBautismo").isEmpty());
    // Every table that holds part of the entry must be empty afterwards, so deleting the entry
    // also removes its child, father, mother and Bautismo_Matrimonio rows.
    for (const char* tabla : {"Bautismo", "Bautismo_Hijo", "Bautismo_Padres", "Bautismo_Madres", "Bautismo_Matrimonio"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabla))), 0) << tabla;
}

TEST_F(RegistrosSustitutosTest, AClosedBookTakesNoEntryNotEvenWhenClosedWhileTheDialogIsOpen)
{
    LibroDeBautismo();
    // With the only book closed in the database, nuevapartida finds no open book and shows the
    // message below without opening an entry dialog; the OK answer is queued for that message.
    Ejecutar({"UPDATE Libro_Bautismo SET Cerrado = True"});
    scriptedUi().queueAnswer(ui::vbOK);
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡No hay ningún libro abierto de este sacramento! Cree antes el libro en «Libros»."));

    // Reopened, the book is proposed again when the entry dialog below loads.
    Ejecutar({"UPDATE Libro_Bautismo SET Cerrado = False"});
    dialogos.Anadir([this](QDialog& d) {
        auto& partida = dynamic_cast<DialogoRegistro&>(d);
        partida.show();
        RellenarBautismo(partida);
        // A second connection to the same file plays another workstation: it closes the book after
        // the entry dialog has already loaded it as open.
        db::Connection otroPuesto = carpeta.abrir(BaseDatosPrograma::Duzediv);
        otroPuesto.Execute(QStringLiteral("UPDATE Libro_Bautismo SET Cerrado = True"));
        otroPuesto.Close();
        scriptedUi().queueAnswer(ui::vbOK);
        // Aceptar reads the book's state again and refuses; the refusal names the book.
        EXPECT_FALSE(partida.Aceptar());
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("¡El libro «Bautismos 2024» está cerrado y no admite partidas nuevas!"));
        // Focus goes back to the book box or one of its children, such as the combo's line edit,
        // so the user can choose another book.
        QWidget* libro = partida.Editor(QStringLiteral("CodLibro"));
        EXPECT_TRUE(partida.focusWidget() == libro || libro->isAncestorOf(partida.focusWidget()));
        // Rejected, so nuevapartida writes nothing; the checks below show no entry, no child row,
        // and the next number still at 15.
        return int(QDialog::Rejected);
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);

    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Bautismo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Bautismo_Hijo")), 0);
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("15")});
}

// Nothing impossible goes into a book: a wedding's hour is a time of day,
// and a sacrament dated after today is asked about ("No" goes back to the
// date, nothing written) when typed, not each time the entry is opened
// again; a request may be dated ahead, but passing it into the book before
// its day is asked about too.
TEST_F(RegistrosSustitutosTest, AnImpossibleHourIsRefusedAndADayNotYetComeIsAsked)
{
    LibroDeBautismo();
    // "\r\n\r\n" separates the paragraphs of the add-ins' messages throughout this file; the
    // question names the field by its label.
    const QString pregunta = QStringLiteral("«Fecha de bautismo» es el 13/12/2062, un día que todavía no ha llegado.\r\n\r\n"
                                            "¿Es correcta esa fecha? «No» vuelve al dato para corregirlo.");
    dialogos.Anadir([&pregunta](QDialog& d) {
        auto& partida = dynamic_cast<DialogoRegistro&>(d);
        partida.show();
        RellenarBautismo(partida);
        // Overrides the date RellenarBautismo typed with one many years ahead, which is after
        // today whenever the test runs.
        partida.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("13/12/2062"));
        // "No" keeps the dialog open: Aceptar returns false and focus returns to the date box.
        scriptedUi().queueAnswer(ui::vbNo);
        EXPECT_FALSE(partida.Aceptar());
        EXPECT_EQ(scriptedUi().lastMessage().text, pregunta);
        QWidget* fecha = partida.Editor(QStringLiteral("FechaBautismo"));
        EXPECT_TRUE(partida.focusWidget() == fecha || fecha->isAncestorOf(partida.focusWidget()));
        // "Yes" takes the date as typed and closes the dialog as accepted.
        scriptedUi().queueAnswer(ui::vbYes);
        EXPECT_TRUE(partida.Aceptar());
        return partida.result();
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // The date ahead is stored in the same yyyyMMdd form as any other.
    EXPECT_EQ(Columna(QStringLiteral("SELECT FechaBautismo FROM Bautismo")), QStringList{QStringLiteral("20621213")});
    // Opened again and changed elsewhere: no question (none is queued).
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Ministro"), QStringLiteral("D. Tomás Gil")); });
    // Entry 1 is reopened with its date ahead and only the minister is changed; the save must not
    // show the question again, and no answer is queued for one.
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(1, partidas);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Ministro FROM Bautismo")), QStringList{QStringLiteral("D. Tomás Gil")});

    // A marriage request: the hour as hh:mm, its date ahead without a word.
    const auto solicitud = [](const char* hora) {
        // The handler types the request's institution, both spouses (sections 1 and 3), a date
        // ahead and the given hour, then returns Accepted only if Aceptar succeeds.
        return [hora](QDialog& d) {
            auto& s = dynamic_cast<DialogoRegistro&>(d);
            s.show();
            s.Rellenar(QStringLiteral("InstitucionSolicitud"), QStringLiteral("Parroquia San Pedro"));
            s.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Juan"), 1);
            s.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Pardo"), 1);
            s.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Elena"), 3);
            s.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"), 3);
            s.Rellenar(QStringLiteral("FechaMatrimonio"), QStringLiteral("20/02/2027"));
            s.Rellenar(QStringLiteral("HoraMatrimonio"), QString::fromUtf8(hora));
            // A refused hour leaves the dialog rejected, so nuevasolicitud writes nothing for that
            // attempt.
            return s.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    };
    const QString solicitudes = QStringLiteral("SolicitudesMatrimonio");
    // Each value breaks a different rule: an hour past 23 with minutes past 59, 24:00 itself,
    // minutes of 60, a dot instead of a colon, and words.
    for (const char* imposible : {"25:70", "24:00", "18:60", "18.30", "doce"}) {
        dialogos.Anadir(solicitud(imposible));
        // One OK per attempt, answering that attempt's refusal message.
        scriptedUi().queueAnswer(ui::vbOK);
        gestPar->Capacidad<addins::IRegistrosLibros>().nuevasolicitud(solicitudes);
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("¡«Hora» (Celebración) no es una hora válida! Escríbala como horas:minutos, de 00:00 a "
                                 "23:59, por ejemplo 18:30."))
            << imposible;
    }
    // None of the five attempts wrote a marriage row.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Matrimonio")), 0);
    // A one-digit hour is accepted and stored padded to two digits (09:30), and the date ahead
    // passes without a question, since requests may be dated ahead.
    dialogos.Anadir(solicitud("9:30"));
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevasolicitud(solicitudes);
    // The date and hour are read from Matrimonio_Compromiso, the table the request's celebration
    // data are written to.
    EXPECT_EQ(Columna(QStringLiteral("SELECT FechaMatrimonio & ' ' & HoraMatrimonio FROM Matrimonio_Compromiso")),
              QStringList{QStringLiteral("20270220 09:30")});

    // Into the book before its day: asked first; "No" opens no book window.
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Matrimonios 2027"));
        d.Rellenar(QStringLiteral("NumeroSiguiente"), QStringLiteral("1"));
    });
    QString libros = QStringLiteral("LibrosMatrimonio");
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevolibro(libros);
    // The request chooser: Usar takes the request already selected in it.
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        eleccion.Usar();
        return eleccion.result();
    });
    // "No" to passing a request dated ahead: the request stays out of any book and no book window
    // opens.
    scriptedUi().queueAnswer(ui::vbNo);
    // The second argument is the key of the request highlighted in the requests list; here the
    // only one, key 1.
    gestPar->Capacidad<addins::IComandosLibros>().ImportarSolicitudes(solicitudes, 1);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("La solicitud «Pardo, Juan y Gil, Elena» es para el 20/02/2027, un día que todavía no ha "
                             "llegado.\r\n\r\n¿Desea pasarla al libro de todos modos?"));
    // CodLibro 0 marks a request, an entry with no book.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodLibro FROM Matrimonio")), QStringList{QStringLiteral("0")});
}

// The parish keeps one book of the sacrament: a new entry opens with it
// chosen, and the first "Aceptar" writes the entry into it.
TEST_F(RegistrosSustitutosTest, ANewEntryOpensWithTheOnlyBookOfItsSacramentChosen)
{
    // One sacrament per case: its books node, its entries node, the table read back, and what its
    // entry needs besides the book and the folio.
    struct Caso {
        const char* libros;
        const char* partidas;
        const char* tabla;
        std::function<void(DialogoRegistro&)> rellenar;
    };
    const Caso casos[] = {
        {"LibrosBautismo", "PartidasBautismo", "Bautismo",
         [](DialogoRegistro& d) {
             d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("12/05/2024"));
             d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Lucía"), 1);
             d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Martín"), 1);
         }},
        {"LibrosMatrimonio", "PartidasMatrimonio", "Matrimonio",
         [](DialogoRegistro& d) {
             d.Rellenar(QStringLiteral("FechaMatrimonio"), QStringLiteral("07/09/2024"));
             d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Pedro"), 1);
             d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"), 1);
             d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Ana"), 3);
             d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Rey"), 3);
         }},
    };
    // Each case creates a book called "Libro 1" with next number 1, then an entry that must open
    // with that book already chosen.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        dialogos.Aceptar([](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
            d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Libro 1"));
            d.Rellenar(QStringLiteral("NumeroSiguiente"), QStringLiteral("1"));
        });
        QString libros = QString::fromUtf8(c.libros);
        gestPar->Capacidad<addins::IRegistrosLibros>().nuevolibro(libros);

        // The case is captured by reference; the handler runs inside nuevapartida below, while c
        // is still alive.
        dialogos.Aceptar([&c](DialogoRegistro& d) {
            // The book box is a DialogoRegistroCombo; its current text shows which book was
            // proposed before anything was typed.
            EXPECT_EQ(static_cast<widgets::DialogoRegistroCombo*>(d.Editor(QStringLiteral("CodLibro")))->currentText(),
                      QStringLiteral("Parroquia San Pedro - Libro 1"));
            d.Rellenar(QStringLiteral("Folio"), QStringLiteral("3"));
            c.rellenar(d);
        });
        QString nodo = QString::fromUtf8(c.partidas);
        gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(nodo);
        // Book key 1 and number 1: each sacrament's first book and first entry, written by the
        // first Aceptar.
        EXPECT_EQ(Columna(QStringLiteral("SELECT CodLibro & '|' & Numero FROM %1").arg(QString::fromUtf8(c.tabla))),
                  QStringList{QStringLiteral("1|1")});
    }
}

// The one open book among closed ones is proposed to a new entry and to a
// request passed into a book, which take only an open one.
TEST_F(RegistrosSustitutosTest, TheOneOpenBookAmongClosedOnesIsProposed)
{
    LibroDeBautismo();
    // The open book keeps key 1 and the two closed ones take 2 and 3. A request (CodLibro 0) and
    // its child row are inserted with key 1, so the entry made below gets key 2.
    Ejecutar({"INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, Cerrado, NumeroSiguiente) "
              "VALUES (1, 'Bautismos 1990', True, 300), (1, 'Bautismos 2000', True, 250)",
              "INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, FechaBautismo, Anulada) "
              "VALUES (1, 0, 1, '20240513', False)",
              "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (1, 'Rosa', 'Gil')"});
    // Reads the text the book box currently shows.
    const auto libro = [](DialogoRegistro& d) {
        return static_cast<widgets::DialogoRegistroCombo*>(d.Editor(QStringLiteral("CodLibro")))->currentText();
    };
    // Only the open book is proposed, although closed books exist and are listed first by name.
    dialogos.Aceptar([&libro](DialogoRegistro& d) {
        EXPECT_EQ(libro(d), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
        RellenarBautismo(d);
    });
    // Entry 2 takes folio 3 and number 15, the open book's next number, leaving it at 16.
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        eleccion.Usar();
        return eleccion.result();
    });
    // The request's dialog proposes the same open book; only the folio is typed.
    dialogos.Aceptar([&libro](DialogoRegistro& d) {
        EXPECT_EQ(libro(d), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("4"));
    });
    // OK answers the message saying where the request went.
    scriptedUi().queueAnswer(ui::vbOK);
    gestPar->Capacidad<addins::IComandosLibros>().ImportarSolicitudes(QStringLiteral("SolicitudesBautismo"), 1);
    // In key order: the request (key 1) passed second and took 16 on folio 4; the new entry (key
    // 2) took 15 on folio 3. Both are in book 1.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodLibro & '/' & Folio & '/' & Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("1/4/16"), QStringLiteral("1/3/15")}));
}

// The baptism data of a confirmed person and of each spouse belong to the
// entry: deleting it deletes them, so no later entry given the same key
// (keys start again after a compaction) inherits another person's parish.
TEST_F(RegistrosSustitutosTest, DeletingAConfirmationOrAMarriageDeletesItsBaptismData)
{
    // Each case lists the rows to insert and every table that must be empty once entry 5 is
    // deleted.
    const struct {
        const char* partidas;
        std::vector<const char*> filas;
        std::vector<const char*> tablas;
    } casos[] = {
        {"PartidasConfirmacion",
         {"INSERT INTO Confirmacion (IDConfirmacion, CodLibro, Nombre, PrimerApellido) VALUES (5, 1, 'Ana', 'Gil')",
          "INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion) VALUES (5, '20250518')",
          "INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia) VALUES (5, 'San Pedro de Jaca')"},
         {"Confirmacion", "Confirmacion_Datos", "Confirmacion_Bautismo"}},
        {"PartidasMatrimonio",
         {"INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido) VALUES (3, 'Juan', 'Pardo')",
          "INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (4, 'Elena', 'Gil')",
          "INSERT INTO Matrimonio (IDMatrimonio, CodLibro, CodNovios, CodNovias) VALUES (5, 1, 3, 4)",
          "INSERT INTO Matrimonio_Compromiso (CodMatrimonio, FechaMatrimonio) VALUES (5, '20250607')",
          "INSERT INTO Matrimonio_Novios_Bautismo (CodNovios, Parroquia, Libro) VALUES (3, 'Santa María', '30')",
          "INSERT INTO Matrimonio_Novias_Bautismo (CodNovias, Parroquia, Libro) VALUES (4, 'Santiago', '7')"},
         {"Matrimonio", "Matrimonio_Novios", "Matrimonio_Novias", "Matrimonio_Compromiso",
          "Matrimonio_Novios_Bautismo", "Matrimonio_Novias_Bautismo"}},
    };
    // The rows are inserted directly with fixed keys, and the entry to delete has key 5 in both
    // cases, so the baptism-data rows point at the entry by that key.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.partidas);
        for (const char* fila : c.filas)
            con.Execute(QString::fromUtf8(fila));
        // Yes to the delete question of each case.
        scriptedUi().queueAnswer(ui::vbYes);
        gestPar->Capacidad<addins::IRegistrosLibros>().EliminarPartida(5, QString::fromUtf8(c.partidas));
        // Every listed table must be empty, the baptism-data tables included, so a later entry
        // reusing key 5 finds nothing left behind.
        for (const char* tabla : c.tablas)
            EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabla))), 0) << tabla;
    }
}

TEST_F(RegistrosSustitutosTest, ARequestHasNoBookAndIsListedOnlyAmongTheRequests)
{
    LibroDeBautismo();
    // A request names its requesting institution instead of a book, and its child in section 1.
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("InstitucionSolicitud"), QStringLiteral("Parroquia San Pedro"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Hugo"), 1);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Ruiz"), 1);
    });
    QString solicitudes = QStringLiteral("SolicitudesBautismo");

    // The request is written without a book.
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevasolicitud(solicitudes);

    // The request shows among the requests, and the entries list stays empty.
    EXPECT_EQ(Lista("Solicitudes", "SolicitudesBautismo"), QStringList{QStringLiteral("Parroquia San Pedro|Hugo|Ruiz||1")});
    EXPECT_TRUE(Lista("Partidas", "PartidasBautismo").isEmpty());
    // CodLibro 0 and requesting institution 1.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodLibro & '|' & InstitucionSolicitud FROM Bautismo")),
              QStringList{QStringLiteral("0|1")});
    // A request takes no number, so the book's next number stays at 15.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("15")});
}

TEST_F(RegistrosSustitutosTest, ARequestPassesIntoTheBookThenTheEntryIsAnnulledTheBookClosedAndAnOldEntryRecorded)
{
    LibroDeBautismo();
    // Two requests, keys 1 and 2, with their children; passing key 1 below makes the chooser open
    // on the first of them.
    Ejecutar({"INSERT INTO Bautismo (CodLibro, InstitucionSolicitud, Anulada) VALUES (0, 1, False)",
              "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (1, 'Hugo', 'Ruiz')",
              "INSERT INTO Bautismo (CodLibro, InstitucionSolicitud, Anulada) VALUES (0, 1, False)",
              "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (2, 'Ana', 'Alba')"});
    QString solicitudes = QStringLiteral("SolicitudesBautismo");
    // The request highlighted in the list and the parish's only book are
    // already chosen; the end says what went where.
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        // Lista() is the chooser's combo; its current text gives the request as surname, then
        // name.
        EXPECT_EQ(eleccion.Lista()->currentText(), QStringLiteral("Ruiz, Hugo"));
        eleccion.Usar();
        return eleccion.result();
    });
    dialogos.Aceptar([](DialogoRegistro& d) {
        // Shown so the book box holds its proposal when it is read; the parish's only book is
        // proposed.
        d.show();
        EXPECT_EQ(static_cast<widgets::DialogoRegistroCombo*>(d.Editor(QStringLiteral("CodLibro")))->currentText(),
                  QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("7"));
    });
    scriptedUi().queueAnswer(ui::vbOK);
    gestPar->Capacidad<addins::IComandosLibros>().ImportarSolicitudes(solicitudes, 1);
    // The message names the book, the folio typed and the number taken, 15, which was the book's
    // next number.
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("La solicitud «Ruiz, Hugo» se ha pasado al libro «Bautismos 2024»: folio 7, número 15."));

    // The other request is still a request.
    EXPECT_EQ(Lista("Solicitudes", "SolicitudesBautismo").size(), 1);
    // Removing the remaining request leaves a single Bautismo row, which the single-value reads of
    // Anulada below depend on.
    Ejecutar({"DELETE FROM Bautismo_Hijo WHERE CodBautismo = 2", "DELETE FROM Bautismo WHERE IDBautismo = 2"});
    EXPECT_EQ(Lista("Partidas", "PartidasBautismo"),
              QStringList{QStringLiteral("Parroquia San Pedro|Bautismos 2024|Verdadero|7|15|Hugo|Ruiz|||Falso|1")});
    // The passed request took 15, so the book now holds 16.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});

    // Annulling and closing are announced to the lists of their table, only
    // when they changed the row.
    QStringList avisos;
    // The subscription is held for the rest of the test; each notification joins the names of its
    // changed tables with commas.
    const db::ChangeNotifier::Subscription oyente =
        con.Changes().Subscribe([&avisos](const QStringList& tablas) { avisos << tablas.join(u','); });
    qint32 partida = 1;
    // Two Yes answers: one to annul, one to make the entry valid again.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes});
    // AnularPartidas toggles: the first call annuls the entry, the second asks and restores it.
    gestPar->Capacidad<addins::IComandosLibros>().AnularPartidas(partida, partidas);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Anulada FROM Bautismo")), QStringList{QStringLiteral("Verdadero")});
    gestPar->Capacidad<addins::IComandosLibros>().AnularPartidas(partida, partidas);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¿Desea que la partida anulada vuelva a ser válida?"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Anulada FROM Bautismo")), QStringList{QStringLiteral("Falso")});
    // One notice per change, each naming only Bautismo.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Bautismo"), QStringLiteral("Bautismo")}));
    avisos.clear();

    qint32 libro = 1;
    // Yes closes the book; the OK answers the "already closed" message of the second call.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    gestPar->Capacidad<addins::IComandosLibros>().CerrarLibro(addins::Sacramento::Bautismo, libro);
    gestPar->Capacidad<addins::IComandosLibros>().CerrarLibro(addins::Sacramento::Bautismo, libro);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡El libro «Bautismos 2024» ya está cerrado!"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Cerrado FROM Libro_Bautismo")), QStringList{QStringLiteral("Verdadero")});
    // The second close changes no row, so it sends no notice.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Libro_Bautismo")}) << "the closed book is not written again";

    // An entry written long ago goes into the closed book with its own number.
    dialogos.Aceptar([](DialogoRegistro& d) {
        // A closed book is offered for an old entry, with "(cerrado)" added to its list text.
        d.Rellenar(QStringLiteral("CodLibro"), QStringLiteral("Parroquia San Pedro - Bautismos 2024 (cerrado)"));
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("1"));
        // The number is typed, not taken from the book.
        d.Rellenar(QStringLiteral("Numero"), QStringLiteral("3"));
        d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("02/01/1950"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Rosa"), 1);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"), 1);
    });
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);

    // The old entry keeps its typed 3, after the passed request's 15.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("15"), QStringLiteral("3")}));
    // The book's next number stays at 16, because 3 is below it.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});
}

// Book, folio and number name one entry: a second entry under the same
// three is refused naming the one that has them, the number typed ("34
// bis" tells it apart) or the book's next one (nothing is written, the book
// keeps its next number).
TEST_F(RegistrosSustitutosTest, ARepeatedBookFolioAndNumberIsRefusedNamingItsEntry)
{
    LibroDeBautismo();
    // Returns a filler for an old entry on folio 12 with the given number and child; [=] copies
    // the pointers, which point at string literals.
    const auto antigua = [](const char* numero, const char* nombre, const char* apellido) {
        return [=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("CodLibro"), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
            d.Rellenar(QStringLiteral("Folio"), QStringLiteral("12"));
            d.Rellenar(QStringLiteral("Numero"), QString::fromUtf8(numero));
            d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("02/01/1958"));
            d.Rellenar(QStringLiteral("Nombre"), QString::fromUtf8(nombre), 1);
            d.Rellenar(QStringLiteral("PrimerApellido"), QString::fromUtf8(apellido), 1);
        };
    };
    // The first old entry takes folio 12, number 34.
    dialogos.Aceptar(antigua("34", "José María", "Núñez"));
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);

    // A second entry with the same book, folio and number: refused with a message naming the first
    // entry's child and suggesting a form built from the typed number, "34 bis".
    EnDialogo([&antigua](DialogoRegistro& partida) {
        antigua("34", "Rosa", "Gil")(partida);
        Detenido(partida, ui::vbOK,
                 QStringLiteral("¡El libro «Bautismos 2024», folio 12, número 34 ya es la partida de José María "
                                "Núñez! Compruebe el folio y el número; si el libro repite ese número, escríbalo "
                                "como el libro lo distingue, por ejemplo «34 bis»."));
        // Focus goes to the number box, the field the user typed.
        EXPECT_EQ(partida.focusWidget(), partida.Editor(QStringLiteral("Numero")));
        // "34 bis" is a different value from "34", so it is accepted.
        partida.Rellenar(QStringLiteral("Numero"), QStringLiteral("34 bis"));
        EXPECT_TRUE(partida.Aceptar());
    });
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);

    // A next number set back to one the folio holds: the new entry on that
    // folio is refused naming the entry, and nothing moves; on another
    // folio it takes the number.
    Ejecutar({"UPDATE Libro_Bautismo SET NumeroSiguiente = 34"});
    // A new entry takes the next number itself, so the message asks only to check the folio, and
    // focus goes to the folio box.
    EnDialogo([](DialogoRegistro& partida) {
        RellenarBautismo(partida);
        partida.Rellenar(QStringLiteral("Folio"), QStringLiteral("12"));
        Detenido(partida, ui::vbOK,
                 QStringLiteral("¡El libro «Bautismos 2024», folio 12, número 34 ya es la partida de José María "
                                "Núñez! Compruebe el folio."));
        EXPECT_EQ(partida.focusWidget(), partida.Editor(QStringLiteral("Folio")));
        // Number 34 is free on folio 13.
        partida.Rellenar(QStringLiteral("Folio"), QStringLiteral("13"));
        EXPECT_TRUE(partida.Aceptar());
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);

    // In key order: the first old entry, the "bis" one, then the new entry on folio 13.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Folio & '/' & Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("12/34"), QStringLiteral("12/34 bis"), QStringLiteral("13/34")}));
    // The new entry took 34, so the next number moves to 35; the refused attempt moved nothing.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("35")});
}

// A book's next number follows its entries and what the user set, typed
// through the dialogs as a secretary does: a correction up and back, a
// number set below the highest (asked, naming the entries it may meet), a
// new year begun at 1, and the same folio's number refused.
TEST_F(RegistrosSustitutosTest, TheBooksNextNumberFollowsItsEntriesAndWhatTheUserSet)
{
    // A book starting at 1, so four entries take numbers 1 to 4.
    LibroDeBautismo("1");
    // Adds a new entry on the given folio with the given child's name, through nuevapartida; it
    // captures this to reach dialogos and gestPar.
    const auto nueva = [this](const char* folio, const char* nombre) {
        dialogos.Aceptar([=](DialogoRegistro& d) {
            RellenarBautismo(d);
            d.Rellenar(QStringLiteral("Folio"), QString::fromUtf8(folio));
            d.Rellenar(QStringLiteral("Nombre"), QString::fromUtf8(nombre), 1);
        });
        gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    };
    // Opens entry id and types only a new number.
    const auto corregir = [this](qint32 id, const char* numero) {
        dialogos.Aceptar([=](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Numero"), QString::fromUtf8(numero)); });
        gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(id, partidas);
    };
    // The single book's next number as text; QList::value(0) gives an empty string when the list
    // is empty.
    const auto siguiente = [this] { return Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")).value(0); };
    // Folio/number of every entry in key order, joined with spaces.
    const auto numeros = [this] {
        return Columna(QStringLiteral("SELECT Folio & '/' & Numero FROM Bautismo ORDER BY IDBautismo")).join(u' ');
    };
    // Entries 1 to 4 on folios 1, 1, 2, 2 take numbers 1 to 4, leaving next at 5.
    nueva("1", "Ana");
    nueva("1", "Eva");
    nueva("2", "Sara");
    nueva("2", "Rosa");
    EXPECT_EQ(siguiente(), QStringLiteral("5"));
    struct Paso {
        const char* que;
        qint32 partida;
        const char* numero;
        const char* siguiente;
    };
    // Worked through: entry 4 set to 40 moves next to 41; back to 4, the highest is 4 again and
    // next returns to 5. Entry 2 set to 5 makes the highest 5, so next is 6; back to 2, the
    // highest is 4 and next is 5.
    const Paso pasos[] = {
        {"a mistyped number moves the next number past it", 4, "40", "41"},
        {"corrected back, the next number comes back", 4, "4", "5"},
        {"to the next number itself, which the book then holds", 2, "5", "6"},
        {"and back", 2, "2", "5"},
    };
    // The trace names each step in a failure.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        corregir(p.partida, p.numero);
        EXPECT_EQ(siguiente(), QString::fromLatin1(p.siguiente));
    }
    // Entry 5 takes 5 on folio 3.
    nueva("3", "Inés");
    EXPECT_EQ(numeros(), QStringLiteral("1/1 1/2 2/3 2/4 3/5"));

    // A new year from 1: asked, naming the entries it may meet; "No" goes
    // back to the box, "Sí" takes it.
    EnDialogo([](DialogoRegistro& libro) {
        // Setting the next number to 1 while entries 1 to 5 exist asks first, naming their count
        // and the lowest and highest entries numbered 1 or more.
        libro.Rellenar(QStringLiteral("NumeroSiguiente"), QStringLiteral("1"));
        Detenido(libro, ui::vbNo,
                 QStringLiteral("El libro «Bautismos 2024» ya tiene 5 partidas con el número 1 o mayor: desde la del "
                                "folio 1, número 1 (Ana Martín Sanz) hasta la del folio 3, número 5 (Inés Martín "
                                "Sanz).\r\n\r\nLas partidas nuevas volverán a tomar esos números, como en un libro "
                                "que numera cada año desde el 1; no se guardará ninguna que repita el número de otra "
                                "en el mismo folio.\r\n\r\n¿Desea que la próxima partida tome el número 1? «No» "
                                "vuelve al «Número siguiente»."));
        // After "No", focus returns to the next number box.
        EXPECT_EQ(libro.focusWidget(), libro.Editor(QStringLiteral("NumeroSiguiente")));
        scriptedUi().queueAnswer(ui::vbYes);
        EXPECT_TRUE(libro.Aceptar());
    });
    // PropiedadesLibro opens book 1 of the books node; "Yes" was queued inside the handler for the
    // question.
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesLibro(1, QStringLiteral("LibrosBautismo"));
    // The book now holds 1.
    EXPECT_EQ(siguiente(), QStringLiteral("1"));

    // The year's first entry is refused on a folio that holds a number 1,
    // naming its entry, and taken on a new folio.
    EnDialogo([](DialogoRegistro& partida) {
        RellenarBautismo(partida);
        // Folio 1 already holds number 1, so the year's first entry is refused there.
        partida.Rellenar(QStringLiteral("Folio"), QStringLiteral("1"));
        Detenido(partida, ui::vbOK,
                 QStringLiteral("¡El libro «Bautismos 2024», folio 1, número 1 ya es la partida de Ana Martín Sanz! "
                                "Compruebe el folio."));
        // Number 1 is free on folio 4; the entry takes it and next becomes 2.
        partida.Rellenar(QStringLiteral("Folio"), QStringLiteral("4"));
        EXPECT_TRUE(partida.Aceptar());
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    EXPECT_EQ(siguiente(), QStringLiteral("2"));
    // Another entry on folio 4 takes 2; next becomes 3.
    nueva("4", "Alba");
    // The year's numbering stands: a correction of its entries, or an old
    // entry of the last year typed afterwards, leaves it alone.
    corregir(7, "20");
    EXPECT_EQ(siguiente(), QStringLiteral("3"));
    corregir(7, "2");
    EXPECT_EQ(siguiente(), QStringLiteral("3"));
    // An old entry of the past year, number 6 on folio 3, also leaves next at 3.
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("CodLibro"), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("3"));
        d.Rellenar(QStringLiteral("Numero"), QStringLiteral("6"));
        d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("02/01/2023"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Pilar"), 1);
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Ruiz"), 1);
    });
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);
    EXPECT_EQ(siguiente(), QStringLiteral("3"));
    // Every entry in key order, the old one last.
    EXPECT_EQ(numeros(), QStringLiteral("1/1 1/2 2/3 2/4 3/5 4/1 4/2 3/6"));

    // A number above every entry is taken without a word.
    dialogos.Aceptar([](DialogoRegistro& libro) { libro.Rellenar(QStringLiteral("NumeroSiguiente"), QStringLiteral("20")); });
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesLibro(1, QStringLiteral("LibrosBautismo"));
    EXPECT_EQ(siguiente(), QStringLiteral("20"));
}

// The entries' list shows a folio's numbers in their order, as the book
// prints them: "9" before "10", "99" before "100"; numbers without figures
// first, and numbers of one value ("", "A-3"; "12 bis", "12") in the order
// the entries were made, in the list and in the print alike.
TEST_F(RegistrosSustitutosTest, TheEntriesListShowsAFoliosNumbersInTheOrderTheBookPrintsThem)
{
    LibroDeBautismo();
    // Keys 1 to 10 follow the order of the numbers below, and entries of equal value keep that key
    // order.
    qint64 id = 0;
    // Ten numbers on one folio in mixed order: plain numbers, texts without digits, a number with
    // a letter prefix, the empty number, and a "bis" number.
    for (const char* numero : {"100", "10", "A-3", "XII", "9", "99", "1", "", "12 bis", "12"}) {
        ++id;
        // Bound by position: the key, then the number text.
        con.Query(QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, Anulada) "
                                 "VALUES (?, 1, 5, ?, False)"),
                  {id, QString::fromLatin1(numero)});
        // Each entry gets its child row, as entries made through the dialog do.
        con.Query(QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre) VALUES (?, 'Ana')"), {id});
    }
    // Derived from the keys: "A-3", "XII" and "" count as the same value and keep key order 3, 4,
    // 8; then 1, 9, 10; "12 bis" (key 9) before "12" (key 10), both reading 12; then 99 and 100.
    const QStringList orden{"A-3", "XII", "", "1", "9", "10", "12 bis", "12", "99", "100"};
    // The list reads its node's query a page at a time.
    const QString consulta = con.Query(QStringLiteral("SELECT SQLSelect FROM Nodo WHERE Nombre = 'Partidas' AND "
                                                      "Descripcion = 'PartidasBautismo'"),
                                       {})
                                 .value(0)
                                 .toString();
    ConsultaPaginada paginas(con, consulta);
    // Page 1 with 50 rows per page, enough for all ten.
    const db::RowBlock& filas = paginas.LeerPagina(1, 50);
    QStringList lista;
    for (int i = 0; i < filas.RecordCount(); ++i)
        lista << filas(4, i).toString();
    EXPECT_EQ(lista, orden);
    QStringList impresion;
    // The print's rows for book 1, read in the order the print lists them.
    for (const PartidasDocumento::Fila& fila :
         PartidasDocumento(con).Partidas(LibroStore::Sacramento::Bautismo, PartidasDocumento::Alcance::Libro, 1))
        impresion << fila.value(QStringLiteral("Numero")).toString();
    // The print gives the same order as the list.
    EXPECT_EQ(impresion, orden);
}

// A request passed into a book is asked about as a new entry is when an
// entry already records the same baptism of the same person; "No" goes back
// and "Cancelar" leaves the request a request.
TEST_F(RegistrosSustitutosTest, ARequestRepeatingAnEntryIsAskedAboutBeforeItPasses)
{
    LibroDeBautismo();
    // Entry 1 in book 1, folio 3, number 15.
    dialogos.Aceptar(RellenarBautismo);
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // A request (key 2, CodLibro 0) for the same child with a father of the same name (parents key
    // 9) and a different date; it matches through the parents, as the message says.
    Ejecutar({"INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido) VALUES (9, 'Pedro', 'Martín')",
              "INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, FechaBautismo, CodPadres, Anulada) "
              "VALUES (2, 0, 1, '20240513', 9, False)",
              "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
              "VALUES (2, 'Lucía', 'Martín', 'Sanz')"});
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        eleccion.Usar();
        return eleccion.result();
    });
    // The request's dialog: a folio typed, then Aceptar asks about the repeated baptism, and "No"
    // keeps the dialog.
    EnDialogo([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("7"));
        Detenido(d, ui::vbNo,
                 QStringLiteral("¿Desea guardar otra partida de bautismo de Lucía Martín Sanz? Ya la tiene el libro "
                                "«Bautismos 2024», folio 3, número 15, del 12/05/2024, con los mismos padres.\r\n\r\n"
                                "Si es la misma partida, no la guarde dos veces: se citaría con dos números.\r\n\r\n"
                                "«No» vuelve a elegir el libro y el folio; «Cancelar» allí deja la solicitud sin "
                                "pasar al libro."));
        scriptedUi().queueAnswer(ui::vbYes); // the folio typed is dropped
        // Rejecting the dialog leaves the request without a book; the Yes queued just before
        // answers the question reject raises about the typed folio.
        d.reject();
    });
    // Key 2 is the request highlighted in the list.
    gestPar->Capacidad<addins::IComandosLibros>().ImportarSolicitudes(QStringLiteral("SolicitudesBautismo"), 2);
    // Entry 1 keeps 1/15; the request keeps CodLibro 0 and an empty number; the book stays at 16.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodLibro & '/' & Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("1/15"), QStringLiteral("0/")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});
}

// A place is one value however its number is written: "01" is the "1" of
// the folio. An entry in its book has its number in a box the user can
// write in, and a corrected number goes through the same check.
TEST_F(RegistrosSustitutosTest, AnEntryNumberIsOneNumberHoweverWrittenAndCanBeCorrected)
{
    LibroDeBautismo();
    // Returns a filler for an old entry on folio 1 with the given number and child's name.
    const auto antigua = [](const char* numero, const char* nombre) {
        return [=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("CodLibro"), QStringLiteral("Parroquia San Pedro - Bautismos 2024"));
            d.Rellenar(QStringLiteral("Folio"), QStringLiteral("1"));
            d.Rellenar(QStringLiteral("Numero"), QString::fromUtf8(numero));
            d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("02/01/1958"));
            d.Rellenar(QStringLiteral("Nombre"), QString::fromUtf8(nombre), 1);
            d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"), 1);
        };
    };
    // The first old entry takes number 1.
    dialogos.Aceptar(antigua("1", "Ana"));
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);
    EnDialogo([&antigua](DialogoRegistro& partida) {
        // "01" is refused as the same place as "1"; the message quotes the number as typed and
        // suggests "01 bis" from it.
        antigua("01", "Rosa")(partida);
        Detenido(partida, ui::vbOK,
                 QStringLiteral("¡El libro «Bautismos 2024», folio 1, número 01 ya es la partida de Ana Gil! Compruebe "
                                "el folio y el número; si el libro repite ese número, escríbalo como el libro lo "
                                "distingue, por ejemplo «01 bis»."));
        // 2 is free, so the second entry is saved with it.
        partida.Rellenar(QStringLiteral("Numero"), QStringLiteral("2"));
        EXPECT_TRUE(partida.Aceptar());
    });
    gestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(partidas);

    // Rosa's number corrected: to Ana's, written another way, refused; to a
    // free one, saved.
    EnDialogo([](DialogoRegistro& partida) {
        // A number the user can correct: the editor is a writable QLineEdit.
        auto* numero = qobject_cast<QLineEdit*>(partida.Editor(QStringLiteral("Numero")));
        // ASSERT_NE in a lambda returning void returns from the lambda only, so the remaining
        // checks are skipped when the editor is not a line edit.
        ASSERT_NE(numero, nullptr);
        EXPECT_FALSE(numero->isReadOnly());
        // Spaces and leading zeros are ignored in the comparison; the message quotes the typed
        // number trimmed, "001".
        partida.Rellenar(QStringLiteral("Numero"), QStringLiteral(" 001 "));
        Detenido(partida, ui::vbOK,
                 QStringLiteral("¡El libro «Bautismos 2024», folio 1, número 001 ya es la partida de Ana Gil! Compruebe "
                                "el folio y el número; si el libro repite ese número, escríbalo como el libro lo "
                                "distingue, por ejemplo «001 bis»."));
        EXPECT_EQ(partida.focusWidget(), partida.Editor(QStringLiteral("Numero")));
        // 3 is free, so it is saved.
        partida.Rellenar(QStringLiteral("Numero"), QStringLiteral("3"));
        EXPECT_TRUE(partida.Aceptar());
    });
    // Entry 2, the one saved with 2 above.
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(2, partidas);
    // The corrected number replaced 2.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Folio & '/' & Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("1/1"), QStringLiteral("1/3")}));
}

// A new entry of a sacrament an entry already records for the same person
// (the same name, and the same date or parents) is asked about, naming that
// entry; "No" writes nothing and keeps the book's next number. A namesake of
// other parents and date is not asked about.
TEST_F(RegistrosSustitutosTest, TheSameBaptismTypedTwiceIsAskedAboutNamingTheEntry)
{
    LibroDeBautismo();
    dialogos.Aceptar(RellenarBautismo);
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // %1 is filled for each question: empty when the date matches too, ", con los mismos padres"
    // when only the parents match.
    const QString pregunta = QStringLiteral(
        "¿Desea guardar otra partida de bautismo de LUCIA Martín Sanz? Ya la tiene el libro «Bautismos 2024», folio 3, "
        "número 15, del 12/05/2024%1.\r\n\r\nSi es la misma partida, no la guarde dos veces: se citaría con dos "
        "números.\r\n\r\n«No» vuelve a la partida para corregirla.");
    EnDialogo([&pregunta](DialogoRegistro& partida) {
        RellenarBautismo(partida);
        // The child's name in capitals and without its accent still matches the existing entry;
        // the message quotes it as typed.
        partida.Rellenar(QStringLiteral("Nombre"), QStringLiteral("LUCIA"), 1);
        Detenido(partida, ui::vbNo, pregunta.arg(QString()));
        // Focus goes to the child's name in section 1, the field that made the match.
        EXPECT_EQ(partida.focusWidget(), partida.Editor(QStringLiteral("Nombre"), 1));
        // With a different date the match rests on the parents, and the question says so.
        partida.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("13/05/2024"));
        Detenido(partida, ui::vbNo, pregunta.arg(QStringLiteral(", con los mismos padres")));
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // Both "No" answers: there is no second entry.
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM Bautismo")), QStringList{QStringLiteral("1")});
    // The next number stays at 16.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroSiguiente FROM Libro_Bautismo")), QStringList{QStringLiteral("16")});

    // A different date, father and mother: a namesake, so no question is asked and the message
    // count stays the same.
    EnDialogo([](DialogoRegistro& partida) {
        RellenarBautismo(partida);
        partida.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("13/05/1990"));
        partida.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Andrés"), 2);
        partida.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Rosa"), 3);
        const qsizetype mensajes = scriptedUi().messages().size();
        EXPECT_TRUE(partida.Aceptar());
        EXPECT_EQ(scriptedUi().messages().size(), mensajes);
    });
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // The namesake takes 16.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Numero FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QStringLiteral("15"), QStringLiteral("16")}));
}

// What the import of the older program accepted (no date, no folio, a name
// without surname) can be edited and saved so; a new entry still needs its
// date, and an entry that has one cannot lose it.
TEST_F(RegistrosSustitutosTest, AnImportedEntryWithoutADateIsEditedWithoutOne)
{
    LibroDeBautismo();
    // An entry as the older program's import left it: book 1, number 7, a child with a name only,
    // and no date or folio.
    PartidaImportada importada;
    importada.idLibro = 1;
    importada.numero = QStringLiteral("7");
    importada.persona = {QStringLiteral("Hugo"), {}, {}};
    // ImportarPartida returns the new row's key; the assertion below stops the test if the import
    // failed.
    const qint64 id = LibroStore(con).ImportarPartida(addins::Sacramento::Bautismo, importada);
    ASSERT_GT(id, 0);

    // Edited with only the minister changed and saved without a date.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Ministro"), QStringLiteral("D. Tomás Gil")); });
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(qint32(id), partidas);
    // The minister changed; the date and folio are still empty.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Ministro & '|' & FechaBautismo & '|' & Folio FROM Bautismo")),
              QStringList{QStringLiteral("D. Tomás Gil||")});

    // Refused without a date, then taken with one.
    const auto sinFechaYConElla = [](bool nueva) {
        return [nueva](DialogoRegistro& partida) {
            if (nueva)
                RellenarBautismo(partida);
            partida.Rellenar(QStringLiteral("FechaBautismo"), QString());
            Detenido(partida, ui::vbOK, QStringLiteral("¡El dato «Fecha de bautismo» es obligatorio!"));
            partida.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("12/05/2024"));
            EXPECT_TRUE(partida.Aceptar());
        };
    };
    // A new entry cannot be saved without its date.
    EnDialogo(sinFechaYConElla(true));
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevapartida(partidas);
    // id + 1 is the entry just made, which has a date and cannot lose it.
    EnDialogo(sinFechaYConElla(false));
    gestPar->Capacidad<addins::IRegistrosLibros>().PropiedadesPartida(qint32(id + 1), partidas);
    // The imported entry keeps its empty date, and the new one has its date.
    EXPECT_EQ(Columna(QStringLiteral("SELECT FechaBautismo FROM Bautismo ORDER BY IDBautismo")),
              (QStringList{QString(), QStringLiteral("20240512")}));
}

// ---- A census member who becomes a donor ----------------------------------------

TEST_F(RegistrosSustitutosTest, ACensusMemberWhoBecomesADonorIsOnePersonWithTwoRoles)
{
    // A new census member with its census institution and birth date.
    dialogos.Aceptar([](DialogoRegistro& d) {
        RellenarPersona(d);
        d.Rellenar(QStringLiteral("CodInstitucionEmpadronado"), QStringLiteral("Parroquia San Pedro"));
        d.Rellenar(QStringLiteral("FechaNacimiento"), QStringLiteral("03/04/1980"));
    });
    gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado();
    // The census list row: institution, name, both surnames, document, an empty telephone, and the
    // trailing column.
    EXPECT_EQ(Lista("Padrón", "Padrón"), QStringList{QStringLiteral("Parroquia San Pedro|Ana|Gil|Rey|12345678Z||1")});

    // qobject_cast returns null instead of throwing when another dialog opens; the handler then
    // fails and rejects, so the test goes on without crashing.
    dialogos.Anadir([](QDialog& d) {
        auto* eleccion = qobject_cast<widgets::DialogoRegistroEleccion*>(&d);
        EXPECT_TRUE(eleccion);
        if (!eleccion)
            return int(QDialog::Rejected);
        // ElegirTexto picks the person by list text: surnames, a comma, the name, two spaces and
        // the document in brackets.
        EXPECT_TRUE(eleccion->Lista()->ElegirTexto(QStringLiteral("Gil Rey, Ana  (12345678Z)")));
        eleccion->Usar();
        return eleccion->result();
    });
    dialogos.Aceptar([](DialogoRegistro& d) {
        // The title shows the donor dialog is opening a new donor, although the person already
        // exists.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nuevo donante"));
        d.Rellenar(QStringLiteral("codTipoPersonaModelo182"), QStringLiteral("Persona física"));
        d.Rellenar(QStringLiteral("Telefono"), QStringLiteral("947 000 000"));
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    // Still one census row. The person now has two CodTipoPersona rows: 2, the census member, and
    // 1, the donor.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron")), 1);
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodTipoPersona FROM Padron_TipoPersona ORDER BY CodTipoPersona")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The telephone typed in the donor dialog shows in both lists, because both list the same row.
    EXPECT_EQ(Lista("Donantes", "PersonaDonativo"), QStringList{QStringLiteral("Ana|Gil|Rey||12345678Z|947 000 000|1")});
    EXPECT_EQ(Lista("Padrón", "Padrón"),
              QStringList{QStringLiteral("Parroquia San Pedro|Ana|Gil|Rey|12345678Z|947 000 000|1")});

    // The person's key, used for both roles.
    qint32 id = 1;
    scriptedUi().queueAnswer(ui::vbYes);
    // Deleting the donor removes only the donor role.
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaDonante(id);

    EXPECT_TRUE(Lista("Donantes", "PersonaDonativo").isEmpty());
    EXPECT_EQ(Lista("Padrón", "Padrón"),
              QStringList{QStringLiteral("Parroquia San Pedro|Ana|Gil|Rey|12345678Z|947 000 000|1")});
    // The census member's birth data remains.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron_Nacimiento")), 1);

    scriptedUi().queueAnswer(ui::vbYes);
    // Deleting the census member removes the person, its roles and its birth data.
    gestPar->Capacidad<addins::IRegistrosParroquia>().EliminaEmpadronado(id);

    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron_Nacimiento")), 0);
}

// A company has a name and no surnames: refused as a natural person, it is
// saved once its kind says what it is, and the list shows its name alone.
TEST_F(RegistrosSustitutosTest, ACompanyDonorIsSavedWithoutSurnameAndListedByItsName)
{
    EnDialogo([](DialogoRegistro& donante) {
        // A company name typed with no surname, while the kind is still a natural person.
        donante.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Construcciones Ejemplo S.L."));
        scriptedUi().queueAnswer(ui::vbOK);
        // Refused as a natural person: the surname is required, the message says who may go
        // without one, and focus goes to the surname.
        EXPECT_FALSE(donante.Aceptar());
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(
            QStringLiteral("¡El dato «Primer apellido» es obligatorio! Sólo una persona jurídica o una entidad")))
            << scriptedUi().lastMessage().text.toStdString();
        EXPECT_EQ(donante.focusWidget(), donante.Editor(QStringLiteral("PrimerApellido")));
        // The kind changed to a legal person, which needs no surname.
        donante.Rellenar(QStringLiteral("codTipoPersonaModelo182"), QStringLiteral("Persona jurídica"));
        // Its C.I.F. with a wrong control character is asked about as a
        // C.I.F., naming the right one, not as a foreign document.
        donante.Rellenar(QStringLiteral("DNI"), QStringLiteral("B12345670"));
        // "No" goes back to the document field.
        scriptedUi().queueAnswer(ui::vbNo);
        EXPECT_FALSE(donante.Aceptar());
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("¿Desea guardar el C.I.F. «B12345670» tal como está escrito? Su carácter de control "
                                 "no corresponde: el C.I.F. sería B12345674.\r\n\r\nUn C.I.F. que no es válido no "
                                 "sirve en los certificados de donativos ni en el modelo 182.\r\n\r\n«No» vuelve al "
                                 "dato para corregirlo."));
        EXPECT_EQ(donante.focusWidget(), donante.Editor(QStringLiteral("DNI")));
        // The C.I.F. with the control character the message named is accepted without a question.
        donante.Rellenar(QStringLiteral("DNI"), QStringLiteral("B12345674"));
        EXPECT_TRUE(donante.Aceptar());
        return int(QDialog::Accepted);
    });
    // NuevoDonante opens the donor dialog at once: the census is empty, so no chooser comes first.
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    // The name alone in the list, with both surname columns empty.
    EXPECT_EQ(Lista("Donantes", "PersonaDonativo"),
              QStringList{QStringLiteral("Construcciones Ejemplo S.L.||||B12345674||1")});
    // The kind is stored as 2.
    EXPECT_EQ(Columna(QStringLiteral("SELECT codTipoPersonaModelo182 FROM Padron")), QStringList{QStringLiteral("2")});
}

// A parish or a company is a person without surnames in the census too: the
// census form says how to enter it and takes it once its kind is chosen.
TEST_F(RegistrosSustitutosTest, ACompanyInTheCensusIsSavedWithoutSurname)
{
    dialogos.Anadir([](QDialog& d) {
        auto& persona = dynamic_cast<DialogoRegistro&>(d);
        persona.show();
        // A new census member starts as a natural person; the combo's current text is read through
        // its Qt property.
        EXPECT_EQ(persona.Editor(QStringLiteral("codTipoPersonaModelo182"))->property("currentText").toString(),
                  QStringLiteral("Persona física"));
        persona.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Parroquia San Juan"));
        persona.Rellenar(QStringLiteral("CodInstitucionEmpadronado"), QStringLiteral("Parroquia San Pedro"));
        scriptedUi().queueAnswer(ui::vbOK);
        // Refused because there is no surname; the message points to the kind of person field.
        EXPECT_FALSE(persona.Aceptar());
        EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("«Tipo de persona»")));
        persona.Rellenar(QStringLiteral("codTipoPersonaModelo182"), QStringLiteral("Persona jurídica"));
        // Accepted once the kind is a legal person.
        EXPECT_TRUE(persona.Aceptar());
        return int(QDialog::Accepted);
    });
    gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado();

    // The list shows the name alone.
    EXPECT_EQ(Lista("Padrón", "Padrón"), QStringList{QStringLiteral("Parroquia San Pedro|Parroquia San Juan|||||1")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT codTipoPersonaModelo182 FROM Padron")), QStringList{QStringLiteral("2")});
}

// A presenter is most often the parish itself: a name is enough, and the
// remittance offers it by that name, with no comma left over.
TEST_F(RegistrosSustitutosTest, APresenterNeedsNoSurname)
{
    // Bank and branch with keys 1, so the branch codes typed below find them.
    Ejecutar({"INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja de Prueba')",
              "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0418')"});
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Parroquia San Juan"));
        // The branch is typed as the bank and branch codes joined by a hyphen.
        d.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("2100-0418"));
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoPresentador();
    // No message at all: a name is enough for a presenter. The message texts are printed if any
    // appear.
    EXPECT_TRUE(scriptedUi().messages().isEmpty()) << scriptedUi().messageTexts().join(u'|').toStdString();
    // Both surnames are stored empty.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre & '|' & PrimerApellido & '|' & SegundoApellido FROM Presentador")),
              QStringList{QStringLiteral("Parroquia San Juan||")});

    // How the remittance's presenter box offers it.
    db::Recordset presentadores = con.Execute(RemesaStore::ConsultaPresentadores());
    ASSERT_FALSE(presentadores.isEOF());
    // The name alone, with no comma left over.
    EXPECT_EQ(presentadores.value(1).toString(), QStringLiteral("Parroquia San Juan"));
}

// A person's document may be any: a valid N.I.F., N.I.E. or C.I.F. is kept
// in capitals without separators, without a word; any other (a passport, a
// foreign identity card, one written like a Spanish number that fails its
// check) is kept as typed once the user says it is meant, told how it reads
// and that it is no Spanish tax number. The census and the donors' dialogs
// alike.
TEST_F(RegistrosSustitutosTest, AnyIdentityDocumentIsKeptAndOnlySpanishFormsAreChecked)
{
    const char* const ninguna = "No tiene la forma de un N.I.F., un N.I.E. ni un C.I.F.";
    const struct {
        const char* escrito;
        const char* guardado;
        const char* comoSeLee; // nullptr: a Spanish number, not asked about
    } casos[] = {
        {"FP123456", "FP123456", ninguna},     // a passport
        {"CA00000aa", "CA00000aa", ninguna},   // an Italian identity card, as typed
        {"PAA123456", "PAA123456", ninguna},   // a Spanish passport is no tax number either
        {"123456789", "123456789", ninguna},   // a United States passport
        {"C01X00T47", "C01X00T47", ninguna},   // a German passport
        {"1020304050", "1020304050", ninguna}, // a Colombian identity card
        {"E12345678", "E12345678", "Tiene la forma de un C.I.F., pero su carácter de control sería 4."}, // China
        {"P1234567A", "P1234567A", "Tiene la forma de un C.I.F., pero su carácter de control sería D."},
        {"30123456", "30123456", "Tiene la forma de un N.I.F. sin su letra, que sería 30123456B."}, // Argentina
        {"x1234567a", "x1234567a", "Tiene la forma de un N.I.E., pero su letra sería la L."},
        {"12345678-z", "12345678Z", nullptr}, // N.I.F.
        {"K1234567L", "K1234567L", nullptr},  // N.I.F. of a foreigner without N.I.E.
        {"x1234567l", "X1234567L", nullptr},  // N.I.E.
        {"Y1234567X", "Y1234567X", nullptr},
        {"Z1234567R", "Z1234567R", nullptr},
        {"B12345674", "B12345674", nullptr},  // C.I.F.
    };
    // Both dialogs that make a person; every case runs through each of them.
    const std::function<void()> roles[] = {
        [this] { gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado(); },
        [this] { vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3); },
    };
    for (const auto& nuevo : roles) {
        for (const auto& c : casos) {
            const QString escrito = QString::fromLatin1(c.escrito);
            // escrito is captured by reference; the handler runs inside nuevo() below, while it is
            // still alive.
            dialogos.Aceptar([&escrito](DialogoRegistro& d) {
                RellenarPersona(d);
                d.Rellenar(QStringLiteral("DNI"), escrito);
                // The census institution box exists only in the census dialog; in the donor dialog
                // Editor returns no widget and the box is skipped.
                if (d.Editor(QStringLiteral("CodInstitucionEmpadronado")))
                    d.Rellenar(QStringLiteral("CodInstitucionEmpadronado"), QStringLiteral("Parroquia San Pedro"));
            });
            // The message count before the call, so the check below counts only this case's
            // messages.
            const qsizetype mensajes = scriptedUi().messages().size();
            // A non-null reading means the document is not a valid Spanish form, and one question
            // is expected.
            const bool extranjero = c.comoSeLee != nullptr;
            // Yes keeps the document as typed.
            if (extranjero)
                scriptedUi().queueAnswer(ui::vbYes);
            nuevo();
            // Valid forms are stored in capitals without separators ("12345678-z" becomes
            // "12345678Z"); any other document exactly as typed, lower case included.
            EXPECT_EQ(Columna(QStringLiteral("SELECT DNI FROM Padron")), QStringList{QString::fromLatin1(c.guardado)})
                << c.escrito;
            // Exactly one message for a foreign document and none for a Spanish one. The assertion
            // stops the test at the first case that breaks this, since the text check below would
            // read the wrong message.
            ASSERT_EQ(scriptedUi().messages().size(), mensajes + (extranjero ? 1 : 0)) << c.escrito;
            if (extranjero) {
                // %1 is the document as typed, %2 the reading given in the case.
                EXPECT_EQ(scriptedUi().lastMessage().text,
                          QStringLiteral("¿Es «%1» un documento extranjero, como un pasaporte o una tarjeta de "
                                         "identidad?\r\n\r\n%2 Se guardará tal como está escrito. No es un número "
                                         "fiscal español: los certificados de donativos de esta persona saldrán con "
                                         "una línea para escribir su N.I.F. a mano y no podrá figurar en el modelo 182 "
                                         "hasta que tenga N.I.F. o N.I.E.\r\n\r\n«No» vuelve al dato para corregirlo.")
                              .arg(escrito, QString::fromUtf8(c.comoSeLee)));
            }
            // Clears the census between cases, so each run sees an empty census: no chooser, no
            // duplicate-document question, and the DNI read above returns a single row.
            Ejecutar({"DELETE FROM Padron_Nacimiento", "DELETE FROM Padron_TipoPersona", "DELETE FROM Padron"});
        }
    }

    // A Spanish form with a wrong letter is asked about once, saying the
    // letter it would have; "No" goes back to the document, corrected it
    // is saved without a word; a passport saved again untouched is not
    // asked about again.
    EnDialogo([](DialogoRegistro& donante) {
        RellenarPersona(donante);
        // A N.I.F. with the wrong letter: the question says which letter it would have, and "No"
        // returns to the document.
        donante.Rellenar(QStringLiteral("DNI"), QStringLiteral("12345678A"));
        scriptedUi().queueAnswer(ui::vbNo);
        EXPECT_FALSE(donante.Aceptar());
        EXPECT_TRUE(scriptedUi().lastMessage().text.contains(
            QStringLiteral("Tiene la forma de un N.I.F., pero su letra sería la Z.")));
        EXPECT_EQ(donante.focusWidget(), donante.Editor(QStringLiteral("DNI")));
        // A passport typed in its place: asked about as foreign; "No" keeps the dialog and "Yes"
        // saves it.
        donante.Rellenar(QStringLiteral("DNI"), QStringLiteral("FP123456"));
        scriptedUi().queueAnswer(ui::vbNo);
        EXPECT_FALSE(donante.Aceptar());
        EXPECT_EQ(donante.focusWidget(), donante.Editor(QStringLiteral("DNI")));
        scriptedUi().queueAnswer(ui::vbYes);
        EXPECT_TRUE(donante.Aceptar());
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
    // Reopened to change only the telephone; the unchanged passport asks nothing, and no answer is
    // queued.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Telefono"), QStringLiteral("947 000 000")); });
    // The key is read with Contar from the only census row.
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(
        3, qint32(Contar(QStringLiteral("SELECT IDPadron FROM Padron"))));
    // The passport is kept as typed beside the new telephone.
    EXPECT_EQ(Columna(QStringLiteral("SELECT DNI & ' ' & Telefono FROM Padron")),
              QStringList{QStringLiteral("FP123456 947 000 000")});
}

// A second person with a document the census has is asked about, naming the
// person who has it ("No" goes back to the document); a person saved again
// with her own document is not.
TEST_F(RegistrosSustitutosTest, ASecondPersonWithAKnownDocumentIsAskedAboutNamingTheFirst)
{
    // One census member: name, both surnames, a valid N.I.F. and the census institution.
    const auto juan = [](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Juan"));
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("García"));
        d.Rellenar(QStringLiteral("SegundoApellido"), QStringLiteral("López"));
        d.Rellenar(QStringLiteral("DNI"), QStringLiteral("12345678Z"));
        d.Rellenar(QStringLiteral("CodInstitucionEmpadronado"), QStringLiteral("Parroquia San Pedro"));
    };
    dialogos.Aceptar(juan);
    gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado();
    // Editing the same person with her own document asks nothing.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Telefono"), QStringLiteral("947 000 000")); });
    gestPar->Capacidad<addins::IRegistrosParroquia>().EditaEmpadronado(1);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Telefono FROM Padron")), QStringList{QStringLiteral("947 000 000")});

    // Names the holder as surnames, a comma, then the name.
    const QString pregunta = QStringLiteral(
        "¿Desea guardar otra persona con el documento «12345678Z»? Ya lo tiene García López, Juan.\r\n\r\n"
        "Si es la misma persona, no la registre dos veces: sus donativos y sus datos quedarían repartidos entre "
        "dos fichas.\r\n\r\n«No» vuelve al dato para corregirlo.");
    EnDialogo([&](DialogoRegistro& persona) {
        juan(persona);
        // A second person with the same document: "No" keeps the dialog and sends focus to the
        // document.
        Detenido(persona, ui::vbNo, pregunta);
        EXPECT_EQ(persona.focusWidget(), persona.Editor(QStringLiteral("DNI")));
        // "Yes" saves a second person with the same document.
        scriptedUi().queueAnswer(ui::vbYes);
        EXPECT_TRUE(persona.Aceptar());
    });
    gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado();
    // Two persons now share the document.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron WHERE DNI = '12345678Z'")), 2);

    // A donor typed with the document written otherwise is the same one.
    ElegirPersonaNueva();
    EnDialogo([](DialogoRegistro& donante) {
        RellenarPersona(donante);
        // Written with dots, a hyphen and lower case: normalized before the check, and the message
        // quotes it normalized.
        donante.Rellenar(QStringLiteral("DNI"), QStringLiteral("12.345.678-z"));
        scriptedUi().queueAnswer(ui::vbNo);
        EXPECT_FALSE(donante.Aceptar());
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral(
            "¿Desea guardar otra persona con el documento «12345678Z»? Ya lo tiene García López, Juan.")))
            << scriptedUi().lastMessage().text.toStdString();
        scriptedUi().queueAnswer(ui::vbYes); // discard the changes
        // Rejected after "No", so no donor is made; the Yes queued just before answers the
        // question reject raises about the typed data.
        donante.reject();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
    // Still two persons: the donor dialog made no row.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron")), 2);
}

TEST_F(RegistrosSustitutosTest, ANewPersonIsMadeWhenTheUserSaysSoAndNothingWhenCancelled)
{
    // A person who is only a census member (type 2).
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 2)"});
    // Cancelled at the chooser: NuevoDonante makes nothing, and no role row is added.
    dialogos.Cancelar();
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona")), 1);

    ElegirPersonaNueva();
    // A new person although a namesake exists.
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Ana"));
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gil"));
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    // 1-2 is the existing census member; 2-1 is the new person, made a donor.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodPadron & '-' & CodTipoPersona FROM Padron_TipoPersona ORDER BY CodPadron")),
              (QStringList{QStringLiteral("1-2"), QStringLiteral("2-1")}));
}

// ---- A bank with a branch and an account ------------------------------------------

TEST_F(RegistrosSustitutosTest, ABankWithABranchAndAnAccountIsCreatedAndEdited)
{
    // Nested handlers: each dialog's handler queues the next one before pressing Nuevo in its
    // list, so the bank, branch and account dialogs are answered in the order they open.
    dialogos.Aceptar([this](DialogoRegistro& banco) {
        banco.Rellenar(QStringLiteral("Codigo"), QStringLiteral("2100"));
        banco.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Banco de Prueba"));
        dialogos.Aceptar([this](DialogoRegistro& sucursal) {
            sucursal.Rellenar(QStringLiteral("Codigo"), QStringLiteral("0418"));
            dialogos.Aceptar([](DialogoRegistro& cuenta) {
                cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
            });
            // Nuevo in the branch's account list (detail 0) opens the account dialog.
            sucursal.Detalle(0)->Nuevo();
        });
        // Nuevo in the bank's branch list (detail 0) opens the branch dialog.
        banco.Detalle(0)->Nuevo();
    });

    bancos->Capacidad<addins::IRegistrosBancos>().NuevoBanco(QStringLiteral("Norvia Parvanta 2000"));

    EXPECT_EQ(Lista("Bancos", "Banco"), QStringList{QStringLiteral("2100|Banco de Prueba|1")});
    // The stored DC must equal what CalculaCCC gives for these bank, branch and account codes.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Banco.Codigo & '-' & Sucursal.Codigo & '-' & DC & '-' & NumCuenta "
                                     "FROM Banco, Sucursal, Cuenta WHERE CodBanco = IDBanco AND CodSucursal = IDSucursal")),
              QStringList{QStringLiteral("2100-0418-") + PVAPI::CalculaCCC("2100", "0418", "0200051332").value()
                          + QStringLiteral("-0200051332")});

    // The branch has an account: the caller names it as not deletable, and
    // the user is told so without being asked first.
    db::Recordset noEliminables = con.Execute(QStringLiteral("SELECT IDSucursal, Codigo FROM Sucursal"));
    qint32 id = 1;
    bool cambiado = false;
    dialogos.Aceptar([](DialogoRegistro& banco) {
        // Selects the only branch and tries to delete it: the refusal is shown with OK alone, with
        // no Yes/No question before it.
        banco.Detalle(0)->Seleccionar(0);
        scriptedUi().queueAnswer(ui::vbOK);
        banco.Detalle(0)->Eliminar();
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("¡Esta sucursal no se puede eliminar: tiene cuentas o la usa un presentador!"));
        // The bank's name is changed in the same dialog, so the save still has something to write.
        banco.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Banco de Prueba, S.A."));
    });
    // cambiado is an out parameter that EditaBanco sets.
    bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"), noEliminables,
                                                             cambiado);

    EXPECT_TRUE(cambiado);
    EXPECT_EQ(Lista("Bancos", "Banco"), QStringList{QStringLiteral("2100|Banco de Prueba, S.A.|1")});
    // The branch is still there.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Sucursal")), 1);

    // Cancelled: the same call sets cambiado back to false.
    dialogos.Cancelar();
    bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"), noEliminables,
                                                             cambiado);
    EXPECT_FALSE(cambiado);
}

// An account's control digits show in its dialog as soon as its number is
// complete, from the bank and branch codes their dialogs show, written or
// not: a new bank, and a bank whose code is being changed.
TEST_F(RegistrosSustitutosTest, AnAccountsControlDigitsShowFromTheCodesTypedAroundIt)
{
    // Queues a handler for an account dialog: the DC box stays empty at nine digits and shows
    // CalculaCCC's digits at ten; then the dialog is rejected.
    const auto cuentaTecleada = [this](const char* banco, const char* sucursal) {
        const QString dc = PVAPI::CalculaCCC(QString::fromLatin1(banco), QString::fromLatin1(sucursal),
                                             QStringLiteral("0200051332"))
                               .value();
        dialogos.Anadir([dc](QDialog& c) {
            auto& cuenta = dynamic_cast<DialogoRegistro&>(c);
            auto* digitos = qobject_cast<QLineEdit*>(cuenta.Editor(QStringLiteral("DC")));
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("020005133"));
            EXPECT_EQ(digitos->text(), QString()) << "nine digits";
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
            EXPECT_EQ(digitos->text(), dc);
            return int(QDialog::Rejected);
        });
    };

    // A new bank whose code is typed but not saved, then a new branch whose code is typed but not
    // saved; the account dialog still works its digits out from both.
    dialogos.Anadir([&](QDialog& d) {
        auto& banco = dynamic_cast<DialogoRegistro&>(d);
        banco.Rellenar(QStringLiteral("Codigo"), QStringLiteral("2100"));
        dialogos.Anadir([&](QDialog& s) {
            auto& sucursal = dynamic_cast<DialogoRegistro&>(s);
            sucursal.Rellenar(QStringLiteral("Codigo"), QStringLiteral("0418"));
            cuentaTecleada("2100", "0418");
            sucursal.Detalle(0)->Nuevo();
            return int(QDialog::Rejected);
        });
        banco.Detalle(0)->Nuevo();
        return int(QDialog::Rejected);
    });
    // Every dialog is rejected, so nothing is written.
    bancos->Capacidad<addins::IRegistrosBancos>().NuevoBanco(QStringLiteral("Norvia Parvanta 2000"));

    // An existing bank, branch and account whose stored DC does not matter: the dialog works the
    // digits out again from the codes shown.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('0049', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '1500')",
              "INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, '1234567890', '00')"});
    db::Recordset noEliminables = con.Execute(QStringLiteral("SELECT IDSucursal, Codigo FROM Sucursal"));
    qint32 id = 1;
    bool cambiado = false;
    // The bank code is changed to 0075 in its dialog, and the existing branch and account are
    // opened; retyping the number gives digits from 0075 and 1500, before anything is written.
    dialogos.Anadir([&](QDialog& d) {
        auto& banco = dynamic_cast<DialogoRegistro&>(d);
        banco.Rellenar(QStringLiteral("Codigo"), QStringLiteral("0075"));
        dialogos.Anadir([&](QDialog& s) {
            auto& sucursal = dynamic_cast<DialogoRegistro&>(s);
            sucursal.Detalle(0)->Seleccionar(0);
            cuentaTecleada("0075", "1500");
            sucursal.Detalle(0)->Propiedades();
            return int(QDialog::Rejected);
        });
        banco.Detalle(0)->Seleccionar(0);
        banco.Detalle(0)->Propiedades();
        return int(QDialog::Rejected);
    });
    bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"), noEliminables,
                                                             cambiado);
    // Six dialogs answered: bank, branch and account in each of the two scenes.
    EXPECT_EQ(dialogos.Abiertos(), 6);
    // Every dialog was rejected, so only the inserted bank exists.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Banco")), 1);
}

// A new donor's account shows in the list the control digits it will be
// saved with, worked out as the write works them out (a short number is
// padded), before the donor is saved; reopened, the list shows the same.
TEST_F(RegistrosSustitutosTest, ANewAccountInADonorsListShowsTheDigitsItIsSavedWith)
{
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')"});
    // Reads column 3 of the donor's account list (detail 1) when it has one row; otherwise it
    // returns the row count, so a failure shows what the list held.
    const auto digitosEnLista = [](DialogoRegistro& donante) {
        QTableWidget* lista = donante.Detalle(1)->Tabla();
        return lista->rowCount() == 1 ? lista->item(0, 3)->text() : QStringLiteral("(%1 filas)").arg(lista->rowCount());
    };
    // A ten-digit number and a short one, each with its own document, so the second donor is not
    // asked about the first one's document.
    for (const auto& caso : {std::pair{"0200051332", "12345678Z"}, std::pair{"51332", "87654321X"}}) {
        const char* numero = caso.first;
        const char* dni = caso.second;
        SCOPED_TRACE(numero);
        const QString dc =
            PVAPI::CalculaCCC(QStringLiteral("2100"), QStringLiteral("0418"), QString::fromLatin1(numero)).value();
        // [&] captures numero, dni and dc; the handlers run inside NuevoDonante below, while they
        // are alive.
        dialogos.Aceptar([&](DialogoRegistro& donante) {
            RellenarPersona(donante, dni);
            // The account dialog is opened from the donor's account list and gets a donation type,
            // a branch and the number.
            dialogos.Aceptar([numero](DialogoRegistro& cuenta) {
                cuenta.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
                cuenta.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("2100-0418"));
                cuenta.Rellenar(QStringLiteral("NumCuenta"), QString::fromLatin1(numero));
            });
            donante.Detalle(1)->Nuevo();
            // The digits show in the list before the donor is saved.
            EXPECT_EQ(digitosEnLista(donante), dc);
        });
        vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
        // The newest account's stored digits match the ones the list showed.
        EXPECT_EQ(Columna(QStringLiteral("SELECT DC FROM Cuenta ORDER BY IDCuenta DESC LIMIT 1")), QStringList{dc});

        // The newest census key, the donor this pass made.
        qint32 id = qint32(Contar(QStringLiteral("SELECT MAX(IDPadron) FROM Padron")));
        // Reopened, the list shows the same digits; the dialog is then rejected.
        dialogos.Anadir([&](QDialog& d) {
            EXPECT_EQ(digitosEnLista(dynamic_cast<DialogoRegistro&>(d)), dc);
            return int(QDialog::Rejected);
        });
        vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, id);
    }
}

// A new account in a branch's list shows the control digits the bank's save
// stores, from the codes typed in the bank and branch dialogs before either
// is written (short codes and numbers padded, as saved); reopened, the list
// shows the same. While a code is missing the save has none to work out,
// and the list shows none.
TEST_F(RegistrosSustitutosTest, ANewAccountInABranchsListShowsTheDigitsItIsSavedWith)
{
    // Reads column 1 of the branch's account list when it has one row; otherwise it returns the
    // row count.
    const auto digitosEnLista = [](DialogoRegistro& sucursal) {
        QTableWidget* lista = sucursal.Detalle(0)->Tabla();
        return lista->rowCount() == 1 ? lista->item(0, 1)->text() : QStringLiteral("(%1 filas)").arg(lista->rowCount());
    };
    struct Caso {
        const char* banco;
        const char* sucursal;
        const char* numero;
        const char* dc; // "": none, and the bank is not saved
    };
    // Full codes; another bank code with a short number; two- and three-digit codes, padded; then
    // a missing bank code and a missing branch code, where no digits show and nothing is saved.
    const Caso casos[] = {
        {"2100", "0418", "0200051332", "45"}, {"2085", "0418", "51332", "19"}, {"21", "418", "0200051332", "05"},
        {"", "0418", "0200051332", ""}, {"2100", "", "0200051332", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + "-" + caso.sucursal + "-" + caso.numero);
        const QString banco = QString::fromLatin1(caso.banco);
        const QString dc = QString::fromLatin1(caso.dc);
        // Only the cases with digits accept their dialogs.
        const bool guardar = !dc.isEmpty();
        dialogos.Anadir([&](QDialog& b) {
            auto& dialogoBanco = dynamic_cast<DialogoRegistro&>(b);
            dialogoBanco.Rellenar(QStringLiteral("Codigo"), banco);
            dialogoBanco.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Banco ") + banco);
            dialogos.Anadir([&](QDialog& s) {
                auto& sucursal = dynamic_cast<DialogoRegistro&>(s);
                sucursal.Rellenar(QStringLiteral("Codigo"), QString::fromLatin1(caso.sucursal));
                dialogos.Aceptar([&caso](DialogoRegistro& cuenta) {
                    cuenta.Rellenar(QStringLiteral("NumCuenta"), QString::fromLatin1(caso.numero));
                });
                sucursal.Detalle(0)->Nuevo();
                // The list shows the digits before the branch or the bank is written.
                EXPECT_EQ(digitosEnLista(sucursal), dc);
                // Accepted only when the case saves, so the cases without digits leave the bank
                // and the branch unsaved.
                return guardar && sucursal.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            dialogoBanco.Detalle(0)->Nuevo();
            return guardar && dialogoBanco.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        bancos->Capacidad<addins::IRegistrosBancos>().NuevoBanco(QStringLiteral("Norvia Parvanta 2000"));
        if (!guardar)
            continue;
        EXPECT_EQ(Columna(QStringLiteral("SELECT DC FROM Cuenta ORDER BY IDCuenta DESC LIMIT 1")), QStringList{dc});

        // The key of the bank this pass saved.
        qint32 id = qint32(Contar(QStringLiteral("SELECT MAX(IDBanco) FROM Banco")));
        db::Recordset noEliminables = con.Execute(QStringLiteral("SELECT IDSucursal, Codigo FROM Sucursal"));
        bool cambiado = false;
        dialogos.Anadir([&](QDialog& b) {
            auto& dialogoBanco = dynamic_cast<DialogoRegistro&>(b);
            dialogos.Anadir([&](QDialog& s) {
                // The reopened branch lists the same digits.
                EXPECT_EQ(digitosEnLista(dynamic_cast<DialogoRegistro&>(s)), dc);
                return int(QDialog::Rejected);
            });
            dialogoBanco.Detalle(0)->Seleccionar(0);
            dialogoBanco.Detalle(0)->Propiedades();
            return int(QDialog::Rejected);
        });
        bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"),
                                                                 noEliminables, cambiado);
    }
    // Three banks, one for each case with digits.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Banco")), 3);
}

// A new bank code changes the control digits of every account of the bank:
// both are written in the dialog's one transaction. Stopped between its
// statements (an update of the digits fails), nothing of it is kept: the old
// code with the old digits; otherwise the new code with the new digits,
// before anybody else computes anything.
TEST_F(RegistrosSustitutosTest, ABankCodeAndTheDigitsItImpliesAreWrittenTogether)
{
    // Digits for a given bank code and account on branch 1500.
    const auto dc = [](const char* banco, const char* cuenta) { return PVAPI::CalculaCCC(banco, "1500", cuenta).value(); };
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('0049', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '1500')"});
    // Two accounts stored with the digits for bank 0049.
    for (const char* cuenta : {"1234567890", "0200051332"})
        con.Exec(QStringLiteral("INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, ?, ?)"),
                 {QString::fromLatin1(cuenta), dc("0049", cuenta)});
    // Bank code and digits of every account before the failed save.
    const QStringList antes = Columna(QStringLiteral("SELECT Banco.Codigo & ' ' & DC FROM Banco, Sucursal, Cuenta "
                                                     "WHERE CodBanco = IDBanco AND CodSucursal = IDSucursal ORDER BY IDCuenta"));
    // The new code must change the first account's digits; otherwise the rollback check below
    // would pass with nothing to undo.
    ASSERT_NE(dc("0049", "1234567890"), dc("0075", "1234567890"));
    // A temporary SQLite trigger on con's own handle aborts the update of the second account's
    // digits, so EditaBanco fails between its statements. A temp trigger lives only on the
    // connection that made it.
    ASSERT_EQ(sqlite3_exec(con.handle(),
                           "CREATE TEMP TRIGGER falla BEFORE UPDATE OF DC ON Cuenta WHEN NEW.NumCuenta = '0200051332' "
                           "BEGIN SELECT RAISE(ABORT, 'fallo'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    db::Recordset noEliminables = con.Execute(QStringLiteral("SELECT IDSucursal, Codigo FROM Sucursal"));
    qint32 id = 1;
    bool cambiado = false;

    // Aceptar fails; the OK answers the error message.
    dialogos.Anadir([](QDialog& d) {
        auto& banco = dynamic_cast<DialogoRegistro&>(d);
        banco.Rellenar(QStringLiteral("Codigo"), QStringLiteral("0075"));
        scriptedUi().queueAnswer(ui::vbOK);
        EXPECT_FALSE(banco.Aceptar());
        return int(QDialog::Rejected);
    });
    bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"), noEliminables,
                                                             cambiado);
    // The failed save reports no change.
    EXPECT_FALSE(cambiado);
    // Code and digits exactly as before: the first account's update was undone along with the
    // rest.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Banco.Codigo & ' ' & DC FROM Banco, Sucursal, Cuenta "
                                     "WHERE CodBanco = IDBanco AND CodSucursal = IDSucursal ORDER BY IDCuenta")),
              antes);

    // With the trigger dropped, the same change goes through.
    ASSERT_EQ(sqlite3_exec(con.handle(), "DROP TRIGGER temp.falla", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogos.Aceptar([](DialogoRegistro& banco) { banco.Rellenar(QStringLiteral("Codigo"), QStringLiteral("0075")); });
    bancos->Capacidad<addins::IRegistrosBancos>().EditaBanco(id, QStringLiteral("Norvia Parvanta 2000"), noEliminables,
                                                             cambiado);
    EXPECT_TRUE(cambiado);
    // The new code with the new digits of both accounts.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Banco.Codigo & ' ' & DC FROM Banco, Sucursal, Cuenta "
                                     "WHERE CodBanco = IDBanco AND CodSucursal = IDSucursal ORDER BY IDCuenta")),
              (QStringList{QStringLiteral("0075 ") + dc("0075", "1234567890"),
                           QStringLiteral("0075 ") + dc("0075", "0200051332")}));
}

// ---- A donation inside the donor dialog ------------------------------------------

TEST_F(RegistrosSustitutosTest, ADonationIsCreatedEditedAndDeletedInsideTheDonorDialog)
{
    dialogos.Aceptar([this](DialogoRegistro& donante) {
        RellenarPersona(donante);
        // The donation dialog opens from the donor's donation list (detail 0).
        dialogos.Aceptar([](DialogoRegistro& donativo) {
            donativo.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
            donativo.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            // The amount is typed with a decimal comma.
            donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("12,50"));
        });
        donante.Detalle(0)->Nuevo();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    EXPECT_EQ(Lista("Donantes", "PersonaDonativo"), QStringList{QStringLiteral("Ana|Gil|Rey||12345678Z||1")});
    // 12,50 euros are stored as 12,5 in ImporteEur and 2080 in Importe (12.5 × 166.386 = 2079.8,
    // rounded), with PagoBanco 0 for a cash donation.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodPersonaDonativo & '|' & CodInstitucion & '|' & Importe & '|' & "
                                     "ImporteEur & '|' & PagoBanco FROM Donativo")),
              QStringList{QStringLiteral("1|1|2080|12,5|0")});

    // A cash receipt of the donation puts it in a list.
    dialogos.Aceptar([](DialogoRegistro& recibo) {
        recibo.Rellenar(QStringLiteral("CodDonativo"), QStringLiteral("Gil Rey, Ana - Cuota mensual"));
        recibo.Rellenar(QStringLiteral("Fecha"), QStringLiteral("01/06/2024"));
        recibo.Rellenar(QStringLiteral("Importe"), QStringLiteral("12,50"));
    });
    // Returns the keys of the receipts made: one receipt, key 1.
    EXPECT_EQ(vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarReciboCaja(), addins::ColeccionRecibos{1});
    // The receipt number is the year followed by an eight-digit counter.
    EXPECT_EQ(Lista("Recibos por caja", "Recibo"),
              QStringList{QStringLiteral("202400000001|0|20240601|Cuota mensual|Ana|Gil|Rey|Parroquia San Pedro|12,5|1")});
    // Its number before a transfer renumbered it shows only when it has one.
    for (const bool trasvasado : {false, true}) {
        // The second pass sets a number from before a renumbering.
        if (trasvasado)
            con.Execute(QStringLiteral("UPDATE Recibo SET NumeroReciboAnterior = '202300000007'"));
        // Loads receipt 1 and builds a write-mode dialog without showing it; isVisibleTo tells
        // whether the field would show if it were shown.
        widgets::DialogoRegistroDatos datos(addins::TablasRegistroDonativos::ReciboCaja());
        datos.Cargar(con, 1);
        DialogoRegistro recibo(con, datos, DialogoRegistro::Modo::Escribir);
        const auto* anterior = qobject_cast<QLineEdit*>(recibo.Editor(QStringLiteral("NumeroReciboAnterior")));
        ASSERT_TRUE(anterior);
        EXPECT_EQ(anterior->isVisibleTo(&recibo), trasvasado);
        // The stored number is shown as the year, a slash, and the last six digits.
        EXPECT_EQ(anterior->text(), trasvasado ? QStringLiteral("2023/000007") : QString());
        // The earlier certificate number stays hidden in both passes.
        EXPECT_FALSE(recibo.Editor(QStringLiteral("NumCertificadoAnterior"))->isVisibleTo(&recibo));
    }

    qint32 id = 1;
    dialogos.Aceptar([this](DialogoRegistro& donante) {
        dialogos.Aceptar([](DialogoRegistro& donativo) {
            donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("20"));
            // PagoBanco is a boolean field, filled with true.
            donativo.Rellenar(QStringLiteral("PagoBanco"), true);
            scriptedUi().queueAnswer(ui::vbOK); // the donor has no account: a warning
        });
        donante.Detalle(0)->Seleccionar(0);
        donante.Detalle(0)->Propiedades();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, id);

    // 20 euros become 3328 pesetas (20 × 166.386 = 3327.7, rounded); PagoBanco -1 is how true
    // reads back.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Importe & '|' & ImporteEur & '|' & PagoBanco FROM Donativo")),
              QStringList{QStringLiteral("3328|20|-1")});

    dialogos.Aceptar([](DialogoRegistro& donante) {
        donante.Detalle(0)->Seleccionar(0);
        scriptedUi().queueAnswer(ui::vbYes);
        // Yes to the donation's delete question.
        donante.Detalle(0)->Eliminar();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, id);

    // The donation and its cash receipt are gone; the donor stays.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Donativo")), 0);
    EXPECT_TRUE(Lista("Recibos por caja", "Recibo").isEmpty());
    EXPECT_EQ(Lista("Donantes", "PersonaDonativo").size(), 1);
}

TEST_F(RegistrosSustitutosTest, WorkingInPesetasTheEurosFollowTheConversionRules)
{
    // Amounts typed in the dialogs are now pesetas.
    config.TrabajarConPesetas = true;
    dialogos.Aceptar([this](DialogoRegistro& donante) {
        RellenarPersona(donante);
        dialogos.Aceptar([](DialogoRegistro& donativo) {
            donativo.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
            donativo.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            // 5.000 with a thousands dot.
            donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("5.000"));
        });
        donante.Detalle(0)->Nuevo();
    });

    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    // 5000 pesetas become 30,05 euros: 5000 / 166.386 = 30.05.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Importe & '|' & ImporteEur FROM Donativo")),
              QStringList{QStringLiteral("5000|30,05")});
}

// ---- Remittances and certificates -----------------------------------------------

TEST_F(RegistrosSustitutosTest, ARemittanceGathersTheBankDonationsAndKeepsItsTotalsTheSumsOfItsReceipts)
{
    // Donations 1 and 2 are paid through the bank (12,50 and 20 euros) and donation 3 in cash; the
    // donor's account for type 1 is account 1 on branch 1.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
              "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido) VALUES ('Ana', 'Gil', 'Rey')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 2080, 12.5, True)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 3328, 20, True)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 999, 6, False)",
              "INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, '0200051332', '45')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)"});
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Luis"));
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Sanz"));
        // The presenter's branch is chosen by its key.
        d.Rellenar(QStringLiteral("CodSucursal"), qint64(1));
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoPresentador();
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("01/07/2024"));
        d.Rellenar(QStringLiteral("CodPresentador"), QStringLiteral("Sanz, Luis"));
    });

    scriptedUi().queueAnswer(ui::vbOK);
    // OK answers the end message.
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();

    // Two receipts: 12,50 + 20 = 32,50 euros; the cash donation stays out.
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Se ha generado la remesa del 01/07/2024 con 2 recibos por un total de 32,50\u00a0€!"));
    EXPECT_EQ(Lista("Remesas", "Remesa"), QStringList{QStringLiteral("20240701|Luis|Sanz||32,5|1")});
    // The two receipts are numbered in order, with the year before the counter.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumeroRecibo FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("202400000001"), QStringLiteral("202400000002")}));

    qint32 remesa = 1;
    dialogos.Aceptar([](DialogoRegistro& d) {
        // Deletes the first receipt from the remittance's list, with Yes to its question.
        d.Detalle(0)->Seleccionar(0);
        scriptedUi().queueAnswer(ui::vbYes);
        d.Detalle(0)->Eliminar();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaRecibosRemesa(remesa);
    // The totals follow the change: 3328 pesetas and 20 euros, the remaining receipt alone.
    EXPECT_EQ(Columna(QStringLiteral("SELECT ImporteTotal & '|' & ImporteTotalEur FROM Remesa")),
              QStringList{QStringLiteral("3328|20")});

    // The year prompt is a QInputDialog; the handler sets the year and accepts.
    dialogos.Anadir([](QDialog& d) {
        auto& pregunta = dynamic_cast<QInputDialog&>(d);
        pregunta.setIntValue(2024);
        return int(QDialog::Accepted);
    });
    scriptedUi().queueAnswer(ui::vbOK);
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarCertificado();
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡Se ha generado 1 certificado de donativos del año 2024!"));
    // The remaining receipt gets certificate counter 1 of the year.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumCertificado FROM Recibo")), QStringList{QStringLiteral("202400000001")});

    // A certificate handed out covers its receipt: the remittance stays,
    // and the user is not asked first.
    testsupport::EntregarCertificados(con);
    scriptedUi().queueAnswer(ui::vbOK);
    // The refusal is shown with OK alone, and no question comes first.
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRemesa(remesa);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡La remesa no se puede eliminar: el certificado de donativos 2024/000001, ya emitido, "
                             "incluye recibos suyos!"));
    EXPECT_EQ(Lista("Remesas", "Remesa").size(), 1);
    // The remittance and its receipt stay.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Recibo")), 1);
}

// Ctrl+N twice for one year, a cash receipt of the donor coming in between:
// the second run gives no second certificate; it names the one she holds,
// which the receipt joins, and asks for it to be handed out again.
TEST_F(RegistrosSustitutosTest, ASecondGenerationOfAYearNamesTheCertificateTheDonorHolds)
{
    // A cash receipt: the number, date and euro amount are bound. NumCertificado '0' marks a
    // receipt without a certificate.
    const QString recibo = QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                          "Fecha, Importe, ImporteEur, PagoBanco) VALUES (1, 0, ?, '0', ?, 0, ?, False)");
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido) VALUES ('Ana', 'Gil', 'Rey')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 4992, 30, False)"});
    // The first receipt, 30 euros.
    con.Exec(recibo, {QStringLiteral("202400000001"), QStringLiteral("20240310"), 30.0});
    // Answers the year prompt and the end message, and returns the last message shown.
    const auto generar = [this] {
        dialogos.Anadir([](QDialog& d) {
            dynamic_cast<QInputDialog&>(d).setIntValue(2024);
            return int(QDialog::Accepted);
        });
        scriptedUi().queueAnswer(ui::vbOK);
        vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarCertificado();
        return scriptedUi().lastMessage();
    };
    const auto primera = generar();
    EXPECT_EQ(primera.text, QStringLiteral("¡Se ha generado 1 certificado de donativos del año 2024!"));
    // A new certificate is reported with the information icon.
    EXPECT_EQ(primera.icon, ui::vbInformation);

    // Not printed yet: the receipt joins it, and nothing is to be handed
    // out again.
    con.Exec(recibo, {QStringLiteral("202400000002"), QStringLiteral("20241120"), 50.0});
    const auto segunda = generar();
    EXPECT_EQ(segunda.text,
              QStringLiteral("¡No se ha generado ningún certificado de donativos nuevo del año 2024!\r\n\r\nLos "
                             "recibos nuevos de 1 donante se han añadido al certificado del año 2024 que ya tenía "
                             "numerado y que aún no se ha impreso: saldrá con ellos al imprimirlo."));
    // The reports database is opened for the print.
    conInformes = carpeta.abrir(BaseDatosPrograma::Informes);
    // The institution and the donor get tax numbers before the print.
    Ejecutar({"UPDATE Institucion SET CIF = 'R2600001H'", "UPDATE Padron SET DNI = '12345678Z'"});
    // The printed text, flattened to single spaces.
    const QString impreso = LineasCertificados().join(QLatin1Char(' ')).simplified();
    // The first print carries neither an issue-date notice nor a duplicate mark.
    EXPECT_FALSE(impreso.contains(QStringLiteral("emisi"), Qt::CaseInsensitive)) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("Duplicado"))) << impreso.toStdString();
    // 30 + 50 = 80,00: both receipts are in the one certificate.
    EXPECT_TRUE(impreso.contains(QStringLiteral("80,00"))) << impreso.toStdString();

    // Printed, then another receipt: the one she holds is named.
    con.Exec(recibo, {QStringLiteral("202400000003"), QStringLiteral("20241215"), 20.0});
    const auto tercera = generar();
    EXPECT_EQ(tercera.text,
              QStringLiteral("¡No se ha generado ningún certificado de donativos nuevo del año 2024!\r\n\r\n"
                             "Este donante ya tenía entregado su certificado del año 2024 de esa institución, y sus "
                             "recibos nuevos se han añadido a él:\r\n\r\nAna Gil Rey · Parroquia San Pedro · "
                             "certificado 2024/000001 (1 recibo más)\r\n\r\nEl certificado se vuelve a emitir con "
                             "todos los donativos del año y dice que sustituye al del mismo número entregado antes: "
                             "imprímalo de nuevo y entrégueselo al donante."));
    // Reported with the exclamation icon, since the certificate must be handed out again.
    EXPECT_EQ(tercera.icon, ui::vbExclamation);
    // All three receipts carry the same certificate number.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("202400000001"), QStringLiteral("202400000001"),
                           QStringLiteral("202400000001")}));

    // Nothing left to certify: said as before.
    const auto cuarta = generar();
    // Nothing left: the usual "no receipts" message.
    EXPECT_EQ(cuarta.text, QStringLiteral("¡No hay recibos del año 2024 sin certificado!"));
}

// A year that has not ended is certified only when the user says so: "No"
// numbers nothing; "Sí" certifies what came in so far. A year gone by is
// not asked about.
TEST_F(RegistrosSustitutosTest, CertifyingTheYearInCourseAsksFirst)
{
    // The current year, so the test always certifies a year that is still running.
    const int anio = QDate::currentDate().year();
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 4992, 30, False)"});
    // The receipt number is the year plus eight digits of counter 1; the date is the year followed
    // by 0105, early in the same year.
    con.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, "
                            "ImporteEur, PagoBanco) VALUES (1, 0, ?, '0', ?, 0, 30, False)"),
             {QStringLiteral("%1%2").arg(anio).arg(1, 8, 10, QLatin1Char('0')), QStringLiteral("%10105").arg(anio)});
    const auto generar = [this](int elegido) {
        dialogos.Anadir([elegido](QDialog& d) {
            dynamic_cast<QInputDialog&>(d).setIntValue(elegido);
            return int(QDialog::Accepted);
        });
        vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarCertificado();
    };
    const QString aviso = QStringLiteral("¡El año %1 aún no ha terminado!\r\n\r\nSus certificados declararían solo los "
                                         "donativos recibidos hasta hoy.")
                              .arg(anio);
    // Cleared so the checks below count only this call's messages.
    scriptedUi().reset();
    scriptedUi().queueAnswer(ui::vbNo);
    generar(anio);
    // Only the question is shown.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(aviso)) << scriptedUi().lastMessage().text.toStdString();
    EXPECT_TRUE(scriptedUi().lastMessage().text.endsWith(
        QStringLiteral("¿Desea generar ya los certificados del año %1?").arg(anio)));
    // A Yes/No question with the exclamation icon.
    EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbYesNo);
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    // After "No" nothing is numbered.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumCertificado FROM Recibo")), QStringList{QStringLiteral("0")});

    scriptedUi().reset();
    // Yes to the question, then OK to the end message.
    scriptedUi().queueAnswer(ui::vbYes);
    scriptedUi().queueAnswer(ui::vbOK);
    generar(anio);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Se ha generado 1 certificado de donativos del año %1!").arg(anio));

    scriptedUi().reset();
    scriptedUi().queueAnswer(ui::vbOK);
    // Last year: no question, only the one message.
    generar(anio - 1);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡No hay recibos del año %1 sin certificado!").arg(anio - 1));
    // Called directly with next year and today: the text says that year has not begun.
    EXPECT_TRUE(addins::CertificadosDonativo::AvisoAnioSinTerminar(anio + 1, QDate::currentDate())
                    .startsWith(QStringLiteral("¡El año %1 aún no ha empezado!").arg(anio + 1)));
}

// A receipt an issued certificate covers stays, whichever way its deletion
// is asked: the remittance, the receipt alone (from the list or from its
// remittance), the donation in its donor's list, the donor. Each refusal
// names the certificates before any question, and changes nothing. The
// donor's receipts: receipt 1 in remittance 1, certified 2026/000001, and a
// cash receipt of 2025, certified 2025/000004.
TEST_F(RegistrosSustitutosTest, ACertifiedReceiptIsNotDeletedByAnyPath)
{
    // Donation 1 bank-paid with receipt 1 in remittance 1, certified; donation 2 cash with receipt
    // 2, certified under an earlier year.
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 1664, 10, True)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 3328, 20, False)",
              "INSERT INTO Remesa (Fecha, ImporteTotal, ImporteTotalEur) VALUES ('20260301', 1664, 10)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 1, '202600000001', '202600000001', '20260301', 1664, 10, True)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (2, 0, '202500000007', '202500000004', '20251205', 3328, 20, False)"});
    // Marks both certificates as handed out.
    testsupport::EntregarCertificados(con);
    // Snapshot of receipts, donations, remittances and roles; any deletion changes it.
    const auto huella = [this] {
        return Columna(QStringLiteral("SELECT IDRecibo & '|' & CodRemesa & '|' & NumCertificado FROM Recibo"))
               + Columna(QStringLiteral("SELECT IDDonativo FROM Donativo")) + Columna(QStringLiteral("SELECT IDRemesa FROM Remesa"))
               + Columna(QStringLiteral("SELECT CodPadron & '|' & CodTipoPersona FROM Padron_TipoPersona"));
    };
    // Opens a record dialog, deletes the first row of its list and cancels.
    const auto quitarDeLaLista = [](RegistrosSustitutosTest& t, std::function<void()> abrir) {
        // Queued before abrir opens the dialog; the dialog is rejected after its list delete.
        t.dialogos.Anadir([](QDialog& d) {
            auto& registro = dynamic_cast<DialogoRegistro&>(d);
            registro.show();
            registro.Detalle(0)->Seleccionar(0);
            registro.Detalle(0)->Eliminar();
            return int(QDialog::Rejected);
        });
        abrir();
    };
    struct Caso {
        const char* camino;
        std::function<void(RegistrosSustitutosTest&)> eliminar;
        QString mensaje;
    };
    const Caso casos[] = {
        {"remesa", [](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRemesa(1); },
         QStringLiteral("¡La remesa no se puede eliminar: el certificado de donativos 2026/000001, ya emitido, incluye "
                        "recibos suyos!")},
        {"recibo por caja",
         [](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRecibosCaja(2); },
         CertificadoEmitido::TextoRecibo(QStringLiteral("202500000004"), true)},
        {"recibo de su remesa",
         [&](RegistrosSustitutosTest& t) {
             // [&] captures quitarDeLaLista by reference; the cases run while it is alive.
             quitarDeLaLista(t, [&t] { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaRecibosRemesa(1); });
         },
         CertificadoEmitido::TextoRecibo(QStringLiteral("202600000001"), true)},
        {"donativo de su donante",
         [&](RegistrosSustitutosTest& t) {
             quitarDeLaLista(t, [&t] { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1); });
         },
         QStringLiteral("¡El donativo no se puede eliminar: el certificado de donativos 2026/000001, ya emitido, "
                        "incluye recibos suyos!")},
        {"donante", [](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaDonante(1); },
         QStringLiteral("¡El donante no se puede eliminar: los certificados de donativos 2025/000004 y 2026/000001, "
                        "ya emitidos, incluyen recibos de sus donativos!")},
    };
    // The snapshot every case must leave unchanged.
    const QStringList antes = huella();
    for (const Caso& caso : casos) {
        scriptedUi().reset();
        // One OK per case, for the refusal.
        scriptedUi().queueAnswer(ui::vbOK);
        caso.eliminar(*this);
        // Exactly one message: the refusal, and no question before it.
        ASSERT_EQ(scriptedUi().messages().size(), 1) << caso.camino;
        EXPECT_EQ(scriptedUi().lastMessage().text, caso.mensaje) << caso.camino;
        // OK alone: a refusal, not a question.
        EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbOKOnly) << caso.camino;
        EXPECT_EQ(huella(), antes) << caso.camino;
    }
}

// Ctrl+N and nothing printed: the cash receipt typed 500 for 50 is removed
// from its list, the question naming it, and typed again; its certificate
// was in nobody's hands. The number stays given: the next Ctrl+N gives the
// donor another.
TEST_F(RegistrosSustitutosTest, AReceiptOfACertificateNeverPrintedIsRemovedNamingIt)
{
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 8319, 50, False)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 0, '202500000007', '0', '20251205', 83193, 500, False)"});
    // ReciboStore numbers the certificate directly; nuevos counts the certificates made, one here.
    ASSERT_EQ(ReciboStore(con).GenerarCertificados(2025).nuevos, 1);
    // Yes to the question naming the receipt.
    scriptedUi().queueAnswer(ui::vbYes);
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRecibosCaja(1);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    // The receipt number in year/six-digit form, its date and its donor.
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¿Desea eliminar el recibo 2025/000007 del 05/12/2025, de Ana Gil?"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Recibo")), 0);

    Ejecutar({"INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 0, '202500000008', '0', '20251205', 8319, 50, False)"});
    ASSERT_EQ(ReciboStore(con).GenerarCertificados(2025).nuevos, 1);
    // The new certificate takes counter 2: counter 1 stays used, though its receipt is gone.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NumCertificado FROM Recibo")), QStringList{QStringLiteral("202500000002")});
}

// A certificate issued on another workstation while the question is shown
// still stops the deletion: the write finds it, refuses naming it and
// changes nothing.
TEST_F(RegistrosSustitutosTest, ACertificateIssuedWhileAskingStillStopsTheDeletion)
{
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 1664, 10, True)",
              "INSERT INTO Remesa (Fecha, ImporteTotal, ImporteTotalEur) VALUES ('20260301', 1664, 10)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 1, '202600000001', '0', '20260301', 1664, 10, True)"});
    // Each case's delete call and the refusal it must show.
    const std::pair<std::function<void(RegistrosSustitutosTest&)>, const char*> casos[] = {
        {[](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRemesa(1); },
         "¡La remesa no se puede eliminar: el certificado de donativos 2026/000001, ya emitido, incluye recibos suyos!"},
        {[](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaDonante(1); },
         "¡El donante no se puede eliminar: el certificado de donativos 2026/000001, ya emitido, incluye recibos de "
         "sus donativos!"},
    };
    for (const auto& [eliminar, mensaje] : casos) {
        // Each case starts with an uncertified receipt.
        Ejecutar({"UPDATE Recibo SET NumCertificado = '0'"});
        scriptedUi().reset();
        // The function runs when the Yes answer is given: it certifies the receipt and marks it
        // handed out while the question is still shown.
        scriptedUi().queueAnswer(ui::vbYes, [this] {
            Ejecutar({"UPDATE Recibo SET NumCertificado = '202600000001'"});
            testsupport::EntregarCertificados(con);
        });
        // OK for the refusal that follows.
        scriptedUi().queueAnswer(ui::vbOK);
        eliminar(*this);
        EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(mensaje));
        // Nothing was deleted: the receipt and the donor role remain.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Recibo")), 1);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona")), 1);
    }
}

// What an issued certificate states stays as issued, whichever dialog would
// change it: a certified receipt's date, amount and donation (and with it
// its donor), in its remittance or as a cash receipt, and the institution
// and donor of a donation with certified receipts. Each is refused before
// any question, naming the certificate; nothing is written and the
// certificate prints as before. Ana's donations to the foundation: one paid
// through the bank (receipt 1, remittance of 31/01/2024) and one at the
// office (receipt 2), both in certificate 2024/000005; Luis has a donation
// at the office with no receipt.
TEST_F(RegistrosSustitutosTest, WhatAnIssuedCertificateStatesIsRefusedByEveryDialog)
{
    // Institution 2 is the foundation, institution 3 the cathedral; persons 1 and 2 are donors.
    // Donations 1 and 2 belong to person 1 at institution 2, donation 3 to person 2. Receipts 1
    // and 2 share certificate 202400000005.
    Ejecutar({"UPDATE Institucion SET CIF = 'R2600001A'",
              "INSERT INTO Institucion (Nombre, InstitucionTipo, InstitucionNombre, CIF) "
              "VALUES ('Fundación Santa Clara', 'Fundación', 'Santa Clara', 'G26000002')",
              "INSERT INTO Institucion (Nombre, InstitucionTipo, InstitucionNombre, CIF) "
              "VALUES ('Catedral', 'Catedral', 'de Santa María', 'R2600003C')",
              "INSERT INTO Padron (Nombre, PrimerApellido, DNI, codTipoPersonaModelo182) "
              "VALUES ('Ana', 'Gil', '12345678Z', 1)",
              "INSERT INTO Padron (Nombre, PrimerApellido, DNI, codTipoPersonaModelo182) "
              "VALUES ('Luis', 'Sanz', '87654321X', 1)",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (2, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 2, 1, 'Comedor social', 4992, 30, True)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 2, 1, 'Comedor social', 4992, 30, False)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, "
              "PagoBanco) VALUES (2, 2, 1, 1664, 10, False)",
              "INSERT INTO Remesa (Fecha, ImporteTotal, ImporteTotalEur) VALUES ('20240131', 4992, 30)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 1, '202400000001', '202400000005', '20240131', 4992, 30, True)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (2, 0, '202400000002', '202400000005', '20240615', 4992, 30, False)"});
    // The reports database is opened for printing.
    conInformes = carpeta.abrir(BaseDatosPrograma::Informes);
    const auto certificado = [this] { return LineasCertificados().join(QLatin1Char('\n')); };
    // The receipts' donation, date, amounts and numbers, then each donation's donor and
    // institution.
    const auto huella = [this] {
        return Columna(QStringLiteral("SELECT CodDonativo & '|' & Fecha & '|' & Importe & '|' & ImporteEur & '|' & "
                                      "NumeroRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo"))
               + Columna(QStringLiteral("SELECT CodPersonaDonativo & '|' & CodInstitucion FROM Donativo "
                                        "ORDER BY IDDonativo"));
    };
    const QString impreso = certificado();
    // The first print names the certificate and its year; the test stops here if it does not.
    ASSERT_TRUE(impreso.simplified().contains(QStringLiteral("Certificado nº 2024/000005 · Ejercicio 2024")))
        << impreso.toStdString();
    const QStringList antes = huella();

    // The refusal text for changes to a certified receipt, as CertificadoEmitido words it.
    const QString recibo = CertificadoEmitido::TextoRecibo(QStringLiteral("202400000005"), false);
    const QString institucion = QStringLiteral(
        "¡El donativo no puede cambiar de institución: el certificado de donativos 2024/000005, ya emitido, incluye "
        "recibos suyos!\r\n\r\nEsos recibos quedan certificados por la institución que los recibió. Si el donante da "
        "ahora a otra institución, añádale un donativo nuevo para ella en «Donativos» de su ficha.");
    const QString donante = QStringLiteral(
        "¡El donativo no puede cambiar de donante: el certificado de donativos 2024/000005, ya emitido, incluye "
        "recibos suyos!\r\n\r\nEsos recibos quedan certificados a nombre de quien los dio. Si ahora lo da otra "
        "persona, añada un donativo nuevo en «Donativos» de la ficha de ese donante.");

    // A dialog whose "Aceptar" must be refused: `rellenar` changes it.
    const auto rechazado = [](std::function<void(DialogoRegistro&)> rellenar) {
        return [rellenar](QDialog& d) {
            auto& registro = dynamic_cast<DialogoRegistro&>(d);
            registro.show();
            rellenar(registro);
            // Aceptar must fail; the dialog is then rejected.
            EXPECT_FALSE(registro.Aceptar());
            return int(QDialog::Rejected);
        };
    };
    // The remittance's receipt, opened from its list and changed there.
    const auto enLaRemesa = [rechazado](std::function<void(DialogoRegistro&)> rellenar) {
        return [rechazado, rellenar](RegistrosSustitutosTest& t) {
            // t is captured by reference; the handler runs inside EditaRecibosRemesa, called below
            // within the same lambda.
            t.dialogos.Anadir([&t, rechazado, rellenar](QDialog& d) {
                auto& remesa = dynamic_cast<DialogoRegistro&>(d);
                remesa.show();
                remesa.Detalle(0)->Seleccionar(0);
                // Queued before Propiedades opens the receipt.
                t.dialogos.Anadir(rechazado(rellenar));
                remesa.Detalle(0)->Propiedades();
                return int(QDialog::Rejected);
            });
            t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaRecibosRemesa(1);
        };
    };
    // The cash receipt, as its own record dialog opens it.
    const auto reciboCaja = [rechazado](std::function<void(DialogoRegistro&)> rellenar) {
        return [rechazado, rellenar](RegistrosSustitutosTest& t) {
            t.dialogos.Anadir(rechazado(rellenar));
            // Opens receipt 2 with amounts in the configuration's currency.
            DialogoRegistro::EditarRegistro(t.con, addins::TablasRegistroDonativos::ReciboCaja(), 2,
                                            addins::MonedaComplemento(t.config));
        };
    };
    // A different date for the receipt.
    const auto fecha = [](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("31/01/2025")); };
    // A different amount from the certified one.
    const auto importe = [](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Importe"), QStringLiteral("3.000,00")); };
    struct Caso {
        const char* camino;
        std::function<void(RegistrosSustitutosTest&)> cambiar;
        QString mensaje;
    };
    const Caso casos[] = {
        {"fecha del recibo de la remesa", enLaRemesa(fecha), recibo},
        {"importe del recibo de la remesa", enLaRemesa(importe), recibo},
        {"fecha del recibo por caja", reciboCaja(fecha), recibo},
        {"importe del recibo por caja", reciboCaja(importe), recibo},
        {"donativo (y donante) del recibo por caja",
         reciboCaja([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("CodDonativo"), qint64(3)); }), recibo},
        {"institución del donativo en la ficha del donante",
         [rechazado](RegistrosSustitutosTest& t) {
             t.dialogos.Anadir([&t, rechazado](QDialog& d) {
                 auto& ficha = dynamic_cast<DialogoRegistro&>(d);
                 ficha.show();
                 ficha.Detalle(0)->Seleccionar(0);
                 t.dialogos.Anadir(rechazado([](DialogoRegistro& donativo) {
                     donativo.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Catedral"));
                 }));
                 ficha.Detalle(0)->Propiedades();
                 return int(QDialog::Rejected);
             });
             t.vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1);
         },
         institucion},
    };
    // Each case must show one OK-only refusal and change nothing.
    for (const Caso& caso : casos) {
        scriptedUi().reset();
        scriptedUi().queueAnswer(ui::vbOK);
        caso.cambiar(*this);
        ASSERT_EQ(scriptedUi().messages().size(), 1) << caso.camino;
        EXPECT_EQ(scriptedUi().lastMessage().text, caso.mensaje) << caso.camino;
        EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbOKOnly) << caso.camino;
        EXPECT_EQ(huella(), antes) << caso.camino;
    }
    // No form shows a donation's donor (its list in the donor's dialog sets
    // it): the record itself is given another.
    widgets::DialogoRegistroDatos donativo(addins::TablasRegistroPersonas::Donativo());
    donativo.Cargar(con, 1);
    // Donation 1 is given donor 2.
    donativo.EstablecerValor(QStringLiteral("CodPersonaDonativo"), qint64(2));
    try {
        // Escribir throws DialogoRegistroError when it refuses.
        donativo.Escribir(con);
        // Reached only if the write went through.
        ADD_FAILURE() << "written";
    } catch (const widgets::DialogoRegistroError& e) {
        EXPECT_EQ(e.texto(), donante);
    }
    EXPECT_EQ(huella(), antes);
    // Printed again, the same certificate, marked as a copy of that issue.
    QString copia = certificado();
    // Exactly one duplicate line.
    EXPECT_EQ(copia.count(QStringLiteral("DUPLICADO del certificado expedido el ")), 1) << copia.toStdString();
    copia.remove(QStringLiteral(" · Duplicado"));
    // With the duplicate marks removed, the reprint is identical to the first print.
    copia.remove(QRegularExpression(QStringLiteral("\nDUPLICADO del certificado expedido el [^\n]*")));
    EXPECT_EQ(copia, impreso);

    // What the certificate does not state stays editable: the description
    // of the donation paid at the office, from its donor's dialog.
    scriptedUi().reset();
    dialogos.Aceptar([this](DialogoRegistro& ficha) {
        // Row 1 is the second donation, the one paid at the office.
        ficha.Detalle(0)->Seleccionar(1);
        dialogos.Aceptar([](DialogoRegistro& donativo) {
            donativo.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Comedor social y ropero"));
        });
        ficha.Detalle(0)->Propiedades();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Descripcion FROM Donativo WHERE IDDonativo = 2")),
              QStringList{QStringLiteral("Comedor social y ropero")});
    // No message for the description change.
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    EXPECT_EQ(huella(), antes);
}

// A certified donor's or institution's identity stays correctable: the
// dialog names the certificates that would be issued again and saves only
// when told to; the reprint then says "Reemisión", with the day the
// certificate it replaces was issued and why. A certificate issued on
// another workstation while the dialog asked stops the write, and the next
// "Aceptar" asks again naming it.
TEST_F(RegistrosSustitutosTest, ACertifiedIdentityIsCorrectedOnlyAfterAskingAndTheReprintSaysItIsAReissue)
{
    // One donor with a N.I.F., one cash receipt certified as 202400000002, and an institution with
    // a C.I.F.
    Ejecutar({"UPDATE Institucion SET CIF = 'R2600001H'",
              "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI, codTipoPersonaModelo182) "
              "VALUES ('María', 'Gil', 'Sanz', '12345678Z', 1)",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 1, 1, 'Cáritas', 4992, 30, False)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 0, '202400000001', '202400000002', '20240131', 4992, 30, False)"});
    conInformes = carpeta.abrir(BaseDatosPrograma::Informes);
    const auto certificado = [this] { return LineasCertificados().join(QLatin1Char(' ')).simplified(); };
    // Today in dd/MM/yyyy, the form the notices print.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The first print carries the donor's name and N.I.F. and no reissue or duplicate mark.
    const QString original = certificado();
    EXPECT_TRUE(original.contains(QStringLiteral("CERTIFICA que María Gil Sanz, con N.I.F. 12345678Z")))
        << original.toStdString();
    EXPECT_FALSE(original.contains(QStringLiteral("Reemisión")));
    EXPECT_FALSE(original.contains(QStringLiteral("Duplicado")));
    // Printed again: a duplicate, with today as the issue date.
    const QString copia = certificado();
    EXPECT_TRUE(copia.contains(QStringLiteral("Certificado nº 2024/000002 · Ejercicio 2024 · Duplicado")))
        << copia.toStdString();
    EXPECT_TRUE(copia.contains(QStringLiteral("DUPLICADO del certificado expedido el %1.").arg(hoy)));

    // Changes the donor's name and N.I.F., both of which a certificate states.
    const auto donante = [](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("José"));
        d.Rellenar(QStringLiteral("DNI"), QStringLiteral("11111111H"));
    };
    // Queues a dialog that fills, expects Aceptar to return guarda, and closes accordingly.
    const auto editar = [this](std::function<void(DialogoRegistro&)> rellenar, bool guarda) {
        dialogos.Anadir([rellenar, guarda](QDialog& d) {
            auto& registro = dynamic_cast<DialogoRegistro&>(d);
            registro.show();
            rellenar(registro);
            EXPECT_EQ(registro.Aceptar(), guarda);
            return int(guarda ? QDialog::Accepted : QDialog::Rejected);
        });
    };
    const QString pregunta = QStringLiteral(
        "¡El certificado de donativos 2024/000002, ya emitido, declara el nombre y el N.I.F. de este donante como "
        "estaban!");

    // "No" keeps the dialog open and writes nothing.
    scriptedUi().reset();
    scriptedUi().queueAnswer(ui::vbNo);
    // "No" keeps the dialog open; Aceptar returns false.
    editar(donante, false);
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(pregunta)) << scriptedUi().lastMessage().text.toStdString();
    // A Yes/No question with the question icon.
    EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbYesNo);
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbQuestion);
    // Nothing was written.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre & '|' & DNI FROM Padron")), QStringList{QStringLiteral("María|12345678Z")});

    // Another workstation issues the donor's 2025 certificate while the
    // question is open: nothing is written, and the next "Aceptar" names it.
    scriptedUi().reset();
    // While Yes is given, the function adds a receipt with a second certificate and records it as
    // handed out, so the write finds a certificate it did not ask about.
    scriptedUi().queueAnswer(ui::vbYes, [this] {
        Ejecutar({"INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, "
                  "ImporteEur, PagoBanco) VALUES (1, 0, '202500000001', '202500000001', '20250131', 4992, 30, False)"});
        CertificadosReemitidos(con).AnotarEntregados(
            {{CertificadosReemitidos::Clave(QStringLiteral("202500000001"), 1, 1), 0,
              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), 2025, 4992, 30, {}}});
    });
    // OK to the message that stops the write, then Yes to the new question naming both
    // certificates.
    scriptedUi().queueAnswer(ui::vbOK);
    scriptedUi().queueAnswer(ui::vbYes);
    dialogos.Anadir([donante](QDialog& d) {
        auto& registro = dynamic_cast<DialogoRegistro&>(d);
        registro.show();
        donante(registro);
        // The first Aceptar is stopped; the second asks again and saves.
        EXPECT_FALSE(registro.Aceptar());
        EXPECT_TRUE(registro.Aceptar());
        return int(QDialog::Accepted);
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1);
    // Three messages: the first question, the stop, and the second question.
    ASSERT_EQ(scriptedUi().messages().size(), 3);
    EXPECT_TRUE(scriptedUi().messages()[1].text.startsWith(
        QStringLiteral("¡Mientras editaba se ha emitido el certificado de donativos 2025/000001, que declara estos "
                       "datos!")))
        << scriptedUi().messages()[1].text.toStdString();
    EXPECT_TRUE(scriptedUi().messages()[2].text.startsWith(QStringLiteral(
        "¡Los certificados de donativos 2024/000002 y 2025/000001, ya emitidos, declaran el nombre")))
        << scriptedUi().messages()[2].text.toStdString();
    // The new name and N.I.F. are saved.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre & '|' & DNI FROM Padron")), QStringList{QStringLiteral("José|11111111H")});

    const QString reemitido = certificado();
    SCOPED_TRACE(reemitido.toStdString());
    EXPECT_TRUE(reemitido.contains(QStringLiteral("CERTIFICA que José Gil Sanz, con N.I.F. 11111111H")));
    // The reprint is marked as a reissue and says why, with the day the replaced certificate was
    // issued.
    EXPECT_TRUE(reemitido.contains(QStringLiteral("Certificado nº 2024/000002 · Ejercicio 2024 · Reemisión")));
    EXPECT_TRUE(reemitido.contains(
        QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº 2024/000002 que esta "
                       "entidad expidió a este donante por el ejercicio 2024 el %1: se expide con los datos del "
                       "donante corregidos.")
            .arg(hoy)));
    // It is the first print since the change, so it is no duplicate.
    EXPECT_FALSE(reemitido.contains(QStringLiteral("Duplicado"))) << "its first print since it changed";

    // The institution's name and C.I.F., from its own dialog.
    scriptedUi().reset();
    // Yes to the institution's question.
    scriptedUi().queueAnswer(ui::vbYes);
    editar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("San Pablo"));
        d.Rellenar(QStringLiteral("CIF"), QStringLiteral("R2600002F"));
    }, true);
    // Institution 1 is edited through its own dialog.
    PVAPI::DialogoInstitucion::Edita(con, 1);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QStringLiteral(
        "¡Los certificados de donativos 2024/000002 y 2025/000001, ya emitidos, declaran el nombre y el C.I.F. de "
        "esta institución como estaban!")))
        << scriptedUi().lastMessage().text.toStdString();
    // The reprint shows the corrected name and C.I.F.
    const QString entidad = certificado();
    EXPECT_TRUE(entidad.contains(QStringLiteral("Parroquia San Pablo"))) << entidad.toStdString();
    EXPECT_TRUE(entidad.contains(QStringLiteral("C.I.F. R2600002F"))) << entidad.toStdString();
    EXPECT_TRUE(entidad.contains(QStringLiteral("por el ejercicio 2024 el %1: se expide con los datos de la entidad "
                                                "corregidos.").arg(hoy)))
        << entidad.toStdString();
    // Both years' certificates are reissued with today's date.
    EXPECT_TRUE(entidad.contains(QStringLiteral("por el ejercicio 2025 el %1: se expide con los datos de la entidad "
                                                "corregidos.").arg(hoy)))
        << "printed since the donor was corrected";

    // What no certificate states stays free: the donor's address.
    scriptedUi().reset();
    // The address is changed with no question.
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Direccion"), QStringLiteral("Mayor, 3")); });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaDonante(3, 1);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

// The remittance's list of receipts shows each number whole, however long
// the donations' texts beside it; the donations offered to a receipt name
// their institution, so one donor's two donations of one type and
// description at two institutions read apart.
TEST_F(RegistrosSustitutosTest, ReceiptListsShowWholeNumbersAndEachDonationsInstitution)
{
    // The cathedral is institution 2. One donor has a bank donation with a long description and
    // receipt 1, and two cash donations of the same type and description at institutions 1 and 2.
    Ejecutar({"INSERT INTO Institucion (Nombre) VALUES ('Catedral')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 1, 1, 'Obras de restauración de la cubierta, la torre y el retablo "
              "mayor del templo parroquial', 1664, 10, True)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 1, 1, 'Comedor social', 1664, 10, False)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Descripcion, Importe, "
              "ImporteEur, PagoBanco) VALUES (1, 2, 1, 'Comedor social', 1664, 10, False)",
              "INSERT INTO Remesa (Fecha, ImporteTotal, ImporteTotalEur) VALUES ('20240131', 1664, 10)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, "
              "PagoBanco) VALUES (1, 1, '202400000001', '0', '20240131', 1664, 10, True)"});
    dialogos.Anadir([](QDialog& d) {
        auto& remesa = dynamic_cast<DialogoRegistro&>(d);
        remesa.show();
        const QTableWidget* tabla = remesa.Detalle(0)->Tabla();
        // QTableView makes sizeHintForColumn protected; casting to QAbstractItemView reaches its
        // public declaration.
        const auto* vista = static_cast<const QAbstractItemView*>(tabla);
        // The receipt number is shown in year/six-digit form.
        EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("2024/000001"));
        // The number column is at least as wide as its widest content.
        EXPECT_GE(tabla->horizontalHeader()->sectionSize(0), vista->sizeHintForColumn(0));
        // The donation's text is the one cut.
        EXPECT_LT(tabla->horizontalHeader()->sectionSize(1), vista->sizeHintForColumn(1));
        return int(QDialog::Rejected);
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EditaRecibosRemesa(1);

    QStringList textos;
    // The donations offered to a receipt's donation box.
    const widgets::ReferenciaCampo donativos{QStringLiteral("Donativo"), QStringLiteral("IDDonativo"),
                                             ReciboStore::ConsultaDonativos(false)};
    // Each row is a pair; second is the text shown.
    for (const auto& fila : donativos.Leer(con))
        textos << fila.second;
    // Only the two cash donations are offered, each ending with its institution; the bank-paid one
    // is absent.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Gil, Ana - Cuota mensual (Comedor social) - Catedral"),
                                   QStringLiteral("Gil, Ana - Cuota mensual (Comedor social) - Parroquia San Pedro")}));
}

// Generar > Remesa pressed again for the same month makes nothing and names
// the remittance that holds the donations; removed (no certificate covers
// it), the remittance is generated again with new receipt numbers.
TEST_F(RegistrosSustitutosTest, ASecondRemittanceOfTheMonthIsRefusedAndARemovedOneComesBackWithNewNumbers)
{
    // Two persons with accounts for type 1; only person 1 has a bank donation so far.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
              "INSERT INTO Presentador (Nombre, PrimerApellido, CodSucursal, Sufijo) VALUES ('Luis', 'Sanz', 1, '000')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Eva', 'Mora')",
              "INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, '0200051332', '45')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (2, 1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 1664, 10, True)"});
    // Fills the remittance dialog with the date and presenter; OK is queued for whichever message
    // follows.
    const auto generar = [this](const char* fecha) {
        dialogos.Anadir([=](QDialog& d) {
            auto& remesa = dynamic_cast<DialogoRegistro&>(d);
            remesa.show();
            remesa.Rellenar(QStringLiteral("Fecha"), QString::fromUtf8(fecha));
            remesa.Rellenar(QStringLiteral("CodPresentador"), QStringLiteral("Sanz, Luis"));
            scriptedUi().queueAnswer(ui::vbOK);
            return remesa.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    };

    generar("01/07/2024");
    // A second remittance in the same month is refused, naming the first.
    generar("20/07/2024");
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡No se puede generar la remesa: el donativo que le corresponde ya está en la remesa del "
                             "01/07/2024 de Luis Sanz!\r\n\r\nUn donativo se cobra una sola vez al mes. Elija una "
                             "fecha de otro mes, o elimine antes aquella remesa para generarla de nuevo."));
    // Still one remittance.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Remesa")), 1);

    // A donation added since goes into a second remittance of the month,
    // alone, and the message says what stayed out and where it is.
    Ejecutar({"INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (2, 1, 1, 3328, 20, True)"});
    // The new donation goes alone into a second remittance of the month.
    generar("20/07/2024");
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Se ha generado la remesa del 20/07/2024 con 1 recibo por un total de 20,00\u00a0€!\r\n\r\n"
                             "Se ha dejado fuera 1 donativo que ya está en la remesa del 01/07/2024 de Luis Sanz: un "
                             "donativo se cobra una sola vez al mes."));
    // Receipt counter 2 for the second remittance.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodRemesa & '|' & CodDonativo & '|' & NumeroRecibo FROM Recibo "
                                     "ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("1|1|202400000001"), QStringLiteral("2|2|202400000002")}));

    // Remittance 1 is deleted; no certificate covers it.
    scriptedUi().queueAnswer(ui::vbYes);
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaRemesa(1);
    generar("01/07/2024");
    // Donation 1 goes into remittance 3 with receipt counter 3; the deleted number is not reused.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodRemesa & '|' & CodDonativo & '|' & NumeroRecibo FROM Recibo "
                                     "ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("2|2|202400000002"), QStringLiteral("3|1|202400000003")}));
}

// Without a donation paid through the bank no remittance can have receipts:
// the command says so instead of opening a dialog that could make nothing.
// Working in pesetas the total is in pesetas.
TEST_F(RegistrosSustitutosTest, ARemittanceSaysWhyThereIsNoneOrWhatWentIntoIt)
{
    // Only a cash donation, so there is nothing a bank can collect.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
              "INSERT INTO Presentador (Nombre, PrimerApellido, CodSucursal, Sufijo) VALUES ('Luis', 'Sanz', 1, '000')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 999, 6, False)",
              "INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, '0200051332', '45')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)"});
    scriptedUi().queueAnswer(ui::vbOK);
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    // No dialog was opened.
    EXPECT_EQ(dialogos.Abiertos(), 0);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(
        QStringLiteral("¡No se ha generado ninguna remesa: no hay donativos que se paguen por banco!")));
    // No remittance was made.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Remesa")), 0);

    // A bank donation stored with 205341 pesetas.
    Ejecutar({"INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 205341, 1234.12, True)"});
    config.TrabajarConPesetas = true;
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("02/01/2025"));
        d.Rellenar(QStringLiteral("CodPresentador"), QStringLiteral("Sanz, Luis"));
    });
    scriptedUi().queueAnswer(ui::vbOK);
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    // The total is reported in pesetas with a thousands dot.
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Se ha generado la remesa del 02/01/2025 con 1 recibo por un total de 205.341\u00a0pts!"));

    // A dialog the user cancels makes nothing and says nothing more.
    dialogos.Cancelar();
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    // The cancelled dialog made no second remittance.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Remesa")), 1);
}

// The presenter box of a new remittance proposes the only presenter there
// is, or else the one chosen last in this session; none while there are
// several and none was chosen; and what the user types wins.
TEST_F(RegistrosSustitutosTest, ANewRemittanceProposesTheOnlyPresenterOrTheOneChosenLast)
{
    // Presenter 1 is the parish, with no surname; presenter 2 is a person. One bank donation with
    // its account.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
              "INSERT INTO Presentador (IDPresentador, Nombre, CodSucursal, Sufijo) "
              "VALUES (1, 'Parroquia San Pedro', 1, '000')",
              "INSERT INTO Presentador (IDPresentador, Nombre, PrimerApellido, CodSucursal, Sufijo) "
              "VALUES (2, 'Luis', 'Sanz', 1, '000')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 1664, 10, True)",
              "INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (1, '0200051332', '45')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)"});
    // Opens Generar > Remesa, checks what the box proposes, types `escrito`
    // when given, and accepts; a null `escrito` with `cancelar` cancels.
    // Each remittance collects a month of its own: a month's donation is
    // collected once.
    int mes = 0;
    const auto generar = [this, &mes](const char* propuesto, const char* escrito, bool cancelar = false) {
        // The first day of month mes, padded to two digits.
        const QString fecha = QStringLiteral("01/%1/2024").arg(++mes, 2, 10, QLatin1Char('0'));
        dialogos.Anadir([=](QDialog& d) {
            auto& remesa = dynamic_cast<DialogoRegistro&>(d);
            remesa.show();
            EXPECT_EQ(static_cast<widgets::DialogoRegistroCombo*>(remesa.Editor(QStringLiteral("CodPresentador")))
                          ->currentText(),
                      QString::fromUtf8(propuesto));
            if (cancelar)
                return int(QDialog::Rejected);
            if (escrito)
                remesa.Rellenar(QStringLiteral("CodPresentador"), QString::fromUtf8(escrito));
            remesa.Rellenar(QStringLiteral("Fecha"), fecha);
            scriptedUi().queueAnswer(ui::vbOK);
            return remesa.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    };

    // Two presenters and none chosen yet: the box proposes nothing, and the dialog is cancelled.
    generar("", nullptr, true);
    // Only presenter 1 remains, so it is proposed and the remittance is made.
    Ejecutar({"DELETE FROM Presentador WHERE IDPresentador = 2"});
    generar("Parroquia San Pedro", nullptr);
    // Presenter 2 is back; the box still proposes presenter 1, chosen last, and the user types
    // presenter 2.
    Ejecutar({"INSERT INTO Presentador (IDPresentador, Nombre, PrimerApellido, CodSucursal, Sufijo) "
              "VALUES (2, 'Luis', 'Sanz', 1, '000')"});
    generar("Parroquia San Pedro", "Sanz, Luis");
    // Presenter 2, chosen last, is proposed; cancelled.
    generar("Sanz, Luis", nullptr, true);

    // Two remittances, by presenters 1 and 2.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodPresentador FROM Remesa ORDER BY IDRemesa")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// A donation the bank cannot collect (no account for its type, wrong
// control digits, an account that was removed) gets no receipt; the end
// message names each one and why. With nothing to collect at all the
// dialog says so and stays open.
TEST_F(RegistrosSustitutosTest, ARemittanceLeavesOutWhatTheBankCannotCollectAndSaysWhy)
{
    // Four persons: 1 with account 1, 2 without an account, 3 with account 3 (whose digits the
    // message calls wrong), 4 pointing at account 4, which does not exist.
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
              "INSERT INTO Presentador (Nombre, PrimerApellido, CodSucursal, Sufijo) VALUES ('Luis', 'Sanz', 1, '000')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Eva', 'Mora')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Iker', 'Ruiz')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Olga', 'Vera')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (1, 1, '0200051332', '45')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (3, 1, '0200051332', '54')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (3, 1, 3)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (4, 1, 4)"});
    // One bank donation per person, keys 1 to 4 following IDPadron.
    Ejecutar({"INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "SELECT IDPadron, 1, 1, 1664, 10, True FROM Padron ORDER BY IDPadron"});
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Fecha"), QStringLiteral("01/07/2024"));
        d.Rellenar(QStringLiteral("CodPresentador"), QStringLiteral("Sanz, Luis"));
    });
    scriptedUi().queueAnswer(ui::vbOK);
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();

    // Only person 1's donation is collectable; each other donation is listed with its reason.
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Se ha generado la remesa del 01/07/2024 con 1 recibo por un total de 10,00\u00a0€!\r\n\r\n"
                             "Se han dejado fuera 3 donativos que el banco no puede cobrar:\r\n"
                             "- Mora, Eva, Cuota mensual: sin cuenta bancaria\r\n"
                             "- Ruiz, Iker, Cuota mensual: cuenta bancaria con dígitos de control erróneos\r\n"
                             "- Vera, Olga, Cuota mensual: cuenta bancaria eliminada\r\n\r\n"
                             "Complete o corrija sus cuentas en la ficha de cada donante («Cuentas bancarias»)."));
    // The exclamation icon, because donations were left out.
    EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    // Only donation 1 got a receipt.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodDonativo FROM Recibo")), QStringList{QStringLiteral("1")});

    // Person 1 loses the account, so nothing can be collected.
    Ejecutar({"DELETE FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodPersonaDonativo = 1"});
    dialogos.Anadir([](QDialog& d) {
        auto& remesa = dynamic_cast<DialogoRegistro&>(d);
        remesa.show();
        remesa.Rellenar(QStringLiteral("CodPresentador"), QStringLiteral("Sanz, Luis"));
        scriptedUi().queueAnswer(ui::vbOK);
        // Aceptar is refused and the dialog stays open.
        EXPECT_FALSE(remesa.Aceptar());
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(
            QStringLiteral("¡No se puede generar la remesa: el banco no puede cobrar ninguno de los donativos")))
            << scriptedUi().lastMessage().text.toStdString();
        // All four donations are listed as left out.
        EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("Se han dejado fuera 4 donativos")));
        return int(QDialog::Rejected);
    });
    vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    // Still one remittance.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Remesa")), 1);
}

// Choosing "pago por banco" for a donation whose donor has no usable
// account of its type warns, with the accounts the donor's dialog shows
// now, and keeps the donation as typed.
TEST_F(RegistrosSustitutosTest, ABankPaidDonationWithoutAnAccountWarnsButIsKept)
{
    Ejecutar({"INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco')",
              "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')"});
    dialogos.Aceptar([this](DialogoRegistro& donante) {
        RellenarPersona(donante);
        dialogos.Aceptar([](DialogoRegistro& donativo) {
            donativo.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Parroquia San Pedro"));
            donativo.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("10"));
            // Bank payment chosen with no account for its type.
            donativo.Rellenar(QStringLiteral("PagoBanco"), true);
            // OK for the warning.
            scriptedUi().queueAnswer(ui::vbOK);
        });
        donante.Detalle(0)->Nuevo();
        // The warning is the first message shown.
        EXPECT_EQ(scriptedUi().messageTexts().value(0),
                  QStringLiteral("¡El donativo se paga por banco, pero el banco no podrá cobrarlo: sin cuenta bancaria "
                                 "para el tipo de donativo elegido!\r\n\r\nNo entrará en las remesas hasta que el donante "
                                 "tenga una cuenta completa y correcta de ese tipo de donativo: añádala o corríjala en "
                                 "«Cuentas bancarias»."));
        dialogos.Aceptar([](DialogoRegistro& cuenta) {
            cuenta.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            // The branch is chosen by its key.
            cuenta.Rellenar(QStringLiteral("CodSucursal"), qint64(1));
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
        });
        donante.Detalle(1)->Nuevo();
        // With the account typed in the donor's dialog, editing the donation says nothing.
        dialogos.Aceptar([](DialogoRegistro& donativo) { donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("12")); });
        donante.Detalle(0)->Seleccionar(0);
        donante.Detalle(0)->Propiedades();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);

    // Only the first warning was shown.
    EXPECT_EQ(scriptedUi().messageTexts().size(), 1);
    // 12 euros, paid through the bank.
    EXPECT_EQ(Columna(QStringLiteral("SELECT ImporteEur & '|' & PagoBanco FROM Donativo")),
              QStringList{QStringLiteral("12|-1")});
}

// A box of another add-in's kind adds it through that add-in's own dialog:
// the presenter's branch through the banks add-in's bank dialog. The codes
// of a bank statement ("2100 0418") choose their branch; a bank or branch
// not there yet is offered with its codes filled in, to be given a name.
TEST_F(RegistrosSustitutosTest, BankCodesTypedInABranchBoxChooseOrAddTheirBranch)
{
    // anadir queues the bank dialog's handler from inside the presenter's handler, before the
    // presenter dialog is accepted.
    const auto presentador = [this](const char* nombre, const char* codigos, std::function<void()> anadir = {}) {
        dialogos.Aceptar([=](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("Nombre"), QString::fromUtf8(nombre));
            d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Sanz"));
            d.Rellenar(QStringLiteral("CodSucursal"), QString::fromUtf8(codigos));
            if (anadir)
                anadir();
        });
        vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoPresentador();
    };
    // The codes of detail 0's rows from the dialog's data, including rows not yet saved.
    const auto sucursales = [](DialogoRegistro& banco) {
        QStringList codigos;
        for (int i = 0; i < banco.Datos().Filas(0); ++i)
            codigos << banco.Datos().Fila(0, i).Valor(QStringLiteral("Codigo")).toString();
        return codigos;
    };

    // Yes to adding the unknown bank with its branch.
    scriptedUi().queueAnswer(ui::vbYes);
    presentador("Luis", "2100 0418", [&] {
        // The new bank dialog comes with code 2100, an empty name and branch 0418 already in its
        // list.
        dialogos.Aceptar([&](DialogoRegistro& banco) {
            EXPECT_EQ(banco.windowTitle(), "Nuevo banco");
            EXPECT_EQ(static_cast<QLineEdit*>(banco.Editor(QStringLiteral("Codigo")))->text(), "2100");
            EXPECT_EQ(static_cast<QLineEdit*>(banco.Editor(QStringLiteral("Nombre")))->text(), "");
            EXPECT_EQ(sucursales(banco), QStringList{QStringLiteral("0418")});
            banco.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Caja de Prueba"));
        });
    });
    // Only the question about the bank was shown.
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("No hay ningún banco con el código 2100. ¿Desea añadirlo con su sucursal 0418?")});

    // The branch is there now: chosen by its codes however they are written.
    presentador("Marta", "2100-0418");
    presentador("Pablo", "21000418");
    EXPECT_EQ(scriptedUi().messageTexts().size(), 1);

    scriptedUi().queueAnswer(ui::vbYes);
    // Surrounding spaces are ignored; a known bank with an unknown branch opens the existing
    // bank's dialog with the branch added.
    presentador("Rosa", " 2100 1500 ", [&] {
        dialogos.Aceptar([&](DialogoRegistro& banco) {
            EXPECT_EQ(banco.windowTitle(), "Banco");
            EXPECT_EQ(static_cast<QLineEdit*>(banco.Editor(QStringLiteral("Nombre")))->text(), "Caja de Prueba");
            EXPECT_EQ(sucursales(banco), (QStringList{QStringLiteral("0418"), QStringLiteral("1500")}));
        });
    });
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("El banco 2100 (Caja de Prueba) no tiene la sucursal 1500. ¿Desea añadírsela?"));

    // Each presenter with its bank and branch codes.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Presentador.Nombre & '|' & Banco.Codigo & '-' & Sucursal.Codigo FROM "
                                     "Presentador, Sucursal, Banco WHERE CodSucursal = IDSucursal AND CodBanco = IDBanco "
                                     "ORDER BY IDPresentador")),
              (QStringList{QStringLiteral("Luis|2100-0418"), QStringLiteral("Marta|2100-0418"),
                           QStringLiteral("Pablo|2100-0418"), QStringLiteral("Rosa|2100-1500")}));
    // Still one bank.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Codigo & '|' & Nombre FROM Banco")),
              QStringList{QStringLiteral("2100|Caja de Prueba")});

    // The bank alone names no branch when it has several: the user is told,
    // and the presenter waits for the branch.
    scriptedUi().queueAnswer(ui::vbOK);
    // The bank code alone, when the bank has two branches: refused with OK.
    dialogos.Anadir([](QDialog& d) {
        auto& p = dynamic_cast<DialogoRegistro&>(d);
        p.show();
        p.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Eva"));
        p.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Sanz"));
        p.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("2100"));
        EXPECT_FALSE(p.Aceptar());
        return int(QDialog::Rejected);
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoPresentador();
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("El banco 2100 (Caja de Prueba) tiene varias sucursales: elija la suya en la lista o "
                             "escriba el código de la sucursal tras el del banco."));
    // The four earlier presenters only.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Presentador")), 4);
}

// ---- Forms that carry what was typed ---------------------------------------------

// A text typed where a row is missing goes into the new record's form (the
// census search's into the new person's first field); a branch's name is
// none: a branch keeps its code alone, so the box says how a branch is
// written instead of opening a new bank of that name, and keeps the text.
TEST_F(RegistrosSustitutosTest, TheTextTypedGoesIntoTheNewRecordsForm)
{
    // OK for the message about the branch text.
    scriptedUi().queueAnswer(ui::vbOK);
    dialogos.Anadir([](QDialog& d) {
        auto& presentador = dynamic_cast<DialogoRegistro&>(d);
        presentador.show();
        presentador.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Luis"));
        presentador.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Sanz"));
        // A text that is not a pair of codes.
        presentador.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("Calatayud Centro"));
        EXPECT_FALSE(presentador.Aceptar());
        // The text stays in the box.
        EXPECT_EQ(static_cast<QComboBox*>(presentador.Editor(QStringLiteral("CodSucursal")))->currentText(),
                  QStringLiteral("Calatayud Centro"));
        return int(QDialog::Rejected);
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoPresentador();
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("«Calatayud Centro» no es ninguna sucursal de la lista. Una sucursal no tiene "
                                         "nombre: se escribe con los códigos del banco y de la sucursal, de cuatro "
                                         "cifras cada uno, como en el número de cuenta («2100 0418»), o se elige en la "
                                         "lista.")});
    // No bank was made.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Banco")), 0);

    // A census-only person, so New donor shows the chooser.
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 2)"});
    dialogos.Anadir([](QDialog& d) {
        auto& eleccion = dynamic_cast<widgets::DialogoRegistroEleccion&>(d);
        // Text typed in the chooser's box, then New.
        eleccion.Lista()->setEditText(QStringLiteral("Juan"));
        eleccion.CrearNueva();
        return eleccion.result();
    });
    dialogos.Aceptar([](DialogoRegistro& d) {
        // The typed text opens in the new donor's name field.
        EXPECT_EQ(static_cast<QLineEdit*>(d.Editor(QStringLiteral("Nombre")))->text(), "Juan");
        d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Gómez"));
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
    // The new person has key 2.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre & ' ' & PrimerApellido FROM Padron WHERE IDPadron = 2")),
              QStringList{QStringLiteral("Juan Gómez")});
}

// A cash receipt proposes the amount of the donation chosen, and follows
// another donation while the amount is still the proposed one.
TEST_F(RegistrosSustitutosTest, ACashReceiptProposesItsDonationsAmount)
{
    // Two donations of the donor: 100 euros of type 1 and 25 euros of the new type 2.
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Tipo_Donativo (Descripcion) VALUES ('Obras')",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 1, 16639, 100, False)",
              "INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, ImporteEur, PagoBanco) "
              "VALUES (1, 1, 2, 4160, 25, False)"});
    dialogos.Aceptar([](DialogoRegistro& recibo) {
        auto* importe = static_cast<QLineEdit*>(recibo.Editor(QStringLiteral("Importe")));
        // Empty until a donation is chosen.
        EXPECT_EQ(importe->text(), "");
        recibo.Rellenar(QStringLiteral("CodDonativo"), QStringLiteral("Gil, Ana - Cuota mensual - Parroquia San Pedro"));
        // The chosen donation's 100 euros are proposed.
        EXPECT_EQ(importe->text(), "100,00");
        recibo.Rellenar(QStringLiteral("CodDonativo"), QStringLiteral("Gil, Ana - Obras - Parroquia San Pedro"));
        // The amount follows the other donation while it is still the proposed one.
        EXPECT_EQ(importe->text(), "25,00");
        // An amount of the user's own stays.
        importe->setText(QStringLiteral("10"));
        recibo.Rellenar(QStringLiteral("CodDonativo"), QStringLiteral("Gil, Ana - Cuota mensual - Parroquia San Pedro"));
        // The user's own amount stays when the donation changes.
        EXPECT_EQ(importe->text(), "10");
        recibo.Rellenar(QStringLiteral("Fecha"), QStringLiteral("01/06/2024"));
    });
    EXPECT_EQ(vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarReciboCaja(), addins::ColeccionRecibos{1});
    // The receipt keeps the user's amount.
    EXPECT_EQ(Columna(QStringLiteral("SELECT ImporteEur FROM Recibo")), QStringList{QStringLiteral("10")});
}

// "Institución" of a new record: the only one there is; with several, the
// one chosen last in this session.
TEST_F(RegistrosSustitutosTest, ANewRecordProposesTheInstitution)
{
    // Reads the current text of an institution box, given its column.
    auto institucion = [](DialogoRegistro& d, const char* columna) {
        return static_cast<widgets::DialogoRegistroCombo*>(d.Editor(QString::fromUtf8(columna)))->currentText();
    };
    dialogos.Aceptar([this, institucion](DialogoRegistro& donante) {
        RellenarPersona(donante);
        dialogos.Aceptar([institucion](DialogoRegistro& donativo) {
            // The only institution is proposed.
            EXPECT_EQ(institucion(donativo, "CodInstitucion"), "Parroquia San Pedro");
            donativo.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            donativo.Rellenar(QStringLiteral("Importe"), QStringLiteral("12,50"));
        });
        donante.Detalle(0)->Nuevo();
    });
    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoDonante(3);
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodInstitucion FROM Donativo")), QStringList{QStringLiteral("1")});

    // A second institution, key 2.
    Ejecutar({"INSERT INTO Institucion (Nombre, InstitucionTipo, InstitucionNombre) "
              "VALUES ('Ermita de San Roque', 'Ermita', 'San Roque')"});
    dialogos.Aceptar([institucion](DialogoRegistro& d) {
        // With two institutions, the one chosen last in this session is proposed.
        EXPECT_EQ(institucion(d, "CodInstitucion"), "Parroquia San Pedro");
        d.Rellenar(QStringLiteral("CodInstitucion"), QStringLiteral("Ermita de San Roque"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Bautismos 2024"));
        d.Rellenar(QStringLiteral("NumeroSiguiente"), QStringLiteral("1"));
    });
    QString libros = QStringLiteral("LibrosBautismo");
    gestPar->Capacidad<addins::IRegistrosLibros>().nuevolibro(libros);
    // The donor made above is not a census member, so the chooser comes first.
    ElegirPersonaNueva();
    dialogos.Aceptar([this, institucion](DialogoRegistro& d) {
        EXPECT_EQ(institucion(d, "CodInstitucionEmpadronado"), "Ermita de San Roque");
        RellenarPersona(d, "87654321X");
    });
    gestPar->Capacidad<addins::IRegistrosParroquia>().NuevoEmpadronado();
    // The donor row has no census institution, so the filter leaves the new census member, with
    // institution 2.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CodInstitucionEmpadronado FROM Padron WHERE Nombre = 'Ana' "
                                     "AND CodInstitucionEmpadronado <> 0")),
              QStringList{QStringLiteral("2")});
}

// ---- Messages -----------------------------------------------------------------------

TEST_F(RegistrosSustitutosTest, MessagesAreWrittenForwardedShownAndDeletedLocally)
{
    dialogos.Aceptar([](DialogoRegistro& d) {
        // The sender defaults to config.Usuario, set in SetUp.
        EXPECT_EQ(static_cast<QLineEdit*>(d.Editor(QStringLiteral("Remitente")))->text(), QStringLiteral("Administrador"));
        d.Rellenar(QStringLiteral("Destinatario"), QStringLiteral("Obispado"));
        d.Rellenar(QStringLiteral("Descripcion"), QStringLiteral("Primera línea\nSegunda"));
    });
    mensajeria->Capacidad<addins::IRegistrosMensajes>().NuevoMensaje();
    const QStringList salida = Lista("Bandeja de salida", "BandejaSalida");
    ASSERT_EQ(salida.size(), 1);
    // The outbox row starts with the message type, "Nota".
    EXPECT_TRUE(salida.first().startsWith(QStringLiteral("Nota|"))) << salida.first().toStdString();
    // A bare \n is stored as \r\n.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Descripcion FROM Mensaje")), QStringList{QStringLiteral("Primera línea\r\nSegunda")});

    // Moved to the inbox, as if received, with a send date.
    Ejecutar({"UPDATE Mensaje SET Nodo = 'BandejaEntrada', FechaEnvio = '20240601'"});
    qint32 id = 1;
    dialogos.Anadir([](QDialog& d) {
        auto& mensaje = dynamic_cast<DialogoRegistro&>(d);
        // A received message opens read-only: no Aceptar button, and a read-only recipient.
        EXPECT_FALSE(mensaje.BotonAceptar());
        EXPECT_TRUE(static_cast<QLineEdit*>(mensaje.Editor(QStringLiteral("Destinatario")))->isReadOnly());
        return int(QDialog::Rejected);
    });
    mensajeria->Capacidad<addins::IRegistrosMensajes>().PropiedadesMensaje(id);

    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Destinatario"), QStringLiteral("Vicaría")); });
    // Forwarded with a new recipient, as a second message.
    mensajeria->Capacidad<addins::IRegistrosMensajes>().ReenviarMensaje(id);
    EXPECT_EQ(Lista("Bandeja de salida", "BandejaSalida").size(), 1);
    // The forwarded text is header lines, then the original; the header date is the send date in
    // dd/MM/yyyy form.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Descripcion FROM Mensaje WHERE IDMensaje = 2")),
              QStringList{QStringLiteral("----- Mensaje reenviado -----\r\nDe: Administrador\r\nPara: Obispado\r\n"
                                         "Fecha: 01/06/2024\r\n\r\nPrimera línea\r\nSegunda")});

    scriptedUi().queueAnswer(ui::vbYes);
    mensajeria->Capacidad<addins::IRegistrosMensajes>().EliminarMensaje(id);
    // Deleted, the inbox is empty.
    EXPECT_TRUE(Lista("Bandeja de entrada", "BandejaEntrada").isEmpty());
}

// ---- What stays outside the system ------------------------------------------------

struct FueraDelSistema {
    // The add-in's class name, which the message must not contain.
    const char* complemento;
    // The function's name, which the message must not contain either.
    const char* funcion;
    // Calls the function on the fixture.
    std::function<void(RegistrosSustitutosTest&)> llamar;
};

// The same fixture, with one test instance per row of kFueraDelSistema.
class RegistrosSustitutosFueraTest : public RegistrosSustitutosTest,
                                     public ::testing::WithParamInterface<FueraDelSistema> {};

TEST_P(RegistrosSustitutosFueraTest, SaysItIsNotAvailableAndMovesNothing)
{
    // One message in the outbox, so anything sent or received would show in the lists checked at
    // the end.
    Ejecutar({"INSERT INTO TipoMensaje (Codigo) VALUES ('Nota')",
              "INSERT INTO Mensaje (CodTipoMensaje, Destinatario, Nodo) VALUES (1, 'Obispado', 'BandejaSalida')"});
    // OK for the "not available" message.
    scriptedUi().queueAnswer(ui::vbOK);

    GetParam().llamar(*this);

    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" no está disponible en esta instalación!"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8(GetParam().funcion))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8(GetParam().complemento))) << texto.toStdString();
    // Only the remittance file case checks the whole text.
    if (std::string_view(GetParam().funcion) == "GenerarDisco") {
        EXPECT_EQ(texto, QStringLiteral("¡La generación del fichero de la remesa para el banco no está disponible en "
                                        "esta instalación!"));
    }
    // Nothing moved: the outbox keeps its message and the sent list stays empty.
    EXPECT_EQ(Lista("Bandeja de salida", "BandejaSalida").size(), 1);
    EXPECT_TRUE(Lista("Elementos enviados", "ElementosEnviados").isEmpty());
}

const FueraDelSistema kFueraDelSistema[] = {
    {"PVMensajeria", "EnviarRecibirMensajes",
     [](RegistrosSustitutosTest& t) {
         t.mensajeria->Capacidad<addins::IIntercambioMensajes>().EnviarRecibirMensajes(1);
     }},
    {"PVMensajeria", "ConexionServidor",
     [](RegistrosSustitutosTest& t) {
         // An out parameter the call may fill.
         QString identificacion;
         t.mensajeria->Capacidad<addins::IIntercambioMensajes>().ConexionServidor(1, identificacion);
     }},
    {"PVMensajeria", "AsistenteCuentasCorreo",
     [](RegistrosSustitutosTest& t) {
         t.mensajeria->Capacidad<addins::IIntercambioMensajes>().AsistenteCuentasCorreo();
     }},
    {"PVVodidazaz", "GenerarDisco",
     [](RegistrosSustitutosTest& t) {
         // The remittance key, passed as a named variable.
         qint32 remesa = 1;
         t.vodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarDisco(remesa);
     }},
    {"PVVodidazaz", "ExportarTotales",
     [](RegistrosSustitutosTest& t) { t.vodidazaz->Capacidad<addins::IDocumentosDonativos>().ExportarTotales(); }},
};

// One test per element of the array, under the prefix Casos.
INSTANTIATE_TEST_SUITE_P(Casos, RegistrosSustitutosFueraTest, ::testing::ValuesIn(kFueraDelSistema));

// ---- Confirmations ----------------------------------------------------------------

TEST_F(RegistrosSustitutosTest, ADeleteAnsweredNoKeepsEverything)
{
    Ejecutar({"INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Cargo (Nombre) VALUES ('Catequista')"});
    qint32 id = 1;
    // Two "No" answers, one per delete.
    scriptedUi().queueAnswers({ui::vbNo, ui::vbNo});

    vodidazaz->Capacidad<addins::IRegistrosDonativos>().EliminaDonante(id);
    gestPar->Capacidad<addins::IRegistrosParroquia>().EliminaCargo(id);

    // Only the first line of the donor question is compared, because that question has more text
    // after a line break.
    EXPECT_EQ(scriptedUi().messages().at(0).text.section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("¿Desea eliminar el donante seleccionado?"));
    EXPECT_EQ(scriptedUi().messages().at(1).text, QStringLiteral("¿Desea eliminar el cargo seleccionado?"));
    // Both are Yes/No questions.
    for (const auto& m : scriptedUi().messages())
        EXPECT_EQ(m.buttons, ui::vbYesNo);
    // Both records remain.
    EXPECT_EQ(Lista("Donantes", "PersonaDonativo").size(), 1);
    EXPECT_EQ(Lista("Cargos", "Cargos").size(), 1);
}

// A record that cannot go is refused, saying why, before any question; one
// that can is asked about and then deleted. The trial deletion before the
// question leaves no trace.
TEST_F(RegistrosSustitutosTest, ARecordThatCannotGoIsRefusedBeforeAnyQuestion)
{
    LibroDeBautismo();
    // The entry is in book 1; book 2 is empty. Post 1 is held by a group member, post 2 by nobody.
    Ejecutar({"INSERT INTO Bautismo (CodLibro, Folio, Numero, Anulada) VALUES (1, 1, '15', False)",
              "INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, NumeroSiguiente) VALUES (1, 'Vacío', 1)",
              "INSERT INTO Cargo (Nombre) VALUES ('Catequista')", "INSERT INTO Cargo (Nombre) VALUES ('Lector')",
              "INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')",
              "INSERT INTO Actividad (CodInstitucion, Nombre) VALUES (1, 'Catequesis')",
              "INSERT INTO Grupo (CodActividad, Nombre) VALUES (1, 'Lunes')",
              "INSERT INTO Padron_Actividad (CodPadron, CodGrupo, CodCargo) VALUES (1, 1, 1)"});
    QString libros = QStringLiteral("LibrosBautismo");
    // The add-in's interfaces, kept as references and reused for each call.
    auto& registrosLibros = gestPar->Capacidad<addins::IRegistrosLibros>();
    auto& parroquia = gestPar->Capacidad<addins::IRegistrosParroquia>();
    const struct {
        const char* que;
        std::function<void()> eliminar;
        const char* mensaje;
    } rechazos[] = {
        {"a book with entries", [&] { registrosLibros.EliminarLibro(1, libros); },
         "¡El libro tiene partidas y no se puede eliminar! Elimine antes sus partidas."},
        {"a post that collaborators hold", [&] { parroquia.EliminaCargo(1); },
         "¡El cargo no se puede eliminar: lo tienen colaboradores en sus grupos!"},
    };
    // Each refusal adds one message and asks nothing.
    for (const auto& r : rechazos) {
        const qsizetype antes = scriptedUi().messages().size();
        scriptedUi().queueAnswer(ui::vbOK);
        r.eliminar();
        ASSERT_EQ(scriptedUi().messages().size(), antes + 1) << r.que;
        EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(r.mensaje)) << r.que;
    }
    // Both books remain.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Libro_Bautismo")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cargo")), 2);

    // Yes for each delete that is allowed.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes});
    registrosLibros.EliminarLibro(2, libros);
    parroquia.EliminaCargo(2);
    // The empty book is gone.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM Libro_Bautismo")), QStringList{QStringLiteral("Bautismos 2024")});
    // The unheld post is gone.
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM Cargo")), QStringList{QStringLiteral("Catequista")});
}

TEST_F(RegistrosSustitutosTest, TheUserIsAskedWithTheNormalPointerWhileTheCallerShowsTheHourglass)
{
    // The caller's busy pointer before the command.
    scriptedUi().setMousePointer(ui::vbHourglass);
    ui::MousePointer durante = ui::vbHourglass;
    // Records the pointer at the moment the dialog is handled.
    dialogos.Anadir([&durante](QDialog&) {
        durante = scriptedUi().mousePointer();
        return int(QDialog::Rejected);
    });

    vodidazaz->Capacidad<addins::IRegistrosDonativos>().NuevoTipoDonativo();

    // The normal pointer while the user is asked.
    EXPECT_EQ(durante, ui::vbDefault);
    // The busy pointer is restored afterwards.
    EXPECT_EQ(scriptedUi().mousePointer(), ui::vbHourglass);
}

} // namespace
} // namespace addinstest
