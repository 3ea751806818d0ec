/*
 * Turns paths written with either separator into "/" form and finds files on disk whatever their
 * letter case. FindFileCaseInsensitive walks a relative name one component at a time through
 * FindEntry, which tries the exact spelling first and reads the folder only when that misses, and
 * JoinPath glues each component as found onto the folder reached so far. AppFile and FreeName
 * build on that lookup, and AppPath chooses the program folder from the environment, the running
 * application or the executable's link, in that order.
 */
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace os {
namespace {

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

QString WithoutTrailingSeparators(QString path)
{
    // The size check keeps a lone root: "/" stays "/", while "a//" becomes "a".
    while (path.size() > 1 && IsSeparator(path.back()))
        path.chop(1);
    return path;
}

// Index of the last "/" or "\", -1 when there is none.
qsizetype LastSeparator(const QString& path)
{
    // Both separators are searched and the larger index wins: "a\b/c" gives max(3, 1) = 3, and a
    // path with neither gives -1.
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

// The folder's entry that is `entry` but for case; of several, the first
// in name order. The folder is read straight from the system: QDir's
// listing sorts and looks at every entry first, about four times the time,
// and the start looks for some ten names that are not there as written.
QString FindEntry(const QString& folder, const QString& entry)
{
    // An empty folder stands for the current directory, both for the exact check and for opendir.
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    // The exact spelling is checked first, so it wins over any case variant and the folder is
    // never read when it exists.
    if (QFileInfo::exists(QDir(path).filePath(entry)))
        return entry;
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return {};
    QString found;
    // readdir gives no order, so the smallest match by QString comparison is kept: for "data",
    // "DATA" is chosen over "Data" because 'A' sorts before 'a'.
    while (const dirent* item = ::readdir(dir)) {
        const QString candidate = QFile::decodeName(item->d_name);
        if (candidate == u"." || candidate == u"..")
            continue;
        if (candidate.compare(entry, Qt::CaseInsensitive) == 0 && (found.isEmpty() || candidate < found))
            found = candidate;
    }
    ::closedir(dir);
    return found;
}

} // namespace

QString AppPath()
{
    // The variable overrides everything else and is cleaned to "/" separators with no trailing
    // one.
    const QString fromEnvironment = qEnvironmentVariable("DUZEDIV_APP_PATH");
    if (!fromEnvironment.isEmpty())
        return WithoutTrailingSeparators(NormalizeSeparators(fromEnvironment));
    // applicationDirPath needs a QCoreApplication; before one exists the folder is taken from the
    // executable's link in /proc.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString NormalizeSeparators(const QString& path)
{
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

QString JoinPath(const QString& folder, const QString& name)
{
    QString left = NormalizeSeparators(folder);
    QString right = NormalizeSeparators(name);
    if (left.isEmpty())
        return right;
    if (right.isEmpty())
        return left;
    left = WithoutTrailingSeparators(left);
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    // After trimming, left ends with "/" only when it is the root itself, so "/" and "etc" give
    // "/etc"; JoinPath("a/", "/b") gives "a/b".
    return left.endsWith(u'/') ? left + right : left + u'/' + right;
}

QString FolderOf(const QString& path)
{
    const qsizetype separator = LastSeparator(path);
    // Only the last separator counts: "x/y/z.txt" gives "x/y"; a name with no separator gives "".
    return separator < 0 ? QString() : NormalizeSeparators(path.left(separator));
}

// With no separator the index is -1, so mid(0) returns the whole path.
QString FileNameOf(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString FreeName(const QString& folder, const QString& file, const QString& mark)
{
    const QFileInfo info(file);
    // completeBaseName drops only the last suffix: "Duzediv.mdb" with mark "apartada" gives
    // "Duzediv.apartada" and ".mdb"; "x.tar.gz" gives "x.tar.apartada.gz".
    const QString base = info.completeBaseName() + u'.' + mark;
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name = base + extension;
    // The lookup ignores case, so a file differing only in case makes the name taken; numbering
    // starts at 2 and rises until a name is free.
    for (int n = 2; !FindFileCaseInsensitive(folder, name).isEmpty(); ++n)
        name = base + QStringLiteral(" (%1)").arg(n) + extension;
    return JoinPath(folder, name);
}

QString FindFileCaseInsensitive(const QString& folder, const QString& name)
{
    // Empty parts are skipped, so leading or doubled separators are ignored: "\a\\b.txt" becomes
    // "a" and "b.txt".
    const QStringList parts = NormalizeSeparators(name).split(u'/', Qt::SkipEmptyParts);
    // A name made only of separators finds nothing rather than returning the folder itself.
    if (parts.isEmpty())
        return {};
    QString current = NormalizeSeparators(folder);
    for (const QString& part : parts) {
        const QString found = FindEntry(current, part);
        if (found.isEmpty())
            return {};
        // The next component is looked up inside the folder as it is spelt on disk, not as the
        // caller wrote it.
        current = JoinPath(current, found);
    }
    return current;
}

QString AppFile(const QString& name)
{
    const QString folder = AppPath();
    const QString found = FindFileCaseInsensitive(folder, name);
    // With no match, the caller's spelling is kept so the path can be used to create the file.
    return found.isEmpty() ? JoinPath(folder, name) : found;
}

} // namespace os
