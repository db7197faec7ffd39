// The upgrade of the early layouts (structures 1013 to 1017): every layout opens and reaches exactly
// the layout of a new document with its survey, rules, filters and results; the conversions one by
// one (filters, page conditions, legacy connections, the heads of 1013, 1014 and 1015, the
// respondents of the two oldest layouts); a failure in any of them leaves the file byte for byte as
// it was and names the step; damaged early files are refused as corrupted; the single step from
// 1013 to 1014.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QCryptographicHash>
#include <QFile>
#include <functional>

#include "common/platform/Exceptions.h"
#include "document/DocumentFixtures.h"
#include "document/EarlyLayoutFixtures.h"
#include "document/UpgradeFixtures.h"
#include "document/clsVersiones.h"

// Reaches the private operations of clsVersiones that the tests drive one by one.
struct clsVersionesTestAccess {
    // The conversion that opening runs for a document of the early structure.
    static void Convert(Database* db, int structure) { clsVersiones::EarlyLayoutStep(structure)(db); }
    // Runs the respondents' step alone, on a connection in which the test has opened no
    // transaction. The step's test gives it a database of three tables, ovusers, ovanswers and
    // control_version, so it must not come to need another table of the document.
    static void Reconcile(Database* db) { clsVersiones::ovUsersVsovAnswers(db); }
    // Unlike the operation behind Convert, this one begins and ends its own transaction: the
    // caller must have none open, or it raises DBStructureException at its start. After a success
    // or a failed statement the connection is outside a transaction again.
    static void Version1013to1014(Database* db) { clsVersiones::Version1013to1014(db); }
};

namespace {

// The time that the fixed clock gives. The upgrade writes it as the date of the 'estructura' row,
// in this same text form, so the tests can compare whole rows; the other dates in the documents
// are of 2004 and cannot be mistaken for it.
const QString kMoment = QStringLiteral("2024-03-05 14:07:09");
// Compared as a list of one message, so a damaged file must give exactly this text, once, with no
// upgrade failure beside it.
const QString kCorrupt = QStringLiteral("Error: This file cannot be opened, it appears to be corrupted.");
// The layouts whose files are cut in half below. A new early layout has to be added here as well
// as to the case tables, which list their structures one by one.
constexpr int kEarlyStructures[] = {1013, 1014, 1015, 1016, 1017};

// Covers the whole file, SQLite's header included, so a change in unused pages or in a counter
// shows as much as a changed row. The connection that worked on the file should be closed first,
// otherwise the hash may be taken before its last writes or its rollback are finished. Hexadecimal
// text keeps a failed comparison readable.
QByteArray Sha256(const QString& path) {
    return QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
}

// Each test works on one document, Poll.ovs in its own temporary folder. Make writes it in an
// early layout, then either Open takes it through the whole opening up to the current structure,
// or Convert runs just the early conversion, so that a test can look at the layout between the
// two. Expected rows are written as text with '|' between columns and NULL for a null, which keeps
// a null apart from an empty text.
class EarlyUpgrade : public ::testing::Test {
  protected:
    // The clock is replaced before a document is opened, because the upgrade stamps the current
    // time in the control table. With the real clock the expected 'estructura' row could not be
    // written down.
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime::fromString(kMoment, Qt::ISODate)));
        path = folder.file(QStringLiteral("Poll.ovs"));
    }

    // Tests call this once per case on the same path, so the document left by the previous case,
    // often already upgraded, is removed first. The change runs after the layout's own statements
    // and can therefore delete, rename or replace what they made, and leaving it out gives the
    // layout as it is.
    void Make(int structure, const QString& change = QString()) {
        QFile::remove(path);
        MakeDocument(path, EarlyLayoutSql(structure));
        if (!change.isEmpty()) {
            ExecuteOn(path, change);
        }
    }
    // Opens with a new clsEstructura each time, so nothing is remembered between two openings of
    // the same path. Its messages are passed on to the boxes that scope records, also when opening
    // fails. They add up from call to call: a test that loops clears scope.boxes().shown before it
    // counts them.
    bool Open() {
        clsEstructura structure;
        const bool opened = structure.AbrirArchivo(path);
        ShowMessages(structure.Messages());
        return opened;
    }
    // Runs the early conversion alone on the file, in one transaction as opening does; the failure's
    // message when it raised one (and nothing written then).
    QString Convert(int structure) {
        // The checks in this method are EXPECT and not ASSERT because it returns a value, and a
        // fatal assertion of the test library can only stand in a function that returns void.
        Database db;
        EXPECT_TRUE(db.Connect(path));
        EXPECT_TRUE(db.Execute("BEGIN"));
        try {
            // The conversion neither begins nor commits by itself, so both belong to the caller.
            // That is what lets the opening put later steps behind it and undo them together.
            clsVersionesTestAccess::Convert(&db, structure);
        } catch (const RuntimeException& failure) {
            // The rollback comes before the message is returned, since the tables made up to the
            // failed statement are still pending in this transaction. The text starts with the
            // statement's code, as in "c1m9q93: no such column: last"; an empty text stands for
            // success, so callers first compare the result with QString().
            db.Rollback();
            return failure.Message();
        }
        EXPECT_TRUE(db.Commit());
        return {};
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
};

// Checks three kinds of result in turn: the schema against that of a new document, the program's
// own catalogues against the same document, and the survey's content against rows written out
// here. The first two follow the program when it changes; the third must be edited by hand when a
// later step alters a table that holds survey data.
TEST_F(EarlyUpgrade, EveryEarlyLayoutReachesTheLayoutOfANewDocumentWithItsSurvey) {
    const QString reference = folder.file(QStringLiteral("New.ovs"));
    MakeSurvey(reference);
    // Stays open through the loop, as the one source of the expected schema and catalogue rows for
    // the five layouts.
    Database fresh;
    ASSERT_TRUE(fresh.Connect(reference, Database::OpenMode::ReadOnly));

    // Respondent 4 has no answers: kept, without an answer date.
    const QStringList respondentsKept{"1|10.0.0.1|h1|NULL|2004-06-01 10:02:00",
                                      "2|10.0.0.2|h2|NULL|2004-06-02 09:05:00",
                                      "3|10.0.0.3|h3|NULL|2004-06-03 12:00:30", "4|10.0.0.4|h4|NULL|NULL"};
    // Holds just what differs between the layouts. What is checked with literal rows further down
    // must come out the same from each of the five, so a difference that is intended needs a field
    // here.
    struct Case {
        int structure;
        QString fingerprint;
        QStringList respondents;
        QStringList lookRows;      // page colour and font sizes
        QStringList surveyRows;    // encoding, its use and the required-value text
        QString endPage;           // its address and whether the survey goes there
        QStringList questionLook;  // orientation and validation message where not the default
        QStringList validations;
        QStringList crossTabs;
        QStringList http;
    };
    // Columns are preid, orientacion and mensajevalidacion. A document of 1013 has neither of the
    // last two, so its questions get 1 and NULL, and its case expects an empty list.
    const QStringList laterQuestionLook{"2|1|Not an address", "4|2|NULL"};
    // Columns are valid, preid, valor1 and valor2, sorted by question: "3|6|1|2" is validation 3
    // on question 6 with the values 1 and 2. The two empty values of "4|2||" are empty texts, not
    // nulls. The case of 1013 has a single row, with validation 0 on question 1.
    const QStringList laterValidations{"1|1|1|30", "4|2||", "3|6|1|2"};
    const QStringList crossTab{"7|Country by fruit|5|6"};
    // The page colour is black here because the path from 1014 turns the exact text 255,255,255
    // into 0,0,0. The path from 1015 leaves it white, hence the separate list that follows.
    const QStringList oldestLook{"paginacolor|0,0,0", "paginatamano|0", "preguntatamano|+1",
                                 "respuestatamano|0"};
    const QStringList whiteLook{"paginacolor|255,255,255", "paginatamano|0", "preguntatamano|+1",
                                "respuestatamano|0"};
    // Differs from the list before it in the two sizes of 0, which end as '+0'. The size '+1'
    // already has its sign and is the same in the three lists.
    const QStringList sizedLook{"paginacolor|255,255,255", "paginatamano|+0", "preguntatamano|+1",
                                "respuestatamano|+0"};
    // The check takes these entries by position, so a case must give three, in the order endid,
    // usarencoding, valorrequerido. Documents up to 1015 end with encoding 2 and the English text;
    // those of 1016 and 1017 bring their own, 5 and "Obligatorio", and keep them.
    const QStringList addedSurveyRows{"endid|2", "usarencoding|True", "valorrequerido|Required Value"};
    // These two columns are set into the middle of the expected row of page 2, the end page. A
    // document of 1013 has no such columns and gets NULL and 0 for them.
    const QString laterEndPage = "http://example.org/|1";
    // Ends with a separator so that each case can add the last column: 1 for 1014 and 1015, 3 for
    // 1016 and 1017. The quotes in the user and the password would break a statement that copied
    // them without doubling them.
    const QString http = "http://example.org/poll.php|o'neil|se'cret|";
    const Case cases[] = {
        // The respondents list 1 and 4, the answers 1, 2 and 3: 2 and 3 are added, 1 keeps its
        // address and 4, without answers, stays.
        {1013,
         kEarlyFingerprint,
         {"1|10.0.0.1|h1|NULL|2004-06-01 10:02:00", "2||" + kEarlyFingerprint + "|NULL|2004-06-02 09:05:00",
          "3||" + kEarlyFingerprint + "|NULL|2004-06-03 12:00:30", "4|10.0.0.4|h4|NULL|NULL"},
         oldestLook,
         addedSurveyRows,
         "NULL|0",
         {},
         {"0|1||"},
         {},
         {}},
        // The empty fingerprint stays empty: it is computed at the next save.
        {1014,
         "",
         respondentsKept,
         oldestLook,
         addedSurveyRows,
         laterEndPage,
         laterQuestionLook,
         laterValidations,
         crossTab,
         {http + "1"}},
        {1015,
         kEarlyFingerprint,
         respondentsKept,
         whiteLook,
         addedSurveyRows,
         laterEndPage,
         laterQuestionLook,
         laterValidations,
         crossTab,
         {http + "1"}},
        {1016,
         kEarlyFingerprint,
         respondentsKept,
         sizedLook,
         {"endid|5", "usarencoding|True", "valorrequerido|Obligatorio"},
         laterEndPage,
         laterQuestionLook,
         laterValidations,
         crossTab,
         {http + "3"}},
        {1017,
         kEarlyFingerprint,
         respondentsKept,
         sizedLook,
         {"endid|5", "usarencoding|True", "valorrequerido|Obligatorio"},
         laterEndPage,
         laterQuestionLook,
         laterValidations,
         crossTab,
         {http + "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        Make(c.structure);
        // The recorded boxes outlive an iteration; without this a message from one layout would be
        // counted against the next.
        scope.boxes().shown.clear();
        ASSERT_TRUE(Open());
        EXPECT_EQ(scope.MessageTexts(), QStringList());
        Database upgraded;
        ASSERT_TRUE(upgraded.Connect(path, Database::OpenMode::ReadOnly));

        // One schema, whatever layout the document came from: no early table, column or index left.
        EXPECT_EQ(SchemaSignature(upgraded), SchemaSignature(fresh));
        EXPECT_EQ(Scalar(upgraded, "PRAGMA integrity_check"), "ok");
        // The upgrade moves the number to 1041 and dates that row alone with the fixed clock. The
        // program version and the fingerprint keep their dates of 2004, so a conversion that
        // stamped the whole table would be caught here.
        EXPECT_EQ(Rows(upgraded, "SELECT verid, descripcion, valor, fecha FROM verdcontrol ORDER BY verid"),
                  (QStringList{"1|estructura|1041|" + kMoment, "2|versionprograma|1.0.3|2004-05-06 07:08:09",
                               "3|clave|" + c.fingerprint + "|2004-05-06 07:08:09", "4|locked|False|NULL"}));

        // These tables belong to the program and not to the survey, so their rows must equal those
        // of a new document. For the last two just the keys are compared: their values come from
        // the survey, but a key that is absent or doubled would still show.
        const char* const sameAsNew[] = {
            "SELECT * FROM prectipos ORDER BY tipid",
            "SELECT * FROM valctipos ORDER BY valid",
            "SELECT * FROM valctipospregunta ORDER BY valid, tipid",
            "SELECT * FROM filctipos ORDER BY fitid",
            "SELECT * FROM detccampos ORDER BY detid",
            "SELECT * FROM detdcolumnas",
            "SELECT * FROM forcfecha ORDER BY forid",
            "SELECT * FROM bddctipos ORDER BY tdbid",
            "SELECT * FROM endctipos ORDER BY endid",
            "SELECT * FROM vercphp",
            "SELECT descripcion FROM encdatributo ORDER BY descripcion",
            "SELECT atributo FROM bdddconexionoriginal ORDER BY atributo",
        };
        for (const char* query : sameAsNew) {
            EXPECT_EQ(Rows(upgraded, query), Rows(fresh, query)) << query;
        }
        // Sorting by descripcion puts endid first, then the two rows that are the same for the
        // five layouts, then usarencoding and valorrequerido. The positions 0, 1 and 2 below rely
        // on that order.
        EXPECT_EQ(
            Rows(upgraded,
                 "SELECT descripcion, valor FROM encdatributo WHERE descripcion IN ('endid', 'usarencoding', "
                 "'valorrequerido', 'filtroerrorcookieip', 'invitacion') ORDER BY descripcion"),
            (QStringList{c.surveyRows.at(0), "filtroerrorcookieip|You've answered already",
                         "invitacion|False", c.surveyRows.at(1), c.surveyRows.at(2)}));
        EXPECT_EQ(Rows(upgraded,
                       "SELECT descripcion, valor FROM htmdatributos WHERE descripcion IN ('paginacolor', "
                       "'paginatamano', 'preguntatamano', 'respuestatamano') ORDER BY descripcion"),
                  c.lookRows);
        // The rows compared above are four of these 11, and the total shows that the conversion
        // has neither lost nor doubled the others.
        EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM htmdatributos"), "11");
        // Keys without a value are in the table too, as the comparison with the new document has
        // shown, so this reads the filled ones. The quote in pa'ss has to survive being copied
        // from one table to another.
        EXPECT_EQ(
            Rows(
                upgraded,
                "SELECT atributo, valor FROM bdddconexionoriginal WHERE valor IS NOT NULL ORDER BY atributo"),
            (QStringList{"databasetype|2", "mysql41xdb|polls", "mysql41xhost|db.example.org",
                         "mysql41xpass|pa'ss", "mysql41xport|3306", "mysql41xuser|poll", "prefix|ov_"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM bdddhttp"), c.http);

        // The survey: pages, questions of every type, answer options, the matrix and its chart.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM pagddatos ORDER BY orden"),
                  (QStringList{"1|Welcome|Welcome to the poll|It's short.|1|0|NULL|0|NULL",
                               "3|Three|Your opinion||2|0|NULL|0|NULL", "5|Five|Fruit||3|0|NULL|0|NULL",
                               "8|Eight|Colours and places||4|0|NULL|0|NULL",
                               "2|End|Thank you|Bye|5|1|" + c.endPage + "|NULL"}));
        EXPECT_EQ(
            Rows(upgraded,
                 "SELECT preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, estilo FROM "
                 "preddatos ORDER BY preid"),
            (QStringList{"1|1|q1|What's your name?|1|1;30|1|1|NULL", "2|1|q2|Your e-mail|1|1;40|0|2|NULL",
                         "3|3|q3|Do you agree?|3|0|0|1|NULL", "4|3|q4|How often do you come?|4|0|0|2|NULL",
                         "5|5|q5|Where do you live?|5|0|0|1|NULL",
                         "6|5|q6|Which fruits do you eat?|6|1;10|0|2|NULL",
                         "7|8|q7|Which colours do you like?|7|0|0|1|NULL",
                         "8|8|q8|Which cities have you seen?|8|0|0|2|NULL", "9|8|q9|The service|9|0|0|3|NULL",
                         "10|8|q10|The food|9|0|0|4|NULL"}));
        // Leaves out the questions with orientation 1 and no message, so for 1013 an empty result
        // means that no question got another orientation or a message it never had.
        EXPECT_EQ(
            Rows(upgraded,
                 "SELECT preid, orientacion, mensajevalidacion FROM preddatos WHERE orientacion <> 1 OR "
                 "mensajevalidacion IS NOT NULL ORDER BY preid"),
            c.questionLook);
        EXPECT_EQ(
            Rows(upgraded,
                 "SELECT valid, preid, valor1, valor2 FROM predvalidacionatributo ORDER BY preid, valid"),
            c.validations);
        // Options keep their ids, with the gap between 7 and 9 in question 3. Answers, rules,
        // filters and groups point to options by id, so renumbering them here would silently
        // attach those rows to other options.
        EXPECT_EQ(
            Rows(upgraded,
                 "SELECT resid, preid, etiqueta, valor FROM resddatos WHERE preid IN (3, 10) ORDER BY resid"),
            (QStringList{"7|3|Yes|0", "9|3|No|0", "22|10|Good|0", "23|10|Bad|0"}));
        EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM resddatos WHERE valor = 0"), "16");
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM predmatriz ORDER BY preid"), (QStringList{"9|1", "10|1"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM predmatriznombre"),
                  QStringList{"1|Service|How was it?|NULL"});
        EXPECT_EQ(
            Rows(upgraded, "SELECT * FROM predgraficomatriz"),
            QStringList{"1|pilahorizontal|asc|porcentaje|255,0,0|1|1|1|25|1|0|5|0,0,0|0|5|0,0,0|cuadrado|10|"
                        "0,0,0|0,0,0"});
        EXPECT_EQ(
            Rows(upgraded, "SELECT * FROM predgrafico ORDER BY preid"),
            (QStringList{
                "3|barras|asc|porcentaje|0,0,255|1|1|1|25|1|0|5|0,0,0|0|5|0,0,0|cuadrado|10|0,0,0|0,0,0",
                "5|pastel|desc|cantidad|255,0,0|1|1|1|25|1|0|5|0,0,0|0|5|0,0,0|cuadrado|10|0,0,0|0,0,0"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM gruddatos"), QStringList{"1|Positive"});
        // Options 20 and 22 belong to two different questions of the matrix, 9 and 10, so a group
        // is not bound to a single question.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM grudrespuestas ORDER BY sraid"),
                  (QStringList{"1|20", "1|22"}));

        // Page conditions: pages 3 and 8 have answers and become a rule each, page 5 keeps both
        // targets; each rule alone in its set ends at position 1.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM regdcondicionpagina ORDER BY conid"),
                  (QStringList{"1|3|NULL|8", "2|5|8|2", "3|8|NULL|1"}));
        // The second column is conid: the first rule belongs to condition 1 and the second to
        // condition 3. Condition 2, of page 5, has no answers and so no rule.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM regddatos ORDER BY regid"),
                  (QStringList{"1|1|5|1|Agrees|1|or", "2|3|2|1|It's red|0|or"}));
        // Columns are codid, regid and resid. Rule 1 has two options of the same question, 7 and
        // 9, and rule 2 has option 11.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM regdcondicion ORDER BY codid"),
                  (QStringList{"1|1|7", "2|1|9", "3|2|11"}));

        // Filters: the condition rows of filter 4 are stored apart, yet it is written once with both.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM filddatos ORDER BY filid"),
                  (QStringList{"3|Adults", "4|Fruit eaters", "6|Anyone's"}));
        // The second column is the kind of condition: 1 for a quantity, 2 for a date, 3 for an
        // answer. Sorting by rowid within a filter shows the order in which its conditions were
        // written, so for filter 4 the date comes before the answer. Filter 6 has empty fields and
        // still gets a row, of kind 3.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM fildcondicion ORDER BY filid, rowid"),
                  (QStringList{"3|1|>|5", "4|2|>=|2004-01-01", "4|3|=|15", "6|3||"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM croddatos"), c.crossTabs);

        // Results: respondents with answers, their answers, open texts, filter 3's copy and counts.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovusers ORDER BY susid"), c.respondents);
        // The answers have four columns here; the date of answering stands in the respondent's
        // row, which is why respondent 4 has NULL there. Answer 3 is to the open question 1: its
        // option is 0 and its text is in ovextras.
        EXPECT_EQ(
            Rows(upgraded, "SELECT * FROM ovanswers ORDER BY sreid"),
            (QStringList{"1|1|3|7", "2|1|6|15", "3|1|1|0", "4|2|3|9", "5|2|7|11", "6|3|9|20", "7|3|10|23"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovanswers_3"), QStringList{"1|1|3|7"});
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM ovextras"), QStringList{"1|3|Ana O'Neil"});
        EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM ovinvitations"), "0");
        // The stored counts are carried over and not worked out again: option 7 has 2 here
        // although ovanswers holds it once. A conversion that recounted the answers would give 1
        // and fail this check.
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen ORDER BY rreid"),
                  (QStringList{"1|7|2", "2|9|1"}));
        EXPECT_EQ(Rows(upgraded, "SELECT * FROM resdresumen_3"), QStringList{"1|7|1"});
        // A new document has no tables of this kind, so the comparison of schemas cannot vouch for
        // them and they are listed by name, each with the indices that carry the filter's number.
        EXPECT_EQ(FilterObjects(upgraded),
                  (QStringList{"index|i_ovanswers_3_sreid", "index|i_ovanswers_3_susid_preid_resid",
                               "index|i_resdresumen_3_rreid", "table|ovanswers_3", "table|resdresumen_3"}));
        EXPECT_EQ(Rows(upgraded, "SELECT descripcion, valor FROM invdparametros ORDER BY inpid LIMIT 2"),
                  (QStringList{"url|", "emailfrom|"}));
        EXPECT_EQ(Scalar(upgraded, "SELECT count(*) FROM invdparametros"), "14");

        // The next opening finds the current structure and writes nothing.
        upgraded.Close();
        // Read between the two openings, after the checking connection is closed, so that the
        // second opening is the one thing that could change them.
        const QByteArray bytes = FileBytes(path);
        EXPECT_TRUE(Open());
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

// What the conversion leaves before the later steps: the 1021 layout as its statements describe it.
TEST_F(EarlyUpgrade, TheConversionLeavesThe1021LayoutWithItsDefaults) {
    // Filter 12 is not among the filters this document ends with, so the name alone, digits after
    // the underscore, decides that a count table is renamed. The second table has a letter there
    // and tests the other side of that pattern.
    Make(1017,
         "CREATE TABLE resumen_respuestas_12(rreid integer primary key, resid integer, cantidad integer);"
         "CREATE TABLE resumen_respuestasX(x integer);");
    ASSERT_EQ(Convert(1017), QString());
    Database db;
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
    // The conversion changes the tables but not the number: the row still says 1017 while the
    // layout is that of 1021. The number is written later in the opening, so a document must not
    // be left at this point with the transaction committed.
    EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"), "1017");
    // At this stage the respondents are under the bk name, with a further column that starts at 0.
    // Later steps bring them to ovusers, where the first test of this class finds them.
    EXPECT_EQ(Rows(db, "SELECT * FROM bkusers ORDER BY susid"),
              (QStringList{"1|0|10.0.0.1|h1", "2|0|10.0.0.2|h2", "3|0|10.0.0.3|h3", "4|0|10.0.0.4|h4"}));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM bkinvitations"), "0");
    // The per-filter counts follow their filter; a table that only looks like one stays as it is.
    EXPECT_EQ(Rows(db,
                   "SELECT name FROM sqlite_master WHERE name LIKE 'resdresumen%' OR name LIKE 'resumen%' "
                   "ORDER BY name"),
              (QStringList{"resdresumen", "resdresumen_12", "resdresumen_3", "resumen_respuestasX"}));
    // Rules numbered across pages in the order of the pages that have answers.
    EXPECT_EQ(Rows(db, "SELECT regid, conid, orden FROM regddatos ORDER BY regid"),
              (QStringList{"1|1|1", "2|3|2"}));
    // Condition 2 is that of page 5, whose target is page 8. The early value is checked for having
    // become a number in storage, which its printed form would not tell.
    EXPECT_EQ(Rows(db, "SELECT typeof(truepagid) FROM regdcondicionpagina WHERE conid = 2"),
              QStringList{"integer"});
    // These ids are what the conditions of the filters are stored with, so their order here
    // decides the second column in the filter tests.
    EXPECT_EQ(Rows(db, "SELECT * FROM filctipos"), (QStringList{"1|cantidad", "2|fecha", "3|respuesta"}));
    EXPECT_EQ(Rows(db, "SELECT * FROM invdparametros ORDER BY inpid"),
              (QStringList{"1|url|", "2|emailfrom|", "3|emailsubject|", "4|emailbody|", "5|tipobdid|",
                           "6|host|", "7|user|", "8|pass|", "9|database|", "10|port|", "11|name|",
                           "12|email|", "13|extra|", "14|table|"}));
    EXPECT_EQ(
        Rows(
            db,
            "SELECT descripcion, valor FROM encdatributo WHERE descripcion IN ('invitacion', 'cuestionario', "
            "'filtroerrorlogininvitacion', 'filtroerrorcontestoinvitacion') ORDER BY encid"),
        (QStringList{"invitacion|False", "cuestionario|False", "filtroerrorlogininvitacion|",
                     "filtroerrorcontestoinvitacion|"}));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM htmdtemplate"), "0");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM usuddescartados"), "0");
    // The layout the step to 1022 starts from, exactly.
    EXPECT_EQ(
        Rows(db,
             "SELECT name, type FROM pragma_table_info('predgraficomatriz') WHERE name IN ('coloretiqueta', "
             "'colorvalores')"),
        (QStringList{"coloretiqueta|TEXT", "colorvalores|TEXT"}));
    EXPECT_EQ(
        Scalar(db, "SELECT type FROM pragma_table_info('regdcondicionpagina') WHERE name = 'truepagid'"),
        "INTEGER");
    // The estilo column that the finished document has is not here yet, since a later step adds
    // it. Adding it to the conversion too would make the two collide.
    EXPECT_EQ(Rows(db, "SELECT name FROM pragma_table_info('preddatos')"),
              (QStringList{"preid", "pagid", "nombre", "pregunta", "tipid", "atributo", "obligatorio",
                           "orden", "orientacion", "mensajevalidacion"}));
}

// An early condition is one text, cut at '|' into kind, operator and value: 'Quantity|<|2' becomes
// kind 1, '<' and '2'. The kind is recognised in English and Spanish in any letter case, and
// anything else, an empty field included, counts as an answer, kind 3. So '|=|3' becomes 3, '='
// and '3'.
TEST_F(EarlyUpgrade, FilterConditionsByTheirFields) {
    struct Case {
        const char* name;
        const char* rows;  // filtros and filtro_condicion rows
        QStringList filters;
        QStringList conditions;
        QStringList crossTabs;
    };
    // The third value of a filtros row chooses the destination: 1 gives a filter, 2 a
    // cross-tabulation whose text holds two questions, and the 7 used below gives nothing. A null
    // condition is read like an empty text, hence the row "2|3||". A filter is written along with
    // its conditions, so one that has none disappears.
    const Case cases[] = {
        {"kinds in both languages and any letter case",
         "INSERT INTO filtros VALUES (1, 'f', 1);"
         "INSERT INTO filtro_condicion VALUES (1, 'Quantity|<|2'), (1, 'cantidad|>|5'), (1, "
         "'Date|=|2004-01-01'),"
         " (1, 'FECHA|<>|x'), (1, 'Respuesta|=|15'), (1, '|=|3')",
         {"1|f"},
         {"1|1|<|2", "1|1|>|5", "1|2|=|2004-01-01", "1|2|<>|x", "1|3|=|15", "1|3|=|3"},
         {}},
        {"a text without separators is all first field",
         "INSERT INTO filtros VALUES (2, 'g', 1); INSERT INTO filtro_condicion VALUES (2, 'Cantidad'), (2, "
         "NULL)",
         {"2|g"},
         {"2|1||", "2|3||"},
         {}},
        {"filter 0 is written like any other, its rows kept together",
         "INSERT INTO filtros VALUES (0, 'zero', 1), (5, 'five', 1);"
         "INSERT INTO filtro_condicion VALUES (5, 'Cantidad|>|1'), (0, 'Fecha|>|2'), (5, 'Fecha|<|3'), (0, "
         "'x|=|y')",
         {"0|zero", "5|five"},
         {"0|2|>|2", "0|3|=|y", "5|1|>|1", "5|2|<|3"},
         {}},
        {"a filter without conditions, and one of an unknown kind, leave nothing",
         "INSERT INTO filtros VALUES (3, 'empty', 1), (4, 'odd', 7); INSERT INTO filtro_condicion VALUES (4, "
         "'a|b|c')",
         {},
         {},
         {}},
        {"cross-tabulations keep numbers as numbers and quotes as they are",
         "INSERT INTO filtros VALUES (12, 'It''s crossed', 2), (13, 'two words', 2);"
         "INSERT INTO filtro_condicion VALUES (12, '12|15'), (13, 'a|b')",
         {},
         {},
         {"12|It's crossed|12|integer|15", "13|two words|a|text|b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout's own filters go first, so the expected lists hold just what the case
        // inserts. The rest of the document stays, because the whole conversion runs and needs it.
        Make(1017, QStringLiteral("DELETE FROM filtros; DELETE FROM filtro_condicion;") + c.rows);
        ASSERT_EQ(Convert(1017), QString());
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(db, "SELECT * FROM filddatos ORDER BY filid"), c.filters);
        EXPECT_EQ(Rows(db, "SELECT * FROM fildcondicion ORDER BY filid, rowid"), c.conditions);
        // typeof shows that '12' from the text '12|15' is stored as an integer, while 'a' remains
        // text. The printed value alone would look the same in either form.
        EXPECT_EQ(Rows(db, "SELECT croid, nombre, pre1, typeof(pre1), pre2 FROM croddatos ORDER BY croid"),
                  c.crossTabs);
    }
}

// The values of a mysql row are original, verid, hostname, username, password, portnumber,
// database, prefix and last. A 1 in the first, as a number or as text, marks the survey's own
// connection; 0, null or empty marks a saved one. Version 1 selects the mysql323 keys, and the
// others used here, 2 and 7, the mysql41x keys.
TEST_F(EarlyUpgrade, LegacyServerConnectionsOfStructure1013) {
    struct Case {
        const char* name;
        const char* rows;
        QStringList own;  // bdddconexionoriginal keys with a value
        QStringList connections;
        QStringList parameters;  // conid|adbid|valor
    };
    // In the case of two own rows, the first fills the five mysql323 keys and the prefix 'x_'. The
    // second fills the mysql41x keys and overwrites the prefix with an empty text, and its null
    // password leaves mysql41xpass without a value. In the last case a saved row's prefix is
    // dropped, 2.5 is kept as it is, and 'soon', which is not a number, becomes NULL.
    const Case cases[] = {
        {"no connection at all", "", {}, {}, {}},
        {"two own connections: the later wins, the other flavour's keys stay",
         "INSERT INTO mysql VALUES (1, 1, 'h1', 'u1', 'p1', '1', 'd1', 'x_', 0),"
         " ('1', 2, 'h2', 'u''2', NULL, '2', 'd2', '', 0)",
         {"databasetype|2", "mysql323db|d1", "mysql323host|h1", "mysql323pass|p1", "mysql323port|1",
          "mysql323user|u1", "mysql41xdb|d2", "mysql41xhost|h2", "mysql41xport|2", "mysql41xuser|u'2",
          "prefix|"},
         {},
         {}},
        {"saved connections numbered in read order, own rows between them taking no number",
         "INSERT INTO mysql VALUES (0, 2, 'a', 'b', 'c''d', '3306', 'e', 'ignored', 1),"
         " (1, 7, 'own', 'me', 'pw', '1', 'db', 'p_', 0), (NULL, 1, 'f', 'g', 'h', '3307', 'i', '', '2.5'),"
         " ('', 2, 'j', '', 'k', '', 'l', '', 'soon')",
         {"databasetype|2", "mysql41xdb|db", "mysql41xhost|own", "mysql41xpass|pw", "mysql41xport|1",
          "mysql41xuser|me", "prefix|p_"},
         {"1|2|1|1", "2|1|2.5|1", "3|2|NULL|1"},
         {"1|1|a", "1|2|b", "1|3|c'd", "1|4|e", "1|5|3306", "2|1|f", "2|2|g", "2|3|h", "2|4|i", "2|5|3307",
          "3|1|j", "3|2|", "3|3|k", "3|4|l", "3|5|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(1013, QStringLiteral("DELETE FROM mysql;") + c.rows);
        ASSERT_EQ(Convert(1013), QString());
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(
            Rows(
                db,
                "SELECT atributo, valor FROM bdddconexionoriginal WHERE valor IS NOT NULL ORDER BY atributo"),
            c.own);
        // The keys are there however many connections the document had, and the conversion fills
        // in values. With no connection the 22 rows are still made, each with NULL.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM bdddconexionoriginal"), "22");
        EXPECT_EQ(Rows(db, "SELECT * FROM bdddconexiones ORDER BY conid"), c.connections);
        EXPECT_EQ(Rows(db, "SELECT conid, adbid, valor FROM bdddparametros ORDER BY pdbid"), c.parameters);
        // The pattern also takes in mysql_version, which has to go together with the table it
        // describes.
        EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master WHERE name LIKE 'mysql%'"), QStringList());
        // Pages, questions, conditions and filters gained their columns.
        EXPECT_EQ(Rows(db, "SELECT DISTINCT orientacion, mensajevalidacion FROM preddatos"),
                  QStringList{"1|NULL"});
        EXPECT_EQ(Rows(db, "SELECT DISTINCT url, irurl FROM pagddatos"), QStringList{"NULL|0"});
        EXPECT_EQ(Rows(db, "SELECT DISTINCT condicion FROM regddatos"), QStringList{"or"});
    }

    // A column that the legacy table lacks fails where it is first read.
    Make(1013,
         "CREATE TABLE mysql2(original integer, verid integer, hostname text, username text, password text, "
         "portnumber text, database text, prefix text); INSERT INTO mysql2 VALUES (0, 2, 'a', 'b', 'c', 'd', "
         "'e', 'f');"
         "DROP TABLE mysql; ALTER TABLE mysql2 RENAME TO mysql;");
    const QString failure = Convert(1013);
    EXPECT_TRUE(failure.startsWith("c1m9q93: no such column: last")) << failure.toStdString();
}

// Each path starts with statements of its own before the shared conversion, and these cases pin
// down their conditions. From 1014 a white page colour becomes black. From 1015 an encoding of 0,
// empty or null becomes 2, while another value is kept and an absent row is not created.
TEST_F(EarlyUpgrade, HeadsOf1014And1015) {
    struct Case {
        const char* name;
        int structure;
        const char* change;
        QStringList colour;           // paginacolor rows
        QStringList encodingSetting;  // encdatributo 'endid' rows
        int requiredRows;
    };
    // The colour is compared as exact text, so 255,255,254 is left alone. With two colour rows the
    // first one read decides, and the update then goes by name: 1,2,3 also becomes 0,0,0. The
    // required-value text is inserted without looking for an existing one, which is why the last
    // case ends with two rows.
    const Case cases[] = {
        {"white page titles become black", 1014, "", {"0,0,0"}, {"2"}, 1},
        {"a near-white stays",
         1014,
         "UPDATE atributos SET valor = '255,255,254' WHERE descripcion = 'paginacolor'",
         {"255,255,254"},
         {"2"},
         1},
        {"two rows, the first white: both change",
         1014,
         "INSERT INTO atributos (descripcion, valor) VALUES ('paginacolor', '1,2,3')",
         {"0,0,0", "0,0,0"},
         {"2"},
         1},
        {"no colour row", 1014, "DELETE FROM atributos WHERE descripcion = 'paginacolor'", {}, {"2"}, 1},
        {"the path from 1015 keeps a white colour and repairs encoding 0",
         1015,
         "",
         {"255,255,255"},
         {"2"},
         1},
        {"an empty encoding",
         1015,
         "UPDATE encuestas SET valor = '' WHERE descripcion = 'endid'",
         {"255,255,255"},
         {"2"},
         1},
        {"no encoding",
         1015,
         "UPDATE encuestas SET valor = NULL WHERE descripcion = 'endid'",
         {"255,255,255"},
         {"2"},
         1},
        {"a chosen encoding stays",
         1015,
         "UPDATE encuestas SET valor = '5' WHERE descripcion = 'endid'",
         {"255,255,255"},
         {"5"},
         1},
        {"no encoding row stays without one",
         1015,
         "DELETE FROM encuestas WHERE descripcion = 'endid'",
         {"255,255,255"},
         {},
         1},
        {"a second required-value text is added",
         1015,
         "INSERT INTO encuestas (descripcion, valor) VALUES ('valorrequerido', 'Needed')",
         {"255,255,255"},
         {"2"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.structure, c.change);
        ASSERT_EQ(Convert(c.structure), QString());
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(db, "SELECT valor FROM htmdatributos WHERE descripcion = 'paginacolor'"), c.colour);
        EXPECT_EQ(Rows(db, "SELECT valor FROM encdatributo WHERE descripcion = 'endid'"), c.encodingSetting);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM encdatributo WHERE descripcion = 'valorrequerido'"),
                  QString::number(c.requiredRows));
        // The catalogue holds exactly its 35 rows, whatever it held; every connection uses UTF-8.
        EXPECT_EQ(Rows(db, "SELECT count(*), min(endid), max(endid), max(value) FROM endctipos"),
                  QStringList{"35|1|35|"});
        // The first two ids are those the conversion itself writes elsewhere: 1 for connections
        // and 2 for a repaired survey encoding. Moving a row of the catalogue would change what
        // those references mean.
        EXPECT_EQ(Rows(db, "SELECT endid, nombre FROM endctipos WHERE endid IN (1, 2, 35)"),
                  (QStringList{"1|Unicode (UTF-8)", "2|Western (ISO-8859-1)",
                               "35|Central European (Windows-1250)"}));
        EXPECT_EQ(Rows(db, "SELECT * FROM bdddconexiones ORDER BY conid"),
                  (QStringList{"1|2|0|1", "2|7|1|1"}));
        // Only the paths from 1016 and 1017 write '+0' for a size of 0.
        EXPECT_EQ(Scalar(db, "SELECT valor FROM htmdatributos WHERE descripcion = 'paginatamano'"), "0");
    }
}

// The step goes by the respondents' ids and not by how many there are: with respondents 3 and 4
// and answers of 3 and 5 the two counts agree, yet 5 has to be added. An added respondent gets an
// empty address and the document's fingerprint, once however many answers it has, so "9, 3, 5, 3"
// gives three rows.
TEST_F(EarlyUpgrade, RespondentsOfTheOldestLayoutsAgreeWithTheirAnswers) {
    struct Case {
        const char* name;
        const char* users;
        const char* answers;  // susid values
        // Written as an SQL literal with its own quotes, so that "''" is a row with an empty
        // fingerprint and nullptr is no row at all. Both lead to an empty fingerprint for the
        // added respondents.
        const char* key;      // the 'clave' row, none when null
        QStringList respondents;
    };
    const Case cases[] = {
        {"as many respondents as answering ones",
         "(3, 'a', 'x'), (5, 'b', 'y')",
         "3, 5, 5",
         "'K'",
         {"3|a|x", "5|b|y"}},
        {"more respondents",
         "(3, 'a', 'x'), (4, 'b', 'y'), (5, 'c', 'z')",
         "3, 5",
         "'K'",
         {"3|a|x", "4|b|y", "5|c|z"}},
        {"no answers", "(3, 'a', 'x')", "", "'K'", {"3|a|x"}},
        {"no respondents", "", "9, 3, 5, 3", "'K'", {"3||K", "5||K", "9||K"}},
        // Respondent 4 has no answers and 3 has its address: both stay as they are.
        {"fewer respondents: only the missing ones are added",
         "(4, 'a', 'x'), (3, 'b', 'y')",
         "3, 5, 9",
         "'K'",
         {"3|b|y", "4|a|x", "5||K", "9||K"}},
        {"as many respondents, one of them without answers",
         "(3, '10.0.0.1', 'x'), (4, '10.0.0.4', 'y')",
         "3, 5",
         "'K'",
         {"3|10.0.0.1|x", "4|10.0.0.4|y", "5||K"}},
        {"an answer without a respondent id names nobody", "(3, 'a', 'x')", "NULL, 3", "'K'", {"3|a|x"}},
        {"an empty fingerprint", "", "3", "''", {"3||"}},
        {"a fingerprint with a quote", "", "3", "'it''s'", {"3||it's"}},
        {"no fingerprint row", "", "3", nullptr, {"3||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QString sql =
            "CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text);"
            "CREATE TABLE ovanswers(sreid integer, susid integer, preid integer, resid integer);"
            "CREATE TABLE control_version(verid integer primary key, descripcion text, valor text, fecha "
            "text);";
        // An INSERT with nothing after VALUES is a syntax error, so a case without respondents
        // leaves the statement out.
        if (*c.users != '\0') {
            sql += QStringLiteral("INSERT INTO ovusers VALUES %1;").arg(QLatin1String(c.users));
        }
        // The list must be separated by a comma and one space, exactly as split here. Skipping
        // empty parts matters for the case without answers: splitting an empty text would
        // otherwise give one empty part, and the statement would have a hole where the
        // respondent's id goes.
        for (const QString& susid : QString::fromLatin1(c.answers).split(", ", Qt::SkipEmptyParts)) {
            sql += QStringLiteral("INSERT INTO ovanswers VALUES (NULL, %1, 1, 1);").arg(susid);
        }
        if (c.key != nullptr) {
            sql += QStringLiteral("INSERT INTO control_version VALUES (1, 'clave', %1, '');")
                       .arg(QLatin1String(c.key));
        }
        MakeDocument(path, sql);
        Database db;
        ASSERT_TRUE(db.Connect(path));
        clsVersionesTestAccess::Reconcile(&db);
        EXPECT_EQ(Rows(db, "SELECT * FROM ovusers ORDER BY susid"), c.respondents);
    }
}

// The two oldest layouts can hold their results under the ov names, the bk names or a mixture, and
// the opening has to gather them in the ov tables without losing or doubling a row. The answers
// expected are the same seven in the four cases, whichever name they came from.
TEST_F(EarlyUpgrade, ResultsOfTheOldestLayoutsUnderEitherNameReachTheResultsTables) {
    const QStringList answers{"1|1|3|7",  "2|1|6|15", "3|1|1|0",  "4|2|3|9",
                              "5|2|7|11", "6|3|9|20", "7|3|10|23"};
    struct Case {
        const char* name;
        int structure;
        const char* change;
        QStringList respondents;
    };
    const QStringList kept{"1|10.0.0.1|h1", "2|10.0.0.2|h2", "3|10.0.0.3|h3", "4|10.0.0.4|h4"};
    // Where a case renames ovusers it first drops the bkusers table that the layout already has,
    // as SQLite refuses a rename to a name in use. The case of 1013 still gets respondents 2 and 3
    // added: the step that compares respondents with answers must work when the two are under
    // different names.
    const Case cases[] = {
        {"all under the bk names", 1014,
         "DROP TABLE bkusers; ALTER TABLE ovusers RENAME TO bkusers; ALTER TABLE ovanswers RENAME TO "
         "bkanswers;"
         "ALTER TABLE ovanswers_3 RENAME TO bkanswers_3;",
         kept},
        {"the same rows under both names are kept once", 1014,
         "INSERT INTO bkusers SELECT * FROM ovusers; CREATE TABLE bkanswers AS SELECT * FROM ovanswers;"
         "CREATE TABLE bkanswers_3 AS SELECT * FROM ovanswers_3; CREATE TABLE ovextras AS SELECT * FROM "
         "bkextras;",
         kept},
        {"respondents under one name, answers under the other",
         1013,
         "DROP TABLE bkusers; ALTER TABLE ovusers RENAME TO bkusers; ALTER TABLE bkextras RENAME TO "
         "ovextras;",
         {"1|10.0.0.1|h1", "2||" + kEarlyFingerprint, "3||" + kEarlyFingerprint, "4|10.0.0.4|h4"}},
        {"answers without their dates", 1014,
         "CREATE TABLE a(sreid integer, susid integer, preid integer, resid integer); INSERT INTO a SELECT "
         "sreid, "
         "susid, preid, resid FROM ovanswers; DROP TABLE ovanswers; ALTER TABLE a RENAME TO ovanswers;",
         kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.structure, c.change);
        scope.boxes().shown.clear();
        ASSERT_TRUE(Open());
        EXPECT_EQ(scope.MessageTexts(), QStringList());
        Database db;
        ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(db, "SELECT susid, ipaddress, surveyhash FROM ovusers ORDER BY susid"), c.respondents);
        EXPECT_EQ(Rows(db, "SELECT * FROM ovanswers ORDER BY sreid"), answers);
        EXPECT_EQ(Rows(db, "SELECT * FROM ovanswers_3"), QStringList{"1|1|3|7"});
        EXPECT_EQ(Rows(db, "SELECT * FROM ovextras"), QStringList{"1|3|Ana O'Neil"});
        // Once merged, the source tables have to be gone, or a later reader could find a second,
        // outdated set of results.
        EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master WHERE name LIKE 'bk%'"), QStringList());
    }
}

// Each case breaks one statement and expects four things: the step and statement are reported, one
// message is shown, no transaction stays open, and the file's bytes are unchanged. Codes are part
// of what is checked, so renumbering the statements of a conversion means changing these cases.
TEST_F(EarlyUpgrade, AFailureInAnyConversionLeavesTheFileAsItWasAndNamesTheStep) {
    struct Case {
        const char* name;
        int structure;
        QString change;
        QString step;
        QString detail;
    };
    // This table is made near the end of the conversion, so when its name is taken nearly the
    // whole work has been done and must be undone. That makes it a harder trial of the rollback
    // than a failure at the first statement.
    const QString taken = "CREATE TABLE invdparametros(x integer);";
    // Refuses the first row that a conversion inserts into the named table, with a text that the
    // detail then repeats. It reaches statements that add rows to a table that already exists,
    // where a name already taken could not cause the failure.
    const QString refuse =
        "CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    const Case cases[] = {
        {"1013: the last table it makes is taken", 1013, taken, "Version1013to1021",
         "c1m21q18: table invdparametros already exists"},
        {"1013: the respondents' rows are refused", 1013, refuse.arg("ovusers"), "Version1013to1021",
         "c1m6q6: refused"},
        {"1013: the settings of its stage 10 are refused", 1013, refuse.arg("encuestas"), "Version1013to1021",
         "c1m9q122: refused"},
        {"1014", 1014, taken, "Version1014to1021", "c1m21q1: table invdparametros already exists"},
        {"1014: the head", 1014, refuse.arg("encuestas"), "Version1014to1021", "c1m10q2: refused"},
        {"1015", 1015, taken, "Version1015to1021", "c1m21q35: table invdparametros already exists"},
        {"1015: the head", 1015, refuse.arg("encuestas"), "Version1015to1021", "c1m11q44: refused"},
        {"1016", 1016, taken, "Version1016to1021", "c1m21q69: table invdparametros already exists"},
        {"1017", 1017, taken, "Version1017to1021", "c1m21q52: table invdparametros already exists"},
        {"1017: a rule of the page conditions", 1017, "CREATE TABLE regddatos(x integer);",
         "Version1017to1021", "c1m12q286: table regddatos already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.structure, c.change);
        const QByteArray before = Sha256(path);
        scope.boxes().shown.clear();

        Database db;
        ASSERT_TRUE(db.Connect(path));
        // The file's trigger is the fault: a document's own connection never runs one, so this
        // test's connection lets it run to make the step fail.
        ASSERT_EQ(sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr), SQLITE_OK);
        // Called on this connection and not through Open, which makes one of its own: the setting
        // above belongs to a single connection and would not hold there.
        clsVersiones versions;
        EXPECT_FALSE(versions.CompararVersionEstructura(&db));
        ShowMessages(versions.Messages());
        EXPECT_FALSE(db.InTransaction());
        // Closed before the file is hashed and the folder listed, so that neither sees what an
        // open connection might keep beside the document.
        db.Close();

        // The recorded detail keeps the code, as in "c1m6q6: refused". The message below is
        // compared with the part after the first ": ", which is just "refused".
        EXPECT_EQ(versions.LastUpgradeFailure().step, c.step);
        EXPECT_TRUE(versions.LastUpgradeFailure().detail.startsWith(c.detail))
            << versions.LastUpgradeFailure().detail.toStdString();
        // Fatal on purpose, because the next check reads the first box, which must exist.
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
        // The user reads the step and the database's reason, not the statement's code.
        EXPECT_TRUE(scope.boxes().shown.front().text.startsWith(clsVersiones::kErrorUpgradeFailed() + " " +
                                                                c.step + ": " + c.detail.section(": ", 1)))
            << scope.boxes().shown.front().text.toStdString();
        EXPECT_EQ(Sha256(path), before);
        // The document has to be alone in its folder: no journal and no working copy may stay
        // behind after the failure.
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    }
}

// Each path reports the statements of the shared conversion under codes of its own.
TEST_F(EarlyUpgrade, EachPathNamesTheSharedStatementsWithItsOwnCodes) {
    struct Case {
        int structure;
        const char* change;
        // The colon is part of the code to match. Without it "c1m12q2" would also accept a failure
        // reported as c1m12q24, which is another statement of the same path.
        const char* code;
    };
    // The numbers cannot be worked out from one another. Between the pagddatos statement and the
    // one that reads php_version there are 21 codes from 1013, 78 to 99, and 22 from 1014, 2 to
    // 24. A statement added to the shared conversion therefore needs a code chosen for each of the
    // five paths.
    const Case cases[] = {
        {1013, "CREATE TABLE pagddatos(x integer)", "c1m12q78:"},
        {1014, "CREATE TABLE pagddatos(x integer)", "c1m12q2:"},
        {1015, "CREATE TABLE pagddatos(x integer)", "c1m12q155:"},
        {1016, "CREATE TABLE pagddatos(x integer)", "c1m12q313:"},
        {1017, "CREATE TABLE pagddatos(x integer)", "c1m12q234:"},
        {1013, "DROP TABLE php_version", "c1m12q99:"},
        {1014, "DROP TABLE php_version", "c1m12q24:"},
        {1015, "DROP TABLE php_version", "c1m12q176:"},
        {1016, "DROP TABLE php_version", "c1m12q334:"},
        {1017, "DROP TABLE php_version", "c1m12q255:"},
        // The count of a page condition's answers, and the step to the rules' table, out of their runs.
        {1014, "CREATE TABLE i(pagid integer); DROP TABLE irapaginas; ALTER TABLE i RENAME TO irapaginas;",
         "c1m12q60-1:"},
        {1015, "CREATE TABLE i(pagid integer); DROP TABLE irapaginas; ALTER TABLE i RENAME TO irapaginas;",
         "c1m12q210:"},
        {1016, "CREATE TABLE regdcondicion(x integer)", "c1m12q366:"},
        {1014, "CREATE TABLE regdcondicion(x integer)", "c1m12q56:"},
        {1013, "CREATE TABLE htmdtemplate(x integer)", "c1m16q12:"},
        {1015, "CREATE TABLE usuddescartados(x integer)", "c1m20q3:"},
        {1016, "CREATE TABLE usuddescartados(x integer)", "c1m20q5:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.structure) + " " + c.code);
        Make(c.structure, c.change);
        const QString failure = Convert(c.structure);
        EXPECT_TRUE(failure.startsWith(c.code)) << failure.toStdString();
    }
}

// A table that the layout must have is looked for before the conversion starts. Without
// php_version a document of 1016 is refused here as corrupted, while the test above, which runs
// the conversion directly, gets as far as c1m12q334. The check must come first, or the user would
// read about a failed upgrade.
TEST_F(EarlyUpgrade, DamagedEarlyFilesAreRefusedAsCorrupted) {
    struct Case {
        int structure;
        const char* damage;
    };
    // Respondents may be under either of two names, so for 1014 both tables are dropped: one of
    // them alone would still make a document that opens. Where a single results table is dropped,
    // the layout has no counterpart of it under the other name.
    const Case cases[] = {
        {1013, "DROP TABLE mysql_version"},
        {1013, "DROP TABLE ovanswers"},
        {1013, "DROP TABLE grafico_pregunta"},
        {1014, "DROP TABLE conexionesdatabase"},
        {1014, "DROP TABLE ovusers; DROP TABLE bkusers"},
        {1015, "DROP TABLE tipoencoding"},
        {1015, "DROP TABLE bkextras"},
        {1016, "DROP TABLE php_version"},
        {1017, "DROP TABLE irapaginas"},
        {1017, "DROP TABLE control_version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.structure) + " " + c.damage);
        Make(c.structure, c.damage);
        const QByteArray before = Sha256(path);
        scope.boxes().shown.clear();
        EXPECT_FALSE(Open());
        EXPECT_EQ(scope.MessageTexts(), QStringList{kCorrupt});
        EXPECT_EQ(Sha256(path), before);
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    }

    // A file cut short.
    for (const int structure : kEarlyStructures) {
        SCOPED_TRACE(structure);
        Make(structure);
        QByteArray bytes = FileBytes(path);
        bytes.truncate(bytes.size() / 2);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // QFile buffers what is written, and the hash and the opening read the file by its path,
        // so the bytes have to reach the disk before either of them.
        file.close();
        const QByteArray before = Sha256(path);
        scope.boxes().shown.clear();
        EXPECT_FALSE(Open());
        EXPECT_EQ(scope.MessageTexts(), QStringList{kCorrupt});
        EXPECT_EQ(Sha256(path), before);
    }
}

// The refusal has a message of its own, apart from those for a corrupted file and for a failed
// conversion: the document is sound, but the upgrade needs to write to it.
TEST_F(EarlyUpgrade, AReadOnlyEarlyFileIsNotUpgraded) {
    Make(1015);
    const QByteArray before = Sha256(path);
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_FALSE(Open());
    // Write permission comes back as soon as the opening is over, whatever its result, because the
    // temporary folder has to be removed afterwards and Windows does not delete a read-only file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(scope.MessageTexts(), QStringList{clsVersiones::kErrorUpgradeReadOnly()});
    EXPECT_EQ(Sha256(path), before);
}

// Follows the one step that can run by itself: it has its own transaction, writes its own number,
// 1014, and rebuilds the indices. The two parts below cover success, with and without the optional
// table of server versions, and the two ways of failing.
TEST_F(EarlyUpgrade, SingleStepFrom1013To1014) {
    const QString serverVersions = "CREATE TABLE versiondatabase(verid integer, tbdid integer);";
    // The answers table is there because an index of structure 1014 names it, and without it the
    // step fails. The index i_old is in no layout; it shows after a refusal that the existing
    // indices have not been touched.
    const QString oldAnswers =
        "CREATE TABLE survey_respuestas(sreid integer, susid integer, preid integer, resid integer);"
        "CREATE INDEX i_old ON paginas (nombre);";
    for (const bool withVersions : {false, true}) {
        SCOPED_TRACE(withVersions);
        Make(1013, oldAnswers + (withVersions ? serverVersions : QString()));
        Database db;
        ASSERT_TRUE(db.Connect(path));
        clsVersionesTestAccess::Version1013to1014(&db);
        EXPECT_FALSE(db.InTransaction());
        db.Close();

        // Reads through a second connection opened after the first is closed, so what it finds is
        // what was committed.
        Database step;
        ASSERT_TRUE(step.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(step, "SELECT valor, fecha FROM control_version WHERE descripcion = 'estructura'"),
                  QStringList{"1014|" + kMoment});
        EXPECT_EQ(Scalar(step, "SELECT valor FROM atributos WHERE descripcion = 'paginacolor'"), "0,0,0");
        const QStringList indices =
            Rows(step, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY rowid");
        // The table of server versions brings two indices of its own, hence 46 against 44. The
        // check on their names further down finds the same two, or none.
        EXPECT_EQ(indices.size(), withVersions ? 46 : 44);
        EXPECT_EQ(indices.first(), "i_atributos_atrid");
        EXPECT_EQ(indices.last(), "i_validaciones_valid");
        EXPECT_EQ(Scalar(step, "SELECT sql FROM sqlite_master WHERE name = 'i_ovanswers_susid_preid_resid'"),
                  "CREATE UNIQUE INDEX i_ovanswers_susid_preid_resid ON ovanswers (susid, preid, resid)");
        EXPECT_EQ(
            Scalar(step,
                   "SELECT count(*) FROM sqlite_master WHERE name LIKE 'i_version%' OR name = 'i_verid'"),
            withVersions ? "2" : "0");
        // Stages 1 to 9 only: the legacy connections moved, the encoding catalogue not yet made.
        EXPECT_EQ(
            Rows(step,
                 "SELECT name FROM sqlite_master WHERE name IN ('mysql', 'mysql_version', 'tipoencoding', "
                 "'validaciones', 'conexionesdatabase')"),
            (QStringList{"validaciones", "conexionesdatabase"}));
        EXPECT_EQ(Rows(step, "SELECT * FROM conexionesdatabase ORDER BY conid"),
                  (QStringList{"1|1|1", "2|2|0"}));
        // Filters of 1013 have no kind and get 1, that of a plain filter. This is why a document
        // of that structure ends without cross-tabulations.
        EXPECT_EQ(Rows(step, "SELECT DISTINCT tipo FROM filtros"), QStringList{"1"});
    }

    // Refused at its start inside another transaction, and undone whole when a statement fails.
    Make(1013, oldAnswers);
    {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        // SQLite does not nest BEGIN, so the step's own one is refused before an index is dropped.
        // The transaction that remains is the caller's, and the step must not roll it back, which
        // the checks after the exception confirm.
        ASSERT_TRUE(db.Execute("BEGIN"));
        try {
            clsVersionesTestAccess::Version1013to1014(&db);
            ADD_FAILURE() << "no failure";
        } catch (const DBStructureException& failure) {
            EXPECT_TRUE(failure.Message().startsWith("begining 1013 1014: "))
                << failure.Message().toStdString();
        }
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = 'i_old'"), "1");
    }
    Make(1013);  // without the table that an index of structure 1014 names
    const QByteArray before = Sha256(path);
    {
        // The block ends the connection's life before the file is hashed again.
        Database db;
        ASSERT_TRUE(db.Connect(path));
        EXPECT_THROW(clsVersionesTestAccess::Version1013to1014(&db), DBStructureException);
        EXPECT_FALSE(db.InTransaction());
    }
    EXPECT_EQ(Sha256(path), before);
}

}  // namespace
