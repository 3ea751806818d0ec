#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A text box that shows its limit where the user types: it takes at most
// `maximo` characters, says so in its tooltip ("Hasta 30 caracteres") and,
// when typing reaches the limit, in a tip at the box itself, so it never
// stops taking letters without a word. It is no wider than what it holds
// (`anchoMaximo` characters at most, for long limits). `columna`
// ("Tareas.Nombre") names the database column the text is saved in: the
// tests check that no box takes more than its column holds.
void LimitarCaja(QLineEdit& caja, int maximo, const QString& columna = {}, int anchoMaximo = 60);

// The tooltip text of a limit.
QString TextoLimite(int maximo);

// The column a box's text is saved in, as LimitarCaja named it ("" when none).
QString ColumnaDeCaja(const QWidget& caja);
