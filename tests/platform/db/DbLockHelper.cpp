/*
 * Drives the db_lock_helper process over its standard input and output, one text line each way.
 * Each public method sends a command word with its argument through send, which writes the line
 * and blocks until one answer line comes back; most methods then compare that answer with "ok".
 * The constructor starts the process, and the destructor asks it to quit and kills it if it has
 * not finished in time.
 */
#include "DbLockHelper.h"

namespace {

constexpr int DbHelperAnswerTimeoutMs = 30000;

} // namespace

DbLockHelper::DbLockHelper()
{
    // Stderr is forwarded to the test's own output, so stdout carries only answer lines for send
    // to read.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(DB_LOCK_HELPER_PATH), {});
    m_process.waitForStarted(DbHelperAnswerTimeoutMs);
}

DbLockHelper::~DbLockHelper()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The helper is asked to quit with "salir" first; if it has not finished within 30 s it is
    // killed, so a hung helper cannot outlive the test.
    send(QStringLiteral("salir"));
    if (!m_process.waitForFinished(DbHelperAnswerTimeoutMs))
        m_process.kill();
}

bool DbLockHelper::holdRead(const QString& file) { return send(QStringLiteral("lectura ") + file) == u"ok"; }

bool DbLockHelper::holdWrite(const QString& file) { return send(QStringLiteral("escritura ") + file) == u"ok"; }

bool DbLockHelper::holdExclusive(const QString& file) { return send(QStringLiteral("exclusivo ") + file) == u"ok"; }

bool DbLockHelper::release() { return send(QStringLiteral("soltar")) == u"ok"; }

bool DbLockHelper::open(const QString& file) { return send(QStringLiteral("abrir ") + file) == u"ok"; }

bool DbLockHelper::execute(const QString& sql) { return send(QStringLiteral("ejecutar ") + sql) == u"ok"; }

QString DbLockHelper::query(const QString& sql)
{
    const QString answer = send(QStringLiteral("consultar ") + sql);
    // An answer such as "ok 42" yields "42", since the first three characters are dropped; any
    // other answer, such as an error, is returned whole.
    return answer.startsWith(QLatin1String("ok")) ? answer.mid(3) : answer;
}

QString DbLockHelper::send(const QString& command)
{
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    // The loop waits until a whole line is buffered. A stopped process, or 30 s with no new data,
    // ends it with "sin respuesta", which is never equal to "ok".
    while (!m_process.canReadLine()) {
        if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(DbHelperAnswerTimeoutMs))
            return QStringLiteral("sin respuesta");
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}
