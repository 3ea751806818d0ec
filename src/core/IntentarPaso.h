#pragma once

#include <functional>

// One step of a routine that passes over failures, statement by statement:
// a failure leaving the step (a std::runtime_error: vb::VbError or a
// reader's error) becomes the current error (vb::Err()) and the step answers
// false; out-of-memory and broken invariants go on to the caller's handler. The routine goes on either way and reports the
// current error at its own checkpoints.
bool IntentarPaso(const std::function<void()>& paso);
