// The Qt message box belongs to the window the caller names, never to whichever window happens to
// be active, and reports the button pressed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/platform/widgets/QtPlatformServices.h"
#include "support/ModalWatch.h"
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

// Every save dialog of the program gives a name typed without an extension the extension of the
// file type chosen in it, and leaves a name typed whole as it is.
TEST(QtFileDialogs, ANameTypedWithoutItsExtensionTakesTheChosenTypes) {
    PlatformScope scope;
    TempFolder folder;
    const QString images = QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg)");
    const struct {
        const char* dialog;
        QString filter;
        QString chosen;  // the type the user picks; empty: the first
        const char* typed;
        const char* saved;
    } cases[] = {
        {"File > New", FileTypes::Ovs().Filter(), {}, "Poll", "Poll.ovs"},
        {"File > Save As", FileTypes::Ovs().Filter(), {}, "Poll copy", "Poll copy.ovs"},
        {"File > Save As, typed whole", FileTypes::Ovs().Filter(), {}, "Poll.ovs", "Poll.ovs"},
        {"Export Question", FileTypes::Ove().Filter(), {}, "Age", "Age.ove"},
        {"Export Survey as text", FileTypes::Txt().Filter(), {}, "Answers", "Answers.txt"},
        {"Export Survey as CSV", FileTypes::Csv().Filter(), {}, "Answers", "Answers.csv"},
        {"Export Survey as PDF", FileTypes::Pdf().Filter(), {}, "Report", "Report.pdf"},
        {"Export Survey as HTML", FileTypes::Html().Filter(), {}, "Report", "Report.html"},
        {"Save Flowchart", images, {}, "Flow", "Flow.png"},
        {"Save Flowchart as JPEG", images, "JPEG (*.jpg *.jpeg)", "Flow", "Flow.jpg"},
        {"Export chart", images, {}, "Chart", "Chart.png"},
        {"Export invitees", QStringLiteral("CSV (*.csv)"), {}, "Invitees", "Invitees.csv"},
        {"Export view", QStringLiteral("Comma-Separated Text Files (*.csv)"), {}, "View", "View.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ModalWatch<QFileDialog> watch([&](QFileDialog& dialog) {
            if (!c.chosen.isEmpty()) {
                // As the user picks it: the type list's activation.
                auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(types, nullptr);
                const int index = types->findText(c.chosen);
                ASSERT_GE(index, 0);
                types->setCurrentIndex(index);
                emit types->activated(index);
                emit types->textActivated(c.chosen);
            }
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->clear();
            QTest::keyClicks(name, QString::fromUtf8(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString path =
            QtFileDialogs().SaveFileName(QStringLiteral("Save"), folder.file("Proposed"), c.filter);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.saved));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.file("Proposed")).absolutePath());
    }
}

TEST(FileTypes, TheFirstExtensionOfAFilter) {
    EXPECT_EQ(FileTypes::FirstExtension(FileTypes::Ovs().Filter()), "ovs");
    EXPECT_EQ(FileTypes::FirstExtension("JPEG (*.jpg *.jpeg)"), "jpg");
    EXPECT_EQ(FileTypes::FirstExtension("*.csv"), "csv");
    EXPECT_EQ(FileTypes::FirstExtension("All Files (*)"), "");
    EXPECT_EQ(FileTypes::FirstExtension("Odd (*.*)"), "");
}
