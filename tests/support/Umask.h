#pragma once

#include <sys/stat.h>

namespace testsupport {

// The process's umask for the life of the object, the previous one after.
class Umask {
public:
    explicit Umask(mode_t mascara) : m_anterior(::umask(mascara)) {}
    ~Umask() { ::umask(m_anterior); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_anterior;
};

} // namespace testsupport
