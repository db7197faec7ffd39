// The Discard Users and Survey Info windows in a real survey window, offscreen: discarding takes
// respondents out of every count and every filter as reference SQL computes them, all at once or
// not at all; "OK/Update Database" with a download that does not complete keeps the results; the
// chart an update shows is drawn at its canvas's size; Survey Info shows what reference queries
// give.
#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

#include "WindowFixture.h"
#include "analysis/GetFileJob.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winEstadisticas.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/SortableListbox.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"
#include "document/ParametrosDataBase.h"
#include "document/Respuestas.h"
#include "support/ScriptedHttpServer.h"

namespace {

using namespace DocumentWindowRules;

// The answer counts as they follow from the answer rows.
const char kCountsReference[] =
    "SELECT resid || ':' || count(*) FROM ovanswers WHERE resid > 0 GROUP BY resid ORDER BY resid";
// Only counts above zero are read, because the reference query groups existing answer rows and so
// has no line for an option nobody chose. A stored zero therefore does not make the two lists
// differ.
const char kCountsStored[] =
    "SELECT resid || ':' || cantidad FROM resdresumen WHERE cantidad > 0 ORDER BY resid";

// Each test starts with OpenSurvey, which writes the respondents into the file before the window
// opens it, then builds the filter and the stored counts through the window's own database. It
// sets filid, which Filtered needs, so Filtered means nothing before it.
class DiscardAndSurveyInfoTest : public SurveyWindowTest {
  protected:
    // Four respondents who answered, a fifth without answers, and a discard entry for a
    // respondent no longer held; with a filter of everyone, its tables built.
    winPrincipal* OpenSurvey() {
        const QString path = MakeSurvey(QStringLiteral("Poll.ovs"));
        LengthenFirstPage(path, 1);
        // The view numbers the options by resid, and it is temporary so that it does not stay in
        // the document. Respondents 1 and 3 choose option 1, respondent 2 option 2 and respondent
        // 4 option 3, so the counts are 2, 1 and 1. Answers 5, 6 and 7 have resid 0 and carry the
        // open texts of respondents 4, 1 and 2; the text of respondent 1 is empty. With fewer than
        // three options the join would drop rows.
        ExecuteOn(
            path,
            "INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (1, 'a', '2024-03-01 09:00:00'), "
            "(2, 'b', '2024-03-02 10:00:00'), (3, 'c', '2024-03-03 11:00:00'), (4, 'd', '2024-03-04 "
            "12:00:00'), "
            "(10, 'e', '2024-03-05 13:00:00');"
            "CREATE TEMP VIEW options AS SELECT preid, resid, row_number() OVER (ORDER BY resid) AS n "
            "FROM resddatos;"
            "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT a.sreid, a.susid, o.preid, o.resid "
            "FROM (SELECT 1 AS sreid, 1 AS susid, 1 AS n UNION ALL SELECT 2, 2, 2 UNION ALL SELECT 3, 3, 1 "
            "UNION ALL SELECT 4, 4, 3) a JOIN options o ON o.n = a.n;"
            "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (5, 4, 20, 0), (6, 1, 20, 0), "
            "(7, 2, 20, 0);"
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (1, 5, 'Hello'), (2, 6, ''), (3, 7, "
            "'x');"
            "INSERT INTO usuddescartados (susid, nota) VALUES (9, 'gone')");
        winPrincipal* window = Open(path);
        // The tests assert on the pointer themselves, since a fatal assertion cannot be used in a
        // function that returns a value.
        if (window == nullptr) {
            return nullptr;
        }
        Filtros filtros(window->DBLite());
        // A filter without conditions lets everybody through, so its answers table should follow
        // the main one whenever respondents are discarded or come back.
        filid = filtros.Insertar("Everyone", {}, {}, {});
        EXPECT_GT(filid, 0);
        filtros.LlenarResumenRespuesta(filid);
        // This fills resdresumen, the counts over all respondents, where the call above fills the
        // tables of the one filter.
        Respuestas(window->DBLite()).LlenarResumenRespuesta();
        // Saving last clears the unsaved state that the preparation left, so a test can tell
        // whether its own action changed the document.
        window->Guardar();
        return window;
    }
    QString Filtered(winPrincipal* window) {
        // Each filter has its own answers table, named by its id. Reading it directly shows
        // whether that table was rebuilt, which the main table cannot tell.
        return Rows(*window->DBLite(),
                    QStringLiteral("SELECT DISTINCT susid FROM ovanswers_%1 ORDER BY susid").arg(filid))
            .join(',');
    }
    static QStringList Column(QTreeWidget* list, int column) {
        QStringList cells;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            cells << list->topLevelItem(row)->text(column);
        }
        return cells;
    }
    // Finds the row by the respondent's id in column 1, since row numbers and ids differ:
    // respondent 10 is in row 4. A null note, the default, leaves the note cell as it is, while ""
    // is empty but not null and so overwrites it.
    static void Check(winDescartarUsusarios* dialog, const QString& susid, bool checked,
                      const QString& note = {}) {
        SortableListbox* list = dialog->lbUsuarios();
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->Cell(row, 1) == susid) {
                list->SetCellCheck(row, 0, checked);
                if (!note.isNull()) {
                    list->SetCell(row, dialog->ColumnaNota(), note);
                }
                return;
            }
        }
        // Without this failure a missing row would leave the list untouched and the test would go
        // on with a discard that was never ticked.
        ADD_FAILURE() << "no row " << susid.toStdString();
    }
    // Zero until OpenSurvey has inserted the filter; ids of stored filters are above zero.
    int filid = 0;
};

// The same ticks are submitted twice, first with a trigger that makes one delete fail and then
// without it. The first click must change nothing and the second must change every table together.
// The window is then opened again to read back what was stored.
TEST_F(DiscardAndSurveyInfoTest, DiscardingTakesRespondentsOutOfEveryCountAndFilterAtOnce) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    Item(MenuItem::BaseDatosDescartarUsuarios)->trigger();
    auto* dialog = window->findChild<winDescartarUsusarios*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    SortableListbox* list = dialog->lbUsuarios();
    // Not by invitation: three columns; the entry of a respondent no longer held is not listed.
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(dialog->ColumnaNota(), 2);
    // The order is numeric, as text 10 would come right after 1. Respondent 10 is listed although
    // no answer belongs to it.
    EXPECT_EQ(Column(list, 1), (QStringList{"1", "2", "3", "4", "10"}));
    // Opened from the menu no respondent is asked for, so no row is selected, unlike the opening
    // from a search hit further down.
    EXPECT_EQ(list->ListIndex(), -1);

    // A failure half-way (the third respondent's answers cannot go) leaves everything as it was.
    ASSERT_TRUE(window->DBLite()->Execute(
        "CREATE TEMP TRIGGER keep3 BEFORE DELETE ON ovanswers WHEN old.susid = 3 BEGIN SELECT RAISE(ABORT, "
        "'locked'); END"));
    const QString answersBefore =
        Rows(*window->DBLite(), "SELECT sreid FROM ovanswers ORDER BY sreid").join(',');
    const QString countsBefore = Rows(*window->DBLite(), kCountsStored).join(',');
    // The stored counts must agree with the answers before the discard too, or agreement
    // afterwards would prove little. The check for three entries keeps two empty lists from
    // passing as equal.
    ASSERT_EQ(countsBefore, Rows(*window->DBLite(), kCountsReference).join(','));
    ASSERT_EQ(countsBefore.count(':'), 3);
    // The note holds both kinds of quotes, so it comes back unchanged only if it is not pasted raw
    // into an SQL text.
    Check(dialog, "1", true, "it's \"odd\"");
    Check(dialog, "2", true, "");
    Check(dialog, "3", true, "");
    dialog->pbAceptar()->click();
    EXPECT_EQ(BoxTexts().size(), 1);
    // The window stays open after the failure and keeps its ticks and notes, which the second
    // click below relies on.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT sreid FROM ovanswers ORDER BY sreid").join(','), answersBefore);
    EXPECT_EQ(Rows(*window->DBLite(), kCountsStored).join(','), countsBefore);
    // The old entry of respondent 9 is still there, so the rewriting of the discard list was
    // undone along with the deletes.
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT susid || nota FROM usuddescartados"), QStringList{"9gone"});
    EXPECT_FALSE(window->NecesitaGuardar());
    ASSERT_TRUE(window->DBLite()->Execute("DROP TRIGGER keep3"));

    dialog->pbAceptar()->click();
    // Reading the box texts also empties them, so the message of the failed attempt is not seen
    // again here.
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT DISTINCT susid FROM ovanswers ORDER BY susid"),
              QStringList{"4"});
    // The text left is the one of answer 5, which belongs to respondent 4. Texts hang on answers
    // and have no respondent of their own, so they must go with their answer.
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT count(*) FROM ovextras"), QStringList{"1"});
    EXPECT_EQ(Rows(*window->DBLite(), kCountsStored), Rows(*window->DBLite(), kCountsReference));
    // Only the option chosen by respondent 4 still has a count; the other two fell to zero and
    // drop out of the query.
    EXPECT_EQ(Rows(*window->DBLite(), kCountsStored).size(), 1);
    EXPECT_EQ(Filtered(window), "4");
    // The entry of respondent 9 has gone: the stored list becomes what is ticked in the window,
    // and 9 had no row there.
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT susid || '|' || nota FROM usuddescartados ORDER BY susid"),
              (QStringList{"1|it's \"odd\"", "2|", "3|"}));
    // The closed window is destroyed only when the event loop runs, so without this wait findChild
    // could still return it.
    QTest::qWait(10);
    EXPECT_EQ(window->findChild<winDescartarUsusarios*>(), nullptr);

    // Opened from a search hit, the respondent's row is selected and the list shows the discards.
    dialog = winDescartarUsusarios::MenuDescartarUsuarios(
        *window, *static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis)), 2);
    ASSERT_NE(dialog, nullptr);
    list = dialog->lbUsuarios();
    EXPECT_EQ(list->Cell(list->ListIndex(), 1), "2");
    // The notes follow the row order 1, 2, 3, 4, 10. Those of 2 and 3 were stored empty, so the
    // tick and not the note tells a discarded respondent from one that is kept.
    EXPECT_EQ(Column(list, 2), (QStringList{"it's \"odd\"", "", "", "", ""}));
    EXPECT_TRUE(list->CellCheck(0, 0));
    EXPECT_FALSE(list->CellCheck(3, 0));
    dialog->pbCancelar()->click();
}

// "OK/Update Database": the discards are stored, and a download that does not complete keeps
// every result the document held.
TEST_F(DiscardAndSurveyInfoTest, OkAndUpdateWithADownloadThatDoesNotCompleteKeepsTheResults) {
    // The server takes the request and never replies, which holds the download open until the test
    // cancels it.
    ScriptedHttpServer server([](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.action = ScriptedAnswer::Action::Hang;
        return answer;
    });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    ParametrosDataBase settings(window->DBLite());
    ASSERT_GE(settings.InsertarConexionSQLiteOriginal("answers.db"), 1);
    settings.InsertarConexionHTTP(server.Url(), "ann", "secret", 1);
    window->CambiarVista(kAnalisis);
    auto* dialog = winDescartarUsusarios::MenuDescartarUsuarios(
        *window, *static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis)), 0);
    Check(dialog, "2", true, "test");
    // No: nothing stored, the window stays.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    dialog->pbAceptarActualizar()->click();
    // The box answer is set before the click because the question is asked and answered inside it.
    // After a No, the discard list still holds just respondent 9.
    EXPECT_EQ(BoxTexts(), QStringList{winDescartarUsusarios::kBorrarActualizar()});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT susid FROM usuddescartados"), QStringList{"9"});

    scope.boxes().Answer(MessageBoxOutcome::Action);
    dialog->pbAceptarActualizar()->click();
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_FALSE(dialog->isVisible());
    const QString after = Rows(*window->DBLite(), "SELECT sreid FROM ovanswers ORDER BY sreid").join(',');
    // Answers 2 and 7 were those of respondent 2. The discard is done before the update window
    // starts anything, so this list, and not the full one, is what a cancelled download must give
    // back.
    EXPECT_EQ(after, "1,3,4,5,6");
    auto* update = window->findChild<winParametrosBaseDatosAnalyzer*>();
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isVisible());
    update->pbAceptar()->click();
    // The results are already emptied while the download runs. The comparison after the cancel
    // therefore shows that they were put back, not that they were never touched.
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovanswers"), "0");
    // Cancelling before the request has arrived would test a download that had not begun, so the
    // test waits for the server to see it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, kEventLimitMs));
    update->pbCancelar()->click();
    // The job ends some time after the click on Cancel; until TargetJob is null the tables may
    // still be in their state during the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->TargetJob() == nullptr; }, kEventLimitMs));
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT sreid FROM ovanswers ORDER BY sreid").join(','), after);
    // Discarding removes answers but not the respondents, so all five are still in ovusers,
    // respondent 2 included.
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT count(*) FROM ovusers"), QStringList{"5"});
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT susid || nota FROM usuddescartados"), QStringList{"2test"});
    // A cancelled run leaves the update window open, whereas a completed one closes it by itself.
    update->close();
}

// Delete Database empties the results and makes no filter current; the discards, the invitees and
// the filters stay.
TEST_F(DiscardAndSurveyInfoTest, DeleteDatabaseKeepsDiscardsInviteesAndFiltersAndDropsTheCurrentFilter) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(
        window->DBLite()->Execute("INSERT INTO ovinvitations (sinid, username, susid) VALUES (1, 'Ann', 1)"));
    window->CambiarVista(kAnalisis);
    auto* section = static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    // The filter is made the current one first, otherwise a current filter of 0 after the deletion
    // would show nothing.
    window->EjecutarItem(MenuItem::MenuSeleccionarFiltro, filid);
    ASSERT_EQ(section->FiltroActual(), filid);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::BaseDatosBorrar)->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{BotonesToolbarAnalisis::kQuiereBorrarData()});
    EXPECT_EQ(section->FiltroActual(), 0);
    // Counts cannot be negative, so a sum of zero proves that all four tables are empty.
    EXPECT_EQ(Scalar(*window->DBLite(),
                     "SELECT (SELECT count(*) FROM ovusers) + (SELECT count(*) FROM ovanswers) + "
                     "(SELECT count(*) FROM ovextras) + (SELECT count(*) FROM resdresumen)"),
              "0");
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM usuddescartados"), "1");
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovinvitations"), "1");
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM filddatos"), "1");
    EXPECT_TRUE(window->NecesitaGuardar());
}

// The survey script as the generated one answers the download, holding the respondents, answers
// and open texts given, each as its reply line.
class HeldResults {
  public:
    QStringList users;    // susid|ipaddress|hash|cookie|date
    QStringList answers;  // sreid|susid|preid|resid
    QStringList extras;   // sraid|sreid|text

    // Replies to one command with the records whose respondent lies between at1 and at2, both
    // included. A missing at1 reads as 0 and a missing at2 means up to the largest id, so a
    // request without bounds gets everything. An unknown command gets a well-formed reply without
    // records.
    ScriptedAnswer Answer(const SeenRequest& request) const {
        const QUrlQuery query(QUrl(QString::fromUtf8(request.path)).query());
        const QString command = query.queryItemValue("ovacmd");
        int largest = 0;
        for (const QString& user : users) {
            // Compared as numbers, since as text "10" would be smaller than "4". Without users the
            // result stays 0.
            largest = std::max(largest, user.section('|', 0, 0).toInt());
        }
        const int at1 = query.queryItemValue("at1").toInt();
        const int at2 = query.hasQueryItem("at2") ? query.queryItemValue("at2").toInt() : largest;
        const auto inRange = [&](int susid) { return susid >= at1 && susid <= at2; };
        QStringList records;
        if (command == "ovusersmax") {
            records << QString::number(largest);
        } else if (command == "getovusers") {
            for (const QString& user : users) {
                if (inRange(user.section('|', 0, 0).toInt())) {
                    records << user;
                }
            }
        } else if (command == "getovanswers") {
            for (const QString& row : answers) {
                if (inRange(row.section('|', 1, 1).toInt())) {
                    records << row;
                }
            }
        } else if (command == "getovextras") {
            // A text names its answer but not its respondent, so the range is tested through the
            // answer. For "1|5|Hello" that is answer 5 of respondent 4, and the text is sent if 4
            // is in range.
            for (const QString& text : extras) {
                for (const QString& row : answers) {
                    if (row.section('|', 0, 0) == text.section('|', 1, 1) &&
                        inRange(row.section('|', 1, 1).toInt())) {
                        records << text;
                    }
                }
            }
        }
        ScriptedAnswer answer;
        // L gives the number of record lines that follow, so it has to be taken from the list and
        // not fixed.
        answer.body = "OVA=002001000;S=0;L=" + QByteArray::number(records.size()) + ";R=0\n";
        for (const QString& record : records) {
            answer.body += record.toUtf8() + "\n";
        }
        return answer;
    }
};

// A respondent taken off the list gets its answers back from the server through "OK/Update
// Database"; one still on it stays without them.
TEST_F(DiscardAndSurveyInfoTest, UntickingOneAndUpdatingBringsItsAnswersBack) {
    // Declared before the server, whose handler keeps a reference to it, so that it is destroyed
    // after the server. It may be filled later because no request comes before the update starts.
    HeldResults held;
    ScriptedHttpServer server([&held](const SeenRequest& request) { return held.Answer(request); });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database& db = *window->DBLite();
    // The server's copy is taken before anything is discarded, so it still has the answers that
    // the document is about to lose. The letters h and c merely fill the hash and cookie fields.
    held.users =
        Rows(db, "SELECT susid || '|' || ipaddress || '|h|c|' || answerdate FROM ovusers ORDER BY susid");
    held.answers = Rows(
        db, "SELECT sreid || '|' || susid || '|' || preid || '|' || resid FROM ovanswers ORDER BY sreid");
    held.extras = Rows(db, "SELECT sraid || '|' || sreid || '|' || extraanswer FROM ovextras ORDER BY sraid");
    const QStringList everyAnswer = Rows(db, "SELECT sreid FROM ovanswers ORDER BY sreid");
    // The old row is deleted first so that a single access key is stored, whether or not the
    // survey already had one.
    ASSERT_TRUE(db.Execute("DELETE FROM verdcontrol WHERE descripcion = 'accesskey'"));
    ASSERT_TRUE(
        db.Execute("INSERT INTO verdcontrol (descripcion, valor) VALUES ('accesskey', "
                   "'0123456789abcdef0123456789abcdef')"));
    ParametrosDataBase settings(&db);
    ASSERT_GE(settings.InsertarConexionSQLiteOriginal("answers.db"), 1);
    settings.InsertarConexionHTTP(server.Url(), "", "", 1);
    window->CambiarVista(kAnalisis);

    auto* dialog = winDescartarUsusarios::MenuDescartarUsuarios(
        *window, *static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis)), 0);
    Check(dialog, "2", true, "late");
    Check(dialog, "3", true, "twice");
    dialog->pbAceptar()->click();
    ASSERT_EQ(Rows(db, "SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), (QStringList{"1", "4"}));
    QTest::qWait(10);

    dialog = winDescartarUsusarios::MenuDescartarUsuarios(
        *window, *static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis)), 0);
    // Only respondent 2 is unticked. Respondent 3 keeps the tick and the note that the window
    // loaded from the first discard.
    Check(dialog, "2", false);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    dialog->pbAceptarActualizar()->click();
    auto* update = window->findChild<winParametrosBaseDatosAnalyzer*>();
    ASSERT_NE(update, nullptr);
    update->pbAceptar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->TargetJob() == nullptr; }, kEventLimitMs));
    // The result must be read before the wait below: a completed run closes the update window, and
    // the pointer is not valid once the event loop has destroyed it.
    EXPECT_EQ(update->UltimoResultado().code, GetFileJob::kActualizado)
        << update->UltimoResultado().Text().toStdString();
    QTest::qWait(20);
    EXPECT_EQ(window->findChild<winParametrosBaseDatosAnalyzer*>(), nullptr) << "a completed run closes it";
    // The server sends the answers of respondent 3 as well, so their absence shows that the
    // discard list is applied to what was downloaded.
    EXPECT_EQ(Rows(db, "SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(Rows(db, "SELECT susid || nota FROM usuddescartados"), QStringList{"3twice"});
    EXPECT_EQ(Rows(db, kCountsStored), Rows(db, kCountsReference));
    EXPECT_EQ(Filtered(window), "1,2,4");
    EXPECT_EQ(Rows(db, "SELECT count(*) FROM ovusers"), QStringList{"5"});
    // Six of the seven answers are back; the missing one is answer 3, the only one of respondent
    // 3.
    EXPECT_LT(Rows(db, "SELECT sreid FROM ovanswers").size(), everyAnswer.size());
}

// The question chart that the end of an update shows is drawn at its canvas's size, though its
// page was hidden while the window grew (the page preview on show meanwhile).
TEST_F(DiscardAndSurveyInfoTest, TheChartAnUpdateShowsIsDrawnAtItsCanvasSize) {
    HeldResults held;
    ScriptedHttpServer server([&held](const SeenRequest& request) { return held.Answer(request); });
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database& db = *window->DBLite();
    held.users =
        Rows(db, "SELECT susid || '|' || ipaddress || '|h|c|' || answerdate FROM ovusers ORDER BY susid");
    held.answers = Rows(
        db, "SELECT sreid || '|' || susid || '|' || preid || '|' || resid FROM ovanswers ORDER BY sreid");
    // One respondent more on the server, who chose what the first one did.
    held.users << "11|f|h|c|2024-03-06 14:00:00";
    // Everything from the third field of the first answer is copied, giving "8|11|" followed by
    // its question and option. Answer 8 and respondent 11 are ids the document does not use yet.
    held.answers << "8|11|" + held.answers.first().section('|', 2);
    ParametrosDataBase settings(&db);
    ASSERT_GE(settings.InsertarConexionSQLiteOriginal("answers.db"), 1);
    settings.InsertarConexionHTTP(server.Url(), "", "", 1);
    window->resize(800, 620);
    window->CambiarVista(kAnalisis);
    auto* section = static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
    clsListBoxIndice& outline = section->lbEsquema();
    int page = -1;
    int question = -1;
    // Going from the last row to the first, each match overwrites the one before, so both
    // variables end at the topmost row of their kind. A tag with a dash marks a question, one
    // without it a page.
    for (int row = outline.ListCount() - 1; row >= 0; --row) {
        (outline.Tag(row).contains('-') ? question : page) = row;
    }
    ASSERT_GE(page, 0);
    ASSERT_GE(question, 0);
    // Selecting a page row brings up the preview and hides the question page, so the resize below
    // happens while the chart's canvas is not on show.
    outline.SetListIndex(page);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaVistaPrevia);
    window->resize(1100, 820);
    QTest::qWait(300);
    // The row the update's end shows, as whoever wants a row shown stores it.
    section->UltimoIndicePregunta = question;

    auto* update = winParametrosBaseDatosAnalyzer::MenuActualizarData(*window);
    ASSERT_NE(update, nullptr);
    update->pbAceptar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->TargetJob() == nullptr; }, kEventLimitMs));
    EXPECT_EQ(update->UltimoResultado().code, GetFileJob::kActualizado)
        << update->UltimoResultado().Text().toStdString();
    QTest::qWait(20);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM ovanswers WHERE susid = 11"), "1");
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    const ChartCanvas& canvas = section->paginaPregunta().cvChart();
    ASSERT_FALSE(canvas.Picture().isNull());
    // A canvas still at its small initial size would match a picture of that same size, so its
    // growth with the window is checked on its own.
    EXPECT_GT(canvas.width(), 500);
    // The picture is measured in device pixels and the canvas in logical ones, hence the factor;
    // at a ratio of 2 a canvas 600 wide needs a picture 1200 wide.
    EXPECT_EQ(canvas.Picture().size(), canvas.size() * canvas.devicePixelRatioF());
}

// The window is read twice from the same results, with the settings off and then on, so a row that
// differs between the two does so because of a setting.
TEST_F(DiscardAndSurveyInfoTest, SurveyInfoShowsWhatReferenceQueriesGive) {
    winPrincipal* window = OpenSurvey();
    ASSERT_NE(window, nullptr);
    Database& db = *window->DBLite();
    // Deleting before inserting leaves one row for the key, so the second round replaces the
    // values of the first instead of adding to them.
    const auto setting = [&db](const QString& key, const QString& value) {
        ASSERT_TRUE(db.Execute("DELETE FROM encdatributo WHERE descripcion = ?", {key}));
        ASSERT_TRUE(db.Execute("INSERT INTO encdatributo (descripcion, valor) VALUES (?, ?)", {key, value}));
    };
    ASSERT_TRUE(
        db.Execute("INSERT INTO ovinvitations (sinid, username, susid) VALUES (1, 'Ann', 1), (2, 'Bob', 0)"));
    ASSERT_TRUE(db.Execute("INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'a', 10, 20)"));

    // Opens the window from the menu, turns each row into "name=value", closes it and waits until
    // the survey window is active, so that it can be called again. Without a window it returns an
    // empty list and the size check in the caller stops the test.
    const auto open = [&] {
        QAction* item = Item(MenuItem::VistaEstadisticas);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        auto* info = window->findChild<winEstadisticas*>();
        EXPECT_NE(info, nullptr);
        QStringList rows;
        if (info != nullptr) {
            EXPECT_EQ(info->windowTitle(), "Survey Info");
            for (int row = 0; row < info->lbEstadisticas()->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = info->lbEstadisticas()->topLevelItem(row);
                rows << item->text(0) + "=" + item->text(1);
                // Every other row tinted, from the first.
                EXPECT_EQ(item->background(1).style() != Qt::NoBrush, row % 2 == 0) << row;
            }
            info->pbOK()->click();
            QTest::qWait(10);
            // The survey window is the active one again, as it is once a modal window has gone.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return rows;
    };
    // With the invitation, date and other settings off.
    for (const char* key : {"invitacion", "filtrofecha", "filtroip", "filtrocookie", "cuestionario"}) {
        setting(key, "False");
    }
    const QStringList off = open();
    ASSERT_EQ(off.size(), 18);
    // Takes all that follows the first equals sign, so a value containing one stays whole. A row
    // that does not exist gives an empty text and no crash.
    const auto value = [](const QStringList& rows, int row) { return rows.value(row).section('=', 1); };
    EXPECT_EQ(value(off, 0), Scalar(db, "SELECT count(DISTINCT susid) FROM ovanswers"));
    EXPECT_EQ(value(off, 0), "4");
    EXPECT_EQ(value(off, 1), Scalar(db, "SELECT count(*) FROM usuddescartados"));
    EXPECT_EQ(value(off, 2), Scalar(db, "SELECT count(*) FROM ovanswers WHERE resid > 0"));
    EXPECT_EQ(value(off, 3), Scalar(db, "SELECT count(*) FROM ovextras WHERE extraanswer <> ''"));
    // Of the three stored texts the empty one does not count, which leaves 'Hello' and 'x'.
    EXPECT_EQ(value(off, 3), "2");
    // Two invitees are stored, yet zero is shown while the survey is not by invitation; the second
    // round shows 2 from the same rows.
    EXPECT_EQ(off.mid(4, 2), (QStringList{"Survey by Invitation=No", "Invited Users=0"}));
    EXPECT_EQ(value(off, 6), "1");
    EXPECT_EQ(value(off, 7), "1");
    EXPECT_EQ(off.mid(8, 3),
              (QStringList{"Filter by Date=No", "Filter Start Date=N/A", "Filter End Date=N/A"}));
    EXPECT_EQ(off.mid(11, 4), (QStringList{"Filter by IP Address=No", "Filter by Cookie=No",
                                           "Point Values=No", "Conditions=No"}));
    const QLocale locale;
    // Uses the default locale's long format as the window does, so the expected text does not
    // depend on the machine's language.
    const auto shown = [&locale](const QString& sql) {
        const QDateTime at = QDateTime::fromString(sql, "yyyy-MM-dd HH:mm:ss");
        return locale.toString(at.date(), QLocale::LongFormat) + " " +
               locale.toString(at.time(), QLocale::LongFormat);
    };
    EXPECT_EQ(value(off, 15), shown(Scalar(db, "SELECT min(answerdate) FROM ovusers")));
    // The latest date is that of respondent 10, who has no answers, so the range is taken over all
    // respondents and not just those who answered.
    EXPECT_EQ(value(off, 16), shown(Scalar(db, "SELECT max(answerdate) FROM ovusers")));
    EXPECT_EQ(off.value(17), "Last Synchronization=N/A");

    // The cookie setting is left out on purpose: it keeps its False from the first round, and its
    // row must still read No when its neighbours change to Yes.
    for (const char* key : {"invitacion", "filtrofecha", "filtroip", "cuestionario"}) {
        setting(key, "True");
    }
    setting("fechadesde", "2024-01-02 03:04:05");
    // A date that cannot be read is shown as N/A even with the date filter on, while the valid
    // start date beside it is still shown.
    setting("fechahasta", "not a date");
    const QStringList on = open();
    ASSERT_EQ(on.size(), 18);
    EXPECT_EQ(on.mid(4, 2), (QStringList{"Survey by Invitation=Yes", "Invited Users=2"}));
    EXPECT_EQ(on.mid(8, 3),
              (QStringList{"Filter by Date=Yes", "Filter Start Date=" + shown("2024-01-02 03:04:05"),
                           "Filter End Date=N/A"}));
    EXPECT_EQ(on.mid(11, 3),
              (QStringList{"Filter by IP Address=Yes", "Filter by Cookie=No", "Point Values=Yes"}));
}

}  // namespace
