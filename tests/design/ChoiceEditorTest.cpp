// The choice editor in both its modes in a real survey window, offscreen: what either mode does
// alike, as one table over the single and the multiple choice (opened from its toolbar button, a
// linked question that keeps what its links rely on, a locked survey that refuses the answer list
// first), then what is a mode's own: a single choice added from the Design menu with scored
// answers typed into its list, its steps and their checks, an existing one edited through the
// outline and the Edit entries (answer ids kept) and a search hit in its answer list; a multiple
// choice added with a selection range, and one whose stored highest bound exceeds its answers
// opened and finished without a change.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "DesignWindowTest.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/ccStyle.h"
#include "design/SeleccionMultipleDraft.h"
#include "design/SeleccionSimpleDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "document/Encuestas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "section/SectionTexts.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;
using namespace SeleccionSimpleTextos;

// What a test's survey has besides the design survey.
struct Preparacion {
    // The survey scores its answers, or does not; unset: as a new survey is.
    std::optional<bool> scored;
    // The check-box question is required with a selection range of 1 to 5 (it has three answers).
    bool storedRange = false;
};
constexpr Preparacion kScored{true, false};
constexpr Preparacion kUnscored{false, false};
constexpr Preparacion kStoredRange{std::nullopt, true};

// A mode's launcher, as the dispatcher calls it.
using Lanzador = void (*)(const ModFuncionesOV::AperturaEditor&, const ModFuncionesOV::ElementoEditado&, bool,
                          bool, bool, int, int, int, DesignField, const QString&, int);

// The question of an outline row's tag, as the dispatcher hands it to the launcher.
ModFuncionesOV::ElementoEditado Editada(winPrincipal* window, const QString& tag) {
    return ModFuncionesOV::EditarPregunta(window->DBLite(), tag.section(QLatin1Char('-'), 0, 0).toInt());
}

class ChoiceEditorTest : public DesignWindowTest {
  protected:
    QString MakeChoiceSurvey(const QString& name, Preparacion preparacion) {
        return DesignWindowTest::MakeDesignSurvey(name, [&](PageSurvey& survey) {
            if (preparacion.scored) {
                EXPECT_EQ(Encuestas(&survey.db()).ActualizarTipoCuestionario(*preparacion.scored), 1);
            }
            if (preparacion.storedRange) {
                EXPECT_EQ(Preguntas(&survey.db()).ActualizarRequerido(ids.check, true), 1);
                EXPECT_EQ(Preguntas(&survey.db()).InsertarValidacion(ids.check, 3, "1", "5"), 1);
            }
        });
    }
    static void ClickRowButton(ConstantsListbox* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types into the cell being edited, as a user does after the plus button or Tab.
    static void Type(const QString& text) {
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    static QString Enabled(const QList<QWidget*>& controls) {
        QString enabled;
        for (QWidget* control : controls) {
            enabled += QString::number(control->isEnabled());
        }
        return enabled;
    }
};

TEST_F(ChoiceEditorTest, EachModeOpensFromItsToolbarButton) {
    winPrincipal* window = Open(MakeChoiceSurvey("Toolbar.ovs", {}));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    const struct {
        const char* button;
        const char* heading;
    } modes[] = {{"Simple Choice", "Add Simple Choice Question"},
                 {"Multiple Choice", "Add Multiple Choice Question"}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.button);
        QString heading;
        {
            ModalWatch<winWizardSeleccion> watch([&heading](winWizardSeleccion& editor) {
                heading = editor.Encabezado()->text();
                editor.pbCancel()->click();
            });
            ASSERT_TRUE(Press(window->DWToolBarDiseno(), mode.button));
        }
        EXPECT_EQ(heading, QString::fromUtf8(mode.heading));
    }
}

TEST_F(ChoiceEditorTest, ALinkedQuestionKeepsWhatItsLinksRelyOnInEitherMode) {
    const QString warning = ModFuncionesOV::kWarModificarElementoConFiltro();
    const struct Case {
        const char* what;
        Lanzador lanzador;
        // The question's outline tag, from the fixture's ids.
        std::function<QString(const DesignSurvey&)> tag;
        bool conRegla, conCruzada, conFiltro;
        int paso;
        // The controls whose enabled states are seen, then what the user does (adding what is
        // seen), up to Finish.
        std::function<QList<QWidget*>(winWizardSeleccion&)> controles;
        std::function<void(winWizardSeleccion&, QStringList&)> edicion;
        QStringList seen;
        // What the document holds afterwards: queries, and the rows of each joined by ",".
        std::function<QStringList(const DesignSurvey&)> consultas;
        QStringList filas;
    } cases[] = {
        {"a single choice in a filter lets only texts and points change",
         &ModFuncionesOV::AbrirWizardSimple,
         [](const DesignSurvey& ids) { return QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro); },
         false,
         false,
         true,
         3,
         [](winWizardSeleccion& editor) {
             return QList<QWidget*>{editor.efNombre(),      editor.pmFormat(),
                                    editor.pmOrientation(), editor.rbOrientacionArriba(),
                                    editor.cbExtraText(),   editor.efFila(),
                                    editor.chkRequerido(),  editor.pmValidaciones()};
         },
         [this](winWizardSeleccion& editor, QStringList& seen) {
             ConstantsListbox* list = editor.lbRespuesta();
             ClickRowButton(list, list->ListCount() - 1);
             ClickRowButton(list, 0);
             seen << BoxTexts().join('/') << QString::number(list->ListCount());
             list->SetCell(1, 1, QStringLiteral("Olive"));
             list->SetCell(1, 2, QStringLiteral("7"));
             while (editor.CualFase < 4) {
                 editor.pbNext()->click();
             }
             editor.pbFinish()->click();
         },
         {"10000000", warning + "/" + warning, "4"},
         [](const DesignSurvey& ids) {
             return QStringList{
                 QStringLiteral("select etiqueta, valor from resddatos where preid = %1 order by resid")
                     .arg(ids.choice),
                 QStringLiteral("select tipid from preddatos where preid = %1").arg(ids.choice)};
         },
         {"Red|0,Olive|7,Blue|0", "3"}},
        {"a multiple choice in a cross-tabulation keeps its type and range",
         &ModFuncionesOV::AbrirWizardMultiple,
         [](const DesignSurvey& ids) { return QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank); },
         false,
         true,
         false,
         4,
         [](winWizardSeleccion& editor) {
             return QList<QWidget*>{editor.pmFormat(),           editor.pmOrientation(),
                                    editor.cbExtraText(),        editor.chkRequerido(),
                                    editor.pmValidaciones(),     editor.pmValor1(),
                                    editor.efMensajeValidacion()};
         },
         [](winWizardSeleccion& editor, QStringList& seen) {
             seen << QString::number(editor.pmValor1()->isVisibleTo(&editor));
             editor.efMensajeValidacion()->setText(QStringLiteral("Tick one"));
             editor.pbFinish()->click();
         },
         {"0000001", "1"},
         [](const DesignSurvey& ids) {
             return QStringList{
                 QStringLiteral("select p.tipid, p.mensajevalidacion, v.valid, v.valor1, v.valor2 from "
                                "preddatos p join predvalidacionatributo v on v.preid = p.preid where "
                                "p.preid = %1")
                     .arg(ids.check)};
         },
         {"6|Tick one|3|1|5"}},
    };
    // The cases edit different questions of one survey.
    winPrincipal* window = Open(MakeChoiceSurvey("Linked.ovs", {true, true}));
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(window, c.tag(ids));
        QStringList seen;
        {
            ModalWatch<winWizardSeleccion> watch([&seen, &c](winWizardSeleccion& editor) {
                seen << Enabled(c.controles(editor));
                c.edicion(editor, seen);
            });
            c.lanzador(Design(window).Editores(), Editada(window, c.tag(ids)), c.conRegla, c.conCruzada,
                       c.conFiltro, c.paso, 0, 0, {}, {}, 0);
        }
        EXPECT_EQ(seen, c.seen);
        const QStringList consultas = c.consultas(ids);
        ASSERT_EQ(consultas.size(), c.filas.size());
        for (qsizetype i = 0; i < consultas.size(); ++i) {
            EXPECT_EQ(Rows(window, consultas.at(i)).join(','), c.filas.at(i))
                << consultas.at(i).toStdString();
        }
    }
}

TEST_F(ChoiceEditorTest, ALockedSurveyRefusesTheAnswerListFirstInEitherMode) {
    winPrincipal* window = Open(MakeChoiceSurvey("Locked.ovs", kScored));
    ASSERT_NE(window, nullptr);
    window->SetBaseDatosLocked(true);
    const struct {
        const char* what;
        Lanzador lanzador;
        QString tag;
    } modes[] = {{"single", &ModFuncionesOV::AbrirWizardSimple,
                  QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro)},
                 {"multiple", &ModFuncionesOV::AbrirWizardMultiple,
                  QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank)}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        Select(window, mode.tag);
        QString seen;
        {
            ModalWatch<winWizardSeleccion> watch([&seen, this](winWizardSeleccion& editor) {
                ClickRowButton(editor.lbRespuesta(), 0);
                seen = BoxTexts().join('/');
                editor.pbCancel()->click();
            });
            mode.lanzador(Design(window).Editores(), Editada(window, mode.tag), true, false, false, 3, 0, 0,
                          {}, {}, 0);
        }
        EXPECT_EQ(seen, Secciones::kErrorBaseDatosLocked());
    }
}

TEST_F(ChoiceEditorTest, ARadioQuestionWithScoredAnswersIsAddedStepByStep) {
    winPrincipal* window = Open(MakeChoiceSurvey("Road.ovs", kScored));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    QStringList steps;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&steps, this](winWizardSeleccionSimple& editor) {
            steps << editor.Encabezado()->text() << editor.windowTitle();
            editor.pbNext()->click();
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            editor.efNombre()->setText(QStringLiteral("Colour"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Your colour?"));
            editor.pbNext()->click();
            steps << editor.windowTitle() << editor.pmFormat()->currentText()
                  << editor.pmOrientation()->currentText();
            // The popup menu leaves no orientation and no extra text box; radio buttons bring them back.
            editor.pmFormat()->setCurrentIndex(1);
            steps << QStringLiteral("popup orientation:%1 extra:%2 kinds:%3")
                         .arg(editor.pmOrientation()->isEnabled())
                         .arg(editor.gbExtraText()->isVisibleTo(&editor))
                         .arg(editor.pmValidaciones()->count());
            editor.pmFormat()->setCurrentIndex(0);
            editor.pmOrientation()->setCurrentIndex(1);
            steps << QStringLiteral("horizontal extra:%1").arg(editor.gbExtraText()->isVisibleTo(&editor));
            editor.rbOrientacionLado()->setChecked(true);
            editor.pbNext()->click();
            // Next without answers is refused on the Values step.
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            ConstantsListbox* list = editor.lbRespuesta();
            EXPECT_EQ(list->columnWidth(2), 60) << "the survey scores its answers";
            for (const auto& [text, points] : {std::pair{"Red", "5"}, {"Green", "3"}, {"Red", "1"}}) {
                ClickRowButton(list, list->ListCount() - 1);
                Type(QString::fromUtf8(text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Type(QString::fromUtf8(points));
            }
            list->setFocus();
            // A repeated answer asks; No stays on the Values step.
            scope.boxes().Answer(MessageBoxOutcome::Alternate);
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            list->SetCell(2, 1, QStringLiteral("Blue"));
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2 next:%3 finish:%4")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle())
                         .arg(editor.pbNext()->isVisible())
                         .arg(editor.pbFinish()->isVisible());
            editor.chkRequerido()->setChecked(true);
            editor.efMensajeValidacion()->setText(QStringLiteral("Pick one"));
            editor.pbFinish()->click();
        });
        Item(MenuItem::AgregarPreguntaSimple)->trigger();
    }
    const QString repeated =
        QStringLiteral("The value \"Red\" is already in the list. Do you want to continue?");
    EXPECT_EQ(steps, (QStringList{"Add Simple Choice Question", "Simple Choice Question",
                                  "1 " + kErrorLlenarTodosCamposSeleccionSimple(), "Step 2 of 4 - Type",
                                  "Radio Buttons", "Vertical", "popup orientation:0 extra:0 kinds:1",
                                  "horizontal extra:0", "3 " + kErrorLlenarTodosCamposSeleccionSimple(),
                                  "3 " + repeated, "4 Step 4 of 4 - Validation next:0 finish:1"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    const QStringList question = Rows(
        window, QStringLiteral("select preid, tipid, atributo, obligatorio, orientacion, mensajevalidacion "
                               "from preddatos where pagid = %1")
                    .arg(ids.empty));
    ASSERT_EQ(question.size(), 1);
    const QString preid = question.first().section('|', 0, 0);
    EXPECT_EQ(question.first().section('|', 1), QStringLiteral("4|0|1|2|Pick one"));
    EXPECT_EQ(
        Rows(window, "select etiqueta, valor from resddatos where preid = " + preid + " order by resid"),
        (QStringList{"Red|5", "Green|3", "Blue|1"}));
    EXPECT_EQ(Rows(window, "select valid, valor1, valor2 from predvalidacionatributo where preid = " + preid),
              QStringList{"0||"});
    EXPECT_EQ(Design(window).lbEsquema().Tag(Design(window).lbEsquema().ListIndex()),
              preid + QLatin1Char('-') + QString::number(ids.empty));
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(Design(window).ArregloPreIDDibujo().contains(preid.toInt()))
        << "the question is drawn on its page";
}

TEST_F(ChoiceEditorTest, AnExistingQuestionIsEditedWithItsAnswerIdsKept) {
    winPrincipal* window = Open(MakeChoiceSurvey("Edit.ovs", kUnscored));
    ASSERT_NE(window, nullptr);
    const QStringList before =
        Rows(window,
             QStringLiteral("select resid from resddatos where preid = %1 order by resid").arg(ids.choice));
    const QString tag = QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro);
    Select(window, tag);
    QString submenu;
    EXPECT_EQ(Design(window).EntradasEditar(&submenu),
              (QStringList{"Question...", "Type...", "Values...", "Validation..."}));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&seen](winWizardSeleccionSimple& editor) {
            seen << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle())
                 << editor.Encabezado()->text() << editor.efNombre()->text()
                 << editor.Respuestas().Textos().join(',')
                 << QString::number(editor.lbRespuesta()->columnWidth(2));
            editor.lbRespuesta()->SetCell(0, 1, QStringLiteral("Crimson"));
            editor.pbNext()->click();
            editor.pbFinish()->click();
        });
        Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 3);
    }
    EXPECT_EQ(seen, (QStringList{"3 Step 3 of 4 - Values", "Edit Simple Choice Question", "Q2",
                                 "Red,Green,Blue,", "0"}));
    EXPECT_EQ(
        Rows(window,
             QStringLiteral("select resid from resddatos where preid = %1 order by resid").arg(ids.choice)),
        before);
    EXPECT_EQ(
        Rows(
            window,
            QStringLiteral("select etiqueta from resddatos where preid = %1 order by resid").arg(ids.choice)),
        (QStringList{"Crimson", "Green", "Blue"}));

    // A search hit in an answer selects its row on the Values step.
    const int blue = before.value(2).toInt();
    int selected = -1;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&selected](winWizardSeleccionSimple& editor) {
            selected = editor.CualFase * 10 + editor.lbRespuesta()->ListIndex();
            editor.pbCancel()->click();
        });
        ModFuncionesOV::AbrirWizard(ids.choice, {}, Design(window).Editores(), DesignField::Answer,
                                    QStringLiteral("Blue"), blue);
    }
    EXPECT_EQ(selected, 32);
}

TEST_F(ChoiceEditorTest, ACheckBoxQuestionWithASelectionRangeIsAdded) {
    winPrincipal* window = Open(MakeChoiceSurvey("RoadMultiple.ovs", {}));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionMultiple> watch([&seen, this](winWizardSeleccionMultiple& editor) {
            seen << editor.Encabezado()->text() << editor.windowTitle();
            editor.pbNext()->click();
            editor.efNombre()->setText(QStringLiteral("Drinks"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("What do you drink?"));
            editor.pbNext()->click();
            seen << editor.pmFormat()->currentText() << editor.pmOrientation()->currentText();
            editor.pmFormat()->setCurrentIndex(1);
            seen << QStringLiteral("list orientation:%1 extra:%2")
                        .arg(editor.pmOrientation()->isEnabled())
                        .arg(editor.gbExtraText()->isVisibleTo(&editor));
            editor.pmFormat()->setCurrentIndex(0);
            editor.pbNext()->click();
            editor.Respuestas().Llenar({{"Tea", "1"}, {"Coffee", "2"}, {"Juice", ""}});
            editor.pbNext()->click();
            seen << editor.windowTitle();
            editor.chkRequerido()->setChecked(true);
            editor.pmValidaciones()->setCurrentIndex(editor.pmValidaciones()->findData(3));
            QStringList rows;
            for (int i = 0; i < editor.pmValor1()->count(); ++i) {
                rows << editor.pmValor1()->itemText(i);
            }
            seen << rows.join(',') << QString::number(editor.pmValor1()->isVisibleTo(&editor));
            // Both bounds empty, then reversed: refused in turn.
            editor.pbFinish()->click();
            editor.pmValor1()->setCurrentIndex(3);
            editor.pmValor2()->setCurrentIndex(2);
            editor.pbFinish()->click();
            seen << BoxTexts().join('/');
            editor.pmValor1()->setCurrentIndex(1);
            editor.efMensajeValidacion()->setText(QStringLiteral("One or two, please"));
            editor.pbFinish()->click();
        });
        Item(MenuItem::AgregarPreguntaMultiple)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{
                        "Add Multiple Choice Question", "Multiple Choice Question", "Checkboxes", "Vertical",
                        "list orientation:0 extra:0", "Step 4 of 4 - Validation", ",1,2,3", "1",
                        SeleccionMultipleTextos::kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple() +
                            "/" + SeleccionMultipleTextos::kErrorElRangoMayorNoPuedeSerMenorAlMinimo()}));
    const QStringList question =
        Rows(window,
             QStringLiteral("select p.preid, p.tipid, p.obligatorio, p.mensajevalidacion, v.valid, v.valor1, "
                            "v.valor2 from preddatos p join predvalidacionatributo v on v.preid = p.preid "
                            "where p.pagid = %1")
                 .arg(ids.empty));
    ASSERT_EQ(question.size(), 1);
    EXPECT_EQ(question.first().section('|', 1), QStringLiteral("6|1|One or two, please|3|1|2"));
    EXPECT_EQ(Rows(window, "select etiqueta, valor from resddatos where preid = " +
                               question.first().section('|', 0, 0) + " order by resid"),
              (QStringList{"Tea|1", "Coffee|2", "Juice|0"}));
}

TEST_F(ChoiceEditorTest, AStoredBoundBeyondTheAnswersOpensAndIsKept) {
    winPrincipal* window = Open(MakeChoiceSurvey("Bound.ovs", kStoredRange));
    ASSERT_NE(window, nullptr);
    Select(window, QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionMultiple> watch([&seen](winWizardSeleccionMultiple& editor) {
            seen << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle())
                 << editor.Encabezado()->text() << editor.pmValidaciones()->currentText()
                 << QStringLiteral("%1 %2")
                        .arg(editor.pmValor1()->currentText())
                        .arg(editor.pmValor2()->currentIndex())
                 << QString::number(editor.chkRequerido()->isChecked());
            editor.pbFinish()->click();
        });
        ModFuncionesOV::AbrirWizard(ids.check, 4, Design(window).Editores());
    }
    EXPECT_EQ(seen, (QStringList{"4 Step 4 of 4 - Validation", "Edit Multiple Choice Question",
                                 "Selection Range", "1 -1", "1"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(Rows(window,
                   QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(ids.check)),
              QStringList{"3|1|5"});
}

}  // namespace
