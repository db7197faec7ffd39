// The survey's own settings: what the settings record reads of a new survey, every writer's rows
// read back through it, the rows inserted when a document lacks them, writers applied whole or
// not at all, the download time, the script settings and catalogues, and the colour texts.
#include <functional>

#include "document/Encuestas.h"
#include "document/SettingsFixture.h"

// The tests reach ComponerColor and ActualizarTextosControles through this struct and call the
// other members directly. It stands at global scope on purpose: moved into the unnamed namespace
// below, it would become a different type from a global EncuestasTestAccess named in any header.
struct EncuestasTestAccess {
    static QColor ComponerColor(const QString& text) { return Encuestas::ComponerColor(text); }
    // The writer's result is passed on unchanged, so a test can tell the success value 1 from
    // kNombreArchivoNoValido.
    static int ActualizarTextosControles(Encuestas& e, const QString& a, const QString& b, const QString& c) {
        return e.ActualizarTextosControles(a, b, c);
    }
};

namespace {

using Entries = QList<QPair<QString, QString>>;

// Gives two views of the same rows. Read() goes through the settings record, where flags come out
// as "true" or "false", while Stored() shows the text in the table, where the writers put "True"
// or "False".
class SurveyParameters : public SettingsTest {
  protected:
    QMap<QString, QString> Read() { return SettingsByKey(SurveySettings::Read(db())); }
    // Absent rows come back as "NO ROW" and NULL values as "NULL", so both can be told apart from
    // a stored empty text.
    QString Stored(const QString& key) { return Setting("encdatributo", key); }
};

TEST_F(SurveyParameters, NewSurveyReadsBackEveryDefault) {
    const Entries expected = {
        {"filtroip", "false"},
        {"filtrofecha", "false"},
        {"filtrocookie", "false"},
        {"fechadesde", ""},
        {"fechahasta", ""},
        {"filtroerrorfecha", ""},
        {"filtroerrorcookieip", ""},
        {"progreso", "false"},
        {"nombrearchivo", "survey.php"},
        {"usarencoding", "false"},
        {"endid", "2"},
        {"cuestionario", "false"},
        {"invitacion", "false"},
        {"filtroerrorlogininvitacion", "You wrote an invalid invitation code, please try again."},
        {"filtroerrorcontestoinvitacion", "You already took this survey."},
        {"filtromensajeantescampo", "Invitation code:"},
        {"filtromensajeparainvitar", "Welcome, this survey is by invitation only."},
        {"preguntasenumeradas", "false"},
        {"continuarencuesta", "false"},
        // No row in a new survey, read as not set.
        {"botonback", "false"},
        {"filtrocontinuesurveydespues", ""},
    };
    const QMap<QString, QString> read = Read();
    // The "NOT READ" fallback matters for the entries expected to be empty. Without it, a key
    // dropped from the record would give a null QString, which compares equal to "", and the loss
    // would pass unnoticed.
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(read.value(name, "NOT READ"), value) << name.toStdString();
    }
    // Together with the expected values above, this shows that "false" and "" come from the
    // reader's handling of a missing row, not from a stored default.
    EXPECT_EQ(Stored("botonback"), "NO ROW");
    EXPECT_EQ(Stored("filtrocontinuesurveydespues"), "NO ROW");
    // Rows no reader asks for are the writers' alone.
    EXPECT_EQ(Stored("botonsiguiente"), "Continue");
    EXPECT_EQ(Stored("valorrequerido"), "Required Value");
}

// Case and surrounding blanks are ignored, so " true " counts as on. Any other text tried here,
// "1" and "yes" included, reads as off, and so does NULL.
TEST_F(SurveyParameters, AFlagIsOnForTrueAloneWhateverElseIsStored) {
    const struct {
        const char* stored;  // nullptr: a NULL value
        bool read;
    } cases[] = {
        {"True", true}, {"TRUE", true}, {" true ", true}, {"False", false},
        {"", false},    {"yes", false}, {nullptr, false}, {"1", false},
    };
    for (const auto& c : cases) {
        // Clearing first leaves exactly one row per pass. The first pass finds none, since a new
        // survey lacks this key, but each later pass finds the row of the pass before.
        Run("DELETE FROM encdatributo WHERE descripcion = 'botonback'");
        // NULL needs its own statement, because the quoted placeholder could only store a text.
        Run(c.stored == nullptr
                ? QString("INSERT INTO encdatributo (descripcion, valor) VALUES ('botonback', NULL)")
                : QString("INSERT INTO encdatributo (descripcion, valor) VALUES ('botonback', '%1')")
                      .arg(QLatin1String(c.stored)));
        EXPECT_EQ(SurveySettings::Read(db()).botonBack, c.read) << (c.stored ? c.stored : "NULL");
    }
}

TEST_F(SurveyParameters, KeysWithoutRowsReadAsNotSet) {
    // One key of each kind is removed: a flag, a text and a number. They must read as false, empty
    // and 0.
    Run("DELETE FROM encdatributo WHERE descripcion IN ('progreso', 'nombrearchivo', 'endid')");
    // A flag that is present and on shows that missing neighbours do not stop the remaining rows
    // from being read.
    Run("UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'filtroip'");
    const SurveySettings read = SurveySettings::Read(db());
    EXPECT_FALSE(read.progreso);
    EXPECT_EQ(read.nombreArchivo, "");
    EXPECT_EQ(read.endid, 0);
    EXPECT_TRUE(read.filtroIp);
}

TEST_F(SurveyParameters, WritersStoreTheirRowsAndTheReaderReturnsThem) {
    // Both times are whole seconds, the precision of the stored form "2010-03-05 14:30:00", so
    // nothing is lost in the comparison.
    const QDateTime from(QDate(2010, 3, 5), QTime(14, 30, 0));
    const QDateTime to(QDate(2010, 12, 31), QTime(23, 59, 59));
    const struct {
        const char* name;
        std::function<int(Encuestas&)> write;
        Entries rows;  // key -> stored text
        Entries read;  // key -> what the record reads, where it differs from the stored text
    } cases[] = {
        {"filter",
         [&](Encuestas& e) {
             // The argument order differs from the row order: the flags are address, cookie, date,
             // and the first text belongs to filtroerrorcookieip while the last belongs to
             // filtroerrorfecha. The apostrophe in "it's" would break a statement that pasted the
             // text in unescaped.
             return e.ActualizarFiltro(true, false, true, "Go away, it's closed", from, to, "Not now");
         },
         {{"filtroip", "True"},
          {"filtrocookie", "False"},
          {"filtrofecha", "True"},
          {"fechadesde", "2010-03-05 14:30:00"},
          {"fechahasta", "2010-12-31 23:59:59"},
          {"filtroerrorfecha", "Not now"},
          {"filtroerrorcookieip", "Go away, it's closed"}},
         {}},
        {"progress", [](Encuestas& e) { return e.ActualizarProgreso(true); }, {{"progreso", "True"}}, {}},
        {"file name",
         [](Encuestas& e) { return e.ActualizarNombreArchivo("Don't.php"); },
         {{"nombrearchivo", "Don't.php"}},
         {}},
        {"encodings",
         [](Encuestas& e) { return e.ActualizarEncodings(true, 7); },
         {{"usarencoding", "True"}, {"endid", "7"}},
         {}},
        {"point values",
         [](Encuestas& e) { return e.ActualizarTipoCuestionario(true); },
         {{"cuestionario", "True"}},
         {}},
        {"numbering",
         [](Encuestas& e) { return e.ActualizarPreguntasEnumeradas(true); },
         {{"preguntasenumeradas", "True"}},
         {}},
        {"continue later",
         [](Encuestas& e) { return e.ActualizarContinuarEncuesta(true); },
         {{"continuarencuesta", "True"}},
         {}},
        {"invitation",
         [](Encuestas& e) {
             // The last text goes to filtrocontinuesurveydespues, a key without a row in a new
             // survey, so this case covers an insert alongside the updates. Its accented letter
             // checks that text outside ASCII survives storage.
             return e.ActualizarTipoInvitacion(true, "Code:", "Invited only", "Wrong code",
                                               "Don't come twice", QString::fromUtf8("À bientôt"));
         },
         {{"invitacion", "True"},
          {"filtromensajeantescampo", "Code:"},
          {"filtromensajeparainvitar", "Invited only"},
          {"filtroerrorlogininvitacion", "Wrong code"},
          {"filtroerrorcontestoinvitacion", "Don't come twice"},
          {"filtrocontinuesurveydespues", QString::fromUtf8("À bientôt")}},
         {}},
        {"back button",
         [](Encuestas& e) { return e.ActualizarBotonBack(true); },
         {{"botonback", "True"}},
         {}},
        {"control texts",
         [](Encuestas& e) {
             // This replaces the "Don't.php" left by the file name case, as all cases work on one
             // document.
             return EncuestasTestAccess::ActualizarTextosControles(e, "s.php", "Next", "Needed");
         },
         {{"nombrearchivo", "s.php"}, {"botonsiguiente", "Next"}, {"valorrequerido", "Needed"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new Encuestas but the same database, so earlier writes remain. Each
        // case therefore checks only its own rows.
        Encuestas survey(db());
        // The result 1 means success and is no row count: the filter writer returns it after
        // storing seven rows.
        ASSERT_EQ(c.write(survey), 1);
        const QMap<QString, QString> read = Read();
        for (const auto& [key, value] : c.rows) {
            EXPECT_EQ(Stored(key), value) << key.toStdString();
            // A writer that inserted where it should update would leave two rows for the key,
            // which a look at one stored value could miss.
            EXPECT_EQ(CountRows("encdatributo", QString("descripcion = '%1'").arg(key)), 1)
                << key.toStdString();
            // A flag reads as on or off; the texts no reader asks for are not read.
            const QString expected = value == "True" ? "true" : value == "False" ? "false" : value;
            if (key != "botonsiguiente" && key != "valorrequerido") {
                EXPECT_EQ(read.value(key, "NOT READ"), expected) << key.toStdString();
            }
        }
    }
}

TEST_F(SurveyParameters, AScriptFileNameThatIsNoSingleSafePhpFileIsNotStored) {
    Encuestas survey(db());
    // The names fail in different ways: empty, blank, a path upwards, a path downwards, a leading
    // dot, another extension, a space and a question mark. An apostrophe is allowed, as
    // "Don't.php" is accepted in the test above.
    for (const char* name : {"", "   ", "../survey.php", "dir/survey.php", ".survey.php", "survey.html",
                             "my survey.php", "a?b.php"}) {
        EXPECT_EQ(survey.ActualizarNombreArchivo(name), Encuestas::kNombreArchivoNoValido) << name;
        // The other two texts are acceptable here, yet a refused name must keep them from being
        // stored as well.
        EXPECT_EQ(EncuestasTestAccess::ActualizarTextosControles(survey, name, "Next", "Needed"),
                  Encuestas::kNombreArchivoNoValido)
            << name;
    }
    // After sixteen refused calls, two for each of the eight names, the new survey's values must
    // still stand.
    EXPECT_EQ(Stored("nombrearchivo"), "survey.php");
    EXPECT_EQ(Stored("botonsiguiente"), "Continue");
    EXPECT_TRUE(Encuestas::kmsgNombreArchivoNoValido().contains("\".php\""));
}

TEST_F(SurveyParameters, BackButtonAndContinueTextAreInsertedOnceThenUpdated) {
    Encuestas survey(db());
    ASSERT_EQ(survey.ActualizarBotonBack(true), 1);
    ASSERT_EQ(survey.ActualizarBotonBack(false), 1);
    // Comparing the whole result list checks value and row count at once: a second insert would
    // give two entries.
    EXPECT_EQ(Rows(*db(), "SELECT valor FROM encdatributo WHERE descripcion = 'botonback'"),
              QStringList{"False"});

    // Only the last argument changes between the two calls, so the row under test is the one that
    // must go from inserted to updated.
    ASSERT_EQ(survey.ActualizarTipoInvitacion(false, "a", "b", "c", "d", "first"), 1);
    ASSERT_EQ(survey.ActualizarTipoInvitacion(false, "a", "b", "c", "d", "second"), 1);
    EXPECT_EQ(Rows(*db(), "SELECT valor FROM encdatributo WHERE descripcion = 'filtrocontinuesurveydespues'"),
              QStringList{"second"});
    EXPECT_EQ(SurveySettings::Read(db()).filtroContinueSurveyDespues, "second");
}

TEST_F(SurveyParameters, FilterWithoutDatesStoresNull) {
    // A default QDateTime is invalid, which the writer takes as "no date" and stores as NULL
    // rather than as a text.
    ASSERT_EQ(Encuestas(db()).ActualizarFiltro(false, false, false, "", QDateTime(), QDateTime(), ""), 1);
    EXPECT_EQ(Stored("fechadesde"), "NULL");
    EXPECT_EQ(Stored("fechahasta"), "NULL");
    const SurveySettings read = SurveySettings::Read(db());
    // The record turns NULL into the same empty text a new survey gives, so its users need not
    // handle a separate case.
    EXPECT_EQ(read.fechaDesde, "");
    EXPECT_EQ(read.fechaHasta, "");
}

// A document that lost a row (or never had it) must not answer 1 for a value it did not keep.
TEST_F(SurveyParameters, MissingRowsAreInsertedByTheirWriter) {
    const struct {
        const char* table;
        const char* key;
        std::function<int(Encuestas&)> write;
        const char* stored;
    } cases[] = {
        {"encdatributo", "cuestionario", [](Encuestas& e) { return e.ActualizarTipoCuestionario(true); },
         "True"},
        {"encdatributo", "fechadesde",
         [](Encuestas& e) {
             // Only the start date is valid, so the row that was deleted is the one that gets a
             // date text.
             return e.ActualizarFiltro(false, false, false, "", QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)),
                                       QDateTime(), "");
         },
         "2011-01-02 03:04:05"},
        {"encdatributo", "fechaultimaactualizacion",
         [](Encuestas& e) {
             const QDateTime now(QDate(2012, 6, 7), QTime(8, 9, 10));
             return e.ActualizarFechaUltimaSincronizacion(&now);
         },
         "2012-06-07 08:09:10"},
        {"htmdatributos", "phpendofline",
         [](Encuestas& e) { return e.ActualizarParametrosPHP("1", "Windows"); }, "Windows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // With the row gone, a plain UPDATE matches nothing and still succeeds in SQL. The writer
        // has to notice this and insert, or the value would be lost behind a result of 1.
        Run(QString("DELETE FROM %1 WHERE descripcion = '%2'").arg(c.table, c.key));
        Encuestas survey(db());
        ASSERT_EQ(c.write(survey), 1);
        EXPECT_EQ(Rows(*db(), QString("SELECT valor FROM %1 WHERE descripcion = '%2'").arg(c.table, c.key)),
                  QStringList{c.stored});
    }
}

TEST_F(SurveyParameters, RefusedStatementUndoesTheWholeWriterAndNothingElse) {
    Encuestas survey(db());
    ASSERT_EQ(survey.ActualizarProgreso(true), 1);  // unsaved work from before
    // The trigger refuses just the fechadesde row, so the writer's other statements can succeed.
    // In SQLite, ABORT undoes only the failing statement and leaves the transaction open, so
    // taking back the rest is the writer's task. Being TEMP, the trigger belongs to the connection
    // and is not saved in the document.
    Run("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON encdatributo WHEN old.descripcion = 'fechadesde' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    try {
        // The three flags are all on, unlike the stored values, so any that slipped through would
        // show.
        survey.ActualizarFiltro(true, true, true, "x", QDateTime(QDate(2010, 3, 5), QTime()), QDateTime(),
                                "y");
        FAIL() << "no failure";
    } catch (const DBStructureException& failure) {
        EXPECT_TRUE(failure.Message().startsWith("c2m3q17: ")) << failure.Message().toStdString();
    }
    // The lower-case "false" is the new survey's own text. A writer would have left "True" or
    // "False", so an exact match proves that the old value is back.
    for (const char* key : {"filtroip", "filtrofecha", "filtrocookie"}) {
        EXPECT_EQ(Stored(key), "false") << key;
    }
    EXPECT_EQ(Stored("filtroerrorfecha"), "");
    // The undo must reach back to the start of the failed writer and no further: the earlier
    // progress change stays, and the surrounding transaction is still open.
    EXPECT_EQ(Stored("progreso"), "True");
    EXPECT_TRUE(db()->InTransaction());
    // The same object goes on working once the cause is gone.
    Run("DROP TRIGGER refuse");
    ASSERT_EQ(survey.ActualizarFiltro(true, false, false, "", QDateTime(), QDateTime(), ""), 1);
    EXPECT_EQ(Stored("filtroip"), "True");
}

TEST_F(SurveyParameters, LastDownloadTime) {
    Encuestas survey(db());
    EXPECT_EQ(survey.ObtenerFechaUltimaSincronizacion(nullptr), Encuestas::kSinFecha);
    EXPECT_EQ(survey.ActualizarFechaUltimaSincronizacion(nullptr), Encuestas::kSinFecha);
    const QDateTime invalid;
    // An invalid time is refused with the same code as a null pointer, and the next check shows
    // that the empty stored text was left alone.
    EXPECT_EQ(survey.ActualizarFechaUltimaSincronizacion(&invalid), Encuestas::kSinFecha);
    EXPECT_EQ(Stored("fechaultimaactualizacion"), "");

    // A recognisable value shows whether the reader touches its output when there is no time to
    // give.
    const QDateTime untouched(QDate(1999, 1, 1), QTime(1, 1, 1));
    QDateTime read = untouched;
    EXPECT_EQ(survey.ObtenerFechaUltimaSincronizacion(&read), Encuestas::kSinSincronizacion);
    EXPECT_EQ(read, untouched);

    // The 700 milliseconds are dropped on storing, so 14:30:00.700 reads back as 14:30:00.000.
    const QDateTime start(QDate(2010, 3, 5), QTime(14, 30, 0, 700));
    ASSERT_EQ(survey.ActualizarFechaUltimaSincronizacion(&start), 1);
    EXPECT_EQ(Stored("fechaultimaactualizacion"), "2010-03-05 14:30:00");
    ASSERT_EQ(survey.ObtenerFechaUltimaSincronizacion(&read), 1);
    EXPECT_EQ(read, QDateTime(QDate(2010, 3, 5), QTime(14, 30, 0)));

    const struct {
        const char* stored;
        // A date without a time is accepted, while text that is no date gives the same result as a
        // survey never downloaded.
        int result;
    } texts[] = {{"2001-02-03", 1}, {"not a date", Encuestas::kSinSincronizacion}};
    for (const auto& t : texts) {
        Run(QString("UPDATE encdatributo SET valor = '%1' WHERE descripcion = 'fechaultimaactualizacion'")
                .arg(QLatin1String(t.stored)));
        // The reset on each pass lets the check after the loop speak for the last entry alone, so
        // the refused text must stay last in the table.
        read = untouched;
        EXPECT_EQ(survey.ObtenerFechaUltimaSincronizacion(&read), t.result) << t.stored;
    }
    EXPECT_EQ(read, untouched);
}

TEST_F(SurveyParameters, ReadersGivenNoDictionarySayWhyAndReadNothing) {
    Encuestas survey(db());
    EXPECT_EQ(survey.ObtenerParametrosHTMLTemplate(nullptr), -1);
    EXPECT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(nullptr), -1);
    // The survey gathers its messages, and this call turns them into the boxes examined below, so
    // it has to come before those checks.
    ShowMessages(survey.Messages());
    const QString start =
        "me estas pasando el diccionario en nil has el new por fuera  OBTENER DATOS ENCUESTA ";
    // Both readers give the same text. The extra parentheses keep the preprocessor from splitting
    // the braced list at its comma.
    EXPECT_EQ(scope.MessageTexts(), (QStringList{start + "HTML", start + "HTML"}));
    for (const MessageBoxRequest& box : scope.boxes().shown) {
        EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Stop);
        EXPECT_EQ(box.title, "Survey.ovs");
    }
}

// ---- Script settings and catalogues ----

TEST_F(SurveyParameters, PhpSettingsRoundTripAndMissingRows) {
    Encuestas survey(db());
    // The record is read anew on each call, so every check sees the rows as they are at that
    // moment.
    const auto read = [this] {
        const SurveySettings s = SurveySettings::Read(db());
        return QStringList{s.phpStored ? "stored" : "none", s.phpVersion, s.phpEndOfLine};
    };
    EXPECT_EQ(read(), (QStringList{"stored", "1", "UNIX"}));

    ASSERT_EQ(survey.ActualizarParametrosPHP("1", "Windows"), 1);
    EXPECT_EQ(Setting("htmdatributos", "phpendofline"), "Windows");
    EXPECT_EQ(read(), (QStringList{"stored", "1", "Windows"}));

    // Losing only the line ending leaves the settings counted as stored, with an empty
    // phpEndOfLine.
    Run("DELETE FROM htmdatributos WHERE descripcion = 'phpendofline'");
    EXPECT_EQ(read(), (QStringList{"stored", "1", ""}));

    // Once the version row is gone too, phpStored turns false and both texts are empty.
    Run("DELETE FROM htmdatributos WHERE descripcion = 'phpversion'");
    EXPECT_EQ(read(), (QStringList{"none", "", ""}));
}

TEST_F(SurveyParameters, CataloguesOfPhpVersionsAndEncodings) {
    Encuestas survey(db());
    // The leftover entries show how each catalogue treats lists that are not empty:
    // ObtenerVersionPHP replaces their content, while ObtenerTiposEncoding appends to it.
    QList<int> ids{99};
    QStringList names{"old"};
    ASSERT_EQ(survey.ObtenerVersionPHP(ids, names), 1);
    EXPECT_EQ(ids, QList<int>{1});
    EXPECT_EQ(names, QStringList{"410"});

    ids = {99};
    names = {"old"};
    ASSERT_EQ(survey.ObtenerTiposEncoding(ids, names), 1);
    // The 36 entries are the one leftover plus 35 encodings.
    ASSERT_EQ(ids.size(), 36);
    ASSERT_EQ(names.size(), 36);
    EXPECT_EQ(ids.first(), 99);
    EXPECT_EQ(names.first(), "old");
    // With the leftover at index 0, encoding ids 1 to 35 fall on the index of the same number.
    for (int i = 1; i <= 35; ++i) {
        EXPECT_EQ(ids.at(i), i);
    }
    EXPECT_EQ(names.at(1), "Unicode (UTF-8)");
    EXPECT_EQ(names.at(2), "Western (ISO-8859-1)");

    // Empty catalogues are answered differently: the PHP versions give -1 and cleared lists, the
    // encodings give 1 and leave the lists as they were.
    Run("DELETE FROM vercphp; DELETE FROM endctipos");
    ids = {99};
    names = {"old"};
    EXPECT_EQ(survey.ObtenerVersionPHP(ids, names), -1);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(names.isEmpty());
    ids = {99};
    names = {"old"};
    EXPECT_EQ(survey.ObtenerTiposEncoding(ids, names), 1);
    EXPECT_EQ(ids, QList<int>{99});
    EXPECT_EQ(names, QStringList{"old"});
}

TEST_F(SurveyParameters, StructureFingerprintIsReadOnEveryCall) {
    // One object serves the whole test, so a value cached at the first call would fail the later
    // checks. With no 'clave' row the result is an empty text.
    Encuestas survey(db());
    EXPECT_EQ(survey.ClaveMD5(), "");
    Run("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (9, 'clave', 'abc123')");
    EXPECT_EQ(survey.ClaveMD5(), "abc123");
    Run("UPDATE verdcontrol SET valor = 'def456' WHERE descripcion = 'clave'");
    EXPECT_EQ(survey.ClaveMD5(), "def456");
}

// A plain TEST is enough, as both conversions are static and need no document.
TEST(SurveyColours, TextsAndColours) {
    const struct {
        QColor color;
        const char* text;
    } cases[] = {
        {QColor(0, 0, 0), "0,0,0"},
        {QColor(255, 255, 255), "255,255,255"},
        {QColor(0, 0, 255), "0,0,255"},
        {QColor(12, 34, 56), "12,34,56"},
    };
    for (const auto& c : cases) {
        // The text is decimal with commas and no blanks, and each pair is checked in both
        // directions.
        EXPECT_EQ(Encuestas::DescomponerColor(c.color), c.text);
        EXPECT_EQ(EncuestasTestAccess::ComponerColor(c.text), c.color) << c.text;
    }
}

}  // namespace
