#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

bool RecordingWindowServices::PrintDialog(QPrinter& printer, QWidget*) {
    ++printDialogs;
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    printer.setFromTo(fromPage, toPage);
    return acceptPrint;
}

void SurveyWindowTest::SetUp() {
    ShellTest::SetUp();
    SurveyWindowServices::Install(services);
}

void SurveyWindowTest::TearDown() {
    ShellTest::TearDown();
    SurveyWindowServices::Install(nullptr);
    PageRenderer::Install(nullptr);
}

winPrincipal* SurveyWindowTest::Open(const QString& path) {
    if (!app) {
        Start();
    }
    EXPECT_TRUE(app->AbrirVentanaDocumento(path, true)) << BoxTexts().join(" / ").toStdString();
    winPrincipal* window = Window();
    if (window != nullptr) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return window;
}

winPrincipal* SurveyWindowTest::Window(int index) {
    const std::vector<DocumentWindow*> windows = app->VentanasDocumento();
    return index < static_cast<int>(windows.size()) ? dynamic_cast<winPrincipal*>(windows[index]) : nullptr;
}

int SurveyWindowTest::AddPage(winPrincipal* window, const QString& name) {
    const int id = Paginas(window->DBLite()).Insertar(name, name, "", "", false, "", false, 0);
    EXPECT_GT(id, 0);
    window->NecesarioGuardar();
    return id;
}

void SurveyWindowTest::LengthenFirstPage(const QString& path, int questions) {
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database* db = &document.Connection();
    QList<int> pages;
    Paginas(db).ObtenerPaginasID(pages);
    for (int i = 1; i <= questions; ++i) {
        const int preid = Preguntas(db).Insertar(pages.first(), QStringLiteral("q%1").arg(i),
                                                 QStringLiteral("Question number %1?").arg(i), "", 3, "",
                                                 false, 1, "", 1, "");
        ASSERT_GT(preid, 0);
        for (const char* answer : {"Yes", "No", "Not sure"}) {
            ASSERT_GT(Respuestas(db).Insertar(preid, answer), 0);
        }
    }
    ASSERT_TRUE(document.Save().saved);
}

QString SurveyWindowTest::MakeReadOnlySurvey(const QString& name) {
    const QString path = MakeSurvey(name);
    EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    return path;
}

DWToolBarItem* SurveyWindowTest::ItemOf(DWToolbar* bar, const QString& caption) {
    DWToolBarItem* item = bar->Item(caption);
    EXPECT_NE(item, nullptr) << caption.toStdString();
    return item;
}

bool SurveyWindowTest::Pressed(DWToolbar* bar, const QString& caption) {
    auto* button = qobject_cast<DWToolBarStickyButton*>(bar->Item(caption));
    return button != nullptr && button->Value();
}

bool SurveyWindowTest::Checked(const QString& item) {
    return app->MenuBar().Item(item)->isChecked();
}
