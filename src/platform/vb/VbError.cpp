/*
 * Builds VbError exceptions and throws the three common errors, each with its number and Spanish
 * description.
 */
#include "platform/vb/VbError.h"

#include <utility>

namespace vb {

// The base gets the description as a std::string, so what() reads the same text as description().
VbError::VbError(long number, QString description, QString source)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
{
}

void ThrowInvalidCall(const QString& source)
{
    throw VbError(ErrInvalidCall, QStringLiteral("Llamada a procedimiento o argumento no válido"), source);
}

void ThrowOverflow(const QString& source)
{
    throw VbError(ErrOverflow, QStringLiteral("Desbordamiento"), source);
}

void ThrowTypeMismatch(const QString& source)
{
    throw VbError(ErrTypeMismatch, QStringLiteral("No coinciden los tipos"), source);
}

} // namespace vb
