#include "platform/os/CodePages.h"

#include <QHash>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace os {

struct CodePage::Data {
    QByteArray iconvName;
    // Each byte one character, whatever surrounds it: read through `table`.
    // Pages whose letters take combining marks (1255, 1258) join a letter
    // and its mark into one character, so they are read by iconv whole.
    bool byTable = true;
    std::array<char16_t, 256> table{};
};

namespace {

QByteArray IconvName(int number)
{
    switch (number) {
    case 10000: return QByteArrayLiteral("MACINTOSH");
    case 10006: return QByteArrayLiteral("MAC-GREEK");
    case 10007: return QByteArrayLiteral("MAC-CYRILLIC");
    case 10029: return QByteArrayLiteral("MAC-CENTRALEUROPE");
    case 1200: return QByteArrayLiteral("UTF-16LE");
    case 20127: return QByteArrayLiteral("US-ASCII");
    case 28591: return QByteArrayLiteral("ISO-8859-1");
    case 65001: return QByteArrayLiteral("UTF-8");
    // Windows numbers IBM's EBCDIC page 037 as 37; the C library names it CP037.
    default: return "CP" + QByteArray::number(number).rightJustified(3, '0');
    }
}

bool IsMultiByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950 || number == 1200 || number == 65001;
}
// Hebrew and Vietnamese: a letter and the mark after it are one character.
bool HasCombiningMarks(int number) { return number == 1255 || number == 1258; }

// UTF-16 of `size` bytes through an open converter; false when the input is
// no text of the page. The converter's state is flushed at the end: a page
// with combining marks holds a letter back until it sees whether a mark
// follows, and would otherwise drop the last letter.
bool Convert(iconv_t cd, const char* data, qsizetype size, QString& out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(size * 2 + 4);
    char* in = const_cast<char*>(data);
    std::size_t inLeft = std::size_t(size);
    char* o = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = std::size_t(out.size()) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == std::size_t(-1)) {
            if (errno != EILSEQ && errno != EINVAL)
                return false;
            // One byte the page does not define.
            *reinterpret_cast<char16_t*>(o) = u'\uFFFD';
            o += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
        }
    }
    if (iconv(cd, nullptr, nullptr, &o, &outLeft) == std::size_t(-1))
        return false;
    out.resize(qsizetype(reinterpret_cast<QChar*>(o) - out.data()));
    return true;
}

std::shared_ptr<const CodePage::Data> Build(int number)
{
    auto data = std::make_shared<CodePage::Data>();
    data->iconvName = IconvName(number);
    const iconv_t cd = iconv_open("UTF-16LE", data->iconvName.constData());
    if (cd == iconv_t(-1))
        return nullptr;
    data->byTable = !IsMultiByte(number) && !HasCombiningMarks(number);
    if (data->byTable) {
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            QString one;
            data->table[std::size_t(b)] = Convert(cd, &byte, 1, one) && one.size() == 1 ? one.at(0).unicode() : u'\uFFFD';
        }
    }
    iconv_close(cd);
    return data;
}

} // namespace

CodePage::CodePage(int number) : m_number(number)
{
    static std::mutex mutex;
    static QHash<int, std::shared_ptr<const Data>> pages;
    std::lock_guard lock(mutex);
    const auto it = pages.constFind(number);
    if (it != pages.constEnd()) {
        m_data = *it;
        return;
    }
    m_data = Build(number);
    pages.insert(number, m_data);
}

QString CodePage::name() const
{
    switch (m_number) {
    case 1200: return QStringLiteral("UTF-16");
    case 20127: return QStringLiteral("US-ASCII");
    case 28591: return QStringLiteral("ISO-8859-1");
    case 65001: return QStringLiteral("UTF-8");
    default: break;
    }
    return m_number >= 1250 && m_number <= 1258 ? QStringLiteral("Windows-%1").arg(m_number)
                                                : QStringLiteral("CP%1").arg(m_number);
}

QString CodePage::decode(const char* data, qsizetype size) const
{
    if (!m_data || size <= 0)
        return {};
    if (m_data->byTable) {
        QString out(size, Qt::Uninitialized);
        char16_t* o = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < size; ++i)
            o[i] = m_data->table[quint8(data[i])];
        return out;
    }
    const iconv_t cd = iconv_open("UTF-16LE", m_data->iconvName.constData());
    QString out;
    if (cd == iconv_t(-1) || !Convert(cd, data, size, out))
        out = QString(size, QChar(u'\uFFFD'));
    if (cd != iconv_t(-1))
        iconv_close(cd);
    return out;
}

} // namespace os
