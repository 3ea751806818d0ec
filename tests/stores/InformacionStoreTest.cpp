#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "stores/InformacionStore.h"

namespace {

using InformacionStoreTest = BaseParroquia;
using C = InformacionStore::Complemento;

// The add-in flags read Null apart from True and False; storing one changes
// only its column (the accounting gone takes the accounting management
// with it), and each write is announced.
TEST_F(InformacionStoreTest, TheAddInFlagsAndTheEdition)
{
    exec({"UPDATE Informacion SET Vodidazaz = NULL, GestionParroquial = True, Contabilidad = False, "
          "GestionContable = True, TipoAplicacion = NULL"});
    InformacionStore informacion(con);
    ComplementosInformacion flags = informacion.Complementos();
    EXPECT_EQ(flags.Vodidazaz, std::nullopt);
    EXPECT_EQ(flags.GestionParroquial, true);
    EXPECT_EQ(flags.Contabilidad, false);
    EXPECT_FALSE(informacion.TipoAplicacion());

    informacion.GuardarComplemento(C::Vodidazaz, true);
    informacion.GuardarComplemento(C::Contabilidad, true);
    EXPECT_TRUE(informacion.GestionContable());
    informacion.GuardarComplemento(C::Contabilidad, false);
    EXPECT_FALSE(informacion.GestionContable());
    informacion.GuardarComplemento(C::GestionParroquial, false);
    flags = informacion.Complementos();
    EXPECT_EQ(flags.Vodidazaz, true);
    EXPECT_EQ(flags.GestionParroquial, false);
    EXPECT_EQ(flags.Contabilidad, false);
    EXPECT_EQ(column(QStringLiteral("SELECT Vodidazaz FROM Informacion")), QStringList{"Verdadero"});

    informacion.GuardarTipoAplicacion(QStringLiteral("PARROQUIA"));
    EXPECT_EQ(informacion.TipoAplicacion(), QStringLiteral("PARROQUIA"));
    EXPECT_EQ(avisos, QStringList(5, QStringLiteral("Informacion")));
}

// Without the row nothing is known and nothing is written.
TEST_F(InformacionStoreTest, WithoutTheRow)
{
    exec({"DELETE FROM Informacion"});
    InformacionStore informacion(con);
    const ComplementosInformacion flags = informacion.Complementos();
    EXPECT_FALSE(flags.Vodidazaz || flags.GestionParroquial || flags.Contabilidad);
    EXPECT_FALSE(informacion.TipoAplicacion());
    EXPECT_FALSE(informacion.Version());
    informacion.GuardarComplemento(C::Vodidazaz, true);
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
