// The check script as text: one rule per required question with its condition and alert, the
// check functions put in once where js_checkform places them, the unused placeholders removed,
// and the files of the date picker.
#include <QImage>
#include <QRegularExpression>

#include "common/platform/Exceptions.h"
#include "common/text/FolderFileNames.h"
#include "common/text/NamedTextPieces.h"
#include "webgen/CheckScriptFixture.h"
#include "webgen/JavaScriptEngine.h"

namespace {

using CheckScript = CheckScriptFixture;

// Lines are compared untrimmed, so the start must include any indentation: " alert(" finds the
// alert line of a rule, but not an alert( inside a condition.
QStringList LinesStartingWith(const QString& text, const QString& start) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(start)) {
            lines << line;
        }
    }
    return lines;
}

}  // namespace

TEST_F(CheckScript, OneRulePerRequiredQuestionInSurveyOrder) {
    const QString script = JavaScriptEngine(&db).CrearJSBuild();
    const QString f = "document.zuzidarivedud.q";
    // The number before a pair of limits says which of them apply: 1 the lower, 2 the upper, 3
    // both, with 0 written for the unused one. So Name gives 2, 0, 200, Score gives 1, -5, 0 and
    // Age gives 3, 18, 120. The checkbox calls go on with a flag for the other field and then the
    // field itself, or 0 and 0 without one.
    const QStringList expected = {
        "if ( (page == 1) && (!valid_length(" + f + "1.value, 2, 0, 200)) ) {",
        "if ( (page == 1) && (!radio_selected_extra(" + f + "3, " + f + "3_extra)) ) {",
        "if ( (page == 2) && (!checkbox_selected(" + f + "6, 1, 1, 0, 0, 0)) ) {",
        "if ( (page == 2) && (!checkbox_selected(" + f + "7, 1, 1, 0, 1, " + f + "7_extra)) ) {",
        "if ( (page == 2) && (!listbox_selected(" + f + "8, 1, 1, 0)) ) {",
        "if ( (page == 2) && (!radio_selected(" + f + "10)) ) {",
        "if ( (page == 2) && (!valid_email(" + f + "12.value)) ) {",
        "if ( (page == 3) && ((!valid_range(DateToString(" + f +
            "13.value, 'ddmmyyyy'), 1, '20100307', '0')) || "
            "(!valid_date_format(" +
            f + "13.value, 'ddmmyyyy'))) ) {",
        "if ( (page == 3) && (!radio_selected(" + f + "14)) ) {",
        "if ( (page == 3) && (!radio_selected(" + f + "15)) ) {",
        "if ( (page == 6) && (!valid_range(" + f + "16.value, 3, 18, 120)) ) {",
        "if ( (page == 6) && (!valid_length(" + f + "17.value, 2, 0, 10)) ) {",
        "if ( (page == 6) && (!valid_range(" + f + "18.value, 1, -5, 0)) ) {",
        "if ( (page == 6) && (!" + f + "19.value) ) {",
        "if ( (page == 6) && (!valid_length(" + f + "20.value, 3, 5, 1000)) ) {",
        "if ( (page == 6) && (!" + f + "21.value) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "22.value, 'mmddyyyy')) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "23.value, 'mmddyy')) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "24.value, 'ddmmyyyy')) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "25.value, 'ddmmyy')) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "26.value, 'yyyymmdd')) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "27.value, 'yymmdd')) ) {",
        "if ( (page == 7) && ((!valid_range(DateToString(" + f +
            "28.value, 'ddmmyyyy'), 3, '20100101', '20101231')) || "
            "(!valid_date_format(" +
            f + "28.value, 'ddmmyyyy'))) ) {",
        "if ( (page == 7) && ((!valid_range(DateToString(" + f +
            "29.value, 'mmddyy'), 1, '20000307', '0')) || "
            "(!valid_date_format(" +
            f + "29.value, 'mmddyy'))) ) {",
        "if ( (page == 7) && (!valid_date_format(" + f + "30.value, 'yyyyddmm')) ) {",
        "if ( (page == 8) && (!" + f + "31.value) ) {",
        "if ( (page == 8) && (!radio_selected(" + f + "32)) ) {",
        "if ( (page == 8) && (!checkbox_selected(" + f + "33, 3, 2, 3, 1, " + f + "33_extra)) ) {",
    };
    // The whole lists are compared, so a rule that is missing, out of order or made for an
    // optional question such as q2 fails here.
    EXPECT_EQ(LinesStartingWith(script, "if ( (page == "), expected);
    // Each rule is four lines: the test, the alert, the return and the closing brace.
    EXPECT_EQ(LinesStartingWith(script, " alert(").size(), expected.size());
    // This text spans the end of the alert line through the closing brace, so the count also shows
    // that nothing stands between the parts of a rule.
    EXPECT_EQ(script.count("\n return false;\n}\n"), expected.size());
    // Two calls on an unchanged survey give the same script.
    EXPECT_EQ(JavaScriptEngine(&db).CrearJSBuild(), script);
}

// Alert messages are JSON string literals, and a date format's name is a quoted string too, so
// no text of a survey document can end its string and break every check of the survey.
TEST_F(CheckScript, TextsOfTheDocumentStayInsideTheirStrings) {
    // SQL reads the doubled quote as one, so the stored name is yy'); alert(1); // and its quote
    // would close the script's string early if written as it is. Format 7 belongs to q30, whose
    // rule must carry the quote with a backslash before it.
    Sql("UPDATE forcfecha SET tipoformato='yy''); alert(1); //' WHERE forid=7");
    const QString script = JavaScriptEngine(&db).CrearJSBuild();
    EXPECT_TRUE(
        script.contains("(!valid_date_format(document.zuzidarivedud.q30.value, 'yy\\'); alert(1); //'))"));
    // The alert(1) of the format name stays within q30's condition line, so it adds no line here
    // and the count is still one per required question.
    const QStringList alerts = LinesStartingWith(script, " alert(");
    ASSERT_EQ(alerts.size(), 28);
    EXPECT_EQ(alerts[0], " alert(\"Name please\");");
    // The list counts from 0 in rule order: ten rules come from pages 1 to 3, Age is 10 and Nick
    // 11.
    EXPECT_EQ(alerts[11], " alert('One or more mandatory fields are empty');") << "Nick has no message";
    EXPECT_EQ(alerts[15],
              " alert(\"Say \\\"hi\\\" \\\\ it's </script>\\nline 2: caf\\u00E9 \\u20AC \\uD83D\\uDE00 "
              "%%CHECK_LOGIC%%\");");
}

TEST_F(CheckScript, EachCheckFunctionOnceWhereItsPlaceholderStands) {
    const QString script = JavaScriptEngine(&db).CrearJSBuild();
    // The opening parenthesis in the function texts matters: without it, radio_selected would also
    // count radio_selected_extra. The format lines cover the six formats with known separators,
    // and the second group holds just the formats of the two kinds of date range, Birthday and In
    // 2010 with ddmmyyyy and Since 2000 with mmddyy.
    const struct {
        const char* text;
        qsizetype count;
    } cases[] = {
        {"function valid_email(", 1},
        {"function valid_range(", 1},  // number ranges and date ranges share it
        {"function valid_length(", 1},
        {"function radio_selected(", 1},
        {"function radio_selected_extra(", 1},
        {"function checkbox_selected(", 2},  // at both of its placeholders
        {"function listbox_selected(", 1},
        {"function radio_ranking(", 1},
        {"function SetDoNotValidate(", 1},
        {"function check_form(page)", 1},
        {"function valid_date_format(", 1},
        {"function DateToString(", 1},
        {"ov_date_formats.mmddyyyy = 'mm/dd/yyyy';", 1},
        {"ov_date_formats.mmddyy = 'mm/dd/yy';", 1},
        {"ov_date_formats.ddmmyyyy = 'dd/mm/yyyy';", 1},
        {"ov_date_formats.ddmmyy = 'dd/mm/yy';", 1},
        {"ov_date_formats.yyyymmdd = 'yyyy/mm/dd';", 1},
        {"ov_date_formats.yymmdd = 'yy/mm/dd';", 1},
        {"ov_date_string_formats.ddmmyyyy = 'dd/mm/yyyy';", 1},
        {"ov_date_string_formats.mmddyy = 'mm/dd/yy';", 1},
        {"ov_date_string_formats.mmddyyyy", 0},  // no date range in that format
    };
    for (const auto& c : cases) {
        EXPECT_EQ(script.count(QLatin1String(c.text)), c.count) << c.text;
    }
    // No placeholder is left; the one "%%" pair stands in Tricky's message.
    EXPECT_EQ(script.count("%%"), 2);
    // The two pairs of percent signs counted above enclose this one name, and the quote and
    // parenthesis after it show that it is the end of Tricky's alert and not the frame's own
    // placeholder.
    EXPECT_EQ(script.count("%%CHECK_LOGIC%%\");"), 1);
    EXPECT_FALSE(script.contains("#>"));
    EXPECT_FALSE(script.contains('\r'));
}

// Exactly where each piece goes, with stand-in pieces: functions at their placeholders, the date
// texts with the pieces of the formats in use, and every other placeholder gone with its line end.
TEST_F(CheckScript, PiecesGoAtTheirPlaceholdersAndTheRestGoWithTheirLine) {
    // The names are deliberately out of survey order: Pets is last here, yet its rule must come
    // first. Together they need the range, radio, box and list functions and both date texts, but
    // not the e-mail, length or radio-with-extra functions.
    RequireOnly({"Meal", "Row B", "Tools", "Sports", "mmddyyyy", "In 2010", "Pets"});
    // RADIO_RANKING stands twice, once alone on its line and once with text after it. Only the
    // first is removed; the second must survive in the result.
    QString frame =
        "top\n%%VALID_EMAIL%%\n%%VALID_RANGE%%\n%%VALID_LENGTH%%\n%%RADIO_SELECTED%%\n%%RADIO_SELECTED_EXTRA%"
        "%\n"
        "%%RADIO_RANKING%%\n%%CHECKBOX_SELECTED%%\n%%CHECKBOX_SELECTED_EXTRA%%\n%%LISTBOX_SELECTED%%\n"
        "%%VALID_DATE_FORMAT%%\n%%DATE_TO_STRING%%\n%%RADIO_RANKING%% not alone\ncheck {\n%%CHECK_LOGIC%%}\n";
    // The store holds no piece for the e-mail, length or radio-with-extra functions, so the build
    // also shows that unused functions are not looked up.
    NamedTextPieces::Dictionary pieces{{"js_checkform", frame.toUtf8()},
                                       {"js_valid_range", "RANGE\n"},
                                       {"js_radio_selected", "RADIO\n"},
                                       {"js_checkbox_selected", "BOXES #> a comment of the piece's author\n"},
                                       {"js_listbox_selected", "LIST\n"}};
    // Builds both date texts with a slot for each of eight formats, and a piece for every slot
    // that is just the format's name in capitals. All the pieces exist, so a slot left empty in
    // the result was skipped by choice and not for want of a piece.
    for (const char* base : {"js_valid_date_format", "js_date_to_string"}) {
        QString text = QString(base) + " {\n";
        for (const char* format :
             {"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy", "yyyymmdd", "yymmdd", "yyyyddmm", "yyddmm"}) {
            text += "%%" + QString(base) + "_" + format + "%%\n";
            pieces.insert(QString(base) + "_" + format, QString(format).toUpper().toUtf8());
        }
        pieces.insert(base, (text + "}\n").toUtf8());
    }
    NamedTextPieces::Replace(pieces);

    const QString rules =
        "if ( (page == 2) && (!checkbox_selected(document.zuzidarivedud.q6, 1, 1, 0, 0, 0)) ) {\n"
        " alert(\"Pets please\");\n return false;\n}\n"
        "if ( (page == 2) && (!checkbox_selected(document.zuzidarivedud.q7, 1, 1, 0, 1, "
        "document.zuzidarivedud.q7_extra)) ) {\n alert(\"Sports please\");\n return false;\n}\n"
        "if ( (page == 2) && (!listbox_selected(document.zuzidarivedud.q8, 1, 1, 0)) ) {\n"
        " alert(\"Tools please\");\n return false;\n}\n"
        "if ( (page == 2) && (!radio_selected(document.zuzidarivedud.q10)) ) {\n"
        " alert(\"Row B please\");\n return false;\n}\n"
        "if ( (page == 7) && (!valid_date_format(document.zuzidarivedud.q22.value, 'mmddyyyy')) ) {\n"
        " alert(\"mmddyyyy please\");\n return false;\n}\n"
        "if ( (page == 7) && ((!valid_range(DateToString(document.zuzidarivedud.q28.value, 'ddmmyyyy'), 3, "
        "'20100101', '20101231')) || (!valid_date_format(document.zuzidarivedud.q28.value, 'ddmmyyyy'))) ) "
        "{\n"
        " alert(\"In 2010 please\");\n return false;\n}\n"
        "if ( (page == 8) && (!radio_selected(document.zuzidarivedud.q32)) ) {\n"
        " alert(\"Meal please\");\n return false;\n}\n";
    // A piece keeps its own line end in addition to the placeholder's, hence the empty line after
    // RANGE. The comment in BOXES is cut together with its line end, so no empty line follows
    // there. Unused format slots leave an empty line, unlike the frame's placeholders, which take
    // their line with them. DDMMYYYY stands in both date texts because In 2010 checks format and
    // range; MMDDYYYY is needed only in the first.
    EXPECT_EQ(JavaScriptEngine(&db).CrearJSBuild(),
              "top\nRANGE\n\nRADIO\n\nBOXES \nBOXES \nLIST\n\n"
              "js_valid_date_format {\nMMDDYYYY\n\nDDMMYYYY\n\n\n\n\n\n}\n\n"
              "js_date_to_string {\n\n\nDDMMYYYY\n\n\n\n\n\n}\n\n"
              "%%RADIO_RANKING%% not alone\ncheck {\n" +
                  rules + "}\n");
}

TEST_F(CheckScript, OnlyThePiecesARuleNeedsAreFetched) {
    // No required question and no ranking: the empty text, and not even js_checkform is looked for.
    RequireOnly({});
    // Changes the type of the ranking's rows, because a ranking calls for the frame even when none
    // of its questions is required.
    Sql(QStringLiteral("UPDATE preddatos SET tipid = 9 WHERE tipid = 10"));
    NamedTextPieces::Replace({});
    EXPECT_EQ(JavaScriptEngine(&db).CrearJSBuild(), "");
    // A ranking's buttons call radio_ranking of the frame: the frame without rules.
    Sql(QStringLiteral("UPDATE preddatos SET tipid = 10 WHERE preid IN (%1, %2)")
            .arg(questions.value("First"))
            .arg(questions.value("Second")));
    // The frame is the only piece in the store, so a lookup of the e-mail function would throw
    // instead of removing its placeholder.
    NamedTextPieces::Replace(
        {{"js_checkform", "%%VALID_EMAIL%%\nfunction radio_ranking() {}\n%%CHECK_LOGIC%%"}});
    EXPECT_EQ(JavaScriptEngine(&db).CrearJSBuild(), "function radio_ranking() {}\n");

    // Fruit's rule tests the field's value directly and calls no function, so the frame alone is
    // enough and both function placeholders vanish.
    RequireOnly({"Fruit"});
    NamedTextPieces::Replace({{"js_checkform", "%%VALID_EMAIL%%\n%%VALID_DATE_FORMAT%%\n%%CHECK_LOGIC%%"}});
    EXPECT_EQ(JavaScriptEngine(&db).CrearJSBuild(),
              "if ( (page == 8) && (!document.zuzidarivedud.q31.value) ) {\n"
              " alert(\"Fruit please\");\n return false;\n}\n");

    // Tools brings in a function whose piece is not in the store. The build must stop with the
    // name of that piece, since a script calling an undefined function would fail in the browser.
    RequireOnly({"Fruit", "Tools"});
    EXPECT_EQ(FailureOf<ZuzidarIvedudException>([this] { JavaScriptEngine(&db).CrearJSBuild(); }),
              "Framework Fatal Error - js_listbox_selected not found");
}

// The order of the list is part of the check, because the lines below pick files by index; the
// ASSERT on the names guarantees that those indexes exist.
TEST_F(CheckScript, CalendarFilesAreThoseThePagesAndTheFrameLoad) {
    const QList<JavaScriptEngine::CalendarFile> files = JavaScriptEngine::ArchivosCalendario();
    QStringList names;
    for (const auto& file : files) {
        names << file.name;
    }
    ASSERT_EQ(names, QStringList({"calbtn.png", "normalcss.css", "plugins.js", "agenda.js", "ipopeng.html",
                                  "normal.js"}));
    // The pages' script element names the page's file of the picker.
    EXPECT_EQ(gFoldersFilesNames::kFileName_CalendarJS(), "plugins.js");
    EXPECT_EQ(QImage::fromData(files[0].bytes, "PNG").size(), QSize(20, 20));
    const char* const pieces[] = {"normalcss", "plugins", "agenda", "ipopeng", "normal"};
    // Starts at 1 because the first file is the picture, which has no text piece. The piece index
    // therefore lags by one: files[3], agenda.js, is compared with pieces[2].
    for (int i = 1; i < files.size(); ++i) {
        EXPECT_EQ(files[i].bytes, ModFuncionesOV::FilterMasterComment(pieces[i - 1]).toUtf8())
            << pieces[i - 1];
    }
    // Every file the frame page loads is written beside it.
    const QString frame = QString::fromUtf8(files[4].bytes);
    // The group for src or href does not capture, so captured(1) is the file name. Matches come in
    // page order, which makes the comparison below check the order of loading as well; plugins.js
    // is absent because the survey page loads it, not the frame.
    const QRegularExpression loads(R"re((?:src|href)="([^"]+)")re");
    QStringList loaded;
    for (auto it = loads.globalMatch(frame); it.hasNext();) {
        loaded << it.next().captured(1);
    }
    EXPECT_EQ(loaded, QStringList({"normalcss.css", "agenda.js", "normal.js"}));
    // The page's side finds the frame by the name that the page's calendar frame carries.
    EXPECT_TRUE(files[2].bytes.contains("getElementsByName('gToday:normal:agenda.js')"));
}
