/*
 * Checks that cEncuesta gives the survey settings as the open document holds them, unsaved changes
 * included. Settings() writes the getters out as text lines, so that a reader first read before
 * the changes can be compared with one made after them. The other tests write rows directly to see
 * how odd, NULL and absent values read, and drop tables to see how a getter fails. A reader
 * queries a setting when first asked and then keeps it, so the moment of that first call decides
 * what it shows.
 */
#include <QDateTime>
#include <functional>

#include "common/platform/Exceptions.h"
#include "document/Encuestas.h"
#include "document/clsVersiones.h"
#include "webgen/SurveyFixture.h"
#include "webgen/cEncuesta.h"
#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"
#include "webgen/cRespuestas.h"

namespace {

using SurveySettingsReader = SurveyFixture;

// Every survey setting as one line "getter=value", in the order of the table of settings.
QStringList Settings(cEncuesta& e) {
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // The order matters to the tests: they compare whole lists, and one picks NombreArchivo by its
    // index, 7.
    return {
        "FiltroFechaDesde=" + e.FiltroFechaDesde(),
        "FiltroFechaHasta=" + e.FiltroFechaHasta(),
        "FiltroErrorFecha=" + e.FiltroErrorFecha(),
        "SurveyHash=" + e.SurveyHash(),
        "FiltroIp=" + flag(e.FiltroIp()),
        "FiltroCookie=" + flag(e.FiltroCookie()),
        "FiltroErrorCookieIP=" + e.FiltroErrorCookieIP(),
        "NombreArchivo=" + e.NombreArchivo(),
        "FiltroFecha=" + flag(e.FiltroFecha()),
        "FinDeLinea=" + e.FinDeLinea(),
        "HtmlNumerico=" + QString::number(e.HtmlNumerico()),
        "CualEncoding=" + QString::number(e.CualEncoding()),
        "FiltroInvitaciones=" + flag(e.FiltroInvitaciones()),
        "FiltroInvitacionesEtiquetaCodigo=" + e.FiltroInvitacionesEtiquetaCodigo(),
        "FiltroInvitacionesMensajeIngreseCodigo=" + e.FiltroInvitacionesMensajeIngreseCodigo(),
        "FiltroInvitacionesMensajeErrorCodigo=" + e.FiltroInvitacionesMensajeErrorCodigo(),
        "FiltroInvitacionesMensajeYaParticipo=" + e.FiltroInvitacionesMensajeYaParticipo(),
        "BarraProgreso=" + flag(e.BarraProgreso()),
        "Cuestionario=" + flag(e.Cuestionario()),
        "PreguntasEnumeradas=" + flag(e.PreguntasEnumeradas()),
        "ContinuarEncuesta=" + flag(e.ContinuarEncuesta()),
        "FiltroInvitacionesMensajeContinueDespues=" + e.FiltroInvitacionesMensajeContinueDespues(),
    };
}

}  // namespace

TEST_F(SurveySettingsReader, ANewSurveyThenEverySettingChangedAndNotSaved) {
    // Read here before anything changes, this reader holds the new survey's values for the rest of
    // the test.
    cEncuesta e(&db);
    EXPECT_EQ(Settings(e),
              (QStringList{
                  "FiltroFechaDesde=",
                  "FiltroFechaHasta=",
                  "FiltroErrorFecha=",
                  "SurveyHash=",
                  "FiltroIp=false",
                  "FiltroCookie=false",
                  "FiltroErrorCookieIP=",
                  "NombreArchivo=survey.php",
                  "FiltroFecha=false",
                  "FinDeLinea=UNIX",
                  "HtmlNumerico=1",
                  "CualEncoding=2",
                  "FiltroInvitaciones=false",
                  "FiltroInvitacionesEtiquetaCodigo=Invitation code:",
                  "FiltroInvitacionesMensajeIngreseCodigo=Welcome, this survey is by invitation only.",
                  "FiltroInvitacionesMensajeErrorCodigo=You wrote an invalid invitation code, please "
                  "try again.",
                  "FiltroInvitacionesMensajeYaParticipo=You already took this survey.",
                  "BarraProgreso=false",
                  "Cuestionario=false",
                  "PreguntasEnumeradas=false",
                  "ContinuarEncuesta=false",
                  "FiltroInvitacionesMensajeContinueDespues=",
              }));

    // Each setting gets a value unlike its default, so a getter that missed a change would show
    // the old one.
    Encuestas settings(&db);
    // Dates come back as year-month-day with padded times and seconds: 18:30 reads as 18:30:00 and
    // 9:05:07 as 09:05:07.
    settings.ActualizarFiltro(true, true, true, "Not again", QDateTime(QDate(2010, 5, 31), QTime(18, 30)),
                              QDateTime(QDate(2011, 1, 2), QTime(9, 5, 7)), "Closed now");
    settings.ActualizarNombreArchivo("poll.php");
    settings.ActualizarParametrosPHP("1", "Windows");
    // HtmlNumerico is the opposite of the flag stored here: true makes it 0, while a new survey
    // reads 1. The 25 comes back as CualEncoding.
    settings.ActualizarEncodings(true, 25);
    settings.ActualizarTipoInvitacion(true, "Code:", "Invited only", "Wrong code", "Done already",
                                      "Come back");
    settings.ActualizarProgreso(true);
    settings.ActualizarTipoCuestionario(true);
    settings.ActualizarPreguntasEnumeradas(true);
    settings.ActualizarContinuarEncuesta(true);
    ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
    // The key is read straight from its table, as an expected value that does not depend on the
    // reader. The length check rules out two empty texts matching.
    const QString hash = One("SELECT valor FROM verdcontrol WHERE descripcion = 'clave'");
    ASSERT_EQ(hash.size(), 10);

    // A reader keeps what it read first; one made now reads the changes, unsaved as they are.
    const QStringList before = Settings(e);
    // Uses the same connection as the writes, which is why it sees them before the commit.
    cEncuesta changed(&db);
    EXPECT_EQ(Settings(changed), (QStringList{
                                     "FiltroFechaDesde=2010-05-31 18:30:00",
                                     "FiltroFechaHasta=2011-01-02 09:05:07",
                                     "FiltroErrorFecha=Closed now",
                                     "SurveyHash=" + hash,
                                     "FiltroIp=true",
                                     "FiltroCookie=true",
                                     "FiltroErrorCookieIP=Not again",
                                     "NombreArchivo=poll.php",
                                     "FiltroFecha=true",
                                     "FinDeLinea=Windows",
                                     "HtmlNumerico=0",
                                     "CualEncoding=25",
                                     "FiltroInvitaciones=true",
                                     "FiltroInvitacionesEtiquetaCodigo=Code:",
                                     "FiltroInvitacionesMensajeIngreseCodigo=Invited only",
                                     "FiltroInvitacionesMensajeErrorCodigo=Wrong code",
                                     "FiltroInvitacionesMensajeYaParticipo=Done already",
                                     "BarraProgreso=true",
                                     "Cuestionario=true",
                                     "PreguntasEnumeradas=true",
                                     "ContinuarEncuesta=true",
                                     "FiltroInvitacionesMensajeContinueDespues=Come back",
                                 }));
    // Asked again after the new reader has read the changes. The next check pins one line to its
    // default, so the two lists cannot agree merely by both having changed.
    EXPECT_EQ(Settings(e), before);
    EXPECT_EQ(before.at(7), "NombreArchivo=survey.php");
    // All of it is still unsaved: the file itself holds the new survey's values.
    Database other;
    // A second connection sees only what is committed, unlike db, which is inside the document's
    // transaction.
    ASSERT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
    EXPECT_EQ(Scalar(other, "SELECT valor FROM encdatributo WHERE descripcion = 'nombrearchivo'"),
              "survey.php");
}

TEST_F(SurveySettingsReader, FlagsAreTrueOnlyForTheWordTrueInAnyCaseAsTheWindowReadsThem) {
    // A leading space is ignored and case does not count, but other ways of saying yes, such as 1,
    // read as false, as do NULL and an empty text.
    const struct {
        const char* stored;  // nullptr: NULL
        bool flag;
    } cases[] = {
        {"True", true}, {"true", true}, {"TRUE", true},  {"False", false}, {"false", false},
        {"yes", false}, {"1", false},   {" true", true}, {"", false},      {nullptr, false},
    };
    for (const auto& c : cases) {
        const QVariant value = c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant();
        // One update drives two getters: filtroip gives the flag as it stands, usarencoding the
        // reverse through HtmlNumerico.
        ASSERT_TRUE(db.Execute(
            "UPDATE encdatributo SET valor = ? WHERE descripcion IN ('filtroip', 'usarencoding')", {value}));
        cEncuesta e(&db);
        EXPECT_EQ(e.FiltroIp(), c.flag) << (c.stored ? c.stored : "NULL");
        EXPECT_EQ(e.HtmlNumerico(), c.flag ? 0 : 1) << (c.stored ? c.stored : "NULL");
    }
    // The key as the program writes it: a row under another spelling is no setting, to the window too.
    Sql("UPDATE encdatributo SET descripcion = 'FILTROIP', valor = 'True' WHERE descripcion = 'filtroip'");
    // Case counts in the key though not in the value: the True under FILTROIP is not found.
    EXPECT_FALSE(cEncuesta(&db).FiltroIp());
    // NULL reads as an empty text for a date and as 0 for a number; CualEncoding takes its number
    // from endid.
    Sql("UPDATE encdatributo SET valor = NULL WHERE descripcion IN ('fechadesde', 'endid')");
    EXPECT_EQ(cEncuesta(&db).FiltroFechaDesde(), "");
    EXPECT_EQ(cEncuesta(&db).CualEncoding(), 0);
    // A key without a row reads as not set.
    Sql("DELETE FROM encdatributo WHERE descripcion = 'progreso'");
    EXPECT_FALSE(cEncuesta(&db).BarraProgreso());
}

TEST_F(SurveySettingsReader, AFailedStatementRaisesTheReadersFailure) {
    // A null connection is refused by each of the four constructors, so the failure comes before
    // any getter can be called.
    EXPECT_EQ(FailureOf<RuntimeException>([] { cEncuesta e(nullptr); }), "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([] { cPaginas p(nullptr); }), "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([] { cPreguntas p(nullptr); }), "InvalidSQLiteParameter");
    EXPECT_EQ(FailureOf<RuntimeException>([] { cRespuestas r(nullptr); }), "InvalidSQLiteParameter");

    // Made before the tables go, as it reads nothing yet; the getters then run their own queries,
    // and each failure carries a hexadecimal name for the value asked for.
    cEncuesta e(&db);
    Sql("DROP TABLE encdatributo");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.FiltroIp(); }), "46696C74726F4970");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.BarraProgreso(); }), "70726F677265736F");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.FiltroFechaHasta(); }), "46696C74726F4861737461");
    // The hash lives in verdcontrol and the line ending in htmdatributos, so these tables are
    // dropped in turn to make their getters fail.
    Sql("DROP TABLE verdcontrol");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.SurveyHash(); }), "53757276657948617368");
    Sql("DROP TABLE htmdatributos");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.FinDeLinea(); }), "504850456E644F664C696E65");
}
