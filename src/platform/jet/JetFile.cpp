#include "platform/jet/JetFile.h"

#include "platform/db/DbErrors.h"
#include "platform/jet/JetStructures.h"
#include "platform/os/CodePages.h"
#include "platform/vb/Currency.h"
#include "platform/vb/DecimalTexto.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mdbtools.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace jet {
namespace {

using structures::Le16;
using structures::Le32;

// Flags of a row's offset on a data page.
constexpr int kDeletedRow = 0x8000;
constexpr int kOverflowRow = 0x4000;
// Flags of a long value's header.
constexpr quint32 kLongValueInline = 0x80000000u;
constexpr quint32 kLongValueOnePage = 0x40000000u;
constexpr int kLongValueHeader = 12;
// A calculated column's value: at 16 its length, at 20 the value.
constexpr int kCalculatedLength = 16;
constexpr int kCalculatedHeader = 20;
constexpr int kCalculatedDecimal = 16;
// A decimal column's value: its sign, then four 32-bit words.
constexpr int kDecimalSize = 17;
constexpr int kAccess2010 = 6;
// How many rows a moved row may be followed through before the file is
// taken for damaged.
constexpr int kMaxOverflowHops = 8;
// The version byte of the newest format libmdb knows (Access 2019).
constexpr int kNewestVersion = MDB_VER_ACCDB_2019;
// The catalogue's own definition page.
constexpr quint32 kCatalogPage = 2;

[[noreturn]] void Fail(const QString& text) { throw vb::VbError(db::err::NotRecognizedFormat, text); }

[[noreturn]] void FailDamaged(const QString& path, const QString& why) { RaiseDamagedFile(path, why); }

// The header's fixed RC4 mask, key 0x6b39dac7.
void Unmask(unsigned char* data, int size)
{
    const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[std::size_t(i)] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[std::size_t(i)] + key[i % 4]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
    }
    for (int k = 0, i = 0, j = 0; k < size; ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[std::size_t(i)]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
        data[k] ^= s[std::size_t((s[std::size_t(i)] + s[std::size_t(j)]) & 0xff)];
    }
}

// Where the header keeps the database password (20 characters: bytes in
// Jet 3, UTF-16 in Jet 4) and, in Jet 4 and later, the creation date whose
// whole part also masks it.
constexpr int kPasswordAt = 0x42;
constexpr int kPasswordChars = 20;
constexpr int kJet4CreatedAt = 0x72;

// A creation date a computer's clock could have given: from 01/01/1980,
// the first date a PC's clock keeps, to the end of 2099.
bool IsPlausibleCreationDate(double created)
{
    constexpr double kFirst = 29221.0; // 01/01/1980
    constexpr double kAfter = 73051.0; // 01/01/2100
    return std::isfinite(created) && created >= kFirst && created < kAfter;
}

// The length of a password field as Access writes it: characters, none a
// control character, then zeros to the end of the field. None when the
// field holds anything else, as a damaged byte in it, or a mask other than
// the one it was written with, leaves.
template <typename Unit>
std::optional<int> PasswordLength(const Unit* field, int units)
{
    const Unit* end = std::find(field, field + units, Unit(0));
    const bool control = std::any_of(field, end, [](Unit c) {
        return c < 0x20 || c == 0x7f || (sizeof(Unit) > 1 && c >= 0x80 && c < 0xa0);
    });
    if (control || !std::all_of(end, field + units, [](Unit c) { return c == 0; }))
        return std::nullopt;
    return int(end - field);
}

// What the first page says: the version, the database password, whether
// the pages are encoded.
struct Header {
    int version = 0;
    int pageSize = 0;
    QString password;
    bool encoded = false;
    int codePage = 1252; // of an Access 97 file's texts
};

[[noreturn]] void FailEncrypted(const QString& path)
{
    Fail(QStringLiteral("La base de datos '%1' está cifrada con contraseña en el formato de Access 2007 o posterior, que "
                        "esta versión del programa no puede leer. Quite el cifrado en Microsoft Access (\"Descifrar base de "
                        "datos\") y vuelva a intentarlo.")
             .arg(path));
}

// Where an Access 97 file's header declares the code page of its texts.
constexpr int kCodePageAt = 0x3c;

// The code pages of Windows (ANSI, OEM and Macintosh ones) an Access 97
// file may declare for its texts.
bool IsWindowsCodePage(int number)
{
    // Besides Windows's own, the Unicode and ISO pages Windows gives
    // numbers to: 1200 (UTF-16), 20127 (US-ASCII), 28591 (ISO 8859-1),
    // 65001 (UTF-8).
    static const std::set<int> pages{1200, 20127, 28591, 65001, 437,   708,   720,   737,   775,   850,   852,   855,   857,   858,   860,
                                     861,   862,   863,   864,   865,   866,   869,   874,   932,   936,   949,
                                     950,   1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,  1361,
                                     10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10010, 10017,
                                     10021, 10029, 10079, 10081, 10082};
    return pages.count(number) != 0;
}

// The code page an Access 97 file's texts are read in: the one asked for,
// else the one its header declares (Windows-1252 when it declares none).
os::CodePage Jet3CodePage(const QString& path, const unsigned char* header, std::optional<int> asked)
{
    const int declared = Le16(header + kCodePageAt);
    const os::CodePage page(asked.value_or(declared != 0 ? declared : 1252));
    if (page.isValid()) {
        // Access 97 keeps its texts one byte a letter in a page that keeps
        // ASCII as it is, its catalogue's own names among them; a page that
        // reads those bytes as other letters (UTF-16, EBCDIC) would make the
        // catalogue unreadable, and no reader of such files takes it.
        static const char kAscii[] = "MSysObjects Id 0123456789";
        const qsizetype largo = qsizetype(sizeof kAscii) - 1;
        if (page.decode(kAscii, largo) != QLatin1String(kAscii, largo))
            Fail(QStringLiteral("La base de datos de Access 97 '%1' declara para sus textos el código de página %2 "
                                "(%3), que ningún lector de archivos de Access 97 admite: Access 97 guarda los textos "
                                "en un código de página de un byte por letra que conserva el ASCII.")
                     .arg(path)
                     .arg(page.number())
                     .arg(page.name()));
        return page;
    }
    if (asked)
        Fail(QStringLiteral("El código de página %1 no está disponible en este equipo.").arg(*asked));
    // A number no version of Windows gives a code page is a damaged header,
    // not a page this computer lacks.
    if (!IsWindowsCodePage(declared))
        FailDamaged(path, QStringLiteral("su cabecera declara para sus textos el código de página %1, que no existe")
                              .arg(declared));
    Fail(QStringLiteral("La base de datos de Access 97 '%1' guarda sus textos en el código de página %2, que este "
                        "equipo no puede leer.")
             .arg(path)
             .arg(declared));
}

Header ReadHeader(const QString& path, std::optional<int> jet3CodePage)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        Fail(QStringLiteral("No existe el archivo '%1'.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("No se puede leer el archivo '%1': compruebe que tiene permiso para leerlo.").arg(path));
    const QByteArray first = file.read(4096);
    const qint64 size = file.size();
    // Office's compound file wraps an Access 2007+ database encrypted with
    // the agile scheme.
    if (first.startsWith(QByteArrayLiteral("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1")))
        FailEncrypted(path);
    if (!JetFile::IsJetFile(path))
        Fail(QStringLiteral("El archivo '%1' no es una base de datos de Microsoft Access.").arg(path));
    Header h;
    const int v = quint8(first.at(0x14));
    if (v > kNewestVersion)
        Fail(QStringLiteral("La base de datos '%1' es de una versión de Microsoft Access que esta versión del programa no "
                            "puede leer.")
                 .arg(path));
    h.version = v == 0 ? 3 : v + 3;
    h.pageSize = v == 0 ? 2048 : 4096;
    if (first.size() < h.pageSize || size % h.pageSize != 0)
        FailDamaged(path, QStringLiteral("el archivo está cortado (su tamaño no es un número entero de páginas)"));
    QByteArray page = first.left(h.pageSize);
    auto* p = reinterpret_cast<unsigned char*>(page.data());
    Unmask(p + 0x18, v == 0 ? 126 : 128);
    h.encoded = Le32(p + 0x3e) != 0;
    // Access 2007 and later no longer encode pages without a password: a
    // key there is that of the encryption with a password.
    if (h.encoded && h.version >= 5)
        FailEncrypted(path);
    // A damaged header would otherwise hand over a password nobody knows:
    // one changed byte in the creation date changes the mask of every
    // character, and the start-up would then say the password is wrong.
    auto badPassword = [&] { FailDamaged(path, QStringLiteral("su cabecera tiene una contraseña ilegible")); };
    if (v == 0) {
        const unsigned char* field = p + kPasswordAt;
        const std::optional<int> length = PasswordLength(field, kPasswordChars);
        if (!length)
            badPassword();
        const os::CodePage page = Jet3CodePage(path, p, jet3CodePage);
        h.codePage = page.number();
        h.password = page.decode(reinterpret_cast<const char*>(field), *length);
    } else {
        // Jet 4 masks the password also with the creation date's whole part.
        double created = 0;
        std::memcpy(&created, p + kJet4CreatedAt, 8);
        if (!IsPlausibleCreationDate(created))
            FailDamaged(path, QStringLiteral("su cabecera tiene una fecha de creación imposible"));
        const auto mask = quint32(qint32(created));
        std::array<char16_t, kPasswordChars> field{};
        for (int i = 0; i < kPasswordChars; ++i) {
            const quint8 lo = p[kPasswordAt + 2 * i] ^ quint8(mask >> (8 * (2 * i % 4)));
            const quint8 hi = p[kPasswordAt + 2 * i + 1] ^ quint8(mask >> (8 * ((2 * i + 1) % 4)));
            field[std::size_t(i)] = char16_t(lo | hi << 8);
        }
        const std::optional<int> length = PasswordLength(field.data(), kPasswordChars);
        if (!length)
            badPassword();
        h.password = QString::fromUtf16(field.data(), *length);
    }
    return h;
}

// The layer's text for a Jet date: days since 30/12/1899 (negative before
// it, the time still counted forward from that day's midnight). Written
// into one buffer: a conversion makes one for every date of every row.
std::optional<QString> DateText(double value)
{
    // 01/01/0100 and the first day after 31/12/9999.
    if (!std::isfinite(value) || value <= -657435.0 || value >= 2958466.0)
        return std::nullopt;
    const double whole = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - whole) * 86400.0);
    qint64 day = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    int year = 0, month = 0, dayOfMonth = 0;
    QDate(1899, 12, 30).addDays(day).getDate(&year, &month, &dayOfMonth);
    if (year < 100 || year > 9999)
        return std::nullopt;
    char16_t text[19];
    int at = 0;
    auto digits = [&](int n, int count) {
        for (int i = count - 1; i >= 0; --i, n /= 10)
            text[at + i] = char16_t(u'0' + n % 10);
        at += count;
    };
    digits(year, 4);
    text[at++] = u'-';
    digits(month, 2);
    text[at++] = u'-';
    digits(dayOfMonth, 2);
    if (seconds != 0) {
        text[at++] = u' ';
        digits(int(seconds / 3600), 2);
        text[at++] = u':';
        digits(int(seconds / 60 % 60), 2);
        text[at++] = u':';
        digits(int(seconds % 60), 2);
    }
    return QString::fromUtf16(text, at);
}

// A single as the decimal number it shows (1.1, not 1.100000023841858).
double SingleAsDouble(float f)
{
    if (!std::isfinite(f))
        return double(f);
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, f);
    // Read back without the C locale: strtod under a Spanish one stops at
    // the ".".
    return vb::DoubleDeDecimal(std::string_view(buffer, std::size_t(r.ptr - buffer)));
}

QString GuidText(const unsigned char* p)
{
    return QStringLiteral("{%1-%2-%3-%4%5-%6%7%8%9%10%11}")
        .arg(Le32(p), 8, 16, QLatin1Char('0'))
        .arg(Le16(p + 4), 4, 16, QLatin1Char('0'))
        .arg(Le16(p + 6), 4, 16, QLatin1Char('0'))
        .arg(p[8], 2, 16, QLatin1Char('0'))
        .arg(p[9], 2, 16, QLatin1Char('0'))
        .arg(p[10], 2, 16, QLatin1Char('0'))
        .arg(p[11], 2, 16, QLatin1Char('0'))
        .arg(p[12], 2, 16, QLatin1Char('0'))
        .arg(p[13], 2, 16, QLatin1Char('0'))
        .arg(p[14], 2, 16, QLatin1Char('0'))
        .arg(p[15], 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A decimal as the file keeps it: its unscaled value is high * 2^64 + low.
struct Decimal {
    bool negative = false;
    quint64 high = 0;
    quint64 low = 0;
    int scale = 0;
};

QString DecimalText(const Decimal& x);

// The decimal as a value: a whole number, Currency up to four decimals, a
// double beyond (which a decimal of more than 15 digits may not fit).
db::Value DecimalOf(const Decimal& x)
{
    if (x.high == 0 && x.low <= quint64(std::numeric_limits<qint64>::max())) {
        const qint64 unscaled = x.negative ? -qint64(x.low) : qint64(x.low);
        if (x.scale == 0)
            return db::Value(qint64(unscaled));
        if (x.scale <= 4) {
            qint64 factor = 1;
            for (int i = x.scale; i < 4; ++i)
                factor *= 10;
            if (std::llabs(unscaled) <= std::numeric_limits<qint64>::max() / factor)
                return db::Value(vb::Currency::fromRaw(unscaled * factor));
        }
    }
    return db::Value(vb::DoubleDeDecimal(DecimalText(x).toStdString()));
}

// A decimal: a sign byte, then the unscaled value in four 32-bit words,
// the most significant first.
Decimal DecimalAt(const unsigned char* p, int scale)
{
    return {(p[0] & 0x80) != 0, quint64(Le32(p + 1)) << 32 | Le32(p + 5), quint64(Le32(p + 9)) << 32 | Le32(p + 13),
            scale};
}

// A calculated column's decimal is Windows' own: two bytes of no use here,
// the scale, the sign, then the unscaled 96 bits as their high 32 and their
// low 64. Each value carries its scale. None when the scale is impossible.
std::optional<Decimal> CalculatedDecimal(const unsigned char* p)
{
    constexpr int kMaxScale = 28;
    if (p[2] > kMaxScale)
        return std::nullopt;
    return Decimal{(p[3] & 0x80) != 0, Le32(p + 4), quint64(Le32(p + 12)) << 32 | Le32(p + 8), p[2]};
}

// Its exact digits: "-102030405060.654321", "0.5", "12".
QString DecimalText(const Decimal& x)
{
    __extension__ using Unsigned128 = unsigned __int128;
    Unsigned128 unscaled = Unsigned128(x.high) << 64 | x.low;
    std::string digits;
    do {
        digits.push_back(char('0' + int(unscaled % 10)));
        unscaled /= 10;
    } while (unscaled != 0);
    if (int(digits.size()) <= x.scale)
        digits.append(std::size_t(x.scale + 1) - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());
    if (x.scale > 0) {
        digits.insert(digits.size() - std::size_t(x.scale), 1, '.');
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (x.negative && digits != "0")
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits);
}

// The shortest digits that give the double back: what the database shows
// of it.
QString ShortestText(double d)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QString::number(d, 'g', 17);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

// The digits of a decimal the database cannot keep, and those it keeps
// instead (it holds fractions as doubles: any 15 digits, not always more);
// none when it keeps them all.
std::optional<Rounded> Rounding(const Decimal& x, const db::Value& kept)
{
    constexpr quint64 kExactDigits = 1'000'000'000'000'000; // 10^15
    if ((x.high == 0 && x.low < kExactDigits) || kept.type() == db::Value::Kind::Integer)
        return std::nullopt;
    Rounded r {QString(), DecimalText(x), ShortestText(kept.toDouble())};
    if (r.exact == r.kept)
        return std::nullopt;
    return r;
}

// Whether a Jet 4 text's bytes are UTF-16 whole: an even number of them,
// or in the compressed form (0xff 0xfe, then runs of one byte a character
// and of two, each run ended by a 0) no character cut at the end.
bool IsWholeUtf16(const unsigned char* p, int size)
{
    if (size < 2 || p[0] != 0xff || p[1] != 0xfe)
        return size % 2 == 0;
    bool oneByte = true;
    int i = 2;
    while (i < size) {
        if (p[i] == 0) {
            oneByte = !oneByte;
            ++i;
        } else {
            i += oneByte ? 1 : 2;
        }
    }
    return i == size;
}

bool HasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// Whether a text of a column kept compressed starts one byte away from the
// mark of the compressed form (0xff 0xfe) instead of at it: its offset in
// the row is one byte off, and its bytes would read as other characters
// ("Denmark" as ideographs). Read as UTF-16, a text of Access's own would
// hold a character U+FFxx before one U+xxFE there.
bool OneByteOff(const unsigned char* p, int size)
{
    constexpr unsigned char kMark[2] = {0xff, 0xfe};
    if (size >= 2 && std::memcmp(p, kMark, 2) == 0)
        return false;
    return (size >= 1 && p[-1] == kMark[0] && p[0] == kMark[1]) || (size >= 3 && std::memcmp(p + 1, kMark, 2) == 0);
}

// The characters a text column holds.
int TextWidth(const structures::ColumnDefinition& c, bool jet4)
{
    const int chars = jet4 ? c.size / 2 : c.size;
    return chars > 0 ? chars : 255;
}

// The type our layouts declare for a Jet column; "" for a type this reader
// does not know.
QString DeclaredType(const structures::ColumnDefinition& c, bool jet4, bool counter)
{
    switch (c.type) {
    case MDB_BOOL: return QStringLiteral("BIT");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SMALLINT");
    case MDB_LONGINT: return counter ? QStringLiteral("COUNTER") : QStringLiteral("INT");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("REAL");
    case MDB_DOUBLE: return QStringLiteral("FLOAT");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_BINARY: return QStringLiteral("BINARY(%1)").arg(c.size > 0 ? c.size : 255);
    case MDB_TEXT: return QStringLiteral("NVARCHAR(%1)").arg(TextWidth(c, jet4));
    case MDB_OLE: return QStringLiteral("LONGBINARY");
    case MDB_MEMO: return QStringLiteral("TEXT");
    case MDB_REPID: return QStringLiteral("GUID");
    case MDB_NUMERIC: return QStringLiteral("DECIMAL(%1,%2)").arg(c.precision).arg(c.scale);
    default: return {};
    }
}

// An Access default value ("0", "\"\"", "'x'", "No", "=0") as a Jet DDL
// literal; none for Null or a computed default (=Date(), Now()).
std::optional<QString> DefaultLiteral(const std::optional<QString>& property)
{
    if (!property)
        return std::nullopt;
    QString d = property->trimmed();
    if (d.startsWith(u'='))
        d = d.mid(1).trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression quoted(QStringLiteral("^\"([^\"]|\"\")*\"$"));
    if (quoted.match(d).hasMatch())
        return d;
    if (d.size() >= 2 && d.startsWith(u'\'') && d.endsWith(u'\''))
        return u'"' + d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).replace(u'"', QLatin1String("\"\"")) + u'"';
    static const QRegularExpression date(QStringLiteral("^#[0-9A-Za-z/:. -]+#$"));
    if (date.match(d).hasMatch())
        return d;
    if (number.match(d).hasMatch())
        return d;
    static const QStringList verdad{"true", "yes", "on", "verdadero", "sí", "si"};
    static const QStringList falso{"false", "no", "off", "falso"};
    if (verdad.contains(d.toLower()))
        return QStringLiteral("True");
    if (falso.contains(d.toLower()))
        return QStringLiteral("False");
    return std::nullopt;
}

// libmdb writes its warnings to the standard error; while it opens a file
// they go nowhere, so the user reads only this reader's Spanish message.
class SilencedStderr {
public:
    SilencedStderr()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~SilencedStderr()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

private:
    int m_saved = -1;
};

// Column types of Access 2007 and later that this reader does not convert,
// by name, in a file of a version that makes them (`version` as Header
// keeps it); "" for any other code, which is a damaged definition: a file
// of an older version has none of them, and the code 17 (0x11) Access
// keeps for one system table of its own, never for a column of a table.
QString NewerAccessType(int type, int version)
{
    constexpr int kAccess2007 = 3 + MDB_VER_ACCDB_2007;
    constexpr int kAccess2016 = 3 + MDB_VER_ACCDB_2016;
    switch (type) {
    case 0x12: return version >= kAccess2007 ? QStringLiteral("datos adjuntos o varios valores") : QString();
    case 0x13: return version >= kAccess2016 ? QStringLiteral("número grande") : QString();
    case 0x14: return version >= kAccess2016 ? QStringLiteral("fecha y hora extendida") : QString();
    default: return {};
    }
}

bool IsLongValuePage(const QByteArray& page)
{
    return quint8(page.at(0)) == structures::kDataPage && page.mid(4, 4) == "LVAL";
}

// A user table of the catalogue, with its columns' properties.
struct CatalogEntry {
    QString name;
    quint32 definitionPage = 0;
    std::map<QString, structures::ColumnProperties> properties;
};

} // namespace

struct JetFile::Impl {
    QString path;
    Header header;
    os::CodePage jet3;
    structures::Format format;
    qint64 pages = 0;
    MdbHandle* mdb = nullptr;
    std::vector<CatalogEntry> tables;
    // The definition pages the catalogue's tables (system ones too) start
    // on, and its other objects by the page their id would name.
    std::set<quint32> tablePages;
    std::multimap<quint32, QString> otherObjects;
    // The pages not free with live rows, by the definition they belong to.
    std::map<quint32, std::vector<quint32>> livePages;
    QStringList notes;

    explicit Impl(const QString& p) : path(p), jet3(1252) {}
    ~Impl()
    {
        if (mdb)
            mdb_close(mdb);
    }

    bool jet4() const { return header.version >= 4; }

    [[noreturn]] void CannotRead(const structures::ColumnDefinition& c, const QString& subject, const QString& kind) const
    {
        Fail(QStringLiteral("La columna '%2' de %1 de la base de datos '%3' es de un tipo de Microsoft Access que "
                            "esta versión del programa no puede leer (%4).")
                 .arg(subject, c.name, path, kind));
    }

    [[noreturn]] void Damaged(const QString& subject, const QString& why) const
    {
        FailDamaged(path, subject + u' ' + why);
    }

    const CatalogEntry& Find(const QString& name) const
    {
        for (const CatalogEntry& e : tables)
            if (e.name == name)
                return e;
        for (const CatalogEntry& e : tables)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return e;
        throw vb::VbError(db::err::TableNotFound,
                          QStringLiteral("La base de datos '%1' no tiene la tabla '%2'.").arg(path, name));
    }

    // A page as libmdb reads it (decoded when the file is encoded), after
    // checking that the file has it.
    QByteArray Page(quint32 number, const QString& subject) const
    {
        if (number >= quint64(pages))
            Damaged(subject, QStringLiteral("tiene páginas fuera del archivo"));
        if (mdb_read_pg(mdb, number) != format.pageSize)
            Damaged(subject, QStringLiteral("tiene una página ilegible"));
        return QByteArray(reinterpret_cast<const char*>(mdb->pg_buf), format.pageSize);
    }

    structures::TableDefinition Definition(quint32 first, const QString& subject) const;
    structures::TableDefinition Definition(const CatalogEntry& entry, const QString& subject) const;
    qint64 Scan(quint32 definitionPage, const structures::TableDefinition& t, const QString& subject,
                const RowHandler& handler, std::vector<Rounded>* rounded = nullptr) const;
    void ReadCatalog();
    void Survey();
    std::vector<bool> FreePages() const;
    static QString CatalogSubject() { return QStringLiteral("su catálogo de tablas (MSysObjects)"); }

    // Every column of a type this reader converts. A column Access 2007 or
    // later can make and this reader does not read is told before any code
    // no version of Access writes, which is damage.
    void CheckTypes(const structures::TableDefinition& t, const QString& subject) const
    {
        for (const structures::ColumnDefinition& c : t.columns) {
            if (const QString newer = NewerAccessType(c.type, header.version); !newer.isEmpty())
                CannotRead(c, subject, QStringLiteral("%1, tipo %2").arg(newer).arg(c.type));
            // A calculated binary value, or one kept outside the row, has not
            // been seen in a file to learn its layout from.
            if (c.calculated && (c.type == MDB_BINARY || c.type == MDB_OLE))
                CannotRead(c, subject, QStringLiteral("columna calculada, tipo %1").arg(c.type));
        }
        for (const structures::ColumnDefinition& c : t.columns)
            if (DeclaredType(c, jet4(), false).isEmpty())
                Damaged(subject, QStringLiteral("tiene en su definición la columna '%1' de un tipo que no existe").arg(c.name));
    }
    // A data page whose row table or free space does not add up.
    void CheckPage(const unsigned char* page, const QString& subject) const
    {
        try {
            structures::CheckDataPage(page, format);
        } catch (const structures::Damaged& d) {
            Damaged(subject, d.why);
        }
    }

    structures::TextDecoder Decoder() const
    {
        return [this](const unsigned char* p, int size) { return Text(p, size); };
    }

    QString Text(const unsigned char* p, int size) const
    {
        if (size <= 0)
            return QString(QLatin1String(""));
        if (!jet4()) {
            QString out = jet3.decode(reinterpret_cast<const char*>(p), size);
            // The five bytes Windows-1252 leaves undefined Windows reads as
            // the control characters of the same number, and so does Access.
            if (jet3.number() == 1252 && out.size() == size && out.contains(QChar(0xfffd)))
                for (int i = 0; i < size; ++i)
                    if (out[i] == QChar(0xfffd))
                        out[i] = QChar(char16_t(p[i]));
            return out;
        }
        QString out;
        if (size >= 2 && p[0] == 0xff && p[1] == 0xfe) {
            // Never more characters than bytes: written in place, then cut.
            out.resize(size);
            QChar* to = out.data();
            bool oneByte = true;
            for (int i = 2; i < size;) {
                if (p[i] == 0) {
                    oneByte = !oneByte;
                    ++i;
                } else if (oneByte) {
                    *to++ = QChar(char16_t(p[i++]));
                } else {
                    if (i + 1 >= size)
                        break;
                    *to++ = QChar(char16_t(p[i] | p[i + 1] << 8));
                    i += 2;
                }
            }
            out.truncate(to - out.constData());
            return out;
        }
        out.resize(size / 2);
        std::memcpy(out.data(), p, std::size_t(size / 2) * 2);
        return out;
    }

    // The bytes of a memo or long binary, whose 12-byte header is in the row
    // (of column `column` of `subject`, named only when it is damaged).
    QByteArray LongValue(const unsigned char* p, int size, const QString& column, const QString& subject) const
    {
        auto damaged = [&] {
            FailDamaged(path, QStringLiteral("la columna '%1' de %2 apunta fuera del archivo").arg(column, subject));
        };
        // Access writes every long value with its header, an empty one too:
        // fewer bytes are another type's value under a changed type code.
        if (size < kLongValueHeader)
            Damaged(subject, QStringLiteral("tiene en la columna '%1' un valor más corto que la cabecera de un memo u "
                                            "objeto OLE")
                                 .arg(column));
        const quint32 header = Le32(p);
        const qint64 length = header & 0x3fffffffu;
        if (header & kLongValueInline) {
            if (length != size - kLongValueHeader)
                Damaged(subject, QStringLiteral("tiene en la columna '%1' un memo u objeto OLE cuya longitud no es la "
                                                "de sus bytes")
                                     .arg(column));
            return QByteArray(reinterpret_cast<const char*>(p + kLongValueHeader), int(length));
        }
        // Kept elsewhere, the row holds the header alone: more bytes are a
        // neighbour's, moved by a changed offset.
        if (size != kLongValueHeader)
            Damaged(subject, QStringLiteral("tiene en la columna '%1' un memo u objeto OLE cuya cabecera no es la de "
                                            "un valor guardado aparte")
                                 .arg(column));
        auto wrongLength = [&] {
            Damaged(subject, QStringLiteral("tiene en la columna '%1' un memo u objeto OLE cuya longitud no es la de lo "
                                            "que guarda")
                                 .arg(column));
        };
        QByteArray out;
        quint32 pageRow = Le32(p + 4);
        const bool onePage = (header & kLongValueOnePage) != 0;
        for (qint64 hops = 0; pageRow != 0 && out.size() < length; ++hops) {
            if ((pageRow >> 8) >= quint64(pages) || hops > pages)
                damaged();
            const QByteArray page = Page(pageRow >> 8, subject);
            const std::optional<structures::RowEntry> row =
                structures::FindRow(reinterpret_cast<const unsigned char*>(page.constData()), format, int(pageRow & 0xff));
            if (!IsLongValuePage(page) || !row || (row->flags & kDeletedRow))
                damaged();
            CheckPage(reinterpret_cast<const unsigned char*>(page.constData()), subject);
            const char* bytes = page.constData() + row->start;
            // A value on one page is its row whole; a chain's rows add up to
            // its length. Another length is a changed pointer or length,
            // which would hand over a piece of the value, or of another's.
            if (onePage) {
                if (row->size != length)
                    wrongLength();
                out.append(bytes, row->size);
                break;
            }
            if (row->size < 4)
                damaged();
            pageRow = Le32(reinterpret_cast<const unsigned char*>(bytes));
            out.append(bytes + 4, row->size - 4);
        }
        if (out.size() < length)
            damaged();
        if (out.size() != length)
            wrongLength();
        return out;
    }
};

// A table's definition with its calculated columns in the type their values
// are kept in: a column defined as Double may keep Currency, a Text of no
// size a memo, a Numeric a Single.
structures::TableDefinition JetFile::Impl::Definition(const CatalogEntry& entry, const QString& subject) const
{
    structures::TableDefinition t = Definition(entry.definitionPage, subject);
    for (structures::ColumnDefinition& c : t.columns) {
        if (!c.calculated)
            continue;
        const auto properties = entry.properties.find(c.name);
        if (properties == entry.properties.end() || !properties->second.resultType)
            CannotRead(c, subject, QStringLiteral("columna calculada sin su tipo de resultado"));
        const int defined = c.type;
        c.type = *properties->second.resultType;
        if (c.type == MDB_TEXT && defined != MDB_TEXT)
            c.size = 2 * 255;
        if (c.type == MDB_NUMERIC) {
            constexpr int kMaxPrecision = 28;
            c.precision = kMaxPrecision;
            c.scale = 0;
        }
    }
    return t;
}

// The definition page and its continuation pages (each after its 8-byte
// header), walked to the end of the chain.
structures::TableDefinition JetFile::Impl::Definition(quint32 first, const QString& subject) const
{
    QByteArray bytes;
    std::set<quint32> seen;
    for (quint32 page = first; page != 0;) {
        if (!seen.insert(page).second)
            Damaged(subject, QStringLiteral("tiene la definición en una cadena de páginas que vuelve sobre sí misma"));
        const QByteArray p = Page(page, subject);
        if (quint8(p.at(0)) != structures::kDefinitionPage)
            Damaged(subject, QStringLiteral("no tiene su definición en la página %1").arg(page));
        bytes += page == first ? p : p.mid(8);
        page = Le32(reinterpret_cast<const unsigned char*>(p.constData()) + 4);
    }
    structures::TableDefinition t;
    try {
        t = structures::ReadTableDefinition(bytes, format, Decoder());
    } catch (const structures::Damaged& d) {
        Damaged(subject, d.why);
    }
    // Before Access 2010 the byte that marks a calculated column means nothing.
    if (header.version < kAccess2010)
        for (structures::ColumnDefinition& c : t.columns)
            c.calculated = false;
    try {
        structures::CheckColumns(t, format.jet3);
    } catch (const structures::Damaged& d) {
        Damaged(subject, d.why);
    }
    return t;
}

namespace {

// The object types of the catalogue: tables (local, linked, ODBC), the
// database, containers, queries, relationships, and Access's own objects
// (forms, macros, reports, modules, users, documents, data access pages).
bool IsObjectType(qint64 type)
{
    static const std::set<qint64> known{1, 2, 3, 4, 5, 6, 7, 8, 9, -32768, -32766, -32764, -32761, -32758, -32757, -32756};
    return known.count(type) != 0;
}

} // namespace

void JetFile::Impl::ReadCatalog()
{
    const QString subject = CatalogSubject();
    const structures::TableDefinition catalog = Definition(kCatalogPage, subject);
    auto column = [&](const char* name) {
        for (std::size_t i = 0; i < catalog.columns.size(); ++i)
            if (catalog.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        Damaged(subject, QStringLiteral("no tiene la columna '%1'").arg(QLatin1String(name)));
    };
    const std::size_t id = column("Id"), name = column("Name"), type = column("Type"), flags = column("Flags"),
                      lvProp = column("LvProp");
    // Where a linked table keeps its link (Access's own catalogues have
    // both columns).
    std::vector<std::size_t> link;
    for (std::size_t i = 0; i < catalog.columns.size(); ++i)
        if (catalog.columns[i].name.compare(QLatin1String("Connect"), Qt::CaseInsensitive) == 0
            || catalog.columns[i].name.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            link.push_back(i);
    constexpr qint64 kTable = 1;
    constexpr qint64 kLinkedOdbc = 4;
    constexpr qint64 kLinked = 6;
    constexpr qint64 kSystemFlags = 0x80000002;
    structures::FoldedNames names;
    const qint64 rows = Scan(kCatalogPage, catalog, subject, [&](const std::vector<db::Value>& row) {
        for (const std::size_t i : {id, name, type, flags})
            if (row[i].isNull())
                Damaged(subject, QStringLiteral("tiene una fila sin valor en la columna '%1'").arg(catalog.columns[i].name));
        const quint32 page = quint32(row[id].toInt64()) & 0x00ffffffu;
        const qint64 objectType = row[type].toInt64();
        // A type no version of Access writes may be a table whose type byte
        // changed: never passed over.
        if (!IsObjectType(objectType))
            Damaged(subject, QStringLiteral("tiene el objeto '%1' de un tipo que no existe (%2)")
                                 .arg(row[name].toString())
                                 .arg(objectType));
        // A linked table may keep a definition of its own; without its link
        // it is no linked table.
        const bool linked = (objectType == kLinkedOdbc || objectType == kLinked)
                            && std::any_of(link.begin(), link.end(), [&](std::size_t i) { return !row[i].isNull(); });
        if (linked)
            tablePages.insert(page);
        if (objectType != kTable) {
            otherObjects.emplace(page, row[name].toString());
            return;
        }
        tablePages.insert(page);
        if ((row[flags].toInt64() & kSystemFlags) != 0)
            return;
        CatalogEntry entry;
        entry.name = row[name].toString();
        // Access's temporary objects start with "~".
        if (entry.name.startsWith(u'~'))
            return;
        if (!structures::IsValidName(entry.name))
            Damaged(subject, QStringLiteral("tiene una tabla sin un nombre válido"));
        if (!names.insert(entry.name))
            Damaged(subject, QStringLiteral("nombra dos veces la tabla '%1'").arg(entry.name));
        entry.definitionPage = page;
        if (!row[lvProp].isNull()) {
            try {
                entry.properties = structures::ReadProperties(row[lvProp].toBytes(), Decoder());
            } catch (const structures::Damaged& d) {
                Damaged(QStringLiteral("la tabla '%1'").arg(entry.name), d.why);
            }
        }
        tables.push_back(std::move(entry));
    });
    // A counter drifts in a file edited for years; the rows are what the
    // pages hold.
    if (catalog.numRows != 0 && catalog.numRows != rows)
        notes << QStringLiteral("el catálogo de tablas del archivo (MSysObjects) cuenta %1 en su definición, pero "
                                "tiene %2, y a ninguna tabla le falta su fila: se leen todas, como las lee Microsoft "
                                "Access")
                     .arg(RowsText(catalog.numRows), RowsText(rows));
}

// Every page read once: which are free (the file's map of free pages, row
// 0 of page 1), which hold live rows of which table, and which start a
// table definition. A definition in use that no table of the catalogue
// names is a table whose catalogue row was lost or changed.
// The file's map of free pages (row 0 of page 1; our tests' files have
// none): pages of deleted tables keep their bytes there.
std::vector<bool> JetFile::Impl::FreePages() const
{
    const QString subject = QStringLiteral("el archivo");
    const QByteArray first = Page(1, subject);
    const auto* bytes = reinterpret_cast<const unsigned char*>(first.constData());
    if (quint8(first.at(0)) != structures::kDataPage || structures::RowCount(bytes, format) == 0)
        return std::vector<bool>(std::size_t(pages), false);
    const std::optional<structures::RowEntry> map = structures::FindRow(bytes, format, 0);
    if (!map)
        Damaged(subject, QStringLiteral("tiene ilegible su mapa de páginas libres"));
    try {
        return structures::FreePages(first.mid(map->start, map->size), format, pages,
                                     [&](quint32 n) { return Page(n, subject); });
    } catch (const structures::Damaged& d) {
        Damaged(subject, d.why);
    }
}

void JetFile::Impl::Survey()
{
    const QString subject = CatalogSubject();
    const std::vector<bool> free = FreePages();
    const int typeAt = format.jet3 ? 20 : 40;
    const qint64 headerSize = format.jet3 ? 43 : 63;
    std::set<quint32> continuations;
    std::vector<quint32> starts;
    for (quint32 number = kCatalogPage + 1; number < quint64(pages); ++number) {
        if (free[number])
            continue;
        if (mdb_read_pg(mdb, number) != format.pageSize)
            Damaged(subject, QStringLiteral("tiene una página ilegible"));
        const unsigned char* page = mdb->pg_buf;
        if (page[0] == structures::kDefinitionPage) {
            continuations.insert(Le32(page + 4));
            const qint64 length = Le32(page + 8);
            if ((page[typeAt] == 'N' || page[typeAt] == 'S') && length >= headerSize && length <= pages * format.pageSize)
                starts.push_back(number);
        } else if (page[0] == structures::kDataPage && std::memcmp(page + 4, "LVAL", 4) != 0) {
            const int rows = structures::RowCount(page, format);
            if (format.rowCountOffset + 2 + 2 * rows > format.pageSize)
                continue;
            for (int r = 0; r < rows; ++r)
                if (!(Le16(page + format.rowCountOffset + 2 + 2 * r) & kDeletedRow)) {
                    livePages[Le32(page + 4)].push_back(number);
                    break;
                }
        }
    }
    for (const quint32 start : starts) {
        if (continuations.count(start) || tablePages.count(start))
            continue;
        const auto other = otherObjects.find(start);
        Damaged(subject, other == otherObjects.end()
                             ? QStringLiteral("no nombra la tabla cuya definición está en la página %1").arg(start)
                             : QStringLiteral("no nombra como tabla el objeto '%1', cuya definición de tabla está en la "
                                              "página %2")
                                   .arg(other->second)
                                   .arg(start));
    }
}

JetFile::JetFile(const QString& path, std::optional<int> jet3CodePage) : d(std::make_unique<Impl>(path))
{
    d->header = ReadHeader(path, jet3CodePage);
    d->format = structures::Format::Of(d->header.version == 3);
    d->pages = QFileInfo(path).size() / d->header.pageSize;
    d->jet3 = os::CodePage(d->header.codePage);
    // libmdb decodes an encoded file's pages; should it fail, say so.
    const QString encoded = d->header.encoded
                                ? QStringLiteral(" (la base de datos está codificada: descodifíquela en Microsoft Access "
                                                 "y vuelva a intentarlo)")
                                : QString();
    {
        const SilencedStderr quiet;
        d->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    }
    if (!d->mdb)
        FailDamaged(path, QStringLiteral("no se puede leer su cabecera") + encoded);
    if (d->mdb->fmt->pg_size != d->format.pageSize || d->mdb->fmt->row_count_offset != d->format.rowCountOffset)
        throw std::logic_error("libmdb lee otro formato de página que este lector");
    // The catalogue read whole first, its property blocks included: a file
    // that cannot be read whole is refused before any table is.
    try {
        d->ReadCatalog();
        d->Survey();
    } catch (const vb::VbError& error) {
        if (encoded.isEmpty())
            throw;
        throw vb::VbError(error.number(), error.description() + encoded);
    }
}

QString RowsText(qint64 rows)
{
    return rows == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(rows);
}

void RaiseDamagedFile(const QString& path, const QString& why)
{
    throw vb::VbError(db::err::NotRecognizedFormat,
                      QStringLiteral("La base de datos de Microsoft Access '%1' está incompleta o dañada: %2. Repárela "
                                     "(\"Compactar y reparar\" en Microsoft Access) o use una copia de seguridad.")
                          .arg(path, why));
}

JetFile::~JetFile() = default;

const QString& JetFile::path() const { return d->path; }
int JetFile::version() const { return d->header.version; }
QString JetFile::password() const { return d->header.password; }

QStringList JetFile::notes() const { return d->notes; }

QStringList JetFile::tableNames() const
{
    QStringList names;
    for (const CatalogEntry& e : d->tables)
        names << e.name;
    return names;
}

bool JetFile::IsJetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(0x15);
    return start.size() == 0x15 && start.startsWith(QByteArrayLiteral("\x00\x01\x00\x00"))
           && (start.mid(4, 15) == "Standard Jet DB" || start.mid(4, 15) == "Standard ACE DB");
}

Table JetFile::table(const QString& name) const
{
    const CatalogEntry& entry = d->Find(name);
    const QString subject = QStringLiteral("la tabla '%1'").arg(entry.name);
    const structures::TableDefinition t = d->Definition(entry, subject);
    d->CheckTypes(t, subject);
    Table out;
    out.name = entry.name;
    QStringList primary;
    for (const structures::IndexDefinition& x : t.indexes) {
        // A relationship's own index, and one whose columns the file does
        // not give, are left out.
        if (x.type == 2 || x.columns.empty())
            continue;
        Index index;
        index.name = x.name;
        index.primary = x.type == 1;
        index.unique = index.primary || x.unique;
        for (std::size_t k = 0; k < x.columns.size(); ++k) {
            index.columns << t.columns[std::size_t(x.columns[k])].name;
            index.descending << x.descending[k];
        }
        if (index.primary)
            primary = index.columns;
        out.indexes.push_back(index);
    }
    for (const structures::ColumnDefinition& c : t.columns) {
        Column column;
        column.name = c.name;
        column.type = c.type;
        column.autoNumber = c.type == MDB_LONGINT && c.autoNumber;
        // A counter is the key of its table, or of a table without one.
        const bool counter = column.autoNumber && (primary.isEmpty() || primary == QStringList{column.name});
        column.declaredType = DeclaredType(c, d->jet4(), counter);
        const auto properties = entry.properties.find(c.name);
        if (properties != entry.properties.end()) {
            column.required = properties->second.required;
            column.defaultValue = DefaultLiteral(properties->second.defaultValue);
        }
        out.columns.push_back(column);
    }
    out.nextAutoNumber = t.nextAutoNumber;
    out.declaredRows = t.numRows;
    return out;
}

qint64 JetFile::readRows(const QString& name, const RowHandler& handler, std::vector<Rounded>* rounded) const
{
    const CatalogEntry& entry = d->Find(name);
    const QString subject = QStringLiteral("la tabla '%1'").arg(entry.name);
    const structures::TableDefinition t = d->Definition(entry, subject);
    // What Jet itself never stores: a Null in a column of the primary key or
    // in an autonumber (Jet numbers every row, and a copy that numbered it
    // anew would change it unseen), a text longer than its column. (A Null
    // in a required column it keeps when the rule came after the row.)
    std::vector<std::size_t> key, counters;
    std::vector<std::pair<std::size_t, int>> widths;
    for (const structures::IndexDefinition& x : t.indexes)
        if (x.type == 1)
            for (const int c : x.columns)
                if (t.columns[std::size_t(c)].type != MDB_BOOL)
                    key.push_back(std::size_t(c));
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].type == MDB_TEXT)
            widths.emplace_back(i, TextWidth(t.columns[i], d->jet4()));
        if (t.columns[i].type == MDB_LONGINT && t.columns[i].autoNumber)
            counters.push_back(i);
    }
    return d->Scan(entry.definitionPage, t, subject, [&](const std::vector<db::Value>& row) {
        for (const std::size_t i : key)
            if (row[i].isNull())
                d->Damaged(subject, QStringLiteral("tiene una fila sin valor en la columna '%1' de su clave principal")
                                        .arg(t.columns[i].name));
        for (const std::size_t i : counters)
            if (row[i].isNull())
                d->Damaged(subject, QStringLiteral("tiene una fila sin valor en su columna autonumérica '%1'")
                                        .arg(t.columns[i].name));
        for (const auto& [i, width] : widths)
            if (!row[i].isNull() && row[i].toString().size() > width)
                d->Damaged(subject, QStringLiteral("tiene en la columna '%1' un texto más largo que la columna")
                                        .arg(t.columns[i].name));
        handler(row);
    }, rounded);
}

qint64 JetFile::Impl::Scan(quint32 definitionPage, const structures::TableDefinition& t, const QString& subject,
                           const RowHandler& handler, std::vector<Rounded>* rounded) const
{
    const int columns = int(t.columns.size());
    CheckTypes(t, subject);
    auto damaged = [&](const QString& why) { Damaged(subject, why); };
    auto rowUnreadable = [&] { damaged(QStringLiteral("tiene una fila ilegible")); };
    auto wrongValue = [&](const structures::ColumnDefinition& c) {
        damaged(QStringLiteral("tiene en la columna '%1' un valor que no es de su tipo").arg(c.name));
    };

    // The usage map: a row of a data page.
    const QByteArray mapPage = Page(t.usageMap >> 8, subject);
    const auto* mapBytes = reinterpret_cast<const unsigned char*>(mapPage.constData());
    const std::optional<structures::RowEntry> mapRow = structures::FindRow(mapBytes, format, int(t.usageMap & 0xff));
    if (quint8(mapPage.at(0)) != structures::kDataPage || !mapRow)
        damaged(QStringLiteral("tiene un mapa de páginas ilegible"));
    std::vector<quint32> dataPages;
    try {
        dataPages = structures::UsageMapPages(mapPage.mid(mapRow->start, mapRow->size), format, pages,
                                              [&](quint32 n) { return Page(n, subject); });
    } catch (const structures::Damaged& d) {
        damaged(d.why);
    }

    std::vector<structures::Field> fields;
    std::vector<db::Value> values(static_cast<std::size_t>(columns));
    std::vector<bool> roundedColumns(static_cast<std::size_t>(columns));
    qint64 count = 0;

    auto decode = [&](const QByteArray& pageBytes, const structures::RowEntry& row) {
        const auto* page = reinterpret_cast<const unsigned char*>(pageBytes.constData());
        try {
            structures::CrackRow(page, format, row, t, fields);
        } catch (const structures::Damaged& d) {
            damaged(d.why);
        }
        for (int i = 0; i < columns; ++i) {
            const structures::Field& f = fields[std::size_t(i)];
            const structures::ColumnDefinition& c = t.columns[std::size_t(i)];
            db::Value& v = values[std::size_t(i)];
            // The first value of each column that the database keeps rounded
            // is told.
            auto noteRounding = [&](const Decimal& x) {
                if (!rounded || roundedColumns[std::size_t(i)])
                    return;
                if (std::optional<Rounded> r = Rounding(x, v)) {
                    r->column = c.name;
                    rounded->push_back(*r);
                    roundedColumns[std::size_t(i)] = true;
                }
            };
            if (c.type == MDB_BOOL && !c.calculated) {
                // A Yes/No is its bit alone: bytes are a value of another type.
                if (f.size != 0)
                    wrongValue(c);
                v = db::Value(!f.isNull);
                continue;
            }
            if (f.isNull) {
                v = db::Value();
                continue;
            }
            const unsigned char* p = page + f.start;
            int size = f.size;
            // A number, date or replication id has its type's size exactly.
            auto need = [&](int bytes) {
                if (size != bytes)
                    wrongValue(c);
            };
            auto text = [&](const unsigned char* bytes, int length) {
                if (jet4() && !IsWholeUtf16(bytes, length))
                    Damaged(subject, QStringLiteral("tiene en la columna '%1' un texto ilegible").arg(c.name));
                QString read = Text(bytes, length);
                // Half a character (a surrogate without its pair) Access never
                // writes: the bytes are not a text's.
                if (jet4() && HasUnpairedSurrogate(read))
                    Damaged(subject, QStringLiteral("tiene en la columna '%1' un texto ilegible (con medio carácter)")
                                         .arg(c.name));
                return db::Value(std::move(read));
            };
            QByteArray longValue;
            if (c.calculated) {
                // A memo's long value holds the header and value in turn.
                if (c.type == MDB_MEMO) {
                    longValue = LongValue(p, size, c.name, subject);
                    p = reinterpret_cast<const unsigned char*>(longValue.constData());
                    size = int(longValue.size());
                }
                // 16 bytes, the value's length, the value, 3 bytes.
                if (size < kCalculatedHeader)
                    rowUnreadable();
                if (Le32(p + kCalculatedLength) > quint32(size - kCalculatedHeader))
                    rowUnreadable();
                size = int(Le32(p + kCalculatedLength));
                p += kCalculatedHeader;
                if (size == 0 && c.type != MDB_TEXT && c.type != MDB_MEMO) {
                    v = db::Value();
                    continue;
                }
                if (c.type == MDB_BOOL) {
                    v = db::Value(p[0] != 0);
                    continue;
                }
                if (c.type == MDB_NUMERIC) {
                    need(kCalculatedDecimal);
                    const std::optional<Decimal> decimal = CalculatedDecimal(p);
                    if (!decimal)
                        rowUnreadable();
                    v = DecimalOf(*decimal);
                    noteRounding(*decimal);
                    continue;
                }
            }
            switch (c.type) {
            case MDB_BYTE: need(1); v = db::Value(qint64(p[0])); break;
            case MDB_INT: need(2); v = db::Value(qint64(qint16(Le16(p)))); break;
            case MDB_LONGINT: need(4); v = db::Value(qint64(qint32(Le32(p)))); break;
            case MDB_MONEY: {
                need(8);
                const qint64 raw = qint64(quint64(Le32(p + 4)) << 32 | Le32(p));
                v = db::Value(vb::Currency::fromRaw(raw));
                noteRounding({raw < 0, 0, raw < 0 ? 0 - quint64(raw) : quint64(raw), 4});
                break;
            }
            case MDB_FLOAT: {
                need(4);
                float x = 0;
                std::memcpy(&x, p, 4);
                v = db::Value(SingleAsDouble(x));
                break;
            }
            case MDB_DOUBLE: {
                need(8);
                double x = 0;
                std::memcpy(&x, p, 8);
                v = db::Value(x);
                break;
            }
            case MDB_DATETIME: {
                need(8);
                double x = 0;
                std::memcpy(&x, p, 8);
                const std::optional<QString> text = DateText(x);
                if (!text)
                    damaged(QStringLiteral("tiene en la columna '%1' una fecha fuera de los años 100 a 9999").arg(c.name));
                v = db::Value(*text);
                break;
            }
            case MDB_TEXT:
                if (jet4() && c.compressed && !c.calculated && OneByteOff(p, size))
                    damaged(QStringLiteral("tiene una fila cuyo valor de la columna '%1' no empieza en su sitio").arg(c.name));
                v = text(p, size);
                // A text of fixed length Access pads with blanks; control
                // characters there (but a tab or a line break, which a user
                // may type) are a number's or date's bytes whose column was
                // made a text.
                if (c.fixed && structures::FixedTextHoldsOtherBytes(v.toString()))
                    wrongValue(c);
                break;
            case MDB_MEMO: {
                if (c.calculated) {
                    v = text(p, size);
                    break;
                }
                const QByteArray bytes = LongValue(p, size, c.name, subject);
                v = text(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
                break;
            }
            case MDB_OLE: v = db::Value(LongValue(p, size, c.name, subject)); break;
            case MDB_BINARY: v = db::Value(QByteArray(reinterpret_cast<const char*>(p), size)); break;
            case MDB_REPID: need(16); v = db::Value(GuidText(p)); break;
            case MDB_NUMERIC: {
                need(kDecimalSize);
                const Decimal x = DecimalAt(p, c.scale);
                v = DecimalOf(x);
                noteRounding(x);
                break;
            }
            default: break;
            }
        }
        handler(values);
        ++count;
    };

    // A page of this table, or the page a moved row went to (which must be
    // one too).
    auto isTablePage = [&](const QByteArray& page) {
        return quint8(page.at(0)) == structures::kDataPage
               && Le32(reinterpret_cast<const unsigned char*>(page.constData()) + 4) == definitionPage;
    };
    auto notItsPage = [&](quint32 number) {
        damaged(QStringLiteral("tiene en su mapa de páginas la página %1, que no es suya").arg(number));
    };
    // Every page with live rows of this table is one its map lists.
    const auto live = livePages.find(definitionPage);
    if (live != livePages.end()) {
        const std::set<quint32> listed(dataPages.begin(), dataPages.end());
        for (const quint32 number : live->second)
            if (!listed.count(number))
                damaged(QStringLiteral("tiene filas en la página %1, que su mapa de páginas no lista").arg(number));
    }
    for (const quint32 number : dataPages) {
        const QByteArray page = Page(number, subject);
        // Long values of every table share pages that any map may list.
        if (IsLongValuePage(page))
            continue;
        if (!isTablePage(page))
            notItsPage(number);
        const auto* bytes = reinterpret_cast<const unsigned char*>(page.constData());
        CheckPage(bytes, subject);
        const int rows = structures::RowCount(bytes, format);
        for (int r = 0; r < rows; ++r) {
            if (Le16(bytes + format.rowCountOffset + 2 + 2 * r) & kDeletedRow)
                continue;
            std::optional<structures::RowEntry> row = structures::FindRow(bytes, format, r);
            if (!row)
                rowUnreadable();
            if (!(row->flags & kOverflowRow)) {
                decode(page, *row);
                continue;
            }
            // A row moved to another page: its place holds where it went.
            QByteArray moved = page;
            for (int hops = 0; row->flags & kOverflowRow; ++hops) {
                if (row->size < 4 || hops >= kMaxOverflowHops)
                    rowUnreadable();
                const quint32 target = Le32(reinterpret_cast<const unsigned char*>(moved.constData()) + row->start);
                moved = Page(target >> 8, subject);
                if (!isTablePage(moved))
                    damaged(QStringLiteral("tiene una fila movida a la página %1, que no es suya").arg(target >> 8));
                CheckPage(reinterpret_cast<const unsigned char*>(moved.constData()), subject);
                // Access marks the moved copy deleted so that a scan passes
                // over it; here it is reached through its pointer.
                row = structures::FindRow(reinterpret_cast<const unsigned char*>(moved.constData()), format,
                                          int(target & 0xff));
                if (!row)
                    damaged(QStringLiteral("tiene una fila movida que apunta a otra que no existe"));
            }
            decode(moved, *row);
        }
    }
    // The count in the definition is no evidence: Access lets it drift.
    // Rows lost leave their traces in the pages, checked above.
    return count;
}

} // namespace jet
