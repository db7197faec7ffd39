#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/text/StyleStrings.h"
#include "common/widgets/WidgetHelpers.h"

using namespace ModFuncionesGenerales;

TEST(ButtonRow, ButtonsStandInTheGivenOrderTwelvePixelsApart) {
    QWidget dialog;
    auto* first = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* second = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* third = new QPushButton(QStringLiteral("Help"), &dialog);
    const struct {
        QList<int> order;
        int firstLeft, secondLeft, thirdLeft;
    } cases[] = {
        {{1, 0, 2}, 312, 200, 404},
        {{0, 1, 2}, 200, 292, 404},
        {{2, 1, 0}, 384, 272, 200},
        // Indexes outside the row are passed over; buttons left out stay where they are.
        {{1, 7, -1}, 200, 200, 1000},
    };
    for (const auto& c : cases) {
        first->setGeometry(200, 10, 80, 25);
        second->setGeometry(0, 10, 100, 25);
        third->setGeometry(1000, 10, 60, 25);
        SimpleSwapButtons(c.order, QList<QPushButton*>{first, second, third});
        EXPECT_EQ(first->x(), c.firstLeft);
        EXPECT_EQ(second->x(), c.secondLeft);
        EXPECT_EQ(third->x(), c.thirdLeft);
        EXPECT_EQ(first->y(), 10);
        EXPECT_EQ(first->width(), 80);
        EXPECT_EQ(second->width(), 100);
    }
    SimpleSwapButtons({}, QList<QWidget*>{});
}

TEST(SearchHit, FirstOccurrenceIsSelectedIgnoringCase) {
    QLineEdit field(QString::fromUtf8("😀 Ñandú and ñandú"));
    SelectTextWithin(&field, QString::fromUtf8("ÑANDÚ"));
    EXPECT_EQ(field.selectedText(), QString::fromUtf8("Ñandú"));
    EXPECT_EQ(field.selectionStart(), 3);
    SelectTextWithin(&field, QStringLiteral("missing"));
    EXPECT_FALSE(field.hasSelectedText());

    QLineEdit disabled(QStringLiteral("abc"));
    disabled.setEnabled(false);
    SelectTextWithin(&disabled, QStringLiteral("b"));
    EXPECT_FALSE(disabled.hasSelectedText());
    SelectTextWithin(static_cast<QLineEdit*>(nullptr), QStringLiteral("b"));

    QTextEdit area;
    area.setPlainText(QString::fromUtf8("first line\nsecond 😀 Line two"));
    SelectTextWithin(&area, QStringLiteral("line TWO"));
    EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("Line two"));
    SelectTextWithin(&area, QStringLiteral("nowhere"));
    EXPECT_FALSE(area.textCursor().hasSelection());

    QPlainTextEdit plain;
    plain.setPlainText(QStringLiteral("alpha\nBeta gamma"));
    SelectTextWithin(&plain, QStringLiteral("beta"));
    EXPECT_EQ(plain.textCursor().selectionStart(), 6);
    EXPECT_EQ(plain.textCursor().selectedText(), QStringLiteral("Beta"));
    plain.setEnabled(false);
    SelectTextWithin(&plain, QStringLiteral("gamma"));
    EXPECT_EQ(plain.textCursor().selectedText(), QStringLiteral("Beta"));
}

TEST(TextAreaStyles, StyleStringReachesTheControlsContent) {
    QTextEdit area;
    area.setPlainText(QString::fromUtf8("ñandú 😀 bold"));
    StyleEditField(&area, QStringLiteral("B=8;4:I=6;1"));
    EXPECT_EQ(EstiloToTextoEstilo(*area.document()), QStringLiteral("I=6;1:B=8;4"));
    StyleEditField(static_cast<QTextEdit*>(nullptr), QStringLiteral("B=0;1"));
}

TEST(KeyEvents, KeysBecomeTheFiltersOneCharacterText) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int code;  // -1: the empty text
    } cases[] = {
        {Qt::Key_5, Qt::NoModifier, "5", '5'},         {Qt::Key_5, Qt::KeypadModifier, "5", '5'},
        {Qt::Key_Minus, Qt::NoModifier, "-", '-'},     {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},  {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Left, Qt::NoModifier, "", 28},        {Qt::Key_Right, Qt::NoModifier, "", 29},
        {Qt::Key_Up, Qt::NoModifier, "", 30},          {Qt::Key_Down, Qt::NoModifier, "", 31},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 127}, {Qt::Key_Shift, Qt::ShiftModifier, "", -1},
        {Qt::Key_Home, Qt::NoModifier, "", -1},        {Qt::Key_V, Qt::ControlModifier, "\x16", -1},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        const QString text = KeyEventText(event);
        if (c.code < 0) {
            EXPECT_TRUE(text.isEmpty()) << c.key;
        } else {
            EXPECT_EQ(text, QString(QChar(c.code))) << c.key;
        }
    }
}
