#pragma once

#include <QString>

class QLineEdit;

// Names and texts as they are kept: the control characters a paste brings
// (tab, bell, escape…) would be stored and drawn as boxes in the lists and
// the planner. A tab becomes a blank; the others go. With `lineas`, line
// breaks stay (texts of several lines), as "\r\n".
QString SinControles(const QString& texto, bool lineas = false);

// Makes a one-line box drop them as they come in, the caret kept in place.
void QuitarControlesAlEscribir(QLineEdit& caja);
