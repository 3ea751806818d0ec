#pragma once

#include "platform/vb/VbError.h"

#include <QString>

#include <ostream>

namespace testsupport {

// The vb::VbError number a call raises, 0 when it raises none. Any other
// exception passes through and fails the test.
template <typename Call>
long ErrorNumberOf(Call&& call)
{
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

// The vb::VbError a call raises, number and description; number 0 and no
// text when it raises none.
struct Failure {
    long number = 0;
    QString description;
    bool operator==(const Failure&) const = default;
};

inline void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.number << " " << f.description.toStdString();
}

template <typename Call>
Failure FailureOf(Call&& call)
{
    try {
        call();
    } catch (const vb::VbError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

} // namespace testsupport
