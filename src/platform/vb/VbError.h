#pragma once

#include "platform/vb/ErrObject.h"

#include <QString>
#include <stdexcept>

namespace vb {

// Exception carrying a VB-style error: number, description, source. Every
// failure the program raises on purpose is a std::runtime_error (this one,
// and the readers' own errors), so `catch (const std::runtime_error&)` takes
// what may fail and lets out-of-memory and broken invariants through.
class VbError : public std::runtime_error {
public:
    VbError(long number, QString description, QString source = {});

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

private:
    long m_number;
    QString m_description;
    QString m_source;
};

// Common VB error numbers used across the program.
inline constexpr long ErrInvalidCall = 5;     // "Llamada a procedimiento o argumento no válido"
inline constexpr long ErrOverflow = 6;        // "Desbordamiento"
inline constexpr long ErrTypeMismatch = 13;   // "No coinciden los tipos"

// Throws the invalid-call error with its usual Spanish description.
[[noreturn]] void ThrowInvalidCall(const QString& source = {});
// Throws the overflow error with its usual Spanish description.
[[noreturn]] void ThrowOverflow(const QString& source = {});
// Throws the type-mismatch error with its usual Spanish description.
[[noreturn]] void ThrowTypeMismatch(const QString& source = {});

} // namespace vb
