// A survey with downloaded results, for the tests of the results store and the filters: four
// questions (single choice 10, multiple choice 20, open text 30, date 40 written mm/dd/yy), six
// respondents brought in through the results import from replies as the web survey sends them,
// and an invitation list. Respondent 6 has no answers.
//
//   susid  answered             Q10   Q20       Q30       Q40        points  invitation
//   1      2024-03-01 09:00:00  101   201,202   Hello     03/05/24   16
//   2      2024-03-01 23:59:59  102   203       O'Neil    05/01/08   2       Carl, team A
//   3      2024-03-02 00:00:00  101   skipped   (empty)              1
//   4      2024-03-05 12:00:00  103   201       Hello     03/05/24   8       Ann, team A
//   5      2024-03-01 10:00:00  101   201,202   a|b|                 16
//   6      2024-03-06 08:00:00
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "document/ResultsImport.h"
#include "document/StructureFixture.h"

// A reply body: the status line, then one record per line.
inline QByteArray Reply(const QStringList& records, const QByteArray& lineEnd = "\n") {
    QByteArray body = "OVA=001001002;S=0;L=" + QByteArray::number(records.size()) + ";R=0\n";
    for (const QString& record : records) {
        body += record.toUtf8() + lineEnd;
    }
    return body;
}

inline const QStringList kUsers = {
    "1|10.0.0.1|h|c1|2024-03-01 09:00:00", "2|10.0.0.2|h|c2|2024-03-01 23:59:59",
    "3|10.0.0.3|h|c3|2024-03-02 00:00:00", "4|10.0.0.4|h|c4|2024-03-05 12:00:00",
    "5|10.0.0.5|h|c5|2024-03-01 10:00:00", "6|10.0.0.6|h|c6|2024-03-06 08:00:00",
};
inline const QStringList kAnswers = {
    "1|1|10|101", "2|1|20|201", "3|1|20|202",  "4|1|30|0",    "5|1|40|0",    "6|2|10|102",  "7|2|20|203",
    "8|2|30|0",   "9|2|40|0",   "10|3|10|101", "11|3|20|0",   "12|3|30|0",   "13|4|10|103", "14|4|20|201",
    "15|4|30|0",  "16|4|40|0",  "17|5|10|101", "18|5|20|201", "19|5|20|202", "20|5|30|0",
};
inline const QStringList kExtras = {
    "1|4|Hello",  "2|5|03/05/24",  "3|8|O'Neil",     "4|9|05/01/08", "5|12|",
    "6|15|Hello", "7|16|03/05/24", "8|18|with milk", "9|20|a|b|",
};
inline const QStringList kInvitations = {
    "1|4|Ann|ann@example.com|team A|c1|2024-02-01 00:00:00",
    "2|0|Bob|bob@example.com|team B|c2|2024-02-01 00:00:00",
    "3|2|Carl|carl@example.com|team A|c3|2024-02-01 00:00:00",
};

class OnResults : public OnSurvey {
  public:
    void SetUp() override {
        OnSurvey::SetUp();
        AddQuestion(10, 1, 3);
        AddQuestion(20, 1, 5);
        AddQuestion(30, 2, 1);
        AddQuestion(40, 2, 11);
        Sql("UPDATE preddatos SET atributo = '2' WHERE preid = 40");
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, 1, 'Red', 1), "
            "(102, 10, 1, 'Green', 2), (103, 10, 1, 'Blue', 3), (201, 20, 1, 'Tea', 5), "
            "(202, 20, 1, 'Coffee', 10), (203, 20, 1, 'Water', 0)");
    }

    static ResultsImport::Replies FixtureReplies() {
        return {Reply(kUsers), Reply(kInvitations), Reply(kAnswers), Reply(kExtras)};
    }

    // Imports the replies whole; fails the test when the import does not finish.
    void Import(ResultsImport::Replies replies) {
        ResultsImport import(&db, std::move(replies));
        ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
    }

    void ImportFixture() { Import(FixtureReplies()); }

    // Another writer of the file (an earlier version, another reader of the format, an SQLite tool)
    // deletes respondents 1 and 5, makes respondent 4 skip Q20 and rebuilds the counts one row per
    // option, leaving the figures beside them as they were. The document is saved and closed first.
    void ChangeAsAnotherWriter() {
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        document.Close();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(
            other,
            "BEGIN; DELETE FROM ovextras WHERE sreid IN (SELECT sreid FROM ovanswers WHERE susid IN (1, 5)); "
            "DELETE FROM ovanswers WHERE susid IN (1, 5); DELETE FROM ovusers WHERE susid IN (1, 5); "
            "UPDATE ovanswers SET resid = 0 WHERE sreid = 14; DELETE FROM resdresumen; "
            "INSERT INTO resdresumen (rreid, resid, cantidad) SELECT row_number() OVER (ORDER BY pagid, "
            "preid, resid), resid, (SELECT count(*) FROM ovanswers a WHERE a.resid = r.resid) FROM resddatos "
            "r; "
            "COMMIT",
            nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(other);
    }

    // By hand: each option of a question with its share of the respondents with answers and its
    // count ("label|percentage|count"), then the skipped rows as "[Skipped]||[n]" when there are any.
    static QStringList FiguresByHand(Database& on, int preid) {
        QStringList rows = Rows(
            on,
            QStringLiteral("SELECT d.etiqueta, printf('%.2f', c.cantidad * 100.0 / (SELECT count(DISTINCT "
                           "susid) FROM ovanswers)), c.cantidad FROM resdresumen c JOIN resddatos d ON "
                           "d.resid = c.resid WHERE d.preid = %1 ORDER BY d.resid")
                .arg(preid));
        const QString skipped = Scalar(
            on, QStringLiteral("SELECT count(*) FROM ovanswers WHERE preid = %1 AND resid = 0").arg(preid));
        if (skipped != "0") {
            rows << "[Skipped]||[" + skipped + "]";
        }
        return rows;
    }

    // The ids a query lists, joined with ",".
    QString Ids(const QString& sql) { return All(sql).join(','); }
};
