#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Makes the toolkit speak Spanish: its locale (the dates, sizes and file
// types its file dialogs and calendars show), whatever the system's
// language, and its own texts (standard dialogs, their buttons, the context
// menus of text boxes) from Qt's translations folder, and the kinds the
// file dialogs name that those translations lack ("Carpeta"), from a
// translator of its own that stays installed. Answers the installed
// translator, owned by the application, or nullptr when the translation
// file is not there: the toolkit's texts then stay in English.
QTranslator* CargarTraduccionesToolkit(QCoreApplication& aplicacion);

// Before the application object is made: the dates the toolkit writes
// through the system's locale (the file dialogs' "Fecha de modificación")
// are Spanish, as the run script already makes numbers and amounts
// (LC_NUMERIC, LC_MONETARY). A LC_ALL of the environment still wins.
void FechasToolkitEnEspanol();

} // namespace ui
