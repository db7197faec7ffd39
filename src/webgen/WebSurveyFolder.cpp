/*
 * Finds out whether writing a survey's web files into a folder would replace another survey's.
 * InFolder reads the class file there and FromClassFile takes the document mark, key digest and
 * store from its PHP text, while OfDocument builds the same record from the open document.
 * OtherSurvey compares the two and returns the question to ask, or the empty text when there is
 * nothing to ask; StartFolder relies on that answer. The patterns match the generated PHP to the
 * letter, so a change to that text must be made here too.
 */
#include "webgen/WebSurveyFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/net/RequestChecks.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/text/FolderFileNames.h"
#include "document/ServerKinds.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"
#include "webgen/PHPEngine.h"
#include "webgen/cEncuesta.h"

namespace WebSurveyFolder {

namespace {

// Far more than any class file the generator writes.
constexpr qint64 kLargestClassFile = 16 * 1024 * 1024;

// A PHP single-quoted literal as the generator writes its values (PHPEngine::PhpLiteral): only
// "\\" and "\'" are escapes.
const QString kLiteral = QStringLiteral(R"('((?:[^'\\]|\\.)*)')");

// Undoes just the two escapes of such a literal: it\'s becomes it's, while the backslash in
// C:\temp stays, as does a single one at the very end.
QString Unescaped(const QString& literal) {
    QString value;
    value.reserve(literal.size());
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('\\') && i + 1 < literal.size() &&
            (literal.at(i + 1) == QLatin1Char('\\') || literal.at(i + 1) == QLatin1Char('\''))) {
            ++i;
        }
        value += literal.at(i);
    }
    return value;
}

// The first value the pattern (with %1 for the literal) finds in the text, unescaped; empty when
// none.
QString Value(const QString& text, const QString& pattern) {
    // captured(1) below must be the literal, so a pattern may hold no capturing group of its own
    // before %1.
    const QRegularExpression expression(pattern.arg(kLiteral));
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() ? Unescaped(match.captured(1)) : QString();
}

// Tells the kind by the connection text in the PHP. A file with none of the three leaves the kind
// empty, which OtherSurvey does not count as a difference.
Store StoreOf(const QString& text) {
    Store store;
    if (text.contains(QLatin1String("'sqlite:'"))) {
        store.kind = QStringLiteral("SQLite");
        // Host, port, user and table stay empty, as OfDocument leaves them for SQLite; filling one
        // on one side only would make equal stores compare as different.
        store.database = Value(text, QStringLiteral(R"(\$file = %1;)"));
        return store;
    }
    if (text.contains(QLatin1String("'mysql:host='"))) {
        store.kind = QStringLiteral("MySQL");
    } else if (text.contains(QLatin1String("'pgsql:host='"))) {
        store.kind = QStringLiteral("PostgreSQL");
    } else {
        return store;
    }
    store.table = Value(text, QStringLiteral(R"(\$this->ControlTable = %1;)"));
    store.host = Value(text, QStringLiteral(R"(\$host = %1;)"));
    // The PHP drops the literal's first character with substr(..., 1), and mid(1) does the same:
    // x5432 gives 5432, and an empty literal stays empty.
    store.port = Value(text, QStringLiteral(R"(\$port = substr\(%1, 1\);)")).mid(1);
    store.database = Value(text, QStringLiteral(R"(\$name = %1;)"));
    store.user = Value(text, QStringLiteral(R"(OpenDatabase\(\$dsn, %1)"));
    return store;
}

// The database as the question shows it, each value on the question's one line.
QString StoreShown(const Store& store) {
    const auto visible = [](const QString& value) { return RequestChecks::Visible(value); };
    if (store.kind == QLatin1String("SQLite")) {
        return LocalText("WebSurveyFolder.kEnSQLite", "in the SQLite file %1").arg(visible(store.database));
    }
    if (store.kind.isEmpty()) {
        return LocalText("WebSurveyFolder.kBaseSinNombre",
                         "in a database named in no way this program reads");
    }
    // Gives "db:5432" with a port and plain "db" without one.
    const QString host = store.port.isEmpty() ? store.host : store.host + QLatin1Char(':') + store.port;
    // The kind goes in as it is, being one of the fixed words set in this namespace; the other
    // values come from a file or a document and pass through visible.
    return LocalText("WebSurveyFolder.kEnServidor",
                     "on the %1 server %2, database %3, user %4, control table %5")
        .arg(store.kind, visible(host), visible(store.database), visible(store.user), visible(store.table));
}

}  // namespace

std::optional<Survey> FromClassFile(const QString& text) {
    static const QRegularExpression key(QStringLiteral(R"(const SURVEY_KEY = '([0-9a-f]*)';)"));
    static const QRegularExpression document(QStringLiteral(R"(const SURVEY_DOCUMENT = '([0-9a-f]*)';)"));
    // Both the key constant and the class name are required. The key may be empty, since the
    // pattern accepts no digits at all.
    const QRegularExpressionMatch found = key.match(text);
    if (!found.hasMatch() || !text.contains(QLatin1String("class ZuzidarIvedud"))) {
        return std::nullopt;
    }
    // Without a SURVEY_DOCUMENT line captured(1) is empty, and the file still counts as a web
    // survey.
    return Survey{document.match(text).captured(1), found.captured(1), StoreOf(text)};
}

std::optional<Survey> InFolder(const QString& folder) {
    const QString file = QDir(QDir(folder).filePath(gFoldersFilesNames::kFolderName_Resources()))
                             .filePath(PHPEngine::kClassFileName());
    // Whatever else stands at the name (a link, a pipe, another user's file) is no web survey this
    // program wrote for this user, and is never waited on.
    const int fd = OwnFile::Open(file, O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = OwnFile::ReadWhole(fd, kLargestClassFile);
    ::close(fd);
    // The descriptor is already closed here, so neither way out leaves it open.
    if (!bytes) {
        return std::nullopt;
    }
    return FromClassFile(QString::fromUtf8(*bytes));
}

// Must name the kinds and fill the fields exactly as StoreOf does, as OtherSurvey compares the two
// stores as a whole.
Survey OfDocument(Database* db) {
    // The values the generator fills the class file with, read by the readers it reads them with.
    cEncuesta survey(db);
    Survey own;
    own.document = survey.SurveyDocument();
    own.keyDigest = SurveyAccessKey::Digest(survey.SurveyKey());
    switch (survey.ServerFamily()) {
        case ServerKinds::Family::Sqlite:
            own.store.kind = QStringLiteral("SQLite");
            own.store.database = survey.SQLiteDatabase();
            break;
        case ServerKinds::Family::MySql:
            // The braces fill Store by position: kind, host, port, database, user, control table.
            // All are texts, so two swapped values would still compile and make a survey's own
            // files look like another's.
            own.store = {QStringLiteral("MySQL"), survey.MySQLHostname(), survey.MySQLPortnumber(),
                         survey.MySQLDatabase(),  survey.MySQLUsername(), survey.MySQLTableControl()};
            break;
        case ServerKinds::Family::PostgreSql:
            own.store = {QStringLiteral("PostgreSQL"),  survey.PostgreSQLHostname(),
                         survey.PostgreSQLPortnumber(), survey.PostgreSQLDatabase(),
                         survey.PostgreSQLUsername(),   survey.PostgreSQLTableControl()};
            break;
        case ServerKinds::Family::None:
            break;
    }
    return own;
}

namespace {

// Adds the way out that suits the caller, set off by a blank line: a dialog's Cancel button or a
// command-line option.
QString Ended(const QString& words, Advice advice) {
    switch (advice) {
        case Advice::Question:
            return words + QStringLiteral("\n\n") + kElegirCancelar();
        case Advice::CommandLine:
            return words + QStringLiteral("\n\n") + kOpcionSobreOtraEncuesta();
        case Advice::None:
            break;
    }
    return words;
}

}  // namespace

// The checks run from the least proof to the most: files without a mark always raise a question,
// so do files with another document's mark, and only files with this document's own mark are
// judged by key and store.
QString OtherSurvey(Database* db, const QString& folder, Advice advice) {
    const std::optional<Survey> there = InFolder(folder);
    if (!there) {
        return {};
    }
    const Survey own = OfDocument(db);
    // This survey's files, also those Create Script wrote before it gave the survey a new key: the
    // document holds the key they answer to. A digest it merely holds proves nothing, as whoever
    // reads the files can copy theirs.
    const QString former = SurveyAccessKey::Digest(SurveyAccessKey::Former(db));
    // An empty digest in the file contradicts nothing and counts as this survey's key. For files
    // without a mark or of another document, the result only chooses the words of the question.
    const bool ownKey = there->keyDigest.isEmpty() || there->keyDigest == own.keyDigest ||
                        (!former.isEmpty() && there->keyDigest == former);
    // A database the file names in no way this reads is told, not taken for another.
    const bool ownStore = there->store.kind.isEmpty() || there->store == own.store;
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QString key = ownKey ? kClaveMisma() : kClaveOtra();
    // Files of an earlier version name their writer, if at all, as any other file can name it too:
    // whoever wrote them, the author decides.
    if (!SurveyIdentity::IsMark(there->document)) {
        // Asked even when key and store both match, since neither tells which document wrote the
        // files.
        return Ended(
            kPreguntaSinMarca().arg(shownFolder, key, StoreShown(there->store), StoreShown(own.store)),
            advice);
    }
    // Another document's files, whatever they answer to: a copy shares its first survey's key and
    // database until it is given its own.
    if (there->document != own.document) {
        // An empty answer means that no file is known for that mark, and the general words stand
        // in for its name.
        const QString file = SurveyIdentity::FileOf(db, there->document);
        const QString writer =
            file.isEmpty() ? kOtroDocumento()
                           : kDocumentoOrigen().arg(RequestChecks::Visible(QDir::toNativeSeparators(file)));
        // All five values go in with one arg call, so a "%3" in a path or a database name is not
        // taken for a place to fill.
        return Ended(kPreguntaOtroDocumento().arg(shownFolder, writer, key, StoreShown(there->store),
                                                  StoreShown(own.store)),
                     advice);
    }
    // The document is the same here, so a difference means that its settings or key changed. Files
    // written for MySQL raise the question once the survey stores in SQLite, even with the same
    // key.
    if (ownKey && ownStore) {
        return {};
    }
    return Ended(
        kPreguntaOtraEncuesta().arg(shownFolder, key, StoreShown(there->store), StoreShown(own.store)),
        advice);
}

QString StartFolder(Database* db, const QString& last) {
    // Only whether the answer is empty counts here; its words are not shown.
    if (last.isEmpty() || OtherSurvey(db, last).isEmpty()) {
        return last;
    }
    // Starts one level up, beside the other survey's folder: /home/a/web gives /home/a.
    return QFileInfo(last).absolutePath();
}

// %1 is the folder, %2 the writer, %3 the key's words, %4 the store the files name and %5 this
// survey's; a translation must keep these numbers.
QString kPreguntaOtroDocumento() {
    return LocalText(
        "WebSurveyFolder.kPreguntaOtroDocumento",
        "The folder %1 holds the web survey that %2 wrote. Its files answer to %3 and store the answers "
        "%4; this survey stores them %5.\n\nThis file is a survey of its own, whatever access key and "
        "database it shares with that one: writing its web survey there replaces that survey's files. "
        "Uploaded, the address that serves them would serve this survey instead, and with a new access "
        "key (New Key, which Create Script always gives a survey without respondents or invitees) that "
        "survey's downloads and invitations there would be refused.");
}

// Stands in the middle of "that %2 wrote", so the comma at its end closes the inserted clause and
// must stay.
QString kDocumentoOrigen() {
    return LocalText("WebSurveyFolder.kDocumentoOrigen",
                     "the survey file %1, from which this file was saved as a copy,");
}

QString kOtroDocumento() {
    return LocalText("WebSurveyFolder.kOtroDocumento",
                     "another survey file (a copy of this survey, or the survey it was copied from, say)");
}

// Has no writer to name, so the numbers differ from the question above: %2 is the key's words, %3
// the files' store and %4 this survey's. kPreguntaSinMarca counts in the same way.
QString kPreguntaOtraEncuesta() {
    return LocalText(
        "WebSurveyFolder.kPreguntaOtraEncuesta",
        "The folder %1 holds a web survey whose files answer to %2 and store the answers %3; this survey "
        "stores them %4.\n\nIf that is another survey (the one this file was copied from, say), writing "
        "this survey's web survey there replaces its files: uploaded, the address that serves them would "
        "serve this survey instead, and that survey could no longer download its results or send its "
        "invitations.");
}

QString kPreguntaSinMarca() {
    return LocalText(
        "WebSurveyFolder.kPreguntaSinMarca",
        "The folder %1 holds a web survey that an earlier version of this program wrote. Its files answer "
        "to %2 and store the answers %3; this survey stores them %4.\n\nNothing in those files proves "
        "which survey file wrote them: what they name of it, any other file can carry as well. If they are "
        "another survey's (the one this file was copied from, or one whose files somebody copied into a "
        "survey file they sent you, say), writing this survey's web survey there replaces them: uploaded, "
        "the address that serves them would serve this survey instead, and that survey could no longer "
        "download its results or send its invitations. If this file wrote them, replace them: the files "
        "written then name this file in a way no other file can copy.");
}

QString kElegirCancelar() {
    return LocalText("WebSurveyFolder.kElegirCancelar",
                     "Choose Cancel and pick this survey's own folder, or a new one, unless you mean to "
                     "replace those files.");
}

QString kOpcionSobreOtraEncuesta() {
    return LocalText("WebSurveyFolder.kOpcionSobreOtraEncuesta",
                     "Give this survey's own folder, or a new one, unless you mean to replace those files: "
                     "then name --over-other-survey.");
}

// Completes "files answer to ..." in the three questions, as kClaveMisma does, so both must remain
// phrases that fit there.
QString kClaveOtra() {
    return LocalText("WebSurveyFolder.kClaveOtra", "another access key than this survey's");
}

QString kClaveMisma() {
    return LocalText("WebSurveyFolder.kClaveMisma", "this survey's access key");
}

QString kpbReemplazar() {
    return LocalText("WebSurveyFolder.kpbReemplazar", "Replace");
}

}  // namespace WebSurveyFolder
