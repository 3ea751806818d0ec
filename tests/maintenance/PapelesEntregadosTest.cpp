// Each donation certificate handed out is kept as it stated, and every way a
// backup comes back carries those papers whole: after it, Ctrl+N and a print
// hand out a duplicate only when the paper says what the one handed out
// said, and otherwise a reissue that says truly what changed.

#include "EntornoMantenimiento.h"

#include "comun/InformesDonativos.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/MotorInforme.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/ReciboStore.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

// Named: the test sources are compiled as one unit.
namespace papeles_entregados {

using testsupport::scriptedUi;

const QString kNif = QStringLiteral("12345678Z");
const QString kOtroNif = QStringLiteral("87654321X");

// María (5) gives 50 € to the sanctuary (1) in 2024, cash receipt
// 2024/000001.
void Donante(db::Connection& con)
{
    for (const char* sql : {
             "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionNombre, CIF) VALUES (1, 'Santuario', "
             "'Santuario de la Virgen', 'R1200001A')",
             "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI) VALUES (5, 'María', 'Ruiz', '12345678Z')",
             "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion) VALUES (20, 5, 1)",
             "INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, NumCertificado, Importe, ImporteEur) "
             "VALUES (20, '202400000001', '20240105', '0', 8319.3, 50)",
         })
        con.Execute(QString::fromUtf8(sql));
}

// Ana, a donor typed in with a 100 € gift to the sanctuary, without a
// receipt number; her key.
qint64 Ana(db::Connection& con)
{
    con.Execute(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, DNI) VALUES ('Ana', 'Gil', '11111111H')"));
    const qint64 id = con.Execute(QStringLiteral("SELECT MAX(IDPadron) FROM Padron")).value(0).toInt64();
    con.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion) VALUES (?, 1)"), {id});
    con.Execute(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, NumCertificado, Importe, "
                               "ImporteEur) SELECT MAX(IDDonativo), '', '20240301', '0', 16638.6, 100 FROM Donativo"));
    return id;
}

// A later 25 € receipt of María's, 2024/000002.
void ReciboTardio(db::Connection& con)
{
    con.Execute(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, NumCertificado, Importe, "
                               "ImporteEur) VALUES (20, '202400000002', '20241201', '0', 4159.65, 25)"));
}

// Ctrl+N for 2024, the user saying "Sí" to a donor typed again.
CertificadosGenerados Generar(db::Connection& con)
{
    ReciboStore recibos(con);
    return recibos.GenerarCertificados(2024, {}, recibos.ConNifDeOtroCertificado(2024));
}

// The certificates of every number, printed (so handed out): the text of
// each page of the report, as laid out.
QString Imprimir(EntornoMantenimiento& e)
{
    const informes_donativos::CertificadosLlenados llenados =
        informes_donativos::LlenarCertificados(e.conLocal, e.conInformes, false);
    report::PeticionInforme peticion;
    peticion.plantilla = QStringLiteral(DUZ_PLANTILLAS "/infDO_CertificadoRecibos.rpt");
    peticion.datos = e.carpeta.file(QStringLiteral("Informes.mdb"));
    peticion.clave = QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES();
    peticion.formulas = {QStringLiteral("PtsEur=2")};
    peticion.orden = {QStringLiteral("+{Informe_Certificado_Recibo.Orden}")};
    const report::ModeloPaginas modelo = report::GenerarInforme(peticion);
    if (const std::function<void()> entrega = informes_donativos::EntregaAlImprimir(e.conLocal, llenados.entregas))
        entrega();
    QStringList lineas;
    for (const report::Pagina& p : modelo.paginas)
        lineas << p.Textos();
    return lineas.join(QLatin1Char('\n'));
}

// A page of the file overwritten with garbage: the root page of `tabla`.
void DanarTabla(EntornoMantenimiento& e, const char* tabla)
{
    const qint64 pagina = e.conLocal.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
    const qint64 raiz = e.conLocal
                            .Query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                   {QString::fromLatin1(tabla)})
                            .value(0)
                            .toInt64();
    const QString cadena = e.conLocal.ConnectionString();
    e.conLocal.Close();
    QFile f(e.carpeta.file(QStringLiteral("Duzediv.mdb")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((raiz - 1) * pagina));
    f.write(QByteArray(int(pagina), char(0x5A)));
    f.close();
    e.conLocal.Open(cadena);
}

// Restores `archivo` from the menu, saying yes to every question; the
// questions asked, joined.
QString Restaurar(EntornoMantenimiento& e, const QString& archivo)
{
    const qsizetype antes = scriptedUi().messages().size();
    // The restore's question, what it says of the numbers, and its end.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbYes, ui::vbOK});
    EXPECT_TRUE(e.Restaurar(archivo)) << scriptedUi().messageTexts().join(QLatin1Char('|')).toStdString();
    QStringList textos;
    for (qsizetype i = antes; i < scriptedUi().messages().size(); ++i)
        textos << scriptedUi().messages().at(i).text;
    // A restore with nothing to say of the numbers asks one question less.
    if (scriptedUi().pendingAnswers() > 0)
        scriptedUi().reset();
    return textos.join(QLatin1Char('|'));
}

// The text of the pages as one run: a sentence may break between lines.
QString Plano(QString texto)
{
    return texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString Hoy()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

enum class Camino { RecibosDanados, CorreccionDeshecha, MasAntiguaTrasReemision, DonanteDeNuevo, DonativosPerdidos };

TEST(PapelesEntregados, CadaRecuperacionLlevaLosPapelesEntregadosYLaImpresionDiceLaVerdad)
{
    struct Caso {
        Camino camino;
        const char* nombre;
        // What the restore's question names of the papers the restored data
        // no longer agrees with ("" when it must name none).
        const char* pregunta;
        // What the print after the restore and Ctrl+N must and must not say.
        QStringList dice;
        QStringList noDice;
    };
    const Caso casos[] = {
        {Camino::RecibosDanados, "recibos dañados, copia anterior a Ctrl+N", "",
         {QStringLiteral("DUPLICADO del certificado expedido el %1").arg(Hoy()), QStringLiteral("50,00")},
         {QStringLiteral("REEMISIÓN"), QStringLiteral("después de aquella emisión")}},
        {Camino::CorreccionDeshecha, "una corrección del donante deshecha",
         "2024/000001, de María Ruiz: entregado con el N.I.F. del donante «87654321X» (en los datos recuperados, "
         "«12345678Z»).",
         {QStringLiteral("REEMISIÓN"), QStringLiteral("expresa el N.I.F. del donante como consta ahora en nuestros "
                                                      "registros"),
          kNif},
         {QStringLiteral("corregidos"), QStringLiteral("DUPLICADO"), kOtroNif}},
        {Camino::MasAntiguaTrasReemision, "una copia más antigua tras otra, tras una reemisión",
         "2024/000001, de María Ruiz: entregado con un total de 75,00",
         {QStringLiteral("REEMISIÓN"), QStringLiteral("ya no comprende el recibo nº 2024/000002, que aquel comprendía"),
          QStringLiteral("su total es 50,00\u00a0€ (aquel declaraba 75,00\u00a0€)")},
         {QStringLiteral("DUPLICADO"), QStringLiteral("después de aquella emisión")}},
        {Camino::DonanteDeNuevo, "un donante tecleado de nuevo",
         "2024/000001, de Ana Gil: sus donativos no constan en los datos recuperados.",
         {QStringLiteral("2024/000001"), QStringLiteral("DUPLICADO del certificado expedido el %1").arg(Hoy())},
         {QStringLiteral("2024/000002"), QStringLiteral("REEMISIÓN")}},
        {Camino::DonativosPerdidos, "donativos perdidos tras una reemisión",
         "2024/000001, de María Ruiz: entregado con un total de 75,00",
         {QStringLiteral("REEMISIÓN"), QStringLiteral("ya no comprende el recibo nº 2024/000002")},
         {QStringLiteral("DUPLICADO"), QStringLiteral("después de aquella emisión"),
          QStringLiteral("comprende además")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        scriptedUi().reset();
        db::DamagedDatabases::ForgetAll();
        EntornoMantenimiento e;
        Donante(e.conLocal);
        const QString b1 = e.fuera.filePath(QStringLiteral("B1.copiabd"));
        const QString b2 = e.fuera.filePath(QStringLiteral("B2.copiabd"));
        QString entregado; // the last paper handed out before the restore
        QString pregunta;
        switch (caso.camino) {
        case Camino::RecibosDanados:
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            ASSERT_EQ(Generar(e.conLocal).nuevos, 1);
            entregado = Imprimir(e);
            DanarTabla(e, "Recibo");
            pregunta = Restaurar(e, b1);
            break;
        case Camino::CorreccionDeshecha:
            ASSERT_EQ(Generar(e.conLocal).nuevos, 1);
            Imprimir(e);
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            // The N.I.F. corrected, as the donor's record writes it once
            // the user agreed to issue the certificate again.
            e.conLocal.Exec(QStringLiteral("UPDATE Padron SET DNI = ? WHERE IDPadron = 5"), {kOtroNif});
            CertificadosReemitidos(e.conLocal)
                .Anotar(QStringLiteral("202400000001"), 5, 1, CertificadosReemitidos::Motivo::Donante);
            entregado = Imprimir(e);
            ASSERT_TRUE(Plano(entregado).contains(QStringLiteral("se expide con los datos del donante corregidos")))
                << entregado.toStdString();
            pregunta = Restaurar(e, b1);
            break;
        case Camino::MasAntiguaTrasReemision:
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            ASSERT_EQ(Generar(e.conLocal).nuevos, 1);
            Imprimir(e);
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b2);
            ReciboTardio(e.conLocal);
            ASSERT_EQ(Generar(e.conLocal).reemitidos.size(), 1);
            entregado = Imprimir(e);
            Restaurar(e, b2);
            pregunta = Restaurar(e, b1);
            break;
        case Camino::DonanteDeNuevo: {
            // Ana is not in the backup: typed in with a 100 € gift,
            // numbered and printed; the backup restored; typed again, under
            // a new key (the counters are carried), with the same gift.
            e.conLocal.Execute(QStringLiteral("DELETE FROM Recibo"));
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            const qint64 primera = Ana(e.conLocal);
            ASSERT_EQ(Generar(e.conLocal).nuevos, 1);
            entregado = Imprimir(e);
            pregunta = Restaurar(e, b1);
            ASSERT_NE(Ana(e.conLocal), primera);
            const QList<CertificadoDeMismoNif> mismos = ReciboStore(e.conLocal).ConNifDeOtroCertificado(2024);
            ASSERT_EQ(mismos.size(), 1);
            EXPECT_EQ(ReciboStore::TextoMismoNif(mismos, 2024).section(QStringLiteral("\r\n"), 2, 2),
                      QStringLiteral("· Ana Gil (N.I.F. 11111111H, Santuario): el certificado de donativos "
                                     "2024/000001, entregado a Ana Gil."));
            break;
        }
        case Camino::DonativosPerdidos:
            ASSERT_EQ(Generar(e.conLocal).nuevos, 1);
            Imprimir(e);
            scriptedUi().queueAnswer(ui::vbOK);
            e.RealizarCopia(b1);
            ReciboTardio(e.conLocal);
            ASSERT_EQ(Generar(e.conLocal).reemitidos.size(), 1);
            entregado = Imprimir(e);
            pregunta = Restaurar(e, b1);
            break;
        }
        if (QString(QString::fromUtf8(caso.pregunta)).isEmpty())
            EXPECT_FALSE(pregunta.contains(QStringLiteral("no coincide"))) << pregunta.toStdString();
        else
            EXPECT_TRUE(pregunta.contains(QString::fromUtf8(caso.pregunta))) << pregunta.toStdString();

        Generar(e.conLocal);
        const QString impreso = Imprimir(e);
        EXPECT_TRUE(impreso.contains(QStringLiteral("2024/000001"))) << impreso.toStdString();
        for (const QString& texto : caso.dice)
            EXPECT_TRUE(Plano(impreso).contains(texto)) << texto.toStdString() << "\n" << impreso.toStdString();
        for (const QString& texto : caso.noDice)
            EXPECT_FALSE(Plano(impreso).contains(texto)) << texto.toStdString() << "\n" << impreso.toStdString();
        // A duplicate says, line by line, what the paper handed out said.
        if (impreso.contains(QStringLiteral("DUPLICADO"))) {
            QStringList antes = entregado.split(QLatin1Char('\n'));
            QStringList ahora = impreso.split(QLatin1Char('\n'));
            ahora.removeIf([](const QString& l) { return l.contains(QStringLiteral("DUPLICADO")); });
            for (QString& l : ahora)
                l.remove(QStringLiteral(" · Duplicado"));
            EXPECT_EQ(ahora, antes);
        }
        // Printed again, it is a duplicate of that print.
        const QString otra = Imprimir(e);
        EXPECT_TRUE(otra.contains(QStringLiteral("DUPLICADO"))) << otra.toStdString();
        e.conLocal.Close();
        e.conContabilidad.Close();
        e.conInformes.Close();
    }
    db::DamagedDatabases::ForgetAll();
}

} // namespace papeles_entregados
