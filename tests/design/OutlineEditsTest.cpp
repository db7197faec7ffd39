// Deleting and moving pages, questions and groups in the outline: what goes with them, where a drop
// puts them, the orders that stay without gaps, the refusals of a used element, the confirmation and
// the results questions in their order, and a failure part-way that leaves the document as it was.
#include <gtest/gtest.h>

#include <functional>

#include "DesignSurvey.h"
#include "OutlineInvariants.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "design/ModAccionesEsquema.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace ModAccionesEsquema;
using Outcome = MessageBoxOutcome;

// Builds the outline tag of a question from its id and its page's id: Q(57, 12) is "57-12", which
// ElementoDeFila reads back as question 57.
QString Q(int preid, int pagid) {
    return QStringLiteral("%1-%2").arg(preid).arg(pagid);
}

// Gives each test a freshly built survey on disk and the helpers to change it and look at it.
// Delete runs the whole command, with queued answers standing in for the user, while the drag
// tests call Reordenar with row numbers taken from Rows. Results are judged by Layout for the
// order, Broken for the rules of the outline, and Snapshot for proof that a refused or failed
// action left no trace.
class OutlineEditsTest : public ::testing::Test {
  protected:
    QStringList Broken() { return BrokenInvariants(survey.db()); }
    qint64 Count(const QString& sql) { return QueryHelpers::Int64Of(&survey.db(), sql, QStringLiteral("t")); }
    // A fingerprint of everything a delete may touch.
    QString Snapshot() { return OutlineSnapshot(survey.db()); }
    // Gives 0 when the question has no answers, since value() falls back to a default where an
    // index would fail.
    int FirstAnswer(int preid) {
        QList<int> resids;
        Respuestas(&survey.db()).ObtenerRespuestasIDs(preid, resids);
        return resids.value(0);
    }
    // The answers are queued before the command starts and are used in the order of its questions.
    // Pass exactly as many as will be asked; an empty list is for deletes that should be refused
    // before any question. "Name" ends up in the confirmation text and "Design.ovs" in the box
    // titles.
    ResultadoBorrar Delete(const QString& tag, std::initializer_list<Outcome> answers) {
        for (const Outcome outcome : answers) {
            scope.boxes().Answer(outcome);
        }
        return ComandoBorrar({&survey.db(), tag, QStringLiteral("Name"), QStringLiteral("Design.ovs")},
                             scope.boxes());
    }
    // Also empties the list of shown boxes, so a call returns only those since the previous one.
    // Check icons and titles before calling it.
    QStringList Texts() {
        QStringList texts;
        for (const MessageBoxRequest& shown : scope.boxes().shown) {
            texts << shown.text;
        }
        scope.boxes().shown.clear();
        return texts;
    }

    QStringList Layout();
    QStringList Rows();

    // The order of these members matters: the survey needs the folder for its path, and ids needs
    // the survey. Destruction runs backwards, so the survey is gone before its folder.
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Design.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
};

TEST_F(OutlineEditsTest, EachElementGoesWithWhatHangsFromIt) {
    ASSERT_EQ(Broken(), QStringList());
    // Gives the open question a validation, so that deleting its page has a dependent row to take
    // along.
    survey.AddValidation(ids.open, 1, QStringLiteral("1"), QStringLiteral("9"));
    // The numbers are what remains. The first page takes 2 questions and the 3 answers of its
    // choice question: 9 - 2 = 7 and 18 - 3 = 15. A matrix member takes 3 of the matrix's 9
    // answers but leaves the group in place. Deleting both ranking members also removes their
    // group, which leaves 1 group and 18 - 4 = 14 answers.
    struct Case {
        const char* name;
        std::function<QStringList(const DesignSurvey&)> tags;
        int pages, questions, groups, answers;
    } cases[] = {
        // Before: 5 pages, 9 questions, 2 groups; answers 3 + 9 + 2 + 4.
        {"a page of plain questions",
         [](const DesignSurvey& d) { return QStringList{QString::number(d.intro)}; }, 4, 7, 2, 15},
        {"a page with a group", [](const DesignSurvey& d) { return QStringList{QString::number(d.grid)}; }, 4,
         5, 1, 9},
        {"a page without questions",
         [](const DesignSurvey& d) { return QStringList{QString::number(d.empty)}; }, 4, 9, 2, 18},
        {"a question", [](const DesignSurvey& d) { return QStringList{Q(d.choice, d.intro)}; }, 5, 8, 2, 15},
        {"a group member", [](const DesignSurvey& d) { return QStringList{Q(d.matrixFirst + 1, d.grid)}; }, 5,
         8, 2, 15},
        {"a group",
         [](const DesignSurvey& d) { return QStringList{QStringLiteral("matriz%1").arg(d.matrixId)}; }, 5, 6,
         1, 9},
        {"every member in turn",
         [](const DesignSurvey& d) {
             return QStringList{Q(d.rankingFirst + 1, d.rank), Q(d.rankingFirst, d.rank)};
         },
         5, 7, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works inside a savepoint and is undone afterwards, so it starts from the full
        // survey whatever the earlier ones deleted.
        survey.db().Execute(QStringLiteral("savepoint t"));
        for (const QString& tag : c.tags(ids)) {
            // One answer is enough, because without stored results the confirmation is the only
            // question.
            EXPECT_EQ(Delete(tag, {Outcome::Action}), ResultadoBorrar::Borrado) << tag.toStdString();
        }
        EXPECT_EQ(Count(QStringLiteral("select count(*) from pagddatos")), c.pages);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from preddatos")), c.questions);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from predmatriznombre")), c.groups);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from resddatos")), c.answers);
        EXPECT_EQ(Broken(), QStringList());
        // Rolling back to a savepoint leaves it open in SQLite; without the release the next case
        // would nest inside it.
        survey.db().Execute(QStringLiteral("rollback to t; release t"));
    }
}

TEST_F(OutlineEditsTest, AUsedElementIsRefusedWithOneBoxPerUse) {
    const int choiceAnswer = FirstAnswer(ids.choice);
    const int kitchenAnswer = FirstAnswer(ids.matrixFirst + 2);
    // Links elements in several ways: a condition tests an answer of the choice question, a
    // cross-tabulation names the date question, and a filter names an answer of the third matrix
    // member. The condition is also tied to the first page and has the empty page as its target.
    // Chained arg() calls fill the lowest marker left, so their order has to follow %1 to %5.
    ASSERT_TRUE(survey.db().Execute(
        QStringLiteral("insert into regdcondicion (codid, regid, resid) values (1, 1, %1);"
                       "insert into croddatos values (1, 'x', %2, 0);"
                       "insert into filddatos values (1, 'f');"
                       "insert into fildcondicion values (1, 3, '=', '%3');"
                       "insert into regdcondicionpagina (conid, pagid, truepagid) values (1, %4, 0);"
                       "insert into regddatos (regid, conid, truepagid) values (1, 1, %5)")
            .arg(choiceAnswer)
            .arg(ids.date)
            .arg(kitchenAnswer)
            .arg(ids.intro)
            .arg(ids.empty)));
    const QString regla =
        QStringLiteral("Error: You cannot delete this question because it is linked to a condition.");
    const QString cruzada = QStringLiteral(
        "Error: You cannot delete this question because it is linked to a cross-tabulation question.");
    const QString filtro =
        QStringLiteral("Error: You cannot delete this question because it is linked to a filter.");
    const QString paginaRegla =
        QStringLiteral("Error: You cannot delete this page because it is linked to a condition.");
    const QString paginaCruzada = QStringLiteral(
        "Error: You cannot delete this page. Some questions are linked to a cross-tabulation question.");
    const QString paginaFiltro =
        QStringLiteral("Error: You cannot delete this page because it is linked to a filter.");
    const QString before = Snapshot();
    // The boxes are compared in order. The first page gives one box although it is tied to the
    // condition twice, through its question and directly. The matrix page has two kinds of use and
    // gives two boxes, the cross-tabulation before the filter.
    const struct Case {
        QString tag;
        QStringList boxes;
    } cases[] = {
        {Q(ids.choice, ids.intro), {regla}},
        {QString::number(ids.intro), {paginaRegla}},
        {Q(ids.date, ids.grid), {cruzada}},
        // A member that nothing names is judged as its group, whose third member is in a filter.
        {Q(ids.matrixFirst, ids.grid), {filtro}},
        {QStringLiteral("matriz%1").arg(ids.matrixId), {filtro}},
        {QString::number(ids.grid), {paginaCruzada, paginaFiltro}},
        // The target of another page's condition.
        {QString::number(ids.empty), {paginaRegla}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // No answers are queued: a refusal comes before the confirmation, so the boxes listed in
        // the case are the complete set.
        EXPECT_EQ(Delete(c.tag, {}), ResultadoBorrar::Rechazado);
        for (const MessageBoxRequest& shown : scope.boxes().shown) {
            EXPECT_EQ(shown.icon, MessageBoxRequest::Icon::Stop);
            EXPECT_EQ(shown.title, QStringLiteral("Design.ovs"));
        }
        EXPECT_EQ(Texts(), c.boxes);
        EXPECT_EQ(Snapshot(), before);
    }
}

// A received file may number an element 0, which no table's delete takes: the refusal says so
// before anything is asked.
TEST_F(OutlineEditsTest, AnElementTheFileNumbersZeroIsRefusedInWords) {
    // The matrix id is changed in both the group's own table and the one that links its members,
    // so that the group stays whole under the number 0. A single arg() call fills both places
    // marked %3.
    ASSERT_TRUE(survey.db().Execute(
        QStringLiteral(
            "UPDATE pagddatos SET pagid = 0 WHERE pagid = %1; UPDATE preddatos SET preid = 0 WHERE "
            "preid = %2; UPDATE predmatriznombre SET matid = 0 WHERE matid = %3; UPDATE predmatriz "
            "SET matid = 0 WHERE matid = %3")
            .arg(ids.empty)
            .arg(ids.open)
            .arg(ids.matrixId)));
    const QString why = QStringLiteral(
        " The survey file numbers it 0 or below, which Orvenda Survey never does: another program made or "
        "changed the file.");
    // Taken after the renumbering, so the comparison below covers only what the refused delete
    // might change.
    const QString before = Snapshot();
    const struct Case {
        QString tag;
        QString box;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("Error: The page could not be deleted.") + why},
        {Q(0, ids.intro), QStringLiteral("Error: The question could not be deleted.") + why},
        {QStringLiteral("matriz0"), QStringLiteral("Error: Matrix Question could not be deleted.") + why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(Delete(c.tag, {}), ResultadoBorrar::Rechazado);
        // Stops here if the count is wrong, because front() on an empty list is undefined.
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        EXPECT_EQ(scope.boxes().shown.front().icon, MessageBoxRequest::Icon::Stop);
        EXPECT_EQ(scope.boxes().shown.front().title, QStringLiteral("Design.ovs"));
        EXPECT_EQ(Texts(), QStringList{c.box});
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(OutlineEditsTest, ResultsAreAskedAboutLastAndNoKeepsEverything) {
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1);"
                                                   "insert into ovanswers values (1, 1, %1, 0)")
                                        .arg(ids.open)));
    const QString before = Snapshot();
    const QString tag = Q(ids.open, ids.intro);
    const QString confirm = QStringLiteral("Are you sure you want to delete the question \"Name\"?");
    const QString first = ModFuncionesOV::kEncuestaConDataCambioEstructura();
    const QString second = ModFuncionesOV::kEliminarDataSePerdera();
    // Each case says yes once more than the one before and then no, so the delete is cancelled at
    // the confirmation, at the first results question and at the second. The answers match the
    // questions asked, which leaves none queued for the next case.
    const struct Case {
        std::initializer_list<Outcome> answers;
        QStringList boxes;
    } refusals[] = {
        {{Outcome::Other}, {confirm}},
        {{Outcome::Action, Outcome::Other}, {confirm, first}},
        {{Outcome::Action, Outcome::Action, Outcome::Other}, {confirm, first, second}},
    };
    for (const Case& c : refusals) {
        EXPECT_EQ(Delete(tag, c.answers), ResultadoBorrar::Cancelado);
        EXPECT_EQ(Texts(), c.boxes);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(Delete(tag, {Outcome::Action, Outcome::Action, Outcome::Action}), ResultadoBorrar::Borrado);
    EXPECT_EQ(Texts(), (QStringList{confirm, first, second}));
    // The participants' rows go as well as the answers to the deleted question: removing an
    // element from a survey with results discards the results altogether.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovusers")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovanswers")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from preddatos where preid = %1").arg(ids.open)), 0);
    EXPECT_EQ(Broken(), QStringList());
}

TEST_F(OutlineEditsTest, AFailurePartWayChangesNothing) {
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1)")));
    const QString before = Snapshot();
    // The page row refuses to go after its questions and the results went.
    ASSERT_TRUE(survey.db().Execute(QStringLiteral(
        "create temp trigger keep before delete on main.pagddatos begin select raise(abort, 'kept'); end")));
    // Borrar is called directly, below the command with its boxes, so the exception reaches the
    // test. In SQLite raise(abort) undoes only the statement that failed and keeps the
    // transaction, so the questions and results already deleted come back only if Borrar rolls
    // them back itself.
    EXPECT_ANY_THROW(Borrar(&survey.db(), ElementoDeFila(QString::number(ids.grid)), nullptr, true));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(OutlineEditsTest, RenumberingClosesGaps) {
    // Both updates keep the relative order and only open gaps: question orders 1 and 2, for
    // instance, would become 7 and 10.
    ASSERT_TRUE(
        survey.db().Execute(QStringLiteral("update pagddatos set orden = orden * 10;"
                                           "update preddatos set orden = orden * 3 + 4")));
    ReestructurarOrdenes(&survey.db());
    EXPECT_EQ(Broken(), QStringList());
    // Nothing to renumber: no error, no write.
    ReorganizarIndicesPreguntas(&survey.db(), ids.empty);
    ReorganizarIndicesPreguntas(&survey.db(), 9999);
    EXPECT_EQ(Broken(), QStringList());
}

// The survey's pages in order, each with its questions in order, by the fixture's names.
QStringList OutlineEditsTest::Layout() {
    const QHash<int, QString> pages{{ids.intro, "intro"},
                                    {ids.grid, "grid"},
                                    {ids.rank, "rank"},
                                    {ids.empty, "empty"},
                                    {ids.final, "final"}};
    const QHash<int, QString> questions{
        {ids.open, "open"},          {ids.choice, "choice"},      {ids.matrixFirst, "m1"},
        {ids.matrixFirst + 1, "m2"}, {ids.matrixFirst + 2, "m3"}, {ids.date, "date"},
        {ids.check, "check"},        {ids.rankingFirst, "r1"},    {ids.rankingFirst + 1, "r2"}};
    QStringList layout;
    // The left join keeps a page without questions as one row with a null question, which yields
    // "empty:" with nothing after it. Sorting by page order first keeps a page's rows together,
    // and the loop relies on that to start a new entry only when the page id changes.
    auto rows = survey.db().Select(
        QStringLiteral("select p.pagid, q.preid from pagddatos p left join preddatos q on q.pagid = p.pagid "
                       "order by p.orden, q.orden"));
    // No page has this id, so the first row starts an entry and last() below has something to
    // append to.
    int current = -1;
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        const int pagid = static_cast<int>(rows->Column(0).IntegerValue());
        if (pagid != current) {
            layout << pages.value(pagid) + QLatin1Char(':');
            current = pagid;
        }
        if (!rows->Column(1).IsNull()) {
            layout.last() +=
                QLatin1Char(' ') + questions.value(static_cast<int>(rows->Column(1).IntegerValue()));
        }
    }
    return layout;
}

// The outline with every page and group open.
QStringList OutlineEditsTest::Rows() {
    // The positions in this list are the row numbers used by the drag tests: 0 is the first page,
    // 3 the matrix page, 4 its group row, 5 to 7 the members, 8 the date question, 11 the ranking
    // group, 14 the empty page and 15 the final one. It shows the survey as built and does not
    // follow a move, so inserting a row here shifts the numbers in those tests.
    return {QString::number(ids.intro),
            Q(ids.open, ids.intro),
            Q(ids.choice, ids.intro),
            QString::number(ids.grid),
            QStringLiteral("matriz%1").arg(ids.matrixId),
            Q(ids.matrixFirst, ids.grid),
            Q(ids.matrixFirst + 1, ids.grid),
            Q(ids.matrixFirst + 2, ids.grid),
            Q(ids.date, ids.grid),
            QString::number(ids.rank),
            Q(ids.check, ids.rank),
            QStringLiteral("matriz%1").arg(ids.rankingId),
            Q(ids.rankingFirst, ids.rank),
            Q(ids.rankingFirst + 1, ids.rank),
            QString::number(ids.empty),
            QString::number(ids.final)};
}

TEST_F(OutlineEditsTest, DragCases) {
    const QStringList start{"intro: open choice", "grid: m1 m2 m3 date", "rank: check r1 r2",
                            "empty:", "final:"};
    ASSERT_EQ(Layout(), start);
    // An element dragged down lands after its target and one dragged up lands before it. From 1 to
    // 8 puts the open question after the date; from 8 to 4 puts the date before the matrix. Groups
    // stay whole: a drop on another group's member goes past that group, and a member leaving its
    // own takes the others along. Only a page can go to row 0, as a question has no page above it
    // to belong to.
    const struct Case {
        const char* name;
        int from, to;
        QStringList layout;
    } cases[] = {
        {"a page down onto the next",
         0,
         3,
         {"grid: m1 m2 m3 date", "intro: open choice", "rank: check r1 r2", "empty:", "final:"}},
        {"a page down onto a question of the next",
         0,
         8,
         {"grid: m1 m2 m3 date", "intro: open choice", "rank: check r1 r2", "empty:", "final:"}},
        {"a page up onto the first",
         14,
         0,
         {"empty:", "intro: open choice", "grid: m1 m2 m3 date", "rank: check r1 r2", "final:"}},
        {"a question across pages",
         1,
         8,
         {"intro: choice", "grid: m1 m2 m3 date open", "rank: check r1 r2", "empty:", "final:"}},
        {"a member onto the first of its group",
         7,
         5,
         {"intro: open choice", "grid: m3 m1 m2 date", "rank: check r1 r2", "empty:", "final:"}},
        {"a member onto the last of its group",
         5,
         7,
         {"intro: open choice", "grid: m2 m3 m1 date", "rank: check r1 r2", "empty:", "final:"}},
        {"a member onto its own group row", 6, 4, start},
        {"a member out of its group takes the group",
         5,
         10,
         {"intro: open choice", "grid: date", "rank: check m1 m2 m3 r1 r2", "empty:", "final:"}},
        {"onto a group row from above: after it",
         1,
         11,
         {"intro: choice", "grid: m1 m2 m3 date", "rank: check r1 r2 open", "empty:", "final:"}},
        {"onto a group row from below: before it",
         8,
         4,
         {"intro: open choice", "grid: date m1 m2 m3", "rank: check r1 r2", "empty:", "final:"}},
        {"onto another group's member: after the group",
         1,
         6,
         {"intro: choice", "grid: m1 m2 m3 open date", "rank: check r1 r2", "empty:", "final:"}},
        {"a group row to another page",
         11,
         2,
         {"intro: open r1 r2 choice", "grid: m1 m2 m3 date", "rank: check", "empty:", "final:"}},
        {"a question to row 0", 2, 0, start},
        {"a group to row 0", 4, 0, start},
        {"onto itself", 2, 2, start},
        {"below row 0", 2, -1, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        survey.db().Execute(QStringLiteral("savepoint t"));
        const OutcomeWith<Reordenado> result =
            Reordenar(&survey.db(), Rows(), c.from, c.to, QStringLiteral("Design.ovs"));
        // Drags that change nothing, such as a row dropped on itself, are also silent: they give
        // no message, just the starting layout.
        EXPECT_TRUE(result.messages.isEmpty());
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Broken(), QStringList());
        survey.db().Execute(QStringLiteral("rollback to t; release t"));
    }
}

TEST_F(OutlineEditsTest, ADragIsRefusedForAConditionOrTheResultsQuestion) {
    // The tested answer belongs to the second matrix member, which is row 6; row 4 is the group
    // that contains it.
    ASSERT_TRUE(survey.db().Execute(
        QStringLiteral("insert into regdcondicion (codid, regid, resid) values (1, 1, %1)")
            .arg(FirstAnswer(ids.matrixFirst + 1))));
    const QString before = Snapshot();
    // The member whose answer a condition tests, and its group row, stay.
    for (const int from : {6, 4}) {
        const OutcomeWith<Reordenado> result =
            Reordenar(&survey.db(), Rows(), from, 10, QStringLiteral("Design.ovs"));
        ASSERT_EQ(result.messages.size(), 1);
        // The refusal is returned as a note for the caller to show, and Written() is false, so the
        // caller can tell that nothing was stored.
        EXPECT_EQ(result.messages.at(0).text, kMensajePreguntaConreglaNoPuedeMoverse());
        EXPECT_EQ(result.messages.at(0).flags, ModMensajes::kNoteIcon);
        EXPECT_FALSE(result.Written());
        EXPECT_EQ(Snapshot(), before);
    }
    // Another member, whose own answers no condition tests, moves the whole group.
    EXPECT_TRUE(Reordenar(&survey.db(), Rows(), 5, 10, QStringLiteral("Design.ovs")).messages.isEmpty());
    EXPECT_NE(Snapshot(), before);
    EXPECT_EQ(Broken(), QStringList());
}

TEST_F(OutlineEditsTest, NoToTheResultsQuestionMovesNothing) {
    const QString before = Snapshot();
    int asked = 0;
    // The comma expression counts the question and then answers no. The same move, 0 to 3,
    // succeeds in the drag cases, so the answer alone stops it here. The count of 1 also rules out
    // asking twice.
    const OutcomeWith<Reordenado> result = Reordenar(&survey.db(), Rows(), 0, 3, QStringLiteral("Design.ovs"),
                                                     nullptr, [&] { return ++asked, false; });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(result.Written());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(OutlineEditsTest, ACollapsedGroupIsOpenedForTheMove) {
    QStringList rows = Rows();
    // Removing index 5 three times takes out the three members, because the next one slides into
    // the gap each time. The date question moves up from row 8 to row 5, directly below the group
    // row at 4.
    rows.removeAt(5);
    rows.removeAt(5);
    rows.removeAt(5);  // the matrix group's rows folded
    // The date question dropped on the folded group row from below goes before the group.
    const OutcomeWith<Reordenado> result = Reordenar(&survey.db(), rows, 5, 4, QStringLiteral("Design.ovs"));
    // The result names the folded group, so that the caller can open it in the outline. The layout
    // is the same as for the drag from 8 to 4 with the group open.
    EXPECT_EQ(result.value.gruposAbiertos, QStringList{QStringLiteral("matriz%1").arg(ids.matrixId)});
    EXPECT_EQ(Layout(), (QStringList{"intro: open choice", "grid: date m1 m2 m3", "rank: check r1 r2",
                                     "empty:", "final:"}));
    EXPECT_EQ(Broken(), QStringList());
}

TEST_F(OutlineEditsTest, NoQuestionLandsOnTheFinalPage) {
    // Questions and groups are refused at row 15, the final page, while a page may be dropped
    // there. Row 14 is the empty page and accepts a question. Row 16 lies past the end of the list
    // and counts as the final page.
    const struct {
        int from, to;
        bool refused;
    } cases[] = {{2, 15, true}, {4, 15, true}, {0, 15, false}, {2, 14, false}, {8, 16, true}};
    for (const auto& c : cases) {
        // The target comes before the source in this call, the reverse of Reordenar.
        EXPECT_EQ(VerificarPaginaFinal(&survey.db(), Rows(), c.to, c.from), c.refused)
            << c.from << "->" << c.to;
    }
}

TEST(OutlineDeleteTags, RowKinds) {
    using Clase = Elemento::Clase;
    // A bare number is a page, a number before a dash is a question, and the "matriz" prefix marks
    // a group. Text that fits none of these gives Ninguno with id 0, so the id alone cannot tell
    // an unreadable tag from an element numbered 0; the class has to be checked too.
    const struct {
        const char* tag;
        Clase clase;
        int id;
    } cases[] = {{"12", Clase::Pagina, 12}, {"57-12", Clase::Pregunta, 57}, {"matriz3", Clase::Grupo, 3},
                 {"", Clase::Ninguno, 0},   {"x", Clase::Ninguno, 0},       {"matrizx", Clase::Ninguno, 0}};
    for (const auto& c : cases) {
        const Elemento e = ElementoDeFila(QString::fromUtf8(c.tag));
        EXPECT_EQ(e.clase, c.clase) << c.tag;
        EXPECT_EQ(e.id, c.id) << c.tag;
    }
}

}  // namespace
