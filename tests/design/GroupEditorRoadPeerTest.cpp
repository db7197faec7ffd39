// The road of a matrix through the survey window, offscreen: a three-row group with a scored scale
// added from the design toolbar, opened again from its outline row and given a fifth answer, the
// survey saved; ovstool check passes it and every PHP file that ovstool generate-php writes for it
// passes php -l.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "WindowFixture.h"
#include "controls/widgets/ccStyle.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"

namespace {

using GroupEditorRoadPeer = SurveyWindowTest;

TEST_F(GroupEditorRoadPeer, AMatrixMadeInTheWindowPassesTheCheckAndItsScriptLints) {
    const QString path = MakeSurvey("Road.ovs");
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ASSERT_TRUE(document.Connection().Execute(
            QStringLiteral("UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'cuestionario'")));
        ASSERT_TRUE(document.Save().Written());
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    auto& design = *static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
    ASSERT_GT(design.lbEsquema().ListCount(), 0);
    design.lbEsquema().SetListIndex(0);
    {
        ModalWatch<winWizardEvaluacion> watch([](winWizardEvaluacion& editor) {
            editor.CualFase = 1;
            editor.AvanzaWizard();
            editor.efNombre()->setText(QStringLiteral("Service"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Rate our service"));
            for (const char* row : {"Food", "Staff", "Rooms"}) {
                editor.Filas()->AgregarFila(QString::fromLatin1(row));
            }
            int points = 0;
            for (const char* label : {"Poor", "Fair", "Good", "Great"}) {
                editor.Escala()->AgregarFila(QString::fromLatin1(label), QString::number(points += 2));
            }
            while (editor.CualFase < 4) {
                editor.pbNext()->click();
            }
            editor.chkRequerido()->setChecked(true);
            editor.efMensajeValidacion()->setText(QStringLiteral("Rate every row"));
            editor.pbFinish()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Matrix"));
    }
    {
        ModalWatch<winWizardEvaluacion> watch([](winWizardEvaluacion& editor) {
            editor.Escala()->AgregarFila(QStringLiteral("Superb"), QStringLiteral("10"));
            while (editor.CualFase < 4) {
                editor.pbNext()->click();
            }
            editor.pbFinish()->click();
        });
        design.AbrirEditorSeleccionado();
    }
    EXPECT_EQ(BoxTexts(), QStringList());
    ASSERT_EQ(
        ParametrosDataBase(window->DBLite())
            .InsertarConexionMySQL41xOriginal("db.example.org", "survey", "secret", "answers", "", "t1"),
        1);
    // A template of the survey's own, so that the check needs no template folder.
    ASSERT_EQ(Encuestas(window->DBLite())
                  .InsertarHTMLTemplate("Plain", {"cssquestion"}, {"q"}, {"textfield"}, {false}),
              1);
    window->Guardar();
    ASSERT_FALSE(window->windowTitle().contains(QLatin1String(" *")));
    // The window keeps its connection's transaction open: ovstool works on the closed file.
    window->close();
    QApplication::processEvents();

    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const QString script = folder.file("script");
    ASSERT_TRUE(QDir().mkpath(script));
    // The server entered above is the author's: named to ovstool, which keeps no window's word.
    const ProgramRun generated =
        RunProgram(OvstoolPath(), {"generate-php", "--database", "db.example.org/answers", path, script});
    ASSERT_EQ(generated.exitCode, 0) << generated.out.toStdString() << generated.err.toStdString();
    QStringList files;
    for (QDirIterator it(script, {"*.php", "*.inc"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        files << it.next();
    }
    EXPECT_TRUE(files.contains(QDir(script).filePath("install.php"))) << files.join(' ').toStdString();
    EXPECT_GE(files.size(), 2);
    for (const QString& file : files) {
        const ProgramRun lint = RunProgram("php", {"-l", file});
        EXPECT_EQ(lint.exitCode, 0) << file.toStdString() << ": " << lint.out.toStdString();
    }
}

}  // namespace
