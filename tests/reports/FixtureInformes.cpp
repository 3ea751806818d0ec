/*
 * Builds, for each test, a temporary program folder of the chosen edition, opens its three
 * databases into the shared database holder, and fills a configuration and main-window state that
 * point at them. Contexto lends that state to the report code, along with a report control chosen
 * at call time. Informes and Filas run statements on the report database, and TextoPdf reads back
 * a written PDF. SetUp must run first, since every other method uses the folder or its open
 * connections.
 */
#include "reports/FixtureInformes.h"

#include "platform/db/Recordset.h"
#include "support/SalidaHerramienta.h"


FixtureInformes::FixtureInformes(long edicion) : m_edicion(edicion) {}

void FixtureInformes::SetUp()
{
    OpcionesCarpetaPrograma opciones;
    opciones.aplicacion = m_edicion;
    m_carpeta = std::make_unique<TempProgramFolder>(opciones);
    // ASSERT_TRUE returns from SetUp on failure, so no connection is opened on a folder that is
    // not valid.
    ASSERT_TRUE(m_carpeta->isValid());
    m_den.conLocal = m_carpeta->abrir(BaseDatosPrograma::Duzediv);
    m_den.conInformes = m_carpeta->abrir(BaseDatosPrograma::Informes);
    m_den.conContabilidad = m_carpeta->abrir(BaseDatosPrograma::Contabilidad);
    m_config.Usuario = QStringLiteral("Administrador");
    m_config.idioma = 3082;
    m_config.VodidazazDLL = true;
    m_config.GestionParroquialDLL = true;
    m_config.ContabilidadDLL = true;
    // m_estado keeps pointers to the fixture's own members, so later changes to m_config or m_den
    // are seen through it.
    m_estado.gobjInfoConfig = &m_config;
    m_estado.den = &m_den;
    m_estado.appTitle = QStringLiteral("Norvia Parvanta 2000");
}

ContextoInformes FixtureInformes::Contexto()
{
    ContextoInformes ctx;
    ctx.estado = &m_estado;
    ctx.appPath = m_carpeta->path();
    ctx.edicion = m_edicion;
    // The control is chosen on each call, not when the context is built, so a test may set m_motor
    // after calling Contexto and its prints still reach that engine.
    ctx.crptInformes = [this]() -> PVAPI::IControlInforme& {
        return m_motor ? *m_motor : static_cast<PVAPI::IControlInforme&>(m_control);
    };
    return ctx;
}

void FixtureInformes::Informes(const QStringList& sentencias)
{
    for (const QString& s : sentencias)
        m_den.conInformes.Execute(s);
}

int FixtureInformes::Filas(const QString& tabla)
{
    // The count is the first column of the result, read as 64-bit and narrowed to int; the table
    // name is pasted into the statement as given.
    return int(m_den.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).value(0).toInt64());
}

QString FixtureInformes::TextoPdf(const QString& pdf)
{
    // "-" makes pdftotext write the text to standard output, which SalidaHerramienta returns; the
    // tool's package name is passed along with it.
    return testsupport::SalidaHerramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                                          QStringLiteral("poppler-utils"));
}
