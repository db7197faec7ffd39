// A survey with pasted pages, questions and groups, saved and handed to the real tools: sqlite3
// finds the outline's invariants kept, ovstool check passes it, and every PHP file of the web
// survey that ovstool generates from it passes php -l.
#include <QDir>

#include "OutlineInvariants.h"
#include "design/CheckFixture.h"
#include "design/CopiarPegarEsquema.h"
#include "design/PortapapelesDiseno.h"
#include "design/PreguntasExportadas.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Paginas.h"
#include "document/Reglas.h"

namespace {

using namespace ModAccionesEsquema;

class CopyPastePeer : public CheckedSurvey {
  protected:
    // An empty message list is how a good copy shows. The fatal assertions end this helper and not
    // the test that called it.
    void CopyAndPaste(const QString& copied, const QString& target) {
        ASSERT_TRUE(ComandoCopiar(&db, copied, QStringLiteral("Peer.ovs"), clipboard).isEmpty())
            << copied.toStdString();
        PeticionPegar peticion;
        peticion.db = &db;
        peticion.tag = target;
        peticion.titulo = QStringLiteral("Peer.ovs");
        ASSERT_TRUE(GuardarDatosEnBaseDatos(peticion, clipboard).Written()) << target.toStdString();
    }
    // Builds the tag of a question's row: id 7 on page 3 gives "7-3". The page passed must be the
    // one that holds the question.
    QString Tag(const QString& question, int pagid) {
        return QStringLiteral("%1-%2").arg(questions.value(question)).arg(pagid);
    }

    PortapapelesDiseno clipboard;
};

TEST_F(CopyPastePeer, APastedSurveyPassesTheCheckAndItsWebSurveyPassesPhpLint) {
    Complete();
    // Every kind of element onto every kind of row.
    CopyAndPaste(QStringLiteral("matriz%1").arg(grid), Tag(QStringLiteral("Name"), welcome));
    CopyAndPaste(Tag(QStringLiteral("Colour"), welcome), QString::number(dates));
    // A question dropped on a group's row must land after the group's last row and not join the
    // group.
    CopyAndPaste(Tag(QStringLiteral("Pets"), choices), QStringLiteral("matriz%1").arg(rank));
    CopyAndPaste(Tag(QStringLiteral("Birthday"), dates), Tag(QStringLiteral("Sports"), choices));
    CopyAndPaste(QString::number(closed), QString::number(thanks));
    ASSERT_EQ(BrokenInvariants(db), QStringList());

    // The web survey wants a server and the default template; the rules of the first page ask
    // about questions the check wants required.
    ASSERT_TRUE(QDir().mkpath(folder.file("data")));
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionSQLiteOriginal(folder.file("data/answers.sqlite")), 1);
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    ASSERT_EQ(Reglas(&db).BorrarTodas(welcome), 1);
    // A fatal failure inside Save would end only Save. The wrapper stops the test too, since the
    // tools below would otherwise read a file without the pastes.
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();

    QStringList queries;
    for (const QString& rule : InvariantQueries()) {
        queries << rule + QLatin1Char(';');
    }
    // With only the file as argument sqlite3 takes its statements from standard input, hence the
    // semicolon added to each query.
    const ProgramRun sqlite = RunProgram(QStringLiteral("sqlite3"), {path}, queries.join('\n').toUtf8());
    EXPECT_EQ(sqlite.exitCode, 0) << sqlite.err.toStdString();
    // Empty output alone is not enough, as a query that fails also returns no rows; the exit code
    // above covers that case.
    EXPECT_EQ(sqlite.out, QString()) << "every invariant query comes back empty";

    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    const QString site = folder.file("site");
    const ProgramRun generated = RunProgram(OvstoolPath(), {"generate", path, site});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString() << generated.out.toStdString();
    const QStringList files =
        QDir(site).entryList({"*.php"}) + QDir(site + "/resources").entryList({"*.php"});
    // Keeps the loop below from passing on an empty list.
    EXPECT_GE(files.size(), 3);
    for (const QString& file : files) {
        // The list holds bare names from two folders, so the path is found again by looking in the
        // site folder first and in resources after it.
        const QString at = QFile::exists(site + "/" + file) ? site + "/" + file : site + "/resources/" + file;
        const ProgramRun lint = RunProgram(QStringLiteral("php"), {"-l", at});
        EXPECT_EQ(lint.exitCode, 0) << file.toStdString() << lint.out.toStdString();
    }
}

// A single choice and a matrix of three rows exported from this survey and imported into a new
// one: sqlite3 finds the imported rows' answers, validations and the group's scale equal to the
// source's, under the names Colour, Colour(1), Colour(2).
TEST_F(CopyPastePeer, ExportedQuestionsArriveEqualInAnotherSurvey) {
    using namespace PreguntasExportadas;
    // Added before Colour is read for export, so that the comparison of validations below has a
    // row to compare.
    ASSERT_EQ(Preguntas(&db).InsertarValidacion(questions.value("Colour"), 0, "", ""), 1);
    QList<int> rows;
    ASSERT_EQ(Preguntas(&db).ObtenerPreguntaIDMatriz(grid, rows), 1);
    Contenido colour, matrix;
    ASSERT_EQ(LeerDeEncuesta(&db, questions.value("Colour"), colour).code, 1);
    // The id of one row is enough to read the whole group: the import below brings Row A, Row B
    // and Row C.
    ASSERT_EQ(LeerDeEncuesta(&db, rows.first(), matrix).code, 1);
    const QString colourFile = folder.file("Colour.ove");
    const QString gridFile = folder.file("Grid.ove");
    ASSERT_EQ(Escribir(colour, colourFile).Text(), QString());
    ASSERT_EQ(Escribir(matrix, gridFile).Text(), QString());
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    for (const QString& file : {colourFile, gridFile}) {
        const ProgramRun check =
            RunProgram(QStringLiteral("sqlite3"), {file,
                                                   "PRAGMA integrity_check; SELECT valor "
                                                   "FROM verdcontrol WHERE descripcion = "
                                                   "'estructura';"});
        // integrity_check prints ok on a sound file, and the second line is the stored estructura
        // value.
        EXPECT_EQ(check.out, "ok\n1020\n") << file.toStdString();
    }

    const QString target = folder.file("Target.ovs");
    MakeSurvey(target);
    int page = 0;
    {
        SurveyDocument other;
        ASSERT_TRUE(other.Open(target));
        page = Paginas(&other.Connection()).Insertar("Imported", "Imported", {}, {}, false, {}, false, 0);
        ASSERT_GT(page, 0);
        // Colour goes in three times to force two renames. With the three rows of the grid that
        // makes the six questions counted below.
        for (const QString& file : {colourFile, colourFile, colourFile, gridFile}) {
            const Lectura read = Leer(file, "q.ove");
            ASSERT_TRUE(read.ok);
            PeticionImportar peticion;
            peticion.db = &other.Connection();
            peticion.tag = QString::number(page);
            ASSERT_TRUE(Importar(peticion, read.contenido).Written());
        }
        ASSERT_TRUE(other.Save().Written());
    }
    // Each call starts a new sqlite3 process, so the source survey is attached as s every time.
    // Trimming drops the newline that sqlite3 prints after the result.
    auto sql = [&](const QString& query) {
        const ProgramRun run =
            RunProgram(QStringLiteral("sqlite3"), {target, "ATTACH '" + path + "' AS s; " + query});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    };
    EXPECT_EQ(
        sql(QStringLiteral("SELECT group_concat(nombre) FROM (SELECT nombre FROM preddatos WHERE pagid = %1 "
                           "ORDER BY orden)")
                .arg(page)),
        "Colour,Colour(1),Colour(2),Row A,Row B,Row C");
    // Each imported question against its source, by name: answers in order with their points,
    // validations, and the question's own columns.
    const QString pairs =
        QStringLiteral(
            "WITH pares(nuevo, viejo) AS (SELECT n.preid, o.preid FROM preddatos n JOIN s.preddatos o ON "
            "o.nombre = "
            "CASE WHEN n.nombre LIKE 'Colour%' THEN 'Colour' ELSE n.nombre END WHERE n.pagid = %1) ")
            .arg(page);
    // All three Colour copies pair with the one source Colour. The count comes first because the
    // checks below look for differences and would also give 0 with no pairs at all.
    EXPECT_EQ(sql(pairs + "SELECT count(*) FROM pares"), "6");
    // IS NOT counts two nulls as equal, which is what group_concat gives for a question without
    // answers on both sides. Sorting by resid makes a changed order count as a difference.
    EXPECT_EQ(sql(pairs +
                  "SELECT count(*) FROM pares p WHERE (SELECT group_concat(etiqueta || '=' || valor, '|') "
                  "FROM (SELECT * FROM resddatos WHERE preid = p.nuevo ORDER BY resid)) IS NOT (SELECT "
                  "group_concat(etiqueta || '=' || valor, '|') FROM (SELECT * FROM s.resddatos WHERE preid = "
                  "p.viejo ORDER BY resid))"),
              "0");
    // ifnull is needed because joining a null with || gives null, and group_concat would then
    // leave that validation out of the comparison.
    EXPECT_EQ(
        sql(pairs +
            "SELECT count(*) FROM pares p WHERE (SELECT group_concat(valid || ':' || ifnull(valor1, '') "
            "|| ':' || ifnull(valor2, ''), '|') FROM predvalidacionatributo WHERE preid = p.nuevo) IS NOT "
            "(SELECT group_concat(valid || ':' || ifnull(valor1, '') || ':' || ifnull(valor2, ''), '|') "
            "FROM s.predvalidacionatributo WHERE preid = p.viejo)"),
        "0");
    EXPECT_EQ(
        sql(pairs +
            "SELECT count(*) FROM pares p JOIN preddatos n ON n.preid = p.nuevo JOIN s.preddatos o ON "
            "o.preid = p.viejo WHERE n.pregunta IS NOT o.pregunta OR n.tipid IS NOT o.tipid OR n.atributo "
            "IS NOT o.atributo OR n.obligatorio IS NOT o.obligatorio"),
        "0");
    // The name stays Grid, with no suffix needed in the new survey. A second group would add a
    // line to the output and fail the comparison.
    EXPECT_EQ(sql("SELECT m.nombre || '|' || m.titulo FROM predmatriznombre m"),
              "Grid|" + sql("SELECT titulo FROM s.predmatriznombre WHERE matid = " + QString::number(grid)));
}

}  // namespace
