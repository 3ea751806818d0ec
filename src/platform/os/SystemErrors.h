#pragma once

#include <QString>

class QFileDevice;

namespace os {

// The Spanish words for an errno value, as a sentence ("No queda espacio en
// el disco."): the C library and Qt describe system errors in English, and
// these texts reach the user's messages after "Descripción: ".
QString ErrorText(int error);

// Why an operation on `file` failed, in Spanish: `error` is the errno the
// failing call left (read at once after it); 0, or a value without words of
// its own, falls back to the kind of failure Qt recorded.
QString FileErrorText(const QFileDevice& file, int error);

} // namespace os
