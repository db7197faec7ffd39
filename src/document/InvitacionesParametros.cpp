/*
 * Stores the invitation settings and the invitee list of a survey, and keeps two side lists about
 * the e-mails sent to invitees. Settings are key and value rows in invdparametros, and invitees
 * are rows in ovinvitations, where susid 0 marks someone who has not answered. The side lists,
 * ovrecordatorios and ovinvitacionesinciertas, are created by the first method that notes an
 * address in them, so the other methods check that the table is readable before touching it. Both
 * are keyed by the address trimmed and in lower case, and lookups must use that same form.
 * Reminders belong to a round: noting one opens it for that address, and closing the round keeps
 * the rows but marks them closed.
 */
#include "document/InvitacionesParametros.h"

#include <algorithm>

#include "common/platform/PlatformServices.h"
#include "common/sql/QueryHelpers.h"
#include "document/AgreedDestinations.h"

namespace {

const QString kMissingDictionaryHtml = QStringLiteral(
    "me estas pasando el diccionario en nil has el new por fuera  OBTENER DATOS ENCUESTA HTML");

}  // namespace

// ---- Invitation settings ---------------------------------------------------------------------

int InvitacionesParametros::ActualizarURLovinvitations(const QString& url, const QString& urlUser,
                                                       const QString& urlPass) {
    // Only the URL is required. An empty user or password is accepted and overwrites the stored
    // one.
    if (url.isEmpty()) {
        return -1;
    }
    // The entry is built before the writes and told Entered only after them, so an exception from
    // the change leaves this method without reaching Entered.
    AgreedDestinations::Entry entry(DBLite, AgreedDestinations::Destination::Invitations);
    AsOneChange([&] {
        WriteParameter("url", url, "c23m4q1");
        WriteParameter("urluser", urlUser, "c23m4q2");
        WriteParameter("urlpass", urlPass, "c23m4q3");
    });
    entry.Entered();
    return 1;
}

int InvitacionesParametros::ActualizarParametrosCorreo(const QString& emailFrom, const QString& emailSubject,
                                                       const QString& emailBody) {
    // All three texts must be filled before anything is written, so a refused call leaves the
    // stored sender, subject and body as they were. The test is for length zero: a text of spaces
    // counts as filled.
    if (emailFrom.isEmpty() || emailSubject.isEmpty() || emailBody.isEmpty()) {
        return -1;
    }
    AsOneChange([&] {
        WriteParameter("emailfrom", emailFrom, "c23m5q1");
        WriteParameter("emailsubject", emailSubject, "c23m5q2");
        WriteParameter("emailbody", emailBody, "c23m5q3");
    });
    return 1;
}

int InvitacionesParametros::ActualizarParametrosConexionInvitados(int tipo, const QString& host,
                                                                  const QString& user, const QString& pass,
                                                                  const QString& database,
                                                                  const QString& table, const QString& port,
                                                                  const QString& name, const QString& email,
                                                                  const QString& extra) {
    // The password, the port and the extra column are the optional ones. They are not tested here,
    // and an empty one is still written, replacing the earlier value. A tipo of 0 is refused even
    // when every text is given.
    if (tipo < 1 || host.isEmpty() || user.isEmpty() || database.isEmpty() || table.isEmpty() ||
        name.isEmpty() || email.isEmpty()) {
        return -1;
    }
    // The table comes before the port among the arguments but is written last.
    AsOneChange([&] {
        // The settings table takes text, so the number is stored in its decimal form: 2 becomes
        // "2".
        WriteParameter("tipobdid", QString::number(tipo), "c23m6q1");
        WriteParameter("host", host, "c23m6q2");
        WriteParameter("user", user, "c23m6q3");
        WriteParameter("pass", pass, "c23m6q4");
        WriteParameter("database", database, "c23m6q5");
        WriteParameter("port", port, "c23m6q6");
        WriteParameter("name", name, "c23m6q7");
        WriteParameter("email", email, "c23m6q8");
        WriteParameter("extra", extra, "c23m6q9");
        WriteParameter("table", table, "c23m6q10");
    });
    return 1;
}

// Changes one setting that already has a row; unlike WriteParameter's callers it takes the key
// from outside, so the key is checked against a fixed list first. The connection settings, such as
// "host" or "pass", are not on the list and give 0. Neither the URL nor the e-mail texts are
// tested for being empty on this path.
int InvitacionesParametros::ActualizarParametro(const QString& key, const QString& value) {
    static const QStringList keys{QStringLiteral("url"),          QStringLiteral("urluser"),
                                  QStringLiteral("urlpass"),      QStringLiteral("emailfrom"),
                                  QStringLiteral("emailsubject"), QStringLiteral("emailbody")};
    if (!keys.contains(key)) {
        return 0;
    }
    // A plain UPDATE adds no row, so a permitted key that was never stored also ends in 0.
    Ejecutar(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = ?"),
             QStringLiteral("c24m2q8"), {Text(value), key});
    // The count belongs to the last statement run on the connection, so no other write may come
    // between the UPDATE and this line. SQLite counts a matched row even if its value stays the
    // same: storing the same text again still gives 1.
    return DBLite->Changes() > 0 ? 1 : 0;
}

// The settings differ only in their descripcion, which serves as the key of the row. The
// conversion from Latin-1 is enough because the keys and codes passed here are plain ASCII
// literals.
void InvitacionesParametros::WriteParameter(const char* key, const QString& value, const char* code) {
    WriteKey(QStringLiteral("invdparametros"), QStringLiteral("descripcion"), QString::fromLatin1(key),
             Text(value), QString::fromLatin1(code));
}

// ---- Invitee list ----------------------------------------------------------------------------

int InvitacionesParametros::InsertarInvitado(const QString& username, const QString& email,
                                             const QString& extradata, const QString& invitationcode) {
    // Year first and zero-padded, so stored dates sort as text in order of time.
    const QString now = Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A new invitee starts with susid 0, the value that ObtenerInvitadosNoContestaron selects and
    // that ReadInvitee reports as respondio false. No search for an existing row with the same
    // address is made here; TieneInvitado answers that question.
    Ejecutar(
        QStringLiteral("INSERT INTO ovinvitations (sinid, invitationdate, invitationcode, username, email, "
                       "extradata, susid) VALUES (NULL, ?, ?, ?, ?, ?, 0)"),
        QStringLiteral("c23m8q1"), {now, Text(invitationcode), Text(username), Text(email), Text(extradata)});
    return 1;
}

int InvitacionesParametros::ObtenerInvitados(QList<int>& lista) {
    return ReadIds(lista, QStringLiteral("SELECT sinid FROM ovinvitations"));
}

// The result is -1 both when there are no invitees and when all of them have answered;
// HayInvitados tells the two apart. A row whose susid is NULL would not match, since NULL = 0 is
// not true in SQL.
int InvitacionesParametros::ObtenerInvitadosNoContestaron(QList<int>& lista) {
    return ReadIds(lista, QStringLiteral("SELECT sinid FROM ovinvitations WHERE susid = 0"));
}

// The list is emptied before the query, so after -1 it holds nothing from an earlier call. The
// selects passed in have no ORDER BY, so callers must not rely on the order of the ids.
int InvitacionesParametros::ReadIds(QList<int>& lista, const QString& select) {
    lista.clear();
    auto rows = Seleccionar(select, QStringLiteral("c23m10q1"));
    if (rows->EndOfFile() || !rows->HasField(QStringLiteral("sinid"))) {
        return -1;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        lista << rows->Field(QStringLiteral("sinid")).IntegerValue();
    }
    return 1;
}

int InvitacionesParametros::ObtenerDatosInvitado(int sinid, Diccionario* datos) {
    return ReadInvitee(sinid, datos, QStringLiteral("sinid"), QStringLiteral("c23m11q1"),
                       QStringLiteral("c23m11q2"));
}

int InvitacionesParametros::ObtenerDatosUsuario(int susid, Diccionario* datos) {
    return ReadInvitee(susid, datos, QStringLiteral("susid"), QStringLiteral("c23m11q3"),
                       QStringLiteral("c23m11q4"));
}

// Shared by the lookups by invitee id and by respondent id. The column name is put straight into
// the SQL, so it must stay a constant of the callers; the id is an int and can only add digits.
int InvitacionesParametros::ReadInvitee(int id, Diccionario* datos, const QString& column,
                                        const QString& countCode, const QString& selectCode) {
    // For the susid column this test is essential: 0 would match every invitee who has not
    // answered and return one of them as if it were a respondent.
    if (id <= 0) {
        return -1;
    }
    if (datos == nullptr) {
        TellMissingDictionary(kMissingDictionaryHtml);
        return -1;
    }
    // The count settles whether there is anything to read before the full row is fetched, so on -1
    // the dictionary has not been touched.
    auto rows = Seleccionar(
        QStringLiteral("SELECT count(*) As cuenta FROM ovinvitations WHERE %1 = %2").arg(column).arg(id),
        countCode);
    if (rows->EndOfFile() || !rows->HasField(QStringLiteral("cuenta")) ||
        rows->Field(QStringLiteral("cuenta")).IntegerValue() == 0) {
        return -1;
    }
    rows = Seleccionar(QStringLiteral("SELECT * FROM ovinvitations WHERE %1 = %2").arg(column).arg(id),
                       selectCode);
    if (rows->EndOfFile()) {
        return -1;
    }
    // Several invitees may carry one respondent id: the last row read stays.
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const int susid = rows->Field(QStringLiteral("susid")).IntegerValue();
        datos->insert(QStringLiteral("invitadoid"), rows->Field(QStringLiteral("sinid")).IntegerValue());
        datos->insert(QStringLiteral("fecha"), rows->Field(QStringLiteral("invitationdate")).StringValue());
        datos->insert(QStringLiteral("codigo"), TextOrNull(rows->Field(QStringLiteral("invitationcode"))));
        datos->insert(QStringLiteral("nombre"), TextOrNull(rows->Field(QStringLiteral("username"))));
        datos->insert(QStringLiteral("email"), TextOrNull(rows->Field(QStringLiteral("email"))));
        datos->insert(QStringLiteral("extradata"), TextOrNull(rows->Field(QStringLiteral("extradata"))));
        // Derived from susid, not stored: 0 gives false, 42 gives true.
        datos->insert(QStringLiteral("respondio"), susid != 0);
        datos->insert(QStringLiteral("susid"), susid);
    }
    return 1;
}

int InvitacionesParametros::BorrarTodosInvitados() {
    Ejecutar(QStringLiteral("DELETE FROM ovinvitations"), QStringLiteral("c23m9q1"));
    // Whoever is invited again afresh is reminded afresh.
    if (RecordatoriosLegibles()) {
        Ejecutar(QStringLiteral("DELETE FROM ovrecordatorios"), QStringLiteral("c23m9q2"));
    }
    return 1;
}

// False covers three cases: a blank address, an address that is not invited, and an invitee who
// has not answered. Trimming serves only the blank test; the queries receive the address with its
// spaces and case as given.
bool InvitacionesParametros::ObtenerInvitadoContestoONo(const QString& email) {
    if (email.trimmed().isEmpty()) {
        return false;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT count(*) As cuenta FROM ovinvitations WHERE email = ?"),
                            QStringLiteral("c23m12q1"), {Text(email)});
    if (rows->EndOfFile() || rows->Field(QStringLiteral("cuenta")).IntegerValue() == 0) {
        return false;
    }
    rows = Seleccionar(QStringLiteral("SELECT susid FROM ovinvitations WHERE email = ?"),
                       QStringLiteral("c23m12q2"), {Text(email)});
    return !rows->EndOfFile() && rows->Field(QStringLiteral("susid")).IntegerValue() != 0;
}

bool InvitacionesParametros::HayInvitados() {
    return QueryHelpers::Int64Of(DBLite, QStringLiteral("select count(*) as cuenta from ovinvitations"),
                                 QStringLiteral("c23m13q1")) >= 1;
}

// Tells whether a code is already in use by a different address. Case is ignored, so a row stored
// as "ANA" does not count against "ana". A row whose email is NULL is not counted either, because
// the comparison then yields NULL.
bool InvitacionesParametros::CodigoDeOtroInvitado(const QString& invitationcode, const QString& email) {
    return QueryHelpers::Int64Of(
               DBLite,
               QStringLiteral("SELECT count(*) FROM ovinvitations WHERE invitationcode = ? AND "
                              "lower(email) <> lower(?)"),
               QStringLiteral("c23m14q1"), {Text(invitationcode), Text(email)}) > 0;
}

// Spaces around the address and its case are ignored on both sides, so " Ana" finds a row stored
// as "ana".
bool InvitacionesParametros::TieneInvitado(const QString& email) {
    return QueryHelpers::Int64Of(DBLite,
                                 QStringLiteral("SELECT count(*) FROM ovinvitations WHERE "
                                                "lower(trim(email)) = lower(trim(?))"),
                                 QStringLiteral("c23m15q1"), {Text(email)}) > 0;
}

// ---- Reminders of the round ------------------------------------------------------------------

bool InvitacionesParametros::TablaLegible(const QString& table, const QStringList& columns,
                                          const QString& code) {
    // The table's name is one of the program's constants, never data.
    const QStringList present = QueryHelpers::TextColumn(
        DBLite, QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(table), code);
    // A missing table yields no column rows, hence the test for an empty list. Additional columns
    // do no harm, but each required name must be given in lower case, because the names read are
    // lowered. With email and fecha present and abierta absent, the reminder table is not
    // readable.
    return !present.isEmpty() && std::all_of(columns.cbegin(), columns.cend(),
                                             [&present](const QString& c) { return present.contains(c); });
}

// Leaves a table with the required columns and its rows alone. One that lacks any of them is
// dropped with everything in it and created again, so it may be used only for tables whose content
// can be lost.
void InvitacionesParametros::MakeOwnTable(const QString& table, const QStringList& columns,
                                          const QString& create, const QString& dropCode,
                                          const QString& createCode) {
    if (!TablaLegible(table, columns, createCode)) {
        // IF EXISTS is needed because a table that does not exist yet also fails the check and
        // comes through here.
        Ejecutar(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table), dropCode);
    }
    Ejecutar(create, createCode);
}

bool InvitacionesParametros::RecordatoriosLegibles() {
    // A table of that name in a layout of someone else's holds no reminder of this program.
    return TablaLegible(QStringLiteral("ovrecordatorios"),
                        {QStringLiteral("email"), QStringLiteral("fecha"), QStringLiteral("abierta")},
                        QStringLiteral("c23m16q6"));
}

// Gives only the addresses whose reminder is still open, in the trimmed lower-case form they were
// noted in. They come out of a hash, so their order is not fixed.
QStringList InvitacionesParametros::RecordadosEnRonda() {
    QStringList addresses;
    const QHash<QString, Recordatorio> reminders = Recordatorios();
    for (auto reminder = reminders.cbegin(); reminder != reminders.cend(); ++reminder) {
        if (reminder->enRonda) {
            addresses << reminder.key();
        }
    }
    return addresses;
}

// Returns closed reminders as well as open ones, each with its date; enRonda is true only when
// abierta is 1. Without a readable table the result is empty, the same as when no one was
// reminded.
QHash<QString, InvitacionesParametros::Recordatorio> InvitacionesParametros::Recordatorios() {
    QHash<QString, Recordatorio> reminders;
    if (!RecordatoriosLegibles()) {
        return reminders;
    }
    auto rows = Seleccionar(QStringLiteral("SELECT email, fecha, abierta FROM ovrecordatorios"),
                            QStringLiteral("c23m16q8"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        reminders.insert(rows->Field(QStringLiteral("email")).StringValue(),
                         {rows->Field(QStringLiteral("fecha")).StringValue(),
                          rows->Field(QStringLiteral("abierta")).IntegerValue() == 1});
    }
    return reminders;
}

void InvitacionesParametros::AnotarRecordatorio(const QString& email) {
    MakeOwnTable(
        QStringLiteral("ovrecordatorios"),
        {QStringLiteral("email"), QStringLiteral("fecha"), QStringLiteral("abierta")},
        QStringLiteral("CREATE TABLE IF NOT EXISTS ovrecordatorios(email text primary key, fecha text, "
                       "abierta integer)"),
        QStringLiteral("c23m16q7"), QStringLiteral("c23m16q3"));
    const QString now = Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The address is the primary key, so a second reminder replaces the first: one row remains,
    // with the newer date, and abierta goes back to 1 even if an earlier round had closed it.
    Ejecutar(
        QStringLiteral("INSERT OR REPLACE INTO ovrecordatorios (email, fecha, abierta) VALUES (?, ?, 1)"),
        QStringLiteral("c23m16q4"), {email.trimmed().toLower(), now});
}

// The rows stay, so Recordatorios still reports when each address was last reminded, while
// RecordadosEnRonda returns nothing until the next AnotarRecordatorio.
void InvitacionesParametros::CerrarRondaRecordatorios() {
    if (RecordatoriosLegibles()) {
        Ejecutar(QStringLiteral("UPDATE ovrecordatorios SET abierta = 0 WHERE abierta = 1"),
                 QStringLiteral("c23m16q5"));
    }
}

// ---- Invitations whose e-mail may not have gone -----------------------------------------------

bool InvitacionesParametros::InciertosLegibles() {
    return TablaLegible(QStringLiteral("ovinvitacionesinciertas"),
                        {QStringLiteral("email"), QStringLiteral("fecha")}, QStringLiteral("c23m17q1"));
}

// Noting the same address again keeps a single row and renews its date. The table is made here on
// first use, so the reading and removing methods need not create it.
void InvitacionesParametros::AnotarCorreoIncierto(const QString& email) {
    MakeOwnTable(QStringLiteral("ovinvitacionesinciertas"),
                 {QStringLiteral("email"), QStringLiteral("fecha")},
                 QStringLiteral("CREATE TABLE IF NOT EXISTS ovinvitacionesinciertas(email text primary key, "
                                "fecha text)"),
                 QStringLiteral("c23m17q2"), QStringLiteral("c23m17q3"));
    const QString now = Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Ejecutar(QStringLiteral("INSERT OR REPLACE INTO ovinvitacionesinciertas (email, fecha) VALUES (?, ?)"),
             QStringLiteral("c23m17q4"), {email.trimmed().toLower(), now});
}

// Must normalise the address as AnotarCorreoIncierto does, or the row would not be found. If the
// table is not there, there is nothing to remove.
void InvitacionesParametros::QuitarCorreoIncierto(const QString& email) {
    if (InciertosLegibles()) {
        Ejecutar(QStringLiteral("DELETE FROM ovinvitacionesinciertas WHERE email = ?"),
                 QStringLiteral("c23m17q5"), {email.trimmed().toLower()});
    }
}

void InvitacionesParametros::QuitarInciertosNoGuardados() {
    if (InciertosLegibles()) {
        // The NULL filter matters: with one NULL in the subquery, NOT IN would be true for no row
        // and nothing would be deleted. With "ana" and "eva" noted and only " Ana " invited, "eva"
        // goes and "ana" stays. When ovinvitations is empty, every noted address is removed.
        Ejecutar(QStringLiteral("DELETE FROM ovinvitacionesinciertas WHERE email NOT IN (SELECT "
                                "lower(trim(email)) FROM ovinvitations WHERE email IS NOT NULL)"),
                 QStringLiteral("c23m17q8"));
    }
}

bool InvitacionesParametros::CorreoIncierto(const QString& email) {
    // The check stands first so that the count is not run against a table that may not exist; an
    // unreadable table means no address is uncertain.
    return InciertosLegibles() &&
           QueryHelpers::Int64Of(
               DBLite, QStringLiteral("SELECT count(*) FROM ovinvitacionesinciertas WHERE email = ?"),
               QStringLiteral("c23m17q6"), {email.trimmed().toLower()}) > 0;
}

QStringList InvitacionesParametros::CorreosInciertos() {
    // An empty list stands both for a table not yet created and for one without rows.
    if (!InciertosLegibles()) {
        return {};
    }
    return QueryHelpers::TextColumn(DBLite, QStringLiteral("SELECT email FROM ovinvitacionesinciertas"),
                                    QStringLiteral("c23m17q7"));
}
