#pragma once

#include "platform/ui/Message.h"
#include "platform/ui/UiConstants.h"

#include <QString>

#include <optional>

class QPrinter;

namespace ui {

// Everything the program asks of the user's desktop. One implementation
// shows real windows (QtUi); tests install a scripted one that answers from
// a queue, so no test ever shows a modal window.
class Ui {
public:
    virtual ~Ui() = default;

    // VB MsgBox: `style` adds up buttons, icon, default button and the help
    // button. An empty caption gives the application title. Returns the
    // vbOK .. vbNo answer.
    int MsgBox(const QString& text, int style = vbOKOnly, const QString& caption = {},
               const QString& helpFile = {}, int helpContext = 0);

    virtual void Beep() = 0;

    // The single-state Screen.MousePointer: vbDefault or vbHourglass.
    virtual MousePointer mousePointer() const = 0;
    virtual void setMousePointer(MousePointer pointer) = 0;

    // Lets pending events run, user input excluded (but while a task the
    // user may cancel runs: Cancelacion.h).
    virtual void DoEvents() = 0;

    // Desktop open of a web address or a file; false when nothing opened it.
    virtual bool OpenUrl(const QString& url) = 0;
    virtual bool OpenFile(const QString& path) = 0;

    // Opens a help file at a topic (0: its start); false when nothing
    // opened it.
    virtual bool ShowHelp(const QString& helpFile, int topic) = 0;

    // The printer set-up dialog on the printer as given; true when accepted.
    virtual bool PrinterSetup(QPrinter& printer) = 0;

    // The printer set-up dialog on the choice the user last accepted in it
    // (printer, copies, two-sided, colour, collate), which is then kept for
    // the prints that follow until the program ends. The page range and the
    // page layout are each document's own and are not kept.
    bool ChoosePrinter(QPrinter& printer);

protected:
    virtual int showMessage(const Message& message) = 0;

private:
    struct PrinterChoice {
        QString name;
        int copies = 1;
        int duplex = 0;
        int colorMode = 1;
        bool collate = true;
    };
    std::optional<PrinterChoice> m_printerChoice;
};

// The application title that message boxes default to.
QString AppTitle();

// The installed implementation; a QtUi made on first use when none is.
Ui& Current();
// Installs an implementation (not owned); nullptr goes back to the QtUi.
void SetCurrent(Ui* ui);

// Shorthands for Current().
int MsgBox(const QString& text, int style = vbOKOnly, const QString& caption = {},
           const QString& helpFile = {}, int helpContext = 0);
void Beep();
void DoEvents();
// Opens the help, or says in a message box why it cannot.
void ShowHelpOrSayWhy(const QString& helpFile, int topic = 0);

} // namespace ui
