#include "BaseParroquia.h"

#include "stores/CambioRechazado.h"
#include "stores/RegistroStore.h"

namespace {

// Ana's donation 20 to the foundation: receipt 100 in certificate
// 2024/000005 and receipt 101 in 2024/020010. Luis's donation 21: receipt
// 102, not certified yet.
class CertificadoEmitidoTest : public BaseParroquia {
protected:
    CertificadoEmitidoTest()
    {
        exec({"INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Fundación')",
              "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Catedral')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (5, 'Ana', 'Gil')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (6, 'Luis', 'Sanz')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (20, 5, 1, 'Comedor social')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (21, 6, 1, 'Templo')",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (100, 20, '202400000001', '202400000005', '20240131', 4992, 30)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (101, 20, '202400000002', '202400020010', '20240229', 4992, 30)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur) "
              "VALUES (102, 21, '202400000003', '0', '20240301', 1664, 10)"});
    }

    QStringList Huella()
    {
        return column(QStringLiteral("SELECT IDRecibo & '|' & CodDonativo & '|' & Fecha & '|' & Importe & '|' & "
                                     "ImporteEur & '|' & NumeroRecibo & '|' & NumCertificado FROM Recibo"))
               + column(QStringLiteral("SELECT IDDonativo & '|' & CodPersonaDonativo & '|' & CodInstitucion & '|' & "
                                       "Descripcion FROM Donativo"));
    }

    RegistroStore store{con};
};

const QString kRecibo = QStringLiteral(
    "¡El recibo no se puede cambiar: lo incluye el certificado de donativos 2024/000005, ya emitido!");
const QString kInstitucion = QStringLiteral(
    "¡El donativo no puede cambiar de institución: los certificados de donativos 2024/000005 y 2024/020010, ya "
    "emitidos, incluyen recibos suyos!");
const QString kDonante = QStringLiteral(
    "¡El donativo no puede cambiar de donante: los certificados de donativos 2024/000005 y 2024/020010, ya "
    "emitidos, incluyen recibos suyos!");

// Whatever writes the row through the store, what a certificate states is
// refused, naming the certificates and the column, and nothing is written;
// the same values written again, in another kind, pass.
TEST_F(CertificadoEmitidoTest, WhatACertificateStatesIsRefusedAndNothingIsWritten)
{
    struct Caso {
        const char* tabla;
        qint64 id;
        QStringList columnas;
        QList<db::Value> valores;
        QString mensaje; // "": written
        const char* columna;
    };
    const Caso casos[] = {
        {"Recibo", 100, {"Fecha"}, {"20250131"}, kRecibo, "Fecha"},
        {"Recibo", 100, {"Importe", "ImporteEur"}, {499158.0, 3000.0}, kRecibo, "Importe"},
        {"Recibo", 100, {"ImporteEur"}, {3000.0}, kRecibo, "ImporteEur"},
        // Another donation, and so another donor.
        {"Recibo", 100, {"CodDonativo"}, {qint64(21)}, kRecibo, "CodDonativo"},
        {"Recibo", 100, {"NumeroRecibo"}, {"202400000009"}, kRecibo, "NumeroRecibo"},
        {"recibo", 100, {"numcertificado"}, {"0"}, kRecibo, "NumCertificado"},
        {"Donativo", 20, {"CodInstitucion"}, {qint64(2)}, kInstitucion, "CodInstitucion"},
        {"Donativo", 20, {"Descripcion", "CodPersonaDonativo"}, {"Comedor", qint64(6)}, kDonante,
         "CodPersonaDonativo"},
        // What a dialog writes back as it read it, numbers of another kind.
        {"Recibo", 100, {"Fecha", "Importe", "ImporteEur", "CodDonativo"}, {"20240131", qint64(4992), qint64(30), 20.0},
         {}, ""},
        // What no certificate states, and what none covers yet.
        {"Donativo", 20, {"Descripcion"}, {"Comedor social y ropero"}, {}, ""},
        {"Recibo", 102, {"Fecha", "ImporteEur"}, {"20240302", 12.0}, {}, ""},
        {"Donativo", 21, {"CodInstitucion", "CodPersonaDonativo"}, {qint64(2), qint64(5)}, {}, ""},
    };
    for (const Caso& caso : casos) {
        const QString tabla = QString::fromLatin1(caso.tabla);
        const QString clave = tabla.compare(QStringLiteral("Recibo"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("IDRecibo")
                                  : QStringLiteral("IDDonativo");
        const QStringList antes = Huella();
        const std::optional<CambioRechazado> motivo = store.PorQueNoActualizar(tabla, caso.id, caso.columnas, caso.valores);
        if (caso.mensaje.isEmpty()) {
            EXPECT_FALSE(motivo) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
            store.Actualizar(tabla, clave, caso.id, caso.columnas, caso.valores);
            continue;
        }
        ASSERT_TRUE(motivo) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
        EXPECT_EQ(motivo->Columna(), QString::fromLatin1(caso.columna));
        EXPECT_TRUE(motivo->Texto().startsWith(caso.mensaje)) << motivo->Texto().toStdString();
        try {
            store.Actualizar(tabla, clave, caso.id, caso.columnas, caso.valores);
            ADD_FAILURE() << "written: " << caso.tabla << caso.id;
        } catch (const CambioRechazado& e) {
            EXPECT_EQ(e.Texto(), motivo->Texto());
        }
        EXPECT_EQ(Huella(), antes) << caso.tabla << caso.id << caso.columnas.join(',').toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Descripcion FROM Donativo ORDER BY IDDonativo")),
              (QStringList{QStringLiteral("Comedor social y ropero"), QStringLiteral("Templo")}));
}

} // namespace
