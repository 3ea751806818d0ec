/*
 * Tests the record dialog, its data holder, the reference combo box and the dialog runner against
 * a temporary database. Each case builds the person definition, opens a DialogoRegistroDatos with
 * either Nuevo or Cargar, shows a DialogoRegistro over it, fills fields through Rellenar and calls
 * Aceptar. The test then checks the scripted UI's messages, the focus and the rows written. Nested
 * dialogs for list rows never block, because RunnerDePrueba installs a function that fills and
 * accepts them in place. The combo tests run standalone widgets and drive them with QTest and
 * synthetic events.
 */
#include "platform/db/Connection.h"
#include "platform/ui/UiConstants.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroDetalle.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "recorddialogs/DialogoRegistroFecha.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace widgets;
using testsupport::scriptedUi;

// A record of every kind of field: a main row, a note keyed by the record's
// key, a father's row that several records may share, and a list of children.
std::shared_ptr<DefinicionRegistro> DefinicionPersona()
{
    // The child definition has one section and one required name of at most 10 characters; it is
    // the definition behind the "Hijos" list's row dialog.
    auto hijo = std::make_shared<DefinicionRegistro>();
    hijo->tituloNuevo = QStringLiteral("Nuevo hijo");
    hijo->titulo = QStringLiteral("Hijo");
    hijo->nombre = QStringLiteral("el hijo");
    hijo->secciones = {SeccionPrincipal(QStringLiteral("Hijo"), QStringLiteral("IDHijo"))};
    hijo->campos = {CampoTexto(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 10).Obligatorio()};

    auto def = std::make_shared<DefinicionRegistro>();
    def->tituloNuevo = QStringLiteral("Nueva persona");
    def->titulo = QStringLiteral("Persona");
    def->nombre = QStringLiteral("la persona");
    // Section indexes follow this order: 0 is the person's own row, 1 is the one-to-one note keyed
    // by CodPersona, and 2 is the father row linked through CodPadre. Fields select a section with
    // EnSeccion.
    def->secciones = {
        SeccionPrincipal(QStringLiteral("Persona"), QStringLiteral("IDPersona")),
        SeccionUnoAUno(QStringLiteral("Persona_Nota"), QStringLiteral("CodPersona"), 0, QStringLiteral("Nota"),
                       QStringLiteral("la nota")),
        SeccionReferida(QStringLiteral("Padre"), QStringLiteral("IDPadre"), 0, QStringLiteral("CodPadre"),
                        QStringLiteral("Padre"), QStringLiteral("los datos del padre"))
            .Compartida(),
    };
    // Reads Ciudad as key/text pairs ordered by name, so Ávila (1) comes before Burgos (2).
    const ReferenciaCampo ciudad{QStringLiteral("Ciudad"), QStringLiteral("IDCiudad"),
                                 QStringLiteral("SELECT IDCiudad, Nombre FROM Ciudad ORDER BY Nombre")};
    // Field order here is the tab order that TabFollowsTheFieldsThenTheListsThenTheButtons
    // expects. "Nombre" appears in sections 0 and 2, so callers must pass the section to tell them
    // apart.
    def->campos = {
        CampoTexto(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 10).Obligatorio(),
        CampoFecha(QStringLiteral("Alta"), QStringLiteral("Alta")).Obligatorio(),
        CampoFecha(QStringLiteral("Baja"), QStringLiteral("Baja")),
        CampoSiNo(QStringLiteral("Activo"), QStringLiteral("Activo")),
        CampoEntero(QStringLiteral("Folio"), QStringLiteral("Folio"), 1, 9999),
        CampoImporte(QStringLiteral("Importe"), QStringLiteral("Importe"), QStringLiteral("ImporteEur")),
        CampoReferencia(QStringLiteral("Ciudad"), QStringLiteral("CodCiudad"), ciudad).Obligatorio(),
        CampoMemo(QStringLiteral("Notas"), QStringLiteral("Notas")),
        CampoTexto(QStringLiteral("Nota"), QStringLiteral("Nota"), 20).EnSeccion(1),
        CampoTexto(QStringLiteral("Nombre del padre"), QStringLiteral("Nombre"), 20).EnSeccion(2),
    };
    // The list's rows are Hijo records joined by CodPersona and show their Nombre column. The last
    // text is the message ARowMarkedNotDeletableStaysInItsList expects when a protected row is
    // removed.
    def->detalles = {Detalle(QStringLiteral("Hijos"), hijo, QStringLiteral("CodPersona"), {QStringLiteral("Nombre")},
                             QStringLiteral("¡Este hijo no se puede quitar!"))};
    return def;
}

MonedaRegistro Euros()
{
    MonedaRegistro m;
    // Converts in both directions with one factor: to euros it rounds to cents, from euros it
    // rounds to a whole amount. For example, 12.5 euros gives round(2079.825) = 2080, and 1000
    // gives round(601.01)/100 = 6.01. The writing tests check these values.
    m.convertir = [](double importe, bool aEuros) {
        return aEuros ? std::round(importe / 166.386 * 100) / 100 : std::round(importe * 166.386);
    };
    return m;
}

// Installs a runner for the dialogs opened inside the test and puts the
// previous one back.
class RunnerDePrueba {
public:
    // Establecer returns the runner it replaces, and the destructor reinstates it, so a runner
    // never leaks into a later test. Two nested instances restore in reverse order.
    explicit RunnerDePrueba(DialogoRegistroEjecutor::Funcion f) : m_anterior(DialogoRegistroEjecutor::Establecer(std::move(f))) {}
    ~RunnerDePrueba() { DialogoRegistroEjecutor::Establecer(m_anterior); }

private:
    DialogoRegistroEjecutor::Funcion m_anterior;
};

// Each test gets a fresh database from TempDatabaseTest, which also supplies exec, scalar, column,
// con and connectionString.
class DialogoRegistroTest : public testsupport::TempDatabaseTest {
protected:
    void SetUp() override
    {
        // Alta and Baja are eight-character text columns holding yyyymmdd. Two towns are inserted,
        // so Ávila gets key 1 and Burgos key 2, which the expectations on CodCiudad rely on.
        exec({"CREATE TABLE Ciudad (IDCiudad COUNTER, Nombre NVARCHAR(20))",
              "CREATE TABLE Persona (IDPersona COUNTER, Nombre NVARCHAR(10), Alta NVARCHAR(8), Baja NVARCHAR(8), "
              "Activo BIT, Folio INT, Importe CURRENCY, ImporteEur FLOAT, CodCiudad INT, CodPadre INT, Notas TEXT)",
              "CREATE TABLE Persona_Nota (CodPersona INT PRIMARY KEY, Nota NVARCHAR(20))",
              "CREATE TABLE Padre (IDPadre COUNTER, Nombre NVARCHAR(20))",
              "CREATE TABLE Hijo (IDHijo COUNTER, CodPersona INT, Nombre NVARCHAR(10))",
              "INSERT INTO Ciudad (Nombre) VALUES ('Ávila')", "INSERT INTO Ciudad (Nombre) VALUES ('Burgos')"});
        // A fresh definition for each test, so one test changing it cannot affect another.
        definicion = DefinicionPersona();
    }

    // A record as stored before the test edits it: id 1, father 1 shared with person 2.
    void Guardada()
    {
        // Both persons point at father 1. This is what makes the shared-row question say "2
        // registros", and it is why deleting Ana keeps the father. Ana's Baja '---' is not a valid
        // date, so it tests that an untouched field is kept as stored.
        exec({"INSERT INTO Padre (Nombre) VALUES ('José')",
              "INSERT INTO Persona (Nombre, Alta, Baja, Activo, Folio, Importe, ImporteEur, CodCiudad, CodPadre, Notas) "
              "VALUES ('Ana', '20240105', '---', 0, 7, 1000, 6.01, 2, 1, 'x')",
              "INSERT INTO Persona (Nombre, Alta, CodCiudad, CodPadre) VALUES ('Luis', '20240106', 1, 1)",
              "INSERT INTO Persona_Nota (CodPersona, Nota) VALUES (1, 'nota')",
              "INSERT INTO Hijo (CodPersona, Nombre) VALUES (1, 'Eva')"});
    }

    std::unique_ptr<DialogoRegistro> Abrir(DialogoRegistroDatos& datos)
    {
        // The dialog is shown so that focus, visibility and layout widths are real when the tests
        // check them.
        auto dialogo = std::make_unique<DialogoRegistro>(con, datos);
        dialogo->show();
        return dialogo;
    }

    // Every field given a valid value, as a user would type it.
    static void RellenarValido(DialogoRegistro& d)
    {
        // The third argument is the section, so the call at 143 sets the father's name, not the
        // person's. Activo, Folio and Importe are typed as text the way the dialog shows them,
        // with a comma for decimals.
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Marta"), 0);
        d.Rellenar(QStringLiteral("Alta"), QStringLiteral("29/02/2024"));
        d.Rellenar(QStringLiteral("Activo"), true);
        d.Rellenar(QStringLiteral("Folio"), QStringLiteral("12"));
        d.Rellenar(QStringLiteral("Importe"), QStringLiteral("12,50"));
        d.Rellenar(QStringLiteral("CodCiudad"), QStringLiteral("burgos"));
        d.Rellenar(QStringLiteral("Nota"), QStringLiteral("una nota"));
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Pedro"), 2);
    }

    // Counts all persons; the tests use it to confirm whether an accept wrote a row.
    qint64 Personas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Persona")).toInt64(); }

    std::shared_ptr<DefinicionRegistro> definicion;
};

// ---- Bad input: one table, each case through the dialog ---------------------

struct EntradaMala {
    // The column and section locate the editor to fill, tecleado is what the user types over the
    // valid values, and mensaje is the exact warning expected.
    const char* columna;
    int seccion;
    const char* tecleado;
    const char* mensaje;
};

// Takes the dialog helpers from the fixture and one bad entry per instantiation.
class DialogoRegistroValidacionTest : public DialogoRegistroTest, public ::testing::WithParamInterface<EntradaMala> {};

TEST_P(DialogoRegistroValidacionTest, NamesTheFieldFocusesItAndWritesNothing)
{
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    // Every other field is valid first, so the warning can only come from the one field this case
    // spoils.
    RellenarValido(*dialogo);
    const EntradaMala& caso = GetParam();
    dialogo->Rellenar(QString::fromUtf8(caso.columna), QString::fromUtf8(caso.tecleado), caso.seccion);
    // Answers the warning's OK so Aceptar can return without blocking.
    scriptedUi().queueAnswer(ui::vbOK);

    EXPECT_FALSE(dialogo->Aceptar());

    const auto mensaje = scriptedUi().lastMessage();
    EXPECT_EQ(mensaje.text, QString::fromUtf8(caso.mensaje));
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
    QWidget* editor = dialogo->Editor(QString::fromUtf8(caso.columna), caso.seccion);
    // The focus may sit on a child of the editor, such as the line inside a date box or a combo's
    // line edit. On failure, the name of the widget holding the focus is printed.
    EXPECT_TRUE(dialogo->focusWidget() == editor || dialogo->focusWidget()->parentWidget() == editor)
        << dialogo->focusWidget()->objectName().toStdString();
    EXPECT_FALSE(dialogo->result() == QDialog::Accepted);
    // Neither the person row nor a father row may exist, so validation must finish before anything
    // is written.
    EXPECT_EQ(Personas(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Padre")).toInt64(), 0);
}

const EntradaMala kEntradasMalas[] = {
    {"Nombre", 0, "", "¡El dato «Nombre» es obligatorio!"},
    {"Nombre", 0, "Bartolomeo Grande", "¡«Nombre» admite como máximo 10 caracteres y tiene 17!"},
    {"Alta", 0, "31/02/2023",
     "¡«Alta» no es una fecha válida! Escríbala como día/mes/año, por ejemplo 05/03/2024."},
    {"Alta", 0, "15/06/0000",
     "¡«Alta» no es una fecha válida! Escríbala como día/mes/año, por ejemplo 05/03/2024."},
    {"Alta", 0, "", "¡El dato «Alta» es obligatorio!"},
    {"Baja", 0, "mañana",
     "¡«Baja» no es una fecha válida! Escríbala como día/mes/año, por ejemplo 05/03/2024."},
    {"Folio", 0, "0", "¡«Folio» debe ser un número entero entre 1 y 9.999!"},
    {"Folio", 0, "10000", "¡«Folio» debe ser un número entero entre 1 y 9.999!"},
    {"Folio", 0, "12a", "¡«Folio» debe ser un número entero entre 1 y 9.999!"},
    {"Importe", 0, "-3", "¡«Importe» debe ser un importe entre 0 y 999.999.999 euros!"},
    {"Importe", 0, "1.000.000.000", "¡«Importe» debe ser un importe entre 0 y 999.999.999 euros!"},
    {"Importe", 0, "12,345", "¡«Importe» admite como máximo dos decimales!"},
    {"Importe", 0, "doce", "¡«Importe» debe ser un importe entre 0 y 999.999.999 euros!"},
    // A point out of a thousands place is never skipped: "12.5" is no 125.
    {"Importe", 0, "12.5",
     "¡«Importe» no es un importe válido! Los decimales se escriben tras una coma (12,50); el punto sólo separa "
     "los miles (1.250,00)."},
    {"Importe", 0, "1.2345,00",
     "¡«Importe» no es un importe válido! Los decimales se escriben tras una coma (12,50); el punto sólo separa "
     "los miles (1.250,00)."},
    {"CodCiudad", 0, "Atlántida", "¡«Ciudad» no está en la lista! Elija uno de los que se ofrecen."},
    {"CodCiudad", 0, "", "¡El dato «Ciudad» es obligatorio!"},
    {"Nombre", 2, "José María de la Santísima Trinidad",
     "¡«Nombre del padre» (Padre) admite como máximo 20 caracteres y tiene 35!"},
};

// Runs NamesTheFieldFocusesItAndWritesNothing once for each entry in kEntradasMalas.
INSTANTIATE_TEST_SUITE_P(Casos, DialogoRegistroValidacionTest, ::testing::ValuesIn(kEntradasMalas));

// ---- Writing ---------------------------------------------------------------

TEST_F(DialogoRegistroTest, NewRecordWritesEveryRowWithItsLinksAndBothAmounts)
{
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    RellenarValido(*dialogo);
    // Stands in for the child row's dialog: it names the child and accepts. It reports Accepted
    // only when Aceptar succeeded, which is what the list expects from a real run.
    RunnerDePrueba runner([](QDialog& d) {
        auto& hijo = dynamic_cast<DialogoRegistro&>(d);
        hijo.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Leo"));
        return hijo.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialogo->Detalle(0)->Nuevo();

    ASSERT_TRUE(dialogo->Aceptar());

    // The dates are stored as yyyymmdd (29/02/2024 becomes 20240229). An empty Baja gives an empty
    // string. A true Activo reads back as -1, "burgos" resolves to key 2, and the new father gets
    // key 1.
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre & '|' & Alta & '|' & Baja & '|' & Activo & '|' & Folio & '|' & "
                                    "CodCiudad & '|' & CodPadre FROM Persona")),
              QStringList{QStringLiteral("Marta|20240229||-1|12|2|1")});
    // Importe holds the whole converted amount and ImporteEur the typed euros: 12,50 gives 12.5 in
    // one column and 2080 in the other.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ImporteEur FROM Persona")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Importe FROM Persona")).toDouble(), 2080);
    EXPECT_EQ(column(QStringLiteral("SELECT CodPersona & '|' & Nota FROM Persona_Nota")),
              QStringList{QStringLiteral("1|una nota")});
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Padre")), QStringList{QStringLiteral("Pedro")});
    EXPECT_EQ(column(QStringLiteral("SELECT CodPersona & '|' & Nombre FROM Hijo")), QStringList{QStringLiteral("1|Leo")});
    // A successful accept turns the holder from a new record into record 1.
    EXPECT_EQ(datos.Id(), 1);
    EXPECT_FALSE(datos.EsNuevo());
}

// Control characters a paste brings never reach the database: a tab is a
// blank, the others go; lines of a memo stay. A paste into a line box drops
// them at once, so the user sees what will be kept.
TEST_F(DialogoRegistroTest, PastedControlCharactersNeverReachTheDatabase)
{
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    RellenarValido(*dialogo);
    auto* nombre = static_cast<QLineEdit*>(dialogo->Editor(QStringLiteral("Nombre"), 0));
    nombre->clear();
    nombre->setFocus();
    // The text holds a tab plus three other control characters; the paste must turn the tab into a
    // blank and drop the rest.
    QApplication::clipboard()->setText(QStringLiteral("Ana\tMar\x01\x07\x1b"));
    nombre->paste();
    EXPECT_EQ(nombre->text(), QStringLiteral("Ana Mar"));
    dialogo->Rellenar(QStringLiteral("Nota"), QStringLiteral("a\tb\x1b"), 1);
    dialogo->Rellenar(QStringLiteral("Notas"), QStringLiteral("uno\x07\ndos\tfin"));

    ASSERT_TRUE(dialogo->Aceptar());

    EXPECT_EQ(column(QStringLiteral("SELECT Nombre & '|' & Notas FROM Persona")),
              QStringList{QStringLiteral("Ana Mar|uno\r\ndos fin")});
    EXPECT_EQ(column(QStringLiteral("SELECT Nota FROM Persona_Nota")), QStringList{QStringLiteral("a b")});
}

// A list of dependent rows shows the text of a row its own dialog added
// (a donation type made from a donation), and keeps its width as rows come.
TEST_F(DialogoRegistroTest, ADependentListShowsNewReferencesByTextAndKeepsItsWidth)
{
    // Copies both definitions so that adding fields and columns here leaves DefinicionPersona's
    // objects untouched.
    auto ninos = std::make_shared<DefinicionRegistro>(*DefinicionPersona());
    auto hijo = std::make_shared<DefinicionRegistro>(*ninos->detalles[0].definicion);
    // The Hijo table needs the columns the widened child definition will read and write.
    exec({"ALTER TABLE Hijo ADD COLUMN CodCiudad INT", "ALTER TABLE Hijo ADD COLUMN Apodo NVARCHAR(80)",
          "ALTER TABLE Hijo ADD COLUMN Lugar NVARCHAR(80)"});
    hijo->campos << CampoReferencia(QStringLiteral("Ciudad"), QStringLiteral("CodCiudad"),
                                    {QStringLiteral("Ciudad"), QStringLiteral("IDCiudad"),
                                     QStringLiteral("SELECT IDCiudad, Nombre FROM Ciudad ORDER BY Nombre")})
                 << CampoTexto(QStringLiteral("Apodo"), QStringLiteral("Apodo"), 80)
                 << CampoTexto(QStringLiteral("Lugar"), QStringLiteral("Lugar"), 80);
    ninos->detalles[0].definicion = hijo;
    // The list shows these four columns. CodCiudad in column 2 must show the town's name, not its
    // key.
    ninos->detalles[0].columnas = {QStringLiteral("Nombre"), QStringLiteral("Apodo"), QStringLiteral("CodCiudad"),
                                   QStringLiteral("Lugar")};
    DialogoRegistroDatos datos(ninos, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    const int ancho = dialogo->Detalle(0)->Tabla()->minimumWidth();
    // Inserts a town after the main dialog has opened and picks key 3, the first town inserted
    // this way. The list must then resolve a key its own lookup was not loaded with.
    RunnerDePrueba runner([this](QDialog& d) {
        auto& fila = dynamic_cast<DialogoRegistro&>(d);
        exec({"INSERT INTO Ciudad (Nombre) VALUES ('Calatayud del Jalón')"});
        fila.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Leonardo"));
        fila.Rellenar(QStringLiteral("CodCiudad"), qint64(3));
        return fila.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialogo->Detalle(0)->Nuevo();
    // Two rows are added through the same runner; the second run inserts another town but still
    // picks key 3.
    dialogo->Detalle(0)->Nuevo();

    QTableWidget* tabla = dialogo->Detalle(0)->Tabla();
    ASSERT_EQ(tabla->rowCount(), 2);
    EXPECT_EQ(tabla->item(0, 2)->text(), QStringLiteral("Calatayud del Jalón"));
    EXPECT_EQ(tabla->minimumWidth(), ancho);

    // A row with a long nickname and a long place, in a list opened empty:
    // the text columns share the width there is instead of pushing the last
    // ones out of sight; the whole texts are in the cells' tooltips.
    const QString largo = QStringLiteral("el de la Santísima Trinidad y de Todos los Santos del Jalón");
    const QString lugar = QStringLiteral("San Martín de la Virgen del Moncayo, en la Comarca del Campo de Borja");
    // The long texts are captured by reference and stay alive until the runner is destroyed at the
    // end of the test.
    RunnerDePrueba largoRunner([&largo, &lugar](QDialog& d) {
        auto& fila = dynamic_cast<DialogoRegistro&>(d);
        fila.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Leo"));
        fila.Rellenar(QStringLiteral("Apodo"), largo);
        fila.Rellenar(QStringLiteral("Lugar"), lugar);
        return fila.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialogo->show();
    dialogo->Detalle(0)->Nuevo();
    ASSERT_EQ(tabla->rowCount(), 3);
    QHeaderView* cabecera = tabla->horizontalHeader();
    // The header's total length must fit inside the viewport, so the text columns shrink instead
    // of scrolling the last ones out of view.
    EXPECT_LE(cabecera->length(), tabla->viewport()->width());
    EXPECT_EQ(tabla->item(2, 1)->toolTip(), largo);
    EXPECT_EQ(tabla->item(2, 3)->toolTip(), lugar);
    EXPECT_EQ(tabla->minimumWidth(), ancho);

    // Wider than its rows need, every column shows its header and texts
    // whole, and the list fills its width.
    dialogo->resize(dialogo->width() + 1000, dialogo->height());
    for (int c = 0; c < tabla->columnCount(); ++c) {
        EXPECT_GE(cabecera->sectionSize(c), static_cast<QAbstractItemView*>(tabla)->sizeHintForColumn(c)) << c;
        EXPECT_GE(cabecera->sectionSize(c), cabecera->sectionSizeHint(c)) << c;
    }
    EXPECT_EQ(cabecera->length(), tabla->viewport()->width());
}

TEST_F(DialogoRegistroTest, AmountsInPesetasAreWholeAndGiveTheEuros)
{
    MonedaRegistro pesetas = Euros();
    // In peseta mode, typed amounts are whole pesetas, and the euro column is derived from them.
    pesetas.trabajarConPesetas = true;
    DialogoRegistroDatos datos(definicion, pesetas);
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    RellenarValido(*dialogo);
    // A decimal is refused in pesetas with its own message, not the general range message.
    dialogo->Rellenar(QStringLiteral("Importe"), QStringLiteral("12,5"));
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_FALSE(dialogo->Aceptar());
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡«Importe» se escribe en pesetas, sin decimales!"));

    // The point separates thousands, so "1.000" is 1000 pesetas. The euro column gets
    // round(601.01)/100 = 6.01.
    dialogo->Rellenar(QStringLiteral("Importe"), QStringLiteral("1.000"));
    ASSERT_TRUE(dialogo->Aceptar());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Importe FROM Persona")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ImporteEur FROM Persona")).toDouble(), 6.01);
}

TEST_F(DialogoRegistroTest, UntouchedFieldsKeepWhatIsStored)
{
    Guardada();
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    auto dialogo = Abrir(datos);
    // The stored '---' is shown as it is, even though it is no valid date, and the euro amount is
    // shown with a comma.
    EXPECT_EQ(static_cast<DialogoRegistroFecha*>(dialogo->Editor(QStringLiteral("Baja")))->text(), QStringLiteral("---"));
    EXPECT_EQ(static_cast<QLineEdit*>(dialogo->Editor(QStringLiteral("Importe")))->text(), QStringLiteral("6,01"));
    dialogo->Rellenar(QStringLiteral("Nombre"), QStringLiteral("Ana María"), 0);

    ASSERT_TRUE(dialogo->Aceptar());

    // Only Nombre changes. Baja keeps '---', Importe keeps 1000 and ImporteEur keeps 6.01; the
    // last reads back with a comma when concatenated.
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre & '|' & Baja & '|' & Importe & '|' & ImporteEur FROM Persona "
                                    "WHERE IDPersona = 1")),
              QStringList{QStringLiteral("Ana María|---|1000|6,01")});
}

TEST_F(DialogoRegistroTest, EnterAcceptsFromEveryKindOfEditorAndEscapeCancels)
{
    // One pass per kind of editor: text, date, reference combo, check box and amount. Return
    // pressed in any of them must accept.
    for (const char* columna : {"Nombre", "Alta", "CodCiudad", "Activo", "Importe"}) {
        // Each successful pass writes one person, so the table is emptied first to keep the count
        // at one.
        exec({"DELETE FROM Persona"});
        DialogoRegistroDatos datos(definicion, Euros());
        datos.Nuevo();
        auto dialogo = Abrir(datos);
        RellenarValido(*dialogo);
        QWidget* editor = dialogo->Editor(QString::fromUtf8(columna));
        // A date editor wraps a line; the key goes to the line, where the user's typing would be.
        if (auto* fecha = qobject_cast<DialogoRegistroFecha*>(editor))
            editor = fecha->Linea();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(dialogo->result(), QDialog::Accepted) << columna;
        EXPECT_EQ(Personas(), 1) << columna;
    }

    exec({"DELETE FROM Persona"});
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    RellenarValido(*dialogo);
    // Yes answers the discard question that Escape raises on a dialog holding typed values.
    scriptedUi().queueAnswer(ui::vbYes);
    QTest::keyClick(dialogo->Editor(QStringLiteral("Folio")), Qt::Key_Escape);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¿Desea descartar los cambios?"));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    EXPECT_EQ(Personas(), 0);
}

// Escape, "Cancelar" or the close box on a dialog with something typed, or a
// row added to a list, asks before the changes go; "No" keeps the dialog as
// it is. With nothing changed it closes at once. Discarded, nothing of it is
// in the database, the list's rows neither.
TEST_F(DialogoRegistroTest, ClosingAChangedDialogAsksBeforeDiscarding)
{
    // Person 1 is loaded with child Eva, so the cases can remove a stored row or add a new one.
    Guardada();
    // Runs the row dialog of "una fila nueva", adding a child Pablo that must not survive the
    // discard.
    RunnerDePrueba runner([](QDialog& d) {
        auto& fila = dynamic_cast<DialogoRegistro&>(d);
        fila.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Pablo"));
        return fila.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const QString pregunta = QStringLiteral("¿Desea descartar los cambios?");
    // Escape, "Cancelar", the close box.
    const auto cerrar = [](DialogoRegistro& d, int como) {
        if (como == 0) {
            QTest::keyClick(d.Editor(QStringLiteral("Nombre")), Qt::Key_Escape);
        } else if (como == 1) {
            for (QPushButton* boton : d.findChildren<QPushButton*>()) {
                if (boton->text() == QLatin1String("Cancelar"))
                    boton->click();
            }
        } else {
            d.close();
        }
    };
    struct Caso {
        const char* nombre;
        qint64 id;
        bool cambiado;
        std::function<void(DialogoRegistro&)> cambiar;
    };
    // Each case gives a record (0 means new), whether it counts as changed, and the change to
    // make. Typing a value and then the stored one again counts as no change, so HayCambios
    // compares values, not edits.
    const QList<Caso> casos = {
        {"nada", 1, false, [](DialogoRegistro&) {}},
        {"tecleado y vuelto atrás", 1, false,
         [](DialogoRegistro& d) {
             d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Otra"), 0);
             d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Ana"), 0);
         }},
        {"un campo", 1, true, [](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Activo"), true); }},
        {"una fila nueva", 0, true, [](DialogoRegistro& d) { d.Detalle(0)->Nuevo(); }},
        {"una fila quitada", 1, true,
         [](DialogoRegistro& d) {
             // Yes confirms removing the row; the removal itself only changes the dialog's rows
             // until the record is accepted.
             scriptedUi().queueAnswer(ui::vbYes);
             d.Detalle(0)->Seleccionar(0);
             d.Detalle(0)->Eliminar();
         }},
    };
    for (const Caso& caso : casos) {
        for (int como = 0; como < 3; ++como) {
            // Names the case and the closing method in each failure.
            SCOPED_TRACE(std::string(caso.nombre) + " " + std::to_string(como));
            scriptedUi().reset();
            DialogoRegistroDatos datos(definicion, Euros());
            if (caso.id == 0)
                datos.Nuevo();
            else
                datos.Cargar(con, caso.id);
            auto dialogo = Abrir(datos);
            caso.cambiar(*dialogo);
            const bool cambiado = caso.cambiado;
            EXPECT_EQ(dialogo->HayCambios(), cambiado);
            if (cambiado) {
                // The first close is answered No. The dialog must stay open after asking with
                // Yes/No, and with No as the default button.
                scriptedUi().queueAnswer(ui::vbNo);
                cerrar(*dialogo, como);
                EXPECT_TRUE(dialogo->isVisible());
                EXPECT_EQ(scriptedUi().lastMessage().text, pregunta);
                EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbYesNo);
                EXPECT_EQ(scriptedUi().lastMessage().defaultButton, ui::vbDefaultButton2);
                scriptedUi().queueAnswer(ui::vbYes);
            }
            // The number of messages so far. The second close must add exactly one question when
            // changed and none when unchanged.
            const qsizetype preguntas = scriptedUi().messages().size();
            cerrar(*dialogo, como);
            EXPECT_FALSE(dialogo->isVisible());
            EXPECT_EQ(scriptedUi().messages().size(), preguntas + (cambiado ? 1 : 0));
            // After every discard the database is as Guardada left it: Eva is the only child,
            // Activo is 0 and there are two persons.
            EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Hijo ORDER BY IDHijo")), QStringList{QStringLiteral("Eva")});
            EXPECT_EQ(scalar(QStringLiteral("SELECT Activo FROM Persona WHERE IDPersona = 1")).toInt64(), 0);
            EXPECT_EQ(Personas(), 2);
        }
    }
}

TEST_F(DialogoRegistroTest, TabFollowsTheFieldsThenTheListsThenTheButtons)
{
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);

    // The expected order is each field's editor in definition order (a date's line instead of the
    // date box), then the list's table, then its own buttons, then the accept button.
    QList<QWidget*> esperado;
    for (const auto& c : definicion->campos) {
        QWidget* e = dialogo->Editor(c.columna, c.seccion);
        esperado << (qobject_cast<DialogoRegistroFecha*>(e) ? qobject_cast<DialogoRegistroFecha*>(e)->Linea() : e);
    }
    esperado << dialogo->Detalle(0)->Tabla();
    for (QPushButton* b : dialogo->Detalle(0)->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        esperado << b;
    esperado << dialogo->BotonAceptar();

    QList<QWidget*> recorrido;
    QWidget* w = esperado.first();
    // Walks the focus chain as Tab would, skipping widgets that take no tab focus, are disabled or
    // hidden, or hand the focus to a proxy. Each stop is recorded for as many stops as expected.
    for (int i = 0; i < esperado.size(); ++i) {
        recorrido << w;
        do {
            w = w->nextInFocusChain();
        } while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible() || w->focusProxy());
    }
    EXPECT_EQ(recorrido, esperado);
}

// ---- Another workstation meanwhile -------------------------------------------

struct CambioAjeno {
    // Describes another station's statement, the expected message, and the editor that must get
    // the focus (empty means no focus check).
    const char* descripcion;
    const char* sentencia;
    const char* mensaje;
    const char* columnaEnfocada;
    int seccion;
};

class DialogoRegistroConcurrenciaTest : public DialogoRegistroTest, public ::testing::WithParamInterface<CambioAjeno> {};

TEST_P(DialogoRegistroConcurrenciaTest, IsFoundInsideTheWriteAndNothingIsWritten)
{
    Guardada();
    // Removing the note makes person 1 a record without a note row, which the insert case needs.
    exec({"DELETE FROM Persona_Nota"});
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    auto dialogo = Abrir(datos);
    dialogo->Rellenar(QStringLiteral("Folio"), QStringLiteral("99"));
    dialogo->Rellenar(QStringLiteral("CodCiudad"), QStringLiteral("Ávila"));

    // A separate connection runs the statement and closes before Aceptar, like another station
    // writing meanwhile.
    db::Connection otroPuesto;
    otroPuesto.Open(connectionString());
    otroPuesto.Execute(QString::fromUtf8(GetParam().sentencia));
    otroPuesto.Close();
    scriptedUi().queueAnswer(ui::vbOK);

    EXPECT_FALSE(dialogo->Aceptar());

    EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(GetParam().mensaje));
    EXPECT_TRUE(column(QStringLiteral("SELECT Folio FROM Persona WHERE Folio = 99")).isEmpty());
    // Luis is the only person in town 1, so a count of 1 means the change to Ávila was not
    // written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Persona WHERE CodCiudad = 1")).toInt64(), 1);
    // Guarded so that a case with an empty column name skips the focus check.
    if (*GetParam().columnaEnfocada) {
        QWidget* editor = dialogo->Editor(QString::fromUtf8(GetParam().columnaEnfocada), GetParam().seccion);
        EXPECT_EQ(dialogo->focusWidget(), editor);
    }
}

// The cases cover a shown field changed, the record deleted, the shared father changed, a missing
// note row inserted, and the chosen town deleted. The last gets a message of its own asking for
// another choice.
const CambioAjeno kCambiosAjenos[] = {
    {"changes a field the dialog shows", "UPDATE Persona SET Nombre = 'Anita' WHERE IDPersona = 1",
     "¡Otro puesto ha cambiado «Nombre» mientras lo editaba! No se ha guardado ningún cambio: cierre la ventana "
     "sin guardar y vuelva a abrirla para ver los datos actuales.",
     "Nombre", 0},
    {"deletes the record", "DELETE FROM Persona WHERE IDPersona = 1",
     "¡Otro puesto ha eliminado la persona mientras lo editaba! No se ha guardado ningún cambio: cierre la ventana "
     "sin guardar y vuelva a abrirla para ver los datos actuales.",
     "Nombre", 0},
    {"changes the shared father", "UPDATE Padre SET Nombre = 'Pepe'",
     "¡Otro puesto ha cambiado «Nombre del padre» (Padre) mientras lo editaba! No se ha guardado ningún cambio: "
     "cierre la ventana sin guardar y vuelva a abrirla para ver los datos actuales.",
     "Nombre", 2},
    {"writes the note the record lacked", "INSERT INTO Persona_Nota (CodPersona, Nota) VALUES (1, 'otra')",
     "¡Otro puesto ha cambiado la nota mientras lo editaba! No se ha guardado ningún cambio: cierre la ventana "
     "sin guardar y vuelva a abrirla para ver los datos actuales.",
     "Nota", 1},
    {"deletes the town just chosen", "DELETE FROM Ciudad WHERE IDCiudad = 1",
     "¡Lo elegido en «Ciudad» ya no existe: otro puesto lo ha eliminado! Elija otro.", "CodCiudad", 0},
};

// Test names use the index, because gtest names may hold only letters, digits and underscores and
// the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Casos, DialogoRegistroConcurrenciaTest, ::testing::ValuesIn(kCambiosAjenos),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(DialogoRegistroTest, ADependentRowChangedElsewhereStopsTheWriteAtItsList)
{
    Guardada();
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    auto dialogo = Abrir(datos);
    // Removes Eva in the dialog; the Yes answers the removal question.
    dialogo->Detalle(0)->Seleccionar(0);
    scriptedUi().queueAnswer(ui::vbYes);
    dialogo->Detalle(0)->Eliminar();
    // Changes the row being removed behind the dialog's back.
    exec({"UPDATE Hijo SET Nombre = 'Eva María'"});
    scriptedUi().queueAnswer(ui::vbOK);

    EXPECT_FALSE(dialogo->Aceptar());

    // The delete is refused and Eva keeps the other station's name.
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Hijo")), QStringList{QStringLiteral("Eva María")});
    // The focus goes to the list holding the conflicting row.
    EXPECT_EQ(dialogo->focusWidget(), dialogo->Detalle(0)->Tabla());
}

// ---- Shared rows and deleting ------------------------------------------------

class DialogoRegistroCompartidaTest : public DialogoRegistroTest, public ::testing::WithParamInterface<int> {};

// The answer is either Yes or No to the question about the father shared by two persons.
TEST_P(DialogoRegistroCompartidaTest, ASharedRowIsChangedForAllOrCopiedAsTheUserAnswers)
{
    const int respuesta = GetParam();
    Guardada();
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    auto dialogo = Abrir(datos);
    // Changes the name in section 2, the father row that persons 1 and 2 share.
    dialogo->Rellenar(QStringLiteral("Nombre"), QStringLiteral("José Luis"), 2);
    scriptedUi().queueAnswer(respuesta);

    ASSERT_TRUE(dialogo->Aceptar());

    EXPECT_EQ(scriptedUi().lastMessage().buttons, ui::vbYesNoCancel);
    EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(
        QStringLiteral("¿Desea cambiar los datos del padre en los 2 registros que los comparten?")));
    const QString padreDe = QStringLiteral("SELECT Padre.Nombre FROM Persona, Padre WHERE CodPadre = IDPadre AND IDPersona = %1");
    // Person 1 sees the new name with either answer. Yes changes the one father for both persons,
    // so one Padre row remains. No gives person 1 a copy, so person 2 keeps José and there are two
    // Padre rows.
    EXPECT_EQ(column(padreDe.arg(1)), QStringList{QStringLiteral("José Luis")});
    EXPECT_EQ(column(padreDe.arg(2)),
              QStringList{respuesta == ui::vbYes ? QStringLiteral("José Luis") : QStringLiteral("José")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Padre")).toInt64(), respuesta == ui::vbYes ? 1 : 2);
}

TEST_F(DialogoRegistroTest, CancellingTheSharedRowQuestionWritesNothing)
{
    Guardada();
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    auto dialogo = Abrir(datos);
    dialogo->Rellenar(QStringLiteral("Nombre"), QStringLiteral("José Luis"), 2);
    dialogo->Rellenar(QStringLiteral("Folio"), QStringLiteral("99"));
    // Cancel stops the whole write, so the Folio change made together with it is not written
    // either.
    scriptedUi().queueAnswer(ui::vbCancel);

    EXPECT_FALSE(dialogo->Aceptar());

    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Padre")), QStringList{QStringLiteral("José")});
    EXPECT_EQ(column(QStringLiteral("SELECT Folio FROM Persona WHERE IDPersona = 1")), QStringList{QStringLiteral("7")});
}

INSTANTIATE_TEST_SUITE_P(Respuestas, DialogoRegistroCompartidaTest, ::testing::Values(int(ui::vbYes), int(ui::vbNo)));

TEST_F(DialogoRegistroTest, DeletingTakesTheRowsOfTheRecordAndASharedRowOnlyWhenUnused)
{
    Guardada();
    DialogoRegistroDatos ana(definicion, Euros());
    ana.Cargar(con, 1);
    // Eliminar works on the holder alone, without a dialog. Ana's note and child go, and the
    // father stays because Luis still points at it.
    ana.Eliminar(con);
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Persona")), QStringList{QStringLiteral("Luis")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Persona_Nota")).toInt64(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Hijo")).toInt64(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Padre")).toInt64(), 1);

    DialogoRegistroDatos luis(definicion, Euros());
    luis.Cargar(con, 2);
    // Luis was the father's last user, so deleting him removes the Padre row too.
    luis.Eliminar(con);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Padre")).toInt64(), 0);
}

TEST_F(DialogoRegistroTest, ARowMarkedNotDeletableStaysInItsList)
{
    Guardada();
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Cargar(con, 1);
    // Marks the row with key 1 in list 0, Eva's IDHijo, as not removable.
    datos.MarcarNoEliminables(0, {1});
    auto dialogo = Abrir(datos);
    dialogo->Detalle(0)->Seleccionar(0);
    scriptedUi().queueAnswer(ui::vbOK);

    dialogo->Detalle(0)->Eliminar();

    // Told before any question: only what can be done is asked.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡Este hijo no se puede quitar!"));
    // Both the holder and the table still have the row.
    EXPECT_EQ(datos.Filas(0), 1);
    EXPECT_EQ(dialogo->Detalle(0)->Tabla()->rowCount(), 1);
}

TEST_F(DialogoRegistroTest, AListButtonWithoutARowSaysSo)
{
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();
    auto dialogo = Abrir(datos);
    // Two OK answers, one for each message the list buttons show with no row selected.
    scriptedUi().queueAnswers({ui::vbOK, ui::vbOK});
    dialogo->Detalle(0)->Propiedades();
    dialogo->Detalle(0)->Eliminar();
    // Propiedades and Eliminar give the same text naming the list's title.
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList(2, QStringLiteral("¡Seleccione antes una fila de la lista «Hijos»!")));
}

TEST_F(DialogoRegistroTest, AMissingRecordIsRefusedWhenRead)
{
    DialogoRegistroDatos datos(definicion, Euros());
    try {
        datos.Cargar(con, 42);
        FAIL() << "a missing record was read";
    } catch (const DialogoRegistroError& e) {
        // The message is built from the definition's nombre, "la persona".
        EXPECT_EQ(e.texto(), QStringLiteral("¡La persona ya no existe: otro puesto lo ha eliminado!"));
    }
}

// ---- The runner ---------------------------------------------------------------

TEST_F(DialogoRegistroTest, TheUserIsAskedWithTheNormalPointerAndTheCallersComesBack)
{
    // An hourglass is set before the dialog, as a caller busy working would leave it.
    scriptedUi().setMousePointer(ui::vbHourglass);
    ui::MousePointer durante = ui::vbHourglass;
    // Records the pointer seen while the dialog runs, then rejects, as a user closing without
    // accepting would.
    RunnerDePrueba runner([&durante](QDialog&) {
        durante = scriptedUi().mousePointer();
        return int(QDialog::Rejected);
    });
    DialogoRegistroDatos datos(definicion, Euros());
    datos.Nuevo();

    // Editar returns false when the runner does not accept, and nothing is written.
    EXPECT_FALSE(DialogoRegistro::Editar(con, datos));

    // While the user is asked, the pointer is the default one; afterwards the caller's hourglass
    // is back.
    EXPECT_EQ(durante, ui::vbDefault);
    EXPECT_EQ(scriptedUi().mousePointer(), ui::vbHourglass);
    EXPECT_EQ(Personas(), 0);
}

} // namespace

namespace {

// Runs a titled dialog through the runner with no answering function installed in this scope;
// FailsTheTestInsteadOfWaiting checks the failure this must produce.
void EjecutarSinRespuesta()
{
    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Banco"));
    widgets::DialogoRegistroEjecutor::Ejecutar(dialogo);
}

} // namespace

// A record dialog that no test answers fails its test and closes at once,
// instead of holding the whole run until the timeout.
// ---- Reference boxes: search and completion as the collation compares -------

TEST(DialogoRegistroComboTest, OffersAndTakesTextsWithoutRegardToCaseOrAccents)
{
    // Six rows with keys 1 to 6 in the order listed, so Ávila (Ávila) is key 2 and Villanueva
    // (Cuenca) key 6.
    DialogoRegistroCombo combo(true);
    const QStringList filas {QStringLiteral("Aranda de Duero (Burgos)"), QStringLiteral("Ávila (Ávila)"),
                             QStringLiteral("Muñogalindo (Ávila)"), QStringLiteral("Santa María de Ávila (Ávila)"),
                             QStringLiteral("Villanueva (Badajoz)"), QStringLiteral("Villanueva (Cuenca)")};
    for (int i = 0; i < filas.size(); ++i)
        combo.AnadirOpcion(i + 1, filas[i]);
    combo.show();
    // As typed: the text, and the signal only the user's typing gives.
    const auto teclear = [&combo](const QString& texto) {
        // Resets the box to its first entry before each text, so a previous case's choice cannot
        // leak into the key.
        combo.setCurrentIndex(0);
        combo.lineEdit()->setText(texto);
        // setText does not emit textEdited, so the signal is emitted by hand to start the search
        // as typing would.
        emit combo.lineEdit()->textEdited(texto);
    };

    struct Caso {
        const char* tecleado;
        QStringList ofrecidas;
        qint64 clave;      // what the text stands for as typed
        qint64 completada; // after leaving the box
    };
    // In these cases, case and accents are ignored, but ñ is not the same as n. The offers are
    // rows containing the text anywhere. The key stays -1 until leaving completes a text that
    // begins exactly one row. An exact text gives its key at once, and empty text gives 0.
    // "villanueva" begins two rows, so it completes to nothing.
    const Caso casos[] = {
        {"AVILA", {filas[1], filas[2], filas[3]}, -1, 2},
        {"maria de avi", {filas[3]}, -1, -1},
        {"ávila (ÁVILA)", {filas[1], filas[3]}, 2, 2},
        {"muno", {}, -1, -1},
        {"MUÑO", {filas[2]}, -1, 3},
        {"villanueva", {filas[4], filas[5]}, -1, -1},
        {"aranda de duero", {filas[0]}, -1, 1},
        {"", {}, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        teclear(QString::fromUtf8(caso.tecleado));
        // Offers are checked only for typed text; for empty text only the keys are checked.
        if (*caso.tecleado) {
            EXPECT_EQ(combo.Ofrecidas(), caso.ofrecidas);
        }
        EXPECT_EQ(combo.Clave(), caso.clave);
        combo.Completar();
        EXPECT_EQ(combo.Clave(), caso.completada);
    }

    // Choosing an offer in the pop-up chooses its row.
    teclear(QStringLiteral("villa"));
    // The completer's own model holds the two Villanueva rows; activating the second must choose
    // key 6 and show its full text.
    QAbstractItemModel* ofertas = combo.completer()->completionModel();
    ASSERT_EQ(ofertas->rowCount(), 2);
    emit combo.completer()->activated(ofertas->index(1, 0));
    EXPECT_EQ(combo.Clave(), 6);
    EXPECT_EQ(combo.currentText(), filas[5]);
}

// A book is offered under its parish ("Owner - Name"): its own name typed
// is that row when only one row has it, closed or not; a name two rows have
// chooses neither.
TEST(DialogoRegistroComboTest, ARowUnderItsOwnerIsTakenByItsOwnName)
{
    DialogoRegistroCombo combo(true);
    combo.AnadirOpcion(1, QStringLiteral("Parroquia de San Antolín - Tomo XII"));
    combo.AnadirOpcion(2, QStringLiteral("Parroquia de San Antolín - Tomo XI (cerrado)"));
    combo.AnadirOpcion(3, QStringLiteral("Parroquia de Santa Ana - Tomo I"));
    combo.AnadirOpcion(4, QStringLiteral("Parroquia de San Pedro - Tomo I"));
    // The part after " - " is a row's own name, and "(cerrado)" may be left out. "Tomo I" belongs
    // to two rows and "Tomo" begins several, so both give -1, and the owner's name alone picks no
    // row.
    const std::pair<const char*, qint64> casos[] = {
        {"Tomo XII", 1}, {"tomo xi", 2}, {"Tomo XI (cerrado)", 2}, {"Tomo I", -1}, {"Tomo", -1}, {"San Antolín", -1},
    };
    for (const auto& [tecleado, clave] : casos) {
        combo.setCurrentIndex(0);
        combo.setEditText(QString::fromUtf8(tecleado));
        combo.Completar();
        EXPECT_EQ(combo.Clave(), clave) << tecleado;
    }

    // Given each row's own name, a name holding " - " is taken whole, and
    // its last part alone is no name.
    combo.AnadirOpcion(5, QStringLiteral("Parroquia de San Antolín - 1958 - 1960"));
    // With explicit names, row 5's name keeps its inner " - ". So only the whole "1958 - 1960"
    // picks it, and "1960" picks nothing.
    combo.PonerNombres({{1, QStringLiteral("Tomo XII")}, {2, QStringLiteral("Tomo XI")}, {3, QStringLiteral("Tomo I")},
                        {4, QStringLiteral("Tomo I")}, {5, QStringLiteral("1958 - 1960")}});
    const std::pair<const char*, qint64> conNombres[] = {
        {"1958 - 1960", 5}, {"1960", -1}, {"Tomo XII", 1}, {"Tomo XI (cerrado)", 2}, {"Tomo I", -1},
    };
    for (const auto& [tecleado, clave] : conNombres) {
        combo.setCurrentIndex(0);
        combo.setEditText(QString::fromUtf8(tecleado));
        combo.Completar();
        EXPECT_EQ(combo.Clave(), clave) << tecleado;
    }
}

TEST(DialogoRegistroComboTest, TheListOpensWideEnoughForItsLongestText)
{
    // The box is made 120 pixels wide, narrower than the long text, so the list has to widen past
    // the box.
    DialogoRegistroCombo combo(false);
    const QString larga = QStringLiteral("Entidad en régimen de atribución de rentas");
    combo.AnadirOpcion(1, QStringLiteral("Persona física"));
    combo.AnadirOpcion(3, larga);
    combo.resize(120, combo.sizeHint().height());
    combo.show();
    combo.showPopup();
    // The list's viewport must fit the long entry's advance width in the list's own font.
    EXPECT_GE(combo.view()->viewport()->width(), combo.view()->fontMetrics().horizontalAdvance(larga));
    combo.hidePopup();

    // So does the search's list as the user types: the end of a long row
    // (the institution of a donation) is in sight.
    combo.lineEdit()->setText(QStringLiteral("ren"));
    // Typing "ren" matches only the long entry; the search pop-up must be at least as wide as that
    // text.
    emit combo.lineEdit()->textEdited(QStringLiteral("ren"));
    QAbstractItemView* busqueda = combo.completer()->popup();
    ASSERT_TRUE(busqueda->isVisible());
    EXPECT_GE(busqueda->viewport()->width(), busqueda->fontMetrics().horizontalAdvance(larga));
    busqueda->hide();
}

// A box too narrow for its entry shows the entry's beginning, also when it
// is entered and selected, the whole of it in the tooltip; the hint of an
// empty box is its own again.
TEST(DialogoRegistroComboTest, ALongEntryShowsItsBeginningAndWholeInTheTooltip)
{
    DialogoRegistroCombo combo(true);
    const QString larga = QStringLiteral("Parroquia de San Juan Bautista de Calatayud");
    combo.AnadirOpcion(1, larga);
    combo.setToolTip(QStringLiteral("pista"));
    combo.resize(120, combo.sizeHint().height());
    combo.show();
    // Choosing the long entry in a narrow box leaves the cursor at 0, so its beginning shows, and
    // puts the whole text in the line's tooltip.
    combo.ElegirClave(1);
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(combo.lineEdit()->toolTip(), larga);

    // Typed and left: the beginning again.
    combo.lineEdit()->setFocus();
    combo.setEditText(larga);
    // A Tab focus-out sent straight to the combo, after the line lost its focus, brings the cursor
    // back to the start.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    combo.lineEdit()->clearFocus();
    QCoreApplication::sendEvent(&combo, &salida);
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0);

    // Entered with Tab (or as the dialog's first box): selected whole, from
    // its beginning, so typing replaces it and the start still shows.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    // A Tab focus-in selects the whole text with the cursor left at 0, so typing replaces it and
    // the beginning stays in view.
    QCoreApplication::sendEvent(&combo, &entrada);
    EXPECT_EQ(combo.lineEdit()->selectedText(), larga);
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0);

    // Choosing key 0 empties the box and clears the line's tooltip.
    combo.ElegirClave(0);
    EXPECT_TRUE(combo.lineEdit()->toolTip().isEmpty());
}

// A long entry chosen in the search's list, the box keeping the focus,
// shows its beginning, selected whole.
TEST(DialogoRegistroComboTest, AnEntryChosenInTheSearchShowsItsBeginning)
{
    QWidget ventana;
    auto* combo = new DialogoRegistroCombo(true, &ventana);
    const QString larga = QStringLiteral("Ana Perez Lopez - Donativo para la restauracion del retablo mayor");
    combo->AnadirOpcion(1, larga);
    combo->AnadirOpcion(2, QStringLiteral("Otro donativo"));
    combo->setGeometry(10, 10, 160, 25);
    // The window passes its focus to the combo, so the combo holds the focus while the completer's
    // row is handed over.
    ventana.setFocusProxy(combo);
    ventana.setFocus();
    ASSERT_EQ(ventana.focusWidget(), combo);
    // What the search list's Return or click does: the completer hands the
    // row over.
    const QModelIndex fila = combo->completer()->completionModel()->index(0, 0);
    ASSERT_EQ(fila.data().toString(), larga);
    // Both activated overloads are emitted, as the completer emits both on a real choice.
    emit combo->completer()->activated(fila);
    emit combo->completer()->activated(fila.data().toString());
    // Processes pending events, so work the activation queued has run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->Clave(), 1);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(combo->lineEdit()->selectedText(), larga);
}

// The search's list shows while a town is typed; a click on the next box
// goes there, as it is delivered to the window: it is not spent on closing
// the list, and what is typed next lands in that box.
// A shown, active window with a town box that searches, holding two towns,
// and a phone box whose top is at `arribaTelefono`; the focus in the town.
struct VentanaMunicipio {
    // Builds the scene the click tests share. The window is made active so that focus changes and
    // mouse clicks act as they would for a user, and the focus starts in the town's line.
    VentanaMunicipio(const QString& primero, const QString& segundo, int arribaTelefono)
        : municipio(new DialogoRegistroCombo(true, &ventana))
        , telefono(new QLineEdit(&ventana))
    {
        municipio->AnadirOpcion(1, primero);
        municipio->AnadirOpcion(2, segundo);
        municipio->setGeometry(10, 10, 240, 25);
        telefono->setGeometry(10, arribaTelefono, 240, 25);
        ventana.resize(300, 300);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        municipio->lineEdit()->setFocus();
    }

    QWidget ventana;
    DialogoRegistroCombo* municipio;
    QLineEdit* telefono;
};

TEST(DialogoRegistroComboTest, AClickOutsideTheSearchListReachesWhatWasClicked)
{
    // QTest types ASCII only.
    VentanaMunicipio v(QStringLiteral("Villanueva del Rio Segura"), QStringLiteral("Villanueva del Rio y Minas"), 200);
    QWidget& ventana = v.ventana;
    DialogoRegistroCombo* municipio = v.municipio;
    QLineEdit* telefono = v.telefono;

    QTest::keyClicks(municipio->lineEdit(), QStringLiteral("Villanueva del Rio"));
    QAbstractItemView* lista = municipio->completer()->popup();
    ASSERT_TRUE(lista->isVisible());
    // The click point must lie outside the pop-up, so this test covers a click beside the list,
    // not on it.
    ASSERT_FALSE(lista->geometry().contains(telefono->mapToGlobal(telefono->rect().center())));
    QWindow* w = ventana.windowHandle();
    // The click is sent to the window's QWindow as the platform would deliver it, not to the phone
    // widget directly.
    QTest::mouseClick(w, Qt::LeftButton, {}, telefono->mapTo(&ventana, telefono->rect().center()));
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), telefono);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("600 11 22 33"));
    EXPECT_EQ(telefono->text(), QStringLiteral("600 11 22 33"));
    // The typed town text is left as it was; the click neither completes nor clears it.
    EXPECT_EQ(municipio->currentText(), QStringLiteral("Villanueva del Rio"));
}

// A click on a button while the search's list shows presses it: the list
// closes and the button is clicked once, not only the list closed.
TEST(DialogoRegistroComboTest, AClickOnAButtonWhileTheSearchListShowsClicksIt)
{
    VentanaMunicipio v(QStringLiteral("Villanueva del Rio Segura"), QStringLiteral("Villanueva del Rio y Minas"), 200);
    // The button lies at 250, below the town box, where the list's click-through is tested.
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &v.ventana);
    aceptar->setGeometry(10, 250, 100, 30);
    aceptar->show();
    int clics = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&clics] { ++clics; });
    QTest::keyClicks(v.municipio->lineEdit(), QStringLiteral("Villanueva del Rio"));
    QAbstractItemView* lista = v.municipio->completer()->popup();
    ASSERT_TRUE(lista->isVisible());
    QTest::mouseClick(v.ventana.windowHandle(), Qt::LeftButton, {}, aceptar->geometry().center());
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(clics, 1);
    // No widget may keep the mouse grab, and the button must not stay pressed after the click.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(aceptar->isDown());
}

// The focus a widget takes, with its reasons.
class EntradasDeFoco : public QObject {
public:
    // Filters the widget's own events and records the reason of each FocusIn.
    explicit EntradasDeFoco(QWidget& widget) { widget.installEventFilter(this); }
    QList<Qt::FocusReason> razones;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            razones << static_cast<QFocusEvent*>(evento)->reason();
        // Returning false lets every event reach the widget as usual.
        return false;
    }
};

// The search's list may lie over the next box. A click there below its rows
// goes to that box, as one outside the list does: the phone number typed
// next does not land after the town. A text that already is the only row
// shows no list at all.
TEST(DialogoRegistroComboTest, AClickOnTheSearchListBelowItsRowsReachesTheBoxUnderIt)
{
    // The phone box starts at 36, just under the town box, so the open list lies over it.
    VentanaMunicipio v(QStringLiteral("Medina del Campo"), QStringLiteral("Medina de Rioseco"), 36);
    QWidget& ventana = v.ventana;
    DialogoRegistroCombo* municipio = v.municipio;
    QLineEdit* telefono = v.telefono;

    // The full text of the only matching row shows no list.
    QTest::keyClicks(municipio->lineEdit(), QStringLiteral("Medina del Campo"));
    QAbstractItemView* lista = municipio->completer()->popup();
    EXPECT_FALSE(lista->isVisible());
    // One character less gives a one-row list; the empty space below that row covers the phone
    // box.
    QTest::keyClick(municipio->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(lista->isVisible());
    const auto enVentana = [&](const QPoint& enLista) {
        return ventana.mapFromGlobal(lista->viewport()->mapToGlobal(enLista));
    };
    const QRect fila = lista->visualRect(lista->model()->index(0, 0));
    // A point on the viewport's last pixel line, under the only row, mapped into window
    // coordinates.
    const QPoint bajoLaFila = enVentana(QPoint(fila.center().x(), lista->viewport()->height() - 1));
    ASSERT_FALSE(fila.contains(lista->viewport()->mapFromGlobal(ventana.mapToGlobal(bajoLaFila))));
    ASSERT_TRUE(telefono->geometry().contains(bajoLaFila));
    // The headless platform hands the window its activation back after the
    // list, which puts the focus where it was; what counts is where the
    // click went.
    EntradasDeFoco entradas(*telefono);
    QTest::mouseClick(ventana.windowHandle(), Qt::LeftButton, {}, bajoLaFila);
    EXPECT_FALSE(lista->isVisible());
    // The first focus the phone box received must be from the mouse; with no focus event at all
    // the default OtherFocusReason fails the check.
    EXPECT_EQ(entradas.razones.value(0, Qt::OtherFocusReason), Qt::MouseFocusReason);
    EXPECT_EQ(municipio->currentText(), QStringLiteral("Medina del Campo"));
}

TEST(DialogoSinRespuesta, FailsTheTestInsteadOfWaiting)
{
    // Expects a non-fatal failure whose text names the class and the title of the dialog left
    // waiting.
    EXPECT_NONFATAL_FAILURE(EjecutarSinRespuesta(), "A dialog waited for the user: QDialog \"Banco\"");
}

