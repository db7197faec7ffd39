/*
 * Checks what cPreguntas reads back about the questions of the fixture's survey, looking each one
 * up by name in `questions` to get the id that the reader's calls take. Expected values sit in
 * tables of cases that a loop compares one by one. Where a test needs other data it writes through
 * Preguntas on the same `db`, and the reader must show the change without a save. The last test
 * drops tables to see how failed statements surface, so its ordinary reads come first.
 */
#include "common/platform/Exceptions.h"
#include "document/Preguntas.h"
#include "webgen/SurveyFixture.h"
#include "webgen/cPreguntas.h"

namespace {

using QuestionReader = SurveyFixture;

}  // namespace

TEST_F(QuestionReader, EveryQuestionOfEveryType) {
    cPreguntas q(&db);
    const struct {
        const char* name;
        int pagid;
        int tipo;  // as the reader gives it
        bool required;
        const char* atributo;
        // 0 for a question outside any block.
        int matid;
        int index;   // in the survey, every block row counted
        // One more than the questions and blocks begun before it. Row A follows eight questions
        // and is 9; Row B and Row C follow those eight and their own begun block, so both are 10,
        // as is Email, whose index is 12.
        int number;  // shown, a block counted once
        // Text, empty where the reader gives no limit.
        const char* maxLength;
        // A question outside a block reads as first but not as last; a middle row such as Row B is
        // neither.
        bool first, last;  // of its block
    } cases[] = {
        {"Name", welcome, 1, true, "1;40", 0, 1, 1, "200", true, false},
        {"Comments", welcome, 2, false, "5;60", 0, 2, 2, "7", true, false},
        {"Colour", welcome, 3, true, "1;30", 0, 3, 3, "", true, false},
        {"Size", welcome, 4, false, "0", 0, 4, 4, "", true, false},
        {"Country", choices, 5, false, "0", 0, 5, 5, "", true, false},
        {"Pets", choices, 6, true, "0", 0, 6, 6, "", true, false},
        {"Sports", choices, 7, true, "1;20", 0, 7, 7, "", true, false},
        {"Tools", choices, 8, true, "1;10", 0, 8, 8, "", true, false},
        {"Row A", choices, 9, false, "0", grid, 9, 9, "", true, false},
        {"Row B", choices, 9, false, "0", grid, 10, 10, "", false, false},
        {"Row C", choices, 9, false, "0", grid, 11, 10, "", false, true},
        {"Email", choices, 1, true, "1;40", 0, 12, 10, "384", true, false},
        {"Birthday", dates, 11, false, "3", 0, 13, 11, "", true, false},
        {"First", dates, 10, false, "0", rank, 14, 12, "", true, false},
        {"Second", dates, 10, false, "0", rank, 15, 13, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int preid = questions.value(c.name);
        EXPECT_EQ(q.PagId(preid), c.pagid);
        EXPECT_EQ(q.TipId(preid), c.tipo);
        EXPECT_EQ(q.Obligatorio(preid), c.required);
        EXPECT_EQ(q.Atributo(preid), c.atributo);
        EXPECT_EQ(q.Pregunta(preid), QString(c.name) + "?");
        EXPECT_EQ(q.MensajeValidacion(preid), QString(c.name) + " please");
        EXPECT_EQ(q.Orientacion(preid), 1);
        EXPECT_EQ(q.EstiloPregunta(preid), "");
        EXPECT_EQ(q.MatId(preid), c.matid);
        EXPECT_EQ(q.IndicePregunta(preid), c.index);
        EXPECT_EQ(q.ObtenerAutoNumero(preid), c.number);
        EXPECT_EQ(q.MaxLenght(preid), c.maxLength);
        EXPECT_EQ(q.MatIdCual("primera", preid), c.first);
        EXPECT_EQ(q.MatIdCual("ultima", preid), c.last);
    }
    EXPECT_EQ(q.Total(welcome), 4);
    EXPECT_EQ(q.Total(choices), 8);
    EXPECT_EQ(q.Total(thanks), 0);
    // The second argument is the place within the page, from 1. Welcome has four questions, so
    // place 5 gives 0 and not the first question of the next page.
    EXPECT_EQ(q.PreId(welcome, 3), questions["Colour"]);
    EXPECT_EQ(q.PreId(welcome, 5), 0);
    EXPECT_EQ(q.MatIdTotal(grid), 3);
    EXPECT_EQ(q.TituloMatriz(grid), "Grid title");
    EXPECT_EQ(q.EstiloMatriz(rank), "I=0;4");
    // A question the survey does not hold: counted past the last, and no number.
    EXPECT_EQ(q.IndicePregunta(999), 15);
    EXPECT_EQ(q.ObtenerAutoNumero(999), 0);
    // Zero and negative ids give -1, apart from the 0 of a positive id that is not found.
    EXPECT_EQ(q.ObtenerAutoNumero(0), -1);
    EXPECT_EQ(q.ObtenerAutoNumero(-3), -1);
}

TEST_F(QuestionReader, ValidationBoundsInBothForms) {
    cPreguntas q(&db);
    const struct {
        const char* name;
        int valid;
        // The mode adds 1 for a lower bound and 2 for an upper one, so 3 is both. An open end
        // reads as 0, as the upper bound of Pets does, and only the mode tells it from a real
        // zero.
        int mode, lower, upper;  // number form; the mode was -7 before
        int dateMode;            // date form
        const char* from;
        const char* to;
    } cases[] = {
        {"Name", 1, 2, 0, 200, -7, "0", "0"},
        {"Comments", 2, 3, 5, 1000, -7, "0", "0"},  // a bound that is no date reads as none
        {"Pets", 3, 1, 1, 0, -7, "0", "0"},
        {"Email", 4, -7, 0, 0, -7, "0", "0"},
        {"Birthday", 6, -7, 2010, 0, 1, "20100307", "0"},
        {"Colour", 0, -7, 0, 0, -7, "0", "0"},  // no validation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int preid = questions.value(c.name);
        // Set anew for each case, to values no case expects in the bounds: a mode still at -7 was
        // left alone, while the bounds must be overwritten even when there is no validation.
        int mode = -7, lower = -1, upper = -1;
        EXPECT_EQ(q.TipoValidacion(preid, mode, lower, upper), c.valid);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        int dateMode = -7;
        QString from, to;
        EXPECT_EQ(q.TipoValidacion(preid, dateMode, from, to), c.valid);
        EXPECT_EQ(dateMode, c.dateMode);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    // Unsaved, as the date editor writes both bounds; a bound beyond the 32-bit range is kept in it.
    Preguntas table(&db);
    // The old validation is deleted before the new one is inserted, and each call must report 1.
    ASSERT_EQ(table.BorrarValidacion(questions["Birthday"]), 1);
    ASSERT_EQ(table.InsertarValidacion(questions["Birthday"], 6, "2001-12-01", "2030-01-31"), 1);
    ASSERT_EQ(table.BorrarValidacion(questions["Comments"]), 1);
    ASSERT_EQ(table.InsertarValidacion(questions["Comments"], 2, "-3.9", "99999999999"), 1);
    int mode = 0, lower = 0, upper = 0;
    QString from, to;
    EXPECT_EQ(q.TipoValidacion(questions["Birthday"], mode, from, to), 6);
    // Both bounds are present, so the mode is 3, and the dates come back without their dashes.
    EXPECT_EQ(QStringList({QString::number(mode), from, to}), QStringList({"3", "20011201", "20300131"}));
    EXPECT_EQ(q.TipoValidacion(questions["Comments"], mode, lower, upper), 2);
    // -3.9 is cut towards zero to -3, not rounded to -4.
    EXPECT_EQ(QList<int>({mode, lower, upper}), QList<int>({3, -3, 2147483647}));
    // The length follows the bound after it is held to the range: the 10 digits of 2147483647 and
    // 3 for the decimals make 13, where the 11 digits stored would make 14.
    EXPECT_EQ(q.MaxLenght(questions["Comments"]), "13");

    // A number box takes the longest answer its range lets through: the sign of a negative bound,
    // the decimal separator and decimals count too; an open end sets no limit.
    const struct {
        const char* lower;
        const char* upper;
        const char* maxLength;
    } ranges[] = {{"-100", "5", "7"}, {"0", "10", "5"}, {"-5", "-1", "5"}, {"", "10", ""}, {"3", "", ""}};
    // The longer bound as written counts, plus 3 for the separator and two decimals: "-100" gives
    // 4 + 3 = 7, "10" gives 2 + 3 = 5, and "-5" gives 2 + 3 = 5.
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::string(range.lower) + ".." + range.upper);
        ASSERT_EQ(table.BorrarValidacion(questions["Comments"]), 1);
        ASSERT_EQ(table.InsertarValidacion(questions["Comments"], 2, range.lower, range.upper), 1);
        EXPECT_EQ(q.MaxLenght(questions["Comments"]), range.maxLength);
    }
}

TEST_F(QuestionReader, RequiredQuestionsOfTheWholeSurveyAreAppended) {
    cPreguntas q(&db);
    // Each list starts with an entry of its own, which must still be there afterwards. The lists
    // run in parallel: one position in all of them describes one question.
    QList<int> pages{-1}, indexes{-1}, ids{-1}, types{-1}, extras{-1};
    QList<bool> flags{false};
    QStringList texts{"before"};
    q.Obligatorios(pages, indexes, ids, types, flags, extras, texts);
    EXPECT_EQ(pages, (QList<int>{-1, 1, 1, 2, 2, 2, 2}));
    // These are the survey-wide indexes of the first test, with optional questions and block rows
    // counted, hence the jump from 8 to 12.
    EXPECT_EQ(indexes, (QList<int>{-1, 1, 3, 6, 7, 8, 12}));
    EXPECT_EQ(ids, (QList<int>{-1, questions["Name"], questions["Colour"], questions["Pets"],
                               questions["Sports"], questions["Tools"], questions["Email"]}));
    EXPECT_EQ(types, (QList<int>{-1, 1, 3, 6, 7, 8, 1}));
    EXPECT_EQ(flags, (QList<bool>{false, true, true, true, true, true, true}));
    // Only radio buttons and check boxes carry an extra text box; a list with one does not.
    EXPECT_EQ(extras, (QList<int>{-1, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(texts, (QStringList{"before", "Name?", "Colour?", "Pets?", "Sports?", "Tools?", "Email?"}));

    // Unsaved changes count at once.
    ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions["Colour"], false), 1);
    // The call appends, so without clearing them the lists would still hold the first result.
    pages.clear(), indexes.clear(), ids.clear(), types.clear(), flags.clear(), extras.clear(), texts.clear();
    q.Obligatorios(pages, indexes, ids, types, flags, extras, texts);
    // Colour drops out, and the others keep their indexes because optional questions are counted
    // too.
    EXPECT_EQ(indexes, (QList<int>{1, 6, 7, 8, 12}));
}

TEST_F(QuestionReader, DateFormatsAndFailedStatements) {
    cPreguntas q(&db);
    QStringList formats;
    // Formats 1 to 8 exist; 9 shows that an unknown one reads as empty text.
    for (int forid = 1; forid <= 9; ++forid) {
        formats << q.FormatoFecha(forid);
    }
    EXPECT_EQ(formats, (QStringList{"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy", "yyyymmdd", "yymmdd",
                                    "yyyyddmm", "yyddmm", ""}));
    // The attribute of a date question holds its format's number as text, here "3".
    EXPECT_EQ(q.FormatoFecha(q.Atributo(questions["Birthday"]).toInt()), "ddmmyyyy");

    // Dropped while preddatos is still there, so that the block query alone fails.
    Sql("DROP TABLE predmatriz");
    EXPECT_EQ(q.MatId(questions["Row A"]), 0) << "a failed block query reads as no block";
    Sql("DROP TABLE preddatos");
    // Unlike the block query, these throw; the automatic number throws a different type, and only
    // the start of its message is compared.
    EXPECT_EQ(FailureOf<RuntimeException>([&] { q.TipId(1); }), "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([&] { q.Total(1); }), "InvalidSQLiteParameter");
    EXPECT_TRUE(FailureOf<DBStructureException>([&] { q.ObtenerAutoNumero(1); }).startsWith("c6m70q"));
}
