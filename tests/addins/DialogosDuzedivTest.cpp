/*
 * Exercises the institution, town and province dialogs against a temporary database built by
 * CrearEstructuraDuzediv. Each dialog is driven by a handler queued on ColaDialogos, and each
 * message box is answered from scriptedUi's queue of answers. A test queues its handlers and
 * answers before it calls the DialogoInstitucionRegistros method that opens the first dialog. A
 * handler that leads to a nested dialog (an account, a new town or a new province) queues that
 * dialog's handler before the step that opens it. Results are checked by reading tables back with
 * SQL and by comparing the texts of the messages shown.
 */
#include "ColaDialogos.h"

#include "platform/db/Connection.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "pvapidialogs/DialogoInstitucion.h"
#include "pvapidialogs/DialogoInstitucionRegistros.h"
#include "recorddialogs/DialogoRegistroDetalle.h"
#include "schema/Estructura.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace addinstest {
namespace {

using testsupport::scriptedUi;
using widgets::DialogoRegistro;

// The institution, town and province dialogs of the component library on a
// parish database with a town, its province, a bank branch and a donation type.
class DialogosDuzedivTest : public ::testing::Test {
protected:
    // Each insert is the first row of its table, so every row gets ID 1: the town points at Burgos
    // through CodProvincia 1, and later tests use id = 1 or qint64(1) to reach these rows.
    void SetUp() override
    {
        CrearEstructuraDuzediv(base.con);
        base.exec({"INSERT INTO Provincia (Nombre) VALUES ('Burgos')",
                   "INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Aranda de Duero', 1)",
                   "INSERT INTO Banco (Codigo, Nombre) VALUES ('2100', 'Banco de Prueba')",
                   "INSERT INTO Sucursal (CodBanco, Codigo) VALUES (1, '0418')",
                   "INSERT INTO Tipo_Donativo (Descripcion) VALUES ('Cuota mensual')"});
    }

    // Every test gets its own database, so rows written by one test never reach another.
    testsupport::TempDatabase base;
    PVAPI::DialogoInstitucionRegistros registros;
    PVAPI::cInfoConfiguracion config;
    ColaDialogos dialogos;
};

TEST_F(DialogosDuzedivTest, ANewInstitutionKeepsItsFullNameAndItsBankAccount)
{
    // Unlike the Anadir handlers below, an Aceptar handler only fills fields and does not call
    // Aceptar itself, yet the institution and its account are read back from the tables after the
    // call.
    dialogos.Aceptar([this](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("InstitucionTipo"), QStringLiteral("Parroquia"));
        d.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("San Juan Bautista"));
        d.Rellenar(QStringLiteral("CodMunicipio"), QStringLiteral("Aranda de Duero (Burgos)"));
        d.Rellenar(QStringLiteral("Parroco"), QStringLiteral("D. Tomás Pérez"));
        // The account dialog's handler is queued inside the institution's handler, before
        // Detalle(0)->Nuevo() opens that dialog from the institution's detail list.
        dialogos.Aceptar([](DialogoRegistro& cuenta) {
            cuenta.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            cuenta.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("2100-0418  Banco de Prueba"));
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
        });
        d.Detalle(0)->Nuevo();
    });

    registros.NuevaInstitucion(base.con, config);

    // The & operator joins the columns with '|' into one string, so a single comparison checks
    // them all; the stored Nombre is the type followed by the name, and CodMunicipio 1 is the town
    // matched from its displayed text "Aranda de Duero (Burgos)".
    EXPECT_EQ(base.column(QStringLiteral("SELECT Nombre & '|' & CodMunicipio & '|' & Sufijo & '|' & Parroco FROM Institucion")),
              QStringList{QStringLiteral("Parroquia San Juan Bautista|1|000|D. Tomás Pérez")});
    // The expected control digits come from the same CalculaCCC call on bank 2100, branch 0418 and
    // number 0200051332, so the test checks that the dialog stores what CalculaCCC yields without
    // fixing the digits themselves.
    EXPECT_EQ(base.column(QStringLiteral("SELECT CodInstitucion & '|' & CodTipoDonativo & '|' & NumCuenta & '|' & DC "
                                         "FROM Institucion_TipoDonativo_Cuenta, Cuenta WHERE CodCuenta = IDCuenta "
                                         "AND CodSucursal = 1")),
              QStringList{QStringLiteral("1|1|0200051332|") + PVAPI::CalculaCCC("2100", "0418", "0200051332").value()});
}

// A name that begins with the institution's type would print the type
// twice: the dialog says so when it is accepted and, on "Sí", takes the
// type out of the name; "No" keeps the name as typed.
TEST_F(DialogosDuzedivTest, ANameThatBeginsWithItsTypeIsOfferedWithoutIt)
{
    // The first pass answers Yes and the second No, and each pass adds its own institution.
    for (const int respuesta : {ui::vbYes, ui::vbNo}) {
        dialogos.Aceptar([respuesta](DialogoRegistro& d) {
            d.Rellenar(QStringLiteral("InstitucionTipo"), QStringLiteral("Parroquia"));
            d.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("Parroquia de San Bartolomé"));
            // The answer is queued inside the handler, after the fields are filled, so it is
            // waiting when accepting the dialog raises the question.
            scriptedUi().queueAnswer(respuesta);
        });
        registros.NuevaInstitucion(base.con, config);
        EXPECT_EQ(scriptedUi().lastMessage().text,
                  QStringLiteral("El nombre «Parroquia de San Bartolomé» empieza por el tipo «Parroquia», y los "
                                 "documentos ponen el tipo delante del nombre: dirían «Parroquia Parroquia de San "
                                 "Bartolomé».\r\n\r\n¿Desea quitar «Parroquia» del nombre, que quedaría «de San "
                                 "Bartolomé»?"));
    }
    // Worked through: Yes leaves the name "de San Bartolomé", stored as "Parroquia" + " " + name =
    // "Parroquia de San Bartolomé"; No keeps the typed name, so the type is doubled. Ordering by
    // IDInstitucion puts the Yes row first.
    EXPECT_EQ(base.column(QStringLiteral("SELECT Nombre FROM Institucion ORDER BY IDInstitucion")),
              (QStringList{QStringLiteral("Parroquia de San Bartolomé"),
                           QStringLiteral("Parroquia Parroquia de San Bartolomé")}));
}

TEST(NombreSinTipo, OnlyAWholeTypeWordAtTheStartIsTakenOut)
{
    // Taken together, the cases show that the match ignores case, accents and surrounding or inner
    // runs of spaces, needs a whole word ("Parroquial" is not offered), and offers nothing when
    // the type is empty or when nothing would be left after it.
    const struct {
        const char* tipo;
        const char* nombre;
        const char* sinTipo; // nullptr: nothing to offer
    } casos[] = {
        {"Parroquia", "Parroquia de San Bartolomé", "de San Bartolomé"},
        {"Parroquia", "  parroquia   San Pedro ", "San Pedro"},
        {"Ermita", "ÉRMITA del Santo Cristo", "del Santo Cristo"},
        {"Parroquia", "Parroquial San Pedro", nullptr},
        {"Parroquia", "San Pedro", nullptr},
        {"Parroquia", "Parroquia", nullptr},
        {"", "Parroquia de San Pedro", nullptr},
        {"Colegio", "Colegio", nullptr},
    };
    for (const auto& c : casos) {
        const std::optional<QString> sinTipo =
            PVAPI::DialogoInstitucion::NombreSinTipo(QString::fromUtf8(c.tipo), QString::fromUtf8(c.nombre));
        EXPECT_EQ(sinTipo.has_value(), c.sinTipo != nullptr) << c.nombre;
        // The text is compared only when both sides have a value, so the optional is never
        // dereferenced when empty; a mismatch in presence is already reported on the line above.
        if (sinTipo && c.sinTipo) {
            EXPECT_EQ(*sinTipo, QString::fromUtf8(c.sinTipo)) << c.nombre;
        }
    }
}

// The account's own dialog refuses the number where it is typed, before it
// goes into the institution's list.
TEST_F(DialogosDuzedivTest, AnAccountNumberWithOtherThanDigitsIsRefusedInTheAccountDialog)
{
    // The row inserted here is institution 1, and EditaInstitucion opens it below.
    base.exec({"INSERT INTO Institucion (Nombre, InstitucionNombre) VALUES ('Parroquia', 'Parroquia')"});
    dialogos.Anadir([this](QDialog& d) {
        auto& institucion = dynamic_cast<DialogoRegistro&>(d);
        institucion.show();
        dialogos.Anadir([](QDialog& c) {
            auto& cuenta = dynamic_cast<DialogoRegistro&>(c);
            cuenta.show();
            cuenta.Rellenar(QStringLiteral("CodTipoDonativo"), QStringLiteral("Cuota mensual"));
            // qint64(1) names the branch inserted in SetUp, the only one in the table.
            cuenta.Rellenar(QStringLiteral("CodSucursal"), qint64(1));
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("12-45"));
            // The OK is queued for the refusal message that accepting the account dialog shows.
            scriptedUi().queueAnswer(ui::vbOK);
            EXPECT_FALSE(cuenta.Aceptar());
            EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡«Número de cuenta» sólo admite cifras!"));
            EXPECT_EQ(cuenta.focusWidget(), cuenta.Editor(QStringLiteral("NumCuenta")));
            // Returning Rejected closes the account dialog without saving, so nothing is added to
            // the institution's detail table.
            return int(QDialog::Rejected);
        });
        institucion.Detalle(0)->Nuevo();
        // A row count of 0 shows that the refused account never reached the institution's list.
        EXPECT_EQ(institucion.Detalle(0)->Tabla()->rowCount(), 0);
        return int(QDialog::Rejected);
    });
    qint32 id = 1;

    registros.EditaInstitucion(base.con, id, config);

    // Both counts at 0 show that neither the account nor its link to the institution was written
    // once both dialogs were rejected.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Cuenta")).toInt64(), 0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Institucion_TipoDonativo_Cuenta")).toInt64(), 0);
}

// One case of the parameterized delete test, made of the call to make, optional SQL run first, the
// expected question or refusal, the queued answer and a count query with its expected result.
struct Eliminacion {
    const char* descripcion;
    std::function<void(PVAPI::DialogoInstitucionRegistros&, db::Connection&)> eliminar;
    // An empty string skips the setup step, as the test checks its first character.
    const char* preparar;
    const char* pregunta;
    int respuesta;
    const char* refusal; // "" when the row goes
    const char* quedan;  // the rows counted after
    qint64 cuantos;
};

// Combines the database fixture with GoogleTest's parameter interface, so every entry of
// kEliminaciones runs on a fresh database.
class DialogosDuzedivEliminarTest : public DialogosDuzedivTest, public ::testing::WithParamInterface<Eliminacion> {};

// What is still referred to is refused, saying why, without asking first;
// what can go is asked about.
TEST_P(DialogosDuzedivEliminarTest, AsksOnlyWhatCanGoAndRefusesTheRestFirst)
{
    const Eliminacion& caso = GetParam();
    if (*caso.preparar)
        base.exec({caso.preparar});
    // When a refusal is expected, the only message is the refusal, so OK is queued for it;
    // otherwise the case's answer goes to the question.
    scriptedUi().queueAnswer(*caso.refusal ? ui::vbOK : caso.respuesta);

    caso.eliminar(registros, base.con);

    // Exactly one message shows that a refused delete is not asked about first, and that an
    // accepted one shows no message after the question.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    if (*caso.refusal) {
        EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(caso.refusal));
    } else {
        EXPECT_EQ(scriptedUi().messages().first().text, QString::fromUtf8(caso.pregunta));
        // The question's default is the second button, so confirming it needs an explicit choice.
        EXPECT_EQ(scriptedUi().messages().first().defaultButton, ui::vbDefaultButton2);
    }
    EXPECT_EQ(base.scalar(QString::fromUtf8(caso.quedan)).toInt64(), caso.cuantos);
}

void EliminarMunicipio(PVAPI::DialogoInstitucionRegistros& r, db::Connection& con)
{
    // Town 1 is Aranda de Duero from SetUp.
    qint32 id = 1;
    r.EliminaMunicipio(con, id);
}

void EliminarProvincia(PVAPI::DialogoInstitucionRegistros& r, db::Connection& con)
{
    // Province 1 is Burgos, which town 1 refers to until a case deletes the towns.
    qint32 id = 1;
    r.EliminaProvincia(con, id);
}

// The refusal cases queue Yes in respuesta, but that answer is never used, since a refusal queues
// OK instead. The last case deletes the only town first, so its province can be removed.
const Eliminacion kEliminaciones[] = {
    {"an unused town goes", EliminarMunicipio, "", "¿Desea eliminar el municipio seleccionado?", ui::vbYes, "",
     "SELECT COUNT(*) FROM Municipio", 0},
    {"answering No keeps it", EliminarMunicipio, "", "¿Desea eliminar el municipio seleccionado?", ui::vbNo, "",
     "SELECT COUNT(*) FROM Municipio", 1},
    {"a town in addresses stays", EliminarMunicipio,
     "INSERT INTO Padron (Nombre, PrimerApellido, CodMunicipio) VALUES ('Ana', 'Gil', 1)",
     "¿Desea eliminar el municipio seleccionado?", ui::vbYes,
     "¡El municipio «Aranda de Duero» no se puede eliminar: lo tienen en su dirección 1 persona!",
     "SELECT COUNT(*) FROM Municipio", 1},
    {"a town of an institution stays", EliminarMunicipio,
     "INSERT INTO Institucion (Nombre, CodMunicipio) VALUES ('Parroquia', 1)",
     "¿Desea eliminar el municipio seleccionado?", ui::vbYes,
     "¡El municipio «Aranda de Duero» no se puede eliminar: lo tienen en su dirección 1 institución!",
     "SELECT COUNT(*) FROM Municipio", 1},
    {"a province with towns stays", EliminarProvincia, "", "¿Desea eliminar la provincia seleccionada?", ui::vbYes,
     "¡La provincia «Burgos» no se puede eliminar: tiene 1 municipio!", "SELECT COUNT(*) FROM Provincia", 1},
    {"a province without towns goes", EliminarProvincia, "DELETE FROM Municipio",
     "¿Desea eliminar la provincia seleccionada?", ui::vbYes, "", "SELECT COUNT(*) FROM Provincia", 0},
};

INSTANTIATE_TEST_SUITE_P(Casos, DialogosDuzedivEliminarTest, ::testing::ValuesIn(kEliminaciones));

TEST_F(DialogosDuzedivTest, ATownGoneWhenItsDialogWouldOpenIsTold)
{
    // The town is removed before its dialog is asked for, so EditaMunicipio finds no row for id 1.
    base.exec({"DELETE FROM Municipio"});
    scriptedUi().queueAnswer(ui::vbOK);
    qint32 id = 1;

    registros.EditaMunicipio(base.con, id, config);

    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡El municipio ya no existe: otro puesto lo ha eliminado!"));
    // Abiertos() at 0 shows that no dialog was opened after the message.
    EXPECT_EQ(dialogos.Abiertos(), 0);
}

TEST_F(DialogosDuzedivTest, NewTownAndProvinceAreWrittenWithTheirLink)
{
    dialogos.Aceptar([](DialogoRegistro& d) { d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Soria")); });
    registros.NuevaProvincia(base.con, config);
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Almazán"));
        // "soria" in lower case still resolves to the province "Soria" added just before.
        d.Rellenar(QStringLiteral("CodProvincia"), QStringLiteral("soria"));
    });
    registros.NuevoMunicipio(base.con, config);

    // Ordering by town name puts Almazán before Aranda de Duero, and the join through CodProvincia
    // = IDProvincia shows each town's province link.
    EXPECT_EQ(base.column(QStringLiteral("SELECT Municipio.Nombre & '|' & Provincia.Nombre FROM Municipio, Provincia "
                                         "WHERE CodProvincia = IDProvincia ORDER BY Municipio.Nombre")),
              (QStringList{QStringLiteral("Almazán|Soria"), QStringLiteral("Aranda de Duero|Burgos")}));
}

TEST_F(DialogosDuzedivTest, ATownTypedAsItBeginsIsChosenWithoutAQuestion)
{
    dialogos.Aceptar([](DialogoRegistro& d) {
        d.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("San Juan"));
        // The text matches the start of the listed "Aranda de Duero (Burgos)" in another case, and
        // it is taken as town 1 with no message.
        d.Rellenar(QStringLiteral("CodMunicipio"), QStringLiteral("ARANDA DE DUERO"));
    });
    registros.NuevaInstitucion(base.con, config);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT CodMunicipio FROM Institucion")).toInt64(), 1);
}

// The control digits show in the account's dialog as soon as bank, branch
// and the ten digits of the number are there, and go while one is missing.
TEST_F(DialogosDuzedivTest, TheControlDigitsShowAsSoonAsTheAccountIsComplete)
{
    // The expected digits come from CalculaCCC for branch 0418 of bank 2100, the branch inserted
    // in SetUp.
    const QString dc = PVAPI::CalculaCCC("2100", "0418", "0200051332").value();
    dialogos.Anadir([this, dc](QDialog& d) {
        auto& institucion = dynamic_cast<DialogoRegistro&>(d);
        institucion.show();
        dialogos.Anadir([dc](QDialog& c) {
            auto& cuenta = dynamic_cast<DialogoRegistro&>(c);
            auto* digitos = qobject_cast<QLineEdit*>(cuenta.Editor(QStringLiteral("DC")));
            // The checks step through each case: number without a branch, then with one, then
            // shortened to eight digits, then restored, then with a branch text not in the list.
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
            EXPECT_EQ(digitos->text(), QString()) << "no branch yet";
            cuenta.Rellenar(QStringLiteral("CodSucursal"), qint64(1));
            EXPECT_EQ(digitos->text(), dc);
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("02000513"));
            EXPECT_EQ(digitos->text(), QString()) << "eight digits";
            cuenta.Rellenar(QStringLiteral("NumCuenta"), QStringLiteral("0200051332"));
            EXPECT_EQ(digitos->text(), dc);
            cuenta.Rellenar(QStringLiteral("CodSucursal"), QStringLiteral("9999-9999"));
            EXPECT_EQ(digitos->text(), QString()) << "a branch not in the list";
            return int(QDialog::Rejected);
        });
        institucion.Detalle(0)->Nuevo();
        return int(QDialog::Rejected);
    });
    registros.NuevaInstitucion(base.con, config);
    // Abiertos() at 2 shows that both the institution dialog and the account dialog were opened.
    EXPECT_EQ(dialogos.Abiertos(), 2);
}

// A fresh database: no province, town or institution yet.
class AltasDesdeDialogosTest : public ::testing::Test {
protected:
    void SetUp() override { CrearEstructuraDuzediv(base.con); }

    testsupport::TempDatabase base;
    PVAPI::DialogoInstitucionRegistros registros;
    PVAPI::cInfoConfiguracion config;
    ColaDialogos dialogos;
};

TEST_F(AltasDesdeDialogosTest, ATownTypedInANewInstitutionIsAddedWithItsProvince)
{
    // This Yes answers the question about adding the unknown town "Madrid". The second Yes, queued
    // inside the town's handler, answers the province question.
    scriptedUi().queueAnswer(ui::vbYes);
    dialogos.Aceptar([this](DialogoRegistro& institucion) {
        institucion.Rellenar(QStringLiteral("InstitucionTipo"), QStringLiteral("Parroquia"));
        institucion.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("San Ginés"));
        institucion.Rellenar(QStringLiteral("CodMunicipio"), QStringLiteral("Madrid"));
        dialogos.Aceptar([this](DialogoRegistro& municipio) {
            // The new town's dialog opens with the text typed in the institution's box already in
            // its Nombre field.
            EXPECT_EQ(municipio.windowTitle(), "Nuevo municipio");
            EXPECT_EQ(qobject_cast<QLineEdit*>(municipio.Editor(QStringLiteral("Nombre")))->text(), "Madrid");
            municipio.Rellenar(QStringLiteral("CodProvincia"), QStringLiteral("Madrid"));
            scriptedUi().queueAnswer(ui::vbYes);
            dialogos.Aceptar([](DialogoRegistro& provincia) {
                EXPECT_EQ(provincia.windowTitle(), "Nueva provincia");
                EXPECT_EQ(qobject_cast<QLineEdit*>(provincia.Editor(QStringLiteral("Nombre")))->text(), "Madrid");
            });
        });
    });

    registros.NuevaInstitucion(base.con, config);

    // Exactly two messages show that no other question or refusal came up while the chain of three
    // dialogs was accepted. Since the database has no province yet, the first one also explains
    // how to add one.
    EXPECT_EQ(scriptedUi().messageTexts(),
              (QStringList {QStringLiteral("«Madrid» no está en la lista de municipios. ¿Desea añadirlo?\r\n\r\n"
                                           "Un municipio necesita su provincia y todavía no hay ninguna: escríbala en "
                                           "su formulario y se le ofrecerá añadirla."),
                            QStringLiteral("«Madrid» no está en la lista de provincias. ¿Desea añadirla?")}));
    EXPECT_EQ(base.column(QStringLiteral("SELECT Institucion.Nombre & '|' & Municipio.Nombre & '|' & Provincia.Nombre "
                                         "FROM Institucion, Municipio, Provincia WHERE Institucion.CodMunicipio = "
                                         "IDMunicipio AND Municipio.CodProvincia = IDProvincia")),
              QStringList {QStringLiteral("Parroquia San Ginés|Madrid|Madrid")});
}

TEST_F(AltasDesdeDialogosTest, AnsweringNoOrCancellingAddsNothingAndKeepsTheDialogOpen)
{
    dialogos.Anadir([this](QDialog& d) {
        auto& institucion = dynamic_cast<DialogoRegistro&>(d);
        institucion.show();
        institucion.Rellenar(QStringLiteral("InstitucionNombre"), QStringLiteral("San Ginés"));
        institucion.Rellenar(QStringLiteral("CodMunicipio"), QStringLiteral("Madrid"));
        scriptedUi().queueAnswer(ui::vbNo);
        // Answering No refuses the accept and puts the focus back on the box holding the unknown
        // town, so the user can correct it.
        EXPECT_FALSE(institucion.Aceptar());
        EXPECT_EQ(institucion.focusWidget(), institucion.Editor(QStringLiteral("CodMunicipio")));

        scriptedUi().queueAnswer(ui::vbYes);
        // Cancelar makes the town dialog opened after this Yes close without saving, so the accept
        // fails again and no third message appears.
        dialogos.Cancelar();
        EXPECT_FALSE(institucion.Aceptar());
        EXPECT_EQ(scriptedUi().messages().size(), 2) << "no further message";
        return int(QDialog::Rejected);
    });
    registros.NuevaInstitucion(base.con, config);
    // Both tables stay empty, because neither the No nor the cancelled town dialog added anything.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Municipio")).toInt64(), 0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Institucion")).toInt64(), 0);
}

// A required box with an empty list offers to add one even with nothing typed.
TEST_F(AltasDesdeDialogosTest, ARequiredBoxWithAnEmptyListOffersToAddOne)
{
    // The Yes answers the empty-list question raised when the town is accepted with its province
    // box left blank.
    scriptedUi().queueAnswer(ui::vbYes);
    dialogos.Aceptar([this](DialogoRegistro& municipio) {
        auto* provincias = qobject_cast<QComboBox*>(municipio.Editor(QStringLiteral("CodProvincia")));
        EXPECT_EQ(provincias->lineEdit()->placeholderText(), "Escriba para añadir una provincia");
        municipio.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Soria"));
        dialogos.Aceptar([](DialogoRegistro& provincia) {
            // Because nothing was typed in the province box, the new province's dialog opens with
            // an empty name and must be filled in.
            EXPECT_EQ(qobject_cast<QLineEdit*>(provincia.Editor(QStringLiteral("Nombre")))->text(), QString());
            provincia.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Soria"));
        });
    });
    registros.NuevoMunicipio(base.con, config);
    EXPECT_EQ(scriptedUi().lastMessage().text, "La lista de provincias está vacía. ¿Desea añadir una provincia?");
    EXPECT_EQ(base.column(QStringLiteral("SELECT Municipio.Nombre & '|' & Provincia.Nombre FROM Municipio, Provincia "
                                         "WHERE CodProvincia = IDProvincia")),
              QStringList {QStringLiteral("Soria|Soria")});
}

} // namespace
} // namespace addinstest
