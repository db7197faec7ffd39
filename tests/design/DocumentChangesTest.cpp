// What the document tells its views: each Design operation, and each display setting of the
// analysis, announces its change once it was kept (the element, what happened to it, whether the
// results went), a refusal announces nothing and leaves the document unmarked, and a Batch gathers
// one command's announcements into one emission.
#include <gtest/gtest.h>

#include <functional>

#include "DesignSurvey.h"
#include "analysis/AnalysisWrites.h"
#include "analysis/ChartSettingsDraft.h"
#include "analysis/DownloadWrites.h"
#include "analysis/MatrixResults.h"
#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "design/PreguntaAbiertaDraft.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "document/SurveySettings.h"
#include "invitations/InvitationRun.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "webgen/CrearScript.h"

namespace {

using DocumentChange::Element;

// The enumerator's value is the index, so the names must stand in the order of Element, and a new
// enumerator needs its name at the same position. Nothing checks the range.
const char* Nombre(Element elemento) {
    static const char* const kNombres[] = {"page",   "question", "group",    "answer", "rule",
                                           "survey", "filter",   "crosstab", "invitee"};
    return kNombres[static_cast<int>(elemento)];
}

// Every signal of the document, in the order emitted, as "removed page 4", "results", "changed"
// (the end of one emission).
class Escucha {
  public:
    // Subscribes to the document's signals for as long as this object lives. The outer lambda runs
    // once per element signal and returns a slot that holds its own verb, so four signals share
    // one body. Everything is on one thread, so each slot runs during the emission and the list
    // keeps the order of the signals.
    explicit Escucha(SurveyDocument& document) {
        const auto registrar = [this](const char* que) {
            return [this, que](Element elemento, int id) {
                // The two texts fill %1 and %2 in one pass, then the id fills %3: "removed", Page
                // and 4 give "removed page 4".
                senales << QStringLiteral("%1 %2 %3")
                               .arg(QString::fromUtf8(que), QString::fromUtf8(Nombre(elemento)))
                               .arg(id);
            };
        };
        QObject::connect(&document, &SurveyDocument::ElementAdded, &contexto_, registrar("added"));
        QObject::connect(&document, &SurveyDocument::ElementChanged, &contexto_, registrar("changed"));
        QObject::connect(&document, &SurveyDocument::ElementRemoved, &contexto_, registrar("removed"));
        QObject::connect(&document, &SurveyDocument::ElementMoved, &contexto_, registrar("moved"));
        QObject::connect(&document, &SurveyDocument::ResultsChanged, &contexto_,
                         [this] { senales << QStringLiteral("results"); });
        QObject::connect(&document, &SurveyDocument::FiltersChanged, &contexto_,
                         [this] { senales << QStringLiteral("filters"); });
        // Each emission closes with this signal, so the number of "end" entries tells how many
        // emissions there were. Two announcements sent separately would show two.
        QObject::connect(&document, &SurveyDocument::Changed, &contexto_,
                         [this] { senales << QStringLiteral("end"); });
    }
    // Declared before contexto_ and therefore destroyed after it: the connections are gone before
    // the list they write to.
    QStringList senales;

  private:
    // Its going ends the connections.
    QObject contexto_;
};

// Gives each test a saved-to-disk survey with the design content, and short builders for the
// requests and drafts the save functions take. The members are public because the cases below are
// lambdas that receive the fixture as an argument.
class DocumentChangesTest : public ::testing::Test {
  public:
    Database* db() { return &survey.db(); }
    // The outline's tag for a question is its id, a dash and its page's id: question 5 on page 2
    // is "5-2". A page's tag is its bare id, and a group's is "matriz" followed by the group's id.
    QString Q(int preid, int pagid) const { return QStringLiteral("%1-%2").arg(preid).arg(pagid); }
    // For an edit, pagid and oldName must be those of the stored page; for a new page they keep
    // their defaults. The question about losing results is answered yes without a dialog, so a
    // survey with results does not stop the save.
    PeticionGuardarPagina PageRequest(bool editing, int pagid = 0, const QString& oldName = {}) {
        PeticionGuardarPagina peticion;
        peticion.db = db();
        peticion.editando = editing;
        peticion.pagid = pagid;
        peticion.nombreAntiguo = oldName;
        peticion.titulo = QStringLiteral("Design.ovs");
        peticion.confirmarResultados = [] { return true; };
        return peticion;
    }
    // Like PageRequest, with the page the question belongs to always given, and preid and oldName
    // needed just for an edit. The chart type and colour are part of the request, not of the
    // draft.
    PeticionGuardarPregunta QuestionRequest(bool editing, int pagid, int preid = 0,
                                            const QString& oldName = {}) {
        PeticionGuardarPregunta peticion;
        peticion.db = db();
        peticion.editando = editing;
        peticion.pagid = pagid;
        peticion.preid = preid;
        peticion.nombreAntiguo = oldName;
        peticion.titulo = QStringLiteral("Design.ovs");
        peticion.tipoGrafico = 2;
        peticion.colorGrafico = QStringLiteral("&h00FF0000");
        peticion.confirmarResultados = [] { return true; };
        return peticion;
    }
    // The name is the field the page cases vary: a free one is accepted, a taken one is refused.
    // The rest stays at the draft's defaults.
    static PaginaDraft Page(const QString& name) {
        PaginaDraft draft;
        draft.nombre = name;
        return draft;
    }
    // Sets the question's text besides its name, so that in the refused case the name is what
    // differs from the accepted ones.
    static PreguntaAbiertaDraft Open(const QString& name) {
        PreguntaAbiertaDraft draft;
        draft.registro.nombre = name;
        draft.registro.pregunta = QStringLiteral("How old are you?");
        return draft;
    }
    // Writes one respondent, 1, and one answer row to the open question directly in SQL. No
    // announcement is made this way, so the document does not count it as a change.
    void AddResults() {
        ASSERT_TRUE(db()->Execute(
            QStringLiteral(
                "insert into ovusers (susid) values (1); insert into ovanswers values (1, 1, %1, 0)")
                .arg(ids.open)));
    }

    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Design.ovs"))};
    // Members are initialised in the order declared, and this order matters: the folder gives the
    // survey its path, and the ids come from building on the open survey.
    DesignSurvey ids = BuildDesignSurvey(survey);
};

// Runs each case on the same document: set the results up, save, listen, run, compare, revert. To
// cover another operation, add a row to the table with the signals it should give.
TEST_F(DocumentChangesTest, EachOperationAnnouncesWhatItChanged) {
    using ModAccionesEsquema::ElementoDeFila;
    const struct Case {
        const char* name;
        // Whether respondent 1 and the answer are in the saved survey before the operation runs.
        bool withResults;
        // The operation; it returns the id the expected signals name with %1 (the new element's).
        std::function<int(DocumentChangesTest&)> run;
        // The exact signals in order. An empty list also means the document must stay unmarked,
        // while any entry means it must be marked.
        QStringList expected;
    } cases[] = {
        {"delete a page",
         false,
         [](DocumentChangesTest& t) {
             ModAccionesEsquema::Borrar(t.db(), ElementoDeFila(QString::number(t.ids.empty)), nullptr);
             return t.ids.empty;
         },
         {"removed page %1", "end"}},
        {"delete a question and the results",
         true,
         [](DocumentChangesTest& t) {
             // The final argument has the results deleted along with the question. Both changes
             // arrive in one emission: two entries, then a single "end".
             ModAccionesEsquema::Borrar(t.db(), ElementoDeFila(t.Q(t.ids.date, t.ids.grid)), nullptr, true);
             return t.ids.date;
         },
         {"removed question %1", "results", "end"}},
        {"delete a group",
         false,
         [](DocumentChangesTest& t) {
             // The ranking group holds two questions, Apple and Pear, yet one signal is expected,
             // with the group's id and none for its rows.
             ModAccionesEsquema::Borrar(
                 t.db(), ElementoDeFila(QStringLiteral("matriz%1").arg(t.ids.rankingId)), nullptr);
             return t.ids.rankingId;
         },
         {"removed group %1", "end"}},
        {"move a question to another page",
         false,
         [](DocumentChangesTest& t) {
             // Rows count from 0, so the call below concerns row 4, the date question, and row 3,
             // the empty page. The question's tag still names the grid page it comes from. The
             // move is announced for the question, not for either page.
             const QStringList rows{QString::number(t.ids.intro), t.Q(t.ids.open, t.ids.intro),
                                    t.Q(t.ids.choice, t.ids.intro), QString::number(t.ids.empty),
                                    t.Q(t.ids.date, t.ids.grid)};
             EXPECT_TRUE(
                 ModAccionesEsquema::Reordenar(t.db(), rows, 4, 3, QStringLiteral("Design.ovs")).Written());
             return t.ids.date;
         },
         {"moved question %1", "end"}},
        {"add a page",
         false,
         [](DocumentChangesTest& t) {
             return GuardarPagina(Page(QStringLiteral("Thanks")), t.PageRequest(false)).value;
         },
         {"added page %1", "end"}},
        {"add a page to a survey with results",
         true,
         [](DocumentChangesTest& t) {
             // The same save as in the case before, but the survey has results and the request
             // agrees to lose them, so "results" joins the new page in the same emission.
             return GuardarPagina(Page(QStringLiteral("Thanks")), t.PageRequest(false)).value;
         },
         {"added page %1", "results", "end"}},
        {"edit a page",
         false,
         [](DocumentChangesTest& t) {
             // The old name is read now rather than written as a constant, because the request has
             // to carry the name the page has at the time of the edit.
             const QString old = Paginas(t.db()).ObtenerNombre(t.ids.empty);
             return GuardarPagina(Page(QStringLiteral("Renamed")), t.PageRequest(true, t.ids.empty, old))
                 .value;
         },
         {"changed page %1", "end"}},
        {"a page refused for its name",
         false,
         [](DocumentChangesTest& t) {
             // The name of the intro page is already in use, so nothing is inserted. The 0
             // returned is not used, since the expected list has no placeholder.
             const QString taken = Paginas(t.db()).ObtenerNombre(t.ids.intro);
             EXPECT_FALSE(GuardarPagina(Page(taken), t.PageRequest(false)).Written());
             return 0;
         },
         {}},
        {"add an open question",
         false,
         [](DocumentChangesTest& t) {
             return GuardarPreguntaAbierta(Open(QStringLiteral("Age")), t.QuestionRequest(false, t.ids.empty))
                 .value;
         },
         {"added question %1", "end"}},
        {"edit an open question",
         false,
         [](DocumentChangesTest& t) {
             // "Age" is free again although the case for adding a question used it: the Revert
             // after each case took that question away.
             const QString old = Preguntas(t.db()).ObtenerNombre(t.ids.open);
             return GuardarPreguntaAbierta(Open(QStringLiteral("Age")),
                                           t.QuestionRequest(true, t.ids.intro, t.ids.open, old))
                 .value;
         },
         {"changed question %1", "end"}},
        {"a question refused for its name",
         false,
         [](DocumentChangesTest& t) {
             // The taken name belongs to a question on the intro page while the request adds to
             // the empty page, so a name has to be free beyond the page it is added to.
             const QString taken = Preguntas(t.db()).ObtenerNombre(t.ids.choice);
             EXPECT_FALSE(
                 GuardarPreguntaAbierta(Open(taken), t.QuestionRequest(false, t.ids.empty)).Written());
             return 0;
         },
         {}},
        // What the analysis shows of a question or a group is a display setting: the views that
        // draw the survey (flowchart, respondent details) do not hear of a page or question.
        {"chart settings of a question",
         true,
         [](DocumentChangesTest& t) {
             // The survey has results here and no "results" entry is expected: changing how a
             // chart looks leaves the answers alone. The type is taken from the draft's own list
             // of codes, so it stays a valid one if the list changes.
             ChartSettingsDraft draft;
             draft.tipo = ChartSettingsDraft::CodigosTipo().last();
             draft.Marcar(ChartSettingsDraft::TipoGrafico);
             EXPECT_EQ(draft.Guardar(t.db(), t.ids.open, false).Text(), QString());
             return t.ids.open;
         },
         {"changed survey %1", "end"}},
        {"chart settings refused for their label area",
         false,
         [](DocumentChangesTest& t) {
             ChartSettingsDraft draft;
             draft.areaEtiqueta = QStringLiteral("90");
             draft.Marcar(ChartSettingsDraft::AreaEtiqueta);
             // A refusal comes back as a text to show, while an accepted save returns an empty
             // one, as in the case above.
             EXPECT_NE(draft.Guardar(t.db(), t.ids.open, false).Text(), QString());
             return 0;
         },
         {}},
        {"the value format of a group's chart",
         false,
         [](DocumentChangesTest& t) {
             // The id passed and announced is the group's, not that of one of its questions,
             // though the element is the survey.
             EXPECT_EQ(
                 MatrixResults::GuardarFormato(t.db(), t.ids.rankingId, QStringLiteral("cantidad")).Text(),
                 QString());
             return t.ids.rankingId;
         },
         {"changed survey %1", "end"}},
        // The analysis's writes: its display settings, filters, crosstabs, the results themselves.
        {"delete the results",
         true,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::BorrarResultados(t.db()).Written());
             return 0;
         },
         {"results", "end"}},
        {"delete no filter",
         false,
         [](DocumentChangesTest& t) {
             // An empty selection is a state of its own, Nothing, apart from both Written and
             // Failed: no error to show and no change to announce.
             EXPECT_EQ(AnalysisWrites::BorrarFiltros(t.db(), {}).state, Outcome::State::Nothing);
             return 0;
         },
         {}},
        {"the results refused by the database",
         true,
         [](DocumentChangesTest& t) {
             // The trigger makes SQLite abort the deletion of a respondent. It fires per deleted
             // row, so the case needs results to be present. Being temporary, it lives in the
             // connection and not in the survey's file.
             EXPECT_TRUE(
                 t.db()->Execute(QStringLiteral("create temp trigger refuse before delete on ovusers begin "
                                                "select raise(abort, 'no'); end")));
             const Outcome outcome = AnalysisWrites::BorrarResultados(t.db());
             // Dropped before the checks, because the trigger would otherwise outlast the case and
             // refuse the "delete from ovusers" that sets up the next one.
             EXPECT_TRUE(t.db()->Execute(QStringLiteral("drop trigger temp.refuse")));
             EXPECT_EQ(outcome.state, Outcome::State::Failed);
             EXPECT_FALSE(outcome.Text().isEmpty());
             return 0;
         },
         {}},
        {"delete a filter",
         false,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::BorrarFiltros(t.db(), {1}).Written());
             return 0;
         },
         {"filters", "end"}},
        {"discard a respondent",
         true,
         [](DocumentChangesTest& t) {
             // Respondent 1 is the one AddResults wrote. Discarding someone counts as a change of
             // the results, without an element or id.
             EXPECT_TRUE(AnalysisWrites::DescartarUsuarios(t.db(), {1}, {QStringLiteral("test")}).Written());
             return 0;
         },
         {"results", "end"}},
        {"a download that brought nothing keeps the old results",
         false,
         [](DocumentChangesTest& t) {
             // The results are added here, after the loop's Save, and not through withResults.
             // They must still be there after Finish although DeleteOldResults came first: with
             // nothing brought, the deletion does not last.
             t.AddResults();
             DownloadWrites download(t.db());
             EXPECT_TRUE(download.DeleteOldResults().Written());
             EXPECT_TRUE(download.Finish(false, false, false).Written());
             EXPECT_TRUE(ModFuncionesOV::HayResultados(t.db()));
             return 0;
         },
         {}},
        {"a download that replaced the results",
         true,
         [](DocumentChangesTest& t) {
             // With the flags set the deletion stands. Removing the old results and finishing are
             // two steps, yet they give one "results" and one "end", sent for the download as a
             // whole.
             DownloadWrites download(t.db());
             EXPECT_TRUE(download.DeleteOldResults().Written());
             EXPECT_TRUE(download.Finish(true, true, true).Written());
             return 0;
         },
         {"results", "end"}},
        {"delete a crosstab",
         false,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::BorrarCruce(t.db(), 3).Written());
             return 3;
         },
         {"removed crosstab %1", "end"}},
        {"the order of a question's values",
         false,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::GuardarOrdenValores(
                             t.db(), t.ids.choice, QStringLiteral("ascendente"), QStringLiteral("cantidad"))
                             .Written());
             return t.ids.choice;
         },
         {"changed survey %1", "end"}},
        {"a join of nothing",
         false,
         [](DocumentChangesTest& t) {
             // The first list is empty, so there is nothing to join, whatever the second one
             // holds.
             EXPECT_EQ(AnalysisWrites::AgruparRespuestas(t.db(), {}, {1, 2}, QStringLiteral(" ")).state,
                       Outcome::State::Nothing);
             return 0;
         },
         {}},
        {"delete an answer group",
         false,
         [](DocumentChangesTest& t) {
             // The 0 returned here is used: it fills the placeholder, so the signal expected is
             // "changed survey 0". The same holds for the cases below that return 0 with a %1 in
             // their list.
             EXPECT_TRUE(AnalysisWrites::BorrarGrupo(t.db(), 1).Written());
             return 0;
         },
         {"changed survey %1", "end"}},
        {"the order of the respondent details",
         false,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::GuardarOrdenDetalles(t.db(), 1, false).Written());
             return 0;
         },
         {"changed survey %1", "end"}},
        {"where the results are downloaded from",
         false,
         [](DocumentChangesTest& t) {
             EXPECT_TRUE(AnalysisWrites::GuardarConexionHTTP(t.db(),
                                                             QStringLiteral("https://example.org/s.php"),
                                                             QStringLiteral("u"), QStringLiteral("p"), 0)
                             .Written());
             return 0;
         },
         {"changed survey %1", "end"}},
        // The settings typed for a download stay only once the survey script answered with them:
        // a refused run (a wrong address or encoding) leaves the document as it was.
        {"a download refused before the script answered, with new settings",
         false,
         [](DocumentChangesTest& t) {
             // StoreSettings succeeds by itself, but the settings are provisional until Finish.
             // Its third flag is false here, so they are taken back and resultsStored reads false.
             DownloadWrites download(t.db());
             EXPECT_TRUE(download
                             .StoreSettings(QStringLiteral("https://example.org/s.php"), QStringLiteral("u"),
                                            QStringLiteral("p"), 0)
                             .Written());
             EXPECT_TRUE(download.Finish(false, false, false).Written());
             EXPECT_FALSE(SurveySettings::Read(t.db()).resultsStored);
             return 0;
         },
         {}},
        {"a download the script answered with nothing new, with new settings",
         false,
         [](DocumentChangesTest& t) {
             DownloadWrites download(t.db());
             EXPECT_TRUE(download
                             .StoreSettings(QStringLiteral("https://example.org/s.php"), QStringLiteral("u"),
                                            QStringLiteral("p"), 0)
                             .Written());
             // The one difference from the case before is the third flag: the script answered, so
             // the settings stay although no results came, and the survey is announced as changed.
             EXPECT_TRUE(download.Finish(false, false, true).Written());
             EXPECT_EQ(SurveySettings::Read(t.db()).resultsUrl, "https://example.org/s.php");
             return 0;
         },
         {"changed survey %1", "end"}},
        {"delete the invitees",
         false,
         [](DocumentChangesTest& t) {
             // One signal with id 0 stands for the whole list of invitees, not one signal for
             // each.
             EXPECT_TRUE(ModuloFuncionesInvitacion::BorrarInvitados(t.db()).Written());
             return 0;
         },
         {"removed invitee %1", "end"}},
        // What a run recorded is written as the script accepts it; the views hear of it at the end.
        {"the end of a run that recovered an invitee",
         false,
         [](DocumentChangesTest& t) {
             // One invitee was refused and one recovered. The recovered one is enough for an
             // announcement, a single "changed invitee 0" however long the list of reports is.
             InvitationSummary summary;
             summary.total = 2;
             summary.reports = {{0, {}, InviteeReport::Kind::Refused, 0, {}, {}},
                                {1, {}, InviteeReport::Kind::Recovered, 0, {}, {}}};
             EXPECT_TRUE(TerminarInvitacion(t.db(), summary).Written());
             return 0;
         },
         {"changed invitee %1", "end"}},
        {"the end of a run that recorded no one",
         false,
         [](DocumentChangesTest& t) {
             InvitationSummary summary;
             summary.total = 1;
             // A reminder by itself leaves nothing to announce, so the result is Nothing and the
             // document stays unmarked.
             summary.reports = {{0, {}, InviteeReport::Kind::Reminded, 0, {}, {}}};
             EXPECT_EQ(TerminarInvitacion(t.db(), summary).state, Outcome::State::Nothing);
             return 0;
         },
         {}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, since the checks are the same lines for each
        // case.
        SCOPED_TRACE(c.name);
        if (c.withResults) {
            AddResults();
        } else {
            // Results saved for one case are still in the file for the next, as Revert goes back
            // to that save. This branch clears them, and because cases with results never follow
            // each other in the table, AddResults finds both tables empty.
            ASSERT_TRUE(db()->Execute(QStringLiteral("delete from ovanswers; delete from ovusers")));
        }
        // Saving makes the setup the state Revert returns to and clears the mark, so whatever is
        // marked afterwards comes from the operation. The listener is created after it to hear the
        // operation alone.
        ASSERT_TRUE(survey.document.Save().Written());
        Escucha escucha(survey.document);
        const int id = c.run(*this);
        QStringList expected;
        for (const QString& line : c.expected) {
            // Lines without a placeholder, such as "end", skip arg, which would print a warning
            // for them. With id 7, "removed page %1" becomes "removed page 7".
            expected << (line.contains(QLatin1String("%1")) ? line.arg(id) : line);
        }
        EXPECT_EQ(escucha.senales, expected);
        EXPECT_EQ(survey.document.IsModified(), !c.expected.isEmpty());
        // Puts back what the case deleted, renamed or moved, so that the ids of the fixture are
        // valid for the next case.
        survey.document.Revert();
    }
}

// Create Script into a folder it refuses (one every user may write, above the one named) judges
// the folder before the survey gets a key or an id for the files: it announces nothing and leaves
// the document unmarked.
TEST_F(DocumentChangesTest, ARefusedCreateScriptLeavesTheDocumentAsItWas) {
    // The agreement is stored and saved first, so the document starts unmarked and the later check
    // speaks for the attempt alone.
    AgreedDestinations::Agree(db(), AgreedDestinations::Destination::AnswerServer);
    ASSERT_TRUE(survey.document.Save().Written());
    const QString open = folder.file(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    // In Qt's permission flags each hex digit is one class: owner, current user, group, others. A
    // 7 is read, write and execute, so everyone may write to this folder.
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
    Escucha escucha(survey.document);
    // The folder named, "web", does not exist yet; the one judged is its parent.
    const OutcomeWith<CrearScript::Escritura> result = CrearScript(db()).CrearScript_PHP(open + "/web");
    EXPECT_FALSE(result.Written());
    // Has to be an ASSERT: the next check takes the first problem, which an empty list does not
    // have.
    ASSERT_EQ(result.value.problemas.size(), 1);
    EXPECT_TRUE(result.value.problemas.first().startsWith(
        QStringLiteral("Nothing was written: every user may write")))
        << result.value.problemas.first().toStdString();
    EXPECT_TRUE(escucha.senales.isEmpty()) << escucha.senales.join(" / ").toStdString();
    EXPECT_FALSE(survey.document.IsModified());
    // The refusal comes before the folder is created, not just before files are written into it.
    EXPECT_FALSE(QFileInfo::exists(open + "/web"));
}

// Follows announcements through nested batches, no batch, a Revert inside a batch and a Save
// inside one. The inner braces matter, since a batch ends when its object is destroyed.
TEST_F(DocumentChangesTest, ALoteEmitsEachChangeOnceWhenTheOutermostEnds) {
    ASSERT_TRUE(survey.document.Save().Written());
    Escucha escucha(survey.document);
    {
        const SurveyDocument::Batch outer(db());
        {
            // One batch is opened from the connection and the other from the document itself; both
            // count for the same document, which is what makes them nested.
            const SurveyDocument::Batch inner(&survey.document);
            DocumentChange::Announce(db(), DocumentChange::Changed, Element::Page, ids.intro);
            DocumentChange::AnnounceFilters(db());
        }
        // The inner batch has ended, but the outer one is open, so its two announcements are still
        // held. The mark waits as well.
        EXPECT_TRUE(escucha.senales.isEmpty());
        EXPECT_FALSE(survey.document.IsModified());
        DocumentChange::Announce(db(), DocumentChange::Changed, Element::Page, ids.intro);
        DocumentChange::Announce(db(), DocumentChange::Added, Element::Rule, 3);
        DocumentChange::AnnounceFilters(db());
    }
    // Five announcements become three entries and one "end". The page was announced twice and the
    // filters twice, each shown once. The filters come after the rule although they were first
    // announced before it: elements go out first.
    EXPECT_EQ(escucha.senales, QStringList({QStringLiteral("changed page %1").arg(ids.intro), "added rule 3",
                                            "filters", "end"}));
    EXPECT_TRUE(survey.document.IsModified());

    // Without a Batch every announcement goes out at once; a Revert forgets what a Batch held.
    escucha.senales.clear();
    DocumentChange::AnnounceResults(db());
    EXPECT_EQ(escucha.senales, QStringList({"results", "end"}));
    escucha.senales.clear();
    {
        const SurveyDocument::Batch lote(db());
        DocumentChange::AnnounceResults(db());
        // The held "results" belonged to changes that Revert undid, so the end of the batch has
        // nothing to emit and must not mark the document.
        survey.document.Revert();
    }
    EXPECT_TRUE(escucha.senales.isEmpty());
    EXPECT_FALSE(survey.document.IsModified());

    // A Save inside the Batch took the change to the file: the views hear of it, nothing is marked.
    {
        const SurveyDocument::Batch lote(db());
        DocumentChange::Announce(db(), DocumentChange::Deleted, Element::Rule, 5);
        // The mark and the signals part ways here: the deletion is already in the file when the
        // batch ends, so the views get "removed rule 5" but the document stays unmarked.
        ASSERT_TRUE(survey.document.Save().Written());
    }
    EXPECT_EQ(escucha.senales, QStringList({"removed rule 5", "end"}));
    EXPECT_FALSE(survey.document.IsModified());
}

TEST_F(DocumentChangesTest, ABareConnectionBelongsToNoDocument) {
    Database bare;
    // Opens the very file the survey was built in, which shows that a document is found by its
    // connection and not by its path.
    ASSERT_TRUE(bare.Connect(folder.file(QStringLiteral("Design.ovs")), Database::OpenMode::ReadOnly));
    EXPECT_EQ(SurveyDocument::Of(&bare), nullptr);
    EXPECT_EQ(SurveyDocument::Of(nullptr), nullptr);
    EXPECT_EQ(SurveyDocument::Of(db()), &survey.document);
    Escucha escucha(survey.document);
    // Announcing on a connection without a document, or on none, does nothing, so code that writes
    // can announce without asking first. The open document hears nothing, even though the page id
    // is one of its own.
    DocumentChange::Announce(&bare, DocumentChange::Deleted, Element::Page, ids.intro);
    DocumentChange::AnnounceResults(nullptr);
    // A batch on such a connection must be harmless too, both here and when it is destroyed at the
    // end of the test.
    const SurveyDocument::Batch nada(&bare);
    EXPECT_TRUE(escucha.senales.isEmpty());
}

}  // namespace
