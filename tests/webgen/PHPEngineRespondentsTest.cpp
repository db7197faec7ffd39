// The PHP generator's respondent side on small pieces that show each rule: the admission blocks
// and how the author's messages and dates become literals, the answer blocks in survey order with
// their pieces, tables, option ids and sequence lines, the session clean-up, the invitation update
// and blocks, the question table of saved answers, the page template's values and the scores.
#include "document/Encuestas.h"
#include "document/Respuestas.h"
#include "webgen/PHPEngine.h"
#include "webgen/PhpFixture.h"

namespace {

// Runs each generator rule on a template of a few words instead of a whole class file. A test
// stores its settings, calls Function with one placeholder and one piece, and compares the
// complete text, so a stray line feed fails it too.
class PhpRespondents : public PhpSurveyFixture {
  protected:
    void SetUp() override {
        PhpSurveyFixture::SetUp();
        // Stage 3 is the starting point because an earlier stage adds question headings to the
        // blocks of saved answers; the one test that wants those headings switches to stage 2 and
        // back.
        Stage(3);
        // Invitations start switched off, so the update statement and the invitation blocks appear
        // only in a test that turns them on.
        SurveySetting("invitacion", "False");
    }
    void Stage(int stage) {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, "2.1.0", stage));
    }
    // The class file of one function, its piece replaced.
    QString Function(const char* placeholder, const char* piece, const QByteArray& body,
                     const QHash<QString, QByteArray>& more = {}) {
        // The extra pieces go in first: a later insert under the same key overwrites the earlier
        // one, so the class template and the piece under test win over an entry of that name in
        // the caller's table.
        QHash<QString, QByteArray> replaced = more;
        // The line feed belongs to the placeholder. The generator replaces a function placeholder
        // only together with the line feed right after it, so without it the expected text would
        // still hold the bare placeholder.
        replaced.insert("php_class", QByteArray(placeholder) + "\n");
        replaced.insert(piece, body);
        // The replaced pieces must be in place before the engine runs and stay so until it has
        // returned its text, hence a named local object and not a temporary.
        ProgramPieces pieces(replaced);
        return PHPEngine(&db).CrearPHPClass();
    }
    // Turns option labels into the id list the generator writes, looking each one up as
    // question/label: Colour with Red and Green asks for Colour/Red and Colour/Green and joins the
    // two ids with a comma and a space. The labels must be given in survey order, since the result
    // is compared as text.
    QString Ids(const QString& question, const QStringList& labels) {
        QStringList ids;
        for (const QString& label : labels) {
            ids << QString::number(Answer(question + '/' + label));
        }
        return ids.join(", ");
    }
};

}  // namespace

TEST_F(PhpRespondents, TheDateWindowTakesThePieceOfTheDatesSetAndItsMessageAsALiteral) {
    SurveySetting("filtroerrorfecha", "It's <b>closed</b> <strong>now</strong> \\ caf\xC3\xA9");
    // Both placeholders stand on lines of their own and go with their line feeds. The date block
    // brings its own line feed, so with no filter at all the end line follows the function line
    // directly.
    const QByteArray piece =
        "    function ValidateSurvey()\n%%IF_DATE_TIME%%\n%%DATABASE_IF_SURVEY_FILTER%%\nend";
    const QHash<QString, QByteArray> dates = {
        {"phpsub_filterdateto", "to('%%TO_DATE_TIME%%') '%%DATE_MESSAGE_FILTER%%'\n"},
        {"phpsub_filterdatefrom", "from('%%FROM_DATE_TIME%%') '%%DATE_MESSAGE_FILTER%%'\n"},
        {"phpsub_filterdatefromto",
         "fromto('%%FROM_DATE_TIME%%', '%%TO_DATE_TIME%%') '%%DATE_MESSAGE_FILTER%%'\n"}};
    // One message shows the whole conversion: the quote gets a backslash and the backslash is
    // doubled, as a single-quoted PHP string needs; the b tags become entities while the strong
    // tags stay; and the accented letter becomes its numeric entity, 233.
    const QString message = "'It\\'s &lt;b&gt;closed&lt;/b&gt; <strong>now</strong> \\\\ caf&#233;'";
    // The switch is decisive: when it is off, two valid dates still give no block. When it is on,
    // a single date picks the piece of its side, and both dates or none pick the two-sided piece,
    // so a window without limits is written with two empty literals and is not left out.
    const struct {
        const char* on;
        const char* from;
        const char* to;
        QString block;
    } cases[] = {
        {"False", "2026-01-01 00:00:00", "2026-02-01 00:00:00", ""},
        {"True", "", "2026-02-01 00:00:00", "to('2026-02-01 00:00:00') " + message + "\n"},
        {"True", "2026-01-01 00:00:00", "", "from('2026-01-01 00:00:00') " + message + "\n"},
        {"True", "2026-01-01 00:00:00", "2026-02-01 00:00:00",
         "fromto('2026-01-01 00:00:00', '2026-02-01 00:00:00') " + message + "\n"},
        {"True", "", "", "fromto('', '') " + message + "\n"},
        // A date that is no date is no limit, as the window shows it.
        {"True", "x'); system('id'); //", "", "fromto('', '') " + message + "\n"},
    };
    for (const auto& c : cases) {
        SurveySetting("filtrofecha", c.on);
        SurveySetting("fechadesde", c.from);
        SurveySetting("fechahasta", c.to);
        // The two line feeds at the end come from the generator, not from the piece. Their number
        // depends on the function: three after the survey-to-database function, two after the
        // saving of temporary results, none after the loading of saved results.
        EXPECT_EQ(Function("%%FUNCTION_VALIDATESURVEY%%", "php_survey_uservalidation", piece, dates),
                  "    function ValidateSurvey()\n" + c.block + "end\n\n")
            << c.on << " " << c.from << " - " << c.to;
    }
}

TEST_F(PhpRespondents, TheIpAndCookieFiltersTakeThePieceOfTheirKindAndFlags) {
    SurveySetting("filtroerrorcookieip", "It's you");
    // The placeholder appears twice to show the line feed rule: the first, with a line feed after
    // it, is replaced or removed, and the second, at the end of the text, stays as it is in each
    // case below.
    const QByteArray piece = "%%DATABASE_IF_SURVEY_FILTER%%\nend%%DATABASE_IF_SURVEY_FILTER%%";
    QHash<QString, QByteArray> filters;
    for (const char* kind : {"mysql", "postgresql", "sqlite"}) {
        // An address filter and a cookie filter that are both on do not give two blocks: they
        // select the third, combined piece, cookieip.
        for (const char* filter : {"ip", "cookie", "cookieip"}) {
            // Each body starts with its server and filter, such as sqlite-ip, so the result tells
            // which piece was chosen. It also names the users table of the three servers, to prove
            // that only the placeholder of the survey's own server is filled and the other two are
            // left alone.
            filters.insert(QString("php_%1_sub_filter%2").arg(kind, filter),
                           QByteArray(kind) + "-" + filter +
                               " %%MYSQL_USERS_TABLE%% %%POSTGRESQL_USERS_TABLE%% %%SQLITE_USERS_TABLE%% "
                               "'%%COOKIEIP_MESSAGE_FILTER%%' %%SURVEY_HASH%%\n");
        }
    }
    SetHash("H1");
    const struct {
        int kind;
        const char* ip;
        const char* cookie;
        const char* expected;
    } cases[] = {
        {8, "False", "False", "end%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
        {8, "True", "False",
         "sqlite-ip %%MYSQL_USERS_TABLE%% %%POSTGRESQL_USERS_TABLE%% ovusers 'It\\'s you' H1\nend"
         "%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
        {1, "False", "True",
         "mysql-cookie t1_ovusers %%POSTGRESQL_USERS_TABLE%% %%SQLITE_USERS_TABLE%% 'It\\'s you' H1\nend"
         "%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
        {2, "True", "True",
         "mysql-cookieip t1_ovusers %%POSTGRESQL_USERS_TABLE%% %%SQLITE_USERS_TABLE%% 'It\\'s you' H1\nend"
         "%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
        {3, "True", "True",
         "postgresql-cookieip %%MYSQL_USERS_TABLE%% t1_ovusers %%SQLITE_USERS_TABLE%% 'It\\'s you' H1\nend"
         "%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
        // A kind the engine does not know keeps the placeholder.
        {4, "True", "True", "%%DATABASE_IF_SURVEY_FILTER%%\nend%%DATABASE_IF_SURVEY_FILTER%%\n\n"},
    };
    for (const auto& c : cases) {
        // Kinds 1 and 2 share the mysql pieces, 3 takes the postgresql ones and 8 the sqlite ones.
        // The table name carries the prefix t1 on the servers and none on SQLite.
        Server(c.kind);
        SurveySetting("filtroip", c.ip);
        SurveySetting("filtrocookie", c.cookie);
        EXPECT_EQ(Function("%%FUNCTION_VALIDATESURVEY%%", "php_survey_uservalidation", piece, filters),
                  c.expected)
            << c.kind << " " << c.ip << " " << c.cookie;
    }
}

// One block per question in survey order, from the piece of its kind of question, server and
// form, with the option ids the answer must be one of; on PostgreSQL each insert names the
// sequence of the table it writes.
TEST_F(PhpRespondents, AnswerBlocksComeInSurveyOrderFromThePiecesOfTheirKind) {
    // Six kinds of block, each with and without the SQLite and the temporary suffix, make 24
    // pieces. Names the generator should not ask for are registered as well, so a wrong choice
    // shows up as a wrong name in the result.
    QHash<QString, QByteArray> blocks;
    for (const char* base : {"campoabierto", "campocerrado", "camporadio", "camporadio_otro", "campocheckbox",
                             "campocheckbox_otro"}) {
        for (const char* sqlite : {"", "_sqlite"}) {
            for (const char* tmp : {"", "_tmp"}) {
                const QByteArray name = QByteArray("php_insert_") + base + sqlite + tmp;
                // Dropping the 11 characters of php_insert_ leaves the rest of the name as the
                // first word of the block, for example campoabierto_sqlite_tmp. The open
                // question's piece ends with its date flag, the others with their option ids in
                // brackets.
                blocks.insert(name, name.mid(11) + " %%IndicePregunta%%/%%PREID%% " +
                                        (*tmp ? "%%TMP_ANSWERS_TABLE%%|%%TMP_EXTRAANSWERS_TABLE%%"
                                              : "%%TablaRespuestas%%|%%TablaRespuestasAbiertas%%") +
                                        (QByteArray(base) == "campoabierto" ? " %%DATE_ANSWER%%"
                                                                            : " [%%ANSWER_IDS%%]") +
                                        "\n%%SEQUENCE_VARIABLE_ANSWERS%%\n%%SEQUENCE_VARIABLE_EXTRAS%%\n");
            }
        }
    }
    blocks.insert("php_survey_surveysavetempresults", "%%INSERT_ANSWERS%%");
    // Name (position 1) with a text that would end a comment line or PHP itself.
    Sql(QStringLiteral("UPDATE preddatos SET pregunta = 'a\nb ?> c%%d' WHERE preid = %1")
            .arg(questions["Name"]));

    // Builds the text expected from the whole survey. The flags say which pieces apply, the table
    // names and sequence lines are passed in finished, and the rows must stay in survey order
    // because their count becomes the question's number: Name is 1 and Second is 15.
    const auto expected = [&](bool sqlite, bool tmp, const QString& answers, const QString& extras,
                              const QString& sequences) {
        const struct {
            const char* question;
            const char* piece;
            QString value;
        } rows[] = {
            {"Name", "campoabierto", "false"},
            {"Comments", "campoabierto", "false"},
            {"Colour", "camporadio_otro", "[" + Ids("Colour", {"Red", "Green", "Blue"}) + "]"},
            {"Size", "camporadio", "[" + Ids("Size", {"S", "M", "L"}) + "]"},
            {"Country", "camporadio", "[" + Ids("Country", {"Chile", "Peru"}) + "]"},
            {"Pets", "campocheckbox", "[" + Ids("Pets", {"Cat", "Dog"}) + "]"},
            {"Sports", "campocheckbox_otro", "[" + Ids("Sports", {"Golf", "Polo"}) + "]"},
            {"Tools", "campocheckbox_otro", "[" + Ids("Tools", {"Saw", "Drill"}) + "]"},
            {"Row A", "camporadio", "[" + Ids("Row A", {"Good", "Bad"}) + "]"},
            {"Row B", "camporadio", "[" + Ids("Row B", {"Good", "Bad"}) + "]"},
            {"Row C", "camporadio", "[" + Ids("Row C", {"Good", "Bad"}) + "]"},
            {"Email", "campoabierto", "false"},
            {"Birthday", "campoabierto", "true"},
            {"First", "camporadio", "[" + Ids("First", {"Good", "Bad"}) + "]"},
            {"Second", "camporadio", "[" + Ids("Second", {"Good", "Bad"}) + "]"},
        };
        QString text;
        int index = 0;
        for (const auto& row : rows) {
            const QString piece = row.piece;
            // Only the open text and the pieces with an other box have a version of their own for
            // SQLite, and only they get the table of extra texts filled in. So Size on SQLite
            // still uses plain camporadio, with the answers table named and the extras placeholder
            // left standing.
            const bool byKind = piece == "campoabierto" || piece.endsWith("_otro");
            const QString name = piece + (sqlite && byKind ? "_sqlite" : "") + (tmp ? "_tmp" : "");
            // The line feed in the stored question becomes a space, so the text cannot leave its
            // comment line, and the closing PHP tag is split by a space, so it cannot end the
            // script. The doubled percent sign stays.
            const QString question =
                row.question == QString("Name") ? "a b ? > c%%d" : row.question + QString("?");
            // The question's text is joined on outside the format string, so a percent sign in it
            // is never read as an argument mark. The heading belongs to the temporary blocks of a
            // pre-release build alone.
            text += (tmp ? "\n\n# " + question + "\n" : QString()) + name +
                    QString(" %1/%2 ").arg(++index).arg(questions[row.question]) + answers + "|" +
                    (byKind ? extras
                     : tmp  ? "%%TMP_EXTRAANSWERS_TABLE%%"
                            : "%%TablaRespuestasAbiertas%%") +
                    " " + row.value + "\n" + sequences + "\n";
        }
        return text;
    };

    // The prefix t1 is stored for SQLite too, yet the expected table names go without it. There
    // are no sequence lines either: their placeholders vanish together with their line feeds.
    Server(8, "t1");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", "%%INSERT_ANSWERS%%",
                       blocks),
              expected(true, false, "ovanswers", "ovextras", "") + "\n\n\n");
    Server(3, "t1");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", "%%INSERT_ANSWERS%%",
                       blocks),
              expected(false, false, "t1_ovanswers", "t1_ovextras",
                       "$sequence = 't1_ovanswers_sreid_seq';\n$sequence = 't1_ovextras_sraid_seq';\n") +
                  "\n\n\n");
    // A pre-release build puts each question's text before its block of the saved answers.
    Stage(2);
    // The server is still PostgreSQL from the step before, so the sequences are now those of the
    // two temporary tables.
    EXPECT_EQ(
        Function("%%FUNCTION_SURVEYSAVETEMPORARYRESULTS%%", "php_survey_surveysavetempresults",
                 "%%INSERT_ANSWERS%%", blocks),
        expected(false, true, "t1_ovanswerstmp", "t1_ovextrastmp",
                 "$sequence = 't1_ovanswerstmp_sreid_seq';\n$sequence = 't1_ovextrastmp_sraid_seq';\n") +
            "\n\n");
    Server(8, "t1");
    Stage(3);
    // A final build starts straight with the first block, without a heading. The two checks look
    // only at that start and at the temporary table names, since the order of the blocks is
    // compared in full above.
    const QString saved = Function("%%FUNCTION_SURVEYSAVETEMPORARYRESULTS%%",
                                   "php_survey_surveysavetempresults", "%%INSERT_ANSWERS%%", blocks);
    EXPECT_TRUE(saved.startsWith("campoabierto_sqlite_tmp 1/")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(" ovanswerstmp|ovextrastmp ")) << saved.toStdString();
}

// Without a Back button no answer can stand on a page off the way taken; with one, the answers of
// every page the respondent did not pass go, the other boxes' texts with them.
TEST_F(PhpRespondents, TheSessionCleanUpNamesEveryQuestionOfEachPageOffTheWay) {
    const QByteArray piece = "[%%REMOVE_NONANSWERED%%]";
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece), "[]\n\n\n");
    // Stops the test here if the Back button was not stored, as the comparison below would then
    // fail for a misleading reason.
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    Sql(QStringLiteral("UPDATE preddatos SET atributo = '2' WHERE preid = %1").arg(questions["Birthday"]));
    // The pages passed are read once from the session, then each page with questions gets its own
    // test. A respondent who passed pages 1 and 3 but not 2 loses q5 to q12, together with
    // q7_extra and q8_extra. Pages 4 and 5 hold no questions and get no test.
    EXPECT_EQ(
        Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece),
        "[$PreviousPage = $_SESSION['previouspage'];\n\n"
        "if ( in_array( 1, $PreviousPage ) === false ) {\n"
        " unset( $_SESSION['q1'] );\n unset( $_SESSION['q2'] );\n unset( $_SESSION['q3'] );\n"
        " unset( $_SESSION['q3_extra'] );\n unset( $_SESSION['q4'] );\n}\n\n"
        "if ( in_array( 2, $PreviousPage ) === false ) {\n"
        " unset( $_SESSION['q5'] );\n unset( $_SESSION['q6'] );\n unset( $_SESSION['q7'] );\n"
        " unset( $_SESSION['q7_extra'] );\n unset( $_SESSION['q8'] );\n unset( $_SESSION['q8_extra'] );\n"
        " unset( $_SESSION['q9'] );\n unset( $_SESSION['q10'] );\n unset( $_SESSION['q11'] );\n"
        " unset( $_SESSION['q12'] );\n}\n\n"
        "if ( in_array( 3, $PreviousPage ) === false ) {\n"
        " unset( $_SESSION['q13'] );\n unset( $_SESSION['q14'] );\n unset( $_SESSION['q15'] "
        ");\n}\n\n]\n\n\n");
}

// The invitation update of the kind, the invitation blocks kept or dropped, and the tables the
// save and load functions name (SQLite's without a prefix).
TEST_F(PhpRespondents, InvitationsUpdateTheirTableAndKeepTheirBlocks) {
    // Without invitations the cut runs from the opening marker to the closing one and leaves the
    // line feed after it, so the bar is followed by a line feed and end. With them only the two
    // marker lines go, and inv follows the bar directly.
    const QByteArray piece =
        "%%UPDATE_INVITATIONS_TABLE%%|%%BLOCK_INVITATIONS%%\ninv\n%%/BLOCK_INVITATIONS%%\nend";
    const QHash<QString, QByteArray> updates = {
        {"php_mysql_update_invitations", "my %%MYSQL_INVITATIONS_TABLE%%"},
        {"php_postgresql_update_invitations", "pg %%POSTGRESQL_INVITATIONS_TABLE%%"},
        {"php_sqlite_update_invitations", "lite %%SQLITE_INVITATIONS_TABLE%%"}};
    Server(2, "t1");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece, updates),
              "|\nend\n\n\n");
    SurveySetting("invitacion", "True");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece, updates),
              "my t1_ovinvitations|inv\nend\n\n\n");
    Server(3, "t1");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece, updates),
              "pg t1_ovinvitations|inv\nend\n\n\n");
    Server(8, "t1");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYTODATABASE%%", "php_survey_surveytodatabase", piece, updates),
              "lite ovinvitations|inv\nend\n\n\n");
    // Unlike in the filter pieces, the placeholder named after MySQL is filled here on SQLite as
    // well, with the table name of the survey's own kind.
    const QByteArray tables = "%%TMP_ANSWERS_TABLE%% %%TMP_EXTRAANSWERS_TABLE%% %%MYSQL_INVITATIONS_TABLE%%";
    EXPECT_EQ(Function("%%FUNCTION_SURVEYSAVETEMPORARYRESULTS%%", "php_survey_surveysavetempresults", tables),
              "ovanswerstmp ovextrastmp ovinvitations\n\n");
    Server(1, "t1");
    EXPECT_EQ(Function("%%FUNCTION_INVITATIONSLOADSAVEDRESULTS%%", "php_survey_invitationsloadsavedresults",
                       tables),
              "t1_ovanswerstmp t1_ovextrastmp t1_ovinvitations");
}

// Each question by its id: its index, and whether a text or a list answers it.
TEST_F(PhpRespondents, TheQuestionTableOfSavedAnswers) {
    QString expected;
    int index = 0;
    // The flag is the key expected beside the index: open for texts and the date, multiple for
    // check boxes, and an empty string for questions with a single choice, matrix rows and ranking
    // rows, which get no second line.
    for (const auto& [name, flag] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Name", "open"},
                                                                    {"Comments", "open"},
                                                                    {"Colour", ""},
                                                                    {"Size", ""},
                                                                    {"Country", ""},
                                                                    {"Pets", "multiple"},
                                                                    {"Sports", "multiple"},
                                                                    {"Tools", "multiple"},
                                                                    {"Row A", ""},
                                                                    {"Row B", ""},
                                                                    {"Row C", ""},
                                                                    {"Email", "open"},
                                                                    {"Birthday", "open"},
                                                                    {"First", ""},
                                                                    {"Second", ""}}) {
        const QString entry = QString("$qindex[%1]").arg(questions[name]);
        // Pets, the sixth question, gives a qid line with 6 and then a line setting multiple to 1,
        // both under the question's database id.
        expected += entry + QString("['qid'] = %1;\n").arg(++index);
        if (*flag) {
            expected += entry + "['" + flag + "'] = 1;\n";
        }
    }
    EXPECT_EQ(Function("%%FUNCTION_INVITATIONSLOADSAVEDRESULTS%%", "php_survey_invitationsloadsavedresults",
                       "[%%QINDEX%%]"),
              "[" + expected + "\n\n]");
}

TEST_F(PhpRespondents, ThePageTemplateFunctionWithAndWithoutProgressBarAndScores) {
    const QByteArray piece =
        "%%BODY_ONLOAD%%%%PAGE_TITLES%%js=%%JAVASCRIPT_CALL%%|cal=%%CALENDAR_CALL%%|%%HTML_TEMPLATE%%|"
        "%%TEMPLATE_NOT_FOUND_ERROR_MESSAGE%%|%%PROGRESS_BAR%%|%%GET_SCORES%%|%%SCORE_POINTS%%|"
        "%%SCORE_PERCENTAGE%%|%%SCORE_TOTALPOINTS%%";
    // The doubled quote is SQL's own escape, so the stored title has one quote and ends in a
    // backslash. In the PHP literal the ampersand becomes an entity, the quote is escaped and the
    // backslash doubled; left single, it would swallow the closing quote.
    Sql(QStringLiteral("UPDATE pagddatos SET titulo = 'Rock & Roll''s \\' WHERE pagid = %1").arg(choices));
    Sql(QStringLiteral("UPDATE pagddatos SET titulo = '' WHERE pagid = %1").arg(closed));
    // This part is the same with and without scores. Pages without a text box to disable get no
    // onload line, whereas each of the five pages gets a title line, even page 5 with its empty
    // title.
    const QString head =
        "$BodyOnLoad[1] = ' onload=\"document.zuzidarivedud.q3_extra.disabled = true;\"';\n"
        "$BodyOnLoad[2] = ' onload=\"document.zuzidarivedud.q7_extra.disabled = true;\"';\n"
        "$HTMLPageTitle[1] = 'Welcome';\n$HTMLPageTitle[2] = 'Rock &amp; Roll\\'s \\\\';\n"
        "$HTMLPageTitle[3] = 'Dates';\n$HTMLPageTitle[4] = 'Thank You';\n$HTMLPageTitle[5] = '';\n"
        "js=<script src=\"resources/SurveyValidations.js\"></script>|"
        "cal=<script src=\"resources/plugins.js\"></script>|resources/htmltemplate.html|"
        "Error: Orvenda Survey could not load the HTML template. Please contact your survey administrator.|";
    // With both settings off, the places that otherwise hold a call or a variable become an empty
    // PHP literal, while the line that fetches the scores, a whole statement, disappears.
    EXPECT_EQ(Function("%%FUNCTION_GETHTMLTEMPLATE%%", "php_survey_gethtmltemplate", piece),
              head + "''||''|''|''\n\n");
    SurveySetting("progreso", "True");
    SurveySetting("cuestionario", "True");
    EXPECT_EQ(Function("%%FUNCTION_GETHTMLTEMPLATE%%", "php_survey_gethtmltemplate", piece),
              head +
                  "$this->SurveyProgressBar($NextPage)|list( $points, $percentage, $totalpoints ) = "
                  "$this->FindScore();|$points|$percentage|$totalpoints\n\n");
    // The total counts the two final pages as well: three pages of questions and two endings make
    // 5.
    EXPECT_EQ(Function("%%FUNCTION_SURVEYPROGRESSBAR%%", "php_survey_progressbar",
                       "%%TOTAL_PAGES%% '%%RESOURCES_FOLDER%%'"),
              "5 'resources'\n\n");

    // No required question and no date question: only a ranking's buttons call the check script.
    Sql("UPDATE preddatos SET obligatorio = 0");
    // Birthday is the survey's only date question, so the calendar script goes with it.
    Sql(QStringLiteral("DELETE FROM preddatos WHERE preid = %1").arg(questions["Birthday"]));
    const QString ranking = Function("%%FUNCTION_GETHTMLTEMPLATE%%", "php_survey_gethtmltemplate", piece);
    EXPECT_TRUE(ranking.contains("js=<script src=\"resources/SurveyValidations.js\"></script>|cal=|"))
        << ranking.toStdString();
    // With the rankings turned into another type, nothing is left that needs the check script, and
    // both calls come out empty.
    Sql("UPDATE preddatos SET tipid = 9 WHERE tipid = 10");
    const QString none = Function("%%FUNCTION_GETHTMLTEMPLATE%%", "php_survey_gethtmltemplate", piece);
    EXPECT_TRUE(none.contains("js=|cal=|")) << none.toStdString();
}

// The points of every option of a question that carries points, and the condition that passes
// over the others (open texts, ranking rows, dates) by their answers' names.
TEST_F(PhpRespondents, ScoresListThePointsOfTheOptionsAndPassOverTheQuestionsWithout) {
    const QByteArray piece = "[%%ARRAY_ANSWER_SCORE%%][%%VALID_SCORE_QUESTION%%]";
    // Without the questionnaire setting the function is not written at all: the placeholder and
    // its line feed go, and the class file is empty.
    EXPECT_EQ(Function("%%FUNCTION_FIND_SCORE%%", "php_survey_findscore", piece), "");
    SurveySetting("cuestionario", "True");
    ASSERT_EQ(Respuestas(&db).ActualizarValorPuntos(Answer("Colour/Blue"), 10), Answer("Colour/Blue"));
    ASSERT_EQ(Respuestas(&db).ActualizarValorPuntos(Answer("Sports/Golf"), -2), Answer("Sports/Golf"));
    // A ranking option gets points on purpose. It is missing from the list below, which shows that
    // points stored on a ranking row do not count.
    ASSERT_EQ(Respuestas(&db).ActualizarValorPuntos(Answer("First/Good"), 9), Answer("First/Good"));
    QStringList points;
    for (const QString option :
         {"Colour/Red",  "Colour/Green",  "Colour/Blue",  "Size/S",      "Size/M",
          "Size/L",      "Country/Chile", "Country/Peru", "Pets/Cat",    "Pets/Dog",
          "Sports/Golf", "Sports/Polo",   "Tools/Saw",    "Tools/Drill", "Row A/Good",
          "Row A/Bad",   "Row B/Good",    "Row B/Bad",    "Row C/Good",  "Row C/Bad"}) {
        // Options without points are listed with 0 instead of being left out, and negative points
        // are written with their sign, so Golf gives -2.
        const int value = option == "Colour/Blue" ? 10 : option == "Sports/Golf" ? -2 : 0;
        points << QString("$arr[%1] = %2;").arg(Answer(option)).arg(value);
    }
    // The skipped names are the two open texts q1 and q2, Email as q12, the date q13 and the
    // ranking rows q14 and q15. They are joined by an or sign at each line's end, with the last
    // one closing the condition.
    EXPECT_EQ(
        Function("%%FUNCTION_FIND_SCORE%%", "php_survey_findscore", piece),
        "[" + points.join('\n') +
            "][\n\tif (($key == 'q1')||\n\t\t($key == 'q2')||\n\t\t($key == 'q12')||\n\t\t($key == 'q13')||"
            "\n\t\t($key == 'q14')||\n\t\t($key == 'q15'))\n\t\t{ continue; }\n]");
    // Every question's page, whether it takes several options, and the options that count.
    const QString questionsText =
        Function("%%FUNCTION_FIND_SCORE%%", "php_survey_findscore", "%%SCORE_QUESTIONS%%");
    // The values are the page, whether several options may be chosen, and the ids that count: an
    // open text on page 1 gives 1, false and an empty list.
    EXPECT_TRUE(questionsText.startsWith("$questions['q1'] = array(1, false, array());\n"))
        << questionsText.toStdString();
    EXPECT_TRUE(questionsText.contains(
        QString("$questions['q6'] = array(2, true, array(%1));\n").arg(Ids("Pets", {"Cat", "Dog"}))));
    // The last ranking row has options of its own, yet its list is empty, in line with the
    // condition above that passes over it.
    EXPECT_TRUE(questionsText.endsWith("$questions['q15'] = array(3, false, array());\n"));
}
