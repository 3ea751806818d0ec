// Certificate and receipt numbers across a restore and a repair: a number
// handed out after the backup is never handed out again, the restore names
// those numbers before it replaces anything, and says so when the live data
// cannot be read.

#include "EntornoMantenimiento.h"

#include "maintenance/MantenimientoComun.h"
#include "maintenance/NumeracionRecuperada.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/pvapi/BaseApartada.h"
#include "platform/pvapi/cCPassword.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/ReciboStore.h"
#include "support/Huella.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testsupport::scriptedUi;
using N = ReciboStore::Numeracion;

// María gives to the sanctuary (1) and the cathedral (2): receipts of 2024,
// and a cash donation of 2026 at the sanctuary; Pedro gives to the sanctuary.
void Donantes(db::Connection& con)
{
    for (const char* sql : {
             "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Santuario')",
             "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
             "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (5, 'María', 'Ruiz')",
             "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (7, 'Pedro', 'Gil')",
             "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (20, 5, 1)",
             "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (21, 5, 2)",
             "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (22, 7, 1)",
             "INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, NumCertificado) VALUES (100, 20, '20240105', '0')",
             "INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, NumCertificado) VALUES (101, 21, '20240106', '0')",
         })
        con.Execute(QString::fromUtf8(sql));
}

// A cash receipt of 2026 for donation `donativo`, numbered as the record
// dialog numbers it; its number.
QString ReciboDeCaja(db::Connection& con, int donativo)
{
    const QString numero = ReciboStore(con).SiguienteNumero(N::Recibo, 2026);
    con.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, NumCertificado) "
                            "VALUES (?, ?, '20260301', '0')"),
             {donativo, numero});
    return numero;
}

QStringList Filas(db::Connection& con, const QString& sql)
{
    QStringList filas;
    for (db::Recordset rs = con.Execute(sql); !rs.isEOF(); rs.MoveNext())
        filas << rs.value(0).toString();
    return filas;
}

// Backup; María's two certificates and a cash receipt issued; the restore,
// refused at the question that names them, changes nothing; accepted, it
// brings the backup back, and Pedro's certificate and the next cash receipt
// take numbers past María's, which she holds on paper.
TEST(NumeracionRecuperada, LoEmitidoTrasLaCopiaSeNombraYSusNumerosNoSeRepiten)
{
    EntornoMantenimiento e;
    Donantes(e.conLocal);
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);

    ASSERT_EQ(ReciboStore(e.conLocal).GenerarCertificados(2024).nuevos, 2);
    ASSERT_EQ(ReciboDeCaja(e.conLocal, 20), QStringLiteral("202600000001"));
    const QList<QByteArray> emitidos = e.HuellasDatos();

    scriptedUi().queueAnswers({ui::vbYes, ui::vbNo});
    EXPECT_FALSE(e.Restaurar(archivo));
    const QString aviso = scriptedUi().lastMessage().text;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("¡Después de esta copia de seguridad se emitieron 2 certificados de "
                                                "donativos (2024/000001 y 2024/000002) y 1 recibo (2026/000001)!")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("No estarán en los datos recuperados"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("¿Desea recuperar la copia de seguridad de todos modos?")));
    EXPECT_EQ(e.HuellasDatos(), emitidos) << "refused at the question: nothing changed";

    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(Filas(e.conLocal, QStringLiteral("SELECT NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));

    // María gets again the numbers she holds; Pedro's is new.
    e.conLocal.Execute(
        QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, NumCertificado) VALUES (102, 22, '20240301', '0')"));
    const CertificadosGenerados otraVez = ReciboStore(e.conLocal).GenerarCertificados(2024);
    EXPECT_EQ(otraVez.nuevos, 1);
    EXPECT_EQ(otraVez.devueltos, 2);
    EXPECT_EQ(Filas(e.conLocal, QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("100|202400000001"), QStringLiteral("101|202400000002"),
                           QStringLiteral("102|202400000003")}));
    EXPECT_EQ(ReciboDeCaja(e.conLocal, 22), QStringLiteral("202600000002"));

    // A second restore of the same backup: the question names what the
    // data it replaces holds, each number once (2026/000001 went with the
    // first restore: there is a gap), and nothing is handed out again.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    const QString segunda = scriptedUi().messages().at(scriptedUi().messages().size() - 2).text;
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("¡Después de esta copia de seguridad se emitieron 3 certificados de "
                                                  "donativos (del 2024/000001 al 2024/000003) y 1 recibo "
                                                  "(2026/000002)!")))
        << segunda.toStdString();
    EXPECT_EQ(ReciboDeCaja(e.conLocal, 22), QStringLiteral("202600000003"));
}

// Live data that cannot be read (a damaged page under the receipts): the
// restore says so before it goes on, and a No leaves the files as they were.
TEST(NumeracionRecuperada, SinPoderLeerLosDatosActualesLoDiceAntesDeSeguir)
{
    EntornoMantenimiento e;
    Donantes(e.conLocal);
    const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.RealizarCopia(archivo);
    // The pages the receipts (rows and indexes) grow into are written over.
    const qint64 pagina = e.conLocal.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
    const qint64 antesDeCrecer = e.conLocal.Execute(QStringLiteral("PRAGMA page_count")).value(0).toInt64();
    e.conLocal.BeginTrans();
    for (int i = 0; i < 2000; ++i)
        e.conLocal.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha) VALUES (20, ?, '20250101')"),
                        {ReciboStore::NumeroGenerado(2025, i + 1)});
    e.conLocal.CommitTrans();
    const qint64 paginas = e.conLocal.Execute(QStringLiteral("PRAGMA page_count")).value(0).toInt64();
    ASSERT_GT(paginas, antesDeCrecer + 4);
    e.conLocal.Close();
    {
        QFile f(e.carpeta.file(QStringLiteral("Duzediv.mdb")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(antesDeCrecer * pagina));
        f.write(QByteArray(int((paginas - antesDeCrecer) * pagina), char(0x5A)));
    }
    e.conLocal.Open();
    const QList<QByteArray> antes = e.HuellasDatos();

    scriptedUi().queueAnswers({ui::vbYes, ui::vbNo});
    EXPECT_FALSE(e.Restaurar(archivo));
    const QString aviso = scriptedUi().lastMessage().text;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!")))
        << aviso.toStdString();
    // Nothing else the program keeps says more: told plainly, no advice to
    // check what it offers no way to check.
    EXPECT_TRUE(aviso.contains(QStringLiteral("ningún otro archivo que guarda el programa lo dice")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("Compruebe")));
    EXPECT_EQ(e.HuellasDatos(), antes);
}

// A repair compacts the file: the numbers handed out to receipts since
// deleted stay handed out.
TEST(NumeracionRecuperada, LaReparacionNoDevuelveNumerosDados)
{
    EntornoMantenimiento e;
    Donantes(e.conLocal);
    ASSERT_EQ(ReciboDeCaja(e.conLocal, 20), QStringLiteral("202600000001"));
    ASSERT_EQ(ReciboStore(e.conLocal).GenerarCertificados(2024).nuevos, 2);
    e.conLocal.Execute(QStringLiteral("DELETE FROM Recibo"));
    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("Las bases de datos se han reparado y compactado correctamente."));
    EXPECT_EQ(ReciboDeCaja(e.conLocal, 20), QStringLiteral("202600000002"));
    EXPECT_EQ(ReciboStore(e.conLocal).SiguienteNumero(N::Certificado, 2024), QStringLiteral("202400000003"));
}

// The ways a backup comes back, each after certificates, a cash receipt and
// a remittance were handed out since it was made: María's two certificates
// (sanctuary, cathedral) and Pedro's, printed; then, on the restored data,
// Pedro's gift typed again, a new donor's, and Ctrl+N, Ctrl+Q and Ctrl+M. No
// number is handed out twice, and a donor gets again the number printed on
// the certificate he holds.
enum class Camino { Menu, ArranqueDanado, TrasReparar, MasAntiguaTrasOtra, RecibosIlegibles, NadaLegible };

// A page of the file overwritten with garbage, the file closed.
void Basura(const QString& ruta, qint64 desde, qint64 bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(desde));
    f.write(QByteArray(int(bytes), char(0x5A)));
}

qint64 Pragma(db::Connection& con, const char* pragma)
{
    return con.Execute(QStringLiteral("PRAGMA %1").arg(QString::fromLatin1(pragma))).value(0).toInt64();
}

// Ctrl+M: a remittance, numbered by its key.
qint64 Remesa(db::Connection& con)
{
    con.Execute(QStringLiteral("INSERT INTO Remesa (CodPresentador, Fecha) VALUES (0, '20260310')"));
    return con.Execute(QStringLiteral("SELECT MAX(IDRemesa) FROM Remesa")).value(0).toInt64();
}

// The certificates of the year, printed.
void Imprimir(db::Connection& con)
{
    CertificadosReemitidos registro(con);
    const auto eventos = registro.Leer();
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QList<CertificadosReemitidos::Entrega> entregas;
    for (db::Recordset rs = con.Execute(QStringLiteral(
             "SELECT DISTINCT Recibo.NumCertificado, Donativo.CodPersonaDonativo, Donativo.CodInstitucion FROM Recibo "
             "INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo WHERE Recibo.NumCertificado <> '0'"));
         !rs.isEOF(); rs.MoveNext()) {
        const QString clave =
            CertificadosReemitidos::Clave(rs.value(0).toString(), rs.value(1).toInt64(), rs.value(2).toInt64());
        entregas.append({clave, CertificadosReemitidos::EstadoAl(eventos.value(clave), hoy).cambios, hoy,
                         rs.value(0).toString().left(4).toInt(), 0, 0, {}});
    }
    registro.AnotarEntregados(entregas);
}

// The certificate number of donor `donante`'s receipts at `institucion`.
QString Certificado(db::Connection& con, int donante, int institucion)
{
    return con
        .Query(QStringLiteral("SELECT MAX(Recibo.NumCertificado) FROM Recibo INNER JOIN Donativo ON Recibo.CodDonativo "
                              "= Donativo.IDDonativo WHERE Donativo.CodPersonaDonativo = ? AND Donativo.CodInstitucion "
                              "= ?"),
               {donante, institucion})
        .value(0)
        .toString();
}

// A donor and a 2024 gift to the sanctuary, keys given by the database; the
// donor's key.
qint64 DonanteNuevo(db::Connection& con, const QString& nombre)
{
    con.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido) VALUES (?, 'Nuevo')"), {nombre});
    const qint64 id = con.Execute(QStringLiteral("SELECT MAX(IDPadron) FROM Padron")).value(0).toInt64();
    con.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion) VALUES (?, 1)"), {id});
    const qint64 donativo = con.Execute(QStringLiteral("SELECT MAX(IDDonativo) FROM Donativo")).value(0).toInt64();
    con.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, Fecha, NumCertificado) VALUES (?, '20240401', '0')"),
             {donativo});
    return id;
}

TEST(NumeracionRecuperada, CadaCaminoDeRecuperacionSigueLaNumeracion)
{
    struct Caso {
        Camino camino;
        const char* nombre;
        // After the restore: the new donor's certificate, the cash receipt
        // and the remittance.
        const char* nuevo;
        const char* recibo;
        qint64 remesa;
        // The certificates issued again: María's at the sanctuary, whose
        // total changed; with unreadable receipts too, since the records of
        // the prints keep each paper's total.
        int reemitidos;
    };
    const Caso casos[] = {
        {Camino::Menu, "menú", "202400000004", "202600000002", 2, 1},
        {Camino::ArranqueDanado, "daño al iniciar", "202400000004", "202600000002", 2, 1},
        {Camino::TrasReparar, "tras reparar", "202400000004", "202600000002", 2, 1},
        {Camino::MasAntiguaTrasOtra, "una más antigua tras otra", "202400000005", "202600000003", 3, 1},
        {Camino::RecibosIlegibles, "recibos ilegibles", "202400000004", "202600000002", 2, 1},
        {Camino::NadaLegible, "nada legible", "202400000004", "202600000002", 2, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        scriptedUi().reset();
        db::DamagedDatabases::ForgetAll();
        EntornoMantenimiento e;
        Donantes(e.conLocal);
        const QString ruta = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
        const QString b0 = e.fuera.filePath(QStringLiteral("B0.copiabd"));
        scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(b0);

        e.conLocal.Execute(QStringLiteral(
            "INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, NumCertificado) VALUES (102, 22, '20240301', '0')"));
        ASSERT_EQ(ReciboStore(e.conLocal).GenerarCertificados(2024).nuevos, 3);
        Imprimir(e.conLocal);
        ASSERT_EQ(ReciboDeCaja(e.conLocal, 20), QStringLiteral("202600000001"));
        ASSERT_EQ(Remesa(e.conLocal), 1);
        const QByteArray contabilidad = e.Huella(QStringLiteral("Contabilidad.mdb"));

        ColeccionConexiones col = e.Conexiones();
        std::optional<BaseApartada> apartada;
        switch (caso.camino) {
        case Camino::Menu:
            break;
        case Camino::ArranqueDanado: {
            // As the start does with a damaged Informacion: the file set
            // aside, an empty database under its name.
            const qint64 pagina = Pragma(e.conLocal, "page_size");
            const qint64 raiz = e.conLocal.Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = "
                                                                  "'Informacion'"))
                                    .value(0)
                                    .toInt64();
            const QString cadena = e.conLocal.ConnectionString();
            e.conLocal.Close();
            Basura(ruta, (raiz - 1) * pagina, pagina);
            apartada.emplace(BaseApartada::Apartar(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
            e.conLocal.Open(cadena);
            col.Item(QStringLiteral("1"))->Danada = true;
            break;
        }
        case Camino::TrasReparar:
            scriptedUi().queueAnswer(ui::vbOK);
            e.Reparar();
            break;
        case Camino::MasAntiguaTrasOtra: {
            const QString b1 = e.fuera.filePath(QStringLiteral("B1.copiabd"));
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            DonanteNuevo(e.conLocal, QStringLiteral("Juan"));
            ASSERT_EQ(ReciboStore(e.conLocal).GenerarCertificados(2024).nuevos, 1);
            Imprimir(e.conLocal);
            ASSERT_EQ(ReciboDeCaja(e.conLocal, 20), QStringLiteral("202600000002"));
            ASSERT_EQ(Remesa(e.conLocal), 2);
            scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
            ASSERT_TRUE(e.Restaurar(b1));
            break;
        }
        case Camino::RecibosIlegibles: {
            // The pages the receipts grow into, written over: the receipts
            // (rows and indexes) cannot be read, the small tables before
            // them can.
            const qint64 pagina = Pragma(e.conLocal, "page_size");
            const qint64 antes = Pragma(e.conLocal, "page_count");
            e.conLocal.BeginTrans();
            for (int i = 0; i < 2000; ++i)
                e.conLocal.Execute(QStringLiteral(
                    "INSERT INTO Recibo (CodDonativo, Fecha, NumCertificado) VALUES (20, '20250101', '0')"));
            e.conLocal.CommitTrans();
            const qint64 despues = Pragma(e.conLocal, "page_count");
            e.conLocal.Close();
            Basura(ruta, antes * pagina, (despues - antes) * pagina);
            e.conLocal.Open();
            break;
        }
        case Camino::NadaLegible: {
            // A newer backup kept in "CopiasBD"; every page of the file but
            // the first written over, found so at start and set aside: the
            // empty database under its name holds nothing either.
            QDir().mkpath(mantenimiento::CarpetaCopias());
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(QDir(mantenimiento::CarpetaCopias()).filePath(QStringLiteral("B1.copiabd")));
            const qint64 pagina = Pragma(e.conLocal, "page_size");
            const qint64 paginas = Pragma(e.conLocal, "page_count");
            const QString cadena = e.conLocal.ConnectionString();
            e.conLocal.Close();
            Basura(ruta, pagina, (paginas - 1) * pagina);
            apartada.emplace(BaseApartada::Apartar(ruta, PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
            e.conLocal.Open(cadena);
            col.Item(QStringLiteral("1"))->Danada = true;
            break;
        }
        }

        scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
        e.dialogos->archivoExistente = b0;
        ASSERT_TRUE(e.mantenimiento->RestaurarCopiaSeg(col, e.compresor, e.info, {}))
            << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(
            QStringLiteral("La copia de seguridad se ha recuperado correctamente.")))
            << scriptedUi().lastMessage().text.toStdString();
        const QString numeros = scriptedUi().messages().at(scriptedUi().messages().size() - 2).text;
        EXPECT_FALSE(numeros.contains(QStringLiteral("Compruebe"))) << numeros.toStdString();
        if (caso.camino == Camino::NadaLegible) {
            EXPECT_TRUE(numeros.contains(QStringLiteral("seguirán después de los más altos que constan en los archivos "
                                                        "que guarda el programa (la copia de seguridad 'B1.copiabd'): "
                                                        "los certificados de donativos de 2024 hasta el 2024/000003 y "
                                                        "los recibos de 2026 hasta el 2026/000001.")))
                << numeros.toStdString();
        }
        if (caso.camino == Camino::RecibosIlegibles) {
            EXPECT_TRUE(numeros.contains(QStringLiteral("pero sí hasta qué número se dieron: los certificados de "
                                                        "donativos de 2024 hasta el 2024/000003 y los recibos de 2026 "
                                                        "hasta el 2026/000001.")))
                << numeros.toStdString();
        }
        if (caso.camino == Camino::ArranqueDanado) {
            // The sound accounting file is as it was; the damaged one is
            // the only one brought back.
            EXPECT_EQ(e.Huella(QStringLiteral("Contabilidad.mdb")), contabilidad);
            EXPECT_TRUE(numeros.startsWith(QStringLiteral("¡Después de esta copia de seguridad se emitieron 3 "
                                                          "certificados de donativos (del 2024/000001 al 2024/000003) "
                                                          "y 1 recibo (2026/000001)!")))
                << numeros.toStdString();
        }

        // Pedro's gift typed again, and a donor nobody had before.
        e.conLocal.Execute(QStringLiteral(
            "INSERT INTO Recibo (CodDonativo, Fecha, NumCertificado) VALUES (22, '20240301', '0')"));
        const qint64 nuevo = DonanteNuevo(e.conLocal, QStringLiteral("Ana"));
        // A late gift of María's to the sanctuary: her certificate there
        // declares another total now.
        e.conLocal.Execute(QStringLiteral(
            "INSERT INTO Recibo (CodDonativo, Fecha, NumCertificado, Importe, ImporteEur) VALUES (20, '20241201', '0', 1664, 10)"));
        const CertificadosGenerados generados = ReciboStore(e.conLocal).GenerarCertificados(2024);
        ASSERT_EQ(generados.reemitidos.size(), caso.reemitidos);
        EXPECT_EQ(generados.reemitidos.first().NumCertificado, QStringLiteral("202400000001"));
        EXPECT_EQ(Certificado(e.conLocal, 5, 1), QStringLiteral("202400000001"));
        EXPECT_EQ(Certificado(e.conLocal, 5, 2), QStringLiteral("202400000002"));
        EXPECT_EQ(Certificado(e.conLocal, 7, 1), QStringLiteral("202400000003"));
        EXPECT_EQ(Certificado(e.conLocal, qint32(nuevo), 1), QString::fromLatin1(caso.nuevo));
        EXPECT_EQ(ReciboDeCaja(e.conLocal, 20), QString::fromLatin1(caso.recibo));
        EXPECT_EQ(Remesa(e.conLocal), caso.remesa);
        e.conLocal.Close();
        e.conContabilidad.Close();
        e.conInformes.Close();
    }
    db::DamagedDatabases::ForgetAll();
}

} // namespace

namespace {

// Damage in one database, found by a statement of the running program, and
// the restore: offered for that file (the notice's), it brings back that one
// only and the other keeps what was done since the backup; from the menu,
// which brings back everything, the sound one is replaced too, but its data
// is first kept aside, and both questions say where. The damaged file itself
// is kept aside (its pages copied, the garbage page among them) and the
// backup takes its place, also when SQLite cannot read it at all (its first
// page garbage, or cut to a few bytes, which nobody had met before the
// menu's restore: set aside whole); the connection then reads and writes the
// restored file.
TEST(NumeracionRecuperada, UnaRecuperacionPorDanoNoPierdeLosArchivosSanos)
{
    enum class Dano { Pagina, Cabecera, Cortado };
    struct Caso {
        const char* danado;
        const char* sano;
        bool todo; // the menu's restore, of everything
        Dano dano = Dano::Pagina;
    };
    const Caso casos[] = {
        {"Duzediv.mdb", "Contabilidad.mdb", false},
        {"Contabilidad.mdb", "Duzediv.mdb", false},
        {"Duzediv.mdb", "Contabilidad.mdb", true},
        {"Contabilidad.mdb", "Duzediv.mdb", true},
        {"Duzediv.mdb", "Contabilidad.mdb", false, Dano::Cabecera},
        {"Contabilidad.mdb", "Duzediv.mdb", true, Dano::Cortado},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.danado) + (caso.todo ? " todo" : " solo el dañado") + " "
                     + std::to_string(int(caso.dano)));
        scriptedUi().reset();
        db::DamagedDatabases::ForgetAll();
        EntornoMantenimiento e;
        const QString archivo = e.CopiaConCambiosDespues();
        const bool parroquia = QString::fromLatin1(caso.danado) == QStringLiteral("Duzediv.mdb");
        db::Connection& danada = parroquia ? e.conLocal : e.conContabilidad;
        const QString ruta = e.carpeta.file(QString::fromLatin1(caso.danado));
        const QString sana = e.carpeta.file(QString::fromLatin1(caso.sano));
        const QByteArray antes = e.Huella(QString::fromLatin1(caso.sano));
        const qint64 pagina = Pragma(danada, "page_size");
        qint64 raiz = 1;
        if (caso.dano == Dano::Pagina) {
            // A page of Informacion written over, met by a read.
            raiz = danada.Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Informacion'"))
                       .value(0)
                       .toInt64();
            const QString cadena = danada.ConnectionString();
            danada.Close();
            Basura(ruta, (raiz - 1) * pagina, pagina);
            danada.Open(cadena);
        } else if (caso.dano == Dano::Cabecera) {
            // While the program runs, its connection open.
            Basura(ruta, 0, pagina);
        } else {
            ASSERT_TRUE(QFile::resize(ruta, 10));
        }
        if (caso.dano != Dano::Cortado) {
            EXPECT_ANY_THROW(danada.Execute(QStringLiteral("SELECT * FROM Informacion")));
            ASSERT_TRUE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
        }
        const QByteArray danado = e.Huella(QString::fromLatin1(caso.danado));
        const QString danadaAparte = e.carpeta.file(
            QString::fromLatin1(caso.danado).replace(QStringLiteral(".mdb"), QStringLiteral(".apartada.mdb")));

        ColeccionConexiones col = e.Conexiones();
        if (!caso.todo)
            col.Item(QString::number(parroquia ? conexion::Parroquia : conexion::Contabilidad))->Danada = true;
        e.dialogos->archivoExistente = archivo;
        scriptedUi().reset();
        // The menu's restore first asks whether to bring back the damaged
        // file only: "No", everything.
        if (caso.todo)
            scriptedUi().queueAnswer(ui::vbNo);
        // Nothing of the parish file read: the restore says so, and asks.
        if (parroquia && caso.dano != Dano::Pagina)
            scriptedUi().queueAnswer(ui::vbYes);
        scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
        ASSERT_TRUE(e.mantenimiento->RestaurarCopiaSeg(col, e.compresor, e.info, {}))
            << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();

        const qsizetype primera = caso.todo ? 1 : 0;
        const QString pregunta = scriptedUi().messages().at(primera).text;
        EXPECT_TRUE(pregunta.contains(QStringLiteral("Se sustituirán los datos del archivo dañado '%1'").arg(ruta)))
            << pregunta.toStdString();
        EXPECT_TRUE(pregunta.contains(QStringLiteral("El archivo dañado '%1' se guardará aparte, sin cambios, como '%2'.")
                                          .arg(QString::fromLatin1(caso.danado), QFileInfo(danadaAparte).fileName())))
            << pregunta.toStdString();
        if (parroquia && caso.dano != Dano::Pagina) {
            const QString numeros = scriptedUi().messages().at(primera + 1).text;
            EXPECT_TRUE(numeros.startsWith(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!")))
                << numeros.toStdString();
            // The user is restoring a backup: not told to restore one.
            EXPECT_FALSE(numeros.contains(QStringLiteral("Recupere una copia"))) << numeros.toStdString();
        }
        EXPECT_TRUE(scriptedUi().lastMessage().text.contains(
            QStringLiteral("El archivo dañado '%1' (%2) se ha guardado aparte, sin cambios, como '%3'.")
                .arg(ruta, parroquia ? QStringLiteral("datos de la parroquia") : QStringLiteral("datos de contabilidad"),
                     danadaAparte)))
            << scriptedUi().lastMessage().text.toStdString();
        if (caso.dano == Dano::Pagina) {
            QFile copia(danadaAparte);
            ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
            ASSERT_TRUE(copia.seek((raiz - 1) * pagina));
            EXPECT_EQ(copia.read(pagina), QByteArray(int(pagina), char(0x5A)));
        } else {
            EXPECT_EQ(e.Huella(QFileInfo(danadaAparte).fileName()), danado);
        }
        // The window's connection reads and writes the restored file.
        EXPECT_EQ(danada.Execute(QStringLiteral("SELECT COUNT(*) FROM Informacion")).value(0).toInt64(), 1);
        EXPECT_NO_THROW(danada.Execute(QStringLiteral("UPDATE Informacion SET Version = Version")));
        EXPECT_FALSE(db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)));
        const QString apartada = e.carpeta.file(QString::fromLatin1(caso.sano).replace(QStringLiteral(".mdb"), QStringLiteral(".apartada.mdb")));
        EXPECT_EQ(db::FileIntegrityProblem(ruta), QString());
        // What was done after the backup in the sound file: a row of Marca
        // in the accounting one, the town "Nuevo" in the parish one.
        const QString cambio = parroquia ? QStringLiteral("SELECT COUNT(*) FROM Marca")
                                         : QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE Nombre = 'Nuevo'");
        db::Connection& otra = parroquia ? e.conContabilidad : e.conLocal;
        if (!caso.todo) {
            EXPECT_EQ(e.Huella(QString::fromLatin1(caso.sano)), antes);
            EXPECT_FALSE(QFile::exists(apartada));
            EXPECT_TRUE(pregunta.contains(QStringLiteral("'%1'").arg(sana)) && pregunta.contains(QStringLiteral("no están dañados y se quedan como están")))
                << pregunta.toStdString();
            EXPECT_EQ(otra.Execute(cambio).value(0).toInt64(), 1);
        } else {
            EXPECT_EQ(otra.Execute(cambio).value(0).toInt64(), 0);
            EXPECT_TRUE(pregunta.contains(QStringLiteral("se guardará una copia de ese archivo, sin cambios, en '%1'").arg(apartada)))
                << pregunta.toStdString();
            EXPECT_TRUE(scriptedUi().lastMessage().text.contains(apartada)) << scriptedUi().lastMessage().text.toStdString();
            db::Connection guardada = mantenimiento::AbrirCopia(apartada, otra);
            EXPECT_EQ(guardada.Execute(cambio).value(0).toInt64(), 1);
        }
        e.conLocal.Close();
        e.conContabilidad.Close();
        e.conInformes.Close();
    }
    db::DamagedDatabases::ForgetAll();
}

// The question speaks of one number in the singular, of several in the
// plural, whichever series they are of.
TEST(NumeracionRecuperada, LaPreguntaHablaDeUnNumeroEnSingular)
{
    const struct {
        std::map<ReciboStore::Serie, QList<qint64>> emitidos;
        const char* dice;
    } casos[] = {
        {{{{N::Recibo, 2026}, {1}}}, "No estará en los datos recuperados. Su número no se volverá a dar: los próximos "
                                     "seguirán después de él."},
        {{{{N::Certificado, 2024}, {3}}}, "Su número no se volverá a dar"},
        {{{{N::Recibo, 2026}, {1, 2}}}, "No estarán en los datos recuperados. Sus números no se volverán a dar: los "
                                        "próximos seguirán después de ellos."},
        {{{{N::Recibo, 2026}, {1}}, {{N::Certificado, 2024}, {3}}}, "Sus números no se volverán a dar"},
    };
    for (const auto& caso : casos) {
        mantenimiento::NumeracionRecuperada n;
        n.emitidos = caso.emitidos;
        const QString texto = mantenimiento::TextoNumeracion(n);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.dice))) << texto.toStdString();
    }
}

} // namespace
