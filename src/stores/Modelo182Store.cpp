/*
 * Reads and writes the three deduction percentages held in `Modelo182`, as text. `Leer` starts
 * from the defaults and replaces each one whose column in the first row by `IdModelo182` holds a
 * value. `Guardar` checks all three values before it opens a write. It then updates every row, or
 * inserts one when the table has none.
 */
#include "stores/Modelo182Store.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "stores/Escritura.h"

#include <QRegularExpression>

namespace {

const PorcentajesModelo182 kPredeterminados = {QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("10")};

} // namespace

PorcentajesModelo182 Modelo182Store::Leer() const
{
    PorcentajesModelo182 valores = kPredeterminados;
    db::Recordset rs =
        m_con.Execute(QStringLiteral("SELECT TipoA, TipoB, DeduccionRegFiscal2 FROM Modelo182 ORDER BY IdModelo182"));
    if (rs.isEOF())
        return valores;
    // The index is both the column position in the SELECT and the array slot. A row (20, NULL, 12)
    // gives "20", "25", "12".
    for (int i = 0; i < 3; ++i) {
        const db::Value valor = rs.value(i);
        if (!valor.isNull())
            valores[std::size_t(i)] = QString::number(valor.toInt64());
    }
    return valores;
}

void Modelo182Store::Guardar(const PorcentajesModelo182& valores)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,3}$"));
    QList<db::Value> numeros;
    for (const QString& texto : valores) {
        // The pattern admits one to three digits and the bound cuts "101" to "999". "007" passes
        // and is stored as 7, while "", "-5" and "12.5" fail. All three values are checked before
        // the write opens, so a bad third value changes nothing.
        if (!digitos.match(texto).hasMatch() || texto.toInt() > 100)
            throw vb::VbError(vb::ErrInvalidCall,
                              QStringLiteral("El porcentaje de deducción \"%1\" no es válido: debe ser un número "
                                             "entero entre 0 y 100.")
                                  .arg(texto));
        numeros.append(db::Value(texto.toInt()));
    }
    Escritura escritura(m_con, {kTabla});
    // The UPDATE has no WHERE, so it sets every row. Only a result of 0 from Exec, an empty table,
    // leads to the INSERT.
    if (m_con.Exec(QStringLiteral("UPDATE Modelo182 SET TipoA = ?, TipoB = ?, DeduccionRegFiscal2 = ?"), numeros) == 0)
        m_con.Exec(QStringLiteral("INSERT INTO Modelo182 (TipoA, TipoB, DeduccionRegFiscal2) VALUES (?, ?, ?)"),
                   numeros);
    escritura.Commit();
}
