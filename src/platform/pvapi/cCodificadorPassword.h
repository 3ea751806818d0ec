#pragma once

#include <QString>

namespace PVAPI {

// Turns a typed start-up password into the form kept in the settings, and
// tells whether a typed text is the password of a stored form. The form is
// a yescrypt hash (libxcrypt's crypt) with a salt of its own: the same
// password gives another form every time it is stored, and a word list
// cannot be turned back into passwords without paying the slow function for
// each word and each stored form. The typed text is never kept. The empty
// text stays empty: an empty stored value means "no password", and an
// encoded password never looks like that.
//
// Earlier versions kept SHA-256 of one fixed salt and the text (64 hex
// digits): such a form still matches, and the login replaces it with a hash
// once it has matched (FormaAntigua).
class cCodificadorPassword {
public:
    // Replaces `texto` with a new stored form.
    void Codificar(QString& texto) const;

    static QString Codificado(const QString& texto);

    // True when `texto` is the password kept as `guardado` (a hash, or the
    // form of earlier versions). An empty text or form never matches.
    static bool Coincide(const QString& texto, const QString& guardado);

    // True when `guardado` is in the form of earlier versions.
    static bool FormaAntigua(const QString& guardado);

    // The yescrypt cost of new forms (libxcrypt's count, 1 to 11); 0, the
    // default, is the library's recommended one. Only tests lower it, for
    // speed; a stored form keeps the cost it was made with.
    static void EstablecerCoste(unsigned long coste);
};

} // namespace PVAPI
