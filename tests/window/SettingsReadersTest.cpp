// Every reader of the survey's settings on one table of cases: the yes/no settings, the date
// limits and the server kind, in the forms the program writes and in forms a document from
// somebody else may bring (a date without a time, two kind rows among them), read in a survey
// window opened read-only and opened for writing. The windows' forms, the menus, the Statistics
// window, the filter menu, the detail columns, the two details reports, the question numbering
// (ovstool results too), the survey check, the generator and the agreement gate read each case
// alike.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "analysis/ColumnasDetalleDraft.h"
#include "analysis/FilterDraft.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/winEstadisticas.h"
#include "design/AnswerListChecks.h"
#include "design/DatabaseSettingsForm.h"
#include "design/SurveyCompiler.h"
#include "design/SurveySettingsForm.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveySettings.h"
#include "export/DetailsReader.h"
#include "export/InformeHtml.h"
#include "export/TextosExportar.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/MenuEnablingState.h"
#include "webgen/HTMLEngine.h"
#include "webgen/cEncuesta.h"
#include "window/widgets/winPrincipal.h"

// Stands outside the unnamed namespace, because a struct of this name inside it would be a
// different type. The counter restarts at 0 for each page asked for, and the reader below looks
// for the first question as "1) ".
struct HTMLEngineTestAccess {
    static QString Page(HTMLEngine& engine, int pagid) {
        int counter = 0;
        return engine.HTMLPage(pagid, 1, counter);
    }
};

namespace {

// A fixed moment is handed to the settings form as its opening time, so the text it shows for a
// missing limit can be predicted exactly.
const QDateTime kNow(QDate(2026, 12, 18), QTime(9, 30, 15));
// The text of the survey's first question. The readers look for it bare or with "1) " in front.
const QString kQuestion = QStringLiteral("Question number 1?");

// One row pairs what is stored with what the readers must make of it. For example, a stored end
// date of "2026-13-01 10:00:00" has no such month, so readTo is empty and counts as no limit.
struct Case {
    const char* what;
    const char* flag;  // stored for every yes/no setting; nullptr: NULL
    bool on;           // as every reader takes it
    const char* from;  // the date limits stored
    const char* to;
    const char* readFrom;  // as every reader takes them; empty: no limit
    const char* readTo;
    const char* kinds;  // the kind rows stored, a second one after "|"; "NULL" for NULL
    int kind;           // as every reader takes it; 0: no server
};

// The rules the rows pin down: a flag is on for the word true in any letter case, with blanks
// around it allowed, so " TRUE\n" is on while "1" and "yes" are off. A kind must be a plain
// number, so "2abc" and " 2" give 0. With two kind rows the first decides: "2|2abc" gives 2, and
// "2abc|3" gives 0 rather than falling through to 3. Where both limits are readable the start lies
// before the end, since the survey check is expected to accept the dates throughout.
const Case kCases[] = {
    {"the program's forms", "True", true, "2026-03-01 10:00:00", "2026-04-01 18:00:00", "2026-03-01 10:00:00",
     "2026-04-01 18:00:00", "2", 2},
    {"off", "False", false, "2026-03-01 10:00:00", "2026-04-01 18:00:00", "2026-03-01 10:00:00",
     "2026-04-01 18:00:00", "3", 3},
    {"letter case and blanks, dates without a time", " TRUE\n", true, " 2026-03-01 ", "2026-04-01",
     "2026-03-01", "2026-04-01", "8", 8},
    {"a number for a flag, no dates", "1", false, "tomorrow", "2026-13-01 10:00:00", "", "", "2abc", 0},
    {"a word for a flag, a kind with a blank", "yes", false, "", "", "", "", " 2", 0},
    {"lower case, a kind of no web survey", "true", true, "2026-05-01 00:00:00", "2026-05-01 00:00:01",
     "2026-05-01 00:00:00", "2026-05-01 00:00:01", "4", 4},
    {"NULL", nullptr, false, "", "", "", "", "NULL", 0},
    {"empty", "", false, "", "", "", "", "", 0},
    {"two kind rows", "True", true, "2026-03-01 10:00:00", "2026-04-01 18:00:00", "2026-03-01 10:00:00",
     "2026-04-01 18:00:00", "2|2abc", 2},
    {"two kind rows, the first naming none", "True", true, "2026-03-01 10:00:00", "2026-04-01 18:00:00",
     "2026-03-01 10:00:00", "2026-04-01 18:00:00", "2abc|3", 0},
    {"the catalogue's HTTP row", "False", false, "", "", "", "", "7", 0},
};

// A null pointer becomes the bare SQL word NULL, while an empty text becomes two quotes, which
// keeps the "NULL" and "empty" cases distinct in the database. Quotes inside a text are doubled so
// that it stays one literal.
QString Literal(const char* text) {
    return text == nullptr
               ? QStringLiteral("NULL")
               : QLatin1Char('\'') + QString::fromLatin1(text).replace('\'', "''") + QLatin1Char('\'');
}

// A limit as the window's controls show it: the date alone at its midnight, none as the moment
// the window opened.
QString Shown(const QString& limit) {
    if (limit.isEmpty()) {
        return kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Ten characters is a date without a time: "2026-03-01" becomes "2026-03-01 00:00:00", and a
    // longer limit passes unchanged.
    return limit.size() == 10 ? limit + QStringLiteral(" 00:00:00") : limit;
}

// A limit as the Statistics window writes it: the long date and time, "N/A" for none.
QString InWords(const QString& limit, bool filter) {
    // The date filter's own switch counts too. The "off" case stores two good limits, yet both are
    // expected as "N/A".
    if (limit.isEmpty() || !filter) {
        return QStringLiteral("N/A");
    }
    // Shown supplies the midnight for a date alone, so the split below finds a date in the first
    // ten characters and a time from the twelfth on.
    const QString full = Shown(limit);
    const QLocale locale;
    return locale.toString(QDate::fromString(full.left(10), QStringLiteral("yyyy-MM-dd")),
                           QLocale::LongFormat) +
           QLatin1Char(' ') +
           locale.toString(QTime::fromString(full.mid(11), QStringLiteral("HH:mm:ss")), QLocale::LongFormat);
}

QString YesNo(bool on) {
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// A round is Survey, then opening the file, then Read, whose lines are compared with Expected. The
// two lists are compared in order, so a line added to a reader needs its counterpart at the same
// place in Expected.
class SettingsReadersTest : public SurveyWindowTest {
  protected:
    // A survey with one question, an answering invitee, the filters' messages, and the case's
    // settings as a file from somebody else holds them.
    QString Survey(const Case& c, bool readOnly);
    // What each reader takes, as "reader: value" lines, in the window opened on the file.
    QStringList Read(winPrincipal* window);
    // Works from the table row alone and opens no database, so it cannot inherit a reader's
    // mistake.
    QStringList Expected(const Case& c) const;

  private:
    QStringList ReadForms(Database* db);
    QStringList ReadAnalysis(winPrincipal* window);
    QStringList ReadReports(Database* db);
    QStringList ReadNumbering(Database* db, const QString& path);
    QStringList ReadGenerator(Database* db);
    // Raised by Survey and used in the names of the survey and of the reports written for it, so a
    // round does not overwrite the files of the one before. Survey therefore has to run before the
    // readers.
    int cases_ = 0;
};

QString SettingsReadersTest::Survey(const Case& c, bool readOnly) {
    const QString path = MakeSurvey(QStringLiteral("Survey%1.ovs").arg(++cases_));
    LengthenFirstPage(path, 1);
    QString sql = QStringLiteral(
        "INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (1, 'a', '2024-03-01 09:00:00');"
        "INSERT INTO ovinvitations (sinid, username, email, susid) VALUES (1, 'Ann', 'ann@example.org', 1);"
        "UPDATE encdatributo SET valor = 'Closed.' WHERE descripcion IN ('filtroerrorfecha', "
        "'filtroerrorcookieip');");
    // Deleting first leaves exactly one row for the key, whether or not the new survey had one.
    // Both values go in through a single arg call, so a percent sign in the first could not be
    // taken for a place marker of the second.
    for (const QString& key : SurveySettings::FlagKeys()) {
        // A new survey has no row of some (the Back button's): each gets one.
        sql += QStringLiteral(
                   "DELETE FROM encdatributo WHERE descripcion = '%2';"
                   "INSERT INTO encdatributo (descripcion, valor) VALUES ('%2', %1);")
                   .arg(Literal(c.flag), key);
    }
    sql += QStringLiteral(
               "UPDATE encdatributo SET valor = %1 WHERE descripcion = 'fechadesde';"
               "UPDATE encdatributo SET valor = %2 WHERE descripcion = 'fechahasta';")
               .arg(Literal(c.from), Literal(c.to));
    // The part before the bar goes into the row the survey already has, and the part after it
    // becomes a second row. An empty text still splits into one empty part, so first() is valid
    // for the "empty" case.
    const QStringList kinds = QString::fromLatin1(c.kinds).split('|');
    const auto kind = [](const QString& k) { return k == "NULL" ? QStringLiteral("NULL") : "'" + k + "'"; };
    // Host and database names are filled in whatever the kind, so the cases differ by the kind row
    // and not by missing connection details. The percent signs before host, db and dsn are LIKE
    // wildcards; arg replaces only those followed by a digit.
    sql += QStringLiteral(
               "UPDATE bdddconexionoriginal SET valor = %1 WHERE atributo = 'databasetype';"
               "UPDATE bdddconexionoriginal SET valor = 'db.example.org' WHERE atributo LIKE '%host';"
               "UPDATE bdddconexionoriginal SET valor = 'answers' WHERE atributo LIKE '%db' OR "
               "atributo LIKE '%dsn' OR atributo = 'accesspath';")
               .arg(kind(kinds.first()));
    // Inserted after the update above, which would otherwise overwrite this row as well, as both
    // carry the same atributo.
    if (kinds.size() > 1) {
        sql +=
            QStringLiteral("INSERT INTO bdddconexionoriginal (atributo, valor) VALUES ('databasetype', %1);")
                .arg(kind(kinds.last()));
    }
    ExecuteOn(path, sql);
    // The write permission is taken away last, because the statements above still have to change
    // the file.
    if (readOnly) {
        EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    return path;
}

QStringList SettingsReadersTest::ReadForms(Database* db) {
    const SurveySettingsForm form = SurveySettingsForm::Load(db, kNow);
    // Load takes the engine by pointer, but the comparison uses the kind it returns.
    int engine = DatabaseSettingsForm::kMotorGuardado;
    DatabaseSettingsForm::Fields fields;
    const int kind = DatabaseSettingsForm::Load(db, &engine, QStringLiteral("Survey.ovs"), fields);
    MenuEnablingState menus;
    // Has to run before invitationOnly is read below. The menus line joins two separate readers:
    // the invitation flag from here and the points flag from AnswerListChecks.
    menus.LeerInvitaciones(db);
    return {
        "survey settings window: " + QStringList{OnOff(form.porInvitacion), OnOff(form.cuestionario),
                                                 OnOff(form.filtroFecha), OnOff(form.filtroIP),
                                                 OnOff(form.preguntasEnumeradas), OnOff(form.botonBack)}
                                         .join(' '),
        "survey settings window dates: " + SurveySettingsForm::SqlDateTime(form.fechaDesde) + " to " +
            SurveySettingsForm::SqlDateTime(form.fechaHasta),
        "database settings window: " + QString::number(kind),
        "menus: " + OnOff(menus.invitationOnly) + " " + OnOff(AnswerListChecks::EncuestaPorPuntos(db)),
    };
}

QStringList SettingsReadersTest::ReadAnalysis(winPrincipal* window) {
    winEstadisticas info(*window);
    // The labels of the seven rows that depend on the survey's settings. Other rows of the window
    // are passed over, so they do not affect the comparison.
    const QStringList settingRows{winEstadisticas::kPorInvitacion(),  winEstadisticas::kFiltradoPorFecha(),
                                  winEstadisticas::kInicioFiltro(),   winEstadisticas::kFinFiltro(),
                                  winEstadisticas::kFiltradoPorIP(),  winEstadisticas::kFiltradoPorCookie(),
                                  winEstadisticas::kValoresPuntajes()};
    QStringList statistics;
    for (int row = 0; row < info.lbEstadisticas()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = info.lbEstadisticas()->topLevelItem(row);
        if (settingRows.contains(item->text(0))) {
            statistics << item->text(0) + "=" + item->text(1);
        }
    }
    Database* db = window->DBLite();
    QStringList menu;
    for (const FilterMenuEntry& entry : FilterDraft::MenuTipos(db)) {
        // Two entries are tied to settings, points and invitation data; the rest of the menu is
        // ignored. With the flags off, the joined text is expected to be empty.
        if (entry.texto == FilterDraft::kPuntaje() || entry.texto == FilterDraft::kInvitationData()) {
            menu << entry.texto;
        }
    }
    QStringList columns;
    // A row that is listed but cannot be ticked counts as not offered, so both the text and
    // tickable are tested.
    for (const ColumnasDetalleDraft::Fila& fila : ColumnasDetalleDraft::Leer(db).filas) {
        if ((fila.texto == ColumnasDetalleDraft::kPuntos() ||
             fila.texto == ColumnasDetalleDraft::kNombreUsuario()) &&
            fila.tickable) {
            columns << fila.texto;
        }
    }
    return {"statistics: " + statistics.join(" | "), "filter menu: " + menu.join(" | "),
            "detail columns: " + columns.join(" | ")};
}

QStringList SettingsReadersTest::ReadReports(Database* db) {
    DetailsReader reader(db, 0);
    InformeHtml::Opciones opciones;
    opciones.archivo = folder.file(QStringLiteral("details%1.html").arg(cases_));
    InformeHtml html(db, opciones);
    // The report is started for respondent 1, whom Survey added with an invitation, before that
    // respondent's header is asked for.
    html.EmpezarDetalle({1});
    QStringList header;
    for (const QString& line : html.EncabezadoDetalle(1)) {
        // Just the first word of a matching line is kept, which drops the respondent's own values.
        // Expected cuts the labels in the same way, so the two sides agree even where a label has
        // several words.
        if (line.startsWith(TextosExportar::kTotal()) || line.startsWith(TextosExportar::kNombre())) {
            header << line.section(' ', 0, 0);
        }
    }
    return {"details report (PDF): " + OnOff(reader.Encuesta().cuestionario) + " " +
                OnOff(reader.Encuesta().invitacion),
            "details report (HTML): " + header.join(" | ")};
}

QStringList SettingsReadersTest::ReadNumbering(Database* db, const QString& path) {
    QList<int> pages;
    Paginas(db).ObtenerPaginasID(pages);
    QList<int> preids;
    Preguntas(db).ObtenerPreguntaID(pages.first(), preids);
    // The tool runs as a separate process on the file the window has open, so it reads the stored
    // settings for itself. The comparison takes the first line of its output, from after the first
    // colon and blank.
    const ProgramRun results = RunProgram(OvstoolPath(), {"results", path});
    EXPECT_EQ(results.exitCode, 0) << results.err.toStdString();
    const QString report = folder.file(QStringLiteral("report%1.html").arg(cases_));
    const ProgramRun exported = RunProgram(OvstoolPath(), {"export", "html", path, report});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QString html = QString::fromUtf8(FileBytes(report));
    // Checks that the question is in the report at all. Without this, a report lacking the
    // question would look the same as one with numbering off.
    EXPECT_TRUE(html.contains(kQuestion));
    return {"numbering (HTML report): " + QString(html.contains("1) " + kQuestion) ? "1) " : "") + kQuestion,
            "numbering (outline): " + Preguntas(db).ObtenerPregunta(preids.first(), true),
            "numbering (results view): " + ResultadosPregunta::CargarPregunta(db, preids.first()).Pregunta,
            "numbering (ovstool results): " + results.out.section('\n', 0, 0).section(": ", 1)};
}

QStringList SettingsReadersTest::ReadGenerator(Database* db) {
    cEncuesta generator(db);
    QList<int> codes;
    QStringList lines;
    // The survey check is read through its messages: a missing server by the compiler's own
    // constant, wrongly ordered dates by a piece of the sentence. Both are negated below, so "on"
    // means that no complaint was made.
    SurveyCompiler(db).Compile(codes, lines);
    const bool noServer = lines.join('\n').contains(SurveyCompiler::kResultadoScriptNoHayConexionesCreadas());
    const bool datesWrong = lines.join('\n').contains(QStringLiteral("is more recent than"));
    QList<int> pages;
    Paginas(db).ObtenerPaginasID(pages);
    HTMLEngine engine(db);
    // Numbering is read twice, once as the generator's flag and once from the page really made.
    // That is why Expected repeats the word seven times here and six times for the settings
    // window.
    const bool numbered = HTMLEngineTestAccess::Page(engine, pages.first()).contains("1) " + kQuestion);
    // The generator's dates are compared in the form it returns them, not as the window shows
    // them: a date alone stays "2026-03-01", and no limit stays empty. For the agreement gate, the
    // first line of the destination text is taken, which should be the kind's number.
    return {
        "generator: " + QStringList{OnOff(generator.FiltroInvitaciones()), OnOff(generator.Cuestionario()),
                                    OnOff(generator.FiltroFecha()), OnOff(generator.FiltroIp()),
                                    OnOff(generator.PreguntasEnumeradas()), OnOff(generator.BotonBack()),
                                    OnOff(numbered)}
                            .join(' '),
        "generator dates: " + generator.FiltroFechaDesde() + " to " + generator.FiltroFechaHasta(),
        "generator server: " + QString::number(generator.DatabaseType()),
        "survey check: " + QStringLiteral("server %1, dates %2").arg(OnOff(!noServer), OnOff(!datesWrong)),
        "agreement gate: " + AgreedDestinations::Current(db, AgreedDestinations::Destination::AnswerServer)
                                 .section('\n', 0, 0),
    };
}

QStringList SettingsReadersTest::Read(winPrincipal* window) {
    Database* db = window->DBLite();
    // This order is the order of the lines in Expected.
    return ReadForms(db) + ReadAnalysis(window) + ReadReports(db) +
           ReadNumbering(db, window->ArchivoSurvey()) + ReadGenerator(db);
}

QStringList SettingsReadersTest::Expected(const Case& c) const {
    const QString on = OnOff(c.on);
    const QString from = QString::fromLatin1(c.readFrom);
    const QString to = QString::fromLatin1(c.readTo);
    // The survey's first question is the one read, so the prefix is "1) " or nothing.
    const QString number = c.on ? QStringLiteral("1) ") : QString();
    const QString kind = QString::number(c.kind);
    // Traced for the row "2abc|3": the kind is 0, so the settings window and the generator show
    // "0", the survey check says "server off", and the agreement gate is empty. Its flags are on,
    // so the words for them read "on" and the question starts with "1) ".
    return {
        "survey settings window: " + QStringList(6, on).join(' '),
        "survey settings window dates: " + Shown(from) + " to " + Shown(to),
        "database settings window: " + kind,
        "menus: " + on + " " + on,
        "statistics: " + QStringList{"Survey by Invitation=" + YesNo(c.on), "Filter by Date=" + YesNo(c.on),
                                     "Filter Start Date=" + InWords(from, c.on),
                                     "Filter End Date=" + InWords(to, c.on),
                                     "Filter by IP Address=" + YesNo(c.on), "Filter by Cookie=" + YesNo(c.on),
                                     "Point Values=" + YesNo(c.on)}
                             .join(" | "),
        "filter menu: " +
            (c.on ? FilterDraft::kPuntaje() + " | " + FilterDraft::kInvitationData() : QString()),
        "detail columns: " +
            (c.on ? ColumnasDetalleDraft::kPuntos() + " | " + ColumnasDetalleDraft::kNombreUsuario()
                  : QString()),
        "details report (PDF): " + on + " " + on,
        "details report (HTML): " + (c.on ? TextosExportar::kTotal().section(' ', 0, 0) + " | " +
                                                TextosExportar::kNombre().section(' ', 0, 0)
                                          : QString()),
        "numbering (HTML report): " + number + kQuestion,
        "numbering (outline): " + number + kQuestion,
        "numbering (results view): " + number + kQuestion,
        "numbering (ovstool results): " + number + kQuestion,
        "generator: " + QStringList(7, on).join(' '),
        "generator dates: " + from + " to " + to,
        "generator server: " + kind,
        "survey check: " + QStringLiteral("server %1, dates on").arg(OnOff(c.kind != 0)),
        "agreement gate: " + (c.kind == 0 ? QString() : kind),
    };
}

TEST_F(SettingsReadersTest, EveryReaderTakesEachStoredFormAlikeReadOnlyAndOpenedForWriting) {
    // The program's named text pieces, of which the generator makes the pages.
    const QString store = folder.file("data/Orvenda Survey Framework");
    // QFile::copy refuses to overwrite, so a store left at this path has to go first.
    QFile::remove(store);
    ASSERT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
    for (const Case& c : kCases) {
        // Each mode gets a survey file of its own, so nothing done to the writable one can reach
        // the read-only one. The first case makes Survey1.ovs for reading and Survey2.ovs for
        // writing.
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (readOnly ? ", read-only" : ", opened for writing"));
            winPrincipal* window = Open(Survey(c, readOnly));
            ASSERT_NE(window, nullptr);
            // Confirms that the window really opened in the intended mode; otherwise both rounds
            // could be testing the same one.
            ASSERT_EQ(window->DBLite()->IsReadOnly(), readOnly);
            const auto preferences = ModFuncionesOV::PreferenciasVigentes();
            // Points and names are switched on in the preferences, so that their absence from a
            // details reader can be put down to the survey's settings. This is repeated in each
            // round, after the window has opened.
            preferences->AsignarValorVistaDetallePuntos(true);
            preferences->AsignarValorVistaDetalleNombre(true);
            EXPECT_EQ(Read(window), Expected(c));
            window->close();
            // Lets the event loop run so that the closed window can be deleted. The next line
            // insists that it is gone before another survey is opened, and the window pointer must
            // not be used from here on.
            QTest::qWait(10);
            ASSERT_EQ(Window(), nullptr);
            BoxTexts();
        }
    }
}

}  // namespace
