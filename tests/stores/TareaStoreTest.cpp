/*
 * Tests TareaStore against a parish database in which rows are also written directly, as another
 * workstation would. Resumen drains a CursorTareas into one string per row, so the order and
 * fields a query fills compare as lists. Writes are checked for what they report on missing rows,
 * for refusing text that changed since it was read, and for when the fixture's announcement list
 * gets a "Tareas" entry: once per changed row, and only after the caller's transaction commits.
 */
#include "BaseParroquia.h"

#include "platform/db/Transaction.h"
#include "stores/TareaStore.h"

namespace {

class TareaStoreTest : public BaseParroquia {
protected:
    // A row written directly, as another workstation would; its id.
    qint32 Insertar(const QString& fecha, const QString& inicio, const QString& fin, const QString& nombre)
    {
        // Values are bound as parameters, and Descripcion is set to '' for every row made here.
        con.Exec(QStringLiteral("INSERT INTO Tareas (Fecha, HoraInicio, HoraFin, Nombre, Descripcion) "
                                "VALUES (?, ?, ?, ?, '')"),
                 {fecha, inicio, fin, nombre});
        return qint32(con.LastInsertId());
    }
    // The stored row as "Fecha HoraInicio-HoraFin Nombre|Descripcion", or ""
    // when there is none.
    QString Fila(qint32 id)
    {
        // One concatenated column per row, so a row compares as a single string; a row inserted as
        // (20240315, 0900, 1000, Misa) reads "20240315 0900-1000 Misa|".
        const QStringList fila = column(QStringLiteral("SELECT Fecha & ' ' & HoraInicio & '-' & HoraFin & ' ' & "
                                                       "Nombre & '|' & Descripcion FROM Tareas WHERE IDTarea = %1")
                                            .arg(id));
        return fila.isEmpty() ? QString() : fila.first();
    }
    long long ContarTareas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Tareas")).toInt64(); }
};

// A task as read from a row that is not there.
TareaAgenda Tarea(qint32 id)
{
    // Only IDTarea is set; every other field keeps its default.
    TareaAgenda tarea;
    tarea.IDTarea = id;
    return tarea;
}

QStringList Resumen(CursorTareas tareas)
{
    QStringList r;
    TareaAgenda t;
    while (tareas.Siguiente(t))
        r << QStringLiteral("%1 %2 %3").arg(t.Fecha, t.HoraInicio, t.Nombre);
    return r;
}

TEST_F(TareaStoreTest, ADayComesByStartThenByIdAndAMonthStopsAtItsOwnDays)
{
    // Three tasks share 29 Feb 2024, two of them starting at 0900, and b is inserted before A, so
    // b has the lower id; the 31 Jan, 1 Mar and 2023 rows lie just outside February 2024.
    Insertar(QStringLiteral("20240229"), QStringLiteral("1800"), QStringLiteral("1900"), QStringLiteral("Boda"));
    Insertar(QStringLiteral("20240229"), QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("b"));
    Insertar(QStringLiteral("20240229"), QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("A"));
    Insertar(QStringLiteral("20240201"), QStringLiteral("1200"), QStringLiteral("1300"), QStringLiteral("Primera"));
    Insertar(QStringLiteral("20240131"), QStringLiteral("1200"), QStringLiteral("1300"), QStringLiteral("Enero"));
    Insertar(QStringLiteral("20240301"), QStringLiteral("1200"), QStringLiteral("1300"), QStringLiteral("Marzo"));
    Insertar(QStringLiteral("20230215"), QStringLiteral("1200"), QStringLiteral("1300"), QStringLiteral("Otro año"));
    TareaStore tareas(con);

    // DelDia leaves Fecha empty, hence the leading space; the 0900 pair comes by id, b before A,
    // then 1800.
    EXPECT_EQ(Resumen(tareas.DelDia(QDate(2024, 2, 29))),
              (QStringList{QStringLiteral(" 0900 b"), QStringLiteral(" 0900 A"), QStringLiteral(" 1800 Boda")}));
    // The month fills Fecha, leaves out the neighbouring days and the other year, and puts A
    // before b at 0900, the reverse of the day's order.
    EXPECT_EQ(Resumen(tareas.DelMes(2024, 2)),
              (QStringList{QStringLiteral("20240201 1200 Primera"), QStringLiteral("20240229 0900 A"),
                           QStringLiteral("20240229 0900 b"), QStringLiteral("20240229 1800 Boda")}));
    EXPECT_EQ(tareas.DelDia(QDate(2024, 2, 28)).Cuenta(), 0);
    // Null texts read as "", each column on its own while a row's texts are lent.
    con.Exec(QStringLiteral("INSERT INTO Tareas (Fecha, HoraInicio) VALUES ('20240227', '0800')"));
    CursorTareas nulos = tareas.DelDia(QDate(2024, 2, 27));
    ASSERT_TRUE(nulos.Siguiente());
    // These references are kept across the next Texto calls and read afterwards, so each column's
    // text must stay valid until the cursor moves.
    const QString& fin = nulos.Texto(&TareaAgenda::HoraFin);
    const QString& nombre = nulos.Texto(&TareaAgenda::Nombre);
    EXPECT_EQ(QStringList({nulos.Texto(&TareaAgenda::HoraInicio), fin, nombre}),
              (QStringList{QStringLiteral("0800"), QString(), QString()}));
    EXPECT_FALSE(nulos.Siguiente());
}

TEST_F(TareaStoreTest, TitlesAreValuesNeverSql)
{
    TareaStore tareas(con);
    const QString titulo = QStringLiteral("Misa \"de\" O'Hara; DELETE FROM Tareas");
    const qint32 id = tareas.InsertarProvisional(QDate(2024, 3, 15), QStringLiteral("0900"), QStringLiteral("1000"));
    const qint32 otra = tareas.InsertarProvisional(QDate(2024, 3, 15), QStringLiteral("1100"), QStringLiteral("1200"));
    EXPECT_GT(otra, id);
    // The title holds both kinds of quote and a second statement; Hecho means the write went
    // through on the row just read.
    ASSERT_EQ(tareas.ActualizarTexto(*tareas.Leer(id), titulo, QStringLiteral("Con \"comillas\"")),
              TareaStore::Guardado::Hecho);
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 0900-1000 %1|Con \"comillas\"").arg(titulo));
    // Skipping otra still finds the titled row, so the stored text is exactly the title given.
    EXPECT_TRUE(tareas.ExisteTitulo(titulo, QStringLiteral("20240315"), otra));
    EXPECT_EQ(ContarTareas(), 2);
}

TEST_F(TareaStoreTest, ADuplicateTitleIsAnotherTaskOfThatDayAsTheDatabaseComparesTexts)
{
    const qint32 misa = Insertar(QStringLiteral("20240315"), QStringLiteral("0900"), QStringLiteral("1000"),
                                 QStringLiteral("Misa Mayor"));
    Insertar(QStringLiteral("20240316"), QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("Bautizo"));
    TareaStore tareas(con);
    // Matching ignores letter case here, as the database's comparison does; 0 is passed as the id
    // to skip.
    EXPECT_TRUE(tareas.ExisteTitulo(QStringLiteral("MISA mayor"), QStringLiteral("20240315"), 0));
    // Skipping the row's own id finds no other task, so a task being edited never clashes with
    // itself.
    EXPECT_FALSE(tareas.ExisteTitulo(QStringLiteral("Misa Mayor"), QStringLiteral("20240315"), misa));
    EXPECT_FALSE(tareas.ExisteTitulo(QStringLiteral("Bautizo"), QStringLiteral("20240315"), 0));
}

TEST_F(TareaStoreTest, WritesOnAMissingRowSaySo)
{
    TareaStore tareas(con);
    // Id 42 was never inserted: the text write reports NoExiste, and the hour write and the delete
    // return false.
    EXPECT_EQ(tareas.ActualizarTexto(Tarea(42), QStringLiteral("Misa"), {}),
              TareaStore::Guardado::NoExiste);
    EXPECT_FALSE(tareas.ActualizarHoras(42, QStringLiteral("0900"), QStringLiteral("1000")));
    EXPECT_FALSE(tareas.Borrar(42));
    EXPECT_FALSE(tareas.Leer(42).has_value());
    EXPECT_EQ(ContarTareas(), 0);
}

// A title or description another workstation changed since the task was
// read, even in letter case only, is never written over: nothing is written
// nor announced. What it did not write (the times) is no change of the text.
TEST_F(TareaStoreTest, TheTextIsNotWrittenOverWhatAnotherWorkstationChangedMeanwhile)
{
    const qint32 id = Insertar(QStringLiteral("20240315"), QStringLiteral("0900"), QStringLiteral("1000"),
                               QStringLiteral("Misa"));
    TareaStore tareas(con);
    const TareaAgenda leida = *tareas.Leer(id);
    const char* const cambios[] = {"UPDATE Tareas SET Nombre = 'MISA'", "UPDATE Tareas SET Descripcion = 'Nueva'"};
    for (const char* cambio : cambios) {
        // Restores the text as read before each round, so each round differs from the read by that
        // one change alone; the UPDATE has no WHERE, which fits only because the table holds this
        // single row.
        con.Exec(QStringLiteral("UPDATE Tareas SET Nombre = 'Misa', Descripcion = ''"));
        con.Exec(QString::fromUtf8(cambio));
        const QString antes = Fila(id);
        avisos.clear();
        EXPECT_EQ(tareas.ActualizarTexto(leida, QStringLiteral("Boda"), QStringLiteral("Mía")),
                  TareaStore::Guardado::CambiadaPorOtro)
            << cambio;
        EXPECT_EQ(Fila(id), antes) << cambio;
        EXPECT_TRUE(avisos.isEmpty()) << cambio;
    }
    // Text back as read but the start hour moved: the times are not part of the comparison, so the
    // write goes through.
    con.Exec(QStringLiteral("UPDATE Tareas SET Nombre = 'Misa', Descripcion = '', HoraInicio = '1000'"));
    EXPECT_EQ(tareas.ActualizarTexto(leida, QStringLiteral("Boda"), QStringLiteral("Mía")), TareaStore::Guardado::Hecho);
    EXPECT_EQ(Fila(id), QStringLiteral("20240315 1000-1000 Boda|Mía"));
}

// Each write that changed a row is announced once; a write on a missing
// row, and one rolled back with the caller's transaction, are not. Inside
// the caller's transaction the announcement waits for its commit.
TEST_F(TareaStoreTest, EveryWriteThatChangedARowIsAnnouncedOnceItIsCommitted)
{
    TareaStore tareas(con);
    const qint32 id = tareas.InsertarProvisional(QDate(2024, 3, 15), QStringLiteral("0900"), QStringLiteral("1000"));
    tareas.ActualizarTexto(*tareas.Leer(id), QStringLiteral("Misa"), {});
    tareas.ActualizarHoras(id, QStringLiteral("1000"), QStringLiteral("1100"));
    EXPECT_EQ(avisos, QStringList(3, QStringLiteral("Tareas")));

    avisos.clear();
    // Only id was inserted, so id + 1 matches no row and nothing is announced.
    tareas.ActualizarTexto(Tarea(id + 1), QStringLiteral("Nadie"), {});
    {
        // Destroyed without Commit, so the delete is rolled back along with its announcement; the
        // count of 1 below shows the row is back.
        db::Transaction anulada(con);
        tareas.Borrar(id);
    }
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(ContarTareas(), 1);

    db::Transaction transaccion(con);
    tareas.Borrar(id);
    // The delete is held inside the open transaction; its announcement arrives only at Commit.
    EXPECT_TRUE(avisos.isEmpty());
    transaccion.Commit();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Tareas")});
}

} // namespace
