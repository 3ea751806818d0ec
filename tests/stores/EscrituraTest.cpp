#include "BaseParroquia.h"

#include "platform/vb/VbError.h"
#include "stores/Escritura.h"

namespace {

using EscrituraTest = BaseParroquia;

// A write committed inside the caller's transaction is heard when the
// caller commits, with the tables it added on the way; one that ends
// without Commit leaves the rows and the announcements as they were.
TEST_F(EscrituraTest, ItsTablesAreHeardWithTheCallersCommitAndNeverWithoutItsOwn)
{
    {
        db::Transaction llamador(con);
        Escritura escritura(con, {QStringLiteral("Tareas")});
        con.Exec(QStringLiteral("INSERT INTO Tareas (Nombre, Fecha) VALUES ('Misa', '20240315')"));
        escritura.Cambia(QStringLiteral("Nodo"));
        escritura.Cambia(QStringLiteral("tareas"));
        escritura.Commit();
        EXPECT_TRUE(avisos.isEmpty());
        llamador.Commit();
    }
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Nodo,Tareas")});

    avisos.clear();
    EXPECT_THROW(
        {
            Escritura escritura(con, {QStringLiteral("Tareas")});
            con.Exec(QStringLiteral("DELETE FROM Tareas"));
            con.Exec(QStringLiteral("DELETE FROM NoHayTabla"));
            escritura.Commit();
        },
        vb::VbError);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Tareas")).toInt64(), 1);
    EXPECT_FALSE(con.InTransaction());
}

// A write whose statements changed no row (an update or delete of a row
// that is gone) announces nothing, alone or inside the caller's; one that
// changed a row through a write inside it does.
TEST_F(EscrituraTest, AWriteThatChangedNoRowAnnouncesNothing)
{
    const char* const ningunaFila[] = {"UPDATE Tareas SET Nombre = 'Misa' WHERE IDTarea = 99",
                                       "DELETE FROM Tareas WHERE IDTarea = 99"};
    for (const char* sql : ningunaFila) {
        Escritura escritura(con, {QStringLiteral("Tareas")});
        con.Exec(QString::fromUtf8(sql));
        escritura.Commit();
    }
    {
        db::Transaction llamador(con);
        Escritura nada(con, {QStringLiteral("Nodo")});
        {
            Escritura dentro(con, {QStringLiteral("Tareas")});
            con.Exec(QStringLiteral("UPDATE Tareas SET Nombre = 'Misa' WHERE IDTarea = 99"));
            dentro.Commit();
        }
        nada.Commit();
        llamador.Commit();
    }
    EXPECT_TRUE(avisos.isEmpty());

    {
        Escritura fuera(con, {QStringLiteral("Nodo")});
        Escritura dentro(con, {QStringLiteral("Tareas")});
        con.Exec(QStringLiteral("INSERT INTO Tareas (Nombre, Fecha) VALUES ('Misa', '20240315')"));
        dentro.Commit();
        fuera.Commit();
    }
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Nodo,Tareas")});
}

} // namespace
