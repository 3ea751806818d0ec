// The program folder laid out by the program-folder tool.

#include "fixtures/TempProgramFolder.h"
#include "support/Huella.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"

#include "schema/BaseImagenes.h"
#include "schema/CatalogoIconos.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "core/ArchivoUdl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <stdexcept>

using testsupport::Huella;

namespace {

// PRAGMA integrity_check on the file. It goes through the layer's connection
// because the text indexes use the layer's collation, which a bare SQLite
// does not know.
QString Integridad(const QString& ruta, const QString& password = {})
{
    db::Connection con;
    // An empty password selects the plain link string, and any other password selects the string
    // that carries it.
    con.Open(password.isEmpty() ? CadenaConexionVinculo(ruta) : CadenaConexionConPassword(ruta, password), true);
    QString resultado;
    sqlite3_stmt* st = nullptr;
    // Only the first row is read, which is "ok" for a sound file. If prepare or step fails the
    // result stays empty, and sqlite3_finalize on a null statement does nothing.
    if (sqlite3_prepare_v2(con.handle(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return resultado;
}

// A data-link file's text after its byte-order mark, read as UTF-16LE.
QString DesdeUtf16(const QByteArray& bytes)
{
    QString texto;
    // Starts at byte 2 to skip the byte-order mark, and builds each character from a low byte and
    // a high byte: 'A',0 gives 0x0041. A trailing odd byte is dropped.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        texto += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    return texto;
}

// Gives an empty string when the file cannot be opened.
QString TextoUtf16(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? DesdeUtf16(f.readAll()) : QString();
}

TEST(CarpetaPrograma, TieneTodosLosArchivosYCarpetas)
{
    TempProgramFolder carpeta;
    const QDir dir(carpeta.path());
    for (const char* archivo : {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb", "Imagenes.img", "duzediv.udl",
                                "Informes.udl", "Contabilidad.udl"})
        EXPECT_TRUE(QFileInfo(dir.filePath(archivo)).isFile()) << archivo;
    for (const char* sub : {"CopiasBD", "Log/Trasvase", "addins"})
        EXPECT_TRUE(QFileInfo(dir.filePath(sub)).isDir()) << sub;
    // Creating the folder also sets DUZEDIV_APP_PATH to it, compared here in the file system's
    // encoding.
    EXPECT_EQ(qgetenv("DUZEDIV_APP_PATH"), QFile::encodeName(carpeta.path()));
}

TEST(CarpetaPrograma, LasBasesEstanSanasYEnSuVersion)
{
    TempProgramFolder carpeta;
    // Each described database is checked with its own password. Imagenes.img has none and is
    // checked through the plain link.
    for (const DescripcionBaseDatos& d : BasesDatosPrograma())
        EXPECT_EQ(Integridad(carpeta.file(d.archivo), d.password), "ok") << d.archivo.toStdString();
    EXPECT_EQ(Integridad(carpeta.file("Imagenes.img")), "ok");

    struct Caso {
        BaseDatosPrograma base;
        const char* version;
    };
    // Each versioned database must hold exactly one row in Informacion, and that row carries its
    // expected version.
    for (const Caso& c : {Caso{BaseDatosPrograma::Duzediv, "2.2.0"}, Caso{BaseDatosPrograma::Contabilidad, "1.0.2"}}) {
        db::Connection con = carpeta.abrir(c.base);
        db::Recordset rs = con.Execute("SELECT Version FROM Informacion");
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.value("Version").toString(), c.version);
    }
}

TEST(CarpetaPrograma, CadaBaseExigeSuPassword)
{
    TempProgramFolder carpeta;
    for (const DescripcionBaseDatos& d : BasesDatosPrograma()) {
        EXPECT_TRUE(db::HasDatabasePassword(carpeta.file(d.archivo))) << d.archivo.toStdString();
        db::Connection sinPassword;
        // Opening must throw both with no password and with a wrong one, the right password with
        // "x" added. The right password, through abrir, must work.
        EXPECT_THROW(sinPassword.Open(CadenaConexionVinculo(carpeta.file(d.archivo))), vb::VbError)
            << d.archivo.toStdString();
        db::Connection otra;
        EXPECT_THROW(otra.Open(CadenaConexionConPassword(carpeta.file(d.archivo), d.password + "x")), vb::VbError);
        EXPECT_NO_THROW(carpeta.abrir(d.base));
    }
    EXPECT_FALSE(db::HasDatabasePassword(carpeta.file("Imagenes.img")));
}

// By file name alone: a copied or moved folder must use its own databases.
TEST(CarpetaPrograma, LosVinculosNombranLasBasesSinCarpeta)
{
    TempProgramFolder carpeta;
    for (const DescripcionBaseDatos& d : BasesDatosPrograma()) {
        QFile udl(carpeta.file(d.vinculo));
        ASSERT_TRUE(udl.open(QIODevice::ReadOnly));
        // The link names only the file, so a copied or moved folder resolves it against its own
        // location.
        const QString esperado = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                                                "Persist Security Info=False")
                                     .arg(d.archivo);
        // Compared byte for byte with ContenidoArchivoUdl's output, mark and encoding included.
        EXPECT_EQ(udl.readAll(), ContenidoArchivoUdl(esperado)) << d.vinculo.toStdString();
    }
}

TEST(VinculoDatos, FormatoDelArchivoDeVinculo)
{
    const QByteArray bytes = ContenidoArchivoUdl("Provider=P;Data Source=/datos/Año.mdb");
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The header lines end in CRLF, and "Año" shows that a non-ASCII path survives the UTF-16
    // encoding.
    EXPECT_EQ(DesdeUtf16(bytes), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                     "Provider=P;Data Source=/datos/Año.mdb\r\n");
}

TEST(CarpetaPrograma, VolverAEjecutarlaNoTocaLoQueYaExiste)
{
    TempProgramFolder carpeta;
    // The user's data: a row in each database.
    carpeta.abrir(BaseDatosPrograma::Duzediv).Execute("INSERT INTO Banco (Codigo, Nombre) VALUES ('0049', 'Banco')");
    carpeta.abrir(BaseDatosPrograma::Contabilidad).Execute("INSERT INTO Grupo (Nombre) VALUES ('Diócesis')");
    QFile::remove(carpeta.file("Informes.udl"));

    QMap<QString, QByteArray> antes;
    // Fingerprints every file that must survive the rerun untouched.
    for (const char* archivo : {"Duzediv.mdb", "Informes.mdb", "Contabilidad.mdb", "Imagenes.img", "duzediv.udl",
                                "Contabilidad.udl"})
        antes.insert(archivo, Huella(carpeta.file(archivo)));

    const InformeCarpetaPrograma informe = CrearCarpetaPrograma(carpeta.path());

    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(Huella(carpeta.file(it.key())), it.value()) << it.key().toStdString();
    // Only the removed link is reported as created, and the six fingerprinted files are reported
    // as kept.
    EXPECT_EQ(informe.creados, QStringList{carpeta.file("Informes.udl")});
    EXPECT_EQ(informe.conservados.size(), 6);
}

TEST(CarpetaPrograma, UnaBaseConOtrasMayusculasSeRespeta)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name differs from Duzediv.mdb only by case, and the file holds plain text rather than a
    // database.
    QFile viejo(QDir(dir.path()).filePath("DUZEDIV.MDB"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("datos de otra instalación");
    viejo.close();

    const InformeCarpetaPrograma informe = CrearCarpetaPrograma(dir.path(), {.sembrar = false});

    // No second database with the expected spelling appears, so the existing name is matched
    // without regard to case and the file is kept.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("Duzediv.mdb")));
    EXPECT_TRUE(informe.conservados.contains(viejo.fileName()));
    // The link names the database as it is spelled in the folder.
    EXPECT_TRUE(TextoUtf16(QDir(dir.path()).filePath("duzediv.udl")).contains("Data Source=DUZEDIV.MDB;"));
}

TEST(CarpetaPrograma, UnArchivoAMedioHacerDeOtraVezSeReemplaza)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Leftover as from an interrupted run: the target name with ".nuevo" added.
    QFile resto(QDir(dir.path()).filePath("Informes.mdb.nuevo"));
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("interrumpido");
    resto.close();

    CrearCarpetaPrograma(dir.path(), {.sembrar = false});

    // The leftover is gone and Informes.mdb is a sound database with its password.
    EXPECT_FALSE(QFileInfo::exists(resto.fileName()));
    EXPECT_EQ(Integridad(QDir(dir.path()).filePath("Informes.mdb"), Descripcion(BaseDatosPrograma::Informes).password),
              "ok");
}

// A journal that holds a commit of a database no longer there (removed
// after a crash) would be played into the new database that takes its
// name: the tool stops, says so, and makes nothing under it.
TEST(CarpetaPrograma, NoCreaUnaBaseDondeQuedaElDiarioDeOtra)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString informes = QDir(dir.path()).filePath("Informes.mdb");
    const QString otra = QDir(dir.path()).filePath("otra.mdb");
    db::CreateDatabase(otra);
    // The child process is armed to be killed at the commit, so a journal of otra.mdb is left
    // behind. The parent then gives that journal the name of Informes.mdb's journal and deletes
    // otra.mdb.
    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            testsupport::muerte_al_escribir::Instalar();
            sqlite3* h = nullptr;
            sqlite3_open(QFile::encodeName(otra).constData(), &h);
            testsupport::muerte_al_escribir::ArmarAlConfirmar(h, 2);
            sqlite3_exec(h, "BEGIN; CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(20000)); COMMIT", nullptr,
                         nullptr, nullptr);
        },
        60);
    // The child must have died by SIGKILL, otherwise no half-committed journal is left.
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    ASSERT_TRUE(QFile::rename(db::JournalOf(otra), db::JournalOf(informes)));
    ASSERT_TRUE(QFile::remove(otra));

    // The run must throw a runtime_error whose text names the journal path. A normal return is
    // itself a failure.
    try {
        CrearCarpetaPrograma(dir.path(), {.sembrar = false});
        ADD_FAILURE() << "made";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(db::JournalOf(informes))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(informes));
}

TEST(CarpetaPrograma, LasBasesNuevasLlevanLasFilasDeSemilla)
{
    TempProgramFolder carpeta;
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    // These exact counts pin the seed rows. Informe only needs to have some rows.
    EXPECT_EQ(con.Execute("SELECT COUNT(*) AS n FROM Nodo").value("n").toInt64(), 56);
    EXPECT_EQ(con.Execute("SELECT COUNT(*) AS n FROM Campo").value("n").toInt64(), 160);
    EXPECT_EQ(con.Execute("SELECT COUNT(*) AS n FROM ComunidadAutonoma").value("n").toInt64(), 17);
    EXPECT_EQ(con.Execute("SELECT COUNT(*) AS n FROM Tipo_Via").value("n").toInt64(), 31);
    EXPECT_GT(con.Execute("SELECT COUNT(*) AS n FROM Informe").value("n").toInt64(), 0);
}

TEST(CarpetaPrograma, CadaConsultaGuardadaEnElArbolCorre)
{
    TempProgramFolder carpeta;
    db::Connection local = carpeta.abrir(BaseDatosPrograma::Duzediv);
    db::Connection contabilidad = carpeta.abrir(BaseDatosPrograma::Contabilidad);
    // The nodes below "Contabilidad" (node 41) list the accounting database.
    int consultas = 0;
    for (db::Recordset rs = local.Execute("SELECT IDNodo, CodPadre, SQLSelect FROM Nodo"); !rs.EOF_(); rs.MoveNext()) {
        const QString sql = rs.value("SQLSelect").toString();
        // Nodes whose SQLSelect is blank are skipped and not counted, so 29 counts only the stored
        // queries.
        if (sql.trimmed().isEmpty())
            continue;
        ++consultas;
        const qint64 padre = rs.value("CodPadre").toInt64();
        // Rows whose parent is node 41 are run against the accounting database, and every other
        // row against the local one.
        db::Connection& con = padre == 41 ? contabilidad : local;
        EXPECT_NO_THROW(con.Execute(sql)) << "nodo " << rs.value("IDNodo").toInt64() << ": " << sql.toStdString();
    }
    EXPECT_EQ(consultas, 29);
}

TEST(CarpetaPrograma, LaHerramientaDeLaCompilacionSoloAnadeLoQueFalta)
{
    // DUZ_CARPETA_PROGRAMA is the tool's path, fixed at build time.
    const QString herramienta = QStringLiteral(DUZ_CARPETA_PROGRAMA);
    ASSERT_TRUE(QFileInfo(herramienta).isExecutable()) << DUZ_CARPETA_PROGRAMA;
    QTemporaryDir dir;
    // Runs the tool on dir for up to two minutes, expects exit code 0, and returns what it
    // printed.
    auto ejecutar = [&] {
        QProcess p;
        p.start(herramienta, {dir.path()});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The first run names the database it created. The second run prints nothing and leaves that
    // file's fingerprint unchanged.
    EXPECT_TRUE(ejecutar().contains("Duzediv.mdb"));
    const QByteArray huella = Huella(QDir(dir.path()).filePath("Duzediv.mdb"));
    EXPECT_EQ(ejecutar(), "");
    EXPECT_EQ(Huella(QDir(dir.path()).filePath("Duzediv.mdb")), huella);
}

// ---------------------------------------------------------------------------
// The picture database.

QSet<int> IdsDeImagenes(const QString& ruta)
{
    db::Connection con;
    con.Open(CadenaConexionVinculo(ruta));
    QSet<int> ids;
    for (db::Recordset rs = con.Execute("SELECT IDImagen FROM Imagen ORDER BY IDImagen"); !rs.EOF_(); rs.MoveNext())
        ids.insert(int(rs.value("IDImagen").toInt64()));
    return ids;
}

TEST(BaseImagenes, TieneUnaImagenPorIdDeUnoAlUltimoSinHuecos)
{
    TempProgramFolder carpeta;
    const QSet<int> ids = IdsDeImagenes(carpeta.file("Imagenes.img"));
    ASSERT_FALSE(ids.isEmpty());
    const int ultimo = *std::max_element(ids.begin(), ids.end());
    // A set of distinct ids whose size equals its largest id has no gaps, provided none is below
    // 1. For example, {1,2,4} has size 3 but a largest id of 4, so it fails.
    EXPECT_EQ(ids.size(), ultimo);
    EXPECT_GE(ultimo, 56);  // the highest id the tree, toolbar and report tree name
}

TEST(BaseImagenes, CadaImagenEsUnPngDeSuTamano)
{
    TempProgramFolder carpeta;
    db::Connection con;
    con.Open(CadenaConexionVinculo(carpeta.file("Imagenes.img")));
    for (db::Recordset rs = con.Execute("SELECT * FROM IMAGEN"); !rs.EOF_(); rs.MoveNext()) {
        const int id = int(rs.value("IDImagen").toInt64());
        // A blob that is not a PNG decodes to a null image, whose size matches neither 16x16 nor
        // 32x32, so it fails these checks.
        const QImage pequena = QImage::fromData(rs.value("TrvImagen").toBytes(), "PNG");
        const QImage grande = QImage::fromData(rs.value("LblImagen").toBytes(), "PNG");
        EXPECT_EQ(pequena.size(), QSize(16, 16)) << id;
        EXPECT_EQ(grande.size(), QSize(32, 32)) << id;
    }
}

TEST(BaseImagenes, CadaIdQueNombranElArbolLaBarraYLosInformesExiste)
{
    TempProgramFolder carpeta;
    const QSet<int> ids = IdsDeImagenes(carpeta.file("Imagenes.img"));
    // The toolbar reads 11 and 25 to 32.
    for (int id : {11, 25, 26, 27, 28, 29, 30, 31, 32})
        EXPECT_TRUE(ids.contains(id)) << id;
    db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
    for (const char* tabla : {"Nodo", "Informe"}) {
        for (db::Recordset rs = con.Execute(QStringLiteral("SELECT CodImagen FROM %1").arg(tabla)); !rs.EOF_();
             rs.MoveNext()) {
            const int id = int(rs.value("CodImagen").toInt64());
            // An id of 0 is accepted without a lookup, and any other id must be in the picture
            // database.
            EXPECT_TRUE(id == 0 || ids.contains(id)) << tabla << " nombra la imagen " << id;
        }
    }
}

TEST(BaseImagenes, NoSobrescribeUnArchivoExistente)
{
    QTemporaryDir dir;
    const QString ruta = QDir(dir.path()).filePath("Imagenes.img");
    CrearBaseImagenes(ruta);
    // Creating the picture database a second time on the same path throws VbError, and the file is
    // not replaced.
    EXPECT_THROW(CrearBaseImagenes(ruta), vb::VbError);
}

// ---------------------------------------------------------------------------
// The picture description.

TEST(CatalogoIconos, LeeColoresIconosYOrdenes)
{
    // Icon 2 fills its whole 32x32 square with the colour fondo, which is red. Drawn at 16 pixels
    // it is scaled by half, so its centre pixel (8,8) is red.
    const CatalogoIconos c = CatalogoIconos::DesdeTexto(
        "# prueba\ncolor fondo #ff0000\nicono 2 Dos\n  relleno fondo\n  rect 0 0 32 32\nfin\n"
        "icono 1 Uno\n  pluma ninguna\n  ruta M 1,1 L 30,1 Q 30,30 1,30 Z\nfin\n");
    // Icon 2 is declared before icon 1, yet ids() returns them in ascending order.
    EXPECT_EQ(c.ids(), (QList<int>{1, 2}));
    EXPECT_EQ(c.nombre(2), "Dos");
    const QImage imagen = QImage::fromData(c.png(2, 16), "PNG");
    ASSERT_EQ(imagen.size(), QSize(16, 16));
    EXPECT_EQ(imagen.pixelColor(8, 8), QColor(255, 0, 0));
    // An id that is not in the catalogue gives empty PNG bytes.
    EXPECT_TRUE(c.png(3, 16).isEmpty());
}

TEST(CatalogoIconos, UnErrorDiceSuLinea)
{
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"icono 1 A\n  rect 0 0 x 4\nfin\n", "línea 2"},
        {"icono 1 A\n  circulo 1 2 3\nfin\n", "línea 2"},
        {"icono 1 A\n  relleno morado\n  rect 0 0 1 1\nfin\n", "línea 2"},
        {"icono 1 A\nfin\nicono 1 B\nfin\n", "línea 3"},
        {"icono 1 A\n  rect 0 0 1\nfin\n", "línea 2"},
        {"icono 1 A\n  rect 0 0 1 1\n", "falta 'fin'"},
        {"  rect 0 0 1 1\n", "línea 1"},
        {"icono 1 A\n  linea 1,1 2\nfin\n", "línea 2"},
    };
    for (const Caso& c : casos) {
        try {
            CatalogoIconos::DesdeTexto(QString::fromUtf8(c.texto));
            ADD_FAILURE() << "sin error: " << c.texto;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
        }
    }
}

TEST(CatalogoIconos, ElIncorporadoDibujaCadaIconoConAlgo)
{
    const CatalogoIconos& c = CatalogoIconos::Incorporado();
    for (int id : c.ids()) {
        // A pixel counts as painted when its alpha is above 128, and each built-in icon needs more
        // than 20 of its 256 pixels painted.
        const QImage imagen = QImage::fromData(c.png(id, 16), "PNG");
        int pintados = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pintados += qAlpha(imagen.pixel(x, y)) > 128;
        EXPECT_GT(pintados, 20) << c.nombre(id).toStdString();
    }
}

} // namespace
