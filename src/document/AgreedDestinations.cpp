#include "document/AgreedDestinations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QSet>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "common/net/RequestChecks.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "common/text/HexCodecs.h"
#include "document/PrivateRecordFile.h"
#include "document/ServerKinds.h"
#include "document/SurveyAccessKeyStored.h"
#include "document/SurveyIdentity.h"
#include "document/SurveySettings.h"

namespace AgreedDestinations {

namespace {

// The records kept: far more than one author's surveys ever name; the oldest go first.
constexpr qsizetype kMostRecords = 20000;
const QByteArray kSaltMark = QByteArrayLiteral("salt ");

QByteArray KindWord(Destination which) {
    switch (which) {
        case Destination::Results:
            return QByteArrayLiteral("results");
        case Destination::Invitations:
            return QByteArrayLiteral("invitations");
        case Destination::AnswerServer:
            break;
    }
    return QByteArrayLiteral("answer-server");
}

// The record that the script at an address accepted a key: one for the results and the
// invitations alike, as they name the same script.
QByteArray ServedRecord(const QString& key, const QString& value) {
    return QByteArrayLiteral("served\n") + key.toUtf8() + '\n' + value.toUtf8();
}

QByteArray Record(Destination which, const QString& key, const QString& value) {
    return KindWord(which) + '\n' + key.toUtf8() + '\n' + value.toUtf8();
}

// What this run of the program agreed to, in memory, by the file it belongs to: a record the
// user's folder could not take still lets the run that was confirmed go on.
QMutex& MemoryLock() {
    static QMutex lock;
    return lock;
}
QSet<QByteArray>& Memory() {
    static QSet<QByteArray> agreed;
    return agreed;
}
QByteArray InMemory(const QByteArray& record) {
    return QCryptographicHash::hash(StoreFile().toUtf8() + '\n' + record, QCryptographicHash::Sha256);
}

struct Store {
    QByteArray salt;  // hexadecimal
    QList<QByteArray> digests;
};

// The store is a private record file: its salt would let anyone who reads it test a guessed
// address.
constexpr qint64 kLargestStore = 4 * 1024 * 1024;

Store ReadStore() {
    Store store;
    const QList<QByteArray> lines = PrivateRecordFile::Read(StoreFile(), kLargestStore).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(kSaltMark)) {
            store.salt = line.mid(kSaltMark.size()).trimmed();
        } else if (line.size() == 64) {
            store.digests << line;
        }
    }
    return store;
}

QByteArray Digest(const QByteArray& salt, const QByteArray& record) {
    return QMessageAuthenticationCode::hash(record, QByteArray::fromHex(salt), QCryptographicHash::Sha256)
        .toHex();
}

QByteArray NewSalt() {
    return gRutinasGlobales::RandomHex(32);
}

bool Stored(const QByteArray& record) {
    const Store store = ReadStore();
    return !store.salt.isEmpty() && store.digests.contains(Digest(store.salt, record));
}

void Keep(const QByteArray& record) {
    {
        QMutexLocker locker(&MemoryLock());
        Memory().insert(InMemory(record));
    }
    Store store = ReadStore();
    if (store.salt.isEmpty()) {
        store.salt = NewSalt();
        store.digests.clear();
    }
    const QByteArray digest = Digest(store.salt, record);
    if (store.digests.contains(digest)) {
        return;
    }
    store.digests << digest;
    if (store.digests.size() > kMostRecords) {
        store.digests.erase(store.digests.begin(), store.digests.end() - kMostRecords);
    }
    QByteArray bytes = kSaltMark + store.salt + '\n';
    for (const QByteArray& line : std::as_const(store.digests)) {
        bytes += line + '\n';
    }
    // A folder or disk that takes nothing costs the author a question the next time.
    PrivateRecordFile::Write(StoreFile(), bytes);
}

bool Known(const QByteArray& record) {
    {
        QMutexLocker locker(&MemoryLock());
        if (Memory().contains(InMemory(record))) {
            return true;
        }
    }
    return Stored(record);
}

struct Server {
    const ServerKinds::Kind* kind = nullptr;
    SurveySettings::Server values;
    // The host, and its port when one is set.
    QString Host() const {
        return values.host + (values.port.isEmpty() ? QString() : QLatin1Char(':') + values.port);
    }
};

// The server the generator publishes with: the survey's settings record, read as it reads them.
Server ReadServer(Database* db) {
    const SurveySettings settings = SurveySettings::Read(db);
    return {settings.serverKind, settings.server};
}

bool IsSqlite(const Server& server) {
    return server.kind != nullptr && server.kind->family == ServerKinds::Family::Sqlite;
}

// The server's address as the command line names it.
QString AddressOf(const Server& server) {
    if (server.kind == nullptr) {
        return {};
    }
    using ServerKinds::Family;
    switch (server.kind->family) {
        case Family::Sqlite:
            return server.values.database;
        case Family::MySql:
        case Family::PostgreSql:
            return server.Host() + QLatin1Char('/') + server.values.database;
        case Family::None:
            break;
    }
    // The kinds no web survey speaks name a data source or a file first among their values.
    return server.values.database;
}

}  // namespace

QString StoreFile() {
    return QDir(Platform::Paths().UserDataFolder()).filePath(QStringLiteral("Agreed Destinations"));
}

QString Current(Database* db, Destination which) {
    const SurveySettings settings = SurveySettings::Read(db);
    switch (which) {
        case Destination::Results:
            return settings.resultsUrl;
        case Destination::Invitations:
            return settings.invitationUrl;
        case Destination::AnswerServer:
            break;
    }
    if (settings.serverKind == nullptr) {
        return {};
    }
    // The kind and each of its values, the table prefix aside: the prefix sends nothing anywhere.
    QStringList lines{QString::number(settings.serverKind->number)};
    for (const auto& [key, field] : SurveySettings::ServerFields(*settings.serverKind)) {
        lines << key + QLatin1Char('=') + settings.server.*field;
    }
    return lines.join(QLatin1Char('\n'));
}

bool IsAgreed(Database* db, Destination which, const QString& value) {
    if (value.isEmpty()) {
        return true;
    }
    const QString key = SurveyAccessKey::Stored(db);
    if (Known(Record(which, key, value))) {
        return true;
    }
    // The results and the invitations go through the same survey script: an address the author
    // gave for one is the author's own for the other.
    switch (which) {
        case Destination::Results:
            return Known(Record(Destination::Invitations, key, value));
        case Destination::Invitations:
            return Known(Record(Destination::Results, key, value));
        case Destination::AnswerServer:
            break;
    }
    return false;
}

bool IsAgreed(Database* db, Destination which) {
    return IsAgreed(db, which, Current(db, which));
}

void Agree(Database* db, Destination which, const QString& value) {
    if (!value.isEmpty()) {
        Keep(Record(which, SurveyAccessKey::Stored(db), value));
    }
}

void Agree(Database* db, Destination which) {
    Agree(db, which, Current(db, which));
}

void CarryToNewKey(Database* db, const QString& earlierKey) {
    for (const Destination which :
         {Destination::Results, Destination::Invitations, Destination::AnswerServer}) {
        const QString value = Current(db, which);
        if (!value.isEmpty() && Known(Record(which, earlierKey, value))) {
            Agree(db, which, value);
        }
    }
}

void Served(Database* db, Destination which, const QString& value) {
    const QString key = SurveyAccessKey::Stored(db);
    // The answer server is no address; a survey without a key presents its structure fingerprint,
    // which every copy of it shares.
    if (which != Destination::AnswerServer && !value.isEmpty() && !key.isEmpty()) {
        Keep(ServedRecord(key, value));
    }
}

bool HasServed(Database* db, Destination which, const QString& value) {
    const QString key = SurveyAccessKey::Stored(db);
    return which != Destination::AnswerServer && !value.isEmpty() && !key.isEmpty() &&
           Known(ServedRecord(key, value));
}

QString OwnBeside(Database* db, Destination beside) {
    if (beside == Destination::AnswerServer) {
        return {};
    }
    const Destination other =
        beside == Destination::Results ? Destination::Invitations : Destination::Results;
    const QString there = Current(db, beside);
    const QString own = Current(db, other);
    if (own.isEmpty() || own == there || HasServed(db, beside, there)) {
        return {};
    }
    return HasServed(db, other, own) || IsAgreed(db, other, own) ? own : QString();
}

QString OwnBesideRequested(Database* db, Destination beside) {
    const RequestChecks::Address own = RequestChecks::CheckAddress(OwnBeside(db, beside));
    return own.Usable() ? RequestChecks::AsRequested(own.url) : QString();
}

Entry::Entry(Database* db, Destination which) : db_(db), which_(which), before_(Current(db, which)) {}

void Entry::Entered() {
    const QString after = Current(db_, which_);
    if (after != before_) {
        Agree(db_, which_, after);
    }
}

namespace {

// The file of the survey the document was saved from, as the questions show it, when the address
// is the one the copy came with from it and has not served this survey's key since; empty
// otherwise.
QString OriginFile(Database* db, Destination which, const QString& value) {
    if (which == Destination::AnswerServer || HasServed(db, which, value)) {
        return {};
    }
    const std::optional<SurveyIdentity::Origin> origin = SurveyIdentity::OriginOfAddress(db, value);
    return origin && !origin->file.isEmpty() ? RequestChecks::Visible(QDir::toNativeSeparators(origin->file))
                                             : QString();
}

}  // namespace

bool ConfirmIfNeeded(Database* db, Destination which, MessageBoxService& boxes, QObject* parent,
                     const QString& survey) {
    return ConfirmIfNeeded(db, which, Current(db, which), boxes, parent, survey);
}

bool ConfirmIfNeeded(Database* db, Destination which, const QString& value, MessageBoxService& boxes,
                     QObject* parent, const QString& survey) {
    // An address that can show one host and send to another is refused before anything is asked.
    if (which != Destination::AnswerServer) {
        if (const QString hidden = RequestChecks::AddressRefusal(value); !hidden.isEmpty()) {
            MessageBoxRequest refusal = ModMensajes::BuildRequest(hidden, ModMensajes::kStopIcon, survey);
            refusal.parent = parent;
            boxes.Show(refusal);
            return false;
        }
    }
    if (IsAgreed(db, which, value)) {
        return true;
    }
    QString text;
    QString button;
    // A copy keeps the first survey's addresses: said so where the copy's own is known, and where
    // the address is the one it came with from the survey it was saved from.
    const QString origin = OriginFile(db, which, value);
    switch (which) {
        case Destination::Results:
            text = origin.isEmpty() ? kPreguntaDescargar().arg(survey, AddressShown(value))
                                    : kPreguntaDescargarOrigen().arg(survey, AddressShown(value), origin);
            button = kpbDescargar();
            break;
        case Destination::Invitations:
            if (const QString own = value == Current(db, which) ? OwnBesideRequested(db, which) : QString();
                !own.isEmpty()) {
                text = kPreguntaInvitarCopia().arg(survey, AddressShown(value), own);
            } else if (!origin.isEmpty()) {
                text = kPreguntaInvitarOrigen().arg(survey, AddressShown(value), origin);
            } else {
                text = kPreguntaInvitar().arg(survey, AddressShown(value));
            }
            button = kpbEnviar();
            break;
        case Destination::AnswerServer:
            // A SQLite file has no password for the web survey's files to hold.
            text = (IsSqlite(ReadServer(db)) ? kPreguntaPublicarSQLite() : kPreguntaPublicar())
                       .arg(survey, ServerShown(db));
            button = kpbPublicar();
            break;
    }
    MessageBoxRequest request = ModMensajes::BuildRequest(text, ModMensajes::kCautionIcon, survey);
    request.parent = parent;
    // Going on sends the key, the invitees or the answers: the safe answer is the default.
    request.action = {button, true, false};
    request.alternate = {};
    request.cancel = {ModMensajes::kMsgBox2Cancel(), true, true};
    if (boxes.Show(request) != MessageBoxOutcome::Action) {
        return false;
    }
    Agree(db, which, value);
    return true;
}

QString AddressShown(const QString& address) {
    // Read as the download and the invitation runs read it before they send, and shown on one
    // line as they send it.
    const RequestChecks::Address checked = RequestChecks::CheckAddress(address);
    if (checked.fault == RequestChecks::AddressFault::Refused) {
        return RequestChecks::Visible(address) + QStringLiteral("\n\n") + checked.refusal;
    }
    const QUrl url = checked.Usable() ? checked.url : QUrl(address);
    const QString host = url.host(QUrl::EncodeUnicode);
    const QString shown = checked.Usable() ? RequestChecks::AsRequested(url) : address;
    if (host.isEmpty()) {
        return shown + QStringLiteral("\n\n") +
               LocalText("AgreedDestinations.kSinHost", "The address names no host to send to.");
    }
    const QString port = url.port() < 0 ? QString() : QLatin1Char(':') + QString::number(url.port());
    QString text = shown + QStringLiteral("\n\n") +
                   LocalText("AgreedDestinations.kHost", "The survey's access key goes to this host:") +
                   QLatin1Char('\n') + host + port;
    if (!url.userInfo().isEmpty()) {
        text += QStringLiteral("\n\n") +
                LocalText("AgreedDestinations.kConUsuario",
                          "Caution: the address holds a user name. The part before \"@\", \"%1\", is a user "
                          "name given to the host, not the host: the key goes to the host after \"@\", %2.")
                    .arg(url.userInfo(QUrl::FullyEncoded), host);
    }
    return text;
}

QString kPreguntaDescargar() {
    return LocalText(
        "AgreedDestinations.kPreguntaDescargar",
        "Download the results of \"%1\" from this address?\n\n%2\n\nEvery download sends the "
        "survey's access key there, and what the address answers becomes the survey's results. "
        "The address has not been entered or confirmed on this computer for the survey's key: it "
        "may have come with the survey file from somebody else. Download only if it is the "
        "address of your own survey.");
}

QString kPreguntaInvitar() {
    return LocalText(
        "AgreedDestinations.kPreguntaInvitar",
        "Send the invitations of \"%1\" through this address?\n\n%2\n\nThe run sends the "
        "survey's access key there, with the name, e-mail address and extra data of every "
        "person. The address has not been entered or confirmed on this computer for the "
        "survey's key: it may have come with the survey file from somebody else. Send only if it "
        "is the address of your own survey.");
}

QString kPreguntaInvitarCopia() {
    return LocalText(
        "AgreedDestinations.kPreguntaInvitarCopia",
        "Send the invitations of \"%1\" through this address?\n\n%2\n\nThis is where the survey this "
        "file was copied from is published: the address came with the file, and has not been entered or "
        "confirmed on this computer for this survey's access key. This survey's own address is %3 (its "
        "results come from there).\n\nThe run sends the survey's access key to the address, with the "
        "name, e-mail address and extra data of every person. Send only if it really is your own "
        "survey's address; otherwise choose Cancel and enter your survey's address in Invitations > "
        "Connection Setting.");
}

QString kPreguntaDescargarOrigen() {
    return LocalText(
        "AgreedDestinations.kPreguntaDescargarOrigen",
        "Download the results of \"%1\" from this address?\n\n%2\n\nThis is the address of the survey "
        "this file was saved from, %3: it came with the copy, and has not been entered or confirmed on "
        "this computer for this survey's access key. Every download sends the survey's access key there, "
        "and what the address answers becomes this survey's results.\n\nDownload only if this survey "
        "itself is published there; otherwise choose Cancel and enter this survey's own address in the "
        "Update Database window (Analysis > Database > Update).");
}

QString kPreguntaInvitarOrigen() {
    return LocalText(
        "AgreedDestinations.kPreguntaInvitarOrigen",
        "Send the invitations of \"%1\" through this address?\n\n%2\n\nThis is the address of the "
        "survey this file was saved from, %3: it came with the copy, and has not been entered or "
        "confirmed on this computer for this survey's access key. The run sends the survey's access key "
        "there, with the name, e-mail address and extra data of every person.\n\nSend only if this "
        "survey itself is published there; otherwise choose Cancel and enter this survey's own address "
        "in Invitations > Connection Setting.");
}

QString kPreguntaPublicar() {
    return LocalText(
        "AgreedDestinations.kPreguntaPublicar",
        "Publish \"%1\" with these database settings?\n\nThe web survey will store every answer "
        "on %2, and its files will hold the password of these settings.\n\nThe settings have not "
        "been entered or confirmed on this computer: they may have come with the survey file "
        "from somebody else. Publish only if this is your own database server; otherwise choose "
        "Cancel and set yours in Design > Database Settings.");
}

QString kPreguntaPublicarSQLite() {
    return LocalText(
        "AgreedDestinations.kPreguntaPublicarSQLite",
        "Publish \"%1\" with these database settings?\n\nThe web survey will store every answer "
        "in %2 on its web server.\n\nThe settings have not been entered or confirmed on this "
        "computer: they may have come with the survey file from somebody else. Publish only if "
        "this is where your own survey keeps its answers; otherwise choose Cancel and set yours in "
        "Design > Database Settings.");
}

QString kpbDescargar() {
    return LocalText("AgreedDestinations.kpbDescargar", "Download");
}

QString kpbEnviar() {
    return LocalText("AgreedDestinations.kpbEnviar", "Send");
}

QString kpbPublicar() {
    return LocalText("AgreedDestinations.kpbPublicar", "Publish");
}

QString ServerShown(Database* db) {
    const Server server = ReadServer(db);
    if (server.kind == nullptr) {
        return {};
    }
    // Each value on the question's one line, whatever it holds: a line break or a direction mark
    // in a stored host must not pass for the question's own words.
    using ServerKinds::Family;
    switch (server.kind->family) {
        case Family::Sqlite:
            return LocalText("AgreedDestinations.kServidorSQLite", "the SQLite file %1")
                .arg(RequestChecks::Visible(server.values.database));
        case Family::MySql:
        case Family::PostgreSql:
            return LocalText("AgreedDestinations.kServidorBaseDatos",
                             "the %1 server %2, database %3, user %4")
                .arg(server.kind->family == Family::MySql ? QStringLiteral("MySQL")
                                                          : QStringLiteral("PostgreSQL"),
                     RequestChecks::Visible(server.Host()), RequestChecks::Visible(server.values.database),
                     RequestChecks::Visible(server.values.user));
        case Family::None:
            break;
    }
    return LocalText("AgreedDestinations.kServidorOtro", "the data source %1")
        .arg(RequestChecks::Visible(AddressOf(server)));
}

QString ServerAddress(Database* db) {
    return AddressOf(ReadServer(db));
}

}  // namespace AgreedDestinations
