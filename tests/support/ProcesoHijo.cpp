/*
 * Runs a piece of work in a forked child and gathers what it reports and what it prints to
 * standard error. Both pipes are made before the fork so both processes hold them, and each side
 * closes the ends it does not use, so that a read in the parent returns end of file once the
 * child's copies close, whether it exits or dies. The parent drains both pipes with poll until
 * both are closed, then reaps the child and turns its wait status into an exit code or a signal.
 */
#include "support/ProcesoHijo.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace testsupport {
namespace {

void EscribirTodo(int fd, const QByteArray& datos)
{
    // Loops because a write to a pipe may take fewer bytes than asked; `hecho` counts those
    // already written, e.g. 100000 bytes going out as 65536 and then 34464.
    for (qsizetype hecho = 0; hecho < datos.size();) {
        const ssize_t n = ::write(fd, datos.constData() + hecho, std::size_t(datos.size() - hecho));
        // A write interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        // Any other error, or a zero write, drops the rest; the parent keeps whatever got through.
        if (n <= 0)
            return;
        hecho += n;
    }
}

} // namespace

ResultadoHijo EjecutarEnHijo(const std::function<void(const EnviarAlPadre&)>& trabajo, unsigned segundos)
{
    int salida[2], errores[2];
    if (::pipe(salida) != 0 || ::pipe(errores) != 0)
        return {};
    // Flushes every stdio buffer first, so text buffered in the parent is not written twice, once
    // by each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(salida[0]);
        ::close(errores[0]);
        ::dup2(errores[1], STDERR_FILENO);
        ::close(errores[1]);
        ::alarm(segundos);
        // The lambda captures the pipe by reference, which holds because the work runs inside this
        // frame.
        trabajo([&](const QByteArray& datos) { EscribirTodo(salida[1], datos); });
        // _exit does not flush stdio, so standard error is flushed by hand first.
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(salida[1]);
    ::close(errores[1]);
    // In the parent: with the write ends closed, the child is the only holder left.
    ResultadoHijo r;
    pollfd fds[2] = {{salida[0], POLLIN, 0}, {errores[0], POLLIN, 0}};
    QByteArray* destinos[2] = {&r.salida, &r.errores};
    int abiertos = 2;
    char bloque[65536];
    // A failed fork (pid -1) skips the reading and the wait, and returns a result with `terminado`
    // false.
    while (pid > 0 && abiertos > 0) {
        // Waits with no timeout; the child's alarm bounds the wait.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR also lead to a read, so that the end of file is seen and the
            // pipe is closed.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, bloque, sizeof bloque);
            if (n > 0) {
                // A child that floods its standard error is kept to its
                // first megabyte; the alarm ends it.
                if (destinos[i]->size() < (1 << 20))
                    destinos[i]->append(bloque, qsizetype(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // A negative fd is ignored by poll, so a closed pipe is no longer watched.
                fds[i].fd = -1;
                --abiertos;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    int estado = 0;
    if (pid > 0) {
        // Retried on EINTR, so the status is read even if a signal arrives meanwhile.
        while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
        }
        // E.g. a child that ends with exit code 3 gives terminado true, codigo 3, senal 0; one
        // ended by SIGALRM gives false, 0, SIGALRM.
        r.terminado = WIFEXITED(estado);
        r.codigo = r.terminado ? WEXITSTATUS(estado) : 0;
        r.senal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
    }
    return r;
}

} // namespace testsupport
