// SurveyIdentity: which survey document a file is, whatever settings it shares with another. A
// Save As copy starts with everything of the survey it was saved from, its access key and its
// database included, so neither tells the two apart; the web survey a document writes names the
// document instead (the class file's SURVEY_DOCUMENT), and a run into a folder that another
// document wrote asks first. What the folder shows must not let anyone who reads it make another
// document pass for its writer: the document keeps a secret of its own (128 bits from the
// system's cryptographic source, row "surveysecret" of verdcontrol, beside the access key) and
// the files show only a one-way value of it, its mark. Every document made gets a secret of its
// own: a new survey, one made from a template, a Save As copy. A document of an earlier version,
// which has none, gets one when a web survey first names it, in the document's open transaction,
// saved before any file names it. The earlier versions named the document by an id that the files
// showed as it was kept (row "surveyid"): that id proves nothing, and nothing reads it.
//
// What a Save As copy was saved from is recorded on the computer that made the copy, in the
// user's own data folder, under the copy's mark (never in the document, which anyone may write
// and which a copy given away takes with it): the mark of that document, its file, and the results
// and invitation addresses the copy came with, so that a question can name the survey whose folder
// or address it is. A document received from somebody else was made nowhere here: it names
// nothing, whatever its rows say (an earlier version kept rows "savedfrom" in the document).
#pragma once

#include <QList>
#include <QString>
#include <optional>

class Database;

namespace SurveyIdentity {

// The document's mark, as the class file names it: 64 lower-case hexadecimal digits; empty when
// the document holds no secret (a document of an earlier version).
QString Stored(Database* db);
// The stored mark, or that of a new secret stored now in the document's open transaction. True in
// `made` when the secret was made by this call (the document then needs saving before a file
// names it).
QString Ensure(Database* db, bool* made = nullptr);
// Whether a class file's SURVEY_DOCUMENT is a mark, which only the document holding its secret
// makes; the id of an earlier version, or none, proves nothing.
bool IsMark(const QString& text);

// Takes the secret that Ensure made out again, in the open transaction: no file names it (a run
// that put no class file in place), so the document stays as it was.
void Forget(Database* db);

// A document made now (a new survey, one made from a template): a secret of its own, saved from
// nothing.
void Renew(Database* db);
// The Save As copy on `copy` of the document on `source`, whose file is `sourceFile`: a secret of
// its own, and the source recorded on this computer as the document it was saved from, with what
// that one was saved from. Writes only to the copy and to the user's data folder.
void MarkCopy(Database* copy, Database* source, const QString& sourceFile);

// A document this one was saved from.
struct Origin {
    QString id;           // its mark; empty where that document had none yet
    QString file;         // its file, as it was named then
    QString results;      // the results address the copy came with
    QString invitations;  // the invitation address the copy came with
    bool operator==(const Origin&) const = default;
};
// What this computer recorded that the document was saved from, the nearest first (at most
// kMostOrigins); none for a document it made no copy as.
QList<Origin> SavedFrom(Database* db);
// The file of the document of the mark among those this one was saved from; empty when unknown.
QString FileOf(Database* db, const QString& id);
// The nearest document this one was saved from whose results or invitation address (the two name
// the same script) the copy came with as `address`; none for an empty address, or one that came
// with no Save As made here.
std::optional<Origin> OriginOfAddress(Database* db, const QString& address);

constexpr int kMostOrigins = 16;

// Where this computer records the copies it made.
QString CopiesFile();

// A new secret: 32 lower-case hexadecimal digits from the system's cryptographic random source.
QString NewId();

}  // namespace SurveyIdentity
