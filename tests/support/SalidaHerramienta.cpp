/*
 * Runs a tool with QProcess, waiting up to 60 seconds, and returns its standard output decoded as
 * UTF-8. A failure is reported through ADD_FAILURE, so the test continues with the empty result.
 */
#include "support/SalidaHerramienta.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

QString SalidaHerramienta(const QString& programa, const QStringList& argumentos, const QString& paquete)
{
    QProcess p;
    p.start(programa, argumentos);
    // A program that cannot start also makes waitForFinished return false, so it is reported here
    // too.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " no ha funcionado"
                      << (paquete.isEmpty() ? std::string() : " (¿falta " + paquete.toStdString() + "?)") << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
