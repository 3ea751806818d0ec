/*
 * Tests that SetUpMessageBox turns a Message built by Message::fromStyle into a configured
 * QMessageBox. It checks the Spanish button texts, the default button, what Escape clicks, the
 * letter shortcuts, the icon, caption and text, and the help button. SetUpMessageBox returns a
 * hash from each answering button to its answer number, and the help button is left out of it. Its
 * third argument is the help callback; boxes are shown non-modally, so key presses and clicks
 * return at once.
 */
#include "platform/ui/MessageBoxSetup.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace ui;

// One parameterised case: the style bits to build from and the button texts, default text and
// Escape text the box must show.
struct BoxCase {
    int style;
    QStringList texts;       // in VB order
    QString defaultText;
    QString escapeText;      // empty: Escape does nothing
};

// Looks up each answer's button with QHash::key, a reverse lookup, so the texts come in the order
// of message.answers() and not in the box's layout order.
QStringList TextsInAnswerOrder(const QHash<QAbstractButton*, int>& answers, const Message& message)
{
    QStringList texts;
    for (const int answer : message.answers())
        texts << answers.key(answer)->text();
    return texts;
}

class MessageBoxButtons : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxButtons, SpanishButtonsDefaultAndEscape)
{
    const BoxCase& c = GetParam();
    const Message message = Message::fromStyle(QStringLiteral("texto"), c.style, QStringLiteral("título"));
    QMessageBox box;
    // No help button is asked for here, so the help callback does nothing.
    const auto answers = SetUpMessageBox(box, message, [] {});
    EXPECT_EQ(TextsInAnswerOrder(answers, message), c.texts);
    // Stops the test before the null default button would be dereferenced.
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.defaultButton()->text(), c.defaultText);
    // QMessageBox picks an escape button of its own when shown: press Escape
    // on the (non-modal, offscreen) box and see what it clicks.
    box.setModal(false);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QAbstractButton* escape = box.clickedButton();
    EXPECT_EQ(escape ? escape->text() : QString(), c.escapeText);
    // The box stays visible only when Escape clicked nothing; for example, vbYesNo +
    // vbDefaultButton2 expects "" and the box stays open.
    EXPECT_EQ(box.isVisible(), c.escapeText.isEmpty());
    box.hide();
}

// Every button answers to its letter, as the toolkit's Spanish boxes do.
INSTANTIATE_TEST_SUITE_P(MessageBoxSetup, MessageBoxButtons, ::testing::Values(
    BoxCase{vbOKOnly, {"&Aceptar"}, "&Aceptar", "&Aceptar"},
    BoxCase{vbOKCancel + vbDefaultButton2, {"&Aceptar", "&Cancelar"}, "&Cancelar", "&Cancelar"},
    BoxCase{vbYesNo + vbDefaultButton2, {"&Sí", "&No"}, "&No", ""},
    BoxCase{vbYesNoCancel, {"&Sí", "&No", "&Cancelar"}, "&Sí", "&Cancelar"},
    BoxCase{vbAbortRetryIgnore + vbDefaultButton3, {"&Anular", "&Reintentar", "&Omitir"}, "&Omitir", ""},
    BoxCase{vbRetryCancel, {"&Reintentar", "&Cancelar"}, "&Reintentar", "&Cancelar"}));

// With "No" as the default, Alt+S (or S alone, in the box) answers "Sí":
// each button's shortcut is its letter, none repeated in a box.
TEST(MessageBoxSetup, EachButtonAnswersToItsOwnLetter)
{
    // Each style is cast to int so the braced list has one element type; the help-button style
    // makes the help button's letter count as well.
    for (const int style : {int(vbOKCancel + vbMsgBoxHelpButton), int(vbYesNoCancel), int(vbAbortRetryIgnore), int(vbRetryCancel)}) {
        const Message message = Message::fromStyle(QStringLiteral("¿Seguro?"), style, QStringLiteral("c"));
        QMessageBox box;
        SetUpMessageBox(box, message, [] {});
        QSet<int> letras;
        for (QAbstractButton* button : box.buttons()) {
            const QKeySequence atajo = button->shortcut();
            ASSERT_FALSE(atajo.isEmpty()) << button->text().toStdString();
            // The shortcut is the mnemonic of the text's ampersand, so "&Cancelar" gives Alt+C.
            EXPECT_EQ(atajo, QKeySequence::mnemonic(button->text()));
            EXPECT_TRUE(atajo[0].keyboardModifiers() & Qt::AltModifier);
            letras.insert(int(atajo[0].key()));
        }
        // Duplicate keys collapse in the set, so equal sizes mean no two buttons in the box share
        // a letter.
        EXPECT_EQ(letras.size(), box.buttons().size()) << style;
    }
}

TEST(MessageBoxSetup, IconCaptionAndText)
{
    // Each icon style maps to one QMessageBox icon, and a style with no icon gives NoIcon.
    struct { int style; QMessageBox::Icon icon; } cases[] = {
        {vbCritical, QMessageBox::Critical}, {vbQuestion, QMessageBox::Question},
        {vbExclamation, QMessageBox::Warning}, {vbInformation, QMessageBox::Information},
        {vbOKOnly, QMessageBox::NoIcon}};
    for (const auto& c : cases) {
        QMessageBox box;
        SetUpMessageBox(box, Message::fromStyle(QStringLiteral("¡Atención!"), c.style, QStringLiteral("Norvia")), [] {});
        EXPECT_EQ(box.icon(), c.icon) << c.style;
        EXPECT_EQ(box.text(), QStringLiteral("¡Atención!"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Norvia"));
    }
}

TEST(MessageBoxSetup, HelpButtonOpensHelpAndKeepsTheBox)
{
    const Message message = Message::fromStyle(QStringLiteral("t"), vbOKCancel + vbMsgBoxHelpButton,
                                               QStringLiteral("c"), QStringLiteral("duzediv.chm"), 25);
    QMessageBox box;
    int helpCalls = 0;
    const auto answers = SetUpMessageBox(box, message, [&] { ++helpCalls; });
    QAbstractButton* help = nullptr;
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == QStringLiteral("Ay&uda"))
            help = button;
    }
    ASSERT_NE(help, nullptr);
    // The help button gives no answer, so it is not a key of the returned hash.
    EXPECT_FALSE(answers.contains(help));
    box.setModal(false);
    box.show();
    help->click();
    EXPECT_EQ(helpCalls, 1);
    EXPECT_TRUE(box.isVisible()) << "Help must not close the box";
    // No clicked button is recorded, so the help click did not count as the box's answer.
    EXPECT_EQ(box.clickedButton(), nullptr);
    // A reverse lookup finds the Cancel button, and clicking it closes the box with vbCancel as
    // the answer.
    answers.key(vbCancel)->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(answers.value(box.clickedButton()), vbCancel);
}

TEST(MessageBoxSetup, NoHelpButtonUnlessAsked)
{
    QMessageBox box;
    SetUpMessageBox(box, Message::fromStyle(QStringLiteral("t"), vbYesNo, QStringLiteral("c")), [] {});
    // vbYesNo gives exactly the two answer buttons and no help button.
    EXPECT_EQ(box.buttons().size(), 2);
}

} // namespace
