#include "platform/db/Value.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Value, TextAsTheSpanishSystemWroteIt)
{
    const std::pair<db::Value, const char*> cases[] = {
        {db::Value(), ""},
        {db::Value(true), "Verdadero"},
        {db::Value(false), "Falso"},
        {db::Value(1234.56), "1234,56"},
        {db::Value(-0.5), "-0,5"},
        {db::Value(qint64(42)), "42"},
        {db::Value(vb::Currency::fromDouble(12.5)), "12,5"},
        {db::Value("ñandú"), "ñandú"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toString(), QString::fromUtf8(text));
}

TEST(Value, NumericConversions)
{
    EXPECT_EQ(db::Value(2.5).toInt64(), 2);  // halves to even
    EXPECT_EQ(db::Value(3.5).toInt64(), 4);
    EXPECT_EQ(db::Value(true).toInt64(), -1);
    EXPECT_EQ(db::Value("12,5").toDouble(), 12.5);
    EXPECT_EQ(db::Value(qint64(7)).toCurrency().raw(), 70000);
    EXPECT_TRUE(db::Value(qint64(-1)).toBool());
    EXPECT_FALSE(db::Value("Falso").toBool());
}

TEST(Value, NullAndNonNumbersRaiseVbErrors)
{
    EXPECT_EQ(testsupport::ErrorNumberOf([] { db::Value().toInt64(); }), 94);
    EXPECT_EQ(testsupport::ErrorNumberOf([] { db::Value("abc").toDouble(); }), 13);
}

// Identical: the same kind and payload, a real to the bit.
TEST(Value, IdenticalIsKindAndPayloadARealToTheBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        db::Value a, b;
        bool identical;
    } casos[] = {
        {0.0, -0.0, false}, {nan, nan, true}, {1.5, 1.5, true}, {qint64(1), 1.0, false},
        {QStringLiteral("Peña"), QStringLiteral("Peña"), true}, {QStringLiteral("Peña"), QStringLiteral("peña"), false},
        {true, qint64(-1), false}, {db::Value(), db::Value(), true}, {db::Value(), QString(), false},
        {QByteArray("ab"), QByteArray("ab"), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.a.identical(c.b), c.identical) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

} // namespace
