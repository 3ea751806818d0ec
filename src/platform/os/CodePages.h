#pragma once

#include <QString>

#include <memory>

namespace os {

// Text in a Windows or DOS code page (437, 850, 1252, 932...), as the files
// of older programs keep it: dBase tables, Jet 3 databases. The conversion is
// the C library's (iconv); a single-byte page is read through a table built
// once per page, so decoding costs a lookup per byte, but for the pages whose
// letters take combining marks (1255, 1258), read by iconv a text at a time.
class CodePage {
public:
    // Invalid when this system has no converter for the page.
    explicit CodePage(int number);

    bool isValid() const { return m_data != nullptr; }
    int number() const { return m_number; }
    // The page's name as the messages give it ("CP850", "Windows-1252").
    QString name() const;

    // Bytes that the page cannot hold come out as U+FFFD.
    QString decode(const char* data, qsizetype size) const;
    QString decode(const QByteArray& bytes) const { return decode(bytes.constData(), bytes.size()); }

    struct Data;

private:
    int m_number;
    std::shared_ptr<const Data> m_data;
};

} // namespace os
