// A data folder, or a database file, that may not be written: the start
// says so in one message that names it, before anything is opened or
// written there (no lock file either).

#include "ArranqueFixture.h"

#include "BasesDatosPrograma.h"
#include "core/ArchivoUdl.h"
#include "platform/ui/Ui.h"
#include "support/Huella.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::Huella;

namespace {

// A path's permissions for the length of a case, put back however it ends
// so the temporary folder can be removed.
class Permisos {
public:
    Permisos(const QString& ruta, mode_t modo) : m_ruta(QFile::encodeName(ruta))
    {
        struct stat st {};
        ::stat(m_ruta.constData(), &st);
        m_antes = st.st_mode & 07777;
        m_hecho = ::chmod(m_ruta.constData(), modo) == 0;
    }
    // Puts back the bits read before the change whether or not the chmod succeeded, so a case that
    // fails midway still leaves the temporary folder removable.
    ~Permisos() { ::chmod(m_ruta.constData(), m_antes); }
    // Copying is deleted because two copies would each restore the same path when destroyed.
    Permisos(const Permisos&) = delete;
    Permisos& operator=(const Permisos&) = delete;
    bool hecho() const { return m_hecho; }

private:
    QByteArray m_ruta;
    mode_t m_antes = 0;
    bool m_hecho = false;
};

// The closing sentence shared by the two folder cases; the file case ends its message with a
// sentence of its own instead.
const QString kFinalCarpeta = QStringLiteral(
    "La aplicación no podrá continuar. Pida permiso de escritura en esa carpeta al administrador del equipo, o copie "
    "los datos a una carpeta en la que pueda escribir, y vuelva a iniciar la aplicación.");

} // namespace

TEST_F(ArranqueTest, DatosQueNoSePuedenEscribirSeDicenEnUnSoloMensaje)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in read-only folders and files";
    // The parish database also in a folder of its own, linked by path: the
    // start clears the read-only attribute only of the program folder's files.
    const QString datos = carpeta.path() + QStringLiteral("/datos");
    ASSERT_TRUE(QDir().mkdir(datos));
    const QString enDatos = datos + QStringLiteral("/Duzediv.mdb");
    ASSERT_TRUE(QFile::copy(carpeta.file(QStringLiteral("Duzediv.mdb")), enDatos));

    // `soloLectura` is the path that gets `modo` for the case; `carpetaSinCambios` is the folder
    // whose listing must come out identical, which for the linked file is the data folder holding
    // it.
    struct Caso {
        const char* nombre;
        bool enlazarDatos;  // duzediv.udl names datos/Duzediv.mdb
        QString soloLectura;
        mode_t modo;
        QString texto;
        QString carpetaSinCambios;
    };
    // Folders get 0555 (read and enter, no write) and the file gets 0444, so in each case only the
    // missing write bit is under test.
    const Caso casos[] = {
        {"carpeta del programa", false, carpeta.path(), 0555,
         QStringLiteral("¡La carpeta '%1' es de sólo lectura!\r\n\r\nLa base de datos 'Duzediv.mdb' está en esa "
                        "carpeta, y la aplicación necesita escribir en ella para guardar los cambios y para saber qué "
                        "otros puestos de trabajo usan los datos.\r\n\r\n")
                 .arg(carpeta.path())
             + kFinalCarpeta,
         carpeta.path()},
        {"carpeta enlazada", true, datos, 0555,
         QStringLiteral("¡La carpeta '%1' es de sólo lectura!\r\n\r\nLa base de datos 'Duzediv.mdb' está en esa "
                        "carpeta, y la aplicación necesita escribir en ella para guardar los cambios y para saber qué "
                        "otros puestos de trabajo usan los datos.\r\n\r\n")
                 .arg(datos)
             + kFinalCarpeta,
         datos},
        {"archivo enlazado", true, enDatos, 0444,
         QStringLiteral("¡El archivo de la base de datos 'Duzediv.mdb' es de sólo lectura!\r\n\r\nArchivo: %1\r\n\r\n"
                        "La aplicación no podrá continuar. Quite el atributo de sólo lectura del archivo o pida "
                        "permiso de escritura al administrador del equipo, y vuelva a iniciar la aplicación.")
             .arg(enDatos),
         datos},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Rewritten for every case: the first names the program folder's own file by relative
        // name, the other two link to the copy in `datos` by full path.
        ASSERT_TRUE(EscribirArchivoUdl(carpeta.file(QStringLiteral("duzediv.udl")),
                                       caso.enlazarDatos ? CadenaConexionVinculo(enDatos)
                                                         : CadenaEnlaceDatos(QStringLiteral("Duzediv.mdb"))));
        // Hidden entries are included so that a lock file, which may be hidden, would show up as a
        // change.
        const QStringList antes = QDir(caso.carpetaSinCambios).entryList(QDir::AllEntries | QDir::Hidden);
        // The fingerprint of the database this case's link points at, compared afterwards to show
        // its bytes were not written.
        const QByteArray huella = Huella(caso.enlazarDatos ? enDatos : carpeta.file(QStringLiteral("Duzediv.mdb")));
        pantalla().reset();
        app.den = {};
        // One OK is queued because exactly one message is expected before the start gives up.
        pantalla().queueAnswer(ui::vbOK);
        {
            // The scope ends before the checks below, so permissions are restored even when an
            // ASSERT inside returns early.
            const Permisos permisos(caso.soloLectura, caso.modo);
            ASSERT_TRUE(permisos.hecho());

            EXPECT_EQ(Arrancar(), ModMain::Resultado::SinVentana);
            // The program is ended inside the scope, so anything it does on closing also meets the
            // read-only path.
            modMain.reset();
            app.den = {};
        }

        // On failure every message text is printed, joined by '|', to show which extra message
        // appeared.
        ASSERT_EQ(pantalla().messages().size(), 1) << pantalla().messageTexts().join(u'|').toStdString();
        const auto mensaje = pantalla().lastMessage();
        EXPECT_EQ(mensaje.text, caso.texto);
        EXPECT_EQ(mensaje.buttons, ui::vbOKOnly);
        EXPECT_EQ(mensaje.icon, ui::vbExclamation);
        // A closed local connection shows the start never opened the database.
        EXPECT_FALSE(app.den.conLocal.isOpen());
        EXPECT_EQ(ventana.mostrada, 0);
        // An identical listing shows that no lock file or other file was created there.
        EXPECT_EQ(QDir(caso.carpetaSinCambios).entryList(QDir::AllEntries | QDir::Hidden), antes);
        EXPECT_EQ(Huella(caso.enlazarDatos ? enDatos : carpeta.file(QStringLiteral("Duzediv.mdb"))), huella);
    }
}
