// The PHP generator's analyser and invitation functions: each takes the piece of the survey's kind
// of server with that kind's four table names and no other kind's; the invitation functions come
// only with a survey by invitation, whose pieces a survey without invitations never fetches.
#include "common/text/NamedTextPieces.h"
#include "common/text/PieceStore.h"
#include "support/TestSupport.h"
#include "webgen/PHPEngine.h"
#include "webgen/PhpFixture.h"

namespace {

// Every kind's four table placeholders, the first in another letter case.
const QString kMySQL =
    "%%mysql_users_table%%,%%MYSQL_INVITATIONS_TABLE%%,%%MYSQL_ANSWERS_TABLE%%,%%MYSQL_EXTRAS_TABLE%%";
const QString kPostgreSQL =
    "%%POSTGRESQL_USERS_TABLE%%,%%POSTGRESQL_INVITATIONS_TABLE%%,%%POSTGRESQL_ANSWERS_TABLE%%,"
    "%%POSTGRESQL_EXTRAS_TABLE%%";
const QString kSQLite =
    "%%SQLITE_USERS_TABLE%%,%%SQLITE_INVITATIONS_TABLE%%,%%SQLITE_ANSWERS_TABLE%%,%%SQLITE_EXTRAS_TABLE%%";
const QString kTables = kMySQL + ';' + kPostgreSQL + ';' + kSQLite;

// The tables as each kind fills them (prefix "t1").
QString Filled(int kind) {
    switch (kind) {
        case 1:
        case 2:
            return "t1_ovusers,t1_ovinvitations,t1_ovanswers,t1_ovextras;" + kPostgreSQL + ';' + kSQLite;
        case 3:
            return kMySQL + ";t1_ovusers,t1_ovinvitations,t1_ovanswers,t1_ovextras;" + kSQLite;
        case 8:
            return kMySQL + ';' + kPostgreSQL + ";ovusers,ovinvitations,ovanswers,ovextras";
    }
    return {};
}

// Each back end's piece of each command: its name, then every kind's table placeholders.
QHash<QString, QByteArray> KindPieces(const QStringList& names) {
    QHash<QString, QByteArray> pieces;
    for (const QString& name : names) {
        for (const char* kind : {"_mysql", "_postgresql", "_sqlite"}) {
            pieces.insert(name + kind, (name + kind + ':' + kTables).toUtf8());
        }
    }
    return pieces;
}

// The text of a piece of KindPieces in the class file of that kind: two line feeds alone for a
// kind the engine does not know.
QString OfKind(int kind, const QString& name) {
    if (kind == 4) {
        return "\n\n";
    }
    return name + (kind == 3 ? "_postgresql:" : kind == 8 ? "_sqlite:" : "_mysql:") + Filled(kind) + "\n\n";
}

class PhpEngineCommands : public PhpSurveyFixture {
  protected:
    QString ClassFile() { return PHPEngine(&db).CrearPHPClass(); }
    QString SurveyScript() { return PHPEngine(&db).CrearPHPSurvey(); }
};

}  // namespace

TEST_F(PhpEngineCommands, AnalyzerFunctionsTakeThePieceAndTableNamesOfTheSurveysKind) {
    const QStringList commands = {"php_analyzer_ovusersmax", "php_analyzer_getovusers",
                                  "php_analyzer_getovanswers", "php_analyzer_getovextras",
                                  "php_analyzer_getovinvitations"};
    QHash<QString, QByteArray> replaced = KindPieces(commands);
    replaced.insert("php_class",
                    "%%FUNCTION_ANALYZER_HTTPHEADER%%\n%%FUNCTION_ANALYZER_UNKNOWNCOMMAND%%\n"
                    "%%FUNCTION_ANALYZER_INVALIDHASH%%\n%%FUNCTION_ANALYZER_OVUSERSMAX%%\n"
                    "%%FUNCTION_ANALYZER_GETOVUSERS%%\n%%FUNCTION_ANALYZER_GETOVANSWERS%%\n"
                    "%%FUNCTION_ANALYZER_GETOVEXTRAS%%\n%%FUNCTION_ANALYZER_GETOVINVITATIONS%% \nend");
    // The fixed pieces are taken whole: a table placeholder in them stays.
    replaced.insert(QHash<QString, QByteArray>{{"php_analyzer_httpheader", "H %%SQLITE_USERS_TABLE%%"},
                                               {"php_analyzer_unknowncommand", "U"},
                                               {"php_analyzer_invalidhash", "I"}});
    ProgramPieces pieces(replaced);

    for (const int kind : {1, 2, 3, 8, 4}) {
        Server(kind);
        QString expected = "H %%SQLITE_USERS_TABLE%%\n\nU\n\nI\n\n";
        for (const QString& command : commands.mid(0, 4)) {
            expected += OfKind(kind, command);
        }
        // A placeholder not followed by its line feed is not replaced.
        expected += "%%FUNCTION_ANALYZER_GETOVINVITATIONS%% \nend";
        EXPECT_EQ(ClassFile(), expected) << kind;
    }
}

TEST_F(PhpEngineCommands, InvitationFunctionsComeOnlyWithASurveyByInvitation) {
    const QByteArray classPiece =
        "%%FUNCTION_INVITATION%%\n%%FUNCTION_INVITATIONS_HTTPHEADER%%\n"
        "%%FUNCTION_INVITATIONS_UNKNOWNCOMMAND%%\n%%FUNCTION_INVITATIONS_INVALIDHASH%%\n"
        "%%FUNCTION_INVITATIONS_START%%\n"
        "%%FUNCTION_INVITATIONS_CONFIGURE%%\n%%FUNCTION_INVITATIONS_INVITE%%\n"
        "%%FUNCTION_INVITATIONS_REMIND%%\n%%FUNCTION_INVITATIONS_CONFIRM%%\nend";
    const QByteArray surveyPiece = "%%CONNECT_ANALYZER%%\n%%CONNECT_INVITATIONS%%\nend";
    SetHash("k'1");

    {
        // Without invitations no piece of theirs is fetched: a store that lacks them all will do.
        SurveySetting("invitacion", "False");
        QStringList errors;
        QList<NamedTextPieces::Piece> store;
        for (const auto& piece : PieceStore::ReadFolder(SourceDir() + "/resources/pieces", &errors)) {
            if (!piece.first.startsWith("php_invitations_") &&
                piece.first != "php_survey_connect_invitations") {
                store.append(piece);
            }
        }
        store.append(NamedTextPieces::Piece("php_class", classPiece));
        store.append(NamedTextPieces::Piece("php_survey", surveyPiece));
        store.append(NamedTextPieces::Piece("php_survey_connect_analyzer", "A '%%SURVEY_HASH%%'"));
        NamedTextPieces::ReplaceInStoreOrder(store);
        EXPECT_EQ(ClassFile(), "\n\nend");
        EXPECT_EQ(SurveyScript(), "A 'k\\'1'\n\n\n\nend");
        NamedTextPieces::Replace({});
    }

    SurveySetting("invitacion", "True");
    QHash<QString, QByteArray> replaced =
        KindPieces({"php_invitations_invite", "php_invitations_remind", "php_invitations_confirm"});
    // The master function also gets the forms module's path.
    for (const char* kind : {"_mysql", "_postgresql", "_sqlite"}) {
        const QString name = QString("php_invitations_master") + kind;
        replaced.insert(name, ("'%%HTML_FORMS%%' " + name + ':' + kTables).toUtf8());
    }
    replaced.insert(QHash<QString, QByteArray>{
        {"php_class", classPiece},
        {"php_survey", surveyPiece},
        {"php_survey_connect_analyzer", "A '%%SURVEY_HASH%%'"},
        {"php_survey_connect_invitations", "V '%%SURVEY_HASH%%' %%SQLITE_USERS_TABLE%%"},
        {"php_invitations_httpheader", "H %%HTML_FORMS%%"},
        {"php_invitations_unknowncommand", "U"},
        {"php_invitations_invalidhash", "I %%SURVEY_HASH%%"},
        {"php_invitations_start", "S"},
        {"php_invitations_configure", "C"},
    });
    ProgramPieces pieces(replaced);

    for (const int kind : {1, 2, 3, 8, 4}) {
        Server(kind);
        const QString master =
            (kind == 4 ? "" : "'resources/htmlforms.php' ") + OfKind(kind, "php_invitations_master");
        EXPECT_EQ(ClassFile(), master + "H %%HTML_FORMS%%\n\nU\n\nI %%SURVEY_HASH%%\n\nS\n\nC\n\n" +
                                   OfKind(kind, "php_invitations_invite") +
                                   OfKind(kind, "php_invitations_remind") +
                                   OfKind(kind, "php_invitations_confirm") + "end")
            << kind;
        EXPECT_EQ(SurveyScript(), "A 'k\\'1'\n\n\nV 'k\\'1' %%SQLITE_USERS_TABLE%%\n\n\nend") << kind;
    }
}
