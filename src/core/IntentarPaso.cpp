/*
 * Runs one step and answers whether it finished; a std::runtime_error becomes the current VB
 * error, and any other exception goes on to the caller.
 */
#include "core/IntentarPaso.h"

#include "platform/vb/ErrObject.h"

#include <exception>
#include <stdexcept>

bool IntentarPaso(const std::function<void()>& paso)
{
    try {
        paso();
        return true;
    } catch (const std::runtime_error&) {
        vb::Err().SetFromException(std::current_exception());
        return false;
    }
}
