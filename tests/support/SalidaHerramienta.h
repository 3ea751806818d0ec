#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// What a command-line tool (mdb-export, pdftotext...) writes to its standard
// output. When it cannot start, runs over a minute or ends with an error, the
// test fails naming it, its error output and, when given, the Debian package
// that would be missing (`paquete`), and "" is returned.
QString SalidaHerramienta(const QString& programa, const QStringList& argumentos, const QString& paquete = {});

} // namespace testsupport
