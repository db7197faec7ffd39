// The survey settings as the Survey Settings window loads, checks and stores them, and the rows
// and points of its point values list, on surveys built through the table classes.
#include <QTemporaryDir>
#include <functional>

#include "DesignSurvey.h"
#include "design/PointValuesTree.h"
#include "design/SurveySettingsForm.h"
#include "document/Encuestas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

namespace {

// The 250 milliseconds are there to be lost: dates are kept to the second, so Load must give
// 09:30:15 exactly.
const QDateTime kNow(QDate(2026, 12, 18), QTime(9, 30, 15, 250));

// Every key the window stores.
const QStringList kKeys = {"filtrofecha",
                           "fechadesde",
                           "fechahasta",
                           "filtroerrorfecha",
                           "filtroip",
                           "filtrocookie",
                           "filtroerrorcookieip",
                           "invitacion",
                           "filtromensajeparainvitar",
                           "filtromensajeantescampo",
                           "filtroerrorlogininvitacion",
                           "filtroerrorcontestoinvitacion",
                           "filtrocontinuesurveydespues",
                           "nombrearchivo",
                           "usarencoding",
                           "endid",
                           "progreso",
                           "preguntasenumeradas",
                           "continuarencuesta",
                           "botonback",
                           "cuestionario"};

// Gives each test a survey file of its own and reads the settings back with plain SQL, past the
// form, so that a mistake shared by Load and Save would still show.
class SurveySettingsTest : public ::testing::Test {
  protected:
    // Declared before survey, as members are built in this order and destroyed in reverse: the
    // folder exists before the file is made in it, and the database is gone before the folder is
    // removed.
    QTemporaryDir folder;
    PageSurvey survey{folder.filePath("Poll.ovs")};
    Database* db() { return &survey.db(); }
    void Exec(const QString& sql) {
        ASSERT_TRUE(survey.db().Execute(sql)) << survey.db().ErrorMessage().toStdString();
    }

    QString Stored(const QString& key) {
        return Scalar(survey.db(),
                      QStringLiteral("SELECT valor FROM encdatributo WHERE descripcion = '%1'").arg(key));
    }
    // One "key|value" string per row, sorted by key. Comparing whole lists finds a row that is
    // missing, doubled or changed, where Stored() looks at one key.
    QStringList StoredRows() {
        return Rows(survey.db(), "SELECT descripcion, valor FROM encdatributo WHERE descripcion IN ('" +
                                     kKeys.join("','") + "') ORDER BY descripcion");
    }

    // A form that every check lets through, every filter on.
    static SurveySettingsForm Valid() {
        // The base for the checks: a case changes a field or a few and the rest stays valid, so a
        // refusal can be traced to that change. The times are whole seconds, because a fraction
        // would not survive storing and the comparison after Load would fail.
        SurveySettingsForm form;
        form.filtroFecha = true;
        form.fechaDesde = QDateTime(QDate(2026, 1, 1), QTime(8, 0, 0));
        form.fechaHasta = QDateTime(QDate(2026, 12, 31), QTime(20, 0, 0));
        form.mensajeErrorFecha = "Closed.";
        form.filtroUsuarios = true;
        form.filtroIP = true;
        form.filtroCookie = true;
        form.mensajeErrorIPCookie = "Once only.";
        form.porInvitacion = true;
        form.mensajeInvitacion = "Welcome, invitees.";
        form.campoInvitacion = "Your code:";
        form.mensajeErrorLogin = "No such code.";
        form.mensajeInvitadoContesto = "Answered already.";
        form.mensajeContinueDespues = "Saved; come back later.";
        form.nombreArchivo = "poll.php";
        form.usarEncoding = true;
        form.encoding = 4;
        form.progreso = true;
        form.preguntasEnumeradas = true;
        form.continuarEncuesta = true;
        form.botonBack = true;
        form.cuestionario = true;
        return form;
    }
};

TEST_F(SurveySettingsTest, ANewSurveyLoadsItsDefaultsAndTheMomentOfOpeningForTheDates) {
    const SurveySettingsForm form = SurveySettingsForm::Load(db(), kNow);
    const QDateTime opened(QDate(2026, 12, 18), QTime(9, 30, 15));
    EXPECT_EQ(form.fechaDesde, opened);
    EXPECT_EQ(form.fechaHasta, opened);
    EXPECT_FALSE(form.filtroFecha || form.filtroUsuarios || form.filtroIP || form.filtroCookie);
    EXPECT_EQ(form.mensajeErrorFecha, "");
    EXPECT_EQ(form.mensajeErrorIPCookie, "");
    EXPECT_FALSE(form.porInvitacion);
    EXPECT_EQ(form.mensajeInvitacion, "Welcome, this survey is by invitation only.");
    EXPECT_EQ(form.campoInvitacion, "Invitation code:");
    EXPECT_EQ(form.mensajeErrorLogin, "You wrote an invalid invitation code, please try again.");
    EXPECT_EQ(form.mensajeInvitadoContesto, "You already took this survey.");
    EXPECT_EQ(form.mensajeContinueDespues, "");
    EXPECT_EQ(form.nombreArchivo, "survey.php");
    EXPECT_FALSE(form.usarEncoding);
    EXPECT_EQ(form.encoding, 2);
    EXPECT_FALSE(form.progreso || form.preguntasEnumeradas || form.continuarEncuesta || form.botonBack ||
                 form.cuestionario);
    // Dates taken within the same second: the date filter cannot be switched on as they stand.
    SurveySettingsForm on = form;
    on.filtroFecha = true;
    on.mensajeErrorFecha = "Closed.";
    EXPECT_EQ(on.Check().check, 1);
}

// Refusal.check names the rule that failed, 0 meaning none, and tab is the page of the window to
// show. Several cases break two rules at once and expect the one that is checked first, which is
// how the order is tested. The first date case moves the end to 400 milliseconds after the start
// and still counts as equal, since fractions of a second are left out.
TEST_F(SurveySettingsTest, OkChecksInOrderAndShowsTheTabOfTheFirstFailure) {
    const struct {
        const char* name;
        std::function<void(SurveySettingsForm&)> change;
        int check;
        QString message;
        int tab;
    } cases[] = {
        {"all valid", [](SurveySettingsForm&) {}, 0, "", 0},
        {"equal dates with the filter on",
         [](SurveySettingsForm& f) { f.fechaHasta = f.fechaDesde.addMSecs(400); }, 1,
         "Error: The Start and End date and time values cannot be the same.", 0},
        {"equal dates with the filter off pass",
         [](SurveySettingsForm& f) {
             f.filtroFecha = false;
             f.fechaHasta = f.fechaDesde;
         },
         0, "", 0},
        {"start after end, filter off too",
         [](SurveySettingsForm& f) {
             // Unlike equal dates, a reversed range is refused with the filter off as well. The
             // empty script name would fail check 7, so getting 2 shows that the dates come first.
             f.filtroFecha = false;
             f.fechaDesde = f.fechaHasta.addSecs(1);
             f.nombreArchivo = "";
         },
         2, "Error: The \"Start\" date cannot be later than the \"End\" date.", 0},
        {"date message of blanks", [](SurveySettingsForm& f) { f.mensajeErrorFecha = "  \n"; }, 3,
         "Error: Please include an error message to filter by date", 0},
        {"IP / cookie without either",
         [](SurveySettingsForm& f) {
             // filtroUsuarios stays on, so at least one of the two ways must be chosen. The
             // message is empty too, which by itself would give check 5.
             f.filtroIP = f.filtroCookie = false;
             f.mensajeErrorIPCookie = "";
         },
         4, "Error: You must select the option(s), filter by IP and/or Cookie", 0},
        {"IP / cookie without message", [](SurveySettingsForm& f) { f.mensajeErrorIPCookie = " "; }, 5,
         "Error: Please include an error message to filter by IP and/or Cookie", 0},
        {"invitation code text empty",
         [](SurveySettingsForm& f) {
             // An empty code text and an empty script name together: 6 wins over 7, and the window
             // shows tab 1 rather than 2.
             f.campoInvitacion = "";
             f.nombreArchivo = "";
         },
         6, "Error: All the invitation fields must be completed.", 1},
        {"already-taken text empty", [](SurveySettingsForm& f) { f.mensajeInvitadoContesto = "\t"; }, 6,
         "Error: All the invitation fields must be completed.", 1},
        {"continue-later message may be empty", [](SurveySettingsForm& f) { f.mensajeContinueDespues = ""; },
         0, "", 0},
        {"invitation texts empty while not by invitation",
         [](SurveySettingsForm& f) {
             f.porInvitacion = false;
             f.mensajeErrorLogin = "";
         },
         0, "", 0},
        {"script name of blanks",
         [](SurveySettingsForm& f) {
             // Blanks alone count as no name, which is check 7; a name that has text but breaks
             // the file name rules gives 9 instead. The encoding of -1 would fail check 8, which
             // comes later than 7.
             f.nombreArchivo = "   ";
             f.encoding = -1;
         },
         7, "Error: Please fill the Survey Script Name field.", 2},
        {"script name with a folder", [](SurveySettingsForm& f) { f.nombreArchivo = "../poll.php"; }, 9,
         Encuestas::kmsgNombreArchivoNoValido(), 2},
        {"script name with blanks around", [](SurveySettingsForm& f) { f.nombreArchivo = " poll.php"; }, 9,
         Encuestas::kmsgNombreArchivoNoValido(), 2},
        {"script name not a PHP file", [](SurveySettingsForm& f) { f.nombreArchivo = "poll.html"; }, 9,
         Encuestas::kmsgNombreArchivoNoValido(), 2},
        {"no encoding chosen", [](SurveySettingsForm& f) { f.encoding = 0; }, 8, "Error: Select an encoding.",
         2},
        {"a separator chosen", [](SurveySettingsForm& f) { f.encoding = -1; }, 8,
         "Error: Select an encoding.", 2},
        {"no encoding needed for numeric equivalents",
         [](SurveySettingsForm& f) {
             // The choice matters just while usarEncoding is on, so even the tag of a separator
             // passes here.
             f.usarEncoding = false;
             f.encoding = -1;
         },
         0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurveySettingsForm form = Valid();
        c.change(form);
        const SurveySettingsForm::Refusal refusal = form.Check();
        EXPECT_EQ(refusal.check, c.check);
        EXPECT_EQ(refusal.message, c.message);
        if (c.check != 0) {
            EXPECT_EQ(refusal.tab, c.tab);
            // A refused form writes nothing.
            const QStringList before = StoredRows();
            // Save runs the same checks itself before it writes, so a caller who skips Check()
            // still gets the refusal and the rows stay unchanged.
            EXPECT_EQ(form.Save(db()).Text(), c.message);
            EXPECT_EQ(StoredRows(), before);
        }
    }
}

// The second round starts with the rows deleted, so Save has to add them where the first round
// found them in place. Both rounds must end in the same 21 rows.
TEST_F(SurveySettingsTest, EverySettingComesBackAsStoredAlsoOnADocumentWithoutItsRows) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "rows missing" : "rows present");
        if (missing) {
            Exec("DELETE FROM encdatributo WHERE descripcion IN ('" + kKeys.join("','") + "')");
            // What the window shows for missing rows.
            const SurveySettingsForm empty = SurveySettingsForm::Load(db(), kNow);
            EXPECT_EQ(empty.nombreArchivo, "");
            EXPECT_EQ(empty.campoInvitacion, "");
            EXPECT_EQ(empty.encoding, 2) << "the popup's row 2";
            EXPECT_EQ(empty.fechaDesde, QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15)));
            // Both dates are equal and the texts are empty, but the filters and the invitation are
            // off, so the checks pass until the missing script name gives 7.
            EXPECT_EQ(empty.Check().check, 7);
        }
        SurveySettingsForm form = Valid();
        // A single quote, double quotes and, below, a line break show that texts go into the
        // database and come back unchanged.
        form.mensajeErrorFecha = "It's closed, \"sorry\".";
        form.mensajeInvitacion = "Line one\nline two";
        ASSERT_EQ(form.Save(db()).Text(), "");
        const SurveySettingsForm loaded = SurveySettingsForm::Load(db(), kNow);
        EXPECT_EQ(loaded.fechaDesde, form.fechaDesde);
        EXPECT_EQ(loaded.fechaHasta, form.fechaHasta);
        EXPECT_EQ(loaded.mensajeErrorFecha, form.mensajeErrorFecha);
        EXPECT_EQ(loaded.mensajeInvitacion, form.mensajeInvitacion);
        EXPECT_EQ(loaded.mensajeContinueDespues, form.mensajeContinueDespues);
        EXPECT_EQ(loaded.nombreArchivo, "poll.php");
        EXPECT_EQ(loaded.encoding, 4);
        // filtroUsuarios has no row of its own among the 21 keys, so Load has to work it out from
        // the others; with filtroip and filtrocookie stored as True it comes back on.
        EXPECT_TRUE(loaded.filtroFecha && loaded.filtroUsuarios && loaded.filtroIP && loaded.filtroCookie &&
                    loaded.porInvitacion && loaded.usarEncoding && loaded.progreso &&
                    loaded.preguntasEnumeradas && loaded.continuarEncuesta && loaded.botonBack &&
                    loaded.cuestionario);
        // As the rows read: one per key, in the forms that the web generator reads.
        EXPECT_EQ(StoredRows(), (QStringList{"botonback|True",
                                             "continuarencuesta|True",
                                             "cuestionario|True",
                                             "endid|4",
                                             "fechadesde|2026-01-01 08:00:00",
                                             "fechahasta|2026-12-31 20:00:00",
                                             "filtrocontinuesurveydespues|Saved; come back later.",
                                             "filtrocookie|True",
                                             "filtroerrorcontestoinvitacion|Answered already.",
                                             "filtroerrorcookieip|Once only.",
                                             "filtroerrorfecha|It's closed, \"sorry\".",
                                             "filtroerrorlogininvitacion|No such code.",
                                             "filtrofecha|True",
                                             "filtroip|True",
                                             "filtromensajeantescampo|Your code:",
                                             "filtromensajeparainvitar|Line one\nline two",
                                             "invitacion|True",
                                             "nombrearchivo|poll.php",
                                             "preguntasenumeradas|True",
                                             "progreso|True",
                                             "usarencoding|True"}));
        // Everything off again.
        SurveySettingsForm off;
        // The same moment twice is allowed as the date filter is off. The script name has to be
        // filled, or check 7 would refuse the form.
        off.fechaDesde = form.fechaDesde;
        off.fechaHasta = form.fechaDesde;
        off.nombreArchivo = "survey.php";
        ASSERT_EQ(off.Save(db()).Text(), "");
        EXPECT_EQ(Stored("filtroip"), "False");
        EXPECT_EQ(Stored("botonback"), "False");
        EXPECT_EQ(Stored("endid"), "2") << "numeric equivalents without a choice store the default";
        const SurveySettingsForm reloaded = SurveySettingsForm::Load(db(), kNow);
        EXPECT_FALSE(reloaded.filtroUsuarios || reloaded.porInvitacion || reloaded.botonBack);
    }
}

TEST_F(SurveySettingsTest, AWriteThatFailsHalfWayLeavesEverySettingAsItWas) {
    const QStringList before = StoredRows();
    // The last settings write is refused by the database.
    Exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON encdatributo WHEN NEW.descripcion = 'botonback' "
        "BEGIN SELECT RAISE(ABORT, 'refused here'); END");
    // Valid() turns on switches that are off in a new survey, so a write that stopped half way
    // would show in the rows.
    const QString failure = Valid().Save(db()).Text();
    EXPECT_TRUE(failure.startsWith(SurveySettingsForm::kErrorGuardandoParametros())) << failure.toStdString();
    EXPECT_TRUE(failure.contains("refused here"));
    // RAISE(ABORT) undoes the failing statement alone and leaves the earlier ones of an open
    // transaction in place. Equal rows therefore mean that Save took back its earlier writes
    // itself.
    EXPECT_EQ(StoredRows(), before);
}

// The list mixes encodings with separators, which carry the tag -1, so row numbers and encoding
// ids drift apart: 35 encodings and 13 separators make 48 rows. To get from an id to its row, go
// through EncodingRowIndex.
TEST_F(SurveySettingsTest, TheEncodingPopupClosesEachLanguageGroupWithASeparator) {
    const QList<SurveySettingsForm::EncodingRow> rows = SurveySettingsForm::EncodingRows(db());
    ASSERT_EQ(rows.size(), 35 + 13);
    QList<int> before;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).tag == -1) {
            before << rows.at(i - 1).tag;
        }
    }
    // The ids that close a group. Id 35 ends the list with no separator after it, so it is not
    // among them.
    EXPECT_EQ(before, (QList<int>{1, 4, 7, 9, 11, 13, 16, 19, 22, 26, 28, 29, 32}));
    EXPECT_EQ(rows.at(2), (SurveySettingsForm::EncodingRow{"Western (ISO-8859-1)", 2}));
    EXPECT_EQ(rows.last(), (SurveySettingsForm::EncodingRow{"Central European (Windows-1250)", 35}));
    // Id 0 means no choice and falls back to row 2. Id 1 is row 0 and its separator row 1, so id 2
    // sits in row 2; ids 3 and 4 follow without a gap, hence row 4 for id 4. An id that is not in
    // the list gives -1, and so does id 0 when the list is empty.
    EXPECT_EQ(SurveySettingsForm::EncodingRowIndex(rows, 0), 2);
    EXPECT_EQ(SurveySettingsForm::EncodingRowIndex(rows, 4), 4);
    EXPECT_EQ(SurveySettingsForm::EncodingRowIndex(rows, 99), -1);
    EXPECT_EQ(SurveySettingsForm::EncodingRowIndex({}, 0), -1);

    // A stored id that no row carries leaves no choice.
    Exec("UPDATE encdatributo SET valor = '99' WHERE descripcion = 'endid'");
    SurveySettingsForm form = SurveySettingsForm::Load(db(), kNow);
    // Load does not keep an unknown id: 99 becomes 0, which check 8 refuses as soon as
    // usarEncoding is on. With it off the form is saved, and the stray 99 is replaced by 2.
    EXPECT_EQ(form.encoding, 0);
    form.usarEncoding = true;
    EXPECT_EQ(form.Check().check, 8);
    form.usarEncoding = false;
    ASSERT_EQ(form.Save(db()).Text(), "");
    EXPECT_EQ(Stored("endid"), "2");
}

// ---- Point values ----

TEST_F(SurveySettingsTest, ThePointValuesListShowsPagesQuestionsAndGroupScales) {
    const DesignSurvey ids = BuildDesignSurvey(survey);
    Respuestas answers(db());
    QList<int> pick;
    answers.ObtenerRespuestasIDs(ids.choice, pick);
    // ActualizarValorPuntos returns the id of the answer it changed. Green is now 7 in the
    // database, while the 3 for Blue below exists in the store alone until Guardar runs.
    ASSERT_EQ(answers.ActualizarValorPuntos(pick.at(1), 7), pick.at(1));

    PointValuesTree::Store store;
    // A value the user typed earlier wins over the stored one.
    store.insert(QString::number(pick.at(2)), 3);
    // Builds the rows and also fills the store: an answer without an entry gets its stored points,
    // an entry already there is kept. A row finds its value by using its tag as the key.
    const QList<PointRow> rows = PointValuesTree::Cargar(db(), store);
    QStringList shown;
    // Writes the tree as text, with two blanks per level, " +" after a folder and " = n" after a
    // row that takes points. It is a std::function captured by reference because a lambda has no
    // name by which to call itself.
    const std::function<void(const QList<PointRow>&, int)> walk = [&](const QList<PointRow>& level,
                                                                      int depth) {
        for (const PointRow& row : level) {
            QString line = QString(depth * 2, ' ') + row.text;
            if (row.folder) {
                line += " +";
            }
            if (row.editable) {
                line += " = " + QString::number(store.value(row.tag));
            }
            shown << line;
            walk(row.children, depth + 1);
        }
    };
    walk(rows, 0);
    EXPECT_EQ(shown, (QStringList{"Intro +",
                                  "  " + Preguntas(db()).ObtenerNombre(ids.open),
                                  "  " + Preguntas(db()).ObtenerNombre(ids.choice) + " +",
                                  "    Red = 0",
                                  "    Green = 7",
                                  "    Blue = 3",
                                  "Grid +",
                                  "  " + Preguntas(db()).ObtenerNombreMatriz(ids.matrixId, false) + " +",
                                  "    Low = 0",
                                  "    Mid = 0",
                                  "    High = 0",
                                  "  " + Preguntas(db()).ObtenerNombre(ids.date),
                                  "Rank +",
                                  "  " + Preguntas(db()).ObtenerNombre(ids.check) + " +",
                                  "    One = 0",
                                  "    Two = 0",
                                  "  " + Preguntas(db()).ObtenerNombreMatriz(ids.rankingId, false) + " +",
                                  "    1",
                                  "    2",
                                  "Empty"}))
        << shown.join('\n').toStdString();
    // Pages and groups have a word before the id in their tags, so they cannot be mixed up with
    // answers, whose tags are made of bare ids.
    EXPECT_EQ(rows.at(0).tag, "pag" + QString::number(ids.intro));
    EXPECT_EQ(rows.at(1).children.at(0).tag, "matriz" + QString::number(ids.matrixId));
    EXPECT_EQ(rows.at(0).children.at(1).icono, OutlineRow::Icono::Radio);
    EXPECT_EQ(rows.at(1).children.at(0).icono, OutlineRow::Icono::Matriz);
    EXPECT_EQ(rows.at(2).children.at(1).icono, OutlineRow::Icono::Clasificacion);

    // A matrix scale row stands for its position in every row of the group.
    QList<int> members;
    // The group has three questions, one per matrix row, each with its own answers for Low, Mid
    // and High. Index 1 picks Mid in each.
    Preguntas(db()).ObtenerPreguntaIDMatriz(ids.matrixId, members);
    ASSERT_EQ(members.size(), 3);
    QStringList mid;
    for (const int preid : members) {
        QList<int> resids;
        answers.ObtenerRespuestasIDs(preid, resids);
        mid << QString::number(resids.at(1));
    }
    // One scale row carries the ids of its answers in all three questions, joined by '|' in the
    // order of the questions. The 5 entered under that key must reach all three when Guardar
    // writes the store.
    EXPECT_EQ(rows.at(1).children.at(0).children.at(1).tag, mid.join('|'));
    store.insert(mid.join('|'), 5);
    // A ranking's scale takes no points: nothing of it is in the store.
    QList<int> ranking;
    answers.ObtenerRespuestasIDs(ids.rankingFirst, ranking);
    // Set in the database after the store was filled. As the store has no key for this answer,
    // Guardar must leave the 9 alone, which the last line checks.
    ASSERT_EQ(answers.ActualizarValorPuntos(ranking.at(0), 9), ranking.at(0));
    EXPECT_FALSE(store.contains(QString::number(ranking.at(0))));

    // An answer deleted since is passed over.
    store.insert("999999", 4);
    PointValuesTree::Guardar(db(), store);
    for (const QString& resid : mid) {
        EXPECT_EQ(answers.ObtenerValor(resid.toInt()), 5);
    }
    EXPECT_EQ(answers.ObtenerValor(pick.at(2)), 3);
    EXPECT_EQ(answers.ObtenerValor(ranking.at(0)), 9);
}

// Reads blanks, a sign and digits and stops at the first character that does not fit: "1.5" gives
// 1 and "7x" gives 7. With no number at the start, as in "x7" or an empty cell, the result is 0.
// Leading zeros do not mean octal, so "0042" is 42.
TEST_F(SurveySettingsTest, APointsCellCountsItsLeadingNumber) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 0},   {"12", 12}, {"0042", 42}, {"7x", 7},
                 {"x7", 0}, {"-2", -2}, {" 15 ", 15}, {"1.5", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointValuesTree::ValorNumerico(c.text), c.value) << c.text;
    }
}

TEST_F(SurveySettingsTest, OkWritesThePointsWithTheSettingsAsOneUnit) {
    const DesignSurvey ids = BuildDesignSurvey(survey);
    SurveySettingsForm form = SurveySettingsForm::Load(db(), kNow);
    PointValuesTree::Cargar(db(), form.puntos);
    QList<int> pick;
    Respuestas(db()).ObtenerRespuestasIDs(ids.choice, pick);
    form.puntos.insert(QString::number(pick.at(0)), 8);
    form.cuestionario = true;
    form.fechaHasta = form.fechaHasta.addDays(1);
    // Point values stay stored while quiz mode is off too.
    ASSERT_EQ(form.Save(db()).Text(), "");
    EXPECT_EQ(Respuestas(db()).ObtenerValor(pick.at(0)), 8);
    form.cuestionario = false;
    form.puntos.insert(QString::number(pick.at(0)), 6);
    ASSERT_EQ(form.Save(db()).Text(), "");
    EXPECT_EQ(Respuestas(db()).ObtenerValor(pick.at(0)), 6);
    EXPECT_EQ(Stored("cuestionario"), "False");
    // A refused write keeps the points as they were.
    Exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON resddatos BEGIN SELECT RAISE(ABORT, 'no'); END");
    form.puntos.insert(QString::number(pick.at(0)), 1);
    // Changed together with the point so that the refused update tests the settings too: progreso
    // must stay False, although the trigger sits on the table of the answers.
    form.progreso = true;
    EXPECT_FALSE(form.Save(db()).Text().isEmpty());
    EXPECT_EQ(Respuestas(db()).ObtenerValor(pick.at(0)), 6);
    EXPECT_EQ(Stored("progreso"), "False");
}

}  // namespace
