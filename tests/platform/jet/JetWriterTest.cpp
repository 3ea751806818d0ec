// The fixtures of the Jet reader's tests are written by the tests' own
// writer; here they are read back by a reader that is not ours, mdbtools'
// mdb-export and mdb-prop, value by value.
#include "FixturesJet.h"

#include "support/JetWriter.h"
#include "support/SalidaHerramienta.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

using namespace testsupport;

namespace {

template <typename T> QString Shortest(T x)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

QString MoneyText(qint64 raw)
{
    const bool negative = raw < 0;
    const quint64 m = negative ? quint64(-(raw + 1)) + 1 : quint64(raw);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(m / 10000) + u'.'
           + QString::number(m % 10000).rightJustified(4, u'0');
}

QString DateTime(double v)
{
    const qint64 days = qint64(std::floor(v));
    const qint64 seconds = std::llround((v - std::floor(v)) * 86400.0);
    const QDate d = QDate(1899, 12, 30).addDays(days);
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:%3")
                                                        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                                        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                                        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A value as mdb-export writes it (-b hex, -T "%Y-%m-%d %H:%M:%S"); a Null
// and an empty text are both written as nothing.
QString Exported(const JetColumn& c, const db::Value& v, int scale)
{
    if (c.type == jettype::Bool)
        return v.isNull() || !v.toBool() ? QStringLiteral("0") : QStringLiteral("1");
    if (v.isNull())
        return {};
    switch (c.type) {
    case jettype::Byte:
    case jettype::Int:
    case jettype::Long: return QString::number(v.toInt64());
    case jettype::Money: return MoneyText(v.toCurrency().raw());
    case jettype::Single: return Shortest(float(v.toDouble()));
    case jettype::Double: return Shortest(v.toDouble());
    case jettype::DateTime: return u'"' + DateTime(v.toDouble()) + u'"';
    case jettype::Numeric: {
        const qint64 u = v.toInt64();
        qint64 p = 1;
        for (int i = 0; i < scale; ++i)
            p *= 10;
        const QString whole = QString::number(std::llabs(u) / p);
        const QString fraction = QString::number(std::llabs(u) % p).rightJustified(scale, u'0');
        return (u < 0 ? QStringLiteral("-") : QString()) + whole + (scale ? u'.' + fraction : QString());
    }
    case jettype::Ole: return v.toBytes().isEmpty() ? QString() : u'"' + QString::fromLatin1(v.toBytes().toHex().toUpper()) + u'"';
    default: {
        const QString text = v.toString();
        if (text.isEmpty())
            return {};
        return u'"' + QString(text).replace(u'"', QLatin1String("\"\"")) + u'"';
    }
    }
}

QString Expected(const JetTable& t)
{
    QStringList lines;
    QStringList header;
    for (const JetColumn& c : t.columns)
        header << c.name;
    lines << header.join(u',');
    for (const JetRow& row : t.rows) {
        QStringList cells;
        for (std::size_t i = 0; i < t.columns.size(); ++i)
            cells << Exported(t.columns[i], row[i], t.columns[i].scale);
        lines << cells.join(u',');
    }
    return lines.join(u'\n') + u'\n';
}

// The export with the columns mdb-export cannot show as they are (a
// replication id comes out as the hex of its text) emptied.
QString Export(const QString& path, const JetTable& t)
{
    QString out = SalidaHerramienta(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-T"),
                                                      QStringLiteral("%Y-%m-%d %H:%M:%S"), path, t.name});
    return out;
}

class JetWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(JetWriterTest, CadaFixtureSeLeeIgualConMdbExport)
{
    struct Caso {
        const char* archivo;
        JetTable tabla;
        int version;
        quint32 clave = 0; // of an encoded file
    };
    JetTable tipos = fixturesjet::Tipos();
    // mdb-export writes a replication id as the hex of its "{…}" text;
    // the reader's own tests check it.
    for (JetRow& row : tipos.rows)
        row.pop_back();
    tipos.columns.pop_back();
    const Caso casos[] = {
        {"tipos.mdb", tipos, 4},
        {"jet3.mdb", fixturesjet::TextosJet3(), 3},
        {"personas.mdb", fixturesjet::Personas(3000), 4},
        {"ancha.mdb", fixturesjet::Ancha(), 4},
        {"codificada.mdb", fixturesjet::Personas(300), 4, 0x5eed1234},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        JetFileOptions opciones;
        opciones.version = caso.version;
        opciones.encodingKey = caso.clave;
        const QString path = Path(QString::fromLatin1(caso.archivo));
        WriteJetFile(path, {caso.tabla}, opciones);
        EXPECT_EQ(SalidaHerramienta(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}).trimmed(), caso.tabla.name);
        const QString exportado = Export(path, caso.tabla);
        const QString esperado = Expected(caso.tabla);
        if (exportado != esperado) {
            const QStringList a = exportado.split(u'\n'), b = esperado.split(u'\n');
            for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "línea " << i << ":\n" << a[i].left(300).toStdString() << "\n--- esperada ---\n"
                                  << b[i].left(300).toStdString();
                    break;
                }
            EXPECT_EQ(a.size(), b.size());
        }
    }
}

// mdb-schema is no judge of the indexes: it takes a Jet 4 logical index's
// own number for that of its real index, as Access's files show it is not.
// The reader's tests check them against Access's own files.
TEST_F(JetWriterTest, PropiedadesSeLeenConMdbProp)
{
    const QString path = Path(QStringLiteral("personas.mdb"));
    WriteJetFile(path, {fixturesjet::Personas(3)});
    const QString propiedades = SalidaHerramienta(QStringLiteral("mdb-prop"), {path, QStringLiteral("Padron")});
    EXPECT_TRUE(propiedades.contains(QStringLiteral("name: Nombre\n\tDefaultValue: \"\"\n\tRequired: yes")))
        << propiedades.toStdString();
    EXPECT_TRUE(propiedades.contains(QStringLiteral("name: Activo\n\tDefaultValue: False")));
}

TEST(JetDate, NumerosQueGuardaJet)
{
    EXPECT_EQ(JetDate(1899, 12, 30), 0.0);
    EXPECT_EQ(JetDate(1900, 1, 1), 2.0);
    EXPECT_EQ(JetDate(1899, 12, 30, 12), 0.5);
    // Before the origin the day counts backwards, the time still forwards.
    EXPECT_EQ(JetDate(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(JetDate(100, 1, 1), -657434.0);
    EXPECT_EQ(JetDate(9999, 12, 31), 2958465.0);
}
