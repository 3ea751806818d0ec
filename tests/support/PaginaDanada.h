#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace testsupport {

// The root page of `tabla` in the closed database file `archivo` written
// over with garbage: the file is damaged there, as a failing disk leaves
// it, and a check of the file finds it.
inline void DanarRaizDeTabla(const QString& archivo, const QString& tabla)
{
    sqlite3* db = nullptr;
    qint64 raiz = 0;
    qint64 pagina = 0;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE "
                               "name = '"
                               + tabla.toUtf8() + "'";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            raiz = sqlite3_column_int64(st, 0);
            pagina = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    QFile f(archivo);
    if (raiz < 1 || !f.open(QIODevice::ReadWrite) || !f.seek((raiz - 1) * pagina))
        throw std::runtime_error("no se puede dañar la tabla");
    f.write(QByteArray(int(pagina), char(0x5A)));
}

} // namespace testsupport
