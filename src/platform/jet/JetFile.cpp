#include "platform/jet/JetFile.h"

#include "platform/db/DbErrors.h"
#include "platform/os/CodePages.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mdbtools.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace jet {
namespace {

constexpr int kOffsetMask = 0x1fff;
// Flags of a row's offset on a data page.
constexpr int kDeletedRow = 0x8000;
constexpr int kOverflowRow = 0x4000;
// Flags of a long value's header.
constexpr quint32 kLongValueInline = 0x80000000u;
constexpr quint32 kLongValueOnePage = 0x40000000u;
constexpr int kLongValueHeader = 12;
// How many rows a moved row may be followed through before the file is
// taken for damaged.
constexpr int kMaxOverflowHops = 8;

quint32 Le32(const unsigned char* p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint16 Le16(const unsigned char* p) { return quint16(p[0] | p[1] << 8); }

[[noreturn]] void Fail(const QString& text) { throw vb::VbError(db::err::NotRecognizedFormat, text); }

[[noreturn]] void FailDamaged(const QString& path, const QString& why)
{
    Fail(QStringLiteral("La base de datos de Microsoft Access '%1' está incompleta o dañada: %2. Repárela (\"Compactar y "
                        "reparar\" en Microsoft Access) o use una copia de seguridad.")
             .arg(path, why));
}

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

// What the first page says: the version, the database password, whether
// the pages are encoded.
struct Header {
    int version = 0;
    int pageSize = 0;
    QString password;
    bool encoded = false;
};

Header ReadHeader(const QString& path, int jet3CodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("No se puede abrir el archivo '%1': %2.").arg(path, file.errorString()));
    const QByteArray first = file.read(4096);
    const qint64 size = file.size();
    if (first.startsWith(QByteArrayLiteral("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1")))
        Fail(QStringLiteral("La base de datos '%1' está cifrada con contraseña en el formato de Access 2007 o posterior, "
                            "que esta versión del programa no puede leer. Quite el cifrado en Microsoft Access y vuelva a "
                            "intentarlo.")
                 .arg(path));
    if (!JetFile::IsJetFile(path))
        Fail(QStringLiteral("El archivo '%1' no es una base de datos de Microsoft Access.").arg(path));
    Header h;
    const int v = quint8(first.at(0x14));
    h.version = v == 0 ? 3 : v + 3;
    h.pageSize = v == 0 ? 2048 : 4096;
    if (first.size() < h.pageSize || size % h.pageSize != 0)
        FailDamaged(path, QStringLiteral("el archivo está cortado (su tamaño no es un número entero de páginas)"));
    QByteArray page = first.left(h.pageSize);
    auto* p = reinterpret_cast<unsigned char*>(page.data());
    Unmask(p + 0x18, v == 0 ? 126 : 128);
    h.encoded = Le32(p + 0x3e) != 0;
    if (v == 0) {
        QByteArray raw(reinterpret_cast<const char*>(p + 0x42), 20);
        raw.truncate(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0'));
        h.password = os::CodePage(jet3CodePage).decode(raw);
    } else {
        // Jet 4 masks the password also with the creation date's whole part.
        double created = 0;
        std::memcpy(&created, p + 0x72, 8);
        const quint32 mask = std::isfinite(created) && std::fabs(created) < 2e9 ? quint32(qint32(created)) : 0;
        QString password;
        for (int i = 0; i < 40; i += 2) {
            const quint8 lo = p[0x42 + i] ^ quint8(mask >> (8 * (i % 4)));
            const quint8 hi = p[0x43 + i] ^ quint8(mask >> (8 * ((i + 1) % 4)));
            const char16_t c = char16_t(lo | hi << 8);
            if (c == 0)
                break;
            password += QChar(c);
        }
        h.password = password;
    }
    return h;
}

QString TwoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

// The layer's text for a Jet date: days since 30/12/1899 (negative before
// it, the time still counted forward from that day's midnight).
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
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return std::nullopt;
    QString text = QString::number(date.year()).rightJustified(4, u'0') + u'-' + TwoDigits(date.month()) + u'-'
                   + TwoDigits(date.day());
    if (seconds != 0)
        text += u' ' + TwoDigits(int(seconds / 3600)) + u':' + TwoDigits(int(seconds / 60 % 60)) + u':'
                + TwoDigits(int(seconds % 60));
    return text;
}

// A single as the decimal number it shows (1.1, not 1.100000023841858).
double SingleAsDouble(float f)
{
    if (!std::isfinite(f))
        return double(f);
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, f);
    *r.ptr = '\0';
    return std::strtod(buffer, nullptr);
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

// A decimal: a sign byte, then the unscaled value in four 32-bit words,
// the most significant first.
db::Value DecimalValue(const unsigned char* p, int scale)
{
    const bool negative = (p[0] & 0x80) != 0;
    const quint64 high = quint64(Le32(p + 1)) << 32 | Le32(p + 5);
    const quint64 low = quint64(Le32(p + 9)) << 32 | Le32(p + 13);
    if (high == 0 && low <= quint64(std::numeric_limits<qint64>::max())) {
        const qint64 unscaled = negative ? -qint64(low) : qint64(low);
        if (scale == 0)
            return db::Value(qint64(unscaled));
        if (scale <= 4) {
            qint64 factor = 1;
            for (int i = scale; i < 4; ++i)
                factor *= 10;
            if (std::llabs(unscaled) <= std::numeric_limits<qint64>::max() / factor)
                return db::Value(vb::Currency::fromRaw(unscaled * factor));
        }
    }
    long double v = (long double)high * 18446744073709551616.0L + (long double)low;
    v /= std::pow(10.0L, scale);
    return db::Value(double(negative ? -v : v));
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

struct TableDeleter {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDeleter>;

// The type our layouts declare for a Jet column; "" for a type this reader
// does not know.
QString DeclaredType(const MdbColumn& c, bool jet4, bool counter)
{
    switch (c.col_type) {
    case MDB_BOOL: return QStringLiteral("BIT");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SMALLINT");
    case MDB_LONGINT: return counter ? QStringLiteral("COUNTER") : QStringLiteral("INT");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("REAL");
    case MDB_DOUBLE: return QStringLiteral("FLOAT");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_BINARY: return QStringLiteral("BINARY(%1)").arg(c.col_size > 0 ? c.col_size : 255);
    case MDB_TEXT: {
        const int chars = jet4 ? c.col_size / 2 : c.col_size;
        return QStringLiteral("NVARCHAR(%1)").arg(chars > 0 ? chars : 255);
    }
    case MDB_OLE: return QStringLiteral("LONGBINARY");
    case MDB_MEMO: return QStringLiteral("TEXT");
    case MDB_REPID: return QStringLiteral("GUID");
    // libmdb reads the scale where the format keeps the precision, and the
    // other way round.
    case MDB_NUMERIC: return QStringLiteral("DECIMAL(%1,%2)").arg(c.col_scale).arg(c.col_prec);
    default: return {};
    }
}

// An Access default value ("0", "\"\"", "'x'", "No", "=0") as a Jet DDL
// literal; none for Null or a computed default (=Date(), Now()).
std::optional<QString> DefaultLiteral(const char* property)
{
    if (!property)
        return std::nullopt;
    QString d = Utf8(property).trimmed();
    if (d.startsWith(u'='))
        d = d.mid(1).trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (d.size() >= 2 && d.startsWith(u'"') && d.endsWith(u'"'))
        return d;
    if (d.size() >= 2 && d.startsWith(u'\'') && d.endsWith(u'\''))
        return u'"' + d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).replace(u'"', QLatin1String("\"\"")) + u'"';
    if (d.size() >= 2 && d.startsWith(u'#') && d.endsWith(u'#'))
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

// False when the usage map lists a page beyond the file's `pages`, or one
// of its map pages is: libmdb would pass over such pages without a word.
bool MapWithinFile(MdbHandle* mdb, unsigned char* map, size_t size, qint64 pages)
{
    if (!map || size < 5 || (map[0] != 0 && map[0] != 1))
        return false;
    if (map[0] == 1)
        for (size_t k = 1; k + 4 <= size; k += 4)
            if (Le32(map + k) >= quint64(pages))
                return false;
    for (guint32 page = 0;;) {
        const gint32 next = mdb_map_find_next(mdb, map, guint(size), page);
        if (next < 0)
            return false;
        if (next == 0)
            return true;
        if (next >= pages)
            return false;
        page = guint32(next);
    }
}

} // namespace

struct JetFile::Impl {
    QString path;
    Header header;
    os::CodePage jet3;
    qint64 pages = 0;
    MdbHandle* mdb = nullptr;
    std::vector<MdbCatalogEntry*> tables;

    Impl(const QString& p, int codePage) : path(p), jet3(codePage) {}
    ~Impl()
    {
        if (mdb)
            mdb_close(mdb);
    }

    bool jet4() const { return header.version >= 4; }

    MdbCatalogEntry* Find(const QString& name) const
    {
        for (MdbCatalogEntry* e : tables)
            if (Utf8(e->object_name) == name)
                return e;
        for (MdbCatalogEntry* e : tables)
            if (Utf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return e;
        throw vb::VbError(db::err::TableNotFound,
                          QStringLiteral("La base de datos '%1' no tiene la tabla '%2'.").arg(path, name));
    }

    qint64 Scan(MdbCatalogEntry* entry, const RowHandler& handler) const;

    TablePtr Read(MdbCatalogEntry* entry) const
    {
        TablePtr t(mdb_read_table(entry));
        if (!t || !mdb_read_columns(t.get()))
            FailDamaged(path, QStringLiteral("no se puede leer la definición de la tabla '%1'").arg(Utf8(entry->object_name)));
        return t;
    }

    QString Text(const unsigned char* p, int size) const
    {
        if (size <= 0)
            return QString(QLatin1String(""));
        if (!jet4())
            return jet3.decode(reinterpret_cast<const char*>(p), size);
        QString out;
        if (size >= 2 && p[0] == 0xff && p[1] == 0xfe) {
            out.reserve(size);
            bool oneByte = true;
            for (int i = 2; i < size;) {
                if (p[i] == 0) {
                    oneByte = !oneByte;
                    ++i;
                } else if (oneByte) {
                    out += QChar(char16_t(p[i++]));
                } else {
                    if (i + 1 >= size)
                        break;
                    out += QChar(char16_t(p[i] | p[i + 1] << 8));
                    i += 2;
                }
            }
            return out;
        }
        out.resize(size / 2);
        std::memcpy(out.data(), p, std::size_t(size / 2) * 2);
        return out;
    }

    // The bytes of a memo or long binary, whose 12-byte header is in the row.
    QByteArray LongValue(const unsigned char* p, int size, const QString& where) const
    {
        if (size < kLongValueHeader)
            return QByteArray("");
        const quint32 header = Le32(p);
        const qint64 length = header & 0x3fffffffu;
        if (header & kLongValueInline) {
            if (length > size - kLongValueHeader)
                FailDamaged(path, where);
            return QByteArray(reinterpret_cast<const char*>(p + kLongValueHeader), int(length));
        }
        QByteArray out;
        quint32 pageRow = Le32(p + 4);
        const bool onePage = (header & kLongValueOnePage) != 0;
        for (qint64 hops = 0; pageRow != 0 && out.size() < length; ++hops) {
            if ((pageRow >> 8) >= quint64(pages) || hops > pages)
                FailDamaged(path, where);
            void* buffer = nullptr;
            int start = 0;
            size_t rowSize = 0;
            if (mdb_find_pg_row(mdb, int(pageRow), &buffer, &start, &rowSize) != 0)
                FailDamaged(path, where);
            const auto* row = static_cast<const unsigned char*>(buffer) + start;
            if (onePage) {
                out.append(reinterpret_cast<const char*>(row), int(std::min<qint64>(qint64(rowSize), length)));
                break;
            }
            if (rowSize < 4)
                FailDamaged(path, where);
            pageRow = Le32(row);
            out.append(reinterpret_cast<const char*>(row + 4), int(rowSize - 4));
        }
        if (out.size() < length)
            FailDamaged(path, where);
        out.truncate(int(length));
        return out;
    }
};

JetFile::JetFile(const QString& path, int jet3CodePage) : d(std::make_unique<Impl>(path, jet3CodePage))
{
    d->header = ReadHeader(path, jet3CodePage);
    d->pages = QFileInfo(path).size() / d->header.pageSize;
    if (!d->jet3.isValid())
        Fail(QStringLiteral("El código de página %1 no está disponible en este equipo.").arg(jet3CodePage));
    // libmdb decodes an encoded file's pages; should it fail, say so.
    const QString encoded = d->header.encoded
                                ? QStringLiteral(" (la base de datos está codificada: descodifíquela en Microsoft Access "
                                                 "y vuelva a intentarlo)")
                                : QString();
    d->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!d->mdb)
        FailDamaged(path, QStringLiteral("no se puede leer su cabecera") + encoded);
    if (d->header.version == 3) {
        // Names are converted by libmdb; Jet 3 keeps them in the code page.
        iconv_close(d->mdb->iconv_in);
        d->mdb->iconv_in = iconv_open("UTF-8", QByteArray("CP" + QByteArray::number(jet3CodePage)).constData());
        if (d->mdb->iconv_in == iconv_t(-1))
            Fail(QStringLiteral("El código de página %1 no está disponible en este equipo.").arg(jet3CodePage));
    }
    // The catalogue read whole first, its property blocks included: libmdb
    // would list fewer tables, or drop their defaults, without a word when
    // the file is cut.
    MdbCatalogEntry objects{};
    objects.mdb = d->mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strcpy(objects.object_name, "MSysObjects");
    try {
        d->Scan(&objects, [](const std::vector<db::Value>&) {});
    } catch (const vb::VbError&) {
        FailDamaged(path, QStringLiteral("no se puede leer su catálogo de tablas") + encoded);
    }
    GPtrArray* catalogue = mdb_read_catalog(d->mdb, MDB_TABLE);
    if (!catalogue)
        FailDamaged(path, QStringLiteral("no se puede leer su catálogo de tablas") + encoded);
    for (guint i = 0; i < catalogue->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalogue, i));
        // Access's temporary objects start with "~".
        if (mdb_is_user_table(entry) && entry->object_name[0] != '~')
            d->tables.push_back(entry);
    }
}

JetFile::~JetFile() = default;

const QString& JetFile::path() const { return d->path; }
int JetFile::version() const { return d->header.version; }
QString JetFile::password() const { return d->header.password; }

QStringList JetFile::tableNames() const
{
    QStringList names;
    for (MdbCatalogEntry* e : d->tables)
        names << Utf8(e->object_name);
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
    MdbCatalogEntry* entry = d->Find(name);
    const TablePtr t = d->Read(entry);
    Table out;
    out.name = Utf8(entry->object_name);
    mdb_read_indices(t.get());
    QStringList primary;
    for (guint i = 0; t->indices && i < t->indices->len; ++i) {
        const auto* x = static_cast<const MdbIndex*>(g_ptr_array_index(t->indices, i));
        if (x->index_type == 2)
            continue; // a relationship's own index
        Index index;
        index.name = Utf8(x->name);
        index.primary = x->index_type == 1;
        index.unique = index.primary || (x->flags & MDB_IDX_UNIQUE) != 0;
        for (unsigned k = 0; k < x->num_keys; ++k) {
            const int c = x->key_col_num[k] - 1;
            if (c < 0 || c >= int(t->num_cols))
                FailDamaged(d->path, QStringLiteral("el índice '%1' de la tabla '%2' nombra una columna que no existe")
                                         .arg(index.name, out.name));
            index.columns << Utf8(static_cast<const MdbColumn*>(g_ptr_array_index(t->columns, guint(c)))->name);
        }
        if (index.primary)
            primary = index.columns;
        out.indexes.push_back(index);
    }
    for (guint i = 0; i < t->num_cols; ++i) {
        const auto* c = static_cast<const MdbColumn*>(g_ptr_array_index(t->columns, i));
        Column column;
        column.name = Utf8(c->name);
        column.type = c->col_type;
        column.autoNumber = c->col_type == MDB_LONGINT && c->is_long_auto;
        // A counter is the key of its table, or of a table without one.
        const bool counter = column.autoNumber && (primary.isEmpty() || primary == QStringList{column.name});
        column.declaredType = DeclaredType(*c, d->jet4(), counter);
        if (column.declaredType.isEmpty())
            Fail(QStringLiteral("La columna '%2' de la tabla '%1' de la base de datos '%3' es de un tipo de Microsoft "
                                "Access que esta versión del programa no puede leer (tipo %4).")
                     .arg(out.name, column.name, d->path)
                     .arg(c->col_type));
        const char* required = mdb_col_get_prop(c, "Required");
        column.required = required && std::strcmp(required, "yes") == 0;
        column.defaultValue = DefaultLiteral(mdb_col_get_prop(c, "DefaultValue"));
        out.columns.push_back(column);
    }
    if (mdb_read_pg(d->mdb, entry->table_pg) > 0)
        out.nextAutoNumber = Le32(d->mdb->pg_buf + (d->jet4() ? 20 : 16));
    return out;
}

qint64 JetFile::readRows(const QString& name, const RowHandler& handler) const
{
    return d->Scan(d->Find(name), handler);
}

qint64 JetFile::Impl::Scan(MdbCatalogEntry* entry, const RowHandler& handler) const
{
    const Impl* d = this;
    const QString tableName = Utf8(entry->object_name);
    const TablePtr t = d->Read(entry);
    MdbHandle* mdb = d->mdb;
    const int columns = int(t->num_cols);
    std::vector<const MdbColumn*> cols;
    for (int i = 0; i < columns; ++i) {
        cols.push_back(static_cast<const MdbColumn*>(g_ptr_array_index(t->columns, guint(i))));
        if (DeclaredType(*cols.back(), d->jet4(), false).isEmpty())
            Fail(QStringLiteral("La columna '%2' de la tabla '%1' de la base de datos '%3' es de un tipo de Microsoft "
                                "Access que esta versión del programa no puede leer (tipo %4).")
                     .arg(tableName, Utf8(cols.back()->name), d->path)
                     .arg(cols.back()->col_type));
    }
    auto damaged = [&](const QString& why) {
        FailDamaged(d->path, QStringLiteral("la tabla '%1' %2").arg(tableName, why));
    };

    if (!MapWithinFile(mdb, t->usage_map, t->map_sz, d->pages))
        damaged(QStringLiteral("tiene páginas fuera del archivo"));

    const MdbFormatConstants* fmt = mdb->fmt;
    std::vector<MdbField> fields(std::size_t(std::max(columns, 1)) + 1);
    std::vector<db::Value> values(static_cast<std::size_t>(columns));
    qint64 count = 0;

    auto decode = [&](int rowStart, size_t rowSize) {
        if (mdb_crack_row(t.get(), rowStart, rowSize, fields.data()) < 0)
            damaged(QStringLiteral("tiene una fila ilegible"));
        for (int i = 0; i < columns; ++i) {
            const MdbField& f = fields[std::size_t(i)];
            const MdbColumn& c = *cols[std::size_t(f.colnum)];
            db::Value& v = values[std::size_t(f.colnum)];
            if (c.col_type == MDB_BOOL) {
                v = db::Value(!f.is_null);
                continue;
            }
            if (f.is_null) {
                v = db::Value();
                continue;
            }
            if (f.start < 0 || f.siz < 0 || f.start + f.siz > fmt->pg_size)
                damaged(QStringLiteral("tiene una fila ilegible"));
            const unsigned char* p = mdb->pg_buf + f.start;
            const QString where = QStringLiteral("la columna '%1' de la tabla '%2' apunta fuera del archivo")
                                      .arg(Utf8(c.name), tableName);
            auto need = [&](int bytes) {
                if (f.siz < bytes)
                    damaged(QStringLiteral("tiene una fila ilegible"));
            };
            switch (c.col_type) {
            case MDB_BYTE: need(1); v = db::Value(qint64(p[0])); break;
            case MDB_INT: need(2); v = db::Value(qint64(qint16(Le16(p)))); break;
            case MDB_LONGINT: need(4); v = db::Value(qint64(qint32(Le32(p)))); break;
            case MDB_MONEY:
                need(8);
                v = db::Value(vb::Currency::fromRaw(qint64(quint64(Le32(p + 4)) << 32 | Le32(p))));
                break;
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
                    Fail(QStringLiteral("La columna '%1' de la tabla '%2' de la base de datos '%3' tiene una fecha fuera "
                                        "de los años 100 a 9999 (%4): el archivo está dañado.")
                             .arg(Utf8(c.name), tableName, d->path)
                             .arg(x));
                v = db::Value(*text);
                break;
            }
            case MDB_TEXT: v = db::Value(d->Text(p, f.siz)); break;
            case MDB_MEMO: {
                const QByteArray bytes = d->LongValue(p, f.siz, where);
                v = db::Value(d->Text(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())));
                break;
            }
            case MDB_OLE: v = db::Value(d->LongValue(p, f.siz, where)); break;
            case MDB_BINARY: v = db::Value(QByteArray(reinterpret_cast<const char*>(p), f.siz)); break;
            case MDB_REPID: need(16); v = db::Value(GuidText(p)); break;
            case MDB_NUMERIC: need(17); v = DecimalValue(p, c.col_prec); break;
            default: break;
            }
        }
        handler(values);
        ++count;
    };

    guint32 page = 0;
    for (;;) {
        const gint32 next = mdb_map_find_next(mdb, t->usage_map, guint(t->map_sz), page);
        if (next < 0)
            damaged(QStringLiteral("tiene un mapa de páginas ilegible"));
        if (next == 0)
            break;
        page = guint32(next);
        if (page >= quint64(d->pages))
            damaged(QStringLiteral("tiene páginas fuera del archivo"));
        if (mdb_read_pg(mdb, page) != fmt->pg_size)
            damaged(QStringLiteral("tiene una página ilegible"));
        if (mdb->pg_buf[0] != MDB_PAGE_DATA || Le32(mdb->pg_buf + 4) != entry->table_pg)
            continue;
        const int rows = Le16(mdb->pg_buf + fmt->row_count_offset);
        if (fmt->row_count_offset + 2 + 2 * rows > fmt->pg_size)
            damaged(QStringLiteral("tiene una página ilegible"));
        for (int r = 0; r < rows; ++r) {
            int offset = Le16(mdb->pg_buf + fmt->row_count_offset + 2 + 2 * r);
            if (offset & kDeletedRow)
                continue;
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb, r, &start, &size) != 0)
                damaged(QStringLiteral("tiene una fila ilegible"));
            if (!(offset & kOverflowRow)) {
                decode(start & kOffsetMask, size);
                continue;
            }
            // A row moved to another page: its place holds where it went.
            int hops = 0;
            while (offset & kOverflowRow) {
                if (size < 4 || (start & kOffsetMask) + 4 > fmt->pg_size || ++hops > kMaxOverflowHops)
                    damaged(QStringLiteral("tiene una fila ilegible"));
                const quint32 target = Le32(mdb->pg_buf + (start & kOffsetMask));
                if ((target >> 8) >= quint64(d->pages) || mdb_read_pg(mdb, target >> 8) != fmt->pg_size)
                    damaged(QStringLiteral("tiene una fila fuera del archivo"));
                const int row = int(target & 0xff);
                if (row >= Le16(mdb->pg_buf + fmt->row_count_offset)
                    || fmt->row_count_offset + 4 + 2 * row > fmt->pg_size || mdb_find_row(mdb, row, &start, &size) != 0)
                    damaged(QStringLiteral("tiene una fila fuera del archivo"));
                offset = Le16(mdb->pg_buf + fmt->row_count_offset + 2 + 2 * row);
            }
            decode(start & kOffsetMask, size);
            if (mdb_read_pg(mdb, page) != fmt->pg_size)
                damaged(QStringLiteral("tiene una página ilegible"));
        }
    }
    return count;
}

} // namespace jet
