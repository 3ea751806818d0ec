#pragma once

#include <QString>

// The program title the dialog tests keep their settings under.
inline const QString kTitulo = QStringLiteral("Norvia Parvanta 2000");
