#pragma once

#include <QByteArray>

#include <functional>

namespace testsupport {

// How a piece of work run in a child process ended.
struct ResultadoHijo {
    bool terminado = false; // exited on its own (exit code in `codigo`)
    int codigo = 0;
    int senal = 0;          // the signal that ended it, when not `terminado`
    QByteArray salida;      // what the work sent
    QByteArray errores;     // what it wrote to its standard error
};

// Runs `trabajo` in a forked child, so that a crash, a sanitizer's report or
// a hang ends the child and not the test. The work sends what it has to
// tell through the function it is given, as it goes, so what a child sent
// before it died comes back too (in `salida`), with its standard error (in
// `errores`). The child has `segundos` seconds (then SIGALRM ends it; the
// work may renew the time with alarm()), and ends with _exit(0) after the
// work, running no exit handlers of the test process.
using EnviarAlPadre = std::function<void(const QByteArray&)>;
ResultadoHijo EjecutarEnHijo(const std::function<void(const EnviarAlPadre&)>& trabajo, unsigned segundos);

} // namespace testsupport
