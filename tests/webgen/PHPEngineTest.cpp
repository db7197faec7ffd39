// The PHP generator's assembly of the three files, on small pieces that show each rule: the order
// of the steps, the placeholders that take their line, the version, the build stage, the line
// ends, the survey's texts as PHP literals, the server kinds, the invitation blocks, the survey
// script's file list and final pages, and the author's time zone.
#include <QTimeZone>

#include "common/platform/Exceptions.h"
#include "common/text/NamedTextPieces.h"
#include "webgen/PHPEngine.h"
#include "webgen/PhpFixture.h"

namespace {

class PhpEngine : public PhpSurveyFixture {
  protected:
    void SetUp() override {
        PhpSurveyFixture::SetUp();
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, "2.1.0", 0));
    }
    void Stage(int stage) {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, "2.1.0", stage));
    }
    QString ClassFile() { return PHPEngine(&db).CrearPHPClass(); }
    QString SurveyScript() { return PHPEngine(&db).CrearPHPSurvey(); }
    QString Install() { return PHPEngine(&db).CrearPHPInstall(); }
};

}  // namespace

TEST_F(PhpEngine, ClassFileFillsEachPlaceholderInItsTurn) {
    Stage(3);
    SetHash("h'1\\");
    ServerValue("sqlitedb", "/srv/a'b.db");
    ProgramPieces pieces({
        {"php_class",
         "V=[%%ZUZIDARIVEDUD_VERSION%%]\nS=%%zuzidarivedud_status_version%%\nH='%%SURVEY_HASH%%'\n"
         "F='%%HTML_FORMS%%'\n%%FUNCTION_DATABASECONNECTION%%\nX\n%%Function_DatabaseConnection%%\n"
         "%%FUNCTION_INSERTINTODATABASE%% \nT=%%DATETIME_NOW%%\n%%FUNCTION_INSERTINTODATABASE%%"},
        {"php_database_connection_sqlite", "conn('%%SQLITE_DATABASE%%') %%DATETIME_NOW%%%%arroba%%"},
        {"php_survey_insertdatabase_sqlite", "ins"},
    });
    // A function placeholder takes its line feed; one without a line feed right after it stays.
    EXPECT_EQ(ClassFile(),
              "V=[2.1.0                    ]\nS=002001000\nH='h\\'1\\\\'\nF='resources/htmlforms.php'\n"
              "conn('/srv/a\\'b.db') datetime('now')@\n\nX\nconn('/srv/a\\'b.db') datetime('now')@\n\n"
              "%%FUNCTION_INSERTINTODATABASE%% \nT=datetime('now')\n%%FUNCTION_INSERTINTODATABASE%%");
}

// The server's files hold the digest of the survey's access key, never the key: a copy of them
// (a backup, a server that shows PHP as text) opens no download. A survey without a key is known
// by its fingerprint, as its scripts published before knew it; one with neither by nothing.
TEST_F(PhpEngine, TheFilesHoldOnlyTheDigestOfTheAccessKey) {
    ProgramPieces pieces;
    const QString key = "0123456789abcdef0123456789abcdef";
    const QString fingerprint = cEncuesta(&db).SurveyHash();
    ASSERT_FALSE(fingerprint.isEmpty());
    SurveySetting("invitacion", "True");
    const struct {
        const char* name;
        QString key, fingerprint, digest;
    } cases[] = {
        {"a key", key, fingerprint, KeyDigest(key)},
        {"published before", "", fingerprint, KeyDigest(fingerprint)},
        {"neither", "", "", ""},
    };
    for (const int kind : {8, 2, 3}) {
        Server(kind, "srv");
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << kind);
            SetKey(c.key);
            SetHash(c.fingerprint);
            const QString classFile = ClassFile();
            const QString install = Install();
            EXPECT_TRUE(classFile.contains("const SURVEY_KEY = '" + c.digest + "';"));
            EXPECT_TRUE(install.contains("Install('Survey.ovs', '" + c.digest + "', array("));
            for (const QString& text : {classFile, install, SurveyScript()}) {
                EXPECT_FALSE(text.contains(key));
                EXPECT_FALSE(text.contains("%%"));
            }
        }
    }
}

TEST_F(PhpEngine, VersionKeepsThePlaceholdersLengthAndTheStatusLinesHaveNineDigits) {
    ProgramPieces pieces({{"php_class", "[%%ZUZIDARIVEDUD_VERSION%%]%%ZUZIDARIVEDUD_STATUS_VERSION%%"}});
    const struct {
        int major, minor, bug;
        const char* expected;
    } cases[] = {
        {3, 1, 0, "[3.1.0                    ]003001000"},
        {12, 345, 6, "[12.345.6                 ]012345006"},
        // Each number keeps its last three digits in the status lines' version.
        {123456, 123456, 1234567, "[123456.123456.1234567    ]456456567"},
        {1234567, 1234567, 1234567890, "[1234567.1234567.1234567890]567567890"},
    };
    for (const auto& c : cases) {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(c.major, c.minor, c.bug));
        const QString text = ClassFile();
        EXPECT_TRUE(text.startsWith(c.expected)) << text.toStdString();
    }
}

// Internal comments go with the pieces in every build; a "#>" in a text of the survey stays.
TEST_F(PhpEngine, OnlyAFinalBuildWritesTheAtSignAndNoBuildCutsTheSurveysTexts) {
    Sql(QStringLiteral("UPDATE pagddatos SET url = 'https://example.org/#>top' WHERE pagid = %1")
            .arg(thanks));
    ProgramPieces pieces({{"php_survey", "%%ARRAY_FINAL_PAGE_LOGIC%%\nx%%arroba%%y #> note\nend"}});
    for (int stage = 0; stage <= 3; ++stage) {
        Stage(stage);
        EXPECT_EQ(SurveyScript(), QStringLiteral("$IsFinalPage[4] = 1;\n$IsFinalPage[5] = 1;\n\n"
                                                 "$FinalPageURL[4] = 'https://example.org/#>top';\nx%1y end")
                                      .arg(stage == 3 ? "@" : ""))
            << stage;
    }
}

TEST_F(PhpEngine, WindowsLineEndsAreChosenInAnyLetterCase) {
    ProgramPieces pieces({{"php_class", "a\nb\r\nc"}});
    const struct {
        const char* setting;
        const char* expected;
    } cases[] = {{"Windows", "a\r\nb\r\r\nc"},
                 {"windows", "a\r\nb\r\r\nc"},
                 {"WINDOWS", "a\r\nb\r\r\nc"},
                 {"UNIX", "a\nb\r\nc"},
                 {"", "a\nb\r\nc"},
                 {"Win", "a\nb\r\nc"}};
    for (const auto& c : cases) {
        Sql(QStringLiteral("UPDATE htmdatributos SET valor = '%1' WHERE descripcion = 'phpendofline'")
                .arg(c.setting));
        EXPECT_EQ(ClassFile(), c.expected) << c.setting;
    }
}

// Connection values stay inside their literals whatever they hold, and a placeholder's name in
// them is text, not a placeholder.
TEST_F(PhpEngine, ConnectionValuesAreLiteralsOfExactlyTheStoredText) {
    Server(2, "srv");
    ServerValue("mysql41xhost", "h';system('id');//");
    ServerValue("mysql41xuser", "%%SURVEY_HASH%%");
    ServerValue("mysql41xpass", "p'w\\x");
    ServerValue("mysql41xdb", "d%%DATETIME_NOW%%b\\");
    ProgramPieces pieces({
        {"php_class", "%%FUNCTION_DATABASECONNECTION%%\n"},
        {"php_database_connection_mysql",
         "['%%MYSQL_HOSTNAME%%', '%%MYSQL_PORTNUMBER%%', '%%MYSQL_USERNAME%%', '%%MYSQL_PASSWORD%%', "
         "'%%MYSQL_DATABASE%%', '%%MYSQL_CONTROL_TABLE%%']"},
    });
    EXPECT_EQ(ClassFile(),
              "['h\\';system(\\'id\\');//', '', '%%SURVEY_HASH%%', 'p\\'w\\\\x', 'd%%DATETIME_NOW%%b\\\\', "
              "'srv_ovcontrol']\n\n");
}

// The class file's block of what the servers do alike stands, without its marker lines, in the
// class file of a survey on MySQL, MariaDB or PostgreSQL alone.
TEST_F(PhpEngine, TheServersBlockStandsInAServersClassFileAlone) {
    ProgramPieces pieces({{"php_class", "a\n%%BLOCK_SERVER%%\nserver\n\n%%/BLOCK_SERVER%%\nb\n"}});
    const struct {
        int kind;
        const char* expected;
    } cases[] = {{1, "a\nserver\n\nb\n"},
                 {2, "a\nserver\n\nb\n"},
                 {3, "a\nserver\n\nb\n"},
                 {8, "a\nb\n"},
                 {5, "a\nb\n"}};
    for (const auto& c : cases) {
        Server(c.kind);
        EXPECT_EQ(ClassFile(), c.expected) << c.kind;
    }
}

TEST_F(PhpEngine, PortsGetTheirColonWhenOneIsStored) {
    ProgramPieces pieces({
        {"php_class", "%%FUNCTION_DATABASECONNECTION%%\n"},
        {"php_database_connection_mysql", "[%%MYSQL_PORTNUMBER%%]"},
        {"php_database_connection_postgresql", "[%%POSTGRESQL_PORTNUMBER%%]"},
    });
    const struct {
        int kind;
        const char* row;
        const char* stored;
        const char* expected;
    } cases[] = {{2, "mysql41xport", "3306", "[:3306]\n\n"},
                 {1, "mysql323port", "", "[]\n\n"},
                 {3, "postgreport", "  ", "[:  ]\n\n"},
                 {3, "postgreport", "5432", "[:5432]\n\n"}};
    for (const auto& c : cases) {
        Server(c.kind);
        ServerValue(c.row, c.stored);
        EXPECT_EQ(ClassFile(), c.expected) << c.row << " " << c.stored;
    }
}

// The insert call, the users table's name and sequence line, and the current time of each kind; the
// function ends with the line feed of its text and its own two.
TEST_F(PhpEngine, EachKindHasItsInsertCallSequenceLineTableNamesAndTime) {
    ProgramPieces pieces({
        {"php_class", "%%FUNCTION_SURVEYTODATABASE%%\n%%DATETIME_NOW%%"},
        {"php_survey_surveytodatabase",
         "%%USERS_TABLE%%|%%CALL_FUNCTION_INSERTDB%%\n%%SEQUENCE_VARIABLE_USERS%%\nend"},
    });
    const struct {
        int kind;
        const char* expected;
    } cases[] = {
        {1, "srv_ovusers|$this->InsertIntoMySQL($sqlcmd, $sqlparams, true)\nend\n\n\nNOW()"},
        {2, "srv_ovusers|$this->InsertIntoMySQL($sqlcmd, $sqlparams, true)\nend\n\n\nNOW()"},
        {3,
         "srv_ovusers|$this->InsertIntoPostgreSQL($sqlcmd, $sqlparams, $sequence, true)\n"
         "$sequence = 'srv_ovusers_susid_seq';\nend\n\n\nNOW()"},
        {8, "ovusers|$this->InsertIntoSQLite($sqlcmd, $sqlparams, true)\nend\n\n\ndatetime('now')"},
    };
    for (const auto& c : cases) {
        Server(c.kind, "srv");
        EXPECT_EQ(ClassFile(), c.expected) << c.kind;
    }
}

// SQLite's tables carry no prefix, whatever prefix is stored.
TEST_F(PhpEngine, TableNamesOfTheSurveysOwnKind) {
    using T = PHPEngine::ServerTable;
    const QList<T> tables = {T::Users,   T::Answers,    T::Extras,   T::Invitations,
                             T::Control, T::AnswersTmp, T::ExtrasTmp};
    const struct {
        int kind;
        const char* prefix;
        QStringList names;
    } cases[] = {
        {8,
         "t1",
         {"ovusers", "ovanswers", "ovextras", "ovinvitations", "ovcontrol", "ovanswerstmp", "ovextrastmp"}},
        {3,
         "t1",
         {"t1_ovusers", "t1_ovanswers", "t1_ovextras", "t1_ovinvitations", "t1_ovcontrol", "t1_ovanswerstmp",
          "t1_ovextrastmp"}},
        {1,
         "",
         {"_ovusers", "_ovanswers", "_ovextras", "_ovinvitations", "_ovcontrol", "_ovanswerstmp",
          "_ovextrastmp"}},
    };
    for (const auto& c : cases) {
        Server(c.kind, c.prefix);
        PHPEngine engine(&db);
        QStringList names;
        for (const T table : tables) {
            names << engine.NombreTabla(table);
        }
        EXPECT_EQ(names, c.names) << c.kind;
    }
}

namespace {

// Every placeholder the install pieces are offered, in the piece of each kind.
const QByteArray kInstallPiece =
    "F=%%SURVEY_FILENAME%% V=%%ZUZIDARIVEDUD_VERSION%% C=%%ZUZIDARIVEDUD_CLASS_FILE%% H=%%SURVEY_HASH%% "
    "K=%%SURVEY_KEY%%\n"
    "M=%%MYSQL_HOSTNAME%%|%%MYSQL_PORTNUMBER%%|%%MYSQL_USERNAME%%|%%MYSQL_PASSWORD%%|%%MYSQL_DATABASE%%\n"
    "P=%%POSTGRESQL_HOSTNAME%%|%%POSTGRESQL_PORTNUMBER%%|%%POSTGRESQL_USERNAME%%|%%POSTGRESQL_PASSWORD%%|"
    "%%POSTGRESQL_DATABASE%%\n"
    "S=%%SQLITE_DATABASE%%\n"
    "T=%%MYSQL_CONTROL_TABLE%%|%%MYSQL_USERS_TABLE%%|%%MYSQL_ANSWERS_TABLE%%|%%MYSQL_EXTRAS_TABLE%%|"
    "%%POSTGRESQL_CONTROL_TABLE%%|%%POSTGRESQL_USERS_TABLE%%|%%POSTGRESQL_ANSWERS_TABLE%%|"
    "%%POSTGRESQL_EXTRAS_TABLE%%|%%MYSQL_INVITATIONS_ANSWERSTMP%%|%%MYSQL_INVITATIONS_EXTRAANSWERSTMP%%\n"
    "I=%%MYSQL_INSERTHASH_CONTROL%%\n"
    "%%BLOCK_INVITATIONS%%\n"
    "B=%%MYSQL_INVITATIONS_TABLE%%|%%POSTGRESQL_INVITATIONS_TABLE%%|%%MYSQL_CREATETABLE_INVITATIONS%%\n"
    "%%/BLOCK_INVITATIONS%%\n"
    "end";

}  // namespace

TEST_F(PhpEngine, InstallScriptOfEachKind) {
    SetHash("abc'd");
    Platform::SetApplication(std::make_shared<FixedAppInfo>(3, 1, 0));
    ProgramPieces pieces({{"MySQLCreateTable", "ovinvitations = ovinvitations (email VARCHAR(9) DEFAULT '')"},
                          {"php_mysql_install", "mysql " + kInstallPiece},
                          {"php_postgre_install", "postgre " + kInstallPiece},
                          {"php_sqlite_install", "sqlite " + kInstallPiece}});
    for (const char* stem : {"mysql323", "mysql41x", "postgre"}) {
        ServerValue(QString(stem) + "host", "h");
        ServerValue(QString(stem) + "port", "1");
        ServerValue(QString(stem) + "user", "u");
        ServerValue(QString(stem) + "pass", "p'w\\x");
        ServerValue(QString(stem) + "db", "d");
    }
    // A survey published before it had an access key: install.php records the digest of the
    // fingerprint, which its scripts take for the key, and the check of its handover proof.
    const QString digest = KeyDigest("abc'd");
    const QString common =
        "F=Survey.ovs V=3.1.0                     C=resources/ZuzidarIvedud.class.php H=abc\\'d K=" + digest +
        "\nM=%1\nP=%2\nS=%3\n"
        "T=srv_ovcontrol|srv_ovusers|srv_ovanswers|srv_ovextras|srv_ovcontrol|srv_ovusers|srv_ovanswers|"
        "srv_ovextras|srv_ovanswerstmp|srv_ovextrastmp\n"
        "I=INSERT INTO srv_ovcontrol(attribute, value) VALUES(\\'surveyhash\\',\\'" +
        digest + "\\'),(\\'keyhandover\\',\\'" + HandoverCheckOf("abc'd") + "\\')\n";
    const QString server = "h|:1|u|p\\'w\\\\x|d";
    const QString none = "||||";
    const QString blockKept =
        "B=srv_ovinvitations|srv_ovinvitations|CREATE TABLE srv_ovinvitations (email VARCHAR(9) DEFAULT "
        "\\'\\')\n";
    const QString file = folder.file("answers.sqlite");
    const struct {
        int kind;
        bool invitations;
        QString expected;
    } cases[] = {
        {1, false, "mysql " + common.arg(server, none, QString()) + "\nend"},
        {2, true, "mysql " + common.arg(server, none, QString()) + blockKept + "end"},
        {3, false, "postgre " + common.arg(none, server, QString()) + "\nend"},
        {8, true, "sqlite " + common.arg(none, none, file) + blockKept + "end"},
        {5, true, ""},
    };
    for (const auto& c : cases) {
        Server(c.kind, "srv");
        SurveySetting("invitacion", c.invitations ? "True" : "False");
        EXPECT_EQ(Install(), c.expected) << c.kind;
    }
}

// A survey without invitations loses every block, from an opening marker to the nearest closing
// marker at least one character after it, one block at a time from the front; with invitations
// only the marker lines go.
TEST_F(PhpEngine, InvitationBlocks) {
    const struct {
        bool invitations;
        const char* piece;
        const char* expected;
    } cases[] = {
        {false, "a\n%%BLOCK_INVITATIONS%%\nx\n%%/BLOCK_INVITATIONS%%\nb", "a\n\nb"},
        {true, "a\n%%BLOCK_INVITATIONS%%\nx\n%%/BLOCK_INVITATIONS%%\nb", "a\nx\nb"},
        {false, "a%%BLOCK_INVITATIONS%%1%%/BLOCK_INVITATIONS%%b%%BLOCK_INVITATIONS%%2%%/BLOCK_INVITATIONS%%c",
         "abc"},
        {false, "%%BLOCK_INVITATIONS%%x%%BLOCK_INVITATIONS%%y%%/BLOCK_INVITATIONS%%z%%/BLOCK_INVITATIONS%%",
         "z%%/BLOCK_INVITATIONS%%"},
        {false, "%%BLOCK_INVITATIONS%%%%/BLOCK_INVITATIONS%%q%%/BLOCK_INVITATIONS%%r", "r"},
        {false, "a%%Block_Invitations%%b", "a%%Block_Invitations%%b"},
        {false, "%%block_invitations%%\nx\n%%/Block_Invitations%%", ""},
        {true, "%%BLOCK_INVITATIONS%%\r\nx\n%%/BLOCK_INVITATIONS%%",
         "%%BLOCK_INVITATIONS%%\r\nx\n%%/BLOCK_INVITATIONS%%"},
        {false, "%%MYSQL_INVITATIONS_TABLE%%", "%%MYSQL_INVITATIONS_TABLE%%"},
    };
    for (const auto& c : cases) {
        ProgramPieces pieces({{"php_sqlite_install", c.piece}});
        SurveySetting("invitacion", c.invitations ? "True" : "False");
        EXPECT_EQ(Install(), c.expected) << c.piece;
    }
}

TEST_F(PhpEngine, SurveyScriptChecksTheFilesThatTheSurveyNeeds) {
    ProgramPieces pieces({{"php_survey", "[%%CHECK_SURVEY_FILES%%]\n%%FILTER_BY_INVITATION%%\nend"},
                          {"php_survey_filter_by_invitations", "invited only\n"}});
    const QString always =
        "'resources/ZuzidarIvedud.class.php', 'resources/htmlforms.php', 'resources/htmltemplate.html', "
        "'resources/index.html'";
    const QString calendar =
        ", 'resources/agenda.js', 'resources/normal.js', 'resources/plugins.js', 'resources/normalcss.css', "
        "'resources/ipopeng.html', 'resources/calbtn.png'";
    const QString bar = ", 'resources/empty.gif', 'resources/gray.gif'";
    EXPECT_EQ(SurveyScript(), "[" + always + ", 'resources/SurveyValidations.js'" + calendar + "]\nend");

    SurveySetting("progreso", "True");
    SurveySetting("invitacion", "True");
    EXPECT_EQ(SurveyScript(),
              "[" + always + ", 'resources/SurveyValidations.js'" + calendar + bar + "]\ninvited only\nend");

    // Nothing required and no date: a ranking's buttons still call the check script.
    Sql("UPDATE preddatos SET obligatorio = 0");
    Sql("UPDATE preddatos SET tipid = 1 WHERE tipid = 11");
    SurveySetting("progreso", "False");
    SurveySetting("invitacion", "False");
    EXPECT_EQ(SurveyScript(), "[" + always + ", 'resources/SurveyValidations.js']\nend");
    // Nor a ranking: the four files every survey has.
    Sql("UPDATE preddatos SET tipid = 9 WHERE tipid = 10");
    EXPECT_EQ(SurveyScript(), "[" + always + "]\nend");
}

TEST_F(PhpEngine, FinalPagesAndTheirAddresses) {
    ProgramPieces pieces({{"php_survey", "%%ARRAY_FINAL_PAGE_LOGIC%%\nend"}});
    Sql(QStringLiteral("UPDATE pagddatos SET url = 'https://example.org/it''s\\%%arroba%%' WHERE pagid = %1")
            .arg(thanks));
    EXPECT_EQ(SurveyScript(),
              "$IsFinalPage[4] = 1;\n$IsFinalPage[5] = 1;\n\n"
              "$FinalPageURL[4] = 'https://example.org/it\\'s\\\\%%arroba%%';\nend");
    // A go-to-address page without an address, and a survey without final pages.
    Sql(QStringLiteral("UPDATE pagddatos SET url = '' WHERE pagid = %1").arg(thanks));
    EXPECT_EQ(SurveyScript(), "$IsFinalPage[4] = 1;\n$IsFinalPage[5] = 1;\n\nend");
    Sql("UPDATE pagddatos SET fin = 0");
    EXPECT_EQ(SurveyScript(), "\nend");
}

// The survey's dates were set on the author's clock: the class file compares them in that zone.
TEST_F(PhpEngine, AuthorsTimeZone) {
    ProgramPieces pieces({{"php_class", "'%%AUTHOR_TIME_ZONE%%'"}});
    const QDate day(2026, 12, 17);
    const struct {
        QTimeZone zone;
        const char* expected;
    } cases[] = {
        {QTimeZone("America/Santiago"), "'America/Santiago'"},
        {QTimeZone("Asia/Kolkata"), "'Asia/Kolkata'"},
        {QTimeZone::utc(), "'UTC'"},
        {QTimeZone(3600), "'Etc/GMT-1'"},
        {QTimeZone(-5 * 3600), "'Etc/GMT+5'"},
        {QTimeZone(5 * 3600 + 1800), "'UTC'"},
    };
    for (const auto& c : cases) {
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime(day, QTime(9, 30), c.zone)));
        EXPECT_EQ(ClassFile(), c.expected) << c.zone.id().toStdString();
    }
}

TEST_F(PhpEngine, AMissingPieceStopsTheFile) {
    ProgramPieces pieces;
    NamedTextPieces::Replace({});
    EXPECT_EQ(FailureOf<ZuzidarIvedudException>([&] { ClassFile(); }),
              "Framework Fatal Error - php_class not found");
    NamedTextPieces::Replace({{"php_class", "x"}});
    EXPECT_EQ(FailureOf<ZuzidarIvedudException>([&] { ClassFile(); }),
              "Framework Fatal Error - php_database_connection_sqlite not found");
}
