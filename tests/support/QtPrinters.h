/*
 * GoogleTest printers for QString and QStringList. Each string is converted with toStdString and
 * quoted, so a list prints as {"a", "b"} and an empty one as {}.
 */
#pragma once

// Readable QString / QStringList values in GoogleTest failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}
