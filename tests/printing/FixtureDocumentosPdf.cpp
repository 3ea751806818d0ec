/*
 * Builds the fixture for real prints on top of the base one. It installs the parish add-in and the
 * program's templates into the program folder, and points Contexto at the real engine through
 * m_motor. It answers the signer dialog through a replaced dialog executor and creates the add-in
 * object that ContextoReal hands out. TextoPdf reads the engine's last PDF back as text.
 */
#include "FixtureDocumentosPdf.h"

#include "addin_doubles/InstalarComplementos.h"
#include "platform/addins/HostComplementos.h"
#include "support/SalidaHerramienta.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QFile>

void FixtureDocumentosPdf::SetUp()
{
    FixtureImpresion::SetUp();
    ASSERT_TRUE(dobles::InstalarComplementos(m_carpeta->path(), {QStringLiteral("PVGestionParroquial")}));
    ASSERT_TRUE(m_pdfs.isValid());
    // With DUZEDIV_REPORT_PDF_DIR set, the documents stay there to be looked at.
    if (!qEnvironmentVariableIsSet("DUZEDIV_REPORT_PDF_DIR"))
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
    for (const QString& nombre : QDir(QStringLiteral(DUZ_PLANTILLAS)).entryList({QStringLiteral("*.rpt")})) {
        const QString destino = QDir(m_carpeta->path()).filePath(nombre);
        // Templates already in the program folder are left as they are, since QFile::copy does not
        // copy onto an existing file.
        if (!QFile::exists(destino)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(DUZ_PLANTILLAS "/") + nombre, destino));
        }
    }
    m_motor = &m_real;
    // Default answer: press accept and return the dialog's result.
    m_firmar = [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        return d.result();
    };
    // The previous executor is kept so that TearDown can put it back. Any dialog other than
    // frmFirmante fails the test and is rejected; each signer dialog adds one to m_firmas.
    m_ejecutorAnterior = widgets::DialogoRegistroEjecutor::Establecer([this](QDialog& d) {
        if (d.objectName() != QStringLiteral("frmFirmante")) {
            ADD_FAILURE() << "unexpected dialog: " << d.windowTitle().toStdString();
            return int(QDialog::Rejected);
        }
        ++m_firmas;
        return m_firmar(d);
    });
    // Must come after the base SetUp, because the add-in context is built from its open databases.
    m_complemento = addins::CrearObjeto<addins::cGestPar>(*Contexto().complementos);
    ASSERT_TRUE(m_complemento);
}

void FixtureDocumentosPdf::TearDown()
{
    widgets::DialogoRegistroEjecutor::Establecer(m_ejecutorAnterior);
}

ContextoImpresion FixtureDocumentosPdf::ContextoReal()
{
    ContextoImpresion ctx = Contexto();
    ctx.gestPar = m_complemento.get();
    return ctx;
}

QString FixtureDocumentosPdf::TextoPdf(const QString& modo)
{
    // An engine error fails this check first and shows the engine's own description.
    EXPECT_EQ(m_real.LastErrorNumber(), 0) << m_real.LastErrorString().toStdString();
    // A line to write on that a justified line begins and the next goes on
    // with reads as one.
    static const QRegularExpression rayaSeguida(QStringLiteral("(?<=_)\\s+(?=_)"));
    // The PDF text goes to standard output ("-"). Afterwards, no-break spaces become blanks and
    // whitespace between two underscores is removed, so "___ ___" reads as "______".
    return testsupport::SalidaHerramienta(QStringLiteral("pdftotext"), {modo, m_real.UltimoPdf(), QStringLiteral("-")},
                                          QStringLiteral("poppler-utils"))
        .replace(QChar(0x00a0), u' ')
        .replace(rayaSeguida, QString());
}
