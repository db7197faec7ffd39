// Documents of the early layouts opened by ovstool as a document window opens them, then compared
// with a new survey by the sqlite3 tool, which shares no code with the program: the same tables
// with the same columns, the same indices with the same statements, and a sound file. A conversion
// that fails leaves the file's SHA-256 as it was and names its step.
#include <gtest/gtest.h>
#include <QCryptographicHash>

#include "document/DocumentFixtures.h"
#include "document/EarlyLayoutFixtures.h"
#include "document/UpgradeFixtures.h"

namespace {

// Leaves out the per-filter tables and their indices and the figures beside the counts, which a
// new survey has none of.
const QString kNotPerFilter =
    "tbl_name NOT GLOB 'ovanswers_[0-9]*' AND tbl_name NOT GLOB 'resdresumen_[0-9]*' AND tbl_name NOT GLOB "
    "'resdcifras*'";

QStringList Tables(const QString& file) {
    return Sqlite3Lines(
        file, "SELECT name FROM sqlite_master WHERE type = 'table' AND " + kNotPerFilter + " ORDER BY name;");
}

QStringList Indices(const QString& file) {
    return Sqlite3Lines(file, "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND " +
                                  kNotPerFilter + " ORDER BY name;");
}

// Each table's name followed by its columns as PRAGMA table_info gives them.
QStringList Columns(const QString& file, const QStringList& tables) {
    QString sql;
    for (const QString& table : tables) {
        sql += QStringLiteral("SELECT 'table %1'; PRAGMA table_info(\"%1\");").arg(table);
    }
    return Sqlite3Lines(file, sql);
}

QByteArray Sha256(const QString& path) {
    return QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
}

TEST(EarlyUpgradePeer, OvstoolOpenBringsEveryEarlyLayoutToTheSchemaOfANewSurvey) {
    TempFolder folder;
    const QString reference = folder.file("New.ovs");
    const ProgramRun made = RunProgram(OvstoolPath(), {"new", reference});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QStringList tables = Tables(reference);
    ASSERT_EQ(tables.size(), 39);
    const QStringList indices = Indices(reference);
    ASSERT_EQ(indices.size(), 37);
    const QStringList columns = Columns(reference, tables);

    for (const int structure : {1013, 1014, 1015, 1016, 1017}) {
        SCOPED_TRACE(structure);
        const QString file = folder.file(QStringLiteral("Early%1.ovs").arg(structure));
        MakeDocument(file, EarlyLayoutSql(structure));
        const ProgramRun opened = RunProgram(OvstoolPath(), {"open", file});
        ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();

        EXPECT_EQ(Sqlite3Lines(file, "PRAGMA integrity_check;"), QStringList{"ok"});
        EXPECT_EQ(Sqlite3Lines(file, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura';"),
                  QStringList{"1041"});
        EXPECT_EQ(Tables(file), tables);
        EXPECT_EQ(Columns(file, tables), columns);
        EXPECT_EQ(Indices(file), indices);
        // Every respondent row stays, the one without answers and the addresses included.
        EXPECT_EQ(Sqlite3Lines(file,
                               "SELECT count(*) FROM ovanswers; SELECT count(*) FROM ovusers; SELECT "
                               "ipaddress FROM ovusers WHERE susid IN (1, 4) ORDER BY susid;"),
                  (QStringList{"7", "4", "10.0.0.1", "10.0.0.4"}));
    }
}

TEST(EarlyUpgradePeer, AFailedConversionLeavesTheFileAsItWas) {
    TempFolder folder;
    const QString file = folder.file("Early.ovs");
    MakeDocument(file, EarlyLayoutSql(1016));
    ExecuteOn(file, "CREATE TABLE usuddescartados(susid integer, nota text)");
    const QByteArray before = Sha256(file);
    const ProgramRun refused = RunProgram(OvstoolPath(), {"open", file});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Version1016to1021: table usuddescartados already exists"))
        << refused.err.toStdString();
    EXPECT_EQ(Sha256(file), before);
    EXPECT_EQ(Sqlite3Lines(file, "SELECT valor FROM control_version WHERE descripcion = 'estructura';"),
              QStringList{"1016"});
}

}  // namespace
