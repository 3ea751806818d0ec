/*
 * Tests cConfiguracion against the settings store. CreaNuevoRegistro writes six default keys into
 * sections named by user and language. LeeRegistro puts back the program folder, refills some
 * empty or missing defaults and, when the accounting flag is set, reads the selected company id.
 * It then looks that id up through an injected reader and relabels the first company node of a
 * window reached through an injected callback. The fake window and the counters record every call,
 * so tests can show when the window is never reached or touched.
 */
#include "core/cConfiguracion.h"

#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "core/IEmpresaPrincipal.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QMap>

namespace {

using PVAPI::cCRegistry;

// The title picks the settings file that FilePath opens in ClavesGuardadas.
const QString kTitulo = QStringLiteral("Norvia Parvanta 2000");
const QString kCarpeta = QStringLiteral("/opt/parroquia/programa");
// Per-user sections are spelled "<user>\<language>\<section>"; these match the Administrador and
// 3082 set in SetUp.
const QString kDocumentos = QStringLiteral("Administrador\\3082\\") + cCRegistry::DOCUMENTOS();
const QString kInterfaz = QStringLiteral("Administrador\\3082\\") + cCRegistry::INTERFACE();
const QString kContabilidad = QStringLiteral("Administrador\\3082\\") + cCRegistry::CONTABILIDAD();

// A key to check: its section, its name, and the value CreaNuevoRegistro stores.
struct Clave {
    QString seccion;
    QString clave;
    QString porDefecto;
};

// The keys CreaNuevoRegistro writes, with their defaults.
QList<Clave> ClavesDeRegistroNuevo()
{
    // The program path lives in a section without the user prefix; the other five keys are per
    // user.
    return {
        {cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), kCarpeta},
        {kDocumentos, cCRegistry::DOCUMENTOS_MARGEN(), "0"},
        {kDocumentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), "20"},
        {kDocumentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), "25"},
        {kDocumentos, cCRegistry::DOCUMENTOS_MAXPAGLIBRO(), "1000"},
        {kInterfaz, cCRegistry::INTERFACE_NREGMAX(), "24"},
    };
}

QString Leer(const QString& seccion, const QString& clave)
{
    // "<falta>" is returned only for a missing key, so it tells a missing key apart from one
    // stored empty.
    return settings::GetSetting(kTitulo, seccion, clave, QStringLiteral("<falta>"));
}

class RegistroTest : public ::testing::Test {
protected:
    // The shared test set-up gives every test an empty settings folder.
    void SetUp() override
    {
        m_info.Usuario = QStringLiteral("Administrador");
        m_info.idioma = 3082;
    }

    // Counts every key in the INI file, so a write outside the expected set changes the number.
    int ClavesGuardadas() const
    {
        QSettings ini(settings::FilePath(kTitulo), QSettings::IniFormat);
        return int(ini.allKeys().size());
    }

    PVAPI::cInfoConfiguracion m_info;
};

TEST_F(RegistroTest, FirstRunWritesTheSixKeysAndLeeRegistroTheFolderAndTheSplitter)
{
    // Built without the company reader and window callback.
    const cConfiguracion configuracion(m_info, kTitulo, kCarpeta);
    configuracion.CreaNuevoRegistro();
    for (const Clave& c : ClavesDeRegistroNuevo())
        EXPECT_EQ(Leer(c.seccion, c.clave), c.porDefecto) << c.seccion.toStdString() << " " << c.clave.toStdString();
    EXPECT_EQ(ClavesGuardadas(), 6);

    // A path changed since the first run is overwritten with the folder passed to the constructor;
    // LeeRegistro also adds the splitter key, taking the count from 6 to 7.
    settings::SaveSetting(kTitulo, cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH(), QStringLiteral("/otra"));
    configuracion.LeeRegistro();
    EXPECT_EQ(Leer(cCRegistry::PRINCIPAL(), cCRegistry::PRINCIPAL_PATH()), kCarpeta);
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_SPLITTER_LEFT()), "1965");
    EXPECT_EQ(ClavesGuardadas(), 7);
}

TEST_F(RegistroTest, CreaNuevoRegistroOverwritesDefaultsAndKeepsOtherKeysAndThePlacement)
{
    const QString principalUsuario = QStringLiteral("Administrador\\3082\\") + cCRegistry::PRINCIPAL();
    // One default key holding a user's value, plus keys CreaNuevoRegistro does not write; only the
    // default is reset (27 becomes 20).
    settings::SaveSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), "27");
    settings::SaveSetting(kTitulo, kInterfaz, cCRegistry::INTERFACE_WIDTH(), "9000");
    settings::SaveSetting(kTitulo, principalUsuario, cCRegistry::PRINCIPAL_CLAVE(), "abc");
    settings::SaveSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), "7");
    settings::SaveSetting(kTitulo, kContabilidad, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(), "3");

    cConfiguracion(m_info, kTitulo, kCarpeta).CreaNuevoRegistro();

    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "20");
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_WIDTH()), "9000");
    EXPECT_EQ(Leer(principalUsuario, cCRegistry::PRINCIPAL_CLAVE()), "abc");
    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP()), "7");
    EXPECT_EQ(Leer(kContabilidad, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA()), "3");
}

TEST_F(RegistroTest, LeeRegistroRecreatesOnlyItsFiveKeysWhenEmpty)
{
    const cConfiguracion configuracion(m_info, kTitulo, kCarpeta);
    configuracion.CreaNuevoRegistro();
    // Stored empty, missing, or holding a value of the user's.
    settings::SaveSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_MARGEN(), "");
    settings::DeleteSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR());
    settings::SaveSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), "31");
    settings::DeleteSetting(kTitulo, kInterfaz, cCRegistry::INTERFACE_NREGMAX());
    settings::SaveSetting(kTitulo, kInterfaz, cCRegistry::INTERFACE_SPLITTER_LEFT(), "");
    settings::DeleteSetting(kTitulo, kDocumentos, cCRegistry::DOCUMENTOS_MAXPAGLIBRO());
    settings::DeleteSetting(kTitulo, kInterfaz, cCRegistry::INTERFACE_LEFT());

    configuracion.LeeRegistro();

    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_MARGEN()), "0");
    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), "20");
    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), "31");
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_NREGMAX()), "24");
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_SPLITTER_LEFT()), "1965");
    EXPECT_EQ(Leer(kDocumentos, cCRegistry::DOCUMENTOS_MAXPAGLIBRO()), "<falta>");
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_LEFT()), "<falta>");
}

TEST_F(RegistroTest, EmptyUserCountsAsAdministrador)
{
    // An empty user writes into the Administrador sections that kInterfaz names.
    m_info.Usuario.clear();
    cConfiguracion(m_info, kTitulo, kCarpeta).CreaNuevoRegistro();
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_NREGMAX()), "24");
}

TEST_F(RegistroTest, SectionsFollowUserAndLanguage)
{
    // Both the user name and the language code take part in the section name, so nothing lands
    // under the Administrador\3082 prefix.
    m_info.Usuario = QStringLiteral("Secretaría");
    m_info.idioma = 1034;
    cConfiguracion(m_info, kTitulo, kCarpeta).CreaNuevoRegistro();
    EXPECT_EQ(Leer(QStringLiteral("Secretaría\\1034\\") + cCRegistry::INTERFACE(), cCRegistry::INTERFACE_NREGMAX()),
              "24");
    EXPECT_EQ(Leer(kInterfaz, cCRegistry::INTERFACE_NREGMAX()), "<falta>");
}

// ---- Selected accounting company ---------------------------------------------

class VentanaFalsa : public IEmpresaPrincipal {
public:
    // Nodes are 1-based for the interface. "<Ninguna empresa>", at 0-based list index 2, is the
    // first company node; "<Otra>" after it must keep its text.
    QStringList nodos{QStringLiteral("Gestión Parroquial"), QStringLiteral("Contabilidad"),
                      QStringLiteral("<Ninguna empresa>"), QStringLiteral("<Otra>")};
    // Counts every call made on the window, including reads of the node list.
    int accesos = 0;
    qint32 codEmpresa = 0;
    bool ejercicioCerrado = false;
    bool empresaEstablecida = false;

    int ContarNodos() override { ++accesos; return int(nodos.size()); }
    QString TextoNodo(int indice) override { ++accesos; return nodos.at(indice - 1); }
    void CambiarTextoNodo(int indice, const QString& texto) override { ++accesos; nodos[indice - 1] = texto; }
    void EstablecerEmpresaSeleccionada(qint32 cod, bool cerrado) override
    {
        ++accesos;
        empresaEstablecida = true;
        codEmpresa = cod;
        ejercicioCerrado = cerrado;
    }
};

class EmpresaSeleccionadaTest : public RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        m_empresas.insert(7, {QStringLiteral("pq"), QStringLiteral("2005"), true});
        m_empresas.insert(8, {QStringLiteral("Otra"), QStringLiteral("2006"), false});
        m_info.ContabilidadDLL = true;
    }

    void Seleccionar(const QString& id)
    {
        settings::SaveSetting(kTitulo, kContabilidad, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA(), id);
    }
    void LeeRegistro()
    {
        // Counts each time the window is asked for.
        const auto alcanzar = [this]() -> IEmpresaPrincipal* {
            ++m_alcances;
            return &m_ventana;
        };
        // Records every id that is looked up; an id that is not in m_empresas yields nullopt, the
        // same as a deleted company.
        const auto leer = [this](qint32 id) -> std::optional<FichaEmpresa> {
            m_leidas << id;
            if (!m_empresas.contains(id))
                return std::nullopt;
            return m_empresas.value(id);
        };
        // A fresh cConfiguracion is built on each call, so no state carries over between reads
        // except the settings file and the fake window.
        cConfiguracion(m_info, kTitulo, kCarpeta, leer, alcanzar).LeeRegistro();
    }

    // The accounting database as the data access above core reads it.
    QMap<qint32, FichaEmpresa> m_empresas;
    QList<qint32> m_leidas;
    VentanaFalsa m_ventana;
    // Times the main window was asked for (reaching it loads it).
    int m_alcances = 0;
};

TEST_F(EmpresaSeleccionadaTest, ExistingCompanyRelabelsTheFirstCompanyNode)
{
    Seleccionar(QStringLiteral("7"));
    LeeRegistro();
    EXPECT_EQ(m_ventana.nodos.at(2), QStringLiteral("<PQ - 2005>"));
    EXPECT_EQ(m_ventana.nodos.at(3), QStringLiteral("<Otra>"));
    EXPECT_TRUE(m_ventana.empresaEstablecida);
    EXPECT_EQ(m_ventana.codEmpresa, 7);
    EXPECT_TRUE(m_ventana.ejercicioCerrado);

    Seleccionar(QStringLiteral("8"));
    LeeRegistro();
    // The node relabelled by the first read still starts with "<", so the second read finds it
    // again and gives it the new company's label.
    EXPECT_EQ(m_ventana.nodos.at(2), QStringLiteral("<OTRA - 2006>"));
    EXPECT_FALSE(m_ventana.ejercicioCerrado);
}

TEST_F(EmpresaSeleccionadaTest, NoSuchCompanyLeavesTheWindowAlone)
{
    // Missing, "0", a deleted company, text that is no number, a number too large.
    for (const QString& id : {QString(), QStringLiteral("0"), QStringLiteral("99"), QStringLiteral("7'; --"),
                             QStringLiteral("abc"), QStringLiteral("99999999999")}) {
        if (id.isNull())
            settings::DeleteSetting(kTitulo, kContabilidad, cCRegistry::CONTABILIDAD_EMPRESASELECCIONADA());
        else
            Seleccionar(id);
        EXPECT_NO_THROW(LeeRegistro()) << id.toStdString();
        EXPECT_EQ(m_ventana.nodos.at(2), QStringLiteral("<Ninguna empresa>")) << id.toStdString();
        EXPECT_FALSE(m_ventana.empresaEstablecida) << id.toStdString();
    }
    // The window is never asked for, not even for 99, so the lookup runs and fails before the
    // window is reached.
    EXPECT_EQ(m_alcances, 0);
    EXPECT_EQ(m_leidas, QList<qint32>{99}) << "only a company id is looked for";
}

TEST_F(EmpresaSeleccionadaTest, WithoutTheAccountingAddInTheWindowIsNotTouched)
{
    // Without the accounting flag, LeeRegistro neither reaches the window nor calls any of its
    // methods.
    m_info.ContabilidadDLL = false;
    Seleccionar(QStringLiteral("7"));
    LeeRegistro();
    EXPECT_EQ(m_ventana.accesos, 0);
    EXPECT_EQ(m_alcances, 0);
}

} // namespace
