#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Installs the toolkit's own Spanish texts (standard dialogs, their buttons,
// the context menus of text boxes) from Qt's translations folder. Answers
// the installed translator, owned by the application, or nullptr when the
// translation file is not there: the program then starts in the toolkit's
// English.
QTranslator* CargarTraduccionesToolkit(QCoreApplication& aplicacion);

} // namespace ui
