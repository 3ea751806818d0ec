#include "BaseParroquia.h"

#include "schema/Estructura.h"
#include "stores/NumerosTraidos.h"

#include <QStringList>

// The numbers of receipts brought from another database: what this one gave
// is never given again, what it never gave keeps its place, and the series
// go on above both.

namespace {

class NumerosTraidosTest : public BaseParroquia {
protected:
    NumerosTraidosTest()
    {
        // Here: receipts 2025/1 and /2 with certificates 2025/1 and /2, and
        // a receipt numbered by hand.
        exec({"INSERT INTO Recibo (NumeroRecibo, NumCertificado, Fecha) VALUES ('202500000001', '202500000001', "
              "'20250110')",
              "INSERT INTO Recibo (NumeroRecibo, NumCertificado, Fecha) VALUES ('202500000002', '202500000002', "
              "'20250110')",
              "INSERT INTO Recibo (NumeroRecibo, NumCertificado, Fecha) VALUES ('R-9', '0', '20260110')"});
        // There: 2025/1 to /4, certificates 2025/1 and /3, two receipts of
        // another form, and 2027's series at 120 with its last thirty
        // receipts deleted.
        CrearEstructuraDuzediv(origen.con);
        origen.exec({"INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('202500000001', '202500000001')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('202500000002', '202500000001')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('202500000003', '202500000003')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('202500000004', '202500000003')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('R-9', '0')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('R-10', '')",
                     "INSERT INTO Recibo (NumeroRecibo, NumCertificado) VALUES ('202700000090', '')"});
        ReciboStore(origen.con).ReservarHasta({ReciboStore::Numeracion::Recibo, 2027}, 120);
    }

    testsupport::TempDatabase origen;
};

TEST_F(NumerosTraidosTest, WhatThisDatabaseGaveIsRenumberedAboveBothAndTheRestStays)
{
    NumerosTraidos numeros(con, origen.con);
    struct Caso {
        const char* recibo;
        const char* certificado;
        qint64 donante;
        const char* fecha;
        // What it takes: receipt, certificate, and the old ones that changed.
        QStringList esperado;
    };
    const Caso casos[] = {
        // Both numbers given here: after the highest of either database.
        {"202500000001", "202500000001", 10, "20250301",
         {"202500000005", "202500000004", "202500000001", "202500000001"}},
        // The same certificate of the same donor: the same new number.
        {"202500000002", "202500000001", 10, "20250302",
         {"202500000006", "202500000004", "202500000002", "202500000001"}},
        // Never given here: they stay.
        {"202500000003", "202500000003", 11, "20250303", {"202500000003", "202500000003", "", ""}},
        // Another donor under a certificate number already taken: its own.
        {"202500000004", "202500000003", 12, "20250304", {"202500000004", "202500000005", "", "202500000003"}},
        // A number of another form that a receipt here holds: one of its
        // date's year; no certificate stays none.
        {"R-9", "0", 10, "20260115", {"202600000001", "0", "R-9", ""}},
        {"R-10", "", 10, "20260115", {"R-10", "", "", ""}},
        {"202700000090", "", 10, "20271201", {"202700000090", "", "", ""}},
    };
    for (const Caso& c : casos) {
        const NumerosTraidos::Asignados a = numeros.Asignar(QString::fromLatin1(c.recibo),
                                                            QString::fromLatin1(c.certificado), c.donante,
                                                            QString::fromLatin1(c.fecha));
        EXPECT_EQ((QStringList{a.numeroRecibo, a.numCertificado, a.reciboAnterior, a.certificadoAnterior}),
                  c.esperado)
            << c.recibo;
    }
    // The series go on above both databases, the other one's deleted
    // receipts included.
    numeros.ReservarSeries();
    ReciboStore recibos(con);
    using N = ReciboStore::Numeracion;
    EXPECT_EQ(recibos.SiguienteNumero(N::Recibo, 2025), QStringLiteral("202500000007"));
    EXPECT_EQ(recibos.SiguienteNumero(N::Certificado, 2025), QStringLiteral("202500000006"));
    EXPECT_EQ(recibos.SiguienteNumero(N::Recibo, 2027), QStringLiteral("202700000121"));
}

} // namespace
