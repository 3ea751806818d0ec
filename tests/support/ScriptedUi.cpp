/*
 * The scripted Ui. showMessage takes the next queued answer, runs its `before` hook, checks that
 * the answer is one of the box's buttons and records the message with the answer given. The other
 * Ui calls count or record what they were asked and return the configured result, or the hook's
 * result when a hook is set. Misuse is reported with ADD_FAILURE rather than thrown, so the code
 * under test still gets an answer and the test runs on.
 */
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

// Used in failure messages. The two-argument arg fills %1 and %2 in one pass, so a caption or text
// that itself contains "%3" is not substituted again.
std::string Describe(const ui::Message& message)
{
    return QStringLiteral("[%1] \"%2\" (buttons %3, icon %4, default %5)")
        .arg(message.caption, message.text)
        .arg(message.buttons)
        .arg(message.icon)
        .arg(message.defaultButton)
        .toStdString();
}

} // namespace

void ScriptedUi::queueAnswers(std::initializer_list<int> answers)
{
    for (const int answer : answers)
        queueAnswer(answer);
}

void ScriptedUi::expectAllAnswersUsed()
{
    if (m_answers.isEmpty())
        return;
    QStringList left;
    for (const Answer& answer : m_answers)
        left << QString::number(answer.answer);
    ADD_FAILURE() << m_answers.size() << " queued message-box answer(s) not used: "
                  << left.join(QStringLiteral(", ")).toStdString();
    // Clears the leftovers so that they are reported only once.
    m_answers.clear();
}

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const Record& record : m_messages)
        texts << record.text;
    return texts;
}

ScriptedUi::Record ScriptedUi::lastMessage() const
{
    if (m_messages.isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return m_messages.back();
}

// Assigning a default-constructed object resets every field, the hooks included, without having to
// list them.
void ScriptedUi::reset()
{
    *this = ScriptedUi();
}

void ScriptedUi::setMousePointer(ui::MousePointer pointer)
{
    m_pointer = pointer;
    m_pointerHistory.append(pointer);
}

void ScriptedUi::DoEvents()
{
    ++m_doEvents;
    // Pending Qt events run before the hook, and the count is raised first, so the hook's first
    // call receives 1.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_atDoEvents)
        m_atDoEvents(m_doEvents);
}

bool ScriptedUi::OpenUrl(const QString& url)
{
    m_urls.append(url);
    return m_openResult;
}

bool ScriptedUi::OpenFile(const QString& path)
{
    m_files.append(path);
    return m_openResult;
}

bool ScriptedUi::PrinterSetup(QPrinter& printer)
{
    ++m_printerSetups;
    // A user hook, when set, decides, and the fixed result is ignored.
    if (m_printerSetupUser)
        return m_printerSetupUser(printer);
    return m_printerSetupResult;
}

int ScriptedUi::cancelLikeAnswer(const ui::Message& message)
{
    // An escapeAnswer of 0 means the box has none. Otherwise the answer is No when No is a button,
    // and Abort when it is not.
    if (const int escape = message.escapeAnswer())
        return escape;
    return message.answers().contains(ui::vbNo) ? ui::vbNo : ui::vbAbort;
}

int ScriptedUi::showMessage(const ui::Message& message)
{
    Record record;
    // Copies the message part of the record through its base class.
    static_cast<ui::Message&>(record) = message;
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "Unexpected message box: " << Describe(message);
        record.answer = cancelLikeAnswer(message);
    } else {
        const Answer answer = m_answers.takeFirst();
        // The hook runs before the answer is checked, as the events it stands for happen while the
        // box is open.
        if (answer.before)
            answer.before();
        record.answer = answer.answer;
        if (!message.answers().contains(record.answer)) {
            ADD_FAILURE() << "Queued answer " << record.answer << " is not a button of " << Describe(message);
            // An answer that is not one of the box's buttons is replaced, so the code under test
            // only receives answers its box offers.
            record.answer = cancelLikeAnswer(message);
        }
    }
    m_messages.append(record);
    return record.answer;
}

} // namespace testsupport
