// The Conditions window and its two editors in a real survey window, offscreen: Design >
// Conditions and the design toolbar's button open the list; "Add..." leads through the page
// condition editor's "Continue" to the first answer rule; the rule's menus, checks and the offer to
// make its question required; the list read again with the rows' open states; a rule added after
// another, edited and deleted; Always skip; the read-only file refused. The survey then passes
// ovstool check, and the web survey that Create Script writes carries the rule and passes php -l.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItem>

#include "TemplateSurveyWindow.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/sql/RecordSet.h"
#include "controls/BotonesToolbarDiseno.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/DWToolbar.h"
#include "design/CondicionPaginaDraft.h"
#include "design/PageFixtures.h"
#include "design/ReglaRespuestaDraft.h"
#include "design/ReglasDinamicasLista.h"
#include "design/widgets/clsListBoxSuper.h"
#include "design/widgets/winAgregarReglaDinamica.h"
#include "design/widgets/winReglaDinamicaPorRespuesta.h"
#include "design/widgets/winReglasDinamicas.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"
#include "support/QuestionRows.h"
#include "window/DocumentSession.h"

namespace {

class ConditionsWindowsTest : public TemplateSurveyWindowTest {
  protected:
    // The template survey with a single-choice question "Visited" (Yes, No), not required, on
    // Welcome.
    winPrincipal* OpenRoadSurvey() {
        winPrincipal* window = OpenTemplateSurvey("Road.ovs", "http://127.0.0.1/road.php");
        if (window == nullptr) {
            return nullptr;
        }
        Database* db = window->DBLite();
        visited = Preguntas(db).Insertar(
            QuestionRow(kWelcome, "Visited", "Have you visited us before?", {}, 3, "0", false, 1, {}), 0,
            QStringLiteral("10,20,30"));
        EXPECT_GT(visited, 0);
        yes = Respuestas(db).Insertar(visited, "Yes");
        no = Respuestas(db).Insertar(visited, "No");
        window->NecesarioGuardar();
        return window;
    }
    static QStringList Listed(winReglasDinamicas& list) {
        QStringList lines;
        QTreeWidget* tree = list.lbListaReglas();
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
            lines << QString(level * 2, QLatin1Char(' ')) + item->text(0) +
                         (item->childCount() > 0 && !item->isExpanded() ? QStringLiteral(" (closed)")
                                                                        : QString());
            for (int i = 0; item->isExpanded() && i < item->childCount(); ++i) {
                walk(item->child(i), level + 1);
            }
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            walk(tree->topLevelItem(i), 0);
        }
        return lines;
    }
    static int RowOf(winReglasDinamicas& list, const QString& text) {
        clsListBoxSuper* tree = list.lbListaReglas();
        for (int row = 0; row < tree->ListCount(); ++row) {
            if (tree->Cell(row, 0) == text) {
                return row;
            }
        }
        return -1;
    }
    static void Pick(QComboBox* popup, int pagid) {
        const int row = popup->findData(pagid);
        ASSERT_GE(row, 0) << pagid;
        popup->setCurrentIndex(row);
    }
    QStringList Rows(winPrincipal* window, const QString& sql) { return RowsOf(*window->DBLite(), sql); }

    static constexpr int kWelcome = 1, kThanks = 2, kExperience = 3, kComments = 4;
    int visited = 0, yes = 0, no = 0;
};

}  // namespace

TEST_F(ConditionsWindowsTest, TheRoadFromTheDesignMenuToACheckedAndLintedWebSurvey) {
    winPrincipal* window = OpenRoadSurvey();
    ASSERT_NE(window, nullptr);
    const QString path = window->ArchivoSurvey();

    QStringList before, after, ruleQuestions, ruleAnswers, pageCaptions;
    ModalWatch<winAgregarReglaDinamica> pageEditor([&](winAgregarReglaDinamica& editor) {
        // A new condition: Thank You (final) is not offered for it, but as a target.
        EXPECT_EQ(editor.pmPagina()->count(), 3);
        EXPECT_EQ(editor.pmPagina()->findData(kThanks), -1);
        EXPECT_GE(editor.pmPaginaContrarioRegla()->findData(kThanks), 0);
        pageCaptions << editor.pbAceptar()->text();
        // Both go-to popups start on the page after the chosen one, and follow it until chosen.
        Pick(editor.pmPagina(), kExperience);
        EXPECT_EQ(editor.pmPaginaSiguiente()->currentData().toInt(), kComments);
        EXPECT_EQ(editor.pmPaginaContrarioRegla()->currentData().toInt(), kComments);
        Pick(editor.pmPagina(), kWelcome);
        EXPECT_EQ(editor.pmPaginaSiguiente()->currentData().toInt(), kExperience);
        EXPECT_EQ(editor.pmPaginaContrarioRegla()->currentData().toInt(), kExperience);
        EXPECT_TRUE(editor.rbPorRespuesta()->isEnabled());
        editor.rbPorRespuesta()->setChecked(true);
        pageCaptions << editor.pbAceptar()->text();
        EXPECT_FALSE(editor.pmPaginaSiguiente()->isEnabled());
        EXPECT_TRUE(editor.pmPaginaContrarioRegla()->isEnabled());
        Pick(editor.pmPaginaContrarioRegla(), kExperience);
        editor.pbAceptar()->click();
    });
    ModalWatch<winReglaDinamicaPorRespuesta> ruleEditor([&](winReglaDinamicaPorRespuesta& editor) {
        EXPECT_FALSE(editor.pbBorrar()->isVisible());
        EXPECT_EQ(editor.pmPagina()->currentData().toInt(), kExperience) << "the page after the rule's";
        editor.efNombreRegla()->setText("returning");
        const int row = editor.AgregarFila();
        ruleQuestions = editor.OfrecerMenu(row, 1);
        EXPECT_TRUE(editor.OfrecerMenu(row, 2).isEmpty()) << "no question chosen yet";
        EXPECT_TRUE(editor.Elegir(row, 1, "Visited"));
        ruleAnswers = editor.OfrecerMenu(row, 2);
        EXPECT_TRUE(editor.Elegir(row, 2, "Yes"));
        // A second row of the same question offers what is left.
        const int second = editor.AgregarFila();
        EXPECT_TRUE(editor.Elegir(second, 1, "Visited"));
        EXPECT_EQ(editor.OfrecerMenu(second, 2), QStringList{"No"});
        editor.lbReglaRespuestas()->RemoveRow(second);
        // Its own page as target is refused, before the offer to make the question required.
        Pick(editor.pmPagina(), kWelcome);
        editor.pbAceptar()->click();
        ASSERT_EQ(BoxTexts(), QStringList{ReglaRespuesta::kErrorPaginaInicialfinalNoPuedeSerLaMisma()});
        Pick(editor.pmPagina(), kComments);
        scope.boxes().Answer(MessageBoxOutcome::Action);  // Activate
        editor.pbAceptar()->click();
    });
    ModalWatch<winReglasDinamicas> list([&](winReglasDinamicas& conditions) {
        before = Listed(conditions);
        conditions.pbAgregar()->click();
        after = Listed(conditions);
        conditions.pbCancelar()->click();
    });
    Choose(MenuItem::DisenoEncuestaReglas);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, kEventLimitMs));

    EXPECT_TRUE(before.isEmpty());
    EXPECT_EQ(pageCaptions, QStringList({"OK", "Continue"}));
    EXPECT_EQ(ruleQuestions, QStringList{"Visited"});
    EXPECT_EQ(ruleAnswers, QStringList({"Yes", "No"}));
    EXPECT_EQ(BoxTexts(), QStringList{ReglaRespuesta::kUnaOMasPreguntasNoSonRequeridasDeseaPonerlas()});
    EXPECT_EQ(after, QStringList({"Welcome", "  Condition: returning", "    Go to: Your Comments",
                                  "    If any of the answer options is met", "    Option: Visited = Yes",
                                  "  Otherwise, go to: Your Experience"}));
    EXPECT_EQ(Rows(window, QStringLiteral("SELECT ifnull(truepagid, 0), falsepagid FROM regdcondicionpagina "
                                          "WHERE pagid = %1")
                               .arg(kWelcome)),
              QStringList{QStringLiteral("0|%1").arg(kExperience)});
    EXPECT_EQ(Rows(window, "SELECT orden, nombre, truepagid, condicion, activo FROM regddatos"),
              QStringList{QStringLiteral("1|returning|%1|or|1").arg(kComments)});
    EXPECT_EQ(Rows(window, "SELECT resid FROM regdcondicion"), QStringList{QString::number(yes)});
    EXPECT_EQ(Rows(window, QStringLiteral("SELECT obligatorio FROM preddatos WHERE preid = %1").arg(visited)),
              QStringList{"1"});
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));

    // Saved, the survey passes the survey check of another process.
    ASSERT_TRUE(window->Documento().Guardar());
    // The window keeps its file in a transaction: the check, which stamps the survey, reads a copy.
    const QString copy = folder.file("Road copy.ovs");
    ASSERT_TRUE(QFile::copy(path, copy));
    const ProgramRun check = RunProgram(OvstoolPath(), {"check", copy});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_EQ(check.out, "ok: No errors found. Click \"Save Script\" to continue.\n");

    // The web survey written by Create Script passes php -l, and its page logic holds the rule.
    const QString web = folder.file("web");
    ASSERT_TRUE(QDir().mkpath(web));
    dialogs->answers = {web};
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    ASSERT_TRUE(SaveScript(window));
    int linted = 0;
    QString logic;
    QDirIterator files(web, {"*.php"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const ProgramRun run = RunProgram("php", {"-l", file});
        EXPECT_EQ(run.exitCode, 0) << file.toStdString() << run.out.toStdString();
        ++linted;
        QFile text(file);
        if (text.open(QIODevice::ReadOnly)) {
            logic += QString::fromUtf8(text.readAll());
        }
    }
    EXPECT_GT(linted, 1);
    // From Welcome (1): Yes leads to Your Comments (3), anything else to Your Experience (2).
    const QRegularExpression rule(
        QStringLiteral("\\$FromPage == 1 \\) && \\( \\([^\\n]* == %1\\) +\\) \\) \\{\\n"
                       "  \\$NextPage = 3;\\n")
            .arg(yes));
    EXPECT_TRUE(rule.match(logic).hasMatch())
        << logic.mid(logic.indexOf("$FromPage == 1") - 40, 400).toStdString();
    EXPECT_TRUE(logic.contains(" } elseif ( $FromPage == 1 ) {\n  $NextPage = 2;\n")) << "the otherwise page";
}

// Opened from the Design menu, the list tells what each editor keeps with OK while the list stays
// open: the title takes its mark and Save is offered at once, for a page condition and for a rule.
TEST_F(ConditionsWindowsTest, EachEditorsOKShowsInTheSurveyWindowWhileTheListIsOpen) {
    winPrincipal* window = OpenRoadSurvey();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Documento().Guardar());
    const auto state = [&] {
        return QStringLiteral("%1%2")
            .arg(int(window->windowTitle().endsWith(" *")))
            .arg(int(window->ItemActivo(MenuItem::ArchivoGuardar)));
    };
    QStringList seen;
    ModalWatch<winAgregarReglaDinamica> pageEditor([&](winAgregarReglaDinamica& editor) {
        Pick(editor.pmPagina(), kComments);
        Pick(editor.pmPaginaSiguiente(), kThanks);
        editor.pbAceptar()->click();
    });
    ModalWatch<winReglasDinamicas> list([&](winReglasDinamicas& conditions) {
        seen << state();
        conditions.pbAgregar()->click();
        seen << state() << Listed(conditions).join(QLatin1Char('/'));
        ASSERT_TRUE(window->Documento().Guardar());
        seen << state();
        // A rule by answer on Welcome, through the page editor's Continue.
        ModalWatch<winAgregarReglaDinamica> byAnswer([&](winAgregarReglaDinamica& editor) {
            Pick(editor.pmPagina(), kWelcome);
            editor.rbPorRespuesta()->setChecked(true);
            editor.pbAceptar()->click();
        });
        ModalWatch<winReglaDinamicaPorRespuesta> rule([&](winReglaDinamicaPorRespuesta& editor) {
            editor.efNombreRegla()->setText("returning");
            const int row = editor.AgregarFila();
            EXPECT_TRUE(editor.Elegir(row, 1, "Visited"));
            EXPECT_TRUE(editor.Elegir(row, 2, "Yes"));
            Pick(editor.pmPagina(), kComments);
            scope.boxes().Answer(MessageBoxOutcome::Action);  // make it required
            editor.pbAceptar()->click();
        });
        conditions.pbAgregar()->click();
        seen << state();
        conditions.pbCancelar()->click();
    });
    Choose(MenuItem::DisenoEncuestaReglas);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, kEventLimitMs));
    EXPECT_EQ(seen, QStringList({"00", "11", "Your Comments/  Always skip to: Thank You", "00", "11"}));
    BoxTexts();
}

TEST_F(ConditionsWindowsTest, RulesAreAddedAfterOthersEditedDeletedAndTheListKeepsItsOpenRows) {
    winPrincipal* window = OpenRoadSurvey();
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    // Two rules on Welcome, made as the editors make them.
    ReglaRespuesta::Contexto first;
    first.pagid = kWelcome;
    first.desdePagina = true;
    first.otherwise = kExperience;
    const ReglaRespuesta::Borrador yesRule{"yes", {{visited, "Visited", yes, "Yes"}}, 0, kComments};
    ASSERT_GT(ReglaRespuesta::Guardar(db, yesRule, first, ReglaRespuesta::Comprobar(db, yesRule, first), true)
                  .value,
              0);
    ReglaRespuesta::Contexto second;
    second.pagid = kWelcome;
    second.orden = 2;
    const ReglaRespuesta::Borrador noRule{"no", {{visited, "Visited", no, "No"}}, 1, kThanks};
    ASSERT_GT(
        ReglaRespuesta::Guardar(db, noRule, second, ReglaRespuesta::Comprobar(db, noRule, second), false)
            .value,
        0);

    winReglasDinamicas conditions(*window);
    conditions.show();
    ASSERT_EQ(Listed(conditions).size(), 10);
    // The rule "yes" closed by the user stays closed after an editor; the rest stays open.
    clsListBoxSuper* tree = conditions.lbListaReglas();
    const int yesRow = RowOf(conditions, "Condition: yes");
    ASSERT_GE(yesRow, 0);
    tree->RowItem(yesRow)->setExpanded(false);

    // The add button of "yes": a new rule at position 2, before "no", with the otherwise page known.
    QString warned;
    ModalWatch<winReglaDinamicaPorRespuesta> added([&](winReglaDinamicaPorRespuesta& editor) {
        editor.efNombreRegla()->setText("again");
        const int row = editor.AgregarFila();
        EXPECT_TRUE(editor.Elegir(row, 1, "Visited"));
        EXPECT_TRUE(editor.Elegir(row, 2, "Yes"));  // another rule may test the same answer
        Pick(editor.pmPagina(), kExperience);
        editor.pmCondicionRegla()->setCurrentIndex(1);
        scope.boxes().Answer(MessageBoxOutcome::Action);  // go on although it is the otherwise page
        editor.pbAceptar()->click();
    });
    conditions.AbrirCondicion(RowOf(conditions, "Condition: yes"), 1);
    EXPECT_EQ(BoxTexts(), QStringList{ReglaRespuesta::kWarPaginaThenYOtherwiseEsLaMisma()});
    EXPECT_EQ(Rows(window, "SELECT orden, nombre, condicion FROM regddatos ORDER BY orden"),
              QStringList({"1|yes|or", "2|again|and", "3|no|and"}));
    EXPECT_EQ(Listed(conditions),
              QStringList({"Welcome", "  Condition: yes (closed)", "  Condition: again",
                           "    Go to: Your Experience", "    If all the answer options are met",
                           "    Option: Visited = Yes", "  Condition: no", "    Go to: Thank You",
                           "    If all the answer options are met", "    Option: Visited = No",
                           "  Otherwise, go to: Your Experience"}));

    // Its edit button: the rule opens with its values and keeps its place.
    ModalWatch<winReglaDinamicaPorRespuesta> edited([&](winReglaDinamicaPorRespuesta& editor) {
        EXPECT_TRUE(editor.pbBorrar()->isVisible());
        EXPECT_EQ(editor.efNombreRegla()->text(), "again");
        EXPECT_EQ(editor.pmCondicionRegla()->currentIndex(), 1);
        EXPECT_EQ(editor.pmPagina()->currentData().toInt(), kExperience);
        ASSERT_EQ(editor.Filas().size(), 1);
        EXPECT_EQ(editor.Filas().first().resid, yes);
        editor.efNombreRegla()->setText("again & again");
        Pick(editor.pmPagina(), kComments);
        editor.pbAceptar()->click();
    });
    conditions.AbrirCondicion(RowOf(conditions, "Condition: again"), 2);
    EXPECT_EQ(Rows(window, "SELECT orden, nombre FROM regddatos ORDER BY orden"),
              QStringList({"1|yes", "2|again & again", "3|no"}));

    // Delete from the rule editor closes the gap; the last rule of a page is refused.
    ModalWatch<winReglaDinamicaPorRespuesta> deleted([&](winReglaDinamicaPorRespuesta& editor) {
        scope.boxes().Answer(MessageBoxOutcome::Action);  // Yes
        editor.pbBorrar()->click();
    });
    conditions.AbrirCondicion(RowOf(conditions, "Condition: again & again"), 2);
    EXPECT_EQ(Rows(window, "SELECT orden, nombre FROM regddatos ORDER BY orden"),
              QStringList({"1|yes", "2|no"}));
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    conditions.close();
}

TEST_F(ConditionsWindowsTest, AlwaysSkipIsWrittenChangedAndRefusedOnAReadOnlyFile) {
    winPrincipal* window = OpenRoadSurvey();
    ASSERT_NE(window, nullptr);
    winReglasDinamicas conditions(*window);
    conditions.show();
    ModalWatch<winAgregarReglaDinamica> added([&](winAgregarReglaDinamica& editor) {
        Pick(editor.pmPagina(), kComments);  // no question a rule can test: By Answer is off
        EXPECT_FALSE(editor.rbPorRespuesta()->isEnabled());
        EXPECT_TRUE(editor.rbPorPagina()->isChecked());
        Pick(editor.pmPaginaSiguiente(), kComments);
        editor.pbAceptar()->click();  // its own page: refused
        Pick(editor.pmPaginaSiguiente(), kThanks);
        editor.pbAceptar()->click();
    });
    conditions.pbAgregar_Action();
    EXPECT_EQ(BoxTexts(), QStringList{CondicionPagina::kErrorPaginaInicialfinalNoPuedeSerLaMisma()});
    EXPECT_EQ(Listed(conditions), QStringList({"Your Comments", "  Always skip to: Thank You"}));

    ModalWatch<winAgregarReglaDinamica> edited([&](winAgregarReglaDinamica& editor) {
        EXPECT_FALSE(editor.pmPagina()->isEnabled());
        EXPECT_TRUE(editor.pbBorrar()->isVisible());
        EXPECT_EQ(editor.pmPaginaSiguiente()->currentData().toInt(), kThanks);
        scope.boxes().Answer(MessageBoxOutcome::Action);  // delete: Yes
        editor.pbBorrar()->click();
    });
    // Once every page that is not final has a condition, Add is refused.
    Reglas reglas(window->DBLite());
    ASSERT_GT(reglas.InsertarPorPagina(kWelcome, kExperience), 0);
    ASSERT_GT(reglas.InsertarPorPagina(kExperience, kComments), 0);
    conditions.pbAgregar_Action();
    EXPECT_EQ(BoxTexts(), QStringList{ReglasDinamicasLista::kErrorTodasPaginasTienenReglas()});
    ASSERT_EQ(reglas.BorrarTodas(kWelcome), 1);
    ASSERT_EQ(reglas.BorrarTodas(kExperience), 1);

    // A click on the page row's edit button, as the user makes it.
    clsListBoxSuper* tree = conditions.lbListaReglas();
    const QRect row = tree->visualItemRect(tree->RowItem(RowOf(conditions, "Your Comments")));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->header()->sectionViewportPosition(2) + 11, row.center().y()));
    EXPECT_TRUE(Listed(conditions).isEmpty());
    EXPECT_TRUE(Rows(window, "SELECT * FROM regdcondicionpagina").isEmpty());
    conditions.close();
}

// On a read-only file the list opens to be read: Add is off and a line says why.
TEST_F(ConditionsWindowsTest, TheToolbarButtonOpensTheListAndAReadOnlyFileTakesNoEditor) {
    winPrincipal* window = Open(MakeReadOnlySurvey("Locked.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->ArchivoEscribible());
    BoxTexts();
    bool opened = false;
    QStringList seen;
    ModalWatch<winReglasDinamicas> list([&](winReglasDinamicas& conditions) {
        opened = true;
        conditions.pbAgregar()->click();
        const auto* line = conditions.findChild<QLabel*>(QStringLiteral("stSoloLectura"));
        seen << QString::number(conditions.pbAgregar()->isEnabled())
             << (line != nullptr ? line->text() : QStringLiteral("no line")) << BoxTexts();
        conditions.pbCancelar()->click();
    });
    ASSERT_TRUE(Press(window->DWToolBarDiseno(), BotonesToolbarDiseno::ktbReglas()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, kEventLimitMs));
    EXPECT_EQ(seen, (QStringList{"0", SurveyDocument::kSoloLecturaArchivo()}));
}
