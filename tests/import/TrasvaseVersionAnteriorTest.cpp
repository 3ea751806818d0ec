/*
 * Tests the wizard's road that carries a previous version's database into the parish database
 * through the installed Vodidazaz add-in. The fixture installs the add-in and gives the parish
 * database one bank of its own. It also builds the old file with rows meant to come over plus four
 * meant to be refused. Helpers drive the pages in order: Comprobar runs the check, Completar fills
 * each institution's data, and Finalizar runs the transfer. PasosResaltados records which step
 * labels turn bold. Tests read the result through `con`, the wizard's messages through
 * `pantalla()` and the log under Log/Trasvase; two of them kill the transfer in child processes
 * through MuerteEnCommit.
 */
#include "AsistenteFixture.h"

#include "addin_doubles/InstalarComplementos.h"
#include "comun/TrasvaseVersionAnterior.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Estructura.h"
#include "stores/ReciboStore.h"
#include "stores/RecuentoCenso.h"
#include "stores/RemesaStore.h"
#include "support/FilasConsulta.h"
#include "support/Huella.h"
#include "support/JetWriter.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"
#include "support/QtPrinters.h"

#include "MuerteEnCommit.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <csignal>
#include <tuple>

// A previous version's database of our own goes through the wizard to the
// donations stand-in installed in the program folder: the check lists what
// it will leave out, the transfer copies the rest into the parish database
// with new ids, each part in its own transaction.

namespace {

using testsupport::Filas;

qint64 Cuenta(db::Connection& con, const char* tabla)
{
    // The table name is pasted into the SQL as is, so it is only given the fixed names of this
    // file.
    return con.Query(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla), {}).value(0).toInt64();
}

// How many rows each table the transfer writes holds (the tables left
// out are gone in some tests: not counted).
QString Recuento(db::Connection& con)
{
    // The counts are joined as "Banco=n Sucursal=n ..." in this fixed order, so two states are
    // equal only when every table's count is. Donativo and Recibo come last, which is why tests
    // can match the tail "Donativo=2 Recibo=1".
    QStringList recuento;
    for (const char* tabla : {"Banco", "Sucursal", "Cuenta", "Presentador", "Presentador_Institucion", "Padron",
                              "Padron_TipoPersona", "PersonaDonativo_TipoDonativo_Cuenta", "Tipo_Donativo",
                              "Institucion", "Institucion_TipoDonativo_Cuenta", "Municipio", "Provincia", "Donativo",
                              "Recibo"})
        recuento << QStringLiteral("%1=%2").arg(QLatin1String(tabla)).arg(Cuenta(con, tabla));
    return recuento.join(u' ');
}

QString Leer(const QString& ruta)
{
    // Answers an empty string when the file cannot be opened, so a missing log fails the
    // contains() checks instead of throwing.
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// The steps whose label turns bold, in order: what the page shows while a
// run goes.
class PasosResaltados : public QObject {
public:
    // The list keeps the array's order, so each number in `pasos` is a label's position in the
    // array given here.
    template <std::size_t N>
    explicit PasosResaltados(const std::array<QLabel*, N>& etiquetas) : m_etiquetas(etiquetas.begin(), etiquetas.end())
    {
        for (QLabel* etiqueta : m_etiquetas)
            etiqueta->installEventFilter(this);
    }
    // Always answers false, so every label still receives all its events; the filter only watches.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A label being destroyed still sends events, as a plain widget by then.
        if (evento->type() != QEvent::FontChange)
            return false;
        auto* etiqueta = qobject_cast<QLabel*>(objeto);
        // Only a change to bold is recorded: a label turning back to normal adds nothing, and a
        // label that turns bold twice is listed twice.
        if (etiqueta && etiqueta->font().bold())
            pasos << int(m_etiquetas.indexOf(etiqueta));
        return false;
    }
    // Positions in the order the labels turned bold. Tests compare the whole list, so both order
    // and repeats matter.
    QList<int> pasos;

private:
    QList<QLabel*> m_etiquetas;
};

} // namespace

class TrasvaseVersionAnteriorTest : public AsistenteTest {
public:
    TrasvaseVersionAnteriorTest()
    {
        // Only this add-in is installed. The raw pointer handed to the wizard's context stays
        // valid because `vodidazazReal` owns the object for the whole test.
        EXPECT_TRUE(dobles::InstalarComplementos(carpeta.path(), {"PVVodidazaz"}));
        vodidazazReal = addins::CrearObjeto<addins::cVodidazaz>(Complementos());
        contexto.objVodidazaz = vodidazazReal.get();
        // The parish database already knows the bank: it is reused, not
        // repeated.
        con.Exec(QStringLiteral("INSERT INTO Banco (Codigo, Nombre) VALUES (?, ?)"),
                 {QStringLiteral("0049"), QStringLiteral("Banco de aquí")});
        // Runs after the parish bank is inserted and reads the password from `con`, so it needs
        // the fixture's connection already open.
        CrearBaseAnterior();
    }

    // The previous version's database: our layout at 2.1.0, without a
    // column a later version added, with the program's password.
    void CrearBaseAnterior()
    {
        rutaAnterior = origen.filePath(QStringLiteral("Duzediv.mdb"));
        // The old file gets the program database's own password, so the check opens it without
        // asking. The "otra contraseña" case changes it afterwards.
        const QString clave = con.Property(QStringLiteral("Jet OLEDB:Database Password"));
        db::CreateDatabase(rutaAnterior, clave);
        anterior.setProperty(QStringLiteral("Data Source"), rutaAnterior);
        anterior.setProperty(QStringLiteral("Jet OLEDB:Database Password"), clave);
        anterior.Open();
        CrearEstructuraDuzediv(anterior);
        anterior.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.1.0'"));
        // Sufijo is dropped to match the old layout. The first test expects the institution to
        // arrive with Sufijo '000' all the same.
        anterior.Execute(QStringLiteral("ALTER TABLE Institucion DROP COLUMN Sufijo"));

        // Inserts one row into the old file and answers its new id, so later rows can point at
        // earlier ones.
        auto fila = [this](const char* sql, const QList<db::Value>& valores) {
            anterior.Exec(QString::fromUtf8(sql), valores);
            return anterior.LastInsertId();
        };
        const qint64 leon = fila("INSERT INTO Provincia (Nombre) VALUES (?)", {"León"});
        const qint64 baneza = fila("INSERT INTO Municipio (Nombre, CodProvincia) VALUES (?, ?)", {"La Bañeza", leon});
        const qint64 martin = fila("INSERT INTO Institucion (Nombre, CodMunicipio, Diocesis, Parroco) VALUES (?, ?, ?, ?)",
                                   {"Parroquia de San Martín", baneza, "Astorga", "Don Íñigo"});
        // CodMunicipio 0 points at no town.
        const qint64 caritas = fila("INSERT INTO Institucion (Nombre, CodMunicipio) VALUES (?, 0)", {"Cáritas de La Bañeza"});
        const qint64 banco = fila("INSERT INTO Banco (Codigo, Nombre) VALUES (?, ?)", {"0049", "Banco Español"});
        // A two-digit bank code: the check refuses it as "Banco 2", because it is the second bank
        // inserted.
        fila("INSERT INTO Banco (Codigo, Nombre) VALUES (?, ?)", {"12", "Código corto"});
        const qint64 sucursal = fila("INSERT INTO Sucursal (CodBanco, Codigo) VALUES (?, ?)", {banco, "1234"});
        const QString cuenta = QStringLiteral("INSERT INTO Cuenta (CodSucursal, NumCuenta, DC) VALUES (?, ?, ?)");
        const qint64 cuentaDonante = fila(cuenta.toUtf8().constData(), {sucursal, "0123456789", "12"});
        // A short account number with a one-digit DC: it is refused as account 2. The Cáritas link
        // that uses it is kept in `enlaceMalo`, because that link is refused with it.
        const qint64 cuentaMala = fila(cuenta.toUtf8().constData(), {sucursal, "01234", "1"});
        const qint64 cuentaInstitucion = fila(cuenta.toUtf8().constData(), {sucursal, "9876543210", "34"});
        const qint64 presentador =
            fila("INSERT INTO Presentador (Nombre, PrimerApellido, SegundoApellido, NIF, CodSucursal) VALUES (?, ?, ?, "
                 "?, ?)",
                 {"Begoña", "Muñoz", "Ibáñez", "12345678Z", sucursal});
        fila("INSERT INTO Presentador_Institucion (CodPresentador, CodInstitucion) VALUES (?, ?)", {presentador, martin});
        const qint64 tipo = fila("INSERT INTO Tipo_Donativo (Descripcion) VALUES (?)", {"Cuota del año"});
        const QString persona = QStringLiteral(
            "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, CodMunicipio, DNI) VALUES (?, ?, ?, ?, ?)");
        const qint64 donante = fila(persona.toUtf8().constData(), {"José María", "Núñez", "Peña", baneza, "X1"});
        // A type-2 person with no town. The first test expects only type-1 rows, the donors, to
        // arrive.
        const qint64 vecino = fila(persona.toUtf8().constData(), {"Sólo", "Empadronado", "", 0, "X2"});
        const QString tipoPersona = QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, ?)");
        fila(tipoPersona.toUtf8().constData(), {donante, 1});
        fila(tipoPersona.toUtf8().constData(), {vecino, 2});
        fila("INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) VALUES "
             "(?, ?, ?)",
             {donante, tipo, cuentaDonante});
        const QString enlace = QStringLiteral("INSERT INTO Institucion_TipoDonativo_Cuenta (CodInstitucion, "
                                              "CodTipoDonativo, CodCuenta) VALUES (?, ?, ?)");
        fila(enlace.toUtf8().constData(), {martin, tipo, cuentaInstitucion});
        enlaceMalo = fila(enlace.toUtf8().constData(), {caritas, tipo, cuentaMala});
        const QString donativo = QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, "
                                                "CodTipoDonativo, Descripcion, Importe, ImporteEur, PagoBanco) VALUES "
                                                "(?, ?, ?, ?, ?, ?, ?)");
        const qint64 organo = fila(donativo.toUtf8().constData(),
                                   {donante, martin, tipo, "Donación para el órgano", 1000, 6.01, true});
        // Donor 999 does not exist, so this donation is refused. Its id is kept for the expected
        // message.
        donativoSinDonante =
            fila(donativo.toUtf8().constData(), {999, martin, tipo, "Sin donante", 500, 3.01, false});
        segundoDonativo = fila(donativo.toUtf8().constData(), {donante, caritas, tipo, "Campaña de Navidad", 2000,
                                                              12.02, false});
        // One remittance holding the one receipt of the organ donation. The log's "1 remesas, 1
        // recibos" counts these; dates are written as yyyyMMdd text.
        const qint64 remesa = fila("INSERT INTO Remesa (CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) VALUES "
                                   "(?, ?, ?, ?)",
                                   {presentador, "20011231", 1000, 6.01});
        fila("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {organo, remesa, "R-1", "20011215", 1000, 6.01, true});
        // Left closed: tests that add rows reopen it and close it again before the wizard reads
        // the file.
        anterior.Close();
    }

    // Pages 0, 1 and 5: the check run.
    void Comprobar()
    {
        Abrir();
        // Made right after Abrir, so they watch this wizard's labels. Each call to Comprobar
        // replaces them along with the wizard.
        verificar = std::make_unique<PasosResaltados>(a->lblVerificar);
        trasvase = std::make_unique<PasosResaltados>(a->lblTrasvase);
        PasarPagina0(1);
        Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
        Siguiente();
        ASSERT_EQ(a->mintPaso, 5);
        // This second Siguiente runs the check. Callers then expect page 6 when there are
        // incidents, or page 0 when the file is refused.
        Siguiente();
    }

    // Page 7: the four names and the regime of every institution.
    void Completar()
    {
        ASSERT_EQ(a->mintPaso, 7);
        for (int linea = 0; linea < a->lstDatos.ListCount(); ++linea) {
            // Each change is followed by a direct call to its handler, as a click or typing would
            // trigger: select the line, set each of the four texts, then pick regime 0. The first
            // test's log names that regime "Ley 30/1994".
            a->lstDatos.setListIndex(linea);
            a->versionAnterior.lstDatos_Click();
            const QString nombres[4] = {QStringLiteral("Don Íñigo Sáenz"), QStringLiteral("Doña Begoña"),
                                        QStringLiteral("Astorga"), QStringLiteral("Vicaría del Órbigo")};
            for (int i = 0; i < 4; ++i) {
                a->txtDatos[i].Text = nombres[i];
                a->versionAnterior.txtDatos_Change(i);
            }
            a->cboDeduccion.setListIndex(0);
            a->versionAnterior.cboDeduccion_Click();
        }
        Siguiente();
        // Every institution must be complete for the wizard to reach page 8.
        ASSERT_EQ(a->mintPaso, 8);
    }

    // From the first page to the last, every institution completed.
    void HastaElUltimoPaso()
    {
        Comprobar();
        Siguiente();
        Completar();
    }

    // The transfer run of the installed add-in, as the wizard's Finalizar
    // makes it, on a connection of its own (a child's).
    void Trasvasar(db::Connection& propia)
    {
        // A fresh add-in object is built on the given connection plus the fixture's other
        // connections and config. ImportarDuzediv1 is then called directly with the collections
        // the wizard's check filled: mcol[0] to mcol[8], mcolInstituciones and mcolOnce. No labels
        // and a null pointer are passed.
        const auto vodidazaz = addins::CrearObjeto<addins::cVodidazaz>({propia, conInformes, conContabilidad, config});
        QList<QLabel*> etiquetas;
        vodidazaz->Capacidad<addins::IImportacionDonativos>().ImportarDuzediv1(
            origen.path(), 1, etiquetas, nullptr, a->mcol[0], a->mcol[1], a->mcol[2], a->mcol[3], a->mcol[4], a->mcol[5],
            a->mcol[6], a->mcol[7], a->mcol[8], a->mcolInstituciones, a->mcolOnce);
    }

    std::unique_ptr<addins::cVodidazaz> vodidazazReal;
    std::unique_ptr<PasosResaltados> verificar;
    std::unique_ptr<PasosResaltados> trasvase;
    db::Connection anterior;
    QString rutaAnterior;
    // Old ids kept so tests can build expected messages or remove a row from a selection.
    qint64 donativoSinDonante = 0;
    qint64 segundoDonativo = 0;
    qint64 enlaceMalo = 0;
};

// The whole road: the check shows what it leaves out, the institutions are
// completed, and the rows arrive with their accents, on new ids, once.
TEST_F(TrasvaseVersionAnteriorTest, LosDatosLleganConSusAcentosYLoQueFallaSeQuedaFuera)
{
    Comprobar();
    ASSERT_EQ(a->mintPaso, 6);
    ASSERT_TRUE(a->picIncidencias.Visible);
    // All nine check steps turned bold, each once and in order.
    EXPECT_EQ(verificar->pasos, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const QString incidencias = a->txtIncidencias.Text;
    // Each refused row is named by its old table and id, and the total states that their data will
    // not come over.
    for (const QString& texto :
         {QStringLiteral("Banco 2: el código '12' no tiene cuatro cifras"),
          QStringLiteral("Cuenta 2: el número de cuenta '1-01234' no es válido"),
          QStringLiteral("Institucion_TipoDonativo_Cuenta %1: la cuenta 2 no existe o no se trasvasa").arg(enlaceMalo),
          QStringLiteral("Donativo %1: el donante 999 no existe").arg(donativoSinDonante),
          QStringLiteral("* Incidencias: 4. Los datos que las tienen no se trasvasarán.")})
        EXPECT_TRUE(incidencias.contains(texto)) << texto.toStdString() << "\n" << incidencias.toStdString();

    Siguiente();
    ASSERT_EQ(a->mintPaso, 7);
    // Both institutions are listed in insertion order, and the fields start with the values the
    // old file held.
    EXPECT_EQ(Lineas(a->lstDatos), (QStringList{"Parroquia de San Martín", "Cáritas de La Bañeza"}));
    EXPECT_EQ(a->txtDatos[0].Text, QStringLiteral("Don Íñigo")) << "the old values are proposed";
    EXPECT_EQ(a->txtDatos[2].Text, QStringLiteral("Astorga"));
    Completar();
    // Taken after Completar, to show afterwards that the reused bank 0049 added no row.
    const qint64 bancosAntes = Cuenta(con, "Banco");
    // The parish lists hear of every table the transfer wrote, each part once
    // it commits.
    QStringList oidas;
    // Subscribed before Finalizar. `oyente` keeps the subscription alive until the end of the
    // test; each notice appends its table names to `oidas`.
    const auto oyente = con.Changes().Subscribe([&](const QStringList& tablas) { oidas << tablas; });
    // Queued before Finalizar, so the question it asks finds its answer waiting. Every full run in
    // this file answers vbNo.
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    ASSERT_EQ(a->mintPaso, 9);
    for (const char* tabla : {"Sucursal", "Cuenta", "Presentador", "Padron", "Padron_TipoPersona",
                              "PersonaDonativo_TipoDonativo_Cuenta", "Institucion", "Institucion_TipoDonativo_Cuenta",
                              "Donativo", "Remesa", "Recibo"})
        EXPECT_TRUE(oidas.contains(QLatin1String(tabla))) << tabla << ": " << oidas.join(u',').toStdString();
    // No Banco notice: 0049 matches the parish bank, and the "12" bank is refused.
    EXPECT_FALSE(oidas.contains(QStringLiteral("Banco"))) << "the bank 0049 is the parish database's own";
    // All six transfer steps turned bold, in order.
    EXPECT_EQ(trasvase->pasos, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(a->prgTrasvase[1]->value(), a->prgTrasvase[1]->maximum());
    EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
        QStringLiteral("¡El trasvase de la base de datos de Norvia Parvanta 2000 v1 a Norvia Parvanta v2 ha terminado!")))
        << pantalla().lastMessage().text.toStdString();

    // The four names come from Completar. The town and province arrive with their accents, and
    // Sufijo reads '000'.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Institucion.Nombre, Parroco, EncargadoArchivo, Diocesis, Vicaria, "
                                        "Municipio.Nombre, Provincia.Nombre, Sufijo FROM (Institucion INNER JOIN "
                                        "Municipio ON Institucion.CodMunicipio = Municipio.IDMunicipio) INNER JOIN "
                                        "Provincia ON Municipio.CodProvincia = Provincia.IDProvincia WHERE "
                                        "Institucion.Nombre = 'Parroquia de San Martín'")),
              QStringList{"Parroquia de San Martín|Don Íñigo Sáenz|Doña Begoña|Astorga|Vicaría del Órbigo|La "
                          "Bañeza|León|000"});
    EXPECT_EQ(Cuenta(con, "Banco"), bancosAntes) << "the bank 0049 is the parish database's own";
    // One branch, hanging from the parish bank's own name, not the old one.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Banco.Nombre, Sucursal.Codigo FROM Banco INNER JOIN Sucursal ON "
                                        "Sucursal.CodBanco = Banco.IDBanco")),
              QStringList{"Banco de aquí|1234"});
    // The type-2 neighbour stays out.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, PrimerApellido, SegundoApellido, CodTipoPersona FROM Padron "
                                        "INNER JOIN Padron_TipoPersona ON CodPadron = IDPadron")),
              QStringList{"José María|Núñez|Peña|1"})
        << "only the donors";
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT PrimerApellido, NumCuenta, Descripcion FROM ((Padron INNER JOIN "
                                        "PersonaDonativo_TipoDonativo_Cuenta ON CodPersonaDonativo = IDPadron) INNER "
                                        "JOIN Cuenta ON CodCuenta = IDCuenta) INNER JOIN Tipo_Donativo ON "
                                        "CodTipoDonativo = IDTipo_Donativo")),
              QStringList{"Núñez|0123456789|Cuota del año"});
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Institucion.Nombre, NumCuenta FROM (Institucion INNER JOIN "
                                        "Institucion_TipoDonativo_Cuenta ON CodInstitucion = IDInstitucion) INNER "
                                        "JOIN Cuenta ON CodCuenta = IDCuenta WHERE Institucion.Nombre = 'Parroquia de San "
                                        "Martín'")),
              QStringList{"Parroquia de San Martín|9876543210"});
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Donativo.Descripcion, Padron.Nombre, Institucion.Nombre FROM "
                                        "(Donativo INNER JOIN Padron ON CodPersonaDonativo = IDPadron) INNER JOIN "
                                        "Institucion ON Donativo.CodInstitucion = IDInstitucion ORDER BY "
                                        "Donativo.Descripcion")),
              (QStringList{"Campaña de Navidad|José María|Cáritas de La Bañeza",
                           "Donación para el órgano|José María|Parroquia de San Martín"}));
    // 6.01 + 12.02 = 18.03, because the donation without a donor (3.01) is left out.
    EXPECT_DOUBLE_EQ(con.Query(QStringLiteral("SELECT SUM(ImporteEur) FROM Donativo"), {}).value(0).toDouble(), 18.03);
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT NumeroRecibo, Donativo.Descripcion, Presentador.Nombre, "
                                        "Presentador.SegundoApellido FROM ((Recibo INNER JOIN Donativo ON CodDonativo "
                                        "= IDDonativo) INNER JOIN Remesa ON CodRemesa = IDRemesa) INNER JOIN "
                                        "Presentador ON CodPresentador = IDPresentador")),
              QStringList{"R-1|Donación para el órgano|Begoña|Ibáñez"});

    // Exactly one log per transfer, found by its name pattern.
    const QStringList logs =
        QDir(carpeta.file(QStringLiteral("Log/Trasvase"))).entryList({QStringLiteral("NPV2000v1_Trasvase_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QString log = Leer(carpeta.file(QStringLiteral("Log/Trasvase/") + logs.first()));
    EXPECT_TRUE(log.contains(QStringLiteral("Parroquia de San Martín: párroco Don Íñigo Sáenz; encargado del "
                                            "archivo Doña Begoña; diócesis Astorga; vicaría Vicaría del Órbigo; "
                                            "régimen fiscal de deducciones: Ley 30/1994")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Recibos y remesas: 1 remesas, 1 recibos"))) << log.toStdString();
}

// Certificates issued here, then a previous version's database whose
// receipt and certificate numbers were given here too, and whose 2027
// series went to 120 before its last remittance was deleted; then a
// remittance and certificates again: no number is held twice nor given
// again, the renumbered receipts keep their old numbers on their record and
// in the log, and the donor the parish database already had by its N.I.F.
// is not added twice.
TEST_F(TrasvaseVersionAnteriorTest, NingunNumeroSeDaDosVecesNiSeReutiliza)
{
    // The parish database already has José María, with DNI "x-1", and Ana. Each gets a 2025
    // receipt numbered by ReciboStore, then certificates. Receipts 1 and 2 and certificates 1 and
    // 2 of 2025 are thus taken here.
    con.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI) VALUES ('José María', "
                            "'Núñez', 'Peña', 'x-1')"),
             {});
    const qint64 jose = con.LastInsertId();
    con.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido) VALUES ('Ana', 'Gil')"), {});
    const qint64 ana = con.LastInsertId();
    ReciboStore recibos(con);
    for (const qint64 donante : {jose, ana}) {
        con.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"), {donante});
        con.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                                "Importe, ImporteEur, PagoBanco) VALUES (?, ?, 0, 1663.86, 10, False)"),
                 {donante, idParroquiaSanJuan});
        con.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, "
                                "Importe, ImporteEur, PagoBanco) VALUES (?, 0, ?, '0', '20250510', 1663.86, 10, False)"),
                 {con.LastInsertId(), recibos.SiguienteNumero(ReciboStore::Numeracion::Recibo, 2025)});
    }
    // One certificate per donor.
    ASSERT_EQ(recibos.GenerarCertificados(2025).nuevos, 2);

    anterior.Open();
    const auto idDe = [this](const char* sql) { return anterior.Query(QString::fromUtf8(sql), {}).value(0).toInt64(); };
    const qint64 organo = idDe("SELECT IDDonativo FROM Donativo WHERE Descripcion = 'Donación para el órgano'");
    const qint64 remesa = idDe("SELECT MIN(IDRemesa) FROM Remesa");
    const QString recibo = QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                          "Fecha, Importe, ImporteEur, PagoBanco) VALUES (?, ?, ?, ?, ?, 1000, 6.01, ?)");
    // Old receipts 1 and 2 of 2025 share certificate 1 and clash with numbers taken here. Receipt
    // 3 is free, but its certificate 2 clashes.
    anterior.Exec(recibo, {organo, 0, "202500000001", "202500000001", "20250301", false});
    anterior.Exec(recibo, {organo, 0, "202500000002", "202500000001", "20250401", false});
    anterior.Exec(recibo, {segundoDonativo, 0, "202500000003", "202500000002", "20250501", false});
    // A 2027 receipt numbered 90 in the old remittance. The series is then reserved up to 120 on
    // the old side.
    anterior.Exec(recibo, {organo, remesa, "202700000090", "0", "20270101", true});
    ReciboStore(anterior).ReservarHasta({ReciboStore::Numeracion::Recibo, 2027}, 120);
    anterior.Close();

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    ASSERT_EQ(a->mintPaso, 9) << pantalla().lastMessage().text.toStdString();

    // "x-1" here and "X1" in the old file are taken as one N.I.F.: a single person.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Padron WHERE DNI = 'x-1' OR DNI = 'X1'")),
              QStringList{"1"});
    // Traced: old certificate 1 becomes 3 for both receipts that shared it, and old certificate 2
    // becomes 4. Old receipts 1 and 2 become 4 and 5, while receipt 3 keeps its number. The
    // *Anterior columns keep the old numbers, empty where nothing changed.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT NumeroRecibo, NumCertificado, NumeroReciboAnterior, "
                                        "NumCertificadoAnterior FROM Recibo WHERE NumeroReciboAnterior <> '' OR "
                                        "NumCertificadoAnterior <> '' ORDER BY NumeroRecibo")),
              (QStringList{"202500000003|202500000004||202500000002",
                           "202500000004|202500000003|202500000001|202500000001",
                           "202500000005|202500000003|202500000002|202500000001"}));

    // A remittance of 2027 and the certificates of both years again.
    con.Execute(QStringLiteral("UPDATE Cuenta SET DC = '11' WHERE NumCuenta = '0123456789'"));
    const qint64 presentador = con.Query(QStringLiteral("SELECT MAX(IDPresentador) FROM Presentador"), {}).value(0).toInt64();
    {
        // The remittance row and the receipts Generar makes are written in one transaction.
        // Exactly one receipt is expected.
        db::Transaction escritura(con);
        con.Exec(QStringLiteral("INSERT INTO Remesa (CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) VALUES (?, "
                                "'20270301', 0, 0)"),
                 {presentador});
        EXPECT_EQ(RemesaStore(con).Generar(qint32(con.LastInsertId()), qint32(presentador), QStringLiteral("20270301"),
                                           2027)
                      .Recibos,
                  1);
        escritura.Commit();
    }
    // Nothing is left to certify in 2025, and one new receipt is certified in 2027.
    EXPECT_EQ(recibos.GenerarCertificados(2025).nuevos, 0);
    EXPECT_EQ(recibos.GenerarCertificados(2027).nuevos, 1);
    // The new 2027 receipt is 121, past the reservation of 120 carried over from the old file, and
    // the old 90 stays as it was.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT NumeroRecibo FROM Recibo WHERE Fecha LIKE '2027*' ORDER BY 1")),
              (QStringList{"202700000090", "202700000121"}));
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT NumeroRecibo FROM Recibo GROUP BY NumeroRecibo HAVING COUNT(*) > 1")),
              QStringList{});
    // A certificate number may cover several receipts, but only those of one donor and institution
    // pair.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT R.NumCertificado FROM Recibo AS R INNER JOIN Donativo AS D ON "
                                        "D.IDDonativo = R.CodDonativo WHERE R.NumCertificado NOT IN ('', '0') GROUP BY "
                                        "R.NumCertificado HAVING COUNT(DISTINCT D.CodPersonaDonativo & '|' & "
                                        "D.CodInstitucion) > 1")),
              QStringList{});

    const QStringList logs =
        QDir(carpeta.file(QStringLiteral("Log/Trasvase"))).entryList({QStringLiteral("NPV2000v1_Trasvase_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QString log = Leer(carpeta.file(QStringLiteral("Log/Trasvase/") + logs.first()));
    // The log records both renumberings in day/month/year form, the donor found by N.I.F., and the
    // count of such donors.
    for (const char* linea : {"Recibo 2025/000001 del 01/03/2025: ahora es el 2025/000004",
                              "Certificado 2025/000002: ahora es el 2025/000004",
                              "José María Núñez Peña, N.I.F. X1",
                              "1 donante estaba ya en la base de datos actual (mismo N.I.F.)"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linea))) << linea << "\n" << log.toStdString();
}

// Two rows of the old file with one N.I.F. are one donor: the second one's
// donations go to the person the first one brought, and the log never
// counts it among the donors the parish database already had.
TEST_F(TrasvaseVersionAnteriorTest, DosFilasConUnNifSonUnDonanteQueNoEstabaYaEnLaBase)
{
    anterior.Open();
    const auto idDe = [this](const char* sql) { return anterior.Query(QString::fromUtf8(sql), {}).value(0).toInt64(); };
    // Same N.I.F. as José María, in lower case, but under another name and with a donation of its
    // own.
    anterior.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, DNI) VALUES ('José M.', 'Núñez', 'x1')"),
                  {});
    const qint64 otro = anterior.LastInsertId();
    anterior.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"), {otro});
    anterior.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                                 "Descripcion, Importe, ImporteEur, PagoBanco) VALUES (?, ?, ?, 'Velas', 100, 0.6, "
                                 "False)"),
                  {otro, idDe("SELECT MIN(IDInstitucion) FROM Institucion"),
                   idDe("SELECT MIN(IDTipo_Donativo) FROM Tipo_Donativo")});
    anterior.Close();

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    ASSERT_EQ(a->mintPaso, 9) << pantalla().lastMessage().text.toStdString();

    // One person in all. The parish database started with none, and both old rows land on the
    // first.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT COUNT(*) FROM Padron")), QStringList{"1"});
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Descripcion FROM Donativo ORDER BY Descripcion")),
              (QStringList{"Campaña de Navidad", "Donación para el órgano", "Velas"}));
    const QStringList logs =
        QDir(carpeta.file(QStringLiteral("Log/Trasvase"))).entryList({QStringLiteral("NPV2000v1_Trasvase_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QString log = Leer(carpeta.file(QStringLiteral("Log/Trasvase/") + logs.first()));
    EXPECT_FALSE(log.contains(QStringLiteral("ya en la base de datos actual"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Donantes que ya estaban"))) << log.toStdString();
    // The person is counted once, among the donors the file brought.
    EXPECT_TRUE(log.contains(QStringLiteral("1 donantes, 1 cuentas bancarias"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("José M. Núñez tiene el N.I.F. x1, como José María Núñez Peña, "
                                            "trasvasado de este mismo archivo: es la misma persona")))
        << log.toStdString();
}

// An institution the old file names only by `Nombre` arrives with the type
// and the name its documents head with, and its cash receipt is headed so;
// a donor whose N.I.F. is a valid C.I.F. arrives as a legal person.
TEST_F(TrasvaseVersionAnteriorTest, LaInstitucionLlegaConSuEncabezadoYLaEmpresaComoPersonaJuridica)
{
    anterior.Open();
    const auto idDe = [this](const char* sql) { return anterior.Query(QString::fromUtf8(sql), {}).value(0).toInt64(); };
    // A name without surnames, whose DNI is a valid company code.
    anterior.Exec(QStringLiteral("INSERT INTO Padron (Nombre, DNI) VALUES ('Talleres Medina, S.L.', 'B12345674')"), {});
    const qint64 empresa = anterior.LastInsertId();
    anterior.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"), {empresa});
    anterior.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                                 "Descripcion, Importe, ImporteEur, PagoBanco) VALUES (?, ?, ?, 'Tejado', 1000, 6.01, "
                                 "False)"),
                  {empresa, idDe("SELECT MIN(IDInstitucion) FROM Institucion"),
                   idDe("SELECT MIN(IDTipo_Donativo) FROM Tipo_Donativo")});
    anterior.Close();

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    ASSERT_EQ(a->mintPaso, 9) << pantalla().lastMessage().text.toStdString();

    // Traced: "Parroquia de San Martín" splits at its first space into the type "Parroquia" and
    // the name "de San Martín".
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, InstitucionTipo, InstitucionNombre FROM Institucion WHERE "
                                        "Nombre IN ('Parroquia de San Martín', 'Cáritas de La Bañeza') ORDER BY "
                                        "Nombre")),
              (QStringList{"Cáritas de La Bañeza|Cáritas|de La Bañeza",
                           "Parroquia de San Martín|Parroquia|de San Martín"}));
    // The donor arrives as 1 and the company as 2, the legal person.
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Nombre, codTipoPersonaModelo182 FROM Padron ORDER BY Nombre")),
              (QStringList{"José María|1", "Talleres Medina, S.L.|2"}));

    const qint64 tejado = con.Query(QStringLiteral("SELECT IDDonativo FROM Donativo WHERE Descripcion = 'Tejado'"), {})
                              .value(0)
                              .toInt64();
    // A receipt with no remittance, so DeCaja can read it as a cash receipt for the company's
    // donation.
    con.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
                            "VALUES (?, 'C-1', '20261201', 1000, 6.01, False)"),
             {tejado});
    // The heading fields come from the institution the transfer made, and Persona_Entidad from the
    // company.
    const QList<ReciboImpresion> recibos = ReciboStore(con).DeCaja({qint32(con.LastInsertId())}, false);
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_EQ(std::tuple(recibos[0].InstitucionTipo, recibos[0].InstitucionNombre, recibos[0].Institucion_Poblacion,
                         recibos[0].Persona_Entidad),
              std::tuple(QStringLiteral("Parroquia"), QStringLiteral("de San Martín"), QStringLiteral("La Bañeza"),
                         true));
}

// The program killed at any point of the transfer leaves the parish
// database as it was, or with everything the transfer brings.
TEST_F(TrasvaseVersionAnteriorTest, ElTrasvaseMuertoEnCualquierPuntoNoDejaNadaAMedias)
{
    // The wizard is taken to its last page in the parent, so every child transfers with the same
    // collections; only the transfer itself runs in the child.
    HastaElUltimoPaso();
    const QString antes = Recuento(con);
    const QStringList estados = EstadosMatandoEnCadaCommit(
        con,
        [&](db::Connection& propia) { Trasvasar(propia); },
        [&] { return Recuento(con); });
    ASSERT_FALSE(estados.isEmpty());
    // The last state belongs to the run that was not killed: both donations and the receipt
    // arrived.
    EXPECT_TRUE(estados.last().contains(QStringLiteral("Donativo=2 Recibo=1"))) << estados.last().toStdString();
    // Every killed run must leave the counts as before, because a part committed on its own would
    // change them.
    for (qsizetype i = 0; i + 1 < estados.size(); ++i)
        EXPECT_EQ(estados[i], antes) << "killed at commit " << i + 1;
}

// Killed while SQLite writes the transfer's commit into the parish file: the
// next start finds nothing to ask about, and the database as it was.
TEST_F(TrasvaseVersionAnteriorTest, ElTrasvaseMuertoMientrasSeEscribeNoDejaNadaAMedias)
{
    HastaElUltimoPaso();
    const QString antes = Recuento(con);
    const QStringList estados = EstadosMatandoAlEscribir(
        con,
        [&](db::Connection& propia) { Trasvasar(propia); },
        [&] { return Recuento(con); });
    // At least one kill plus the whole run.
    ASSERT_GE(estados.size(), 2);
    EXPECT_TRUE(estados.last().contains(QStringLiteral("Donativo=2 Recibo=1"))) << estados.last().toStdString();
    for (qsizetype i = 0; i + 1 < estados.size(); ++i)
        EXPECT_EQ(estados[i], antes) << "kill " << i + 1;
}

// "Cancelar" pressed while the transfer runs stops it at its next progress
// report, before any part or after several: nothing came over, the user is
// told, no log is left, the wizard closes, and the file can be transferred
// afterwards.
TEST_F(TrasvaseVersionAnteriorTest, UnTrasvaseCanceladoNoDejaNada)
{
    const QString antes = Recuento(con);
    // Cancels at the first progress report, and in a second round at the ninth.
    for (const int informe : {1, 9}) {
        SCOPED_TRACE(informe);
        HastaElUltimoPaso();
        // Read before Finalizar, so `n == base + informe` holds on the informe-th DoEvents call
        // after the transfer starts.
        const int base = pantalla().doEventsCount();
        pantalla().setAtDoEvents([&](int n) {
            if (n == base + informe)
                a->cmdImportar_Click(1);
        });
        // Answers the message that reports the cancellation.
        pantalla().queueAnswer(ui::vbOK);
        Finalizar();
        // Cleared so the next round and the final run are not cancelled.
        pantalla().setAtDoEvents({});

        EXPECT_EQ(Recuento(con), antes);
        // The wizard has closed itself.
        EXPECT_TRUE(a->Descargado());
        EXPECT_EQ(pantalla().lastMessage().text,
                  QStringLiteral("¡Se ha cancelado el trasvase de la base de datos de Norvia Parvanta 2000 "
                                 "v1!\r\n\r\nNo se ha trasvasado ningún dato: la base de datos actual está como "
                                 "estaba antes del trasvase."));
        EXPECT_TRUE(QDir(carpeta.path() + QStringLiteral("/Log/Trasvase"))
                        .entryList({QStringLiteral("NPV2000v1_Trasvase_*")}, QDir::Files)
                        .isEmpty());
    }
    // After both cancellations, the same file still comes over and changes the counts.
    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    EXPECT_NE(Recuento(con), antes);
}

// The same file transferred again is refused by the check, saying when it
// came over; a second wizard that passed its check before the first
// transfer ended is refused by the transfer itself. Nothing is doubled.
TEST_F(TrasvaseVersionAnteriorTest, UnSegundoTrasvaseSeRechazaDiciendoCuandoSeHizo)
{
    HastaElUltimoPaso();
    // The first wizard, already past its check, is set aside. A second one then passes its own
    // check, because nothing has been transferred yet.
    std::unique_ptr<AsistenteImportar> otro = std::move(a);
    HastaElUltimoPaso();
    // The first wizard goes back into `a` and finishes the transfer.
    std::swap(a, otro);
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    const QString trasElPrimero = Recuento(con);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString yaSeTrasvaso = QStringLiteral("Sus datos ya se trasvasaron el %1 ").arg(hoy);

    // The second wizard, still on page 8, now tries.
    std::swap(a, otro);
    // Two OKs, one for the add-in's refusal and one for the wizard's closing message.
    pantalla().queueAnswers({ui::vbOK, ui::vbOK});
    Finalizar();
    const auto mensajes = pantalla().messages();
    ASSERT_GE(mensajes.size(), 2);
    EXPECT_TRUE(mensajes[mensajes.size() - 2].text.contains(yaSeTrasvaso))
        << mensajes[mensajes.size() - 2].text.toStdString();
    EXPECT_TRUE(mensajes.last().text.contains(QStringLiteral("no se ha podido realizar")))
        << mensajes.last().text.toStdString();
    EXPECT_EQ(Recuento(con), trasElPrimero);

    pantalla().queueAnswer(ui::vbOK);
    // A new wizard is now refused at the check, with the same date and with the institution that
    // is already there.
    Comprobar();
    EXPECT_EQ(a->mintPaso, 0);
    const QString texto = pantalla().lastMessage().text;
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("¡No se puede importar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n") + yaSeTrasvaso))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(
        QStringLiteral(" desde '%1': la institución «Parroquia de San Martín» está en la base de datos actual como "
                       "«Parroquia de San Martín». Un segundo trasvase duplicaría sus donantes y sus donativos.")
            .arg(rutaAnterior)))
        << texto.toStdString();
    EXPECT_EQ(Recuento(con), trasElPrimero);
}

// The transfer copies what the check's collections select, nothing else.
TEST_F(TrasvaseVersionAnteriorTest, ElTrasvaseSoloLlevaLoQueLasColeccionesSeleccionan)
{
    HastaElUltimoPaso();
    bool quitado = false;
    // mcol[6] must hold the Donativo selection. Removing segundoDonativo's id from it has to keep
    // that donation out, though the check chose it.
    for (const std::shared_ptr<void>& elemento : a->mcol[6]) {
        auto* seleccion = static_cast<addins::trasvase_version_anterior::SeleccionTrasvase*>(elemento.get());
        ASSERT_EQ(seleccion->tabla, QStringLiteral("Donativo"));
        quitado = seleccion->ids.remove(segundoDonativo);
    }
    ASSERT_TRUE(quitado);
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Descripcion FROM Donativo")),
              QStringList{"Donación para el órgano"});
}

// A part that fails undoes the whole transfer, and both the add-in and the
// wizard say that nothing came over.
TEST_F(TrasvaseVersionAnteriorTest, UnaParteQueFallaDeshaceTodoElTrasvaseYSeDice)
{
    HastaElUltimoPaso();
    const QString antes = Recuento(con);
    // Without Remesa, the part "Recibos y remesas" fails. Recuento does not count Remesa, so the
    // comparison below still runs.
    con.Execute(QStringLiteral("DROP TABLE Remesa"));
    pantalla().queueAnswers({ui::vbOK, ui::vbOK});
    Finalizar();
    const auto mensajes = pantalla().messages();
    ASSERT_GE(mensajes.size(), 2);
    const auto aviso = mensajes[mensajes.size() - 2];
    EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("¡No se ha podido trasvasar la base de datos de Norvia Parvanta "
                                                     "2000 v1!\r\n\r\nRecibos y remesas: ")))
        << aviso.text.toStdString();
    EXPECT_TRUE(aviso.text.endsWith(QStringLiteral("No se ha trasvasado ningún dato: la base de datos actual está "
                                                   "como estaba antes del trasvase.")))
        << aviso.text.toStdString();
    // The add-in's message is a warning, followed by the wizard's own.
    EXPECT_EQ(aviso.icon, ui::vbExclamation);
    EXPECT_TRUE(mensajes.last().text.contains(QStringLiteral("no se ha podido realizar")))
        << mensajes.last().text.toStdString();
    EXPECT_EQ(Recuento(con), antes);
}

// A row the parish database cannot hold is left out alone, with what
// hangs from it; the rest of its part comes over.
TEST_F(TrasvaseVersionAnteriorTest, UnaFilaQueNoCabeSeQuedaFueraConLoQueDependeDeElla)
{
    anterior.Open();
    // The old column is widened so a 60-character name fits there. The parish column cannot take
    // it, so this row is refused.
    anterior.Execute(QStringLiteral("ALTER TABLE Padron ALTER COLUMN Nombre NVARCHAR(100)"));
    anterior.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido) VALUES (?, ?)"),
                  {QString(60, QLatin1Char('n')), QStringLiteral("Largo")});
    const qint64 largo = anterior.LastInsertId();
    anterior.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"), {largo});
    // A donation hanging from the refused person, so it is left out with that person.
    anterior.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                                 "Descripcion) VALUES (?, 1, 1, ?)"),
                  {largo, QStringLiteral("Del nombre largo")});
    anterior.Close();

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT PrimerApellido FROM Padron INNER JOIN Padron_TipoPersona ON "
                                        "CodPadron = IDPadron")),
              QStringList{"Núñez"});
    // Only José María's link remains.
    EXPECT_EQ(Cuenta(con, "Padron_TipoPersona"), 1) << "nothing of the refused row stays";
    // The two original donations. The donation "Del nombre largo" is not among them.
    EXPECT_EQ(Cuenta(con, "Donativo"), 2);
    const QStringList logs =
        QDir(carpeta.file(QStringLiteral("Log/Trasvase"))).entryList({QStringLiteral("NPV2000v1_Trasvase_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QString log = Leer(carpeta.file(QStringLiteral("Log/Trasvase/") + logs.first()));
    EXPECT_TRUE(log.contains(QStringLiteral("Padron %1: no se ha trasvasado: ").arg(largo))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(": su donante o su institución no se han trasvasado")))
        << log.toStdString();
}

// A row left out takes with it the town it made: the next donor of that
// old town makes it again rather than pointing at a town that is gone.
TEST_F(TrasvaseVersionAnteriorTest, UnaFilaQueNoCabeNoDejaReferenciasALoQueSeDeshizo)
{
    anterior.Open();
    anterior.Execute(QStringLiteral("ALTER TABLE Padron ALTER COLUMN Nombre NVARCHAR(100)"));
    const qint64 leon =
        anterior.Query(QStringLiteral("SELECT IDProvincia FROM Provincia WHERE Nombre = ?"), {QStringLiteral("León")})
            .value(0)
            .toInt64();
    anterior.Exec(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES (?, ?)"),
                  {QStringLiteral("Valderas"), leon});
    const qint64 valderas = anterior.LastInsertId();
    // Two donors of the new town Valderas, the long name first. The town is made for that donor
    // and undone with it, so Ana must make it again.
    for (const QString& nombre : {QString(60, QLatin1Char('n')), QStringLiteral("Ana")}) {
        anterior.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, CodMunicipio) VALUES (?, ?, ?)"),
                      {nombre, QStringLiteral("Valderas"), valderas});
        anterior.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"),
                      {anterior.LastInsertId()});
    }
    anterior.Close();

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Padron.Nombre, Municipio.Nombre, Provincia.Nombre FROM (Padron INNER "
                                        "JOIN Municipio ON CodMunicipio = IDMunicipio) INNER JOIN Provincia ON "
                                        "CodProvincia = IDProvincia WHERE PrimerApellido = 'Valderas'")),
              QStringList{"Ana|Valderas|León"});
}

// A file the transfer cannot take is told, and the wizard goes back to its
// first page: a newer version, tables missing, the database the program
// has open, another password.
TEST_F(TrasvaseVersionAnteriorTest, UnaBaseQueNoSePuedeTrasvasarSeExplica)
{
    // One way the check must refuse a file: how to spoil the old file and the text expected after
    // the common heading.
    struct Caso {
        const char* nombre;
        std::function<void(TrasvaseVersionAnteriorTest&)> preparar;
        QString explicacion;
    };
    const QList<Caso> casos = {
        {"versión posterior",
         [](TrasvaseVersionAnteriorTest& t) { t.anterior.Execute(QStringLiteral("UPDATE Informacion SET Version = '2.10.0'")); },
         QStringLiteral("La base de datos '%1' es de la versión 2.10.0, posterior a la de la base de datos actual "
                        "(2.2.0).")},
        {"sin tabla",
         [](TrasvaseVersionAnteriorTest& t) { t.anterior.Execute(QStringLiteral("DROP TABLE Remesa")); },
         QStringLiteral("A la base de datos '%1' le faltan tablas o columnas de Norvia Parvanta 2000: Remesa.")},
        {"sin columna",
         [](TrasvaseVersionAnteriorTest& t) {
             t.anterior.Execute(QStringLiteral("ALTER TABLE Cuenta DROP COLUMN NumCuenta"));
         },
         QStringLiteral("A la base de datos '%1' le faltan tablas o columnas de Norvia Parvanta 2000: Cuenta "
                        "(NumCuenta).")},
        {"otra contraseña",
         [](TrasvaseVersionAnteriorTest& t) { db::SetDatabasePassword(t.anterior, QStringLiteral("otra")); },
         QStringLiteral("No se ha podido abrir la base de datos '%1': ")},
        {"una institución que ya está",
         [](TrasvaseVersionAnteriorTest& t) {
             t.anterior.Exec(QStringLiteral("UPDATE Institucion SET Nombre = ? WHERE Nombre = ?"),
                             {QStringLiteral("Cáritas"), QStringLiteral("Cáritas de La Bañeza")});
         },
         QStringLiteral("La base de datos actual ya tiene una institución «Cáritas». El trasvase la duplicaría, con "
                        "sus donantes y sus donativos; si es otra institución, cámbiele antes el nombre.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from a freshly built old file, so one case's change does not reach the
        // next.
        QFile::remove(rutaAnterior);
        CrearBaseAnterior();
        anterior.Open();
        caso.preparar(*this);
        anterior.Close();
        pantalla().queueAnswer(ui::vbOK);
        Comprobar();
        EXPECT_EQ(a->mintPaso, 0);
        EXPECT_TRUE(pantalla().lastMessage().text.startsWith(
            QStringLiteral("¡No se puede importar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n") +
            (caso.explicacion.contains(QStringLiteral("%1")) ? caso.explicacion.arg(rutaAnterior) : caso.explicacion)))
            << pantalla().lastMessage().text.toStdString();
    }

    // The program's own database, chosen as the previous version's.
    pantalla().queueAnswer(ui::vbOK);
    // The program's own folder is given as the old database's folder.
    Abrir();
    PasarPagina0(1);
    a->txtPath.Text = carpeta.path();
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    Siguiente();
    Siguiente();
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_TRUE(pantalla().lastMessage().text.contains(QStringLiteral("no se puede trasvasar sobre sí misma")))
        << pantalla().lastMessage().text.toStdString();
    // Nothing was written.
    EXPECT_EQ(Cuenta(con, "Donativo"), 0);
}

// The previous version killed while it wrote a commit into its file: the
// check and the transfer read the file as it was before that commit,
// undone on a copy with its journal; the file and its journal stay as they
// are (the previous version's folder may be read-only).
TEST_F(TrasvaseVersionAnteriorTest, UnaBaseAnteriorConUnCambioCortadoSeLeeComoEraSinTocarla)
{
    // The child opens the old file and arms a kill at write 3 of the commit. It then inserts 2000
    // rows in one transaction, so the commit is cut part way and leaves the journal behind.
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            testsupport::muerte_al_escribir::Instalar();
            anterior.Open();
            testsupport::muerte_al_escribir::ArmarAlConfirmar(anterior.handle(), 3);
            db::Transaction t(anterior);
            for (int n = 0; n < 2000; ++n)
                anterior.Exec(QStringLiteral("INSERT INTO Tipo_Donativo (Descripcion) VALUES (?)"),
                              {QStringLiteral("Tipo añadido %1").arg(n)});
            t.Commit();
        },
        60);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    const QString diario = db::JournalOf(rutaAnterior);
    ASSERT_TRUE(QFileInfo::exists(diario));
    // Fingerprints of both files taken before the wizard runs.
    const QByteArray bytesArchivo = testsupport::Huella(rutaAnterior);
    const QByteArray bytesDiario = testsupport::Huella(diario);

    HastaElUltimoPaso();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();

    EXPECT_EQ(a->mintPaso, 9);
    EXPECT_TRUE(Recuento(con).contains(QStringLiteral("Donativo=2 Recibo=1"))) << Recuento(con).toStdString();
    // Neither the file nor its journal changed: the rollback was done on a copy.
    EXPECT_EQ(testsupport::Huella(rutaAnterior), bytesArchivo);
    EXPECT_EQ(testsupport::Huella(diario), bytesDiario);
}

// The same database as the previous version left it on Windows, a Jet file,
// whatever its password: the check and the transfer run as on our own file,
// through a copy, and the file itself is never written.
TEST_F(TrasvaseVersionAnteriorTest, UnaBaseJetSeCompruebaYSeTrasvasaIgual)
{
    anterior.Open();
    // The tables of our own old file, filtered by EsTablaRecuentoCenso, are rewritten as a Jet
    // file with another password in place of the original.
    const std::vector<testsupport::JetTable> tablas = testsupport::JetTablesOf(anterior, EsTablaRecuentoCenso);
    anterior.Close();
    QFile::remove(rutaAnterior);
    testsupport::JetFileOptions opciones;
    opciones.password = QStringLiteral("Clave de la v1");
    testsupport::WriteJetFile(rutaAnterior, tablas, opciones);
    // Bytes kept to show the transfer never writes the file.
    const QByteArray antes = [&] {
        QFile f(rutaAnterior);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    Comprobar();
    ASSERT_EQ(a->mintPaso, 6);
    // The same four incidents as on our own file.
    EXPECT_TRUE(a->txtIncidencias.Text.contains(QStringLiteral("* Incidencias: 4.")))
        << a->txtIncidencias.Text.toStdString();
    Siguiente();
    Completar();
    pantalla().queueAnswer(ui::vbNo);
    Finalizar();
    ASSERT_EQ(a->mintPaso, 9);
    EXPECT_EQ(Filas(con, QStringLiteral("SELECT Donativo.Descripcion, Padron.Nombre FROM Donativo INNER JOIN Padron ON "
                                        "CodPersonaDonativo = IDPadron ORDER BY Donativo.Descripcion")),
              (QStringList{"Campaña de Navidad|José María", "Donación para el órgano|José María"}));
    EXPECT_EQ(Cuenta(con, "Recibo"), 1);
    const QStringList logs =
        QDir(carpeta.file(QStringLiteral("Log/Trasvase"))).entryList({QStringLiteral("NPV2000v1_Trasvase_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(Leer(carpeta.file(QStringLiteral("Log/Trasvase/") + logs.first()))
                    .contains(QStringLiteral("Base de datos: %1 (versión 2.1.0)").arg(rutaAnterior)));

    QFile despues(rutaAnterior);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_TRUE(despues.readAll() == antes);
    // Nothing is left beside the file, hidden files included: no copy, journal or lock.
    EXPECT_EQ(QDir(origen.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(rutaAnterior).fileName()});

    // A cut Jet file is told as the folder holding no usable database.
    QFile::resize(rutaAnterior, antes.size() / 2);
    pantalla().queueAnswer(ui::vbOK);
    // The file was cut to half its size just above; the check now sends the wizard back to page 0.
    Comprobar();
    EXPECT_EQ(a->mintPaso, 0);
    EXPECT_TRUE(pantalla().lastMessage().text.contains(
        QStringLiteral("No se ha podido leer la base de datos '%1': La base de datos de Microsoft Access").arg(rutaAnterior)))
        << pantalla().lastMessage().text.toStdString();
}
