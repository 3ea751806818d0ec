#pragma once

#include "FixtureImpresion.h"

#include "platform/addins/cGestPar.h"
#include "platform/report/ControlInforme.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "support/ScopedEnv.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Documents printed for real: the parish stand-in installed, the program's
// templates in the program folder, the real engine writing PDF files into
// a folder of the test's (or, when DUZEDIV_REPORT_PDF_DIR is set, there, to
// be looked at), read back with poppler's pdftotext.
class FixtureDocumentosPdf : public FixtureImpresion {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context with the stand-in as the parish add-in.
    ContextoImpresion ContextoReal();

    // The text of the last PDF: `-layout` keeps columns in place, `-raw`
    // gives the content in the order it was drawn. No-break spaces read as
    // blanks.
    QString TextoPdf(const QString& modo);

    // The dialogs the stand-in opens are answered here: the signer's, by
    // default, with its first line (the parish priest); a test may change
    // `m_firmar`. Any other dialog fails the test unless the test answers it.
    std::function<int(QDialog&)> m_firmar;
    int m_firmas = 0;
    widgets::DialogoRegistroEjecutor::Funcion m_ejecutorAnterior;

    QTemporaryDir m_pdfs;
    std::optional<testsupport::ScopedEnv> m_destino;
    report::ControlInforme m_real;
    std::unique_ptr<addins::cGestPar> m_complemento;
};
