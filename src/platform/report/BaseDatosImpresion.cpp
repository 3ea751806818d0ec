#include "platform/report/BaseDatosImpresion.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DatabaseLayout.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"

#include <QDir>

#include <sqlite3.h>

#include <utility>

namespace report {

namespace {

const QString kOrigenDatos = QStringLiteral("Data Source");
const QString kClave = QStringLiteral("Jet OLEDB:Database Password");
const QString kCarpeta = QStringLiteral("Impresion");

} // namespace

BaseDatosImpresion::BaseDatosImpresion(const QString& nombre, const QString& clave)
    : m_carpeta(QDir::tempPath(), kCarpeta)
{
    if (!m_carpeta.isValid())
        db::RaiseTemporaryFolderFailure(m_carpeta.error());
    m_archivo = m_carpeta.filePath(nombre);
    db::CreateDatabase(m_archivo, clave);
    m_con.Open(db::ConnectionString::forFile(m_archivo, clave));
    // The file lives as long as its print and no one else writes it: it is
    // removed after the print, or at the next start when the program ended
    // first. Its writes need no sync, and its rollback journal (a failed
    // fill still leaves nothing) is kept in memory, not in a file beside it.
    sqlite3_exec(m_con.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(m_con.handle(), "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
}

BaseDatosImpresion::~BaseDatosImpresion()
{
    // Closed before its folder is removed.
    try {
        m_con.Close();
    } catch (...) { // a destructor: nothing may leave it
    }
}

void BaseDatosImpresion::LimpiarImpresionesAbandonadas()
{
    db::TemporaryFolder::RemoveEnded(QDir::tempPath(), kCarpeta, kCarpeta + QLatin1Char('-'));
}

TablasPropias::TablasPropias(db::Connection& conInformes)
    : m_conInformes(conInformes),
      m_base(QStringLiteral("Informes.mdb"), conInformes.Property(kClave))
{
    db::CopyLayout(conInformes, m_base.Conexion());
    std::swap(m_conInformes, m_base.Conexion());
}

TablasPropias::~TablasPropias()
{
    std::swap(m_conInformes, m_base.Conexion());
}

QString ArchivoDatos(const db::Connection& conInformes)
{
    return conInformes.Property(kOrigenDatos);
}

} // namespace report
