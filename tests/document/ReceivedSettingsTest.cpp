// The survey's settings as one record. A received document may hold a text the program never
// writes for a server kind, a flag or a date limit: read only, the generator, the windows' forms
// and the agreement gate all read it the same; opened for writing, the document takes the form
// they read, once; the last download's time reads as stored on any local clock. Each yes/no
// setting's key names its own field, and no other key is taken. And what the program's writers
// store, the record reads back.
#include <QDateTime>

#include <time.h>
#include <utility>

#include "common/platform/Exceptions.h"
#include "design/DatabaseSettingsForm.h"
#include "design/SurveyCompiler.h"
#include "design/SurveySettingsForm.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SettingsFixture.h"
#include "document/SurveyDocument.h"
#include "document/SurveySettings.h"
#include "webgen/cEncuesta.h"

namespace {

using AgreedDestinations::Destination;

class ReceivedSettings : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The sender's servers of every family, the MySQL one chosen last.
        ParametrosDataBase server(db());
        ASSERT_EQ(server.InsertarConexionPostgreOriginal("pg.sender.example", "pg", "pg-secret", "answers",
                                                         "", "ov"),
                  1);
        ASSERT_EQ(server.InsertarConexionSQLiteOriginal("/srv/sender/answers.sqlite"), 1);
        ASSERT_EQ(server.InsertarConexionMySQL41xOriginal("sender.example", "sender", "sender-secret",
                                                          "answers", "", "ov"),
                  1);
        window->Guardar();
    }

    // The file as the sender left it: the statement run with nothing of the program's open.
    void Brought(const QString& sql) {
        window.reset();
        ASSERT_NO_FATAL_FAILURE(ExecuteOn(path, sql));
    }
    // The file read without being opened for writing: nothing puts it in order first.
    std::unique_ptr<Database> ReadOnly() {
        auto connection = std::make_unique<Database>();
        EXPECT_TRUE(connection->Connect(path, Database::OpenMode::ReadOnly));
        return connection;
    }
    void OpenForWriting() { window = std::make_unique<FakeWindow>(path); }
};

struct KindCase {
    const char* stored;
    int kind;  // 0: no server
    const char* afterOpening;
};

TEST_F(ReceivedSettings, AServerKindIsOneNumberToEveryReaderOrNoServer) {
    const KindCase cases[] = {
        {"2", 2, "2"},      {"3", 3, "3"},     {"8", 8, "8"},     {"2abc", 0, "NULL"}, {"2.0", 0, "NULL"},
        {"2e0", 0, "NULL"}, {"3x", 0, "NULL"}, {" 2", 0, "NULL"}, {"2 ", 0, "NULL"},   {"02", 0, "NULL"},
        {"+3", 0, "NULL"},  {"7", 0, "NULL"},  {"99", 0, "NULL"}, {"", 0, ""},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string("stored kind \"") + c.stored + '"');
        Brought(QStringLiteral("UPDATE bdddconexionoriginal SET valor = '%1' WHERE atributo = 'databasetype'")
                    .arg(QLatin1String(c.stored)));
        {
            const auto ro = ReadOnly();
            const SurveySettings record = SurveySettings::Read(ro.get());
            EXPECT_EQ(record.serverKind == nullptr ? 0 : record.serverKind->number, c.kind);
            cEncuesta generator(ro.get());
            EXPECT_EQ(generator.DatabaseType(), c.kind);
            EXPECT_EQ(generator.MySQLPassword(), c.kind == 2 ? "sender-secret" : "");
            EXPECT_EQ(generator.PostgreSQLPassword(), c.kind == 3 ? "pg-secret" : "");
            int engine = DatabaseSettingsForm::kMotorGuardado;
            DatabaseSettingsForm::Fields fields;
            EXPECT_EQ(DatabaseSettingsForm::Load(ro.get(), &engine, "Survey.ovs", fields), c.kind);
            // The gate has nothing to judge exactly when the generator has no server to publish.
            EXPECT_EQ(AgreedDestinations::Current(ro.get(), Destination::AnswerServer).isEmpty(),
                      c.kind == 0);
            EXPECT_EQ(AgreedDestinations::ServerShown(ro.get()).contains("MySQL server sender.example"),
                      c.kind == 2);
        }
        OpenForWriting();
        EXPECT_EQ(Setting("bdddconexionoriginal", "databasetype", "atributo"), c.afterOpening);
        EXPECT_EQ(cEncuesta(db()).DatabaseType(), c.kind);
    }
}

// The kind table has no key: a document may hold two kind rows. The first is the kind for the
// read-only road and the writing road alike; opened for writing, the others go.
TEST_F(ReceivedSettings, OfTwoKindRowsTheFirstDecidesForEveryReaderAndTheOtherGoes) {
    const struct {
        const char* first;  // nullptr: NULL
        const char* second;
        int kind;
        const char* afterOpening;
    } cases[] = {
        {"2", "2abc", 2, "2"}, {"2abc", "3", 0, "NULL"}, {nullptr, "2", 0, "NULL"},
        {"3", "2", 3, "3"},    {"8", "8", 8, "8"},       {"", "2", 0, ""},
    };
    const auto readers = [](Database* db) {
        int engine = DatabaseSettingsForm::kMotorGuardado;
        DatabaseSettingsForm::Fields fields;
        const SurveySettings record = SurveySettings::Read(db);
        return QList<int>{
            record.serverKind == nullptr ? 0 : record.serverKind->number, cEncuesta(db).DatabaseType(),
            DatabaseSettingsForm::Load(db, &engine, "Survey.ovs", fields),
            AgreedDestinations::Current(db, Destination::AnswerServer).section('\n', 0, 0).toInt()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first ? c.first : "NULL") + " then " + c.second);
        Brought(
            QStringLiteral("UPDATE bdddconexionoriginal SET valor = %1 WHERE atributo = 'databasetype'; "
                           "INSERT INTO bdddconexionoriginal (atributo, valor) VALUES ('databasetype', '%2')")
                .arg(c.first ? QStringLiteral("'%1'").arg(QLatin1String(c.first)) : QStringLiteral("NULL"),
                     QLatin1String(c.second)));
        {
            const auto ro = ReadOnly();
            EXPECT_EQ(readers(ro.get()), QList<int>(4, c.kind));
            EXPECT_EQ(
                Scalar(*ro, "SELECT count(*) FROM bdddconexionoriginal WHERE atributo = 'databasetype'"),
                "2");
        }
        OpenForWriting();
        EXPECT_EQ(readers(db()), QList<int>(4, c.kind));
        EXPECT_EQ(Rows(*db(),
                       "SELECT ifnull(valor, 'NULL') FROM bdddconexionoriginal WHERE atributo = "
                       "'databasetype'"),
                  QStringList{c.afterOpening});
        // What the mend did is kept with the next save; the rest of the document is as it was.
        window->Guardar();
        window.reset();
        Database saved;
        ASSERT_TRUE(saved.Connect(path, Database::OpenMode::ReadWrite));
        EXPECT_EQ(SurveyDocument::NormalizeSettings(&saved), 0);
        EXPECT_EQ(Scalar(saved, "SELECT count(*) FROM bdddconexionoriginal"), "23");
    }
}

struct FlagCase {
    const char* stored;
    bool on;
    const char* afterOpening;
};

TEST_F(ReceivedSettings, AFlagIsOnOrOffAlikeForTheWindowAndTheGenerator) {
    const FlagCase cases[] = {
        {"True", true, "True"},      {"False", false, "False"}, {"false", false, "false"},
        {"TRUE", true, "TRUE"},      {" True", true, "True"},   {"True\n", true, "True"},
        {" false ", false, "False"}, {"1", false, "False"},     {"yes", false, "False"},
        {"on", false, "False"},      {"0", false, "False"},     {"", false, ""},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::string("stored flag \"") + c.stored + '"');
        Brought(QStringLiteral("UPDATE encdatributo SET valor = '%1' WHERE descripcion IN ('invitacion', "
                               "'filtroip', 'filtrocookie', 'filtrofecha')")
                    .arg(QLatin1String(c.stored)));
        {
            const auto ro = ReadOnly();
            cEncuesta generator(ro.get());
            const SurveySettingsForm form = SurveySettingsForm::Load(ro.get(), QDateTime::currentDateTime());
            EXPECT_EQ(generator.FiltroInvitaciones(), c.on);
            EXPECT_EQ(form.porInvitacion, c.on);
            EXPECT_EQ(generator.FiltroIp(), c.on);
            EXPECT_EQ(form.filtroIP, c.on);
            EXPECT_EQ(generator.FiltroCookie(), c.on);
            EXPECT_EQ(form.filtroCookie, c.on);
            EXPECT_EQ(generator.FiltroFecha(), c.on);
            EXPECT_EQ(form.filtroFecha, c.on);
        }
        OpenForWriting();
        EXPECT_EQ(Setting("encdatributo", "invitacion"), c.afterOpening);
        EXPECT_EQ(Setting("encdatributo", "filtroip"), c.afterOpening);
        EXPECT_EQ(cEncuesta(db()).FiltroInvitaciones(), c.on);
    }
}

struct DateCase {
    const char* stored;
    const char* read;  // the limit every reader takes, empty for none
    const char* afterOpening;
};

TEST_F(ReceivedSettings, ADateLimitIsADateOrNoLimitAlike) {
    const DateCase cases[] = {
        {"2026-03-01 10:00:00", "2026-03-01 10:00:00", "2026-03-01 10:00:00"},
        {"2026-03-01", "2026-03-01", "2026-03-01"},
        {" 2026-03-01 10:00:00 ", "2026-03-01 10:00:00", "2026-03-01 10:00:00"},
        {"tomorrow", "", "NULL"},
        {"2026-13-01 10:00:00", "", "NULL"},
        {"2026-03-01' . phpinfo() . '", "", "NULL"},
        {"", "", ""},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string("stored date \"") + c.stored + '"');
        QString stored = QString::fromLatin1(c.stored);
        Brought(QStringLiteral("UPDATE encdatributo SET valor = '%1' WHERE descripcion = 'fechadesde'")
                    .arg(stored.replace('\'', "''")));
        {
            const auto ro = ReadOnly();
            EXPECT_EQ(cEncuesta(ro.get()).FiltroFechaDesde(), c.read);
            const SurveySettingsForm form = SurveySettingsForm::Load(ro.get(), now);
            if (*c.read == '\0') {
                EXPECT_EQ(form.fechaDesde.date(), now.date());
            } else {
                EXPECT_EQ(SurveySettingsForm::SqlDateTime(form.fechaDesde).left(qstrlen(c.read)), c.read);
            }
        }
        OpenForWriting();
        EXPECT_EQ(Setting("encdatributo", "fechadesde"), c.afterOpening);
    }
}

// The local clock of this process, for the lifetime of the object.
class LocalClock {
  public:
    explicit LocalClock(const char* zone) : earlier_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalClock() {
        if (had_) {
            qputenv("TZ", earlier_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    LocalClock(const LocalClock&) = delete;
    LocalClock& operator=(const LocalClock&) = delete;

  private:
    QByteArray earlier_;
    bool had_;
};

// The limits are readings of the web server's clock: a limit that this computer's clock skips
// (the hour it puts forward in spring) or passes twice reads, stays and compares as stored.
TEST_F(ReceivedSettings, ADateLimitInTheLocalClocksSummerTimeChangeIsKeptAndCompared) {
    const struct {
        const char* zone;
        const char* from;
        const char* to;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29 02:30:00", "2026-03-29 03:10:00"},
        {"Europe/Berlin", "2026-03-29 01:59:59", "2026-03-29 02:00:00"},
        {"America/New_York", "2026-03-08 02:30:00", "2026-03-08 03:10:00"},
        {"America/New_York", "2026-03-08 01:10:00", "2026-03-08 02:59:59"},
        {"Europe/Berlin", "2026-10-25 02:30:00", "2026-10-25 02:45:00"},
    };
    const QString startAfterEnd = QStringLiteral("is more recent than the \"End\" date");
    const auto check = [&](Database* db) {
        QList<int> codes;
        QStringList lines;
        SurveyCompiler(db).Compile(codes, lines);
        return lines.join('\n');
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.from + " to " + c.to);
        const LocalClock clock(c.zone);
        Brought(
            QStringLiteral("UPDATE encdatributo SET valor = CASE descripcion WHEN 'fechadesde' THEN '%1' "
                           "WHEN 'fechahasta' THEN '%2' WHEN 'filtrofecha' THEN 'True' ELSE 'Closed.' END "
                           "WHERE descripcion IN ('fechadesde', 'fechahasta', 'filtrofecha', "
                           "'filtroerrorfecha')")
                .arg(QLatin1String(c.from), QLatin1String(c.to)));
        {
            const auto ro = ReadOnly();
            const SurveySettings record = SurveySettings::Read(ro.get());
            EXPECT_EQ(record.fechaDesde, c.from);
            EXPECT_EQ(record.fechaHasta, c.to);
            EXPECT_EQ(cEncuesta(ro.get()).FiltroFechaDesde(), c.from);
            EXPECT_EQ(cEncuesta(ro.get()).FiltroFechaHasta(), c.to);
            const SurveySettingsForm form = SurveySettingsForm::Load(ro.get(), QDateTime::currentDateTime());
            EXPECT_EQ(SurveySettingsForm::SqlDateTime(form.fechaDesde), c.from);
            EXPECT_EQ(SurveySettingsForm::SqlDateTime(form.fechaHasta), c.to);
            EXPECT_NE(form.Check().check, 2) << "the start reads as later than the end";
            EXPECT_FALSE(check(ro.get()).contains(startAfterEnd));
        }
        OpenForWriting();
        EXPECT_EQ(Setting("encdatributo", "fechadesde"), c.from);
        // The window's OK with nothing changed stores what it showed.
        const SurveySettingsForm form = SurveySettingsForm::Load(db(), QDateTime::currentDateTime());
        ASSERT_EQ(form.Save(db()).Text(), "");
        EXPECT_EQ(Setting("encdatributo", "fechadesde"), c.from);
        EXPECT_EQ(Setting("encdatributo", "fechahasta"), c.to);
        EXPECT_FALSE(check(db()).contains(startAfterEnd));
    }
    // Limits the other way round are told, on any clock.
    const LocalClock clock("Europe/Berlin");
    Brought(
        "UPDATE encdatributo SET valor = CASE descripcion WHEN 'fechadesde' THEN '2026-03-29 02:30:00' "
        "ELSE '2026-03-29 02:10:00' END WHERE descripcion IN ('fechadesde', 'fechahasta')");
    OpenForWriting();
    EXPECT_TRUE(check(db()).contains(startAfterEnd));
    EXPECT_EQ(SurveySettingsForm::Load(db(), QDateTime::currentDateTime()).Check().check, 2);
}

// The start of the last download is a reading of this computer's clock, read as the limits are:
// one that falls in the hour the local clock skips, or passes twice, reads as it was stored.
TEST_F(ReceivedSettings, TheLastDownloadsTimeReadsAsStoredOnAnyLocalClock) {
    const struct {
        const char* zone;
        const char* stored;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29 02:30:00"},
        {"America/New_York", "2026-03-08 02:15:00"},
        {"Europe/Berlin", "2026-10-25 02:30:00"},
        {"UTC", "2026-01-02 03:04:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stored);
        const LocalClock clock(c.zone);
        Brought(QStringLiteral("DELETE FROM encdatributo WHERE descripcion = 'fechaultimaactualizacion';"
                               "INSERT INTO encdatributo (descripcion, valor) VALUES "
                               "('fechaultimaactualizacion', ' %1 ')")
                    .arg(QLatin1String(c.stored)));
        const auto ro = ReadOnly();
        EXPECT_EQ(SurveySettings::Read(ro.get()).fechaUltimaActualizacion, c.stored);
        QDateTime read;
        ASSERT_EQ(Encuestas(ro.get()).ObtenerFechaUltimaSincronizacion(&read), 1);
        EXPECT_EQ(read.toString("yyyy-MM-dd HH:mm:ss"), c.stored);
        EXPECT_EQ(read, SurveySettings::DateOf(c.stored));
    }
}

// Each yes/no setting's key names its own field, set and read alone; a key of no yes/no setting
// is refused rather than answered for another.
TEST(SurveySettingsFlags, EachKeyNamesItsOwnFieldAndNoOtherKeyIsTaken) {
    const QList<std::pair<const char*, bool SurveySettings::*>> fields = {
        {"filtroip", &SurveySettings::filtroIp},
        {"filtrocookie", &SurveySettings::filtroCookie},
        {"filtrofecha", &SurveySettings::filtroFecha},
        {"progreso", &SurveySettings::progreso},
        {"usarencoding", &SurveySettings::usarEncoding},
        {"invitacion", &SurveySettings::invitacion},
        {"cuestionario", &SurveySettings::cuestionario},
        {"preguntasenumeradas", &SurveySettings::preguntasEnumeradas},
        {"continuarencuesta", &SurveySettings::continuarEncuesta},
        {"botonback", &SurveySettings::botonBack},
    };
    QStringList keys;
    for (const auto& [key, field] : fields) {
        keys << key;
        SurveySettings settings;
        settings.Flag(key) = true;
        SurveySettings expected;
        expected.*field = true;
        EXPECT_EQ(settings, expected) << key;
        EXPECT_TRUE(std::as_const(settings).Flag(key)) << key;
    }
    EXPECT_EQ(SurveySettings::FlagKeys(), keys);
    SurveySettings settings;
    for (const char* key : {"FiltroIp", "filtro", "", "nombrearchivo"}) {
        EXPECT_THROW(settings.Flag(key), KeyNotFoundException) << key;
        EXPECT_THROW(std::as_const(settings).Flag(key), KeyNotFoundException) << key;
    }
    EXPECT_EQ(settings, SurveySettings());
}

TEST_F(SettingsTest, WhatTheWritersStoreTheRecordReadsBack) {
    Encuestas survey(db());
    const QDateTime from(QDate(2026, 3, 1), QTime(10, 0));
    ASSERT_EQ(survey.ActualizarFiltro(true, false, true, "Once only", from, QDateTime(), "Not yet"), 1);
    ASSERT_EQ(survey.ActualizarProgreso(true), 1);
    ASSERT_EQ(survey.ActualizarTipoInvitacion(true, "Code", "Enter it", "Wrong", "Done", "Later"), 1);
    ASSERT_EQ(survey.ActualizarPreguntasEnumeradas(true), 1);
    ASSERT_EQ(survey.ActualizarBotonBack(true), 1);
    ParametrosDataBase server(db());
    ASSERT_EQ(server.InsertarConexionPostgreOriginal("db.example.org", "ana", "pw", "answers", "5433", "ov"),
              1);
    ASSERT_EQ(server.ActualizarURLHTTP(" https://survey.example.org/s.php "), 1);
    ASSERT_EQ(server.ActualizarUsernameHTTP("results"), 1);
    ASSERT_EQ(server.ActualizarPasswordHTTP("results-pw"), 1);
    ASSERT_EQ(InvitacionesParametros(db()).ActualizarURLovinvitations("https://survey.example.org/i.php",
                                                                      "invite", "invite-pw"),
              1);

    const SurveySettings record = SurveySettings::Read(db());
    EXPECT_TRUE(record.filtroIp);
    EXPECT_FALSE(record.filtroCookie);
    EXPECT_TRUE(record.filtroFecha);
    EXPECT_EQ(record.fechaDesde, "2026-03-01 10:00:00");
    EXPECT_EQ(record.fechaHasta, "");
    EXPECT_TRUE(record.progreso);
    EXPECT_TRUE(record.invitacion);
    EXPECT_FALSE(record.cuestionario);
    EXPECT_TRUE(record.preguntasEnumeradas);
    EXPECT_FALSE(record.continuarEncuesta);
    EXPECT_TRUE(record.botonBack);
    ASSERT_NE(record.serverKind, nullptr);
    EXPECT_EQ(record.serverKind->number, ServerKinds::kPostgreSql);
    EXPECT_EQ(record.server, (SurveySettings::Server{"db.example.org", "ana", "pw", "5433", "answers"}));
    EXPECT_EQ(record.tablePrefix, "ov");
    EXPECT_EQ(record.resultsUrl, "https://survey.example.org/s.php");
    EXPECT_EQ(record.resultsUser, "results");
    EXPECT_EQ(record.resultsPassword, "results-pw");
    EXPECT_EQ(record.invitationUrl, "https://survey.example.org/i.php");
    EXPECT_EQ(record.invitationUser, "invite");
    EXPECT_EQ(record.invitationPassword, "invite-pw");

    // Saved: all of it is in the program's form, which the opening leaves as it is.
    window->Guardar();
    window.reset();
    Database saved;
    ASSERT_TRUE(saved.Connect(path, Database::OpenMode::ReadWrite));
    EXPECT_EQ(SurveyDocument::NormalizeSettings(&saved), 0);
    EXPECT_EQ(SurveySettings::Read(&saved), record);
}

}  // namespace
