// Certificate and receipt numbers across a restore and a repair: a number
// handed out after the backup is never handed out again, the restore names
// those numbers before it replaces anything, and says so when the live data
// cannot be read.

#include "EntornoMantenimiento.h"

#include "stores/ReciboStore.h"
#include "support/TestEnvironment.h"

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

    e.conLocal.Execute(
        QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, Fecha, NumCertificado) VALUES (102, 22, '20240301', '0')"));
    EXPECT_EQ(ReciboStore(e.conLocal).GenerarCertificados(2024).nuevos, 3);
    EXPECT_EQ(Filas(e.conLocal, QStringLiteral("SELECT IDRecibo & '|' & NumCertificado FROM Recibo ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("100|202400000003"), QStringLiteral("101|202400000004"),
                           QStringLiteral("102|202400000005")}));
    EXPECT_EQ(ReciboDeCaja(e.conLocal, 22), QStringLiteral("202600000002"));

    // A second restore of the same backup: the numbers of this round are
    // named from the marks carried in, and still not handed out again.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo));
    const QString segunda = scriptedUi().messages().at(scriptedUi().messages().size() - 2).text;
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("¡Después de esta copia de seguridad se emitieron 5 certificados de "
                                                  "donativos (del 2024/000001 al 2024/000005) y 2 recibos "
                                                  "(2026/000001 y 2026/000002)!")))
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
    EXPECT_TRUE(aviso.contains(QStringLiteral("podrían repetir los de documentos ya entregados")));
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

} // namespace
