#pragma once

#include <QFile>
#include <QString>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A group this process may give its files other than its own primary one:
// any as root, else one of its supplementary groups; none when the machine
// gives the test user no second group (tests that need one then skip).
inline std::optional<gid_t> OtroGrupo()
{
    if (::geteuid() == 0)
        return ::getegid() == 4242 ? gid_t(4243) : gid_t(4242);
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> grupos(std::size_t(n > 0 ? n : 0));
    if (n > 0 && ::getgroups(n, grupos.data()) == n)
        for (const gid_t g : grupos)
            if (g != ::getegid())
                return g;
    return std::nullopt;
}

// Another owner for a file: only root may give one away.
inline std::optional<uid_t> OtroPropietario()
{
    if (::geteuid() != 0)
        return std::nullopt;
    return uid_t(4242);
}

struct Atributos {
    mode_t modo = 0;
    uid_t propietario = 0;
    gid_t grupo = 0;
    ino_t nodo = 0;
    bool operator==(const Atributos& o) const
    {
        return modo == o.modo && propietario == o.propietario && grupo == o.grupo;
    }
};

inline Atributos AtributosDe(const QString& ruta)
{
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return {mode_t(st.st_mode & 07777), st.st_uid, st.st_gid, st.st_ino};
}

// Shares the file through a group as the workstations of a parish do: mode
// 664, another group and, as root, another owner. False when the machine
// offers no other group.
inline bool CompartirPorGrupo(const QString& ruta)
{
    const std::optional<gid_t> grupo = OtroGrupo();
    if (!grupo)
        return false;
    const QByteArray r = QFile::encodeName(ruta);
    const std::optional<uid_t> propietario = OtroPropietario();
    if (::chown(r.constData(), propietario ? *propietario : uid_t(-1), *grupo) != 0)
        return false;
    return ::chmod(r.constData(), 0664) == 0;
}

} // namespace testsupport
