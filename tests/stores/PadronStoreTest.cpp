#include "BaseParroquia.h"

#include "stores/PadronStore.h"
#include "stores/RecibosConCertificado.h"
#include "support/CertificadoEntregado.h"

namespace {

// Person 1 is donor and census member, with a donation, its receipt in
// remittance 7, an account of its own and one shared with an institution;
// person 2 is a collaborator only.
class PadronStoreTest : public BaseParroquia {
protected:
    PadronStoreTest()
    {
        exec({"INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, CodInstitucionEmpadronado) VALUES (1, 'Ana', 'Gil', 1)",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (2, 'Luis', 'Sanz')",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 1)",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 2)",
              "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (2, 3)",
              "INSERT INTO Padron_Nacimiento (CodPadron, LugarNacimiento) VALUES (1, 'Haro')",
              "INSERT INTO Padron_Actividad (CodPadron, CodGrupo) VALUES (2, 1)",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, Importe, ImporteEur) VALUES (10, 1, 1664, 10)",
              "INSERT INTO Remesa (IDRemesa, Fecha, ImporteTotal, ImporteTotalEur) VALUES (7, '20250101', 1664, 10)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Importe, ImporteEur) VALUES (10, 7, '1', 1664, 10)",
              "INSERT INTO Cuenta (IDCuenta, NumCuenta) VALUES (20, '1')",
              "INSERT INTO Cuenta (IDCuenta, NumCuenta) VALUES (21, '2')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodCuenta) VALUES (1, 20)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodCuenta) VALUES (1, 21)",
              "INSERT INTO Institucion_TipoDonativo_Cuenta (CodInstitucion, CodCuenta) VALUES (1, 21)"});
    }
};

// The donor role takes the donations, their receipts (and the remittance
// they leave empty) and the accounts no one else uses; the census data and
// the person stay with the other role. One write announces what changed.
TEST_F(PadronStoreTest, ARoleGoesWithItsDataAndThePersonWithTheLastRole)
{
    PadronStore padron(con);
    ASSERT_TRUE(padron.QuitarRol(1, PadronStore::kDonante));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Donativo")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Recibo")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Remesa")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT IDCuenta FROM Cuenta")), QStringList{"21"});
    EXPECT_EQ(column(QStringLiteral("SELECT LugarNacimiento FROM Padron_Nacimiento")), QStringList{"Haro"});
    ASSERT_EQ(avisos.size(), 1);
    for (const char* tabla : {"Padron_TipoPersona", "Donativo", "Recibo", "Remesa", "Cuenta",
                              "PersonaDonativo_TipoDonativo_Cuenta"})
        EXPECT_TRUE(avisos[0].split(QLatin1Char(',')).contains(QString::fromLatin1(tabla))) << tabla;

    EXPECT_FALSE(padron.QuitarRol(1, PadronStore::kDonante)) << "no longer a donor: nothing to do";
    avisos.clear();
    ASSERT_TRUE(padron.QuitarRol(1, PadronStore::kEmpadronado));
    EXPECT_EQ(column(QStringLiteral("SELECT IDPadron FROM Padron")), QStringList{"2"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Padron_Nacimiento")), QStringList{"0"});
    EXPECT_EQ(avisos.size(), 1);

    padron.AnadirRol(2, PadronStore::kDonante);
    padron.AnadirRol(2, PadronStore::kDonante);
    EXPECT_TRUE(padron.TieneRol(2, PadronStore::kDonante));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona WHERE CodPadron = 2")), QStringList{"2"});
    EXPECT_EQ(avisos.last(), QStringLiteral("Padron_TipoPersona"));
}

// A donor whose receipt an issued certificate covers stays a donor with
// everything of the role: the removal throws and its write changes and
// announces nothing. Another role still goes.
TEST_F(PadronStoreTest, ADonorWithACertifiedReceiptKeepsTheRole)
{
    exec({"UPDATE Recibo SET NumCertificado = '202500000002'"});
    testsupport::EntregarCertificado(con, QStringLiteral("202500000002"), 1, 0);
    avisos.clear();
    PadronStore padron(con);
    EXPECT_THROW(padron.QuitarRol(1, PadronStore::kDonante), RecibosConCertificado);
    EXPECT_TRUE(padron.TieneRol(1, PadronStore::kDonante));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Recibo")), QStringList{"1"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Donativo")), QStringList{"1"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Cuenta")), QStringList{"2"});
    EXPECT_TRUE(avisos.isEmpty());

    ASSERT_TRUE(padron.QuitarRol(1, PadronStore::kEmpadronado));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Padron_Nacimiento")), QStringList{"0"});
}

// The pick list of a role offers the persons without it.
TEST_F(PadronStoreTest, ThePickListOfARoleOffersThoseWithoutIt)
{
    EXPECT_EQ(column(PadronStore::ConsultaSinRol(PadronStore::kColaborador)), QStringList{"1"});
    EXPECT_EQ(column(PadronStore::ConsultaSinRol(PadronStore::kDonante)), QStringList{"2"});
}

} // namespace

// Who may sign for a parish: each holder of an office in its activities
// once, by office; other institutions' activities are not theirs.
TEST_F(PadronStoreTest, TheOfficeHoldersOfAnInstitutionsActivities)
{
    exec({"INSERT INTO Actividad (IDActividad, CodInstitucion, Nombre) VALUES (1, 5, 'Catequesis')",
          "INSERT INTO Actividad (IDActividad, CodInstitucion, Nombre) VALUES (2, 6, 'Coro')",
          "INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (1, 1, 'Niños')",
          "INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (2, 1, 'Jóvenes')",
          "INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (3, 2, 'Coro')",
          "INSERT INTO Cargo (IDCargo, Nombre) VALUES (1, 'Vicario')",
          "INSERT INTO Cargo (IDCargo, Nombre) VALUES (2, 'Diácono')",
          "UPDATE Padron_Actividad SET CodCargo = 1",
          "INSERT INTO Padron_Actividad (CodPadron, CodGrupo, CodCargo) VALUES (2, 2, 1)",
          "INSERT INTO Padron_Actividad (CodPadron, CodGrupo, CodCargo) VALUES (1, 2, 2)",
          "INSERT INTO Padron_Actividad (CodPadron, CodGrupo, CodCargo) VALUES (1, 3, 1)"});
    QStringList cargos;
    for (const CargoActividad& c : PadronStore(con).CargosEnActividades(5))
        cargos << c.Cargo + QLatin1Char(':') + c.Nombre + QLatin1Char(' ') + c.PrimerApellido + c.SegundoApellido;
    EXPECT_EQ(cargos, QStringList({QString::fromUtf8("Diácono:Ana Gil"), QStringLiteral("Vicario:Luis Sanz")}));
}
