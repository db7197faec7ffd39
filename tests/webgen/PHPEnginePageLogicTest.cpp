// The page logic of the class file as text: the next-page function from the page rules (every
// answer read as empty when it was never given, lists tested before in_array, a rule without
// conditions never holding), the answer checks of each required question, the validation methods
// the survey needs, each once, and the page refill's statements.
#include "document/Preguntas.h"
#include "support/QuestionRows.h"
#include "webgen/PHPEngine.h"
#include "webgen/PhpFixture.h"

namespace {

QString N(int value) {
    return QString::number(value);
}

class PageLogic : public PhpSurveyFixture {
  protected:
    // The class file of a frame that holds only the placeholder's line.
    QString Function(const QByteArray& placeholder, const QHash<QString, QByteArray>& replaced = {}) {
        QHash<QString, QByteArray> pieces = replaced;
        pieces.insert("php_class", placeholder + "\n");
        ProgramPieces program(pieces);
        return PHPEngine(&db).CrearPHPClass();
    }
    void Require(const QStringList& names) {
        for (const QString& name : names) {
            ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions.value(name), true), 1)
                << name.toStdString();
        }
    }
    QString Id(const QString& answer) const { return N(Answer(answer)); }
};

const QString kNextPageHead =
    "function NextPage($ErrorList, $FromPage) {\n\n"
    " if ( count($ErrorList) > 0 ) {\n"
    "  $NextPage = $FromPage;\n";
const QString kNextPageTail =
    " } else {\n"
    "  $NextPage = $FromPage + 1;\n"
    " }\n\n"
    " return $NextPage;\n\n"
    "}\n\n\n";

}  // namespace

TEST_F(PageLogic, NextPageFollowsThePageRulesInTheirOrder) {
    // Page 1 goes by the answers of Colour (q3) and Size (q4), page 2 always to page 3.
    const QString page1 =
        " } elseif ( ( $FromPage == 1 ) && ( (($_SESSION['q3'] ?? '') == " + Id("Colour/Red") +
        ")  && (($_SESSION['q4'] ?? '') == " + Id("Size/S") +
        ")  ) ) {\n"
        "  $NextPage = 3;\n"
        " } elseif ( ( $FromPage == 1 ) && ( (($_SESSION['q3'] ?? '') == " +
        Id("Colour/Blue") + ")  || (($_SESSION['q3'] ?? '') == " + Id("Colour/Green") +
        ")  || (($_SESSION['q4'] ?? '') == " + Id("Size/L") +
        ")  ) ) {\n"
        "  $NextPage = 4;\n"
        " } elseif ( $FromPage == 1 ) {\n"
        "  $NextPage = 2;\n";
    const QString page2 =
        " } elseif (  $FromPage == 2 ) {\n"
        "  $NextPage = 3;\n";
    EXPECT_EQ(Function("%%FUNCTION_NEXTPAGE%%"), kNextPageHead + page1 + page2 + kNextPageTail);

    // Page 3 by the boxes of Pets and Sports and the list Tools. Pages renumbered after a move
    // keep their rules.
    RulesOnBoxes();
    Sql(QStringLiteral("UPDATE pagddatos SET orden = 9 WHERE pagid = %1").arg(welcome));
    Sql(QStringLiteral("UPDATE pagddatos SET orden = 1 WHERE pagid = %1").arg(choices));
    Sql(QStringLiteral("UPDATE pagddatos SET orden = 2 WHERE pagid = %1").arg(welcome));
    Sql(QStringLiteral("UPDATE pagddatos SET orden = 3 WHERE pagid = %1").arg(dates));
    // Choices is now page 1 and holds q1 to q8; Welcome page 2 with q9 to q12.
    const QString moved =
        " } elseif (  $FromPage == 1 ) {\n"
        "  $NextPage = 3;\n"
        " } elseif ( ( $FromPage == 2 ) && ( (($_SESSION['q11'] ?? '') == " +
        Id("Colour/Red") + ")  && (($_SESSION['q12'] ?? '') == " + Id("Size/S") +
        ")  ) ) {\n"
        "  $NextPage = 3;\n"
        " } elseif ( ( $FromPage == 2 ) && ( (($_SESSION['q11'] ?? '') == " +
        Id("Colour/Blue") + ")  || (($_SESSION['q11'] ?? '') == " + Id("Colour/Green") +
        ")  || (($_SESSION['q12'] ?? '') == " + Id("Size/L") +
        ")  ) ) {\n"
        "  $NextPage = 4;\n"
        " } elseif ( $FromPage == 2 ) {\n"
        "  $NextPage = 1;\n"
        " } elseif ( ( $FromPage == 3 ) && ( ( is_array($_SESSION['q2'] ?? null) && in_array(" +
        Id("Pets/Cat") + ", $_SESSION['q2']) )  && ( is_array($_SESSION['q2'] ?? null) && in_array(" +
        Id("Pets/Dog") +
        ", $_SESSION['q2']) )  ) ) {\n"
        "  $NextPage = 2;\n"
        " } elseif ( ( $FromPage == 3 ) && ( false  ) ) {\n"
        "  $NextPage = 1;\n"
        " } elseif ( ( $FromPage == 3 ) && ( ( is_array($_SESSION['q3'] ?? null) && in_array(" +
        Id("Sports/Polo") + ", $_SESSION['q3']) )  || ( is_array($_SESSION['q4'] ?? null) && in_array(" +
        Id("Tools/Saw") +
        ", $_SESSION['q4']) )  ) ) {\n"
        "  $NextPage = 5;\n"
        " } elseif ( $FromPage == 3 ) {\n"
        "  $NextPage = 4;\n";
    EXPECT_EQ(Function("%%FUNCTION_NEXTPAGE%%"), kNextPageHead + moved + kNextPageTail);
}

TEST_F(PageLogic, NextPageWithoutRulesOrPagesGoesOnePageOn) {
    Sql("DELETE FROM regdcondicion");
    Sql("DELETE FROM regddatos");
    Sql("DELETE FROM regdcondicionpagina");
    EXPECT_EQ(Function("%%FUNCTION_NEXTPAGE%%"), kNextPageHead + kNextPageTail);
    Sql("DELETE FROM pagddatos");
    EXPECT_EQ(Function("%%FUNCTION_NEXTPAGE%%"), kNextPageHead + kNextPageTail);
}

TEST_F(PageLogic, EachRequiredQuestionGetsTheTestOfItsKind) {
    const auto block = [](int page, int n, const QString& test, const QString& message) {
        return " if ( ($_POST['frompage'] == " + N(page) + ") && " + test + " ) {\n  $ErrorList['q" + N(n) +
               "'] = '" + message + "';\n }\n";
    };
    const QString head = "function CheckForValidations(&$ErrorList) {\n\n";
    const QString tail = "\n}\n\n";
    const QString name =
        block(1, 1, "(!$this->Valid_Length(($_SESSION['q1'] ?? ''), 2, 0, 200))", "Name please");
    // A choice counts only when it names one of the question's own options.
    const auto ids = [this](const QString& question, const QStringList& labels) {
        QStringList list;
        for (const QString& label : labels) {
            list << Id(question + "/" + label);
        }
        return "array(" + list.join(", ") + ")";
    };
    const auto chosen = [&](int n, const QString& question, const QStringList& labels) {
        return "$this->ChosenOption('q" + N(n) + "', " + ids(question, labels) + ")";
    };
    const auto chosenAmong = [&](int n, const QString& question, const QStringList& labels) {
        return "$this->ChosenOptions('q" + N(n) + "', " + ids(question, labels) + ")";
    };
    const QStringList rows = {"Good", "Bad"};
    const QString colour =
        block(1, 3,
              "(!$this->RadioButton_Validation_Extra((" + chosen(3, "Colour", {"Red", "Green", "Blue"}) +
                  " ?: ''), '" + Id("Colour/Blue") + "', ($_SESSION['q3_extra'] ?? '')))",
              "Colour please");
    const QString pets = block(
        2, 6,
        "(!$this->Checkbox_Validation(" + chosenAmong(6, "Pets", {"Cat", "Dog"}) + ", 1, 1, 0, 0, 0, ''))",
        "Pets please");
    const QString sports =
        block(2, 7,
              "(!$this->Checkbox_Validation(" + chosenAmong(7, "Sports", {"Golf", "Polo"}) +
                  ", 1, 1, 0, 1, '" + Id("Sports/Polo") + "', ($_SESSION['q7_extra'] ?? '')))",
              "Sports please");
    const QString tools = block(
        2, 8, "(!$this->Listbox_Validation(" + chosenAmong(8, "Tools", {"Saw", "Drill"}) + ", 1, 1, 0))",
        "Tools please");
    // A date that is given is read in its format, an answer required or not; a ranking gives
    // distinct ranks, each row's answer one of its own options.
    const QString dateRange =
        "((!$this->Valid_Range($this->DateToString(($_SESSION['q13'] ?? ''), "
        "'ddmmyyyy'), 1, '20100307', '0')) || (!$this->Valid_DateFormat(($_SESSION['q13'] "
        "?? ''), 'ddmmyyyy')))";
    const QString givenDate =
        block(3, 13, "(($_SESSION['q13'] ?? '') !== '' && " + dateRange + ")", "Birthday please");
    const auto ranking = [&](bool required) {
        const QString flag = required ? "true" : "false";
        return block(3, 14,
                     "(!$this->Ranking_Validation(array('q14' => array(" + ids("First", rows) + ", " + flag +
                         "), 'q15' => array(" + ids("Second", rows) + ", " + flag + "))))",
                     "First please");
    };
    const QString email = block(2, 12, "(!$this->Valid_Email(($_SESSION['q12'] ?? '')))", "Email please");
    EXPECT_EQ(Function("%%FUNCTION_CHECKFORVALIDATIONS%%"),
              head + name + colour + pets + sports + tools + email + givenDate + ranking(false) + tail);

    // Plain text without a validation row, radio buttons without an other field, a popup menu,
    // a count range of exactly two boxes, rows A and C of the matrix (q9, q11) each with its own
    // test and message, a date range from 7 March 2010 in dd/mm/yyyy, the ranking's rows (q14,
    // q15).
    Require({"Comments", "Size", "Country", "Row A", "Row C", "Birthday", "First", "Second"});
    Sql(QStringLiteral("DELETE FROM predvalidacionatributo WHERE preid = %1").arg(questions["Comments"]));
    Sql(QStringLiteral("UPDATE predvalidacionatributo SET valor1 = '2', valor2 = '2' WHERE preid = %1")
            .arg(questions["Pets"]));
    const QString comments = block(1, 2, "( ($_SESSION['q2'] ?? '') === '' )", "Comments please");
    const QString size = block(1, 4, "(" + chosen(4, "Size", {"S", "M", "L"}) + " === 0)", "Size please");
    const QString country =
        block(2, 5, "(" + chosen(5, "Country", {"Chile", "Peru"}) + " === 0)", "Country please");
    const QString petsRange = block(
        2, 6,
        "(!$this->Checkbox_Validation(" + chosenAmong(6, "Pets", {"Cat", "Dog"}) + ", 3, 2, 2, 0, 0, ''))",
        "Pets please");
    const QString grid = block(2, 9, "(" + chosen(9, "Row A", rows) + " === 0)", "Row A please") +
                         block(2, 11, "(" + chosen(11, "Row C", rows) + " === 0)", "Row C please");
    const QString birthday = block(3, 13, dateRange, "Birthday please");
    EXPECT_EQ(Function("%%FUNCTION_CHECKFORVALIDATIONS%%"), head + name + comments + colour + size + country +
                                                                petsRange + sports + tools + grid + email +
                                                                birthday + ranking(true) + tail);

    // A list with a count range and no message of its own says the count it asks for.
    Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '' WHERE preid = %1")
            .arg(questions["Tools"]));
    ASSERT_EQ(Preguntas(&db).InsertarValidacion(questions["Tools"], 3, "2", "3"), 1);
    EXPECT_TRUE(
        Function("%%FUNCTION_CHECKFORVALIDATIONS%%")
            .contains("(!$this->Listbox_Validation(" + chosenAmong(8, "Tools", {"Saw", "Drill"}) +
                      ", 3, 2, 3)) ) {\n  $ErrorList['q8'] = 'Tools? - Choose from 2 to 3 entries';\n"));

    Sql("DELETE FROM pagddatos");
    EXPECT_EQ(Function("%%FUNCTION_CHECKFORVALIDATIONS%%"), head + tail);
}

// The message is the page's text: HTML-escaped, beyond ASCII as numeric references, the style
// tags kept; and it stays inside its PHP literal, whatever it ends with.
TEST_F(PageLogic, TheMessageIsHtmlInsideItsLiteral) {
    Sql("UPDATE preddatos SET obligatorio = 0");
    Require({"Email"});
    const struct {
        QString message;
        QString expected;
    } cases[] = {
        {"It's <strong>\"wrong\"</strong> & caf\u00e9 \u20ac \\",
         "It\\'s <strong>&quot;wrong&quot;</strong> &amp; caf&#233; &#8364; \\\\"},
        {"%%FUNCTION_NEXTPAGE%%\n<script>", "%%FUNCTION_NEXTPAGE%%\n&lt;script&gt;"},
        {"", "Email? - Required value"},
    };
    for (const auto& c : cases) {
        Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '%1' WHERE preid = %2")
                .arg(QString(c.message).replace("'", "''"))
                .arg(questions["Email"]));
        const QString text = Function("%%FUNCTION_CHECKFORVALIDATIONS%%\n%%FUNCTION_NEXTPAGE%%");
        EXPECT_TRUE(text.contains("  $ErrorList['q12'] = '" + c.expected + "';\n")) << text.toStdString();
    }
}

// A ranking is refused once for the whole ranking, two items sharing a rank as well as an item
// left without one: with the message its editor stored, else one that names the ranking, never
// the "Required value" of one of its rows.
TEST_F(PageLogic, ARankingIsRefusedWithItsOwnMessage) {
    const struct {
        const char* what;
        const char* first;  // the rows' stored messages
        const char* second;
        bool secondRequired;
        const char* title;  // the ranking's title
        int keyed;          // the row index the refusal shows at
        QString expected;
    } cases[] = {
        {"the stored message", "Rank them", "Rank them", false, "Rank title", 14, "Rank them"},
        {"the keyed row's message first", "First please", "Second please", true, "Rank title", 15,
         "Second please"},
        {"any row's message", "", "Second please", false, "Rank title", 14, "Second please"},
        {"no message", "", "", false, "Rank title", 14, "Rank title - Give each item a different rank"},
        {"no message, a row required", "", "", true, "Rank title", 15,
         "Rank title - Give each item a different rank"},
        {"a title of markup", "", "", false, "It's <b>&</b>", 14,
         "It\\'s &lt;b&gt;&amp;&lt;/b&gt; - Give each item a different rank"},
        {"no title", "", "", false, "", 14, "First? - Give each item a different rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '%1', obligatorio = 0 WHERE preid = %2")
                .arg(c.first)
                .arg(questions["First"]));
        Sql(QStringLiteral("UPDATE preddatos SET mensajevalidacion = '%1', obligatorio = %2 WHERE preid = %3")
                .arg(c.second)
                .arg(c.secondRequired ? 1 : 0)
                .arg(questions["Second"]));
        Sql(QStringLiteral("UPDATE predmatriznombre SET titulo = '%1' WHERE matid = %2")
                .arg(QString(c.title).replace("'", "''"))
                .arg(rank));
        const QString text = Function("%%FUNCTION_CHECKFORVALIDATIONS%%");
        const qsizetype at = text.indexOf("(!$this->Ranking_Validation(");
        ASSERT_GE(at, 0) << text.toStdString();
        const QString block = text.mid(at, text.indexOf("\n }\n", at) - at);
        EXPECT_TRUE(block.endsWith(" ) {\n  $ErrorList['q" + N(c.keyed) + "'] = '" + c.expected + "';"))
            << block.toStdString();
        EXPECT_EQ(text.count("Ranking_Validation"), 1);
        EXPECT_FALSE(text.contains("First? - Required value") || text.contains("Second? - Required value"));
    }
}

// Each validation method once, where the walk first needs it; the date methods after them, with
// the code of the formats in use and no placeholder left.
TEST_F(PageLogic, TheSurveyGetsTheValidationMethodsItNeedsEachOnce) {
    QHash<QString, QByteArray> pieces = {
        {"php_survey_validate_valid_email", "EMAIL"},   {"php_survey_validate_valid_range", "RANGE"},
        {"php_survey_validate_valid_length", "LENGTH"}, {"php_survey_validate_radio_extra", "RADIO"},
        {"php_survey_validate_checkbox", "BOX"},        {"php_survey_validate_listbox", "LIST"},
        {"php_survey_validate_radio_ranking", "RANK"},
    };
    QByteArray formats = "FORMATS", strings = "STRINGS";
    for (const char* format :
         {"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy", "yyyymmdd", "yymmdd", "yyyyddmm", "yyddmm"}) {
        formats += QByteArray("[%%php_survey_validate_valid_date_format_") + format + "%%]";
        strings += QByteArray("[%%php_survey_date_to_string_") + format + "%%]";
        pieces.insert(QByteArray("php_survey_validate_valid_date_format_") + format,
                      QByteArray("f-") + format);
        pieces.insert(QByteArray("php_survey_date_to_string_") + format, QByteArray("s-") + format);
    }
    pieces.insert("php_survey_validate_valid_date_format", formats);
    pieces.insert("php_survey_date_to_string", strings);
    const auto block = [](const char* text) { return QStringLiteral("\n%1\n\n\n").arg(text); };

    // The fixture's required questions: a length (page 1), radio buttons with an other field,
    // two sets of boxes, a list and an e-mail address (page 2); its optional date range in
    // ddmmyyyy and its ranking (page 3), read whether or not an answer is required.
    EXPECT_EQ(Function("%%FUNCTION_VALIDATION%%", pieces),
              block("LENGTH") + block("RADIO") + block("BOX") + block("LIST") + block("EMAIL") +
                  block("RANGE") + block("RANK") + "\nFORMATS[][][f-ddmmyyyy][][][][][]\n" +
                  "\nSTRINGS[][][s-ddmmyyyy][][][][][]\n");

    // A number range before them; a date range in ddmmyyyy and dates in mmddyy and yyyyddmm on
    // page 3, the ranking's rows; an e-mail check on an optional question counts for nothing.
    Require({"Comments", "Birthday", "First", "Second"});
    Preguntas q(&db);
    for (const auto& [atributo, valid] : {std::pair{"2", 5}, std::pair{"7", 5}, std::pair{"2", 6}}) {
        const int preid =
            q.Insertar(QuestionRow(dates, "D", "D?", "", 11, atributo, true, 1, ""), 0, "10,20,30");
        ASSERT_EQ(q.InsertarValidacion(preid, valid, "2000-01-01", "2001-01-01"), 1);
    }
    const int optional =
        q.Insertar(QuestionRow(thanks, "Mail", "Mail?", "", 1, "1;30", false, 1, ""), 0, "10,20,30");
    ASSERT_EQ(q.InsertarValidacion(optional, 4, "", ""), 1);
    EXPECT_EQ(Function("%%FUNCTION_VALIDATION%%", pieces),
              block("LENGTH") + block("RANGE") + block("RADIO") + block("BOX") + block("LIST") +
                  block("EMAIL") + block("RANK") + "\nFORMATS[][f-mmddyy][f-ddmmyyyy][][][][][]\n" +
                  "\nSTRINGS[][s-mmddyy][s-ddmmyyyy][][][][][]\n");

    Sql("UPDATE preddatos SET obligatorio = 0");
    EXPECT_EQ(Function("%%FUNCTION_VALIDATION%%", pieces),
              block("RANGE") + block("RANK") + "\nFORMATS[][f-mmddyy][f-ddmmyyyy][][][][][]\n" +
                  "\nSTRINGS[][s-mmddyy][s-ddmmyyyy][][][][][]\n");
    Sql("DELETE FROM preddatos WHERE tipid IN (10, 11)");
    EXPECT_EQ(Function("%%FUNCTION_VALIDATION%%", pieces), "");
}

TEST_F(PageLogic, TheRefillNamesEachMarkerOfTheFormsAndWhatItBecomes) {
    const QHash<QString, QByteArray> piece = {
        {"php_survey_surveyhtmlpage",
         "[%%HTML_FORMS%%]\n%%FIELD_VALUES%%\n<%%SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE%%>"}};
    const auto value = [](int n, const char* entry = "") {
        return QStringLiteral("   $Fields['#value:q%1#'] = $this->RefillText('q%1%2');\n").arg(n).arg(entry);
    };
    const auto chosen = [this](const char* marker, const char* method, int n, const QString& answer,
                               const char* word) {
        return QStringLiteral("   $Fields['#%1%2#'] = $this->%3('q%4', %2, '%5');\n")
            .arg(marker, Id(answer), method)
            .arg(n)
            .arg(word);
    };
    const auto radio = [&](int n, const QString& answer) {
        return chosen("checked:a", "RefillChosen", n, answer, " CHECKED");
    };
    const auto box = [&](int n, const QString& answer) {
        return chosen("checked:a", "RefillChosenAmong", n, answer, " CHECKED");
    };
    const QString page1 = "  if ($PageNumber == 1) {\n" + value(1) + value(2) + radio(3, "Colour/Red") +
                          radio(3, "Colour/Green") + radio(3, "Colour/Blue") + value(3, "_extra") +
                          radio(4, "Size/S") + radio(4, "Size/M") + radio(4, "Size/L");
    const QString page2 =
        "  } elseif ($PageNumber == 2) {\n" +
        chosen("selected:a", "RefillChosen", 5, "Country/Chile", " SELECTED") +
        chosen("selected:a", "RefillChosen", 5, "Country/Peru", " SELECTED") + box(6, "Pets/Cat") +
        box(6, "Pets/Dog") + box(7, "Sports/Golf") + box(7, "Sports/Polo") + value(7, "_extra") +
        chosen("selected:a", "RefillChosenAmong", 8, "Tools/Saw", " SELECTED") +
        chosen("selected:a", "RefillChosenAmong", 8, "Tools/Drill", " SELECTED") + radio(9, "Row A/Good") +
        radio(9, "Row A/Bad") + radio(10, "Row B/Good") + radio(10, "Row B/Bad") + radio(11, "Row C/Good") +
        radio(11, "Row C/Bad") + value(12);
    const QString page3 = "  } elseif ($PageNumber == 3) {\n" + value(13) + radio(14, "First/Good") +
                          radio(14, "First/Bad") + radio(15, "Second/Good") + radio(15, "Second/Bad");
    const QString message =
        "<Error: Orvenda Survey could not load the survey file. Please contact your survey "
        "administrator.>\n\n";
    EXPECT_EQ(Function("%%FUNCTION_SURVEYHTMLPAGE%%", piece),
              "[resources/htmlforms.php]\n" + page1 + page2 + page3 + "  }\n" + message);

    // The first page with questions opens the block; a question of a type no editor stores keeps
    // its index; a survey without questions has no block.
    Sql(QStringLiteral("DELETE FROM preddatos WHERE pagid = %1").arg(welcome));
    Sql(QStringLiteral("DELETE FROM preddatos WHERE pagid = %1 AND preid <> %2")
            .arg(choices)
            .arg(questions["Email"]));
    Sql(QStringLiteral("UPDATE preddatos SET orden = 1 WHERE preid = %1").arg(questions["Email"]));
    Sql(QStringLiteral("UPDATE preddatos SET tipid = 12 WHERE preid = %1").arg(questions["Birthday"]));
    EXPECT_EQ(Function("%%FUNCTION_SURVEYHTMLPAGE%%", piece),
              "[resources/htmlforms.php]\n  if ($PageNumber == 2) {\n" + value(1) +
                  "  } elseif ($PageNumber == 3) {\n" + radio(3, "First/Good") + radio(3, "First/Bad") +
                  radio(4, "Second/Good") + radio(4, "Second/Bad") + "  }\n" + message);
    Sql("DELETE FROM preddatos");
    EXPECT_EQ(Function("%%FUNCTION_SURVEYHTMLPAGE%%", piece), "[resources/htmlforms.php]\n\n" + message);
}
