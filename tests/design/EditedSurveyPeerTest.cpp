// A page and an open question with a numeric range, a required matrix and a required ranking, made as
// the editors make them, written by Create Script's web survey writer, installed and served by
// php -S: a number out of the range, a matrix row unanswered, a rank given twice are refused and
// complete answers taken, by the page's check script in headless Chromium and by the server.
#include "EditorMadeSurveyPeer.h"

#include <QJsonArray>
#include <QJsonObject>

#include "design/PreguntaAbiertaDraft.h"
#include "design/PreguntaGrupoDraft.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

namespace {

class EditedSurveyPeer : public EditorMadeSurveyPeer {
  protected:
    // One open question that wants an age from 18 to 99.
    void MakeAgeSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Ages"), QStringLiteral("Tell us your age."));
        auto age =
            NamedQuestion<PreguntaAbiertaDraft>(QStringLiteral("Age"), QStringLiteral("How old are you?"));
        age.caracteres = QStringLiteral("3");
        Require(age, 2, QStringLiteral("Age please, from 18 to 99"));
        ShownRange(age, QStringLiteral("18"), QStringLiteral("99"));
        ASSERT_NE(WrittenId(GuardarPreguntaAbierta(age, pregunta)), 0);
        EndSurvey(QStringLiteral("Thank you for your age."));
    }
    // A page holding only a required matrix of three rows (or a ranking of three items), made as
    // the group editors make it, then a final page; the answers' ids of each row.
    void MakeMatrixSurvey(int tipid = 9) {
        const PeticionGuardarPregunta first =
            BeginSurvey(QStringLiteral("Rates"), QStringLiteral("Rate our service."));
        GrupoDraft grid;
        grid.nombre = QStringLiteral("Service");
        grid.titulo = QStringLiteral("How was it?");
        grid.filas = QStringList{"Food", "Staff", "Rooms"};
        grid.escala = {{"Poor", "0"}, {"Fair", "1"}, {"Good", "2"}};
        if (tipid == 10) {
            QList<int> puntaje{5, 3, 1};
            grid.escala = EscalaDeRangos(3, puntaje);
        }
        Require(grid, 0, QStringLiteral("Rate every row"));
        PeticionGuardarGrupo grupo;
        grupo.db = &db;
        grupo.pagid = first.pagid;
        grupo.tipid = tipid;
        const OutcomeWith<GrupoEscrito> written = GuardarGrupo(grid, grupo);
        ASSERT_TRUE(written.Written());
        EndSurvey(QStringLiteral("Thank you for your rates."));
        QList<int> members;
        Preguntas(&db).ObtenerPreguntaIDMatriz(written.value.matid, members);
        ASSERT_EQ(members.size(), 3);
        // The fixture's names go with its pages: the stored answers are read by these.
        questions.clear();
        answers.clear();
        for (qsizetype row = 0; row < members.size(); ++row) {
            QList<int> resids;
            Respuestas(&db).ObtenerRespuestasIDs(members.at(row), resids);
            ASSERT_EQ(resids.size(), 3);
            rowAnswers.append(resids);
            questions.insert(grid.filas.at(row), members.at(row));
            for (qsizetype label = 0; label < resids.size(); ++label) {
                answers.insert(grid.filas.at(row) + QLatin1Char('/') + grid.escala.at(label).etiqueta,
                               resids.at(label));
            }
        }
    }
    // The answer of the row by label, as the form posts it.
    QString RowAnswer(int row, int label) const { return QString::number(rowAnswers.at(row).at(label)); }
    // A browser script's statement that chooses the row's answer by label.
    QString Choose(int row, int label) const {
        return CheckRadio("q" + QString::number(row + 1), RowAnswer(row, label));
    }

    QList<QList<int>> rowAnswers;
};

TEST_F(EditedSurveyPeer, ARangeMadeInTheEditorIsCheckedByTheBrowserAndTheServer) {
    MakeAgeSurvey();
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // Posted by hand: the server refuses 150 with the question's message, takes 30.
    const QString message = QStringLiteral("Age please, from 18 to 99");
    ASSERT_NO_FATAL_FAILURE(ExpectServerRefusesThenTakes(php, {{"q1", "150"}}, {{"q1", "30"}}, message,
                                                         "Thank you for your age."));

    // Typed in the browser, with the page's scripts and without.
    const BrowserRun run = ChromiumBrowser::Run(SendScript(php.Url("/survey.php"), "Thank you for your age.",
                                                           "await page.fill('[name=\"q1\"]', value);") +
                                                    "return await bothWays(['150', '30']);\n",
                                                300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    ExpectRefusedThenTaken(run.value, message);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A matrix made in the editor: a row left unanswered is refused with the group's message, by the
// server and by the page's script in headless Chromium; every row answered is taken and stored.
TEST_F(EditedSurveyPeer, ARequiredMatrixMadeInTheEditorWantsEveryRow) {
    MakeMatrixSurvey();
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    ASSERT_EQ(php.Get("/survey.php").status, 200);
    const QString message = QStringLiteral("Rate every row");
    const QString refused = PostFirstPage(php, {{"q1", RowAnswer(0, 2)}, {"q2", RowAnswer(1, 0)}});
    EXPECT_TRUE(refused.contains(message)) << refused.toStdString();
    EXPECT_FALSE(refused.contains("Thank you for your rates.")) << refused.toStdString();
    const QString taken =
        PostFirstPage(php, {{"q1", RowAnswer(0, 2)}, {"q2", RowAnswer(1, 0)}, {"q3", RowAnswer(2, 1)}});
    EXPECT_TRUE(taken.contains("Thank you for your rates.")) << taken.toStdString();
    EXPECT_EQ(StoredAnswers(survey, 1), (QStringList{"Food Good -", "Staff Poor -", "Rooms Fair -"}));

    const BrowserRun run =
        ChromiumBrowser::Run(NextScript(php.Url("/survey.php"), "Thank you for your rates.") + Choose(0, 0) +
                                 Choose(2, 2) + "const partial = await next();\n" + Choose(1, 1) +
                                 "const complete = await next();\nreturn {partial, complete};\n",
                             300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value["partial"].toObject(), (QJsonObject{{"alerts", 1}, {"done", false}}));
    EXPECT_EQ(run.value["complete"].toObject(), (QJsonObject{{"alerts", 0}, {"done", true}}));
    EXPECT_EQ(StoredAnswers(survey, 2), (QStringList{"Food Poor -", "Staff Fair -", "Rooms Good -"}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A ranking made in the editor: in headless Chromium a rank given to a second item leaves the first
// one, an incomplete ranking is refused, and a complete one is stored; the server refuses one rank
// given twice.
TEST_F(EditedSurveyPeer, ARequiredRankingMadeInTheEditorTakesEachRankOnce) {
    MakeMatrixSurvey(10);
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    ASSERT_EQ(php.Get("/survey.php").status, 200);
    const QString twice =
        PostFirstPage(php, {{"q1", RowAnswer(0, 0)}, {"q2", RowAnswer(1, 0)}, {"q3", RowAnswer(2, 2)}});
    EXPECT_FALSE(twice.contains("Thank you for your rates.")) << twice.toStdString();

    const BrowserRun run = ChromiumBrowser::Run(
        NextScript(php.Url("/survey.php"), "Thank you for your rates.") + Choose(0, 0) + Choose(1, 0) +
            "const firstLeft = !(await page.isChecked('input[name=\"q1\"][value=\"" + RowAnswer(0, 0) +
            "\"]'));\nconst partial = await next();\n" + Choose(0, 2) + Choose(2, 1) +
            "const complete = await next();\nreturn {firstLeft, partial, complete};\n",
        300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_TRUE(run.value["firstLeft"].toBool());
    EXPECT_EQ(run.value["partial"].toObject(), (QJsonObject{{"alerts", 1}, {"done", false}}));
    EXPECT_EQ(run.value["complete"].toObject(), (QJsonObject{{"alerts", 0}, {"done", true}}));
    EXPECT_EQ(StoredAnswers(survey, 1), (QStringList{"Food 3 -", "Staff 1 -", "Rooms 2 -"}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

}  // namespace
