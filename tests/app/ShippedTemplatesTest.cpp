// The template surveys that the build makes from resources/survey-templates: survey documents of
// the current structure that hold the pages and questions of their sources and the default HTML
// template, and a source that cannot be used stops the build without leaving a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/sql/Database.h"
#include "document/DocumentFixtures.h"
#include "document/clsVersiones.h"
#include "support/TestSupport.h"

namespace {

const QString kTemplates = QStringLiteral(ORVENDA_BUILD_DIR "/data/Survey Templates");

}  // namespace

TEST(ShippedTemplates, EachHoldsThePagesAndQuestionsOfItsSource) {
    const struct {
        const char* file;
        const char* pages;
        const char* types;  // question types in page and question order
        int answers;
        int groups;
    } templates[] = {
        {"Customer Feedback/Customer Satisfaction.ovs", "Welcome|Your Experience|Your Comments|Thank You",
         "3,9,9,9,9,4,1,1", 5 + 4 * 4 + 5, 1},
        {"Customer Feedback/Product Feedback.ovs", "Welcome|Your Product|Improvements|Thank You",
         "5,3,6,10,10,10,10,1", 4 + 4 + 5 + 4 * 4, 1},
        {"Events/Event Evaluation.ovs", "Welcome|The Event|Next Time|Thank You", "11,3,9,9,9,9,7,4,1",
         4 + 4 * 5 + 4 + 3, 1},
    };
    EXPECT_EQ(QDir(kTemplates).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Customer Feedback", "Events"}));
    for (const auto& t : templates) {
        const QString file = kTemplates + "/" + t.file;
        SCOPED_TRACE(t.file);
        ASSERT_TRUE(clsVersiones().VerificarArchivoBueno(file));
        Database db;
        ASSERT_TRUE(db.Connect(file, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"), "1041");
        EXPECT_EQ(
            Scalar(db, "SELECT group_concat(nombre, '|') FROM (SELECT nombre FROM pagddatos ORDER BY orden)"),
            t.pages);
        EXPECT_EQ(Scalar(db, "SELECT fin FROM pagddatos ORDER BY orden DESC LIMIT 1"), "1");
        EXPECT_EQ(Scalar(db,
                         "SELECT group_concat(tipid, ',') FROM (SELECT q.tipid FROM preddatos q "
                         "JOIN pagddatos p ON p.pagid = q.pagid ORDER BY p.orden, q.orden)"),
                  t.types);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM resddatos"), QString::number(t.answers));
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM predmatriznombre"), QString::number(t.groups));
        // A survey made from the template starts with the default HTML template.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM htmdtemplate WHERE descripcion = 'template'"), "1");
    }
    Database db;
    ASSERT_TRUE(db.Connect(kTemplates + "/Customer Feedback/Customer Satisfaction.ovs",
                           Database::OpenMode::ReadOnly));
    // The e-mail question checks its answer as an address (validation type 4).
    EXPECT_EQ(Scalar(db,
                     "SELECT v.valid FROM predvalidacionatributo v JOIN preddatos q ON q.preid = v.preid "
                     "WHERE q.nombre = 'Email'"),
              "4");
}

TEST(ShippedTemplates, ASourceThatCannotBeUsedStopsTheBuild) {
    TempFolder sources;
    TempFolder output;
    ASSERT_TRUE(QDir(sources.path()).mkpath("Broken"));
    QFile source(sources.file("Broken/Poll.json"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(
        R"({"pages": [{"name": "Welcome"}, {"name": "Q", "questions": [{"type": "slider", "name": "S"}]},
                               {"name": "End", "final": true}]})");
    source.close();
    const ProgramRun run = RunProgram(ORVENDA_BUILD_DIR "/src/tools/orvenda-build-survey-templates",
                                      {sources.path(), output.path(), ORVENDA_BUILD_DIR "/data"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Broken/Poll.json: unknown question type \"slider\""))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output.file("Broken/Poll.ovs")));
}
