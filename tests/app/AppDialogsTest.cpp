// The New File dialog and the tip of the day in the application as the program starts it: New
// from a survey window opens the dialog, which lists the template surveys of the data folder by
// category and creates a survey empty or from a template; the tip window comes up once after a
// survey window opens while the preference says so, and its box switches it off in the
// preferences file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "WindowFixture.h"
#include "app/TipsOfTheDay.h"
#include "app/widgets/winNuevoArchivo.h"
#include "app/widgets/winTips.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

// Runs the action on the modal window of the kind once it is up, from inside its event loop.
template <typename Window>
void WhenShown(std::function<void(Window*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            action(window);
        }
    });
    poll->start();
}

class NewFileDialogTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The Schools category holds one survey besides its template, and what is no template.
        const QDir schools(QFileInfo(TemplatePath()).absolutePath());
        ASSERT_TRUE(QFile::copy(TemplatePath(), schools.filePath("Old.ovs copy.ovs")));
        ASSERT_TRUE(QFile::copy(TemplatePath(), schools.filePath(".Hidden.ovs")));
        ASSERT_TRUE(schools.mkpath("Deeper.ovs"));
        QFile notes(schools.filePath("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        QDir templates(schools);
        templates.cdUp();
        ASSERT_TRUE(QFile::copy(TemplatePath(), templates.filePath("Loose.ovs")));
        ASSERT_TRUE(templates.mkpath("Clubs"));
        Start();
        UseRecordingWindows();
    }
};

}  // namespace

TEST_F(NewFileDialogTest, FileNewFromASurveyWindowOpensTheDialog) {
    // Without a survey window New does nothing (the start window has its own choices).
    app->NuevoArchivo();
    ASSERT_NE(OpenRecording(MakeSurvey("Open.ovs")), nullptr);
    QString title;
    WhenShown<winNuevoArchivo>([&title](winNuevoArchivo* dialog) {
        title = dialog->windowTitle();
        dialog->pbCancelar()->click();
    });
    Item(MenuItem::ArchivoNuevo)->trigger();
    EXPECT_EQ(title, "New File");
    EXPECT_EQ(recording.size(), 1u);
}

TEST_F(NewFileDialogTest, TheDialogListsTheTemplatesByCategoryAndRefusesOKWithoutOne) {
    winNuevoArchivo dialog;
    dialog.show();
    EXPECT_TRUE(dialog.rbNuevoVacio()->isChecked());
    EXPECT_FALSE(dialog.pmTemplates()->isEnabled());
    EXPECT_FALSE(dialog.lbArchivos()->isEnabled());
    ASSERT_EQ(dialog.pmTemplates()->count(), 2);
    EXPECT_EQ(dialog.pmTemplates()->itemText(0), "Clubs");
    EXPECT_TRUE(Rows(dialog.lbArchivos()).isEmpty());
    dialog.pmTemplates()->setCurrentIndex(1);
    EXPECT_EQ(Rows(dialog.lbArchivos()), (QStringList{"Old copy", "Parents"}));
    EXPECT_EQ(dialog.lbArchivos()->item(1)->data(Qt::UserRole).toString(), "Parents.ovs");

    // Each switch scans again from the first category, with nothing chosen.
    dialog.rbNuevoTemplates()->setChecked(true);
    EXPECT_TRUE(dialog.pmTemplates()->isEnabled());
    EXPECT_TRUE(dialog.lbArchivos()->isEnabled());
    EXPECT_EQ(dialog.pmTemplates()->currentText(), "Clubs");
    dialog.pbAceptar()->click();
    dialog.pmTemplates()->setCurrentIndex(1);
    dialog.pbAceptar()->click();
    EXPECT_EQ(BoxTexts(), QStringList(2, "Error: You must select a template"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(recording.empty());
}

TEST_F(NewFileDialogTest, ADoubleClickCreatesAndKeepsTheDialogOKCreatesAndCloses) {
    ASSERT_NE(OpenRecording(MakeSurvey("Open.ovs")), nullptr);
    winNuevoArchivo dialog;
    dialog.show();
    dialog.rbNuevoTemplates()->setChecked(true);
    dialog.pmTemplates()->setCurrentIndex(1);
    dialog.lbArchivos()->setCurrentRow(1);

    dialogs->answers = {folder.file("First.ovs")};
    dialog.lbArchivos_DoubleClick();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(recording.size(), 2u);
    EXPECT_EQ(recording.back()->ArchivoSurvey(), folder.file("First.ovs"));

    // A cancelled save dialog leaves the dialog open with its choice.
    dialog.pbAceptar()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lbArchivos()->currentRow(), 1);

    dialogs->answers = {folder.file("Second.ovs")};
    dialog.pbAceptar()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(recording.size(), 3u);
    EXPECT_EQ(recording.back()->ArchivoSurvey(), folder.file("Second.ovs"));
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(NewFileDialogTest, OKInEmptyModeCreatesAnEmptySurvey) {
    winNuevoArchivo dialog;
    dialog.show();
    dialogs->answers = {folder.file("Empty.ovs")};
    dialog.pbAceptar()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(recording.size(), 1u);
    EXPECT_TRUE(QFileInfo(folder.file("Empty.ovs")).isFile());
}

namespace {

class TipsTest : public SurveyWindowTest {
  protected:
    void SetUp() override {
        SurveyWindowTest::SetUp();
        // The program's own tip window, not the recording one.
        SurveyWindowServices::Install(nullptr);
    }
};

}  // namespace

TEST_F(TipsTest, OpeningASurveyShowsTheTipOnceAndTheBoxSwitchesItOff) {
    Start();
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorMostrarTips(true);
    int shown = 0;
    QString tip;
    WhenShown<winTips>([&](winTips* tips) {
        ++shown;
        tip = tips->ef()->text();
        EXPECT_FALSE(tips->cbMostrar()->isChecked());
        EXPECT_EQ(tips->windowTitle(), "Tip of the Day");
        tips->pbSiguiente()->click();
        tips->cbMostrar()->setChecked(true);
        tips->pbCerrar()->click();
    });
    ASSERT_TRUE(app->AbrirVentanaDocumento(MakeSurvey("Poll.ovs"), true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1 && winTips::Abierto() == nullptr; }, 5000));
    EXPECT_TRUE(TipsOfTheDay::LosTips().contains(tip));
    EXPECT_FALSE(ModFuncionesOV::PreferenciasVigentes()->ConsultarValorMostrarTips());

    // Switched off: the next survey opens without it.
    ASSERT_TRUE(app->AbrirVentanaDocumento(MakeSurvey("Quiet.ovs"), true));
    QTest::qWait(50);
    EXPECT_EQ(shown, 1);

    // The file holds the choice, and xmllint reads it.
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    ASSERT_EQ(preferences.CrearXML(), 1);
    QFile file(preferences.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<mostrartips>False</mostrartips>")) << xml.constData();
    if (QStandardPaths::findExecutable("xmllint").isEmpty()) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    QProcess lint;
    lint.start("xmllint", {"--noout", preferences.FilePath()});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().constData();
}

TEST_F(TipsTest, OnRequestTheTipShowsWhateverThePreferenceAndReturnOrEscapeStoreIt) {
    Start();
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    preferences.AsignarValorMostrarTips(false);
    ASSERT_TRUE(app->AbrirVentanaDocumento(MakeSurvey("Poll.ovs"), true));
    const struct {
        int key;
        bool checked;
    } presses[] = {{Qt::Key_Escape, false}, {Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto& press : presses) {
        preferences.AsignarValorMostrarTips(press.checked);  // the box never reflects it
        bool opened = false;
        WhenShown<winTips>([&](winTips* tips) {
            opened = true;
            EXPECT_FALSE(tips->cbMostrar()->isChecked());
            tips->cbMostrar()->setChecked(press.checked);
            QTest::keyClick(tips, static_cast<Qt::Key>(press.key));
        });
        Item(MenuItem::HelpTipOfTheDay)->trigger();
        EXPECT_TRUE(opened);
        EXPECT_EQ(preferences.ConsultarValorMostrarTips(), !press.checked);
    }
}
