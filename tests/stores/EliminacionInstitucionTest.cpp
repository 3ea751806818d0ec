/*
 * Drives EliminacionInstitucion, the removal of institution 1 with its rows, on the parish fixture
 * and its accounting database. The constructor seeds that institution with an activity, a donor
 * and the donor's type, a donation and a link to accounting company 5, and turns accounting
 * management on. Progreso records the linked companies' names and ignores the other progress
 * steps. The tests check the single announcement of a removal, the refusal for a missing
 * institution, and the refusal, in both scopes, while an issued certificate covers receipts of its
 * donations.
 */
#include "BaseParroquia.h"

#include "support/CertificadoEntregado.h"
#include "platform/locks/LockSession.h"
#include "stores/EliminacionInstitucion.h"
#include "stores/ProgresoEliminacion.h"
#include "support/TestEnvironment.h"

namespace {

// The removal engine on its own; the whole behaviour of a removal, seen as
// the user sees it, is tested with the dialog that runs it.
class EliminacionInstitucionTest : public BaseParroquia {
protected:
    EliminacionInstitucionTest()
    {
        exec({"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'San Juan')",
              "INSERT INTO Actividad (IDActividad, Nombre, CodInstitucion) VALUES (700, 'Coro', 1)",
              "INSERT INTO Padron (IDPadron, Nombre) VALUES (10, 'Ana')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (10, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (200, 10, 1)",
              "INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa) VALUES (1, 5)",
              "UPDATE Informacion SET GestionContable = True"});
        // Company 5 gets a name so the linked company can be reported by it.
        Contabilidad().Execute(QStringLiteral("INSERT INTO Empresa (IDEmpresa, Nombre) VALUES (5, 'Parroquia 2024')"));
    }
    // The lock sessions go while the database's folder is still there.
    ~EliminacionInstitucionTest() override { PVAPI::LockSession::CloseAll(); }

    struct Progreso : ProgresoEliminacion {
        void EmpresaEnlazada(const QString& empresa) override { empresas << empresa; }
        void Iniciar(int) override {}
        void Paso(int, const QString&) override {}
        void Terminar() override {}
        QStringList empresas;
    };

    // A new engine for each call, removing everything with the donors included.
    EliminacionInstitucion::Resultado Eliminar(Progreso& progreso)
    {
        return EliminacionInstitucion(con, Contabilidad(), 1)
            .Eliminar(EliminacionInstitucion::Alcance::Completo, {.Donantes = true}, progreso);
    }
};

// One announcement at the commit, of exactly the tables whose rows went;
// the linked company is handed to the caller, the user is told nothing.
TEST_F(EliminacionInstitucionTest, TheTablesItChangedAreAnnouncedOnceAndTheUserIsToldNothing)
{
    Progreso progreso;
    ASSERT_EQ(Eliminar(progreso), EliminacionInstitucion::Resultado::Eliminada);
    // One entry in avisos holds every changed table, comma-joined in alphabetical order.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Actividad,Contab_Enlace_Institucion,Donativo,Institucion,Padron,"
                                                 "Padron_TipoPersona")});
    EXPECT_EQ(progreso.empresas, QStringList{QStringLiteral("Parroquia 2024")});
    // With Donantes set, the donor's person row goes too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Padron")).toInt64(), 0);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_F(EliminacionInstitucionTest, ARefusalChangesAndAnnouncesNothingAndComesBackWithItsText)
{
    exec({"DELETE FROM Institucion"});
    // Cleared so only what the removal announces is checked.
    avisos.clear();
    Progreso progreso;
    EXPECT_EQ(Eliminar(progreso), EliminacionInstitucion::Resultado::NoExiste);
    EXPECT_TRUE(avisos.isEmpty());
    // The donation left behind shows the refusal changed nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Donativo")).toInt64(), 1);
    EXPECT_EQ(EliminacionInstitucion::Texto(EliminacionInstitucion::Resultado::NoExiste),
              EliminacionInstitucion::TextoNoExiste());
    EXPECT_TRUE(EliminacionInstitucion::Texto(EliminacionInstitucion::Resultado::Eliminada).isEmpty());
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// A receipt of its donations that an issued certificate covers keeps the
// institution whole, in either scope, and names the certificate; a receipt
// of another institution's donation does not count.
TEST_F(EliminacionInstitucionTest, ACertifiedReceiptOfItsDonationsKeepsItWhole)
{
    exec({"DELETE FROM Actividad", "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Santa Ana')",
          "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (201, 10, 2)",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado) VALUES (300, 201, '202600000001')"});
    // So far only a receipt of institution 2's donation exists, so institution 1 has no
    // certificate to name.
    EXPECT_TRUE(EliminacionInstitucion(con, Contabilidad(), 1).Certificados().isEmpty());
    // Two receipts on institution 1's donation: one with certificate 202600000002 and one with
    // '0'.
    exec({"INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado) VALUES (301, 200, '202600000002')",
          "INSERT INTO Recibo (IDRecibo, CodDonativo, NumCertificado) VALUES (302, 200, '0')"});
    testsupport::EntregarCertificado(con, QStringLiteral("202600000001"), 10, 2);
    // Issues both certificates; only the second covers receipts of institution 1's donations.
    testsupport::EntregarCertificado(con, QStringLiteral("202600000002"), 10, 1);
    avisos.clear();
    for (const auto alcance : {EliminacionInstitucion::Alcance::Completo, EliminacionInstitucion::Alcance::Donativos}) {
        EliminacionInstitucion eliminacion(con, Contabilidad(), 1);
        Progreso progreso;
        EXPECT_EQ(eliminacion.Eliminar(alcance, {.Donantes = true}, progreso),
                  EliminacionInstitucion::Resultado::Certificada);
        // The text names only the second certificate, with its number shown as 2026/000002.
        EXPECT_EQ(EliminacionInstitucion::TextoCertificados(eliminacion.Certificados()),
                  QStringLiteral("¡La institución no se puede eliminar: el certificado de donativos 2026/000002, ya "
                                 "emitido, incluye recibos de sus donativos!"));
    }
    EXPECT_TRUE(avisos.isEmpty());
    // All three receipts and both institutions remain, and nothing was announced.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Recibo")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Institucion")), QStringList{QStringLiteral("2")});
}

} // namespace
