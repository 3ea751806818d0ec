/*
 * Keeps the current VB-style error in the one shared object that Err() returns. The object is
 * filled from a VbError, from given values or from a caught exception, and emptied by Clear.
 */
#include "platform/vb/ErrObject.h"

#include "platform/vb/VbError.h"

#include <new>

namespace vb {

void ErrObject::Clear()
{
    Number = 0;
    Description.clear();
    Source.clear();
}

void ErrObject::Set(const VbError& error)
{
    Set(error.number(), error.description(), error.source());
}

void ErrObject::Set(long number, const QString& description, const QString& source)
{
    Number = number;
    Description = description;
    Source = source;
}

void ErrObject::SetFromException(std::exception_ptr error)
{
    // Rethrowing sorts the exception by type. A VbError keeps its own fields; other exceptions get
    // fixed numbers, and an empty what() falls back to a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const VbError& e) {
        Set(e);
    } catch (const std::bad_alloc&) {
        Set(ErrOutOfMemory, QStringLiteral("Memoria insuficiente"));
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        Set(ErrInternal, text.isEmpty() ? QStringLiteral("Error interno") : text);
    } catch (...) { // the top-level handlers give it whatever they caught
        Set(ErrInternal, QStringLiteral("Error interno"));
    }
}

ErrObject& Err()
{
    // Created on first call and shared by every caller.
    static ErrObject current;
    return current;
}

} // namespace vb
