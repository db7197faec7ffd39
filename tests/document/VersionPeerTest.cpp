// The structure fingerprint against md5sum, and the upgrade on opening as ovstool and the sqlite3
// tool, which share no code with the program, see it.
#include <gtest/gtest.h>

#include "document/DocumentFixtures.h"
#include "document/UpgradeFixtures.h"
#include "document/clsVersiones.h"

namespace {

// The expected value comes from md5sum, which prints lower-case digits, so the test takes the
// first ten and raises them to capitals before comparing them with the stored key.
TEST(VersionPeer, FingerprintIsTheStartOfTheMd5OfTheStructureText) {
    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file("Poll.ovs");
    MakeSurvey(path);
    // Page 1 (order 1) with question 5 (order 1) and options 10 and 11; page 2 (order 2) empty.
    ExecuteOn(path,
              "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, "
              "orientacion) VALUES (5, 1, 'q5', 'Question', 3, '0', 0, 1, 1);"
              "INSERT INTO resddatos VALUES (10, 5, 1, 'Yes', 0), (11, 5, 1, 'No', 0);");
    Database db;
    ASSERT_TRUE(db.Connect(path));
    ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));

    // The text goes in without a closing newline, which would give another digest. In it #1#1 is
    // page 1 at order 1, %5%1 question 5 at order 1, $10$ and $11$ its options, and #2#2 the page
    // without questions.
    const ProgramRun md5 = RunProgram(QStringLiteral("md5sum"), {}, QByteArray("#1#1%5%1$10$$11$#2#2"));
    ASSERT_EQ(md5.exitCode, 0) << md5.err.toStdString();
    EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'clave'"),
              md5.out.left(10).toUpper());
}

TEST(VersionPeer, OvstoolOpenUpgradesOrNamesTheStepThatFailed) {
    TempFolder folder;
    const QString good = folder.file("Old.ovs");
    MakeDocument(good, Layout1021Sql());
    const ProgramRun opened = RunProgram(OvstoolPath(), {"open", good});
    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_EQ(Sqlite3Lines(good, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura';"),
              QStringList{"1041"});
    EXPECT_EQ(Sqlite3Lines(good, "PRAGMA integrity_check;"), QStringList{"ok"});
    EXPECT_EQ(Sqlite3Lines(good, "SELECT count(*) FROM sqlite_master WHERE type = 'index';"),
              QStringList{"40"});

    const QString bad = folder.file("Bad.ovs");
    MakeDocument(bad, Layout1021Sql());
    // Setting the stored number to 1025 makes the upgrade start at the step to 1026, and the
    // planted table is the one which that step creates, so the failure comes at a known place.
    ExecuteOn(bad,
              "UPDATE verdcontrol SET valor = '1025' WHERE descripcion = 'estructura';"
              "CREATE TABLE detccampos(detid integer, descripcion text);");
    const QByteArray before = FileBytes(bad);
    const ProgramRun refused = RunProgram(OvstoolPath(), {"open", bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Version1025to1026: table detccampos already exists"))
        << refused.err.toStdString();
    // A refused upgrade has to leave the file byte for byte as it was, so no trace of a partly run
    // step may stay behind.
    EXPECT_EQ(FileBytes(bad), before);
    EXPECT_EQ(Sqlite3Lines(bad, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura';"),
              QStringList{"1025"});
}

}  // namespace
