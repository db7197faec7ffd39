// The Qt message box belongs to the window the caller names, never to whichever window happens to
// be active, and reports the button pressed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/platform/widgets/QtPlatformServices.h"
#include "support/TestSupport.h"

namespace {

// Presses the button with the caption on the box that is up once the event loop runs, and notes
// the window the box belonged to.
void PressWhenShown(const QString& caption, QWidget** owner) {
    QTimer::singleShot(0, [caption, owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *owner = box->parentWidget();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        box->reject();
    });
}

}  // namespace

TEST(QtMessageBoxes, TheBoxBelongsToTheNamedWindow) {
    PlatformScope scope;
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    QWidget document;
    QWidget other;
    document.show();
    other.show();
    other.activateWindow();

    QWidget* owner = &other;
    PressWhenShown("No", &owner);
    EXPECT_EQ(ModMensajes::MsgBox2("Save the changes?", 36, "Poll.ovs", &document), 7);
    EXPECT_EQ(owner, &document);

    PressWhenShown("OK", &owner);
    EXPECT_EQ(ModMensajes::MsgBox2("Done.", 64, "Orvenda Survey"), 1);
    EXPECT_EQ(owner, nullptr) << "a box of the program's own belongs to no window";
}

TEST(QtMessageBoxes, TheTextIsShownAsTyped) {
    PlatformScope scope;
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    const QString text = "Error: the server said <b>busy</b><img src=x>";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    ModMensajes::MsgBox2(text, 16, "Orvenda Survey");
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}
