/*
 * Tests removing an institution from the donations side. The fixture seeds two institutions with
 * their donors, accounts, remittances and receipts. Each test queues answers on the scripted
 * screen, calls the removal, then checks the message shown and the rows left. Columna reads a
 * query's first column as text. Huella hashes the data file on disk, so a test can show that a
 * refusal or a No answer wrote nothing. The destructor closes the lock sessions between tests.
 */
#include "AccionesFixture.h"

#include "dialogs/frmEliminaInstitucion.h"
#include "platform/locks/LockSession.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "support/CertificadoEntregado.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Institution 1 with a donations side only: donor 10 (two donations, his
// own account 101) and donor 11, who also gives to institution 2; a
// remittance shared with institution 2 and one of its own; its account
// 100 and a presenter link. Institution 2 also has a book.
class EliminaInstitucionTest : public AccionesTest {
protected:
    // Statements run in an order where each referenced row already exists: institutions, then the
    // book, type, donors, bank, branch and accounts, then links, donations, remittances and
    // receipts. Remittance 300 holds receipt 600 of institution 1 and receipt 601 of institution
    // 2. Its totals are 3000 = 1000 + 2000 and 18.03 = 6.01 + 12.02, so removing institution 1
    // must bring them down to 2000 and 12.02.
    EliminaInstitucionTest()
    {
        Ejecutar({
            "INSERT INTO Institucion (IDInstitucion, Nombre, CommError) VALUES (1, 'Parroquia San Pedro', False)",
            "INSERT INTO Institucion (IDInstitucion, Nombre, CommError) VALUES (2, 'Parroquia Santa Ana', False)",
            "INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (800, 2, 'B-B')",
            "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota')",
            "INSERT INTO Padron (IDPadron, Nombre, CodInstitucionEmpadronado) VALUES (10, 'Ana', 0)",
            "INSERT INTO Padron (IDPadron, Nombre, CodInstitucionEmpadronado) VALUES (11, 'Blas', 0)",
            "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (10, 1)",
            "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (11, 1)",
            "INSERT INTO Padron_Nacimiento (CodPadron, FechaNacimiento) VALUES (10, '19700101')",
            "INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja Rural')",
            "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0001')",
            "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta) VALUES (100, 1, '0000000100')",
            "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta) VALUES (101, 1, '0000000101')",
            "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta) VALUES (102, 1, '0000000102')",
            "INSERT INTO Institucion_TipoDonativo_Cuenta (IDITC, CodInstitucion, CodTipoDonativo, CodCuenta) "
            "VALUES (1000, 1, 1, 100)",
            "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
            "VALUES (1100, 10, 1, 101)",
            "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
            "VALUES (1101, 11, 1, 102)",
            "INSERT INTO Presentador (IDPresentador, Nombre, CodSucursal) VALUES (400, 'Pilar', 1)",
            "INSERT INTO Presentador_Institucion (IDPresentadorInstitucion, CodPresentador, CodInstitucion) "
            "VALUES (500, 400, 1)",
            "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, "
            "ImporteEur) VALUES (200, 10, 1, 1, 1000, 6.01)",
            "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, "
            "ImporteEur) VALUES (201, 10, 1, 1, 1000, 6.01)",
            "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, "
            "ImporteEur) VALUES (202, 11, 1, 1, 500, 3.01)",
            "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, Importe, "
            "ImporteEur) VALUES (203, 11, 2, 1, 2000, 12.02)",
            "INSERT INTO Remesa (IDRemesa, CodPresentador, ImporteTotal, ImporteTotalEur) VALUES (300, 400, 3000, 18.03)",
            "INSERT INTO Remesa (IDRemesa, CodPresentador, ImporteTotal, ImporteTotalEur) VALUES (301, 400, 1000, 6.01)",
            "INSERT INTO Recibo (IDRecibo, CodDonativo, CodRemesa, Importe, ImporteEur) VALUES (600, 200, 300, 1000, 6.01)",
            "INSERT INTO Recibo (IDRecibo, CodDonativo, CodRemesa, Importe, ImporteEur) VALUES (601, 203, 300, 2000, 12.02)",
            "INSERT INTO Recibo (IDRecibo, CodDonativo, CodRemesa, Importe, ImporteEur) VALUES (602, 201, 301, 1000, 6.01)",
        });
    }
    // Each test starts without lock sessions left open by the previous one.
    ~EliminaInstitucionTest() override { PVAPI::LockSession::CloseAll(); }

    // Each statement runs in order on the local connection and its result is dropped, so this is
    // only for inserts, updates and deletes.
    void Ejecutar(std::initializer_list<const char*> sentencias)
    {
        for (const char* sentencia : sentencias)
            app.den.conLocal.Execute(QString::fromUtf8(sentencia));
    }

    // Collects column 0 of every row, converted with toString, in the order the database returns
    // them. An empty result gives an empty list.
    QStringList Columna(const char* sql)
    {
        QStringList valores;
        for (db::Recordset rs = app.den.conLocal.Execute(QString::fromUtf8(sql)); !rs.isEOF(); rs.MoveNext())
            valores << rs.value(0).toString();
        return valores;
    }

    // Hashes the whole data file with SHA-256, so equal hashes taken before and after an action
    // show that the file on disk is unchanged. A failed open is reported, and the function still
    // returns the hash of what was read.
    QByteArray Huella() const
    {
        QFile archivo(carpeta.file(QStringLiteral("Duzediv.mdb")));
        EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(archivo.readAll(), QCryptographicHash::Sha256).toHex();
    }

    // Goes straight to EliminaInstitucion rather than through the generic Eliminar entry point
    // that the dialog tests use.
    void Eliminar(qint32 id)
    {
        qint32 lngCodInstitucion = id;
        acciones.EliminaInstitucion(lngCodInstitucion);
    }

    // Builds the expected question, which uses \r as its line break. cifras is the count block,
    // such as "2 donantes\r3 donativos", and nombre is the institution's name, so each case states
    // only what differs.
    static QString Confirmacion(const char* cifras, const char* nombre)
    {
        return QStringLiteral("ADVERTENCIA:\rVa a eliminar una Institución. Si lo hace, perderá todos los datos que "
                              "tenga relacionados.\r\rEsta institución tiene:\r")
            + QString::fromUtf8(cifras) + QStringLiteral("\r\r¿Está seguro de querer eliminar la Institución ")
            + QString::fromUtf8(nombre) + QStringLiteral(" junto con todos sus datos relacionados?");
    }
};

// Donors are counted as persons (10 gave twice). Yes removes the donations
// side: 10, who only gave here, goes with his account; 11 stays a donor of
// institution 2 with his account; the shared remittance keeps institution
// 2's receipt and its sums, the other one goes.
TEST_F(EliminaInstitucionTest, ConSiSeEliminaElLadoDeDonativos)
{
    // Yes is the one queued answer. The size check below then proves that no second message, such
    // as an error report, followed.
    pantalla().queueAnswer(ui::vbYes);

    Eliminar(1);

    ASSERT_EQ(pantalla().messages().size(), 1);
    // Donor 10 gave twice (200, 201) and donor 11 once here (202), which gives 2 distinct donors
    // and 3 donations. Donation 203 belongs to institution 2 and is not counted.
    EXPECT_EQ(pantalla().lastMessage().text, Confirmacion("2 donantes\r3 donativos", "Parroquia San Pedro"));
    EXPECT_EQ(pantalla().lastMessage().buttons, ui::vbYesNo);
    EXPECT_EQ(pantalla().lastMessage().icon, ui::vbQuestion);
    // Only institution 2 remains, together with its donation 203, its receipt 601 in the shared
    // remittance and its book 800.
    EXPECT_EQ(Columna("SELECT IDInstitucion FROM Institucion"), QStringList{"2"});
    EXPECT_EQ(Columna("SELECT IDDonativo FROM Donativo"), QStringList{"203"});
    // Receipts 600 and 602 go with donations 200 and 201. Remittance 301 held only receipt 602, so
    // it goes as well.
    EXPECT_EQ(Columna("SELECT IDRecibo FROM Recibo"), QStringList{"601"});
    // The & concatenation yields text in the database's own number format, hence the decimal
    // comma. Remittance 300 now totals receipt 601 alone: 2000 and 12,02.
    EXPECT_EQ(Columna("SELECT IDRemesa & '|' & ImporteTotal & '|' & ImporteTotalEur FROM Remesa"),
              QStringList{"300|2000|12,02"});
    // Donor 10 gave only to institution 1, so his Padron, type and birth rows, account 101 and
    // link 1100 all go. Donor 11 keeps his type row, account 102 and link 1101 because donation
    // 203 still ties him to institution 2.
    EXPECT_EQ(Columna("SELECT IDPadron FROM Padron"), QStringList{"11"});
    EXPECT_EQ(Columna("SELECT CodPadron FROM Padron_TipoPersona"), QStringList{"11"});
    EXPECT_EQ(Columna("SELECT CodPadron FROM Padron_Nacimiento"), QStringList{});
    // Account 100 goes with institution 1's link 1000, leaving only account 102 of the three.
    EXPECT_EQ(Columna("SELECT IDCuenta FROM Cuenta"), QStringList{"102"});
    EXPECT_EQ(Columna("SELECT IDPTC FROM PersonaDonativo_TipoDonativo_Cuenta"), QStringList{"1101"});
    EXPECT_EQ(Columna("SELECT IDITC FROM Institucion_TipoDonativo_Cuenta"), QStringList{});
    EXPECT_EQ(Columna("SELECT IDPresentadorInstitucion FROM Presentador_Institucion"), QStringList{});
    EXPECT_EQ(Columna("SELECT IDLibroBautismo FROM Libro_Bautismo"), QStringList{"800"});
    EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
}

// Refusals and No change nothing: unfinished mail operations, a receipt of
// its donations an issued certificate covers (told before any question),
// data beyond donations (institution 2 has a book: only the removal dialog
// takes it).
TEST_F(EliminaInstitucionTest, RechazosYNoNoCambianNada)
{
    // Each case gives the institution to remove, a statement that prepares the database, the
    // answer for the single message, and the exact text that message must show.
    struct Caso {
        qint32 id;
        const char* preparar;
        int respuesta;
        QString mensaje;
    };
    // The cases run in order on one database, and each preparation builds on the last. Case 2
    // clears the mail error that case 1 set. Case 3 marks receipt 602 of donation 201 with the
    // handed-out certificate's number. Case 4 sets institution 2's CommError to Null and gets the
    // refusal about its book instead of the mail error.
    const Caso casos[] = {
        {1, "UPDATE Institucion SET CommError = True WHERE IDInstitucion = 1", ui::vbOK,
         QStringLiteral("¡No puede eliminar esta institución!\rTiene operaciones de cuentas de correo erróneas o "
                        "inacabadas.\rEjecute la opción de 'Conexión con el servidor de Trebola' para corregir este "
                        "error.")},
        {1, "UPDATE Institucion SET CommError = False WHERE IDInstitucion = 1", ui::vbNo,
         Confirmacion("2 donantes\r3 donativos", "Parroquia San Pedro")},
        {1, "UPDATE Recibo SET NumCertificado = '202600000007' WHERE IDRecibo = 602", ui::vbOK,
         QStringLiteral("¡La institución no se puede eliminar: el certificado de donativos 2026/000007, ya emitido, "
                        "incluye recibos de sus donativos!")},
        {2, "UPDATE Institucion SET CommError = Null WHERE IDInstitucion = 2", ui::vbOK,
         QStringLiteral("¡No puede eliminar esta institución desde aquí!\rTiene libros, partidas, solicitudes, "
                        "actividades o empadronados, que sólo se eliminan desde la lista de instituciones.")},
    };
    // Printed: handed out to donor 10 (its receipt gets the number below).
    testsupport::EntregarCertificado(app.den.conLocal, QStringLiteral("202600000007"), 10, 1);
    // Each pass hashes the file after its preparation and before the removal, so the comparison
    // covers only what the removal writes.
    for (const Caso& caso : casos) {
        Ejecutar({caso.preparar});
        const QByteArray huella = Huella();
        // Clears the previous pass's messages so the count below covers this pass alone.
        pantalla().reset();
        pantalla().queueAnswer(caso.respuesta);

        Eliminar(caso.id);

        // Streaming the id names the failing case in the output.
        ASSERT_EQ(pantalla().messages().size(), 1) << caso.id;
        EXPECT_EQ(pantalla().lastMessage().text.toStdString(), caso.mensaje.toStdString());
        EXPECT_EQ(Huella(), huella) << caso.mensaje.toStdString();
        EXPECT_EQ(pantalla().mousePointer(), ui::vbDefault);
    }
}

// Delete on an institution opens the removal dialog for it, modal, with the
// main window left enabled.
TEST_F(EliminaInstitucionTest, EliminarUnaInstitucionAbreElDialogoDeEliminacion)
{
    // The executor hook records the dialog's title and id and returns Rejected, so no modal loop
    // runs and nothing is deleted.
    QString titulo;
    qint32 id = 0;
    // Establecer returns the hook that was in place. It is kept in anterior and put back after the
    // call, so later code sees the usual executor.
    const auto anterior = widgets::DialogoRegistroEjecutor::Establecer([&](QDialog& dialogo) {
        // The cast ignores any other dialog. If the wrong dialog opens, titulo and id stay empty
        // and zero, and the checks fail.
        auto* forma = dynamic_cast<frmEliminaInstitucion*>(&dialogo);
        if (forma) {
            titulo = forma->windowTitle();
            id = forma->mlngID;
        }
        return int(QDialog::Rejected);
    });
    QString instituciones = QStringLiteral("Instituciones");
    // lngID and strTextDescription are fixture members. Eliminar receives them together with the
    // node type that CcNodos gives for the Instituciones caption.
    lngID = 1;

    acciones.Eliminar(CcNodos().Tipo(instituciones), lngID, strTextDescription);
    widgets::DialogoRegistroEjecutor::Establecer(anterior);

    EXPECT_EQ(titulo, QStringLiteral("Eliminar la Institución Parroquia San Pedro"));
    EXPECT_EQ(id, 1);
    // No window calls means the main window was never disabled or brought to the front around the
    // dialog.
    EXPECT_TRUE(ventana.llamadas.isEmpty());
    // Rejecting the dialog leaves both institutions in place.
    EXPECT_EQ(Columna("SELECT COUNT(*) FROM Institucion"), QStringList{"2"});
}

// An institution whose donations have a receipt an issued certificate
// covers is refused before the removal dialog opens, naming the
// certificate: the dialog would offer a removal it refuses.
TEST_F(EliminaInstitucionTest, UnaInstitucionConRecibosCertificadosNoAbreElDialogo)
{
    // Receipt 600 belongs to donation 200 of institution 1. Marking it, and recording the
    // certificate as handed out for donor 10, makes the certificate issued.
    Ejecutar({"UPDATE Recibo SET NumCertificado = '202600000007' WHERE IDRecibo = 600"});
    testsupport::EntregarCertificado(app.den.conLocal, QStringLiteral("202600000007"), 10, 1);
    // Any call of the executor fails the test, so the refusal has to come before the dialog is
    // built.
    const auto anterior = widgets::DialogoRegistroEjecutor::Establecer([](QDialog&) {
        ADD_FAILURE() << "the removal dialog opened";
        return int(QDialog::Rejected);
    });
    pantalla().queueAnswer(ui::vbOK);
    QString instituciones = QStringLiteral("Instituciones");
    lngID = 1;

    acciones.Eliminar(CcNodos().Tipo(instituciones), lngID, strTextDescription);
    widgets::DialogoRegistroEjecutor::Establecer(anterior);

    ASSERT_EQ(pantalla().messages().size(), 1);
    EXPECT_EQ(pantalla().lastMessage().text,
              QStringLiteral("¡La institución no se puede eliminar: el certificado de donativos 2026/000007, ya "
                             "emitido, incluye recibos de sus donativos!"));
    // All three receipts remain, so the refusal deleted nothing.
    EXPECT_EQ(Columna("SELECT COUNT(*) FROM Recibo"), QStringList{"3"});
}

} // namespace
