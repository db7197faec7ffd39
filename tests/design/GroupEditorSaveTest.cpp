// The matrix editor's Finish without its window: the rows a new group and an edited one leave
// (read back with SQL), ids kept by a change of texts, a group rebuilt in its place by a change of
// rows or answers, the required rows, the refusals in their order with the document left as it
// was, the results question asked last and only for a change of structure, a group used by a
// condition or of a locked survey that keeps its members, and a refused write that takes the whole
// group back.
#include <gtest/gtest.h>

#include "EditorSaveFixture.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/RecordSet.h"
#include "design/PreguntaGrupoDraft.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace EvaluacionTextos;

// The tests pass GuardarGrupo two things: a draft holding what the editor would contain, and a
// request saying which page and group it is for. Draft and Request serve a new group, Fixture and
// EditFixture the group already in the survey; a test then alters the few fields it is about. The
// inherited counter asked tells how often the results question was put, and confirm is the answer
// it gets.
class GroupEditorSaveTest : public EditorSaveFixture {
  protected:
    // Covers the results in ovusers and ovanswers as well as the structure tables, so comparing
    // two snapshots shows a half-written group and lost answers alike. A table that saving a group
    // starts to touch belongs in this list, or the refusal tests will not notice changes left in
    // it.
    QString Snapshot() {
        return SnapshotOf({"pagddatos", "preddatos", "predmatriz", "predmatriznombre", "resddatos",
                           "predvalidacionatributo", "predgrafico", "predgraficomatriz", "ovusers",
                           "ovanswers"});
    }
    // A new group leaves matid at 0 and has no old name. The refusal texts travel in the request,
    // so a test can tell from the message which check stopped the save.
    PeticionGuardarGrupo Request(bool editing, int pagid, int matid = 0, const QString& oldName = {}) {
        PeticionGuardarGrupo peticion = RequestFor<PeticionGuardarGrupo>(editing, pagid, oldName);
        peticion.matid = matid;
        WithChartPreferences(peticion);
        peticion.errorPaginaFinal = kErrorAccionDragConPaginaFinal();
        peticion.errorSinRespuestas = kErrorAlternativaRespuesta();
        peticion.errorNombreRepetido = kErrorExisteNombreRepetidoEvaluacion();
        peticion.errorGuardar = kErrorGuardarEvaluacion();
        peticion.mensajeBloqueo = QStringLiteral("locked");
        return peticion;
    }
    // The old name is read from the document at the time of the call, so the request names the
    // group as it is stored then, before the draft's name replaces it.
    PeticionGuardarGrupo EditFixture() {
        return Request(true, ids.grid, ids.matrixId,
                       Preguntas(&survey.db()).ObtenerNombreMatriz(ids.matrixId, false));
    }
    // Title and style are fixed, so callers vary just the name, rows and scale. The required mark,
    // the validation and its message keep their defaults until a test sets them.
    static GrupoDraft Draft(const QString& name, const QStringList& rows, const QList<EntradaEscala>& scale) {
        GrupoDraft draft;
        draft.nombre = name;
        draft.titulo = QStringLiteral("How do you rate them?");
        draft.estilo = QStringLiteral("B=0;3");
        draft.filas = rows;
        draft.escala = scale;
        return draft;
    }
    // The fixture's group as the launcher fills the editor.
    GrupoDraft Fixture() {
        // Reading the stored group gives a draft with the same rows and answers as the document. A
        // test that changes only texts or points therefore saves without a change of structure.
        GrupoDraft draft = LeerGrupo(&survey.db(), ids.matrixId).draft;
        draft.titulo = QStringLiteral("Rate the rooms");
        return draft;
    }
    // The position in this list stands for the row of the matrix: the tests take at(1) as the
    // second row and compare whole lists to see that both the ids and their order were kept.
    QList<int> Members(int matid) {
        QList<int> preids;
        Preguntas(&survey.db()).ObtenerPreguntaIDMatriz(matid, preids);
        return preids;
    }
    // Each member's answers as "label:points", members by "/".
    QString Scales(int matid) {
        // Each member has its own copy of the scale in resddatos, so all copies are shown, not
        // just the first. Two members with the answers Low 0 and High 3 give
        // "Low:0,High:3/Low:0,High:3"; a copy that was missed in an update stands out between the
        // slashes.
        QStringList members;
        for (const int preid : Members(matid)) {
            members << Rows(QStringLiteral("select etiqueta || ':' || valor from resddatos where preid = %1 "
                                           "order by resid")
                                .arg(preid))
                           .join(QLatin1Char(','));
        }
        return members.join(QLatin1Char('/'));
    }
    // The page's questions by order: "order:text".
    QString PageOrder(int pagid) {
        // The stored order number is part of the text, so a gap or a repeated number on the page
        // fails the comparison even when the questions come in the right sequence.
        return Rows(QStringLiteral("select orden || ':' || pregunta from preddatos where pagid = %1 order by "
                                   "orden")
                        .arg(pagid))
            .join(QLatin1Char(','));
    }
};

// The last answer has no points typed; the tests expect it to be stored as 0, just like the
// explicit 0 of the first.
const QList<EntradaEscala> kFourPoints = {{"Poor", "0"}, {"Fair", "1"}, {"Good", "12"}, {"Great", ""}};

TEST_F(GroupEditorSaveTest, ANewGroupWritesItsRowsMembersScaleAndRequiredRows) {
    GrupoDraft draft = Draft(QStringLiteral("Service"), {"Food", "Staff", "Rooms"}, kFourPoints);
    draft.requerido = true;
    draft.mensajeValidacion = QStringLiteral("Rate every row");
    draft.validacion = 0;
    // Validation 0 switched on, together with the required mark, is what leaves a row with valid 0
    // in predvalidacionatributo for each member.
    draft.validacionActiva = true;
    PeticionGuardarGrupo peticion = Request(false, ids.intro);
    // The current question decides which member is shown after the save. This one is an ordinary
    // question of the page, so it gives no row position to keep.
    peticion.preidActual = ids.open;
    const OutcomeWith<GrupoEscrito> resultado = GuardarGrupo(draft, peticion);
    ASSERT_TRUE(resultado.Written());
    EXPECT_TRUE(resultado.messages.isEmpty());
    // A new group is a change of structure, but this survey holds no results yet, so there is
    // nothing to ask about.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Rows(QStringLiteral("select nombre, titulo, estilo from predmatriznombre where matid = %1")
                       .arg(resultado.value.matid)),
              QStringList{"Service|How do you rate them?|B=0;3"});
    const QList<int> members = Members(resultado.value.matid);
    // Stops the test on a wrong count, because first() below must not be called on an empty list.
    ASSERT_EQ(members.size(), 3);
    // The current question belonged to no group: the first member is shown.
    EXPECT_EQ(resultado.value.preid, members.first());
    EXPECT_EQ(resultado.value.pagid, ids.intro);
    // A member is a question of its own: the row text serves as both name and question text, tipid
    // is 9, and the required mark and message are repeated in each. The style column stays empty
    // because the style is kept once, in the group's row of predmatriznombre.
    EXPECT_EQ(
        Rows(QStringLiteral("select nombre, pregunta, estilo, tipid, atributo, obligatorio, orientacion, "
                            "mensajevalidacion from preddatos p join predmatriz m on m.preid = p.preid "
                            "where m.matid = %1 order by orden")
                 .arg(resultado.value.matid)),
        (QStringList{"Food|Food||9|0|1|1|Rate every row", "Staff|Staff||9|0|1|1|Rate every row",
                     "Rooms|Rooms||9|0|1|1|Rate every row"}));
    EXPECT_EQ(Scales(resultado.value.matid),
              QStringLiteral("Poor:0,Fair:1,Good:12,Great:0/Poor:0,Fair:1,Good:12,"
                             "Great:0/Poor:0,Fair:1,Good:12,Great:0"));
    EXPECT_EQ(Rows(QStringLiteral("select v.valid, v.valor1, v.valor2 from predvalidacionatributo v join "
                                  "predmatriz m on m.preid = v.preid where m.matid = %1")
                       .arg(resultado.value.matid)),
              (QStringList{"0||", "0||", "0||"}));
    // The members come last on the page, consecutive, the page numbered without gaps.
    EXPECT_EQ(PageOrder(ids.intro), QStringLiteral("1:Your name?,2:Pick one,3:Food,4:Staff,5:Rooms"));
}

TEST_F(GroupEditorSaveTest, ChangingTextsAndPointsKeepsEveryId) {
    // Ids are collected before the save, for members here and for answers below, because equal
    // texts afterwards would not show whether rows were updated or deleted and inserted again.
    const QList<int> before = Members(ids.matrixId);
    const QStringList answers =
        Rows(QStringLiteral("select resid from resddatos r join predmatriz m on m.preid "
                            "= r.preid where m.matid = %1 order by resid")
                 .arg(ids.matrixId));
    GrupoDraft draft = Fixture();
    draft.nombre = QStringLiteral("Rooms");
    draft.filas = QStringList{"Kitchen", "Hallway", "Bath"};
    draft.escala = {{"Bad", "1"}, {"Mid", "5"}, {"High", "9"}};
    draft.requerido = true;
    draft.validacion = 0;
    draft.validacionActiva = true;
    // Results must exist for the check on asked to mean anything: without them the question would
    // not come even if the save took this for a change of structure.
    AddResults(ids.open);
    const OutcomeWith<GrupoEscrito> resultado = GuardarGrupo(draft, EditFixture());
    ASSERT_TRUE(resultado.Written());
    // No change of structure: the results stay and nobody is asked.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovusers")), 1);
    EXPECT_EQ(Members(ids.matrixId), before);
    EXPECT_EQ(
        Rows(QStringLiteral("select resid from resddatos r join predmatriz m on m.preid = r.preid where "
                            "m.matid = %1 order by resid")
                 .arg(ids.matrixId)),
        answers);
    // The second member keeps its id while its text goes from Hall to Hallway, so texts are
    // matched to questions by position.
    EXPECT_EQ(Preguntas(&survey.db()).ObtenerPregunta(before.at(1), false), QStringLiteral("Hallway"));
    EXPECT_EQ(Scales(ids.matrixId),
              QStringLiteral("Bad:1,Mid:5,High:9/Bad:1,Mid:5,High:9/Bad:1,Mid:5,High:9"));
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from predvalidacionatributo v join predmatriz m on m.preid "
                             "= v.preid where m.matid = %1 and v.valid = 0")
                  .arg(ids.matrixId)),
        3);
    // Cleared again, every member loses its required row.
    draft.requerido = false;
    draft.validacionActiva = false;
    PeticionGuardarGrupo again = EditFixture();
    // The save above renamed the group, so the old name is now Rooms, the same as in the draft,
    // and this second save is not a rename.
    again.nombreAntiguo = QStringLiteral("Rooms");
    ASSERT_TRUE(GuardarGrupo(draft, again).Written());
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from predvalidacionatributo v join predmatriz m on m.preid "
                             "= v.preid where m.matid = %1")
                  .arg(ids.matrixId)),
        0);
    EXPECT_EQ(Count(QStringLiteral("select sum(obligatorio) from preddatos p join predmatriz m on m.preid = "
                                   "p.preid where m.matid = %1")
                        .arg(ids.matrixId)),
              0);
}

// The number of rows or answers differs from the stored three by three in each case. The question
// "When?" follows the group on the page, so its number shows that the rebuilt members took the old
// place and the rest moved: to 5 with four rows, to 2 with one.
TEST_F(GroupEditorSaveTest, ChangingRowsOrAnswersRebuildsTheGroupInItsPlace) {
    const struct Case {
        const char* what;
        QStringList rows;
        QList<EntradaEscala> scale;
        QString order;
        QString scales;
    } cases[] = {
        {"3 x 3 to 3 x 5",
         {"Kitchen", "Hall", "Bath"},
         {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}},
         "1:Kitchen,2:Hall,3:Bath,4:When?",
         "1:1,2:2,3:3,4:4,5:5/1:1,2:2,3:3,4:4,5:5/1:1,2:2,3:3,4:4,5:5"},
        {"a fourth row",
         {"Kitchen", "Hall", "Bath", "Attic"},
         {{"Low", "0"}, {"Mid", "0"}, {"High", "3"}},
         "1:Kitchen,2:Hall,3:Bath,4:Attic,5:When?",
         "Low:0,Mid:0,High:3/Low:0,Mid:0,High:3/Low:0,Mid:0,High:3/Low:0,Mid:0,High:3"},
        {"one row left", {"Bath"}, {{"Low", "0"}, {"High", "3"}}, "1:Bath,2:When?", "Low:0,High:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same three by three group; the savepoint lets the loop undo
        // one case before the next.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("savepoint t")));
        GrupoDraft draft = Fixture();
        draft.filas = c.rows;
        draft.escala = c.scale;
        PeticionGuardarGrupo peticion = EditFixture();
        // The id is read before the save, while the third member still exists. Afterwards the
        // selection goes by position: with three or four rows index 2 is expected, with one row
        // left min(2, 0) gives index 0.
        peticion.preidActual = Members(ids.matrixId).at(2);
        const OutcomeWith<GrupoEscrito> resultado = GuardarGrupo(draft, peticion);
        ASSERT_TRUE(resultado.Written());
        // The group keeps its matid although its members are rebuilt, so whatever refers to the
        // group by that id still finds it.
        EXPECT_EQ(resultado.value.matid, ids.matrixId);
        EXPECT_EQ(asked, 0);
        const QList<int> members = Members(ids.matrixId);
        ASSERT_EQ(members.size(), c.rows.size());
        EXPECT_EQ(PageOrder(ids.grid), c.order);
        EXPECT_EQ(Scales(ids.matrixId), c.scales);
        // The third row was current: it stays so, or the last row when fewer remain.
        EXPECT_EQ(resultado.value.preid, members.value(std::min<qsizetype>(2, members.size() - 1)));
        // Members of the old group must be gone from preddatos, not merely unlinked: a question of
        // tipid 9 without a row in predmatriz would remain on the page with no group to belong to.
        EXPECT_EQ(
            Count(QStringLiteral("select count(*) from preddatos where tipid = 9 and preid not in (select "
                                 "preid from predmatriz)")),
            0);
        // Rolling back to a savepoint leaves it open in SQLite, so it is released too; otherwise
        // the savepoints of the loop would nest.
        ASSERT_TRUE(survey.db().Execute(QStringLiteral("rollback to t; release t")));
    }
}

TEST_F(GroupEditorSaveTest, RefusalsComeInTheirOrderAndLeaveTheDocumentAsItWas) {
    // With results present, asked also tells how far a save got, since the results question stands
    // between the checks and the writing.
    AddResults(ids.open);
    const QString before = Snapshot();
    const QString openName = Preguntas(&survey.db()).ObtenerNombre(ids.open);
    const QString rankingName = Preguntas(&survey.db()).ObtenerNombreMatriz(ids.rankingId, false);
    // Builds a new request for each case, so that flags set by one case do not reach the next.
    const auto request = [this](bool editing) { return editing ? EditFixture() : Request(false, ids.intro); };
    const struct Case {
        const char* what;
        bool editing;
        // Applied to a draft and request that would otherwise be accepted. The first case breaks
        // two rules at once, final page and read-only file, and expects the message of the final
        // page, which fixes the order of those checks. The two name cases change the letter case,
        // so they also require that names are compared without regard to it.
        std::function<void(GrupoDraft&, PeticionGuardarGrupo&)> change;
        QString message;
        QString title;
        // Links to a condition or a filter are reported with the caution icon, the other refusals
        // with the stop icon.
        int flags;
    } cases[] = {
        {"a new group on a final page of a read-only file", false,
         [](GrupoDraft&, PeticionGuardarGrupo& p) { p.paginaFinal = true, p.escribible = false; },
         kErrorAccionDragConPaginaFinal(), "Design.ovs", ModMensajes::kStopIcon},
        {"read-only file", true, [](GrupoDraft&, PeticionGuardarGrupo& p) { p.escribible = false; },
         SurveyDocument::kErrorArchivoSoloLectura(), "Orvenda Survey", ModMensajes::kStopIcon},
        {"no answers", true, [](GrupoDraft& d, PeticionGuardarGrupo&) { d.escala.clear(); },
         kErrorAlternativaRespuesta(), "Design.ovs", ModMensajes::kStopIcon},
        {"a new group named as an open question", false,
         [&openName](GrupoDraft& d, PeticionGuardarGrupo&) { d.nombre = openName.toUpper(); },
         kErrorExisteNombreRepetidoEvaluacion(), "Design.ovs", ModMensajes::kStopIcon},
        {"renamed as the ranking group", true,
         [&rankingName](GrupoDraft& d, PeticionGuardarGrupo&) { d.nombre = rankingName.toLower(); },
         ModFuncionesOV::kErrorExisteNombreRepetidoPregunta(), "Design.ovs", ModMensajes::kStopIcon},
        {"a row more in a group a condition uses", true,
         [](GrupoDraft& d, PeticionGuardarGrupo& p) { d.filas << "Attic", p.vinculos.regla = true; },
         ModFuncionesOV::kWarModificarElementoConRegla(), "Design.ovs", ModMensajes::kCautionIcon},
        {"an answer less in a group a filter uses", true,
         [](GrupoDraft& d, PeticionGuardarGrupo& p) { d.escala.removeLast(), p.vinculos.filtro = true; },
         ModFuncionesOV::kWarModificarElementoConFiltro(), "Design.ovs", ModMensajes::kCautionIcon},
        {"a row less in a locked survey", true,
         [](GrupoDraft& d, PeticionGuardarGrupo& p) { d.filas.removeLast(), p.bloqueada = true; }, "locked",
         "Design.ovs", ModMensajes::kStopIcon},
        // A member the table refuses (no text) takes the group row and the members written before it
        // back with it.
        {"a new group whose last row is refused", false,
         [](GrupoDraft& d, PeticionGuardarGrupo&) {
             d.filas = QStringList{"One", "Two", ""};
         },
         kErrorGuardarEvaluacion(), "Design.ovs", ModMensajes::kStopIcon},
        {"a rebuilt group whose new row is refused", true,
         [](GrupoDraft& d, PeticionGuardarGrupo&) { d.filas << ""; }, kErrorGuardarEvaluacion(), "Design.ovs",
         ModMensajes::kStopIcon},
    };
    // The cases share one document with no rollback between them. That works because a refusal
    // must leave it unchanged, which the snapshot comparison confirms for each case in turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrupoDraft draft = c.editing ? Fixture() : Draft(QStringLiteral("Service"), {"Food"}, kFourPoints);
        PeticionGuardarGrupo peticion = request(c.editing);
        c.change(draft, peticion);
        // The counter runs on across the cases, so the difference is what belongs to this one.
        const int askedBefore = asked;
        const OutcomeWith<GrupoEscrito> resultado = GuardarGrupo(draft, peticion);
        EXPECT_FALSE(resultado.Written());
        ASSERT_EQ(resultado.messages.size(), 1);
        EXPECT_EQ(resultado.messages.first().text, c.message);
        EXPECT_EQ(resultado.messages.first().title, c.title);
        EXPECT_EQ(resultado.messages.first().flags, c.flags);
        // Where the write itself fails, the question about the results has already been put, so
        // the rows in ovusers and ovanswers have to be back as well.
        EXPECT_EQ(Snapshot(), before);
        // The write failures come after the results question; every other refusal before it.
        const bool writeFailure = c.message == kErrorGuardarEvaluacion();
        EXPECT_EQ(asked - askedBefore, writeFailure ? 1 : 0);
    }
}

TEST_F(GroupEditorSaveTest, TheResultsQuestionComesOnlyWithAChangeOfStructure) {
    AddResults(ids.open);
    const QString before = Snapshot();
    // Answers the results question with no. The save must then stop before writing, both for a
    // fourth answer in the existing group and for a new group.
    confirm = false;
    GrupoDraft bigger = Fixture();
    bigger.escala.append(EntradaEscala{"Top", "4"});
    EXPECT_FALSE(GuardarGrupo(bigger, EditFixture()).Written());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(
        GuardarGrupo(Draft(QStringLiteral("Service"), {"Food"}, kFourPoints), Request(false, ids.intro))
            .Written());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Snapshot(), before);
    confirm = true;
    // The same draft that was declined is accepted now, and with it the collected results are
    // deleted: respondents and answers both count 0 below.
    ASSERT_TRUE(GuardarGrupo(bigger, EditFixture()).Written());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovusers")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ovanswers")), 0);
}

TEST_F(GroupEditorSaveTest, ALinkedGroupKeepsItsMembersAndValidationRows) {
    const QList<int> members = Members(ids.matrixId);
    // Gives a validation row to the first member alone, so the check at the end can tell rows left
    // as they were from rows written anew for the whole group.
    survey.AddValidation(members.first(), 0, {}, {});
    GrupoDraft draft = Fixture();
    draft.nombre = QStringLiteral("Renamed");
    draft.filas = QStringList{"Cellar", "Hall", "Bath"};
    draft.escala = {{"Low", "7"}, {"Mid", "8"}, {"High", "9"}};
    draft.requerido = true;
    draft.mensajeValidacion = QStringLiteral("Please");
    PeticionGuardarGrupo peticion = EditFixture();
    // A link does not block the save by itself. The draft still has three rows and three answers,
    // so name, texts and points may change; the refusal cases above show that a different number
    // is turned down.
    peticion.vinculos.cruzada = true;
    ASSERT_TRUE(GuardarGrupo(draft, peticion).Written());
    EXPECT_EQ(Members(ids.matrixId), members);
    EXPECT_EQ(Scales(ids.matrixId),
              QStringLiteral("Low:7,Mid:8,High:9/Low:7,Mid:8,High:9/Low:7,Mid:8,High:9"));
    EXPECT_EQ(Preguntas(&survey.db()).ObtenerNombreMatriz(ids.matrixId, false), QStringLiteral("Renamed"));
    // The draft is marked required, yet the second and third members gain no validation row and
    // the first keeps its own: in a linked group these rows are not rewritten.
    EXPECT_EQ(
        Rows(QStringLiteral("select preid, valid from predvalidacionatributo v where preid in (%1, %2, %3)")
                 .arg(members.at(0))
                 .arg(members.at(1))
                 .arg(members.at(2))),
        QStringList{QStringLiteral("%1|0").arg(members.first())});
}

// Step 2 looks at name and title, step 3 at the rows, step 4 at the answers, and step 1 has
// nothing to check. Fields are emptied one after another, so each step is seen both passing and
// failing.
TEST_F(GroupEditorSaveTest, StepsRefuseEmptyFieldsAndListsAndPointsReadTheirDigits) {
    GrupoDraft draft = Draft(QStringLiteral("Service"), {"Food"}, kFourPoints);
    const QString empty = kErrorLlenarTodosCamposEvaluacion();
    EXPECT_TRUE(ComprobarPasoGrupo(draft, 2, empty).Text().isEmpty());
    EXPECT_TRUE(ComprobarPasoGrupo(draft, 3, empty).Text().isEmpty());
    EXPECT_TRUE(ComprobarPasoGrupo(draft, 4, empty).Text().isEmpty());
    // Blanks count as text here; blank entries are the list check's.
    draft.nombre = QStringLiteral(" ");
    EXPECT_TRUE(ComprobarPasoGrupo(draft, 2, empty).Text().isEmpty());
    draft.titulo.clear();
    EXPECT_EQ(ComprobarPasoGrupo(draft, 2, empty).Text(), empty);
    draft.filas.clear();
    EXPECT_EQ(ComprobarPasoGrupo(draft, 3, empty).Text(), empty);
    draft.escala.clear();
    EXPECT_EQ(ComprobarPasoGrupo(draft, 4, empty).Text(), empty);
    // Name aside, the whole draft is empty by now, and step 1 still lets it through.
    EXPECT_TRUE(ComprobarPasoGrupo(draft, 1, empty).Text().isEmpty());
    // Reading stops at the first character that is not a digit, so "3a" gives 3 and "x" gives 0,
    // while blanks around a number do no harm. Eleven nines come back as nine nines, a value that
    // still fits a 32-bit int.
    const struct {
        const char* typed;
        int points;
    } points[] = {
        {"", 0}, {"12", 12}, {"9999", 9999}, {" 7 ", 7}, {"3a", 3}, {"x", 0}, {"99999999999", 999999999}};
    for (const auto& p : points) {
        EXPECT_EQ(PuntosDeEntrada(QString::fromLatin1(p.typed)), p.points) << p.typed;
    }
}

TEST_F(GroupEditorSaveTest, ARankingGroupStoresItsRanksAndKeepsItsItemsWhenRenamed) {
    // The ranks of four items with the points the launcher handed over for three of them.
    QList<int> puntaje{9, 5, 2};
    // The ranks 1 to 4 become the answer labels, paired with the points in order.
    GrupoDraft draft =
        Draft(QStringLiteral("Fruit"), {"Apple", "Pear", "Plum", "Fig"}, EscalaDeRangos(4, puntaje));
    // The call also lengthens the caller's list: the fourth rank had no points, so a 0 was
    // appended.
    EXPECT_EQ(puntaje, (QList<int>{9, 5, 2, 0}));
    draft.requerido = true;
    draft.validacion = 0;
    draft.validacionActiva = true;
    PeticionGuardarGrupo peticion = Request(false, ids.empty);
    // Ranking items are stored with tipid 10 where matrix rows have 9; otherwise the group goes
    // through the same save.
    peticion.tipid = 10;
    const OutcomeWith<GrupoEscrito> added = GuardarGrupo(draft, peticion);
    ASSERT_TRUE(added.Written());
    const QList<int> members = Members(added.value.matid);
    EXPECT_EQ(
        Rows(QStringLiteral("select orden, pregunta, tipid, obligatorio from preddatos where pagid = %1 "
                            "order by orden")
                 .arg(ids.empty)),
        (QStringList{"1|Apple|10|1", "2|Pear|10|1", "3|Plum|10|1", "4|Fig|10|1"}));
    EXPECT_EQ(Scales(added.value.matid),
              QStringLiteral("1:9,2:5,3:2,4:0/1:9,2:5,3:2,4:0/1:9,2:5,3:2,4:0/1:9,2:5,3:2,4:0"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from predvalidacionatributo where preid in (select preid "
                                   "from predmatriz where matid = %1)")
                        .arg(added.value.matid)),
              4);

    // Renamed and reordered items keep their questions; a fifth item in a group that a filter uses
    // is refused with nothing changed.
    draft.filas = QStringList{"Fig", "Apple", "Pear", "Quince"};
    // The group's name does not change, only its items, so the draft's name and the old name are
    // both Fruit.
    PeticionGuardarGrupo edit = Request(true, ids.empty, added.value.matid, QStringLiteral("Fruit"));
    edit.tipid = 10;
    ASSERT_TRUE(GuardarGrupo(draft, edit).Written());
    EXPECT_EQ(Members(added.value.matid), members);
    // Items are matched by position, not by text: the fourth question was Fig and now reads
    // Quince, while Fig has become the text of the first.
    EXPECT_EQ(Preguntas(&survey.db()).ObtenerPregunta(members.at(3), false), QStringLiteral("Quince"));
    const QString before = Snapshot();
    draft.filas << "Kiwi";
    // A fifth item brings a fifth rank, so both the rows and the answers differ in number from
    // what is stored, and the filter link set next makes that a refusal.
    draft.escala = EscalaDeRangos(5, puntaje);
    edit.vinculos.filtro = true;
    const OutcomeWith<GrupoEscrito> refused = GuardarGrupo(draft, edit);
    EXPECT_FALSE(refused.Written());
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_EQ(refused.messages.first().text, ModFuncionesOV::kWarModificarElementoConFiltro());
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
