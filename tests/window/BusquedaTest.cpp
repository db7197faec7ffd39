// The search over a survey document's texts, the replacement of a hit with its checks, and the
// captions that name a hit, on a new survey filled with a few texts of every kind.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>
#include <tuple>

#include "analysis/AnalysisFields.h"
#include "common/platform/Exceptions.h"
#include "design/EditorFields.h"
#include "document/AgreedDestinations.h"
#include "document/StructureFixture.h"
#include "invitations/InvitationFields.h"
#include "window/Busqueda.h"
#include "window/SearchCaptions.h"

namespace {

using Hit = std::tuple<QString, QString, int, QString>;

// A survey with known rows, shared by the tests through db and search. Pages are 10 to 12,
// ordinary questions 20 and 21, the row questions of block 5 are 30 to 32, and options start at
// 100 and 200. The tests name these ids and texts directly, so a changed row here can break
// expectations far below.
class SearchTest : public OnSurvey {
  public:
    // The base class runs first because the statements below write into the survey's database.
    // Rows of one table refer to ids of another, so a new row has to keep those links: a question
    // to its page, an option to its question and page, a row question to its block.
    void SetUp() override {
        OnSurvey::SetUp();
        // Pages already in the survey go first: the tests compare the whole list of page names,
        // and the duplicate-name refusal would also meet names that are not written here.
        Sql("DELETE FROM pagddatos");
        // The texts hold a quote, a percent sign, an underscore and the same word in two cases, to
        // try the matching. Page 10 is not final, page 11 is final without an address, and page 12
        // is final and goes to an address; whether a page's message may be emptied depends on that
        // difference.
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin, irurl) VALUES "
            "(10, 'Welcome', 'Hello O''Brien', 'Page one, PAGE two', 1, 0, 0), "
            "(11, 'QA1', '50% off_sale', 'Thanks', 2, 1, 0), "
            "(12, 'Goodbye', 'abc', 'Bye', 3, 1, 1)");
        Sql("INSERT INTO preddatos (preid, pagid, nombre, pregunta, mensajevalidacion, estilo, tipid, "
            "obligatorio, "
            "orden) VALUES (20, 10, 'Q1', 'I am very happy', 'Answer Q1 please', 'B=5;4', 3, 0, 1), "
            "(21, 10, 'Q2', 'Your colour?', NULL, '', 3, 0, 2), "
            "(30, 11, 'Row a', 'Service speed', 'row message', '', 9, 0, 1), "
            "(31, 11, 'Row b', 'Service price', '', '', 9, 0, 2), "
            "(32, 11, 'Row c', 'Service staff', '', '', 9, 0, 3)");
        // I=0;3 covers "How", the first three characters of the title, so a replacement later in
        // the title must leave it alone.
        Sql("INSERT INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES "
            "(5, 'Satisfaction', 'How satisfied are you?', 'I=0;3')");
        // These links make questions 30, 31 and 32 the rows of block 5. Without them the block's
        // options would not be reached through its first row question, and the location of a row
        // would have no block to name.
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (30, 5), (31, 5), (32, 5)");
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES "
            "(100, 21, 10, 'Red', 1), (101, 21, 10, 'Green', 2)");
        // Each row question gets the same five labels in the same order: 30 has 200 to 204, 31 has
        // 205 to 209 and 32 has 210 to 214. "Fair" is therefore 202, 207 and 212, and "Good" of
        // the first row is 203; the tests below use these numbers.
        int resid = 200;
        for (const int preid : {30, 31, 32}) {
            for (const char* label : {"Bad", "Poor", "Fair", "Good", "Great"}) {
                Sql(QStringLiteral("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES "
                                   "(%1, %2, 11, '%3', 1)")
                        .arg(resid++)
                        .arg(preid)
                        .arg(label));
            }
        }
        // Each of the two cross-tabulations uses both ordinary questions. Their names differ in
        // more than letter case, so renaming one to "COLOUR" clashes with the other.
        Sql("INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'Age by sex', 20, 21), (2, "
            "'Colour', 21, 20)");
        // Taking "Wo" out of "Women" leaves "men", which is "Men" in another case. The refusal of
        // a duplicate filter name needs exactly this pair.
        Sql("INSERT INTO filddatos (filid, nombre) VALUES (1, 'Women'), (2, 'Men')");
        Sql("INSERT INTO usuddescartados (susid, nota) VALUES (17, 'Duplicate of 12')");
        // The settings cover several kinds of database at once, as each has rules of its own for
        // an empty value. The value databasetype is stored too, because the search must leave it
        // out.
        Setting("bdddconexionoriginal", "atributo", "mysql323host", "db.example.org");
        Setting("bdddconexionoriginal", "atributo", "mysql323port", "3306");
        Setting("bdddconexionoriginal", "atributo", "prefix", "osv_");
        Setting("bdddconexionoriginal", "atributo", "accessdsn", "surveydsn");
        Setting("bdddconexionoriginal", "atributo", "accesspath", "C:\\data");
        Setting("bdddconexionoriginal", "atributo", "sqlitedb", "answers.db");
        Setting("bdddconexionoriginal", "atributo", "mysql323pass", "secret");
        Setting("bdddconexionoriginal", "atributo", "databasetype", "1");
        // One row is left in this table: the tests read it without a WHERE and would otherwise not
        // know which row answered. Its password is the same word as the mysql323pass setting, so a
        // search for "secret" has to find both places.
        Sql("DELETE FROM bdddhttp");
        Sql("INSERT INTO bdddhttp (url, username, password, endid) VALUES ('http://example.org/s', 'admin', "
            "'secret', 1)");
        Setting("invdparametros", "descripcion", "url", "http://example.org/invite.php");
        Setting("invdparametros", "descripcion", "emailfrom", "me@example.org");
        Setting("invdparametros", "descripcion", "emailsubject", "Our survey");
        Setting("invdparametros", "descripcion", "emailbody", "Please answer our survey");
        // Each text ends in its own key, so a replacement test can search for one of these
        // settings and not match the other three.
        for (const char* key : {"filtroerrorlogininvitacion", "filtroerrorcontestoinvitacion",
                                "filtromensajeantescampo", "filtromensajeparainvitar"}) {
            Setting("encdatributo", "descripcion", key, QStringLiteral("Survey text %1").arg(key));
        }
    }

    // Deletes before it inserts, so it works whether or not the survey already has the key and
    // leaves one row for it. Quotes in the value are doubled, while table, column and key go in as
    // they are and must be plain names. The four texts are put in by one call of arg, so a value
    // that itself holds something like %1 is not filled in again.
    void Setting(const QString& table, const QString& keyColumn, const QString& key, const QString& value) {
        Sql(QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(table, keyColumn, key));
        QString quoted = value;
        quoted.replace("'", "''");
        Sql(QStringLiteral("INSERT INTO %1 (%2, valor) VALUES ('%3', '%4')")
                .arg(table, keyColumn, key, quoted));
    }

    // Puts the hits into a set so that order does not matter in comparisons. A set also hides
    // duplicates, which is why the main test compares the size of the plain list as well.
    std::set<Hit> Found(const QString& text) {
        std::set<Hit> hits;
        for (const SearchHit& h : search.Resultados(text)) {
            hits.insert({h.type, h.results, h.theid, h.place});
        }
        return hits;
    }

    // Every covered value read plainly and matched here as SQLite's LIKE matches: ASCII letters in
    // either case, "%" any run, "_" any one character. An empty setting holds no text to find,
    // even for a pattern that the empty text matches.
    std::set<Hit> Reference(const QString& text) {
        // Pieces of one SELECT, not plain data: value, id and place are SQL expressions, and from
        // may carry a WHERE. A place written with inner quotes is a constant, such as 'nombre';
        // one without them, such as descripcion, is read from the row, because for a setting the
        // place is its key.
        struct Source {
            const char* type;
            const char* value;
            const char* id;
            const char* place;
            const char* from;
        };
        // One entry for each searched column. Row questions appear by their question text alone.
        // The options of a block are taken from the lowest question id of each block, so of the
        // rows 30, 31 and 32 only the options of 30 count and "Fair" is expected once. A column
        // added to the search needs an entry here, or the comparison fails with an extra hit.
        static const Source sources[] = {
            {"kBuscarParametrosDataBaseDiseno", "valor", "0", "atributo",
             "bdddconexionoriginal WHERE atributo <> 'databasetype'"},
            {"kBuscarParametrosDataBaseAnalisis", "url", "0", "'url'", "bdddhttp"},
            {"kBuscarParametrosDataBaseAnalisis", "username", "0", "'username'", "bdddhttp"},
            {"kBuscarParametrosDataBaseAnalisis", "password", "0", "'password'", "bdddhttp"},
            {"kBuscarPreguntasCruzadas", "nombre", "croid", "'nombre'", "croddatos"},
            {"kBuscarParametrosEncuestaInvitacion", "valor", "0", "descripcion",
             "encdatributo WHERE descripcion IN ('filtroerrorlogininvitacion', "
             "'filtroerrorcontestoinvitacion', "
             "'filtromensajeantescampo', 'filtromensajeparainvitar')"},
            {"kBuscarFiltros", "nombre", "filid", "'nombre'", "filddatos"},
            {"kBuscarParametrosURLInvitacion", "valor", "0", "descripcion",
             "invdparametros WHERE descripcion IN ('url', 'urluser', 'urlpass')"},
            {"kBuscarParametrosInvitacion", "valor", "0", "descripcion",
             "invdparametros WHERE descripcion IN ('emailfrom', 'emailsubject', 'emailbody')"},
            {"kBuscarPaginas", "nombre", "pagid", "'nombre'", "pagddatos"},
            {"kBuscarPaginas", "titulo", "pagid", "'titulo'", "pagddatos"},
            {"kBuscarPaginas", "mensaje", "pagid", "'mensaje'", "pagddatos"},
            {"kBuscarPreguntas", "nombre", "preid", "'nombre'", "preddatos WHERE tipid NOT IN (9, 10)"},
            {"kBuscarPreguntas", "pregunta", "preid", "'pregunta'", "preddatos WHERE tipid NOT IN (9, 10)"},
            {"kBuscarPreguntas", "mensajevalidacion", "preid", "'mensajevalidacion'",
             "preddatos WHERE tipid NOT IN (9, 10)"},
            {"kBuscarMatrizPregunta", "pregunta", "preid", "'pregunta'", "preddatos WHERE tipid IN (9, 10)"},
            {"kBuscarMatriz", "nombre", "matid", "'nombre'", "predmatriznombre"},
            {"kBuscarMatriz", "titulo", "matid", "'titulo'", "predmatriznombre"},
            {"kBuscarRespuestas", "etiqueta", "resid", "'etiqueta'",
             "resddatos WHERE preid IN (SELECT preid FROM preddatos WHERE tipid NOT IN (9, 10)) OR preid IN "
             "(SELECT min(preid) FROM predmatriz GROUP BY matid)"},
            {"kBuscarUsuariosDescartados", "nota", "susid", "'nota'", "usuddescartados"},
        };
        // Translates the text character by character: "50%" becomes 50.* and "a_c" becomes a.c.
        // Everything else is escaped, so a dot or a bracket in the text stands for itself and not
        // for a regular expression.
        QString pattern;
        for (const QChar c : text) {
            pattern += c == '%'   ? QStringLiteral(".*")
                       : c == '_' ? QStringLiteral(".")
                                  : QRegularExpression::escape(c);
        }
        // The open ends on both sides play the part of the percent signs which the search puts
        // around the text. The dot must also match a line break, or a text that spans two lines
        // would be missed here.
        const QRegularExpression like(
            QStringLiteral("^.*") + pattern + QStringLiteral(".*$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        std::set<Hit> hits;
        for (const Source& source : sources) {
            // The value is selected twice in effect: first as a NULL flag, since a row turned into
            // text can no longer show the difference between NULL and empty, and then last in the
            // row, where it may hold anything.
            const QString sql = QStringLiteral("SELECT %1 IS NULL, %2, %3, %1 FROM %4")
                                    .arg(source.value, source.id, source.place, source.from);
            for (const QString& row : All(sql)) {
                // The columns come joined by "|". The flag, id and place hold none, so everything
                // from the fourth piece on is the value, and joining it again restores a value
                // that contains "|" itself.
                const QStringList f = row.split('|');
                const QString value = f.mid(3).join('|');
                // The kinds that begin this way are the settings. They are treated apart because
                // "%" also matches an empty text: an empty setting must not be listed, while an
                // empty page title is.
                const bool setting = QString(source.type).startsWith("kBuscarParametros");
                if (f.value(0) == "0" && like.match(value).hasMatch() && !(setting && value.isEmpty())) {
                    hits.insert({source.type, value, f.value(1).toInt(), f.value(2)});
                }
            }
        }
        return hits;
    }

    // Returns the first hit of that kind and place; with an id below zero, whatever its id. When
    // there is none the test is marked as failed and an empty hit returned, so the caller goes on
    // and its later checks may fail as well.
    SearchHit HitOf(const QString& text, const QString& type, const QString& place, int theid = -1) {
        for (const SearchHit& h : search.Resultados(text)) {
            if (h.type == type && h.place == place && (theid < 0 || h.theid == theid)) {
                return h;
            }
        }
        ADD_FAILURE() << "no hit " << type.toStdString() << " " << place.toStdString() << " for "
                      << text.toStdString();
        return {};
    }

    // Keeps working on the fixture's own connection, so what the tests write with Sql is seen by
    // the search, and its replacements are seen by One and All.
    Busqueda search{&db};
};

// Compares the search with the independent reference above, which reads each column plainly and
// does the matching outside SQL. A mistake in the search's own SQL therefore does not repeat
// itself in the expected result.
TEST_F(SearchTest, FindListsExactlyTheValuesThatLikeMatches) {
    // The list mixes plain words, both wildcards alone and inside a word, a quote, a leading blank
    // and a text that matches nothing, for which both sides must be empty.
    for (const QString text : {"O'Brien", "50%", "%", "_", "a_c", "off_", "page", "e", "'", "Survey",
                               "xyz-none", " two", "secret"}) {
        SCOPED_TRACE(text.toStdString());
        const std::set<Hit> expected = Reference(text);
        EXPECT_EQ(Found(text), expected);
        EXPECT_EQ(search.Resultados(text).size(), expected.size());  // the union keeps no twins
    }
    EXPECT_GT(Reference("%").size(), 40u);  // the reference sees the whole fixture
    // A value holding the text twice is one hit, in any letter case.
    EXPECT_EQ(Found("page").count({"kBuscarPaginas", "Page one, PAGE two", 10, "mensaje"}), 1u);
    // Two different things are checked: the key databasetype is a place and not a text to find,
    // and its stored value "1" is not listed either, although a search for "1" does match it.
    EXPECT_TRUE(Found("databasetype").empty());
    EXPECT_TRUE(Found("1").count({"kBuscarParametrosDataBaseDiseno", "1", 0, "databasetype"}) == 0);
}

// The lists start with a leftover entry to show that a refused search clears them. Without that, a
// caller would show the hits of the search before. The result -1 stands for an empty text, which
// differs from 0, a search that ran and found nothing.
TEST_F(SearchTest, EmptyTextListsNothingAndEmptiesTheLists) {
    QStringList kinds{"x"};
    QStringList texts{"x"};
    QList<int> ids{1};
    QStringList places{"x"};
    EXPECT_EQ(search.Resultados("", kinds, texts, ids, places), -1);
    EXPECT_TRUE(kinds.isEmpty() && texts.isEmpty() && ids.isEmpty() && places.isEmpty());
    // After a search that runs, the result is the number of hits, and the four lists run side by
    // side: entry 0 of each belongs to the same hit. "Women" occurs in filter 1 alone, and the
    // leftover entries are not kept.
    EXPECT_EQ(search.Resultados("Women", kinds, texts, ids, places), 1);
    EXPECT_EQ(kinds, QStringList{"kBuscarFiltros"});
    EXPECT_EQ(ids, QList<int>{1});
}

// SQLite's LIKE takes patterns of at most 50,000 bytes (the text between two "%"); a longer text
// is refused before any SQL, whatever its letters weigh in UTF-8.
TEST_F(SearchTest, ATextLongerThanLikeTakesIsRefusedBeforeAnySql) {
    struct Case {
        const char* name;
        QString text;
        bool taken;
    };
    // The limit counts the two percent signs around the text: 49,998 letters plus 2 make 50,000
    // bytes, the most allowed. A letter such as é takes two bytes, so 24,999 of them give 49,998
    // and just fit, while 25,000 give 50,002 with the signs and do not. Counting characters
    // instead of bytes would wrongly take the fourth case.
    const Case cases[] = {
        {"the longest pattern", QString(49998, 'a'), true},
        {"one byte more", QString(49999, 'a'), false},
        {"two-byte letters of the same length", QString(24999, QChar(0xe9)), true},
        {"two-byte letters, one more", QString(25000, QChar(0xe9)), false},
        {"a megabyte", QString(1 << 20, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search.TextoAdmitido(c.text), c.taken);
        QStringList kinds{"x"};
        QStringList texts;
        QList<int> ids;
        QStringList places;
        // A text that fits returns 0 here because nothing in the survey matches it. One that is
        // too long returns -2, not the -1 of an empty text, so the caller can tell which message
        // to show. The lists are cleared either way.
        EXPECT_EQ(search.Resultados(c.text, kinds, texts, ids, places), c.taken ? 0 : -2);
        EXPECT_TRUE(kinds.isEmpty());
    }
    EXPECT_EQ(Busqueda::kErrorTextoDemasiadoLargo(),
              "Error: The text to find is too long. Search for a shorter part of it.");
}

// The survey stores "Fair" three times, as options 202, 207 and 212, but the author sees one scale
// label for the whole block. The search must show it as one hit, which a replacement then applies
// to each row.
TEST_F(SearchTest, BlockScaleLabelIsOneHitAndRowQuestionsOnlyByTheirText) {
    const QList<SearchHit> fair = search.Resultados("Fair");
    ASSERT_EQ(fair.size(), 1);
    EXPECT_EQ(fair[0].type, "kBuscarRespuestas");
    EXPECT_EQ(fair[0].theid, 202);  // the option of the block's first row question
    // Both texts are stored in row question 30, yet neither is listed: the validation message and
    // the name of a row question are left out. Its question text is found, under a kind of its
    // own.
    EXPECT_TRUE(search.Resultados("row message").isEmpty());
    EXPECT_TRUE(search.Resultados("Row a").isEmpty());
    const QList<SearchHit> speed = search.Resultados("speed");
    ASSERT_EQ(speed.size(), 1);
    EXPECT_EQ(speed[0].type, "kBuscarMatrizPregunta");
}

// Code 1 means that the replacement was accepted and a row written, 0 that no row was changed, and
// a negative code a refusal. The steps build on each other: the title of page 10 is changed twice,
// and the third replacement finds "Hi" only because the second one wrote it.
TEST_F(SearchTest, ReplaceRewritesEveryOccurrenceInAnyCase) {
    EXPECT_EQ(search.Reemplazar("page", "sheet", "kBuscarPaginas", 10, "mensaje").code, 1);
    EXPECT_EQ(One("SELECT mensaje FROM pagddatos WHERE pagid = 10"), "sheet one, sheet two");
    EXPECT_EQ(search.Reemplazar("hello", "Hi", "kBuscarPaginas", 10, "titulo").code, 1);
    EXPECT_EQ(One("SELECT titulo FROM pagddatos WHERE pagid = 10"), "Hi O'Brien");
    // The new text brings a quote of its own next to the one already in the value; both must come
    // back unchanged.
    EXPECT_EQ(search.Reemplazar("Hi", "O'Neil and", "kBuscarPaginas", 10, "titulo").code, 1);
    EXPECT_EQ(One("SELECT titulo FROM pagddatos WHERE pagid = 10"), "O'Neil and O'Brien");
    // "%" and "_" are themselves here.
    EXPECT_EQ(search.Reemplazar("0%", "0 percent", "kBuscarPaginas", 11, "titulo").code, 1);
    EXPECT_EQ(One("SELECT titulo FROM pagddatos WHERE pagid = 11"), "50 percent off_sale");
    // A value that no longer holds the text is written back as it is; a row gone since is nothing.
    EXPECT_EQ(search.Reemplazar("absent", "x", "kBuscarPaginas", 11, "titulo").code, 1);
    EXPECT_EQ(search.Reemplazar("x", "y", "kBuscarPaginas", 999, "titulo").code, 0);
    // Unknown kinds and places change nothing.
    EXPECT_EQ(search.Reemplazar("Women", "x", "kBuscarNada", 1, "nombre").code, 1);
    // The place is not a column of this kind, so nothing is written and the code is 0. The unknown
    // kind above gives 1 even though it changes nothing either, so a code of 1 alone does not
    // prove a change; the stored name is read afterwards for that reason.
    EXPECT_EQ(search.Reemplazar("Women", "x", "kBuscarFiltros", 1, "nombre; DROP TABLE filddatos").code, 0);
    EXPECT_EQ(One("SELECT nombre FROM filddatos WHERE filid = 1"), "Women");
    // Settings that may become empty.
    EXPECT_EQ(search.Reemplazar("3306", "", "kBuscarParametrosDataBaseDiseno", 0, "mysql323port").code, 1);
    EXPECT_EQ(One("SELECT valor FROM bdddconexionoriginal WHERE atributo = 'mysql323port'"), "");
    EXPECT_EQ(search.Reemplazar("secret", "", "kBuscarParametrosDataBaseAnalisis", 0, "password").code, 1);
    EXPECT_EQ(One("SELECT password || '|' || username FROM bdddhttp"), "|admin");
    EXPECT_EQ(search.Reemplazar("Duplicate", "Twin", "kBuscarUsuariosDescartados", 17, "nota").code, 1);
    EXPECT_EQ(One("SELECT nota FROM usuddescartados"), "Twin of 12");
    // Blanks around a sender pass the address test and are kept.
    EXPECT_EQ(search.Reemplazar("me@", " you@", "kBuscarParametrosInvitacion", 0, "emailfrom").code, 1);
    EXPECT_EQ(One("SELECT valor FROM invdparametros WHERE descripcion = 'emailfrom'"), " you@example.org");
}

// Each refusal has its own code. The stored value is read before and after, because a method that
// wrote first and checked later would still return the right code.
TEST_F(SearchTest, EachRefusalComesFromItsCaseAndWritesNothing) {
    // One attempt to replace find by with in a given place, the code it must give, and a query for
    // the value that must survive it.
    struct Case {
        const char* find;
        const char* with;
        const char* kind;
        int id;
        const char* place;
        int code;
        const char* stored;  // SQL whose value must not change
    };
    // The result after replacement is what is judged, not the new text by itself. "Wo" replaced by
    // nothing is refused as a duplicate because "men" is left, and "me@" replaced by "me and you@"
    // because the whole address then has blanks inside. A value of blanks alone counts as empty in
    // the cases with " " and "  ". Names clash in any letter case, and questions and blocks share
    // one set of names.
    const Case cases[] = {
        {"", "x", "kBuscarPaginas", 10, "nombre", -901, "SELECT nombre FROM pagddatos WHERE pagid = 10"},
        {"db.example.org", " ", "kBuscarParametrosDataBaseDiseno", 0, "mysql323host", -902,
         "SELECT valor FROM bdddconexionoriginal WHERE atributo = 'mysql323host'"},
        {"osv_", "", "kBuscarParametrosDataBaseDiseno", 0, "prefix", -903,
         "SELECT valor FROM bdddconexionoriginal WHERE atributo = 'prefix'"},
        {"surveydsn", "", "kBuscarParametrosDataBaseDiseno", 0, "accessdsn", -904,
         "SELECT valor FROM bdddconexionoriginal WHERE atributo = 'accessdsn'"},
        {"C:\\data", "", "kBuscarParametrosDataBaseDiseno", 0, "accesspath", -905,
         "SELECT valor FROM bdddconexionoriginal WHERE atributo = 'accesspath'"},
        {"answers.db", "", "kBuscarParametrosDataBaseDiseno", 0, "sqlitedb", -906,
         "SELECT valor FROM bdddconexionoriginal WHERE atributo = 'sqlitedb'"},
        {"Age by sex", "COLOUR", "kBuscarPreguntasCruzadas", 1, "nombre", -907,
         "SELECT nombre FROM croddatos WHERE croid = 1"},
        {"Age by sex", "", "kBuscarPreguntasCruzadas", 1, "nombre", -908,
         "SELECT nombre FROM croddatos WHERE croid = 1"},
        {"http://example.org/invite.php", "", "kBuscarParametrosURLInvitacion", 0, "url", -909,
         "SELECT valor FROM invdparametros WHERE descripcion = 'url'"},
        {"Survey text filtroerrorlogininvitacion", "", "kBuscarParametrosEncuestaInvitacion", 0,
         "filtroerrorlogininvitacion", -910,
         "SELECT valor FROM encdatributo WHERE descripcion = 'filtroerrorlogininvitacion'"},
        {"Survey text filtroerrorcontestoinvitacion", "", "kBuscarParametrosEncuestaInvitacion", 0,
         "filtroerrorcontestoinvitacion", -911,
         "SELECT valor FROM encdatributo WHERE descripcion = 'filtroerrorcontestoinvitacion'"},
        {"Survey text filtromensajeantescampo", "", "kBuscarParametrosEncuestaInvitacion", 0,
         "filtromensajeantescampo", -912,
         "SELECT valor FROM encdatributo WHERE descripcion = 'filtromensajeantescampo'"},
        {"Survey text filtromensajeparainvitar", "", "kBuscarParametrosEncuestaInvitacion", 0,
         "filtromensajeparainvitar", -913,
         "SELECT valor FROM encdatributo WHERE descripcion = 'filtromensajeparainvitar'"},
        {"Women", "", "kBuscarFiltros", 1, "nombre", -914, "SELECT nombre FROM filddatos WHERE filid = 1"},
        {"Wo", "", "kBuscarFiltros", 1, "nombre", -915, "SELECT nombre FROM filddatos WHERE filid = 1"},
        {"me@example.org", "", "kBuscarParametrosInvitacion", 0, "emailfrom", -916,
         "SELECT valor FROM invdparametros WHERE descripcion = 'emailfrom'"},
        {"Our survey", "", "kBuscarParametrosInvitacion", 0, "emailsubject", -917,
         "SELECT valor FROM invdparametros WHERE descripcion = 'emailsubject'"},
        {"Please answer our survey", "  ", "kBuscarParametrosInvitacion", 0, "emailbody", -918,
         "SELECT valor FROM invdparametros WHERE descripcion = 'emailbody'"},
        {"me@", "me and you@", "kBuscarParametrosInvitacion", 0, "emailfrom", -919,
         "SELECT valor FROM invdparametros WHERE descripcion = 'emailfrom'"},
        {"Welcome", "", "kBuscarPaginas", 10, "nombre", -920,
         "SELECT nombre FROM pagddatos WHERE pagid = 10"},
        {"Thanks", "", "kBuscarPaginas", 11, "mensaje", -921,
         "SELECT mensaje FROM pagddatos WHERE pagid = 11"},
        {"Welcome", "goodBYE", "kBuscarPaginas", 10, "nombre", -922,
         "SELECT nombre FROM pagddatos WHERE pagid = 10"},
        {"Q1", "", "kBuscarPreguntas", 20, "nombre", -923, "SELECT nombre FROM preddatos WHERE preid = 20"},
        {"Row a", "", "kBuscarMatrizPregunta", 30, "nombre", -923,
         "SELECT nombre FROM preddatos WHERE preid = 30"},
        {"Satisfaction", "", "kBuscarMatriz", 5, "nombre", -923, "SELECT nombre FROM predmatriznombre"},
        {"I am very happy", "", "kBuscarPreguntas", 20, "pregunta", -924,
         "SELECT pregunta FROM preddatos WHERE preid = 20"},
        {"Service speed", "", "kBuscarMatrizPregunta", 30, "pregunta", -924,
         "SELECT pregunta FROM preddatos WHERE preid = 30"},
        {"How satisfied are you?", "", "kBuscarMatriz", 5, "titulo", -924,
         "SELECT titulo FROM predmatriznombre"},
        {"Q1", "satisfaction", "kBuscarPreguntas", 20, "nombre", -925,
         "SELECT nombre FROM preddatos WHERE preid = 20"},
        {"Q1", "q2", "kBuscarPreguntas", 20, "nombre", -925, "SELECT nombre FROM preddatos WHERE preid = 20"},
        {"Satisfaction", "ROW B", "kBuscarMatriz", 5, "nombre", -925, "SELECT nombre FROM predmatriznombre"},
        {"Red", " ", "kBuscarRespuestas", 100, "etiqueta", -926,
         "SELECT etiqueta FROM resddatos WHERE resid = 100"},
        {"Good", "", "kBuscarRespuestas", 203, "etiqueta", -926,
         "SELECT group_concat(etiqueta) FROM resddatos"},
    };
    // The cases run one after another on the same survey. That works because none of them writes;
    // a case that did would also disturb the ones that follow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString before = One(c.stored);
        EXPECT_EQ(search.Reemplazar(c.find, c.with, c.kind, c.id, c.place).code, c.code);
        EXPECT_EQ(One(c.stored), before);
        // Each refusal needs a message for the author, with the one exception of -901, the empty
        // search text.
        EXPECT_FALSE(SearchCaptions::RefusalMessage(c.code).isEmpty() && c.code != -901);
    }
    EXPECT_TRUE(SearchCaptions::RefusalMessage(-901).isEmpty());
}

// If names were compared with LIKE, "Wo%" would clash with "Women" and "Age by se_" with "Age by
// sex", and a page called "%" would clash with every other page. All of these must be accepted as
// new names.
TEST_F(SearchTest, NamesAreComparedWholeNotAsPatterns) {
    // "QA1" exists: a page called "Q_1" or "%" is a different name.
    EXPECT_EQ(search.Reemplazar("Welcome", "Q_1", "kBuscarPaginas", 10, "nombre").code, 1);
    EXPECT_EQ(search.Reemplazar("Goodbye", "%", "kBuscarPaginas", 12, "nombre").code, 1);
    EXPECT_EQ(search.Reemplazar("Q2", "Q_1", "kBuscarPreguntas", 21, "nombre").code, 1);
    EXPECT_EQ(search.Reemplazar("Men", "Wo%", "kBuscarFiltros", 2, "nombre").code, 1);
    EXPECT_EQ(search.Reemplazar("Colour", "Age by se_", "kBuscarPreguntasCruzadas", 2, "nombre").code, 1);
    // Its own name in other letters, and a row question's name, which is never tested.
    EXPECT_EQ(search.Reemplazar("QA1", "qa1", "kBuscarPaginas", 11, "nombre").code, 1);
    EXPECT_EQ(search.Reemplazar("Row a", "Q1", "kBuscarMatrizPregunta", 30, "nombre").code, 1);
    // A block is compared with every question, row questions included.
    EXPECT_EQ(search.Reemplazar("Satisfaction", "Row C", "kBuscarMatriz", 5, "nombre").code, -925);
    // Reads the names back to show that the wildcard characters were stored as typed, and that
    // changing only the letter case of a page's own name was really written.
    EXPECT_EQ(All("SELECT nombre FROM pagddatos ORDER BY pagid"), (QStringList{"Q_1", "qa1", "%"}));
}

TEST_F(SearchTest, FinalPageMessageMayEmptyOnlyWhenThePageGoesToAnAddress) {
    // Adds a page that is neither final nor sends anyone to an address, the third combination
    // besides pages 11 and 12.
    Sql("INSERT INTO pagddatos (pagid, nombre, mensaje, orden, fin, irurl) VALUES (13, 'Middle', 'Mid', 4, "
        "0, 0)");
    // Page 12 may lose its message because it sends the reader to an address, page 13 because it
    // is not final. Page 11 is final and has no address, so its message is all it shows and the
    // change is refused.
    EXPECT_EQ(search.Reemplazar("Bye", "", "kBuscarPaginas", 12, "mensaje").code, 1);
    EXPECT_EQ(search.Reemplazar("Mid", "", "kBuscarPaginas", 13, "mensaje").code, 1);
    EXPECT_EQ(search.Reemplazar("Thanks", "", "kBuscarPaginas", 11, "mensaje").code, -921);
    EXPECT_EQ(All("SELECT mensaje FROM pagddatos WHERE pagid >= 11 ORDER BY pagid"),
              (QStringList{"Thanks", "", ""}));
}

// The hit names option 202 alone, but the third label must change in all three rows: 202, 207 and
// 212. If only the named option changed, the rows of one block would no longer share a scale. The
// question of option 100 is not in a block, so there just the one row changes.
TEST_F(SearchTest, BlockScaleLabelChangesInEveryRowQuestionAtItsPlace) {
    const SearchHit fair = HitOf("Fair", "kBuscarRespuestas", "etiqueta");
    EXPECT_EQ(search.Reemplazar("fair", "Average", fair.type, fair.theid, fair.place).code, 1);
    // The inner query sorts by option id before the labels are joined, so the expected text shows
    // each label at its place in the scale and a label moved to another place would be noticed.
    EXPECT_EQ(All("SELECT preid || ':' || group_concat(etiqueta, ',') FROM (SELECT * FROM resddatos ORDER BY "
                  "resid) "
                  "GROUP BY preid ORDER BY preid"),
              (QStringList{"21:Red,Green", "30:Bad,Poor,Average,Good,Great", "31:Bad,Poor,Average,Good,Great",
                           "32:Bad,Poor,Average,Good,Great"}));
    EXPECT_EQ(search.Reemplazar("Red", "Crimson", "kBuscarRespuestas", 100, "etiqueta").code, 1);
    EXPECT_EQ(One("SELECT group_concat(etiqueta) FROM resddatos WHERE preid = 21"), "Crimson,Green");
}

TEST_F(SearchTest, StyledTextKeepsItsStylesOnTheSameWords) {
    // "I am very happy" with "very" bold: lengthen before it, shorten inside another word after it.
    EXPECT_EQ(search.Reemplazar("am", "really am", "kBuscarPreguntas", 20, "pregunta").code, 1);
    EXPECT_EQ(One("SELECT pregunta || '|' || estilo FROM preddatos WHERE preid = 20"),
              "I really am very happy|B=12;4");
    EXPECT_EQ(search.Reemplazar("happy", "ok", "kBuscarPreguntas", 20, "pregunta").code, 1);
    EXPECT_EQ(One("SELECT estilo FROM preddatos WHERE preid = 20"), "B=12;4");
    // The bold word itself replaced: the bold covers the new word.
    EXPECT_EQ(search.Reemplazar("VERY", "truly", "kBuscarPreguntas", 20, "pregunta").code, 1);
    EXPECT_EQ(One("SELECT pregunta || '|' || estilo FROM preddatos WHERE preid = 20"),
              "I really am truly ok|B=12;5");
    // A block title and a page message keep theirs too.
    EXPECT_EQ(search.Reemplazar("satisfied", "happy", "kBuscarMatriz", 5, "titulo").code, 1);
    EXPECT_EQ(One("SELECT estilo FROM predmatriznombre"), "I=0;3");
    // U=10;4 covers "PAGE" in "Page one, PAGE two". Putting "1" for "one" removes two characters
    // before it, so the start becomes 8 and the underline stays on the same word.
    Sql("UPDATE pagddatos SET estilo = 'U=10;4' WHERE pagid = 10");
    EXPECT_EQ(search.Reemplazar("one", "1", "kBuscarPaginas", 10, "mensaje").code, 1);
    EXPECT_EQ(One("SELECT mensaje || '|' || estilo FROM pagddatos WHERE pagid = 10"),
              "Page 1, PAGE two|U=8;4");
}

// Checks the moving of styles without a survey. An entry is a letter, a start and a length, as in
// B=6;5, and entries are joined by ":". A stretch moves by the change in length of each
// replacement before it, grows or shrinks with those inside it, and is dropped when nothing of it
// is left.
TEST(SearchStyleShift, RunsFollowTheirCharacters) {
    struct Case {
        const char* style;
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    };
    // Two cases in numbers. "lo wo" takes offsets 3 to 7, so B=4;6, which covers 4 to 9, keeps
    // only 8 and 9, and these stand at 4 and 5 once "-" is in: B=4;2. In "ab ab ab ab" three
    // matches lie before offset 9 and each adds one character, so U=9;2 moves to 12, and its own
    // match makes it three long.
    const Case cases[] = {
        {"B=6;5", "hello world", "hello", "hi", "B=3;5"},             // after the stretch: shifted
        {"B=0;5", "hello world", "world", "earth", "B=0;5"},          // before it: untouched
        {"B=0;11", "hello world", "lo wo", "", "B=0;6"},              // around it: shrinks
        {"B=3;5", "hello world", "lo wo", "-", "B=3;1"},              // starts at it: keeps the new text
        {"B=4;6", "hello world", "lo wo", "-", "B=4;2"},              // starts inside: clipped to after it
        {"B=4;4", "hello world", "lo wo", "-", ""},                   // inside it: gone
        {"I=0;2:U=9;2", "ab ab ab ab", "ab", "xyz", "I=0;3:U=12;3"},  // every occurrence counts
        {"B=1;1", "abc", "b", "", ""},                                // only the replaced text: gone
        {"X:B=2;1", "abc", "a", "aa", "X:B=3;1"},                     // unreadable entries stay
        {"B=2;1", "😀bc", "b", "BB", "B=3;1"},                         // offsets count code points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // ReplaceAll fills this with the places of the matches in the old text. ShiftStyle then
        // needs that same old text together with them, which is why text is left unchanged and the
        // replaced result is not used here.
        QList<qsizetype> positions;
        const QString text = QString::fromUtf8(c.text);
        BusquedaTexto::ReplaceAll(text, c.find, c.with, &positions);
        EXPECT_EQ(BusquedaTexto::ShiftStyle(c.style, text, positions, QString(c.find).size(), c.with),
                  c.expected);
    }
}

// The settings are searched in the survey's settings record, not by a LIKE of SQLite's: the match
// must be the one SQLite's LIKE makes, side by side with it on the same pairs.
TEST(SearchLike, ASettingHoldsTheTextAsSQLitesLikeFindsIt) {
    // The pairs carry no expected answer: SQLite gives it at run time. Several need a second try
    // after a first partial match. In "mississippi" the text "ss_pp" fails at the first "ss" and
    // fits at the second, so a matcher that gives up early would differ. Others try accented
    // capitals, a character outside the basic plane as one "_", a line break, and an empty value
    // or text.
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"db.example.org", "EXAMPLE"},
        {"db.example.org", "exa_ple"},
        {"db.example.org", "db%org"},
        {"db.example.org", "org."},
        {"db.example.org", "%"},
        {"db.example.org", "_"},
        {"abc", "abcd"},
        {"abc", "abc"},
        {"abc", "a%c"},
        {"abc", "a_c"},
        {"abc", "a__c"},
        {"ac", "a%c"},
        {"50% off", "0%o"},
        {"x_y", "_"},
        {"aaab", "a%ab"},
        {"mississippi", "s%ss%pi"},
        {"mississippi", "ss_pp"},
        {"mississippi", "issip"},
        {"caf\u00e9", "CAF\u00c9"},
        {"caf\u00e9", "caf_"},
        {"\U0001F600x", "_x"},
        {"\U0001F600x", "__x"},
        {"line\nbreak", "e_b"},
        {"", "%"},
        {"a", ""},
        {"ABC", "b"},
        {"it's", "'s"},
    };
    // An empty database in memory is enough, since the query reads no table and serves only to ask
    // LIKE for its answer.
    Database memory;
    ASSERT_TRUE(memory.Connect(QStringLiteral(":memory:"), Database::OpenMode::Create));
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const QString text = QString::fromUtf8(c.text);
        // Value and text are bound as parameters, so the quote in "it's" needs no doubling. The
        // percent signs are added around the text just as the search means it, to find it anywhere
        // in the value.
        auto rows = memory.Select(QStringLiteral("SELECT ? LIKE ('%' || ? || '%')"), {value, text});
        ASSERT_TRUE(rows && !rows->EndOfFile());
        EXPECT_EQ(BusquedaTexto::Holds(value, text), rows->Column(0).IntegerValue() == 1)
            << c.value << " / " << c.text;
    }
}

// Find/Replace writes a setting through the settings class that owns it: another kind's value
// leaves the chosen kind alone, and an address it changes was never entered by the author, so it
// is asked about before the survey's key goes there.
TEST_F(SearchTest, ASettingIsWrittenByItsSettingsClassAndAReplacedAddressIsNotAgreed) {
    using AgreedDestinations::Destination;
    // With databasetype at 1, the mysql323 settings are the ones in use, and this host belongs to
    // a kind that is not. Changing it should therefore leave the answer server's agreement as it
    // was.
    Setting("bdddconexionoriginal", "atributo", "postgrehost", "pg.example.org");
    // All three destinations are agreed before anything is replaced, so that a later "not agreed"
    // can come only from the replacement just made.
    AgreedDestinations::Agree(&db, Destination::Results);
    AgreedDestinations::Agree(&db, Destination::Invitations);
    AgreedDestinations::Agree(&db, Destination::AnswerServer);
    ASSERT_TRUE(AgreedDestinations::IsAgreed(&db, Destination::Results));
    ASSERT_TRUE(AgreedDestinations::IsAgreed(&db, Destination::Invitations));

    EXPECT_EQ(search.Reemplazar("pg.", "pg2.", "kBuscarParametrosDataBaseDiseno", 0, "postgrehost").code, 1);
    EXPECT_EQ(One("SELECT valor FROM bdddconexionoriginal WHERE atributo = 'postgrehost'"),
              "pg2.example.org");
    // Writing a value of another kind must not also switch the survey to that kind.
    EXPECT_EQ(One("SELECT valor FROM bdddconexionoriginal WHERE atributo = 'databasetype'"), "1");
    // Not the chosen kind's value: what the web survey is published with has not changed.
    EXPECT_TRUE(AgreedDestinations::IsAgreed(&db, Destination::AnswerServer));
    // The same sort of change to the host of the kind in use does withdraw the agreement. Together
    // with the check just before, this shows that the answer depends on which kind is chosen and
    // not on any write to the settings.
    EXPECT_EQ(
        search.Reemplazar("example.org", "example.net", "kBuscarParametrosDataBaseDiseno", 0, "mysql323host")
            .code,
        1);
    EXPECT_FALSE(AgreedDestinations::IsAgreed(&db, Destination::AnswerServer));

    // The address of the results and the one for invitations each have an agreement of their own,
    // and each is lost when its own address changes.
    EXPECT_EQ(
        search.Reemplazar("example.org", "example.net", "kBuscarParametrosDataBaseAnalisis", 0, "url").code,
        1);
    EXPECT_EQ(One("SELECT url FROM bdddhttp"), "http://example.net/s");
    EXPECT_FALSE(AgreedDestinations::IsAgreed(&db, Destination::Results));
    EXPECT_EQ(search.Reemplazar("invite", "ask", "kBuscarParametrosURLInvitacion", 0, "url").code, 1);
    EXPECT_EQ(One("SELECT valor FROM invdparametros WHERE descripcion = 'url'"),
              "http://example.org/ask.php");
    EXPECT_FALSE(AgreedDestinations::IsAgreed(&db, Destination::Invitations));

    // A place its kind does not have, and a setting whose row is gone, write nothing.
    EXPECT_EQ(search.Reemplazar("Our", "Your", "kBuscarParametrosURLInvitacion", 0, "emailsubject").code, 0);
    EXPECT_EQ(One("SELECT valor FROM invdparametros WHERE descripcion = 'emailsubject'"), "Our survey");
    Sql("DELETE FROM encdatributo WHERE descripcion = 'filtromensajeantescampo'");
    EXPECT_EQ(
        search
            .Reemplazar("Survey", "Poll", "kBuscarParametrosEncuestaInvitacion", 0, "filtromensajeantescampo")
            .code,
        0);
    // The missing row must not be created by a replacement: there was no text in it to replace.
    EXPECT_EQ(One("SELECT count(*) FROM encdatributo WHERE descripcion = 'filtromensajeantescampo'"), "0");
}

TEST_F(SearchTest, ReplacingSeveralHitsIsOneChange) {
    // The text of each hit is left empty on purpose: the replacement works on the value stored in
    // the survey, found by kind, id and place, and not on the text which the list showed.
    const QList<SearchHit> hits{{"kBuscarFiltros", "", 1, "nombre"},
                                {"kBuscarPaginas", "", 10, "nombre"},
                                {"kBuscarFiltros", "", 2, "nombre"}};
    // The page would take the empty name: refused, the others written.
    OutcomeWith<Reemplazos> outcome = search.ReemplazarHits("e", "", {hits[0], hits[2]});
    EXPECT_EQ(outcome.value.hechos, 2);
    EXPECT_TRUE(outcome.value.rechazos.isEmpty());
    EXPECT_EQ(All("SELECT nombre FROM filddatos ORDER BY filid"), (QStringList{"Womn", "Mn"}));

    outcome = search.ReemplazarHits("Welcome", "", hits);
    EXPECT_EQ(outcome.value.hechos, 2);  // nothing to replace in the filters: written back as they are
    ASSERT_EQ(outcome.value.rechazos.size(), 1);
    // A refusal is reported as the position of the hit in the list given, counted from 0, and its
    // code. The page was the second hit, so the pair is 1 and -920.
    EXPECT_EQ(outcome.value.rechazos[0], qMakePair(1, -920));

    // A statement refused by the database part-way undoes the hits written before it.
    RefuseOn("UPDATE", "pagddatos", "NEW.nombre = 'Welcame'");
    // The order matters: filter 1 and page 12 are written first, as "Wamn" and "Gaadbye", and then
    // page 10 would become "Welcame", which the database refuses. Had the failing hit come first
    // there would be nothing to undo, and the test would show little.
    EXPECT_THROW(
        search.ReemplazarHits(
            "o", "a", {hits[0], {"kBuscarPaginas", "", 12, "nombre"}, {"kBuscarPaginas", "", 10, "nombre"}}),
        DBStructureException);
    // Both lists are as they were before the call. Unlike a refusal by the rules, which lets the
    // other hits through, an error from the database takes the whole change back and reaches the
    // caller as an exception.
    EXPECT_EQ(All("SELECT nombre FROM filddatos ORDER BY filid"), (QStringList{"Womn", "Mn"}));
    EXPECT_EQ(All("SELECT nombre FROM pagddatos ORDER BY pagid"), (QStringList{"Welcome", "QA1", "Goodbye"}));
}

// Turns a hit into the words shown to the author, looking up the item's name by its id in the
// survey.
TEST_F(SearchTest, LocationNamesTheItemAndTheField) {
    struct Case {
        SearchHit hit;
        const char* location;
    };
    // A page that is gone still gives a line, with its name empty. Row question 31 and option 207,
    // which belongs to it, are both named after the block and not as "Row b", while option 101 is
    // named after its ordinary question Q2. An unknown kind gives an empty text.
    const Case cases[] = {
        {{"kBuscarPaginas", "", 10, "titulo"}, "Page - Welcome - Title"},
        {{"kBuscarPaginas", "", 99, "titulo"}, "Page -  - Title"},
        {{"kBuscarPreguntas", "", 20, "nombre"}, "Question - Q1 - Name"},
        {{"kBuscarPreguntas", "", 20, "pregunta"}, "Question - Q1 - Question"},
        {{"kBuscarPreguntas", "", 20, "mensajevalidacion"}, "Question - Q1 - Message"},
        {{"kBuscarMatrizPregunta", "", 31, "pregunta"}, "Question - Satisfaction - Question"},
        {{"kBuscarMatriz", "", 5, "titulo"}, "Question - Satisfaction - Title"},
        {{"kBuscarRespuestas", "", 101, "etiqueta"}, "Question - Q2 - Answers"},
        {{"kBuscarRespuestas", "", 207, "etiqueta"}, "Question - Satisfaction - Answers"},
        {{"kBuscarParametrosDataBaseDiseno", "", 0, "postgreport"}, "Database Settings (Design) - Port"},
        {{"kBuscarParametrosDataBaseDiseno", "", 0, "accesspath"}, "Database Settings (Design) - DSN Name"},
        {{"kBuscarParametrosDataBaseAnalisis", "", 0, "username"}, "Database Settings (Analysis) - Username"},
        {{"kBuscarParametrosURLInvitacion", "", 0, "urlpass"}, "Survey File URL - Password"},
        {{"kBuscarParametrosInvitacion", "", 0, "emailsubject"}, "E-mail Set Up - Subject"},
        {{"kBuscarParametrosEncuestaInvitacion", "", 0, "filtroerrorcontestoinvitacion"},
         "Survey Settings - Invitations - Survey already taken"},
        {{"kBuscarFiltros", "", 1, "nombre"}, "Filters - Women"},
        {{"kBuscarPreguntasCruzadas", "", 1, "nombre"}, "Cross-Tabulation Questions - Name - Age by sex"},
        {{"kBuscarUsuariosDescartados", "", 17, "nota"}, "Discard Users - 17"},
        {{"kBuscarNada", "", 1, "nombre"}, ""},
    };
    // SQLite's total_changes counts the rows written on this connection since it was opened. The
    // same number before and after shows that naming a hit only reads.
    const QString before = One("SELECT total_changes()");
    for (const Case& c : cases) {
        EXPECT_EQ(SearchCaptions::Location(&db, c.hit), c.location);
    }
    EXPECT_EQ(One("SELECT total_changes()"), before);
}

// Covers the wording and the flags of the closing message. One replacement has its own singular
// sentence, and a large count is written without a separator, as in 1234.
TEST(SearchReport, SummaryAndErrorLines) {
    int flags = 0;
    EXPECT_EQ(SearchCaptions::ReplaceReport(0, {}, &flags), "There were no replacements.");
    EXPECT_EQ(flags, 64);
    EXPECT_EQ(SearchCaptions::ReplaceReport(1, {}, &flags), "There was 1 success replacement.");
    EXPECT_EQ(SearchCaptions::ReplaceReport(1234, {}, &flags), "There were 1234 success replacements.");
    // With errors the report starts with a line break, keeps the count of what did succeed, and
    // lists the error lines in the order given, as they are. The flags change from 64 to 48.
    EXPECT_EQ(SearchCaptions::ReplaceReport(
                  1, {".-Page - A - Name - Error: Page name already exists.", ".-b"}, &flags),
              "\nThere was 1 success replacement.\n\nThere were some errors during the replacement:\n"
              ".-Page - A - Name - Error: Page name already exists.\n.-b");
    EXPECT_EQ(flags, 48);
    EXPECT_TRUE(SearchCaptions::IsPasswordPlace("accesspathpass"));
    EXPECT_FALSE(SearchCaptions::IsPasswordPlace("urluser"));
    // Matches may overlap: "AA" is found in "aaa" at 0 and again at 1. Code that uses these places
    // must not assume that one match ends before the next begins.
    EXPECT_EQ(BusquedaTexto::Occurrences("aaa", "AA"), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(BusquedaTexto::Occurrences("Page page", "page"), (QList<qsizetype>{0, 5}));
    // Here "_" stands for itself, although a search for "a_c" does list "abc". Such a hit then has
    // no place where the text literally occurs.
    EXPECT_TRUE(BusquedaTexto::Occurrences("abc", "a_c").isEmpty());
}

// Checks where a double step leads: first the section that owns the kind of hit, then the field
// inside that section's editors.
TEST(SearchEditors, EachKindOpensInItsSectionAtItsField) {
    // The field is the one of the section's editor family; None where the section shows none.
    struct Case {
        SearchHit hit;
        int section;
        int field;
    };
    // The three families have separate enum types, and these turn each into a number so that one
    // table can hold them all. The number means something only together with the section beside
    // it.
    const auto design = [](DesignField f) { return static_cast<int>(f); };
    const auto analysis = [](AnalysisField f) { return static_cast<int>(f); };
    const auto invitations = [](InvitationField f) { return static_cast<int>(f); };
    // The kind does not always suggest its section: the invitation texts stored with the survey's
    // settings open in section 0 with the design, not in section 2 with the invitations. Filters
    // have a section but no field to go to, and databasetype likewise.
    const Case cases[] = {
        {{"kBuscarParametrosDataBaseDiseno", "", 0, "mysql41xport"}, 0, design(DesignField::DatabasePort)},
        {{"kBuscarParametrosDataBaseDiseno", "", 0, "accesspath"}, 0, design(DesignField::AccessSource)},
        {{"kBuscarParametrosDataBaseDiseno", "", 0, "databasetype"}, 0, design(DesignField::None)},
        {{"kBuscarParametrosDataBaseAnalisis", "", 0, "password"},
         1,
         analysis(AnalysisField::DownloadPassword)},
        {{"kBuscarPreguntasCruzadas", "", 1, "nombre"}, 1, analysis(AnalysisField::CrossTabulationName)},
        {{"kBuscarParametrosURLInvitacion", "", 0, "urluser"},
         2,
         invitations(InvitationField::SurveyUrlUser)},
        {{"kBuscarParametrosInvitacion", "", 0, "emailbody"}, 2, invitations(InvitationField::EmailBody)},
        {{"kBuscarParametrosEncuestaInvitacion", "", 0, "filtroerrorcontestoinvitacion"},
         0,
         design(DesignField::InvitationAlreadyAnswered)},
        {{"kBuscarFiltros", "", 1, "nombre"}, 1, analysis(AnalysisField::None)},
        {{"kBuscarUsuariosDescartados", "", 1, "nota"}, 1, analysis(AnalysisField::DiscardNote)},
        {{"kBuscarPaginas", "", 1, "mensaje"}, 0, design(DesignField::StyledText)},
        {{"kBuscarPaginas", "", 1, "titulo"}, 0, design(DesignField::Description)},
        {{"kBuscarPreguntas", "", 1, "mensajevalidacion"}, 0, design(DesignField::ValidationMessage)},
        {{"kBuscarMatrizPregunta", "", 1, "pregunta"}, 0, design(DesignField::RowQuestion)},
        {{"kBuscarMatriz", "", 1, "titulo"}, 0, design(DesignField::StyledText)},
        {{"kBuscarRespuestas", "", 1, "etiqueta"}, 0, design(DesignField::Answer)},
        {{"kBuscarNada", "", 1, "etiqueta"}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit.type.toStdString() + " " + c.hit.place.toStdString());
        const int section = SearchCaptions::SectionOf(c.hit);
        EXPECT_EQ(section, c.section);
        // An unknown kind has section -1 and falls through to the last branch, where the
        // invitation family must answer with its None. The last case expects 0 for it, so that
        // None has to keep the value 0.
        const int field = section == 0   ? design(DesignFieldOf(c.hit.type, c.hit.place))
                          : section == 1 ? analysis(AnalysisFieldOf(c.hit.type, c.hit.place))
                                         : invitations(InvitationFieldOf(c.hit.type, c.hit.place));
        EXPECT_EQ(field, c.field);
    }
    // A family names no field for another family's kind.
    EXPECT_EQ(DesignFieldOf("kBuscarPreguntasCruzadas", "nombre"), DesignField::None);
    EXPECT_EQ(AnalysisFieldOf("kBuscarPaginas", "nombre"), AnalysisField::None);
    EXPECT_EQ(InvitationFieldOf("kBuscarParametrosDataBaseAnalisis", "url"), InvitationField::None);
}

}  // namespace
