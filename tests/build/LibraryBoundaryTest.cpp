// The build's library boundary check: a widget header included outside a widgets/ folder is
// refused, inside one (or in the program's own main file) it is not; a core file that shows a
// message box or asks for a file is refused; an include against the folders' layering is refused;
// the project's sources pass; and no folder's includes go round in a circle larger than it may.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <initializer_list>
#include <span>

#include "support/TestSupport.h"

namespace {

ProgramRun Check(const QString& root) {
    return RunProgram(QStringLiteral(ORVENDA_CMAKE_COMMAND),
                      {"-DROOT=" + root, QStringLiteral("-DWIDGET_HEADERS=" ORVENDA_WIDGET_HEADERS_DIR),
                       "-DPROGRAM=app/main.cpp", "-DSERVICES=common/platform/PlatformServices.cpp", "-P",
                       SourceDir() + "/cmake/CheckLibraryBoundary.cmake"});
}

void WriteSource(const QString& root, const QString& name, const QByteArray& text) {
    const QString path = root + "/" + name;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

struct Source {
    QString name;
    QByteArray text;
};

// Checks a tree of one harmless file and the sources given: the check refuses it exactly when
// told, and then names the file to blame in what it says.
void ExpectVerdict(std::initializer_list<Source> sources, const QString& blamed, bool refused) {
    TempFolder folder;
    WriteSource(folder.path(), "common/Fine.cpp", "#include <QString>\n");
    for (const Source& source : sources) {
        WriteSource(folder.path(), source.name, source.text);
    }
    const ProgramRun run = Check(folder.path());
    EXPECT_EQ(run.exitCode != 0, refused) << run.err.toStdString();
    EXPECT_EQ(run.err.contains(blamed), refused) << run.err.toStdString();
}

// A file of the tree and whether the check refuses it for what it holds.
struct FileCase {
    const char* file;
    const char* text;
    bool refused;
};

void ExpectEachVerdict(std::span<const FileCase> cases) {
    for (const FileCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        ExpectVerdict({{c.file, c.text}}, QLatin1String(c.file), c.refused);
    }
}

}  // namespace

TEST(LibraryBoundary, WidgetHeadersOutsideWidgetsFoldersAreRefused) {
    const FileCase cases[] = {
        {"document/Offending.cpp", "#include <QWidget>\n", true},
        {"document/Offending.h", "#pragma once\n  #  include <QtWidgets/QLabel>\n", true},
        {"analysis/Chart.cpp", "#include \"common/sql/Database.h\"\n#include <QPixmap>\n", true},
        {"analysis/Dialog.cpp", "#include <qdialog.h>\n", true},
        {"analysis/Chart.cpp", "#include <QImage>\n#include <QPainter>\n", false},
        {"analysis/widgets/ChartView.cpp", "#include <QPixmap>\n#include <QWidget>\n", false},
        {"app/main.cpp", "#include <QApplication>\n", false},
    };
    ExpectEachVerdict(cases);
}

TEST(LibraryBoundary, DialogsOutsideWidgetsFoldersAreRefused) {
    const FileCase cases[] = {
        {"document/Opener.cpp", "void F() {\n    ModMensajes::MsgBox2(kError(), kStopIcon, Title());\n}\n",
         true},
        {"document/Opener.cpp", "bool Ask() { return MsgBox2 (q, 4, t) == 6; }\n", true},
        {"document/Opener.h", "class Opener {\n    void ShowError(const QString& text) const;\n};\n", true},
        {"design/Saver.cpp", "QString f = Platform::FileDialogs().SaveFileName({}, p, filter);\n", true},
        {"webgen/Writer.cpp", "Platform::MessageBoxes().Show(request);\n", true},
        {"analysis/Export.cpp", "QFileDialog::getSaveFileName(nullptr);\n", true},
        {"analysis/Export.cpp", "QMessageBox box;\n", true},
        {"document/Opener.cpp", "#include \"window/widgets/winPrincipal.h\"\n", true},
        // Said in a comment, or a name that merely ends alike: no call.
        {"document/Opener.cpp", "// The window shows it with MsgBox2(message, parent).\nint n;\n", false},
        {"document/Opener.cpp", "QString t = ModMensajes::kMsgBox2Ok();\nSetFileDialogs(d);\n", false},
        {"document/widgets/OpenerView.cpp", "ModMensajes::MsgBox2(text, parent);\nQFileDialog d;\n", false},
        {"common/platform/PlatformServices.cpp", "FileDialogService& FileDialogs() { return *f; }\n", false},
        {"app/main.cpp", "QMessageBox::critical(nullptr, t, m);\n", false},
    };
    ExpectEachVerdict(cases);
}

TEST(LibraryBoundary, IncludesAgainstTheFoldersLayeringAreRefused) {
    const struct {
        const char* file;
        const char* included;
        bool refused;
    } cases[] = {
        // Only app/ includes app/: core, widgets and the survey window alike.
        {"export/clsExportar.cpp", "app/AppState.h", true},
        {"design/widgets/ccDisenoCopiarPegar.cpp", "app/widgets/App.h", true},
        {"window/MenuEnablingRules.cpp", "app/MenuBarLayout.h", true},
        {"window/widgets/winPrincipal.cpp", "app/widgets/ModAccionesArchivo.h", true},
        {"app/widgets/App.cpp", "app/AppStartup.h", false},
        {"app/main.cpp", "window/widgets/winPrincipal.h", false},
        // Only app/ and window/ include window/, a section's widget file no header of it at all.
        {"analysis/DibujarDetalle.h", "window/ModFuncionesOVVistas.h", true},
        {"design/DesignContextMenus.cpp", "window/DocumentWindowRules.h", true},
        {"controls/widgets/MenuBarSistema.cpp", "window/widgets/winPrincipal.h", true},
        {"invitations/widgets/ccSeccionInvitaciones.cpp", "window/widgets/winSearch.h", true},
        {"invitations/widgets/WinInvitaManual.cpp", "window/widgets/winPrincipal.h", true},
        {"invitations/widgets/WinErroresInvitandoRemind.cpp", "window/DocumentWindowRules.h", true},
        {"export/widgets/winExportar.cpp", "window/DocumentSession.h", true},
        {"design/widgets/ccDiseno.cpp", "window/widgets/winPrincipal.h", true},
        {"design/widgets/winDiagrama.cpp", "window/DocumentSession.h", true},
        {"analysis/widgets/ccSeccionAnalyzer.cpp", "window/DocumentWindowRules.h", true},
        {"window/widgets/winPrincipal.cpp", "window/DocumentSession.h", false},
        {"window/widgets/winPrincipal.cpp", "design/widgets/ccDiseno.h", false},
        // A folder includes only itself and those below it; section/ none of the sections.
        {"section/widgets/SectionContainer.cpp", "design/PagePicture.h", true},
        {"section/SectionTexts.cpp", "export/ImprimirVista.h", true},
        {"document/Paginas.cpp", "section/SectionIds.h", true},
        {"design/widgets/ccDiseno.cpp", "analysis/widgets/ccSeccionAnalyzer.h", true},
        {"invitations/widgets/ccSeccionInvitaciones.cpp", "export/widgets/winExportar.h", true},
        {"export/widgets/winExportar.cpp", "analysis/clsFiltros.h", false},
        {"window/widgets/winPrincipalPaginas.cpp", "design/widgets/PagePictureView.h", false},
        {"tools/Main.cpp", "export/clsExportar.h", false},
        // The gap the layering still has, no wider than listed: the preferences windows use the
        // toolbar's controls. The Analysis section reaches Print and Export through the service
        // it is given, and includes nothing of export/.
        {"analysis/widgets/ccSeccionAnalyzerExportar.cpp", "export/widgets/winImprimir.h", true},
        {"analysis/widgets/ccSeccionAnalyzerExportar.cpp", "export/ImprimirVista.h", true},
        {"analysis/widgets/ccSeccionAnalyzerComandos.cpp", "export/widgets/Exportar.h", true},
        {"analysis/widgets/ccSeccionAnalyzerComandos.cpp", "export/widgets/winExportar.h", true},
        {"analysis/widgets/winFiltro.cpp", "export/widgets/winProcesoEspera.h", true},
        {"analysis/clsFiltros.cpp", "export/clsExportar.h", true},
        {"preferences/widgets/winPreferencias.cpp", "controls/widgets/ConstantsListbox.h", false},
        {"preferences/clsPreferencias.cpp", "controls/ToolbarLayout.h", true},
        // common/ includes only common/.
        {"common/platform/SurveyEditingChecks.cpp", "document/Paginas.h", true},
        {"common/widgets/WidgetHelpers.cpp", "controls/widgets/ccStyle.h", true},
        {"common/text/WebText.cpp", "common/sql/Database.h", false},
        {"section/MenuEnablingState.cpp", "document/Paginas.h", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.included);
        ExpectVerdict({{c.included, "#pragma once\n"},
                       {c.file, QByteArray("#include <QString>\n#include \"") + c.included + "\"\n"}},
                      QLatin1String(c.file) + ": #include", c.refused);
    }
}

TEST(LibraryBoundary, TheProjectsSourcesPass) {
    const ProgramRun run = Check(SourceDir() + "/src");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// The include circles of every folder of the sources, as scripts/include-circles finds them: none
// of more than two units, but the document's (up to four) and those that a folder's README states
// as its design, which stay as large as they are; none at all in the survey window's widgets.
TEST(LibraryBoundary, IncludeCirclesStayWithinTheirBounds) {
    const QHash<QString, int> stated = {
        {"src/document", 4},
        {"src/controls/widgets", 10},
        {"src/app/widgets", 3},
        // The survey window's commands and the windows they open take what they use of it.
        {"src/window/widgets", 1}};
    for (auto it = stated.cbegin(); it != stated.cend(); ++it) {
        if (it.key() == "src/document" || it.value() < 2) {
            continue;
        }
        const QString area = it.key().section('/', 1, 1);
        EXPECT_TRUE(FileBytes(SourceDir() + "/src/" + area + "/README.md")
                        .contains(("scripts/include-circles " + it.key()).toUtf8()))
            << it.key().toStdString() << ": the README states the circle";
    }
    QStringList folders = {"src"};
    QDirIterator below(SourceDir() + "/src", QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (below.hasNext()) {
        folders << QDir(SourceDir()).relativeFilePath(below.next());
    }
    for (const QString& folder : folders) {
        const ProgramRun run =
            RunProgram("python3", {SourceDir() + "/scripts/include-circles", SourceDir() + "/" + folder});
        ASSERT_EQ(run.exitCode, 0) << folder.toStdString() << ": " << run.err.toStdString();
        const int largest = run.out.section('\n', 0, 0).section(':', 1).trimmed().toInt();
        EXPECT_LE(largest, stated.value(folder, 2)) << run.out.toStdString();
    }
}
