/*
 * Holds one process-wide reporter and routes every report of vb::Err() through it, with a critical
 * message box when none is set. ReportException first loads the exception into vb::Err() and logs
 * it, so the reporter and the log read the same number and description.
 */
#include "platform/ui/ErrorReporting.h"

#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"

#include <QtDebug>

namespace ui {
namespace {

ErrorReporter& Reporter()
{
    // Empty until SetErrorReporter is called; while empty, ReportError falls back to
    // ShowErrorMessage.
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

void SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

void ReportError(const QString& procedure, const QString& module, const QString& project)
{
    try {
        if (Reporter())
            Reporter()(procedure, module, project);
        else
            ShowErrorMessage(procedure, module, project);
    } catch (...) { // called from handlers and from destructors' callers: nothing may leave it
        qWarning().noquote() << "Error reporter failed while reporting" << vb::Err().Number
                             << vb::Err().Description << "in" << procedure << module << project;
    }
}

void ReportException(std::exception_ptr error, const QString& procedure, const QString& module,
                     const QString& project)
{
    // Must come before ReportError: the reporter takes only the three names and reads the error
    // itself from vb::Err().
    vb::Err().SetFromException(std::move(error));
    qWarning().noquote() << "Error" << vb::Err().Number << vb::Err().Description << "in" << procedure << module
                         << project;
    ReportError(procedure, module, project);
}

void ShowErrorMessage(const QString& procedure, const QString& module, const QString& project)
{
    const vb::ErrObject& err = vb::Err();
    const QString text = QStringLiteral("Error nº %1: %2\n\nProcedimiento: %3\nMódulo: %4\nProyecto: %5")
                             .arg(err.Number)
                             .arg(err.Description, procedure, module, project);
    MsgBox(text, vbOKOnly + vbCritical);
}

} // namespace ui
