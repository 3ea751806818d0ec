/*
 * Makes and checks stored password forms with libxcrypt. Codificado draws a fresh yescrypt salt at
 * the shared cost and hashes the text with crypt_r. Coincide sends a 64-hex-digit form to the old
 * salted SHA-256 check, and rehashes any other text with the stored form as the setting before
 * comparing bytes. EstablecerCoste sets the process-wide cost that later Codificado calls read.
 */
#include "platform/pvapi/cCodificadorPassword.h"

#include "platform/db/DatabasePassword.h"
#include "platform/vb/VbError.h"

#include <QCryptographicHash>

#include <atomic>
#include <cstring>
#include <memory>

#include <crypt.h>

namespace PVAPI {

namespace {

// The fixed salt of earlier versions' forms.
constexpr char kSalAntigua[] = "NorviaParvanta2000/clave-de-inicio:";
// The yescrypt method prefix that crypt_gensalt_rn expands into a full setting with cost and salt.
constexpr char kPrefijoYescrypt[] = "$y$";

// A function-local static, so one atomic cost is shared by all threads; 0 lets crypt_gensalt_rn
// pick its default.
std::atomic<unsigned long>& Coste()
{
    static std::atomic<unsigned long> coste{0};
    return coste;
}

QString FormaDeVersionesAnteriores(const QString& texto)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(kSalAntigua));
    hash.addData(texto.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

// crypt(3) of the text with the setting (a new salt, or a stored form);
// "" when the library refuses it (a failing crypt answers "*...").
QByteArray Crypt(const QString& texto, const QByteArray& ajuste)
{
    // crypt_r keeps its work state and its result in this zeroed buffer, and the returned pointer
    // points into it, so the form is copied out before the buffer goes.
    const auto datos = std::make_unique<crypt_data>();
    std::memset(datos.get(), 0, sizeof(crypt_data));
    const char* forma = crypt_r(texto.toUtf8().constData(), ajuste.constData(), datos.get());
    if (!forma || forma[0] == '*')
        return {};
    return QByteArray(forma);
}

} // namespace

QString cCodificadorPassword::Codificado(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    char sal[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes given: the library reads them from the system.
    if (!crypt_gensalt_rn(kPrefijoYescrypt, Coste().load(), nullptr, 0, sal, sizeof sal))
        throw vb::VbError(5, QStringLiteral("No se puede preparar la contraseña."));
    const QByteArray forma = Crypt(texto, QByteArray(sal));
    if (forma.isEmpty())
        throw vb::VbError(5, QStringLiteral("No se puede preparar la contraseña."));
    return QString::fromLatin1(forma);
}

void cCodificadorPassword::Codificar(QString& texto) const
{
    texto = Codificado(texto);
}

bool cCodificadorPassword::Coincide(const QString& texto, const QString& guardado)
{
    if (texto.isEmpty() || guardado.isEmpty())
        return false;
    if (FormaAntigua(guardado))
        return db::DatabasePassword::SameBytes(FormaDeVersionesAnteriores(texto).toLatin1(), guardado.toLatin1());
    // The stored form serves as the setting: crypt reuses its method, cost and salt, so a matching
    // text yields exactly the stored bytes.
    const QByteArray forma = Crypt(texto, guardado.toLatin1());
    return !forma.isEmpty() && db::DatabasePassword::SameBytes(forma, guardado.toLatin1());
}

bool cCodificadorPassword::FormaAntigua(const QString& guardado)
{
    if (guardado.size() != 64)
        return false;
    for (const QChar c : guardado)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

void cCodificadorPassword::EstablecerCoste(unsigned long coste)
{
    Coste().store(coste);
}

} // namespace PVAPI
