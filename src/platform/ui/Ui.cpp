/*
 * Keeps the installed Ui, the registry of screens brought up to date before each message box, and
 * the printer choice kept across prints. Every MsgBox first runs the registered updates, then
 * builds a Message from the VB style with the application title as default caption, and lets the
 * implementation show it. The free functions forward to Current(), which falls back to a static
 * QtUi when nothing is installed.
 */
#include "platform/ui/Ui.h"

#include "platform/ui/PuestaAlDia.h"
#include "platform/ui/QtUi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QScopeGuard>

#include <map>

namespace ui {
namespace {

Ui*& Installed()
{
    static Ui* installed = nullptr;
    return installed;
}

std::map<int, std::function<void()>>& PuestasAlDia()
{
    static std::map<int, std::function<void()>> puestas;
    return puestas;
}

// Brings the registered screens up to date once; a message box shown while
// they do does not start it again.
void PonerAlDia()
{
    static bool enCurso = false;
    if (enCurso)
        return;
    enCurso = true;
    const auto fin = qScopeGuard([] { enCurso = false; });
    // Iterates a copy, since an update may register or remove screens; the count check skips one
    // removed during this pass, so its function is not run after being taken away.
    const std::map<int, std::function<void()>> puestas = PuestasAlDia();
    for (const auto& [registro, ponerAlDia] : puestas) {
        if (PuestasAlDia().count(registro) != 0)
            ponerAlDia();
    }
}

} // namespace

int RegistrarPuestaAlDia(std::function<void()> ponerAlDia)
{
    static int siguiente = 0;
    // Numbers start at 1 and only grow, so a removed registration's number is not given out again
    // and QuitarPuestaAlDia with a stale number erases nothing.
    PuestasAlDia().emplace(++siguiente, std::move(ponerAlDia));
    return siguiente;
}

void QuitarPuestaAlDia(int registro) { PuestasAlDia().erase(registro); }

int Ui::MsgBox(const QString& text, int style, const QString& caption, const QString& helpFile, int helpContext)
{
    PonerAlDia();
    return showMessage(Message::fromStyle(text, style, caption.isEmpty() ? AppTitle() : caption, helpFile, helpContext));
}

bool Ui::ChoosePrinter(QPrinter& printer)
{
    if (m_printerChoice) {
        const PrinterChoice& kept = *m_printerChoice;
        // Another printer may bring another default paper: the document's
        // layout stays. A printer removed since leaves the default one.
        const QPageLayout layout = printer.pageLayout();
        // An empty kept name, as left by printing to a file, keeps the printer as given.
        if (!kept.name.isEmpty() && kept.name != printer.printerName())
            printer.setPrinterName(kept.name);
        printer.setPageLayout(layout);
        printer.setCopyCount(kept.copies);
        printer.setDuplex(QPrinter::DuplexMode(kept.duplex));
        printer.setColorMode(QPrinter::ColorMode(kept.colorMode));
        printer.setCollateCopies(kept.collate);
    } else {
        printer.setCollateCopies(true);
    }
    if (!PrinterSetup(printer))
        return false;
    // Printing to a file is chosen for one document, not kept.
    const QString name = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    // Stored only once the dialog is accepted; a cancel leaves the previous choice, or none.
    m_printerChoice = PrinterChoice{name, printer.copyCount(), int(printer.duplex()), int(printer.colorMode()),
                                    printer.collateCopies()};
    return true;
}

QString AppTitle() { return QCoreApplication::applicationName(); }

Ui& Current()
{
    if (!Installed()) {
        static QtUi fallback;
        return fallback;
    }
    return *Installed();
}

void SetCurrent(Ui* ui) { Installed() = ui; }

int MsgBox(const QString& text, int style, const QString& caption, const QString& helpFile, int helpContext)
{
    return Current().MsgBox(text, style, caption, helpFile, helpContext);
}

void Beep() { Current().Beep(); }

void DoEvents() { Current().DoEvents(); }

void ShowHelpOrSayWhy(const QString& helpFile, int topic)
{
    // Checked first so the user is told that the file is missing rather than that no browser could
    // open it.
    if (!QFileInfo(helpFile).isFile()) {
        MsgBox(QStringLiteral("No se encuentra el archivo de la ayuda:\r\n%1").arg(helpFile), vbOKOnly + vbExclamation);
        return;
    }
    if (Current().ShowHelp(helpFile, topic))
        return;
    MsgBox(QStringLiteral("No se ha podido abrir la ayuda: no hay ningún navegador de Internet que pueda mostrarla."
                          "\r\n\r\nPara verla, abra este archivo con su navegador:\r\n%1")
               .arg(helpFile),
           vbOKOnly + vbInformation);
}

} // namespace ui
