/*
 * Checks how ExaminarBaseVersionAnterior classifies a folder: with no database file, with a file
 * it reads as Jet, with a file it cannot recognise, and with a database of this program's own.
 * Only the missing case carries an explanation. The same result carries the found file's path.
 */
#include "comun/BaseVersionAnterior.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The previous version's database is read when it is one of this program's
// files or a Jet file; anything else is explained.
TEST(BaseVersionAnterior, DistingueLaBasePropiaDeUnaDeJet)
{
    QTemporaryDir carpeta;
    // An empty temporary folder gives NoExiste, and the explanation names the folder searched.
    EXPECT_EQ(ExaminarBaseVersionAnterior(carpeta.path()).tipo, TipoBaseAnterior::NoExiste);
    EXPECT_EQ(ExaminarBaseVersionAnterior(carpeta.path()).Explicacion(),
              QStringLiteral("¡La base de datos de Norvia Parvanta 2000 v1 no se ha encontrado en el directorio "
                             "especificado! Se ha buscado el archivo DUZEDIV.MDB en «%1».")
                  .arg(carpeta.path()));

    const QString ruta = carpeta.filePath(QStringLiteral("Duzediv.mdb"));
    auto escribir = [&](const QByteArray& bytes) {
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(bytes);
    };
    // A fixed 20-byte header padded with 200 zero bytes, written as Duzediv.mdb. The message names
    // DUZEDIV.MDB, so the lookup must find the file whatever the case of its name.
    escribir(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, '\0'));
    BaseVersionAnterior base = ExaminarBaseVersionAnterior(carpeta.path());
    EXPECT_EQ(base.tipo, TipoBaseAnterior::Jet);
    EXPECT_EQ(base.Explicacion(), QString());
    // The lambda truncates the file, so the Jet header is gone and only text is left.
    escribir("texto");
    EXPECT_EQ(ExaminarBaseVersionAnterior(carpeta.path()).tipo, TipoBaseAnterior::Desconocida);

    // TempDatabase builds a database of the program's own type in its own folder, under the
    // upper-case name.
    testsupport::TempDatabase propia(QStringLiteral("DUZEDIV.MDB"));
    base = ExaminarBaseVersionAnterior(propia.folder());
    EXPECT_EQ(base.tipo, TipoBaseAnterior::Propia);
    EXPECT_EQ(base.ruta, propia.path());
    EXPECT_EQ(base.Explicacion(), QString());
}
