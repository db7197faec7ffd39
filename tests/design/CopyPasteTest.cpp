// Copy and paste of pages, questions and groups without a window: where each pasted element goes
// for each kind of target row, the unique names, what a pasted question or group keeps, the
// clipboard that a failed copy leaves as it was, and refusals and failures that leave the survey as
// it was.
#include <gtest/gtest.h>

#include <functional>

#include "DesignSurvey.h"
#include "OutlineInvariants.h"
#include "common/sql/QueryHelpers.h"
#include "design/CopiarPegarEsquema.h"
#include "design/DesignContextMenus.h"
#include "design/NombresIguales.h"
#include "design/PortapapelesDiseno.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

namespace {

using namespace ModAccionesEsquema;

QString Q(int preid, int pagid) {
    return QStringLiteral("%1-%2").arg(preid).arg(pagid);
}

// Tag of a group's row: "matriz3" for group 3. The prefix has six letters, which is why the tests
// read the id back with mid(6).
QString M(int matid) {
    return QStringLiteral("matriz%1").arg(matid);
}

class CopyPasteTest : public ::testing::Test {
  protected:
    // The target may be another survey than the one Copy reads from. The chart kind and colour in
    // grafico are fixed here so that AQuestionAndAGroupArriveWholeInAnotherSurvey can look for
    // them in predgrafico. Leave confirm out only where the target holds no results, as the paste
    // asks through it before it deletes them.
    OutcomeWith<ElementosDiseno::FilaNueva> Paste(PageSurvey& target, const QString& tag,
                                                  std::function<bool()> confirm = {}) {
        PeticionPegar peticion;
        peticion.db = &target.db();
        peticion.tag = tag;
        peticion.titulo = QStringLiteral("Design.ovs");
        peticion.grafico = {1, QStringLiteral("10,20,30")};
        peticion.confirmarResultados = std::move(confirm);
        return GuardarDatosEnBaseDatos(peticion, clipboard);
    }
    void Copy(const QString& tag) {
        EXPECT_TRUE(ComandoCopiar(&survey.db(), tag, QStringLiteral("Design.ovs"), clipboard).isEmpty())
            << tag.toStdString();
    }
    qint64 Count(Database& db, const QString& sql) {
        return QueryHelpers::Int64Of(&db, sql, QStringLiteral("t"));
    }

    DocumentScope scope;
    TempFolder folder;
    // Members are built in the order of declaration: folder must exist before survey takes a path
    // from it, and BuildDesignSurvey needs survey to yield ids. Destruction runs the other way, so
    // the survey goes before its folder.
    PageSurvey survey{folder.file(QStringLiteral("Design.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
    PortapapelesDiseno clipboard;
};

// Pages stand in order with their questions in parentheses, and a group shows its rows in
// brackets: Grid(G3[Q4,Q5,Q6],Q7) is a page with group G3 of three rows, followed by question Q7.
const QString kBefore =
    QStringLiteral("Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()");

// The rules the table pins: a pasted page comes right after the page that holds the target row,
// and without questions, as in Grid(1)(). A question or group goes to the end of a target page, or
// right after a target question. When the target is a group, or for a copied group one of another
// group's rows, the new element follows the whole group, so no group is split. The element itself
// gets the suffix while a group's rows keep their names, as in G3(1)[Q4,Q5,Q6].
TEST_F(CopyPasteTest, EachTargetRowGivesItsPlace) {
    ASSERT_EQ(OutlineLayout(survey.db()), kBefore);
    const struct Case {
        const char* name;
        std::function<QString(const DesignSurvey&)> copied, target;
        const char* layout;
        const char* tag;  // the new row's tag: %1 the new element's id, %2 its page
    } cases[] = {
        {"a page on a page row", [](auto& d) { return QString::number(d.grid); },
         [](auto& d) { return QString::number(d.intro); },
         "Intro(Q1,Q2) Grid(1)() Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "%1"},
        {"a page on a question row", [](auto& d) { return QString::number(d.intro); },
         [](auto& d) { return Q(d.date, d.grid); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Intro(1)() Rank(Q8,G9[Q10,Q11]) Empty() End()", "%1"},
        {"a page on a group row", [](auto& d) { return QString::number(d.final); },
         [](auto& d) { return M(d.rankingId); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) End(1)() Empty() End()", "%1"},
        {"a page on the last page", [](auto& d) { return QString::number(d.intro); },
         [](auto& d) { return QString::number(d.final); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End() Intro(1)()", "%1"},
        {"a question on a page row", [](auto& d) { return Q(d.choice, d.intro); },
         [](auto& d) { return QString::number(d.empty); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty(Q2(1)) End()", "%1-%2"},
        {"a question on a question row", [](auto& d) { return Q(d.choice, d.intro); },
         [](auto& d) { return Q(d.open, d.intro); },
         "Intro(Q1,Q2(1),Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "%1-%2"},
        {"a question on the last question", [](auto& d) { return Q(d.open, d.intro); },
         [](auto& d) { return Q(d.date, d.grid); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7,Q1(1)) Rank(Q8,G9[Q10,Q11]) Empty() End()", "%1-%2"},
        {"a question on a group row, after its last row", [](auto& d) { return Q(d.choice, d.intro); },
         [](auto& d) { return M(d.matrixId); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q2(1),Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "%1-%2"},
        {"a group by one of its rows, on a page row", [](auto& d) { return Q(d.rankingFirst + 1, d.rank); },
         [](auto& d) { return QString::number(d.intro); },
         "Intro(Q1,Q2,G9(1)[Q10,Q11]) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "matriz%1"},
        {"a group on a question row", [](auto& d) { return M(d.matrixId); },
         [](auto& d) { return Q(d.open, d.intro); },
         "Intro(Q1,G3(1)[Q4,Q5,Q6],Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "matriz%1"},
        {"a group on its own row", [](auto& d) { return M(d.matrixId); },
         [](auto& d) { return M(d.matrixId); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],G3(1)[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty() End()", "matriz%1"},
        {"a group on a row of another group", [](auto& d) { return M(d.matrixId); },
         [](auto& d) { return Q(d.rankingFirst, d.rank); },
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11],G3(1)[Q4,Q5,Q6]) Empty() End()", "matriz%1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The savepoint lets the cases share one survey: each starts from kBefore again, whatever
        // the one before it pasted. The clipboard is not rolled back, but the next Copy replaces
        // its record.
        survey.db().Execute(QStringLiteral("savepoint t"));
        Copy(c.copied(ids));
        const OutcomeWith<ElementosDiseno::FilaNueva> pasted = Paste(survey, c.target(ids));
        EXPECT_TRUE(pasted.Written());
        EXPECT_TRUE(pasted.messages.isEmpty());
        EXPECT_EQ(OutlineLayout(survey.db()), QString::fromUtf8(c.layout));
        EXPECT_EQ(BrokenInvariants(survey.db()), QStringList());
        // The tag names the new element on the page it reports.
        const QString tag = pasted.value.tag;
        const int id =
            tag.startsWith(QLatin1String("matriz")) ? tag.mid(6).toInt() : tag.section('-', 0, 0).toInt();
        // The template is filled with the id just read and the page reported by the paste, so the
        // form of the tag and its page are checked. With "%1-%2", id 12 and page 1 the expected
        // tag is "12-1".
        EXPECT_EQ(tag, QString::fromUtf8(c.tag)
                           .replace(QLatin1String("%1"), QString::number(id))
                           .replace(QLatin1String("%2"), QString::number(pasted.value.pagid)));
        // Rolling back to a savepoint leaves it open, so it is released as well; otherwise the
        // next case would nest a second t inside it.
        survey.db().Execute(QStringLiteral("rollback to t"));
        survey.db().Execute(QStringLiteral("release t"));
    }
}

TEST_F(CopyPasteTest, APastedPageKeepsItsSettingsAndAFinalPageTakesNoQuestion) {
    ASSERT_EQ(
        Paginas(&survey.db())
            .Actualizar(ids.final, QStringLiteral("End"), QStringLiteral("Bye"), QStringLiteral("Thanks"),
                        QStringLiteral("1,0,0"), true, QStringLiteral("https://example.org/"), true),
        ids.final);
    Copy(QString::number(ids.final));
    const OutcomeWith<ElementosDiseno::FilaNueva> page = Paste(survey, QString::number(ids.intro));
    ASSERT_TRUE(page.Written());
    PaginaListaMenuDiseno copied;
    ASSERT_EQ(ElementosDiseno::LeerPagina(&survey.db(), page.value.pagid, copied), 1);
    // The record read back from the survey must equal the one on the clipboard but for the name,
    // where End is taken and becomes End(1).
    PaginaListaMenuDiseno expected = *clipboard.MiPaginaCopiada();
    expected.Nombre = QStringLiteral("End(1)");
    EXPECT_EQ(copied, expected);
    // Guards against two records that agree only because both lost these flags.
    EXPECT_TRUE(copied.Final && copied.IrURL);

    // A question or group pasted on a final page's row is refused; nothing changes.
    const QString layout = OutlineLayout(survey.db());
    // The target is the pasted copy End(1), so this also shows that the copy behaves as a final
    // page. Both tags meet the same refusal, which is reported through the outcome and not thrown.
    for (const QString& tag : {Q(ids.choice, ids.intro), M(ids.matrixId)}) {
        Copy(tag);
        const OutcomeWith<ElementosDiseno::FilaNueva> refused =
            Paste(survey, QString::number(page.value.pagid));
        EXPECT_FALSE(refused.Written());
        ASSERT_EQ(refused.messages.size(), 1);
        EXPECT_EQ(refused.messages.first().text,
                  QStringLiteral("Error: The final page should not have questions."));
        EXPECT_EQ(refused.messages.first().flags, 64);
        EXPECT_EQ(OutlineLayout(survey.db()), layout);
    }
}

TEST_F(CopyPasteTest, NamesAreMadeUniqueByEqualityLetterCaseAside) {
    using ElementosDiseno::ClaseNombre;
    using ElementosDiseno::NombresIguales;
    survey.AddQuestion(ids.intro, QStringLiteral("x"), 1);  // Q12
    for (const char* taken : {"A(0)B", "B(1)"}) {
        Preguntas(&survey.db())
            .Insertar(QuestionRow(ids.intro, QString::fromUtf8(taken), QStringLiteral("?"), {}, 1,
                                  QStringLiteral("1;12"), false, 1, {}),
                      0, {});
    }
    // With LIKE, Q_1 would match QX1, so this rename sets up the case that the first row of the
    // table tests. The question renamed is the design's Q1.
    Preguntas(&survey.db())
        .Actualizar(QuestionRow(ids.intro, QStringLiteral("QX1"), QStringLiteral("?"), {}, 1,
                                QStringLiteral("1;12"), false, 1, {}, ids.open));
    Preguntas(&survey.db())
        .Actualizar(QuestionRow(ids.intro, QStringLiteral("age"), QStringLiteral("?"), {}, 3,
                                QStringLiteral("0"), false, 1, {}, ids.choice));
    // The results fit a search in rounds: round n removes "(n-1)" wherever it stands in the name
    // and adds "(n)" at the end, until the name is free. A(0)B loses its (0) in round 1 and
    // becomes AB(1). B(1) has no (0), so it becomes B(1)(1). Pages and questions are checked
    // apart, which is why Q12 is free for a page.
    const struct {
        const char* name;
        ClaseNombre clase;
        const char* unique;
    } cases[] = {
        {"Q_1", ClaseNombre::Pregunta, "Q_1"},  // no wildcard: QX1 does not take it
        {"Q%", ClaseNombre::Pregunta, "Q%"},       {"Age", ClaseNombre::Pregunta, "Age(1)"},
        {"G3", ClaseNombre::Pregunta, "G3(1)"},  // a group's name counts for a question
        {"Q4", ClaseNombre::Pregunta, "Q4"},     // a group's row does not
        {"Q12", ClaseNombre::Pregunta, "Q12(1)"},  {"Q12", ClaseNombre::Pagina, "Q12"},
        {"grid", ClaseNombre::Pagina, "grid(1)"},  {"", ClaseNombre::Pregunta, "(1)"},
        {"A(0)B", ClaseNombre::Pregunta, "AB(1)"}, {"B(1)", ClaseNombre::Pregunta, "B(1)(1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NombresIguales(&survey.db(), QString::fromUtf8(c.name), c.clase),
                  QString::fromUtf8(c.unique))
            << c.name;
    }

    // B(1)(1) taken too: every (1) goes, (2) comes.
    Preguntas(&survey.db())
        .Insertar(QuestionRow(ids.intro, QStringLiteral("B(1)(1)"), QStringLiteral("?"), {}, 1,
                              QStringLiteral("1;12"), false, 1, {}),
                  0, {});
    // Round 1 gives B(1)(1), which is now taken. Round 2 starts from that name, so removing both
    // (1) parts leaves B, and (2) is added.
    EXPECT_EQ(NombresIguales(&survey.db(), QStringLiteral("B(1)"), ClaseNombre::Pregunta),
              QStringLiteral("B(2)"));

    // The same question pasted twice: age(1), then age(2).
    Copy(Q(ids.choice, ids.intro));
    EXPECT_EQ(clipboard.MiPreguntaCopiada()->registro.nombre, QStringLiteral("age"));
    // The clipboard still holds age after the first paste. The second paste finds age and age(1)
    // taken and so ends at age(2); had the clipboard been renamed to age(1), the suffix would have
    // grown to age(1)(1).
    for (const char* expected : {"age(1)", "age(2)"}) {
        const OutcomeWith<ElementosDiseno::FilaNueva> pasted = Paste(survey, QString::number(ids.empty));
        ASSERT_TRUE(pasted.Written());
        EXPECT_EQ(Preguntas(&survey.db()).ObtenerNombre(pasted.value.tag.section('-', 0, 0).toInt()),
                  QString::fromUtf8(expected));
    }
}

TEST_F(CopyPasteTest, AQuestionAndAGroupArriveWholeInAnotherSurvey) {
    Database& db = survey.db();
    // A required choice question with points, an extra text box, a style and a validation; a
    // matrix whose rows are required, with points on each row's scale; numbering on.
    const int choice =
        survey.AddQuestion(ids.empty, QStringLiteral("Which one? (pick)"), 3, QStringLiteral("2;30"), true, 2,
                           QStringLiteral("0,1,0"), QStringLiteral("Pick one"));
    survey.AddAnswers(choice, {QStringLiteral("It's red"), QStringLiteral("Blue")});
    survey.AddValidation(choice, 0, {}, {});
    const int row = survey.AddGroup(
        ids.empty, QStringLiteral("Rate"), 9, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
        {QStringLiteral("Bad"), QStringLiteral("Good")}, true, QStringLiteral("0,0,1"));
    const int matid = Preguntas(&db).ObtenerMatrizID(row);
    QList<int> rows;
    Preguntas(&db).ObtenerPreguntaIDMatriz(matid, rows);
    for (const int preid : std::as_const(rows)) {
        QList<int> resids;
        Respuestas(&db).ObtenerRespuestasIDs(preid, resids);
        Respuestas(&db).ActualizarValorPuntos(resids.first(), 1);
        Respuestas(&db).ActualizarValorPuntos(resids.last(), 5);
        survey.AddValidation(preid, 0, {}, {});
    }
    QList<int> resids;
    Respuestas(&db).ObtenerRespuestasIDs(choice, resids);
    Respuestas(&db).ActualizarValorPuntos(resids.last(), 7);
    survey.SetNumbering(true);

    PreguntaListaMenuDiseno question;
    ASSERT_EQ(ElementosDiseno::LeerPregunta(&db, choice, question), 1);
    EXPECT_EQ(question.registro.pregunta, QStringLiteral("Which one? (pick)")) << "stored without its number";
    EXPECT_EQ(question.registro.atributo.Stored(), QStringLiteral("2;30"));
    EXPECT_EQ(question.Respuestas, (QList<RespuestaListaMenuDiseno>{{QStringLiteral("It's red"), 0},
                                                                    {QStringLiteral("Blue"), 7}}));
    // 0 is the kind of validation added above, and so a real one; a question without validation
    // reads -1, as AFailedCopyKeepsTheClipboardAndTellsTheUser checks.
    EXPECT_EQ(question.ValidacionID, 0);
    MatrizListaMenuDiseno group;
    ASSERT_EQ(ElementosDiseno::LeerMatriz(&db, matid, group), 1);
    EXPECT_EQ(group.Titulo, QStringLiteral("Rate"));
    ASSERT_EQ(group.ArregloPreguntas.size(), 3);

    // The other survey: a new one whose first page takes both.
    PageSurvey other(folder.file(QStringLiteral("Other.ovs")));
    const int page = other.AddPage(QStringLiteral("Target"), {});
    Copy(Q(choice, ids.empty));
    const OutcomeWith<ElementosDiseno::FilaNueva> pastedQuestion = Paste(other, QString::number(page));
    ASSERT_TRUE(pastedQuestion.Written());
    // The tag is that of the group's middle row, and the copy still takes the whole group, with
    // all three rows.
    Copy(Q(rows.at(1), ids.empty));
    const OutcomeWith<ElementosDiseno::FilaNueva> pastedGroup = Paste(other, QString::number(page));
    ASSERT_TRUE(pastedGroup.Written());

    PreguntaListaMenuDiseno otherQuestion;
    ASSERT_EQ(ElementosDiseno::LeerPregunta(&other.db(), pastedQuestion.value.tag.section('-', 0, 0).toInt(),
                                            otherQuestion),
              1);
    EXPECT_EQ(otherQuestion, question);
    MatrizListaMenuDiseno otherGroup;
    ASSERT_EQ(ElementosDiseno::LeerMatriz(&other.db(), pastedGroup.value.tag.mid(6).toInt(), otherGroup), 1);
    EXPECT_EQ(otherGroup, group);
    for (const PreguntaListaMenuDiseno& r : std::as_const(otherGroup.ArregloPreguntas)) {
        // Stated apart from the comparison above, which would also hold if both reads left these
        // values out.
        EXPECT_TRUE(r.registro.obligatorio);
        EXPECT_EQ(r.Respuestas.last().Valor, 5);
    }
    // The new questions take the preferred chart kind, the question the preferred colour too, not
    // the source's.
    EXPECT_EQ(
        Count(other.db(), QStringLiteral("select count(*) from predgrafico where tipo = 'barravertical'")),
        4);
    // The 4 above is the question plus the three rows of the group. Only the question takes the
    // colour, so one row has it.
    EXPECT_EQ(
        Count(other.db(), QStringLiteral("select count(*) from predgrafico where colorgrafico = '10,20,30'")),
        1);
    EXPECT_EQ(BrokenInvariants(other.db()), QStringList());
}

TEST_F(CopyPasteTest, AFailedCopyKeepsTheClipboardAndTellsTheUser) {
    Copy(Q(ids.choice, ids.intro));
    const PreguntaListaMenuDiseno before = *clipboard.MiPreguntaCopiada();
    const QString error = QStringLiteral("Error: Unable to copy the item in the design list.");
    // A group whose answers cannot be read once its rows are: the document refuses the read.
    survey.db().Execute(QStringLiteral("savepoint t"));
    survey.db().Execute(QStringLiteral("alter table resddatos rename to resddatos_gone"));
    // The first two tags name nothing that exists. The third names a real group, whose rows are
    // read before the missing table stops it, so a half read group must not reach the clipboard.
    for (const QString& tag : {QStringLiteral("999-1"), QStringLiteral("matriz999"), M(ids.matrixId)}) {
        const UserMessages told = ComandoCopiar(&survey.db(), tag, QStringLiteral("Design.ovs"), clipboard);
        ASSERT_EQ(told.size(), 1) << tag.toStdString();
        EXPECT_EQ(told.first().text, error);
        EXPECT_EQ(told.first().flags, 16);
        EXPECT_EQ(clipboard.TipoDeObjetoLista(), QStringLiteral("pregunta"));
        ASSERT_NE(clipboard.MiPreguntaCopiada(), nullptr);
        EXPECT_EQ(*clipboard.MiPreguntaCopiada(), before);
        EXPECT_EQ(clipboard.MiMatrizCopiada(), nullptr);
    }
    survey.db().Execute(QStringLiteral("rollback to t"));
    survey.db().Execute(QStringLiteral("release t"));

    // Exactly one record: the kind's.
    Copy(QString::number(ids.intro));
    EXPECT_NE(clipboard.MiPaginaCopiada(), nullptr);
    EXPECT_EQ(clipboard.MiPreguntaCopiada(), nullptr);
    Copy(Q(ids.open, ids.intro));
    EXPECT_EQ(clipboard.MiPaginaCopiada(), nullptr);
    EXPECT_TRUE(clipboard.MiPreguntaCopiada()->Respuestas.isEmpty());
    EXPECT_EQ(clipboard.MiPreguntaCopiada()->ValidacionID, -1);
    // A Copy without a selected row leaves nothing to paste.
    Copy({});
    EXPECT_FALSE(clipboard.HayElemento());
    EXPECT_EQ(clipboard.IDSeleccionadoLista(), -1);
    // An empty clipboard makes the paste do nothing and say nothing, unlike a refusal, which comes
    // with a message.
    const OutcomeWith<ElementosDiseno::FilaNueva> nothing = Paste(survey, QString::number(ids.intro));
    EXPECT_FALSE(nothing.Written());
    EXPECT_TRUE(nothing.messages.isEmpty());
    EXPECT_EQ(OutlineLayout(survey.db()), kBefore);
}

TEST_F(CopyPasteTest, RefusalsAndFailuresLeaveTheSurveyAsItWas) {
    Database& db = survey.db();
    // One user and one answer give the survey results, and a paste into a survey with results has
    // to ask first.
    ASSERT_TRUE(db.Execute(QStringLiteral("insert into ovusers (susid) values (1);"
                                          "insert into ovanswers values (1, 1, %1, 0)")
                               .arg(ids.open)));
    const QString before = OutlineSnapshot(db);
    Copy(M(ids.matrixId));
    // No to the results question: nothing written.
    int asked = 0;
    // The counter proves that the paste stopped at the question and did not merely skip it: asked
    // must be 1 while the snapshot stays equal.
    const OutcomeWith<ElementosDiseno::FilaNueva> declined = Paste(survey, Q(ids.open, ids.intro), [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(declined.Written());
    EXPECT_EQ(OutlineSnapshot(db), before);

    // A write refused part way, after the group and its rows: all of it goes, the results stay.
    ASSERT_TRUE(db.Execute(QStringLiteral(
        "create temp trigger keep before insert on main.predmatriz begin select raise(abort, 'kept'); end")));
    // raise(abort) surfaces as an exception and not as an outcome. The snapshot below shows that
    // the rows written before it were rolled back. The trigger is a temp one, so it lives only in
    // this connection.
    EXPECT_ANY_THROW(Paste(survey, Q(ids.open, ids.intro), [] { return true; }));
    EXPECT_EQ(OutlineSnapshot(db), before);
    ASSERT_TRUE(db.Execute(QStringLiteral("drop trigger keep")));

    // A record the survey cannot take (an answer without a label): told, nothing written.
    PreguntaListaMenuDiseno broken;
    ASSERT_EQ(ElementosDiseno::LeerPregunta(&db, ids.choice, broken), 1);
    broken.Respuestas.append({QString(), 3});
    // Poner puts the record on the clipboard directly, since Copy could only supply one that the
    // survey already stores. This failure comes back as a message, where the trigger above led to
    // an exception.
    clipboard.Poner(ids.choice, broken);
    const OutcomeWith<ElementosDiseno::FilaNueva> failed =
        Paste(survey, Q(ids.open, ids.intro), [] { return true; });
    EXPECT_FALSE(failed.Written());
    ASSERT_EQ(failed.messages.size(), 1);
    EXPECT_EQ(failed.messages.first().text,
              QStringLiteral("Error: Unable to paste the item in the design list."));
    EXPECT_EQ(OutlineSnapshot(db), before);

    // Yes: the results go with the paste.
    Copy(Q(ids.choice, ids.intro));
    // Copy has replaced the broken record by then. The confirm callback returns true, so the paste
    // deletes the respondents and their answers along with writing the question.
    ASSERT_TRUE(Paste(survey, Q(ids.open, ids.intro), [] { return true; }).Written());
    EXPECT_EQ(Count(db, QStringLiteral("select count(*) from ovusers")), 0);
    EXPECT_EQ(Count(db, QStringLiteral("select count(*) from ovanswers")), 0);
    EXPECT_EQ(BrokenInvariants(db), QStringList());
}

TEST(CopyPasteMenu, TheOutlinesMenuEndsWithCopyAndPaste) {
    using namespace DesignContextMenus;
    // Joins the entries into one string, with ~ before an inactive one. No expected menu holds a
    // ~, so an entry that cannot be used has to be left out and not shown as inactive.
    auto texts = [](const Menu& menu) {
        QStringList items;
        for (const ItemMenu& item : menu) {
            items << (item.activo ? QString() : QStringLiteral("~")) + item.texto;
        }
        return items.join(QLatin1Char(','));
    };
    // ready, locked, tag, something to paste
    const struct {
        // A locked survey can still be copied from, so matriz2 gives Copy without Paste even with
        // something to paste. Without a selected row, or before the outline is ready, there is no
        // menu at all, not even the separator.
        bool ready, locked;
        const char* tag;
        bool pegable;
        const char* menu;
    } cases[] = {
        {true, false, "3", false, "-,Copy"},     {true, false, "7-3", true, "-,Copy,Paste"},
        {true, true, "matriz2", true, "-,Copy"}, {true, false, "", true, ""},
        {false, false, "3", true, ""},
    };
    for (const auto& c : cases) {
        EstadoMenus estado;
        estado.cargolisto = c.ready;
        estado.bloqueado = c.locked;
        estado.filas = 5;
        estado.tag = QString::fromLatin1(c.tag);
        estado.pegable = c.pegable;
        EXPECT_EQ(texts(EntradasCopiarPegar(estado)), QString::fromLatin1(c.menu)) << c.tag;
    }
    EstadoMenus pegable;
    pegable.cargolisto = true;
    pegable.filas = 5;
    pegable.tag = QStringLiteral("7-3");
    pegable.pegable = true;
    const Menu entradas = EntradasCopiarPegar(pegable);
    // Fatal, since at() below needs three entries. The separator takes index 0, so Copy is at 1
    // and Paste at 2.
    ASSERT_EQ(entradas.size(), 3);
    EXPECT_EQ(entradas.at(1).comando, Comando::Copiar);
    EXPECT_EQ(entradas.at(2).comando, Comando::Pegar);
}

}  // namespace
