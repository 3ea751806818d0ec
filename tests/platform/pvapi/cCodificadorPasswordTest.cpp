#include "platform/pvapi/cCodificadorPassword.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using PVAPI::cCodificadorPassword;

// The forms of these tests are made at the lowest cost, for speed; one test
// makes one at the program's own.
class cCodificadorPasswordTest : public ::testing::Test {
protected:
    cCodificadorPasswordTest() { cCodificadorPassword::EstablecerCoste(1); }
    ~cCodificadorPasswordTest() override { cCodificadorPassword::EstablecerCoste(0); }
};

TEST_F(cCodificadorPasswordTest, EachTextMatchesItsOwnFormOnly)
{
    const QString textos[] = {QStringLiteral("a"), QStringLiteral("clave"), QStringLiteral("Clave"),
                              QStringLiteral(" clave "), QString::fromUtf8("contraseña€"),
                              QStringLiteral("12345678901234567890")};
    QSet<QString> formas;
    for (std::size_t i = 0; i < std::size(textos); ++i) {
        const QString& texto = textos[i];
        // The next text: another letter case, blanks around, another length.
        const QString& otro = textos[(i + 1) % std::size(textos)];
        QString codificado = texto;
        cCodificadorPassword().Codificar(codificado);
        EXPECT_TRUE(codificado.startsWith(QStringLiteral("$y$"))) << codificado.toStdString();
        if (texto.size() > 4) {
            EXPECT_FALSE(codificado.contains(texto)) << texto.toStdString();
        }
        EXPECT_FALSE(cCodificadorPassword::FormaAntigua(codificado));
        EXPECT_TRUE(cCodificadorPassword::Coincide(texto, codificado)) << texto.toStdString();
        EXPECT_FALSE(cCodificadorPassword::Coincide(otro, codificado)) << otro.toStdString() << " / " << texto.toStdString();
        formas.insert(codificado);
    }
    EXPECT_EQ(formas.size(), int(std::size(textos)));
}

// Each form has a salt of its own: two users, or one user twice, with the
// same password keep different values, and one cannot be told from the other.
TEST_F(cCodificadorPasswordTest, TheSamePasswordIsKeptDifferentlyEachTime)
{
    const QString una = cCodificadorPassword::Codificado(QStringLiteral("parroquia"));
    const QString otra = cCodificadorPassword::Codificado(QStringLiteral("parroquia"));
    EXPECT_NE(una, otra);
    EXPECT_TRUE(cCodificadorPassword::Coincide(QStringLiteral("parroquia"), una));
    EXPECT_TRUE(cCodificadorPassword::Coincide(QStringLiteral("parroquia"), otra));
}

TEST_F(cCodificadorPasswordTest, AStoredFormTypedBackDoesNotMatch)
{
    const QString una = cCodificadorPassword::Codificado(QStringLiteral("clave"));
    EXPECT_FALSE(cCodificadorPassword::Coincide(una, una));
}

// Passwords stored by earlier versions keep matching until the login
// replaces them.
TEST_F(cCodificadorPasswordTest, TheFormOfEarlierVersionsStillMatches)
{
    const QString antigua = QStringLiteral("0d787952509552361be2424da02024dbe5aa95e28e6ec725e62134342b67ca76");
    EXPECT_TRUE(cCodificadorPassword::FormaAntigua(antigua));
    EXPECT_TRUE(cCodificadorPassword::Coincide(QStringLiteral("parroquia"), antigua));
    for (const QString& otro : {QStringLiteral("Parroquia"), QStringLiteral("parroquia "), QString(), antigua})
        EXPECT_FALSE(cCodificadorPassword::Coincide(otro, antigua)) << otro.toStdString();
    EXPECT_FALSE(cCodificadorPassword::FormaAntigua(antigua.toUpper()));
    EXPECT_FALSE(cCodificadorPassword::FormaAntigua(antigua.left(63)));
}

TEST_F(cCodificadorPasswordTest, EmptyStaysEmptyMeaningNoPasswordAndMatchesNothing)
{
    QString vacio;
    cCodificadorPassword().Codificar(vacio);
    EXPECT_TRUE(vacio.isEmpty());
    EXPECT_FALSE(cCodificadorPassword::Coincide(QString(), QString()));
    EXPECT_FALSE(cCodificadorPassword::Coincide(QStringLiteral("x"), QString()));
    EXPECT_FALSE(cCodificadorPassword::Coincide(QStringLiteral("x"), QStringLiteral("$y$roto")));
}

// The program's own cost: libxcrypt's recommended yescrypt parameters.
TEST_F(cCodificadorPasswordTest, TheProgramsCostIsTheLibrarysRecommendedOne)
{
    cCodificadorPassword::EstablecerCoste(0);
    const QString forma = cCodificadorPassword::Codificado(QStringLiteral("clave"));
    EXPECT_TRUE(forma.startsWith(QStringLiteral("$y$j9T$"))) << forma.toStdString();
    EXPECT_TRUE(cCodificadorPassword::Coincide(QStringLiteral("clave"), forma));
}

} // namespace
