/*
 * Tests vb::Currency, an amount kept as a 64-bit count of ten-thousandths. It checks rounding from
 * double with halves to even, and conversion back to the double nearest the decimal amount. It
 * also checks that overflow raises vb::VbError, the text form with a decimal comma, and exact
 * arithmetic and ordering. DoubleDeDecimal is checked to read dot-decimal text whatever the
 * locale.
 */
#include "platform/vb/Currency.h"
#include "platform/vb/DecimalTexto.h"
#include "platform/vb/VbError.h"
#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

using vb::Currency;

struct FromDoubleCase {
    double value;
    qint64 raw;
};

class CurrencyFromDouble : public ::testing::TestWithParam<FromDoubleCase> {};

TEST_P(CurrencyFromDouble, RoundsToTenThousandthsHalvesToEven)
{
    // raw is the amount times 10000. For example, 0.03125 is exactly 312.5 and rounds to even 312,
    // while 0.09375 is 937.5 and rounds to 938. 94/166.386 is about 5649.5 and rounds to 5650.
    EXPECT_EQ(Currency::fromDouble(GetParam().value).raw(), GetParam().raw) << GetParam().value;
}

// Binary fractions (1/32 ...) make exact halves of a ten-thousandth.
INSTANTIATE_TEST_SUITE_P(Currency, CurrencyFromDouble, ::testing::Values(
    FromDoubleCase{0, 0},
    FromDoubleCase{1.5, 15000},
    FromDoubleCase{-6.01, -60100},
    FromDoubleCase{0.03125, 312},
    FromDoubleCase{0.09375, 938},
    FromDoubleCase{-0.03125, -312},
    FromDoubleCase{-0.09375, -938},
    FromDoubleCase{94 / 166.386, 5650},
    FromDoubleCase{900000000000000.0, 9000000000000000000LL}));

// Each amount's double is the one its decimal text stands for (the
// compiler reads the literal), whatever its size: 4.56 was
// 4.5600000000000005 when the whole part and the fraction were divided
// apart.
TEST(Currency, ToDoubleIsTheDoubleNearestTheAmount)
{
    // Each raw count must convert to exactly the double that the decimal literal reads as; for
    // example, 45600 gives 4.56.
    const struct {
        qint64 raw;
        double amount;
    } casos[] = {
        {45600, 4.56},
        {-45600, -4.56},
        {1, 0.0001},
        {-5, -0.0005},
        {123456, 12.3456},
        {81900, 8.19},
        {1403300, 140.33},
        {99999999, 9999.9999},
        {90071992547409930, 9007199254740.993},
        {900719925474099301, 90071992547409.9301},
        {std::numeric_limits<qint64>::max(), 922337203685477.5807},
        {std::numeric_limits<qint64>::min(), -922337203685477.5808},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Currency::fromRaw(c.raw).toDouble(), c.amount) << c.raw;
    // Every amount of four decimals below 10, and some with larger whole
    // parts, against the double its text reads as.
    for (const qint64 entero : {qint64(0), qint64(4), qint64(1234), qint64(99999999999)}) {
        // Sampling every seventh fraction keeps the loop short. raw = entero * 100000 + fraccion,
        // so entero 4 with fraccion 12345 gives raw 412345, which is 41.2345.
        for (qint64 fraccion = 0; fraccion < 100000; fraccion += 7) {
            const qint64 raw = entero * 100000 + fraccion;
            // Adding 10000 to the remainder and dropping the first digit pads it to four digits.
            // For raw 412345 this gives "41" and "2345", so the text is "41.2345".
            const std::string texto = std::to_string(raw / 10000) + "." + std::to_string(10000 + raw % 10000).substr(1);
            double leido = 0;
            // std::from_chars ignores the locale and gives the correctly rounded double.
            std::from_chars(texto.data(), texto.data() + texto.size(), leido);
            // ASSERT stops at the first mismatch rather than logging thousands of failures.
            ASSERT_EQ(Currency::fromRaw(raw).toDouble(), leido) << texto;
        }
    }
}

TEST(Currency, DecimalTextIsReadWithoutTheLocale)
{
    EXPECT_EQ(vb::DoubleDeDecimal("4.56"), 4.56);
    EXPECT_EQ(vb::DoubleDeDecimal("-102030405060.654321"), -102030405060.654321);
    EXPECT_EQ(vb::DoubleDeDecimal("45600e-4"), 4.56);
    // A comma as the decimal separator is not accepted and raises ErrTypeMismatch.
    EXPECT_EQ(testsupport::ErrorNumberOf([] { vb::DoubleDeDecimal("4,56"); }), vb::ErrTypeMismatch);
}

TEST(Currency, OverflowIsAnError)
{
    // 1e15 is beyond the largest amount of about 9.22e14, and infinity and NaN have no amount at
    // all.
    for (double v : {1e15, -1e15, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(testsupport::ErrorNumberOf([v] { Currency::fromDouble(v); }), vb::ErrOverflow) << v;
    const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<qint64>::min());
    EXPECT_THROW(max + Currency::fromRaw(1), vb::VbError);
    EXPECT_THROW(min - Currency::fromRaw(1), vb::VbError);
    // The most negative raw has no positive counterpart in 64 bits, so negating it, or multiplying
    // it by -1, overflows.
    EXPECT_THROW(-min, vb::VbError);
    EXPECT_THROW(max * 2, vb::VbError);
    EXPECT_THROW(min * -1, vb::VbError);
}

struct TextCase {
    qint64 raw;
    const char* text;
};

class CurrencyText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CurrencyText, IsCStrInSpanish)
{
    // The text uses a comma, no thousands separator and no trailing zeros, so 12345000 gives
    // "1234,5".
    EXPECT_EQ(Currency::fromRaw(GetParam().raw).toString(), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Currency, CurrencyText, ::testing::Values(
    TextCase{12345000, "1234,5"},
    TextCase{0, "0"},
    TextCase{-60100, "-6,01"},
    TextCase{1, "0,0001"},
    TextCase{-1, "-0,0001"},
    TextCase{10000, "1"},
    TextCase{std::numeric_limits<qint64>::max(), "922337203685477,5807"},
    TextCase{std::numeric_limits<qint64>::min(), "-922337203685477,5808"}));

TEST(Currency, ArithmeticAndOrder)
{
    // a is 6.01 and b is -1.
    const Currency a = Currency::fromRaw(60100);
    const Currency b = Currency::fromRaw(-10000);
    EXPECT_EQ((a + b).raw(), 50100);
    EXPECT_EQ((a - b).raw(), 70100);
    EXPECT_EQ((-a).raw(), -60100);
    // 0.5650 * 1000 through a double would give 564.99999...; exact here.
    EXPECT_EQ((Currency::fromDouble(94 / 166.386) * 1000).raw(), 5650000);
    // 6.01 * -3 = -18.03, so the raw count is -180300.
    EXPECT_EQ((a * -3).raw(), -180300);
    Currency c = a;
    c += a;
    c -= b;
    // 6.01 + 6.01 - (-1) = 13.02, so the raw count is 130200.
    EXPECT_EQ(c.raw(), 130200);
    EXPECT_LT(b, a);
    // fromDouble(6.01) rounds to exactly 60100, so the two compare equal.
    EXPECT_EQ(a, Currency::fromDouble(6.01));
    EXPECT_DOUBLE_EQ(a.toDouble(), 6.01);
    EXPECT_DOUBLE_EQ(Currency::fromRaw(-5).toDouble(), -0.0005);
}

} // namespace
