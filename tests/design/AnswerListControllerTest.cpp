// The answer-list controller over a real list on the offscreen screen: the plus and minus buttons,
// Ctrl+Backspace, drops, the refusals of a locked survey and of a linked question, Tab and the
// points cells; and its checks in core.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "controls/widgets/ConstantsListbox.h"
#include "design/AnswerListChecks.h"
#include "design/widgets/AnswerListController.h"
#include "support/TestSupport.h"

namespace {

using AnswerListChecks::Celda;
using AnswerListChecks::FilaRespuesta;

// Shared by the controller's context and the expected boxes, so both compare the same text.
const QString kLocked = QStringLiteral("The survey is locked.");

class AnswerListControllerTest : public ::testing::Test {
  protected:
    // Builds a fresh list and controller, so a test may call it again for each of its cases; what
    // an earlier call returned must not be used after that.
    AnswerListController& Make(ModFuncionesOV::Vinculos vinculos = {}, bool porPuntos = true) {
        list = std::make_unique<ConstantsListbox>();
        AnswerListController::Contexto contexto;
        // Asked anew each time through the lambda, so a test can fill the list unlocked and then
        // lock it by setting the member. The links, by contrast, are copied into the context here.
        contexto.bloqueada = [this] { return locked; };
        contexto.mensajeBloqueo = kLocked;
        contexto.vinculos = vinculos;
        contexto.titulo = QStringLiteral("Road.ovs");
        contexto.porPuntos = porPuntos;
        contexto.encabezadoTexto = QStringLiteral("Answers");
        contexto.encabezadoPuntos = QStringLiteral("Points");
        contexto.preguntaBorrar = QStringLiteral("Are you sure you want to delete this item?");
        controller = new AnswerListController(list.get(), contexto);
        list->resize(311, 209);
        list->show();
        // Clicks and visualRect need a list that is laid out on screen. EXPECT_TRUE is used
        // because ASSERT_TRUE cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *controller;
    }
    // Column 0 holds the plus or minus of a row. visualRect is in viewport coordinates, so the
    // click has to go to the viewport and not to the list.
    void ClickButton(int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QStringList Texts() { return controller->Textos(); }
    // Hands over the texts of the boxes shown since the last call and clears the record, so
    // anything else about them, such as title or icon, has to be read first.
    QStringList Boxes() {
        QStringList texts;
        for (const MessageBoxRequest& box : scope.boxes().shown) {
            texts << box.text;
        }
        scope.boxes().shown.clear();
        return texts;
    }

    PlatformScope scope;
    std::unique_ptr<ConstantsListbox> list;
    AnswerListController* controller = nullptr;
    bool locked = false;
};

// An empty list already holds one row, the new-entry row, whose button adds an answer above it.
// ListCount() and Textos() include this row, while Filas() and Respuestas() leave it out.
TEST_F(AnswerListControllerTest, ButtonsAddAndRemoveAnswersAndTheNewEntryRowStaysLast) {
    Make();
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral(" "));
    EXPECT_EQ(list->columnWidth(2), 60);
    ClickButton(0);
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->CellType(0, 1), ListboxBase::TypeEditable);
    EXPECT_EQ(list->CellType(0, 2), ListboxBase::TypeEditable);
    EXPECT_EQ(list->CellType(1, 1), ListboxBase::TypeDefault) << "the new-entry row is plain";
    // The new answer's text opens for typing at once.
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Red"));
    // The typed text is already in Filas() while the editor is still open.
    EXPECT_EQ(controller->Filas(), (QList<FilaRespuesta>{{"Red", ""}}));
    // Takes the focus from the editor, which ends the editing before the next click.
    list->setFocus();
    // With one answer the new-entry row is row 1, and after this click it is row 2. The third
    // click hits row 1 again, now an answer, and removes it.
    ClickButton(1);
    ClickButton(2);
    EXPECT_EQ(controller->Respuestas(), 3);
    ClickButton(1);
    EXPECT_EQ(Texts(), (QStringList{"Red", "", ""}));
    EXPECT_EQ(controller->Respuestas(), 2);
    EXPECT_EQ(Boxes(), QStringList()) << "minus removes without asking";

    controller->Llenar({{"Yes", "1"}, {"No", "0"}});
    // Llenar replaces what was there, the answers "Red" and "" included, and puts the new-entry
    // row behind the two new ones.
    EXPECT_EQ(controller->Filas(), (QList<FilaRespuesta>{{"Yes", "1"}, {"No", "0"}}));
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->CellType(1, 2), ListboxBase::TypeEditable);
}

TEST_F(AnswerListControllerTest, ALockedSurveyOrALinkedQuestionRefusesEveryChangeOfTheRows) {
    const struct {
        bool locked;
        ModFuncionesOV::Vinculos vinculos;
        QString message;
        int icon;
    } cases[] = {
        {true, {true, true, true}, kLocked, 16},
        {false, {true, false, true}, ModFuncionesOV::kWarModificarElementoConRegla(), 48},
        {false, {false, true, false}, ModFuncionesOV::kWarModificarElementoConCruzada(), 48},
        {false, {false, false, true}, ModFuncionesOV::kWarModificarElementoConFiltro(), 48},
    };
    // The cases also fix which message wins: the lock goes before all links, and the rule before
    // the filter where both are set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        locked = false;
        Make(c.vinculos);
        controller->Llenar({{"Yes", "1"}, {"No", "2"}});
        // Locked after filling. The rows of a linked question were filled with its links already
        // set, so Llenar itself is not refused.
        locked = c.locked;
        ClickButton(2);
        ClickButton(0);
        list->SetListIndex(1);
        // Given ahead, because the question is shown and answered within the key click below.
        scope.boxes().Answer(MessageBoxOutcome::Action);
        QTest::keyClick(list.get(), Qt::Key_Backspace, Qt::ControlModifier);
        QMimeData drop;
        drop.setText(QStringLiteral("Maybe"));
        emit list->DropObject(&drop);
        EXPECT_EQ(Texts(), (QStringList{"Yes", "No", ""}));
        // One box for plus, one for minus, two for Ctrl+Backspace and one for the drop.
        // Ctrl+Backspace asks first and refuses after the yes, so its question stands third.
        ASSERT_EQ(scope.boxes().shown.size(), 5u);
        EXPECT_EQ(scope.boxes().shown[0].title, QStringLiteral("Road.ovs"));
        EXPECT_EQ(scope.boxes().shown[0].icon,
                  c.icon == 16 ? MessageBoxRequest::Icon::Stop : MessageBoxRequest::Icon::Caution);
        EXPECT_EQ(Boxes(), (QStringList{c.message, c.message, "Are you sure you want to delete this item?",
                                        c.message, c.message}));
        // Texts and points stay editable; a linked question's order stays as it is.
        EXPECT_EQ(list->CellType(0, 1), ListboxBase::TypeEditable);
        EXPECT_EQ(list->CellType(0, 2), ListboxBase::TypeEditable);
        // Sorting by the header and dragging rows would both change the order, so any link turns
        // both off.
        EXPECT_EQ(list->header()->sectionsClickable(), !c.vinculos.Alguno());
        EXPECT_EQ(list->dragEnabled(), !c.vinculos.Alguno());
    }
}

TEST_F(AnswerListControllerTest, CtrlBackspaceAsksBeforeItRemovesTheSelectedAnswer) {
    Make();
    controller->Llenar({{"A", ""}, {"B", ""}});
    // Nothing selected, the new-entry row selected, or Backspace alone: nothing happens.
    QTest::keyClick(list.get(), Qt::Key_Backspace, Qt::ControlModifier);
    // Row 2 is the new-entry row behind the two answers.
    list->SetListIndex(2);
    QTest::keyClick(list.get(), Qt::Key_Backspace, Qt::ControlModifier);
    list->SetListIndex(0);
    QTest::keyClick(list.get(), Qt::Key_Backspace);
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(controller->Respuestas(), 2);
    // The question is asked twice with A selected: the first outcome keeps the answer, the second
    // removes it. That makes the two boxes counted at the end.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    QTest::keyClick(list.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(controller->Respuestas(), 2);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    QTest::keyClick(list.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"B", ""}));
    EXPECT_EQ(Boxes().size(), 2);
}

TEST_F(AnswerListControllerTest, DroppedTextBecomesAnswersAboveTheNewEntryRow) {
    Make();
    controller->Llenar({{"First", "3"}});
    QMimeData drop;
    drop.setText(QStringLiteral("A\nB\n"));
    emit list->DropObject(&drop);
    // "A\nB\n" is split at each line feed into "A", "B" and "", so the text after the last line
    // feed becomes an empty answer too. The last "" is the new-entry row.
    EXPECT_EQ(Texts(), (QStringList{"First", "A", "B", "", ""}));
    EXPECT_EQ(list->CellType(3, 2), ListboxBase::TypeEditable);
    QMimeData carriage;
    carriage.setText(QStringLiteral("C\rD"));
    emit list->DropObject(&carriage);
    // A carriage return does not split, so this drop adds one answer, at index 4 behind First, A,
    // B and the empty one.
    EXPECT_EQ(controller->Filas().value(4).texto, QStringLiteral("C\rD"));
}

TEST_F(AnswerListControllerTest, PointsCellsTakeFourDigitsAndTabMovesOn) {
    Make();
    controller->Llenar({{"A", "1234"}, {"B", "12"}});
    // True means that the controller has dealt with the key and the cell must not take it; false
    // lets the cell handle it.
    const auto key = [this](int row, int column, const QString& k) {
        return list->OnCellKeyDown(row, column, k);
    };
    EXPECT_TRUE(key(0, 2, "5")) << "a fifth digit";
    EXPECT_FALSE(key(1, 2, "5"));
    EXPECT_TRUE(key(1, 2, "x"));
    // Characters 8 and 28 pass although they are not digits, so the check does not block keys that
    // type nothing.
    EXPECT_FALSE(key(1, 2, QString(QChar(8))));
    EXPECT_FALSE(key(1, 2, QString(QChar(28))));
    EXPECT_FALSE(key(1, 1, "x")) << "an answer's text takes anything";
    EXPECT_FALSE(key(2, 2, "x")) << "the new-entry row is not the controller's";

    // Row 1, column 2 is the last cell, so Tab wraps to the first answer's text. The key is taken
    // at once, but the other cell is polled for, and it opens with its whole text selected.
    EXPECT_TRUE(key(1, 2, "\t"));
    QTRY_COMPARE(list->currentIndex(), list->model()->index(0, 1));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(), QStringLiteral("A"));
}

// With points the path runs (0,1), (0,2), (1,1) and on to (2,2), then back to (0,1). Without
// points column 2 is skipped, and a single answer leads back to itself.
TEST(AnswerListChecks, TabLeadsThroughTheAnswerRowsAndBackToTheFirst) {
    const struct {
        Celda desde;
        int respuestas;
        bool porPuntos;
        Celda hacia;
    } cases[] = {
        {{0, 1}, 3, true, {0, 2}}, {{0, 1}, 3, false, {1, 1}}, {{0, 2}, 3, true, {1, 1}},
        {{2, 2}, 3, true, {0, 1}}, {{2, 1}, 3, false, {0, 1}}, {{0, 1}, 1, false, {0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerListChecks::SiguienteCeldaTab(c.desde, c.respuestas, c.porPuntos), c.hacia)
            << c.desde.fila << "," << c.desde.columna;
    }
}

// Text that is not a number as a whole counts as 0: "12a" does not give 12, and the eleven digits
// of the last case, too large for a 32-bit int, give 0 and not a cut-off value.
TEST(AnswerListChecks, PointsReadAsNumbersWithAnEmptyCellZero) {
    EXPECT_EQ(AnswerListChecks::ValorPuntos(""), 0);
    EXPECT_EQ(AnswerListChecks::ValorPuntos("0042"), 42);
    EXPECT_EQ(AnswerListChecks::ValorPuntos("9999"), 9999);
    EXPECT_EQ(AnswerListChecks::ValorPuntos("12a"), 0);
    EXPECT_EQ(AnswerListChecks::ValorPuntos("99999999999"), 0);
}

}  // namespace
