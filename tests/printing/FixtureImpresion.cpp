/*
 * Sets up the common printing fixture: a temporary program folder with both databases open, a
 * fixed user configuration, and a ContextoImpresion whose pointers lead back to fixture members.
 * The code under test therefore prints into the recording control and calls the mocked add-in.
 * Helpers run SQL on either database, count work-table rows, and read or write the user's document
 * margins under the same application name, user and language.
 */
#include "FixtureImpresion.h"

#include "core/AjustesUsuario.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cCRegistry.h"

void FixtureImpresion::SetUp()
{
    m_carpeta = std::make_unique<TempProgramFolder>();
    // A fatal failure here ends the test before its body runs, so the databases are never opened
    // in a folder that failed.
    ASSERT_TRUE(m_carpeta->isValid());
    m_den.conLocal = m_carpeta->abrir(BaseDatosPrograma::Duzediv);
    m_den.conInformes = m_carpeta->abrir(BaseDatosPrograma::Informes);
    m_config.Usuario = QStringLiteral("Administrador");
    m_config.idioma = 3082;
    m_config.GestionParroquialDLL = true;
    // Notes the window state each time a print runs, before the control records the print.
    m_control.alImprimir = [this] { m_habilitadaAlImprimir << m_habilitada; };
}

ContextoImpresion FixtureImpresion::Contexto()
{
    ContextoImpresion ctx;
    // The real engine is used once m_motor is set, as the PDF fixture does; otherwise the
    // recording control.
    ctx.control = m_motor ? m_motor : &m_control;
    ctx.conLocal = &m_den.conLocal;
    ctx.conInformes = &m_den.conInformes;
    ctx.config = &m_config;
    ctx.duzediv = &m_duzediv;
    ctx.gestPar = &m_gestPar;
    ctx.complementos.emplace(
        addins::ContextoComplemento{m_den.conLocal, m_den.conInformes, m_den.conContabilidad, m_config});
    ctx.appPath = m_carpeta->path();
    ctx.appTitle = QStringLiteral("Norvia Parvanta 2000");
    // Each value is both listed and kept as the current state, so tests can check the order of
    // calls and how the window ends up.
    ctx.habilitar = [this](bool habilitada) {
        m_habilitar << habilitada;
        m_habilitada = habilitada;
    };
    return ctx;
}

void FixtureImpresion::Informes(const QStringList& sentencias)
{
    for (const QString& s : sentencias)
        m_den.conInformes.Execute(s);
}

void FixtureImpresion::Local(const QStringList& sentencias)
{
    for (const QString& s : sentencias)
        m_den.conLocal.Execute(s);
}

int FixtureImpresion::Filas(const QString& tabla)
{
    return int(m_den.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).value(0).toInt64());
}

int FixtureImpresion::FilasDocumentos()
{
    int total = 0;
    // A total of 0 means no print left rows in any sacrament's work tables or in the receipts
    // table.
    for (const char* t : {"Documentos_Bautismo", "Documentos_Confirmacion", "Documentos_Matrimonio",
                          "Documentos_Matrimonio_Novios", "Documentos_Matrimonio_Novias",
                          "Documentos_Matrimonio_Otros", "Documentos_Defuncion", "Recibos"})
        total += Filas(QString::fromLatin1(t));
    return total;
}

void FixtureImpresion::GuardarMargen(const QString& clave, const QString& valor)
{
    // Same application name, user and language as Contexto, so these are the settings the print
    // reads.
    const AjustesUsuario a{QStringLiteral("Norvia Parvanta 2000"), m_config.Usuario, m_config.idioma};
    a.Guardar(a.Seccion(PVAPI::cCRegistry::DOCUMENTOS()), clave, valor);
}

QString FixtureImpresion::LeerMargen(const QString& clave)
{
    const AjustesUsuario a{QStringLiteral("Norvia Parvanta 2000"), m_config.Usuario, m_config.idioma};
    return a.Leer(a.Seccion(PVAPI::cCRegistry::DOCUMENTOS()), clave);
}
