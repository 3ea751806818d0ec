/*
 * Tests how the add-in host finds, loads and makes objects of add-in libraries in a test program
 * folder. A library name maps to lib<name>.so, looked up in any letter case. A file that is
 * missing, removed after loading, not a library, without the entry point or of another contract
 * version counts as absent. Objects are made by "Library.Class" name without regard to case, each
 * call giving a new one; unknown classes fail with VB error 429, and narrowing to the wrong
 * interface fails with a type mismatch. A RegistroClase registration, while it lives, wins over
 * the library and over earlier registrations of the same name.
 */
#include "CarpetaProgramaPrueba.h"

#include "platform/addins/HostComplementos.h"
#include "platform/addins/ModuloComplemento.h"
#include "platform/addins/RegistroClase.h"
#include "platform/addins/cBancos.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/vb/VbError.h"

#include "addin_doubles/MockVodidazaz.h"

#include <QFile>
#include <QLibrary>

namespace addinstest {
namespace {

using addins::HostComplementos;
using ::testing::NiceMock;

// Shorthand for the process-wide host; every test here goes through the same instance.
HostComplementos& Host() { return HostComplementos::Instancia(); }

// The VB error number that creating `nombreClase` as T fails with; 0 when
// it does not fail.
template <class T = addins::Complemento>
long ErrorAlCrear(const QString& nombreClase)
{
    // The created object is dropped at once. Only a VbError is caught, so any other exception
    // still fails the test.
    try {
        addins::CrearObjeto<T>(nombreClase);
    } catch (const vb::VbError& error) {
        return error.number();
    }
    return 0;
}

// Each name gets the prefix lib and the suffix .so with its letter case kept; for example,
// NvBancos becomes libNvBancos.so.
TEST(ArchivoBibliotecaTest, IsTheOldLibraryNameAsASharedObject)
{
    const QList<QPair<QString, QString>> casos {
        {"PVVodidazaz", "libPVVodidazaz.so"},
        {"PVGestionParroquial", "libPVGestionParroquial.so"},
        {"PVMensajeria", "libPVMensajeria.so"},
        {"NvBancos", "libNvBancos.so"},
        {"NvContabilidad", "libNvContabilidad.so"},
        {"NvContabilidadInf", "libNvContabilidadInf.so"},
    };
    for (const auto& [biblioteca, archivo] : casos)
        EXPECT_EQ(HostComplementos::ArchivoBiblioteca(biblioteca), archivo);
}

using HostComplementosTest = CarpetaProgramaPrueba;

TEST_F(HostComplementosTest, InstalledLibrariesLoadAndMissingOnesDoNot)
{
    // Only these two are installed, so the other four names below must fail to load and have an
    // empty path.
    Instalar({"PVVodidazaz", "NvContabilidad"});

    EXPECT_TRUE(Host().CargarBiblioteca("PVVodidazaz"));
    EXPECT_TRUE(Host().CargarBiblioteca("NvContabilidad"));
    for (const char* ausente : {"PVGestionParroquial", "PVMensajeria", "NvBancos", "NvContabilidadInf"}) {
        EXPECT_FALSE(Host().CargarBiblioteca(ausente)) << ausente;
        EXPECT_TRUE(HostComplementos::RutaBiblioteca(ausente).isEmpty()) << ausente;
    }
}

TEST_F(HostComplementosTest, LibraryIsFoundInAnyLetterCase)
{
    Instalar({"NvBancos"});
    // Renaming the file to all capitals checks that the lookup ignores case; RutaBiblioteca then
    // returns the file's actual name.
    ASSERT_TRUE(QFile::rename(Addins("libNvBancos.so"), Addins("LIBNVBANCOS.SO")));

    EXPECT_EQ(HostComplementos::RutaBiblioteca("NvBancos"), Addins("LIBNVBANCOS.SO"));
    EXPECT_TRUE(Host().CargarBiblioteca("NvBancos"));
}

TEST_F(HostComplementosTest, LibraryRemovedAfterLoadingCountsAsAbsent)
{
    Instalar({"PVMensajeria"});
    ASSERT_TRUE(Host().CargarBiblioteca("PVMensajeria"));

    // The file is removed after a successful load. Loading again must look at the folder once more
    // and fail, and creation then reports 429.
    ASSERT_TRUE(QFile::remove(Addins("libPVMensajeria.so")));
    EXPECT_FALSE(Host().CargarBiblioteca("PVMensajeria"));
    EXPECT_EQ(ErrorAlCrear("PVMensajeria.cMensajeria"), 429);
}

// caso names the test instance; origen is the path of a file copied into the folder as
// libNvBancos.so.
struct ArchivoAjeno {
    const char* caso;
    const char* origen;
};

class ArchivoAjenoTest : public CarpetaProgramaPrueba, public ::testing::WithParamInterface<ArchivoAjeno> {};

TEST_P(ArchivoAjenoTest, CountsAsAbsent)
{
    Copiar(QString::fromUtf8(GetParam().origen), "libNvBancos.so");

    EXPECT_FALSE(Host().CargarBiblioteca("NvBancos"));
    // A rejected file must leave a non-empty load error behind.
    EXPECT_FALSE(Host().UltimoErrorCarga().isEmpty());
    EXPECT_EQ(ErrorAlCrear("NvBancos.cBancos"), 429);
}

INSTANTIATE_TEST_SUITE_P(Archivos, ArchivoAjenoTest,
                         ::testing::Values(ArchivoAjeno {"NoLibrary", DUZ_ARCHIVO_NO_BIBLIOTECA},
                                           ArchivoAjeno {"NoEntryPoint", DUZ_MODULO_SIN_ENTRADA},
                                           ArchivoAjeno {"AnotherContractVersion", DUZ_MODULO_OTRA_VERSION}),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST_F(HostComplementosTest, CreatesANewObjectOfAnInstalledLibraryByClassName)
{
    Instalar({"PVVodidazaz"});

    // Class and library names match in any letter case, and each call builds a separate object.
    std::unique_ptr<addins::cVodidazaz> primero = addins::CrearObjeto<addins::cVodidazaz>("PVVodidazaz.cVodidazaz");
    std::unique_ptr<addins::cVodidazaz> segundo = addins::CrearObjeto<addins::cVodidazaz>("pvvodidazaz.CVODIDAZAZ");

    ASSERT_NE(primero, nullptr);
    ASSERT_NE(segundo, nullptr);
    EXPECT_NE(primero.get(), segundo.get());
}

TEST_F(HostComplementosTest, ClassesNobodyMakesFailWithError429)
{
    Instalar({"PVVodidazaz"});

    // All of these fail with 429: an unknown class of an installed library, a class of an absent
    // library, a name without a library, and an empty name.
    for (const char* clase : {"PVVodidazaz.cOtra", "NvBancos.cBancos", "cVodidazaz", ""})
        EXPECT_EQ(ErrorAlCrear(clase), 429) << clase;
}

TEST_F(HostComplementosTest, NarrowingToAnotherInterfaceIsATypeMismatch)
{
    Instalar({"PVVodidazaz"});

    // The object is made but is not a cBancos, so the error is a type mismatch rather than 429.
    EXPECT_EQ(ErrorAlCrear<addins::cBancos>("PVVodidazaz.cVodidazaz"), vb::ErrTypeMismatch);
}

TEST_F(HostComplementosTest, RegisteredClassComesBeforeTheLibraryWhileRegistered)
{
    Instalar({"PVVodidazaz"});
    const auto esDoble = [] {
        auto objeto = addins::CrearObjeto<addins::cVodidazaz>("PVVodidazaz.cVodidazaz");
        return dynamic_cast<dobles::DobleVodidazaz<>*>(objeto.get()) != nullptr;
    };
    {
        // The registration lasts to the end of this block; after it, the installed library makes
        // the object again.
        addins::RegistroClase registro("PVVodidazaz.cVodidazaz",
                                       [] { return std::make_unique<dobles::DobleVodidazaz<>>(); });
        EXPECT_TRUE(esDoble());
    }
    EXPECT_FALSE(esDoble());
}

TEST_F(HostComplementosTest, RegisteredClassNeedsNoLibrary)
{
    // The factory makes a DobleVodidazaz under an accounting class name, so creation needs no
    // library. The type mismatch at the end shows the host hands out whatever the factory makes
    // and checks only the type requested.
    addins::RegistroClase registro("NvContabilidad.cContabilidad", [] {
        return std::make_unique<dobles::DobleVodidazaz<>>();
    });

    // A registration does not make the library loadable.
    EXPECT_FALSE(Host().CargarBiblioteca("NvContabilidad"));
    EXPECT_NE(addins::CrearObjeto<addins::cVodidazaz>("nvcontabilidad.ccontabilidad"), nullptr);
    EXPECT_EQ(ErrorAlCrear<addins::cContabilidad>("NvContabilidad.cContabilidad"), vb::ErrTypeMismatch);
}

TEST_F(HostComplementosTest, LaterRegistrationHidesAnEarlierOneUntilItEnds)
{
    int primeras = 0;
    int segundas = 0;
    // The counters show which factory ran: one creation happens inside the inner block and one
    // after it.
    addins::RegistroClase primera("X.cY", [&] {
        ++primeras;
        return std::make_unique<dobles::DobleVodidazaz<>>();
    });
    {
        addins::RegistroClase segunda("X.cY", [&] {
            ++segundas;
            return std::make_unique<dobles::DobleVodidazaz<>>();
        });
        addins::CrearObjeto<addins::Complemento>("X.cY");
    }
    // With the later registration gone, the earlier one answers again.
    addins::CrearObjeto<addins::Complemento>("X.cY");

    EXPECT_EQ(segundas, 1);
    EXPECT_EQ(primeras, 1);
}

TEST_F(HostComplementosTest, RegistrationThatMakesNothingFailsWithError429)
{
    // A factory that returns null is treated like a missing class.
    addins::RegistroClase registro("X.cY", [] { return std::unique_ptr<addins::Complemento>(); });

    EXPECT_EQ(ErrorAlCrear("X.cY"), 429);
}

TEST(EntradaComplementoTest, PluginRefusesAProgramOfAnotherContractVersion)
{
    // The probe module is loaded directly, without the host, so its entry point can be called with
    // hand-built host services.
    QLibrary libreria(QStringLiteral(DUZ_MODULO_SONDA));
    ASSERT_TRUE(libreria.load()) << libreria.errorString().toStdString();
    const auto entrada
        = reinterpret_cast<addins::EntradaComplemento>(libreria.resolve(addins::NombreEntradaComplemento));
    ASSERT_NE(entrada, nullptr);

    addins::ServiciosHost otra;
    // One less than the current contract version must be refused with nullptr, and so must null
    // services.
    otra.version = addins::VersionInterfazComplementos - 1;
    EXPECT_EQ(entrada(&otra), nullptr);
    EXPECT_EQ(entrada(nullptr), nullptr);
    // A default ServiciosHost is expected to carry the current version, and the returned object
    // reports that same version.
    const addins::ServiciosHost actual;
    ASSERT_NE(entrada(&actual), nullptr);
    EXPECT_EQ(entrada(&actual)->Version(), addins::VersionInterfazComplementos);
}

} // namespace
} // namespace addinstest
