// SurveyIdentity: which survey document a file is, whatever settings it shares with another. A
// Save As copy starts with everything of the survey it was saved from, its access key and its
// database included, so neither tells the two apart; the web survey a document writes names the
// document by an id of its own instead (the class file's SURVEY_DOCUMENT), and a run into a folder
// that another document wrote asks first. The id is random (128 bits from the system's
// cryptographic source) and no secret; it is kept in the document beside the access key (row
// "surveyid" of verdcontrol). Every document made gets one of its own: a new survey, one made from
// a template, a Save As copy. A document of an earlier version, which has none, gets one when a
// web survey first names it, in the document's open transaction, saved before any file names it.
//
// A Save As copy also records what it was saved from (rows "savedfrom", the nearest last): the id
// of that document, its file, and the results and invitation addresses the copy came with, so that
// a question can name the survey whose folder or address it is.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class Database;

namespace SurveyIdentity {

// The document's id; empty when it holds none (a document of an earlier version).
QString Stored(Database* db);
// The stored id, or a new one stored now in the document's open transaction. True in `made` when
// the id was made by this call (the document then needs saving before a file names it).
QString Ensure(Database* db, bool* made = nullptr);

// Takes the id that Ensure made out again, in the open transaction: no file names it (a run that
// put no class file in place), so the document stays as it was.
void Forget(Database* db);

// A document made now (a new survey, one made from a template): an id of its own, and saved from
// nothing.
void Renew(Database* db);
// The Save As copy on `copy` of the document on `source`, whose file is `sourceFile`: an id of its
// own, and the source recorded as the document it was saved from. Writes only to the copy.
void MarkCopy(Database* copy, Database* source, const QString& sourceFile);

// A document this one was saved from.
struct Origin {
    QString id;           // empty where that document had none yet
    QString file;         // its file, as it was named then
    QString results;      // the results address the copy came with
    QString invitations;  // the invitation address the copy came with
    bool operator==(const Origin&) const = default;
};
// What the document was saved from, the nearest first (at most kMostOrigins).
QList<Origin> SavedFrom(Database* db);
// The file of the document of the id among those this one was saved from; empty when unknown.
QString FileOf(Database* db, const QString& id);
// The nearest document this one was saved from whose results or invitation address (the two name
// the same script) the copy came with as `address`; none for an empty address, or one that came
// with no Save As.
std::optional<Origin> OriginOfAddress(Database* db, const QString& address);

constexpr int kMostOrigins = 16;

// A new id: 32 lower-case hexadecimal digits from the system's cryptographic random source.
QString NewId();

}  // namespace SurveyIdentity
