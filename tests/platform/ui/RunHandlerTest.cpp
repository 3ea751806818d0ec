/*
 * Tests RunHandler, which runs a handler body and returns true when it ends normally. On any
 * exception it makes that exception the current vb::Err, restores the mouse pointer and, if a
 * window is given, the window's enabled state at entry. It then calls the error reporter with the
 * procedure, module and project texts and returns false. The fixture's reporter snapshots Err, the
 * pointer and the window at the moment it is called, which shows that restoring happens before
 * reporting. ReportException feeds the same reporter, a throwing reporter is contained, and
 * without a test reporter a critical box goes through the current Ui.
 */
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/RunHandler.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

using namespace ui;
using testsupport::scriptedUi;

struct Report {
    QString procedure, module, project;
    long number = 0;
    QString description;
    MousePointer pointer = vbDefault;
    // Read at report time, not at the end of the test.
    bool windowEnabled = false;
};

class RunHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // vb::Err() is read inside the reporter, so a correct number and description prove the
        // error was current before the report was made.
        SetErrorReporter([this](const QString& procedure, const QString& module, const QString& project) {
            m_reports.append({procedure, module, project, vb::Err().Number, vb::Err().Description,
                              Current().mousePointer(), m_window.isEnabled()});
        });
    }
    // An empty reporter leaves the default one for the tests that follow; the DefaultErrorReporter
    // test relies on it.
    void TearDown() override { SetErrorReporter({}); }

    // Never shown; only its enabled flag is read and written.
    QWidget m_window;
    QList<Report> m_reports;
};

TEST_F(RunHandlerTest, HandlerThatEndsWellReportsNothing)
{
    bool ran = false;
    EXPECT_TRUE(RunHandler("Form_Load()", "frmPrincipal", "NorviaParvanta2000.vbp", [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(RunHandlerTest, ErrorIsReportedWithTheThreeTextsAfterPointerAndWindowAreRestored)
{
    const bool ok = RunHandler("mnuArchivoNuevo_Click()", "frmPrincipal", "NorviaParvanta2000.vbp", [] {
        // The hourglass set inside the body must be gone when the reporter runs, so the expected
        // pointer is vbDefault.
        Current().setMousePointer(vbHourglass);
        throw vb::VbError(vb::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
    }, &m_window);
    EXPECT_FALSE(ok);
    ASSERT_EQ(m_reports.size(), 1);
    const Report& r = m_reports.front();
    EXPECT_EQ(r.procedure, QStringLiteral("mnuArchivoNuevo_Click()"));
    EXPECT_EQ(r.module, QStringLiteral("frmPrincipal"));
    EXPECT_EQ(r.project, QStringLiteral("NorviaParvanta2000.vbp"));
    EXPECT_EQ(r.number, vb::ErrTypeMismatch);
    EXPECT_EQ(r.description, QStringLiteral("No coinciden los tipos"));
    EXPECT_EQ(r.pointer, vbDefault);
    EXPECT_TRUE(r.windowEnabled);
    // The error stays in Err after the report.
    EXPECT_EQ(vb::Err().Number, vb::ErrTypeMismatch) << "the error stays current after the report";
}

TEST_F(RunHandlerTest, WindowDisabledByTheHandlerIsEnabledAgain)
{
    RunHandler("p", "m", "x", [this] {
        m_window.setEnabled(false);
        throw vb::VbError(vb::ErrOverflow, QStringLiteral("Desbordamiento"));
    }, &m_window);
    EXPECT_TRUE(m_window.isEnabled());

    m_window.setEnabled(false);
    RunHandler("p", "m", "x", [] { throw std::runtime_error("x"); }, &m_window);
    // Disabled at entry, the window stays disabled: RunHandler restores the entry state rather
    // than forcing it enabled.
    EXPECT_FALSE(m_window.isEnabled()) << "the state at entry comes back, not 'enabled'";
}

TEST_F(RunHandlerTest, PointerAtEntryComesBack)
{
    // The guard puts up the hourglass before the handler runs; after the failure the pointer must
    // return to it, not stay at the handler's vbDefault.
    HourglassGuard outerWait;
    RunHandler("p", "m", "x", [] {
        Current().setMousePointer(vbDefault);
        throw std::runtime_error("x");
    });
    EXPECT_EQ(Current().mousePointer(), vbHourglass);
}

TEST_F(RunHandlerTest, AnyExceptionBecomesTheCurrentError)
{
    // A vb::VbError keeps its own number and description, std::bad_alloc becomes ErrOutOfMemory,
    // and other std::exceptions become ErrInternal with what(). Anything else becomes ErrInternal
    // with a fixed text.
    struct Case {
        std::function<void()> body;
        long number;
        QString description;
    } cases[] = {
        {[] { throw vb::VbError(3021, QStringLiteral("No hay registro actual"), QStringLiteral("db")); }, 3021,
         QStringLiteral("No hay registro actual")},
        {[] { throw std::bad_alloc(); }, vb::ErrOutOfMemory, QStringLiteral("Memoria insuficiente")},
        {[] { throw std::runtime_error("disco lleno"); }, vb::ErrInternal, QStringLiteral("disco lleno")},
        {[] { throw 42; }, vb::ErrInternal, QStringLiteral("Error interno")},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the size check counts only this case's report.
        m_reports.clear();
        EXPECT_FALSE(RunHandler("p", "m", "x", c.body));
        ASSERT_EQ(m_reports.size(), 1);
        EXPECT_EQ(m_reports.front().number, c.number);
        EXPECT_EQ(m_reports.front().description, c.description);
    }
}

// A command that reports a failure of one of its steps and goes on gives
// the same report as a handler would, under the step's own names.
TEST_F(RunHandlerTest, ReportedExceptionReachesTheReporterAsAHandlerFailureWould)
{
    try {
        throw vb::VbError(3045, QStringLiteral("Otro equipo usa el archivo"));
    } catch (const vb::VbError&) {
        // std::current_exception is valid only inside the catch block, where the thrown VbError is
        // still being handled.
        ReportException(std::current_exception(), QStringLiteral("FiltrarNvList()"), QStringLiteral("frmPrincipal"),
                        QStringLiteral("Norvia"));
    }
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports.front().procedure, QStringLiteral("FiltrarNvList()"));
    EXPECT_EQ(m_reports.front().module, QStringLiteral("frmPrincipal"));
    EXPECT_EQ(m_reports.front().number, 3045);
    EXPECT_EQ(m_reports.front().description, QStringLiteral("Otro equipo usa el archivo"));
}

TEST_F(RunHandlerTest, FailingReporterIsContained)
{
    SetErrorReporter([](const QString&, const QString&, const QString&) { throw std::runtime_error("reporter"); });
    // The reporter's own exception must not leave RunHandler; it still returns false.
    EXPECT_FALSE(RunHandler("p", "m", "x", [] { throw std::runtime_error("x"); }));
}

TEST(DefaultErrorReporter, ShowsACriticalBoxWithNumberAndDescription)
{
    // No fixture runs here, so the default reporter shows a box, and the scripted Ui is given an
    // OK answer for it.
    scriptedUi().queueAnswer(vbOK);
    EXPECT_FALSE(RunHandler("Sub Main()", "modMain", "NorviaParvanta2000.vbp",
                            [] { throw vb::VbError(vb::ErrOverflow, QStringLiteral("Desbordamiento")); }));
    const auto message = scriptedUi().lastMessage();
    // The number comes first, then the description, a blank line and one labelled line each for
    // procedure, module and project; vb::ErrOverflow shows as 6.
    EXPECT_EQ(message.text, QStringLiteral("Error nº 6: Desbordamiento\n\nProcedimiento: Sub Main()\n"
                                           "Módulo: modMain\nProyecto: NorviaParvanta2000.vbp"));
    EXPECT_EQ(message.icon, vbCritical);
    EXPECT_EQ(message.buttons, vbOKOnly);
    EXPECT_EQ(message.caption, QStringLiteral("Norvia Parvanta 2000"));
}

} // namespace
