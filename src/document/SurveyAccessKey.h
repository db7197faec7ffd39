// SurveyAccessKey: the survey's access key, the secret with which the desktop program proves to
// the survey's own web script that a results download or an invitation run comes from the
// survey's author. It is random (128 bits from the system's cryptographic source), made once when
// the survey is first published and kept in the document beside the structure fingerprint (row
// "accesskey" of verdcontrol), so that a survey published again still speaks to its server. A
// Save As copy with results or invitees keeps it; one without either, like a survey made from a
// template, is a survey of its own and starts without a key. A survey published before the key
// existed has none: its scripts know it by the structure fingerprint, which the program then
// presents instead. A key that replaced another is marked (row "accesskeyreplaced", by its
// digest) until the next key, so that a refusal of the survey's server can name its cause, and
// the key it replaced is kept (row "accesskeyformer"): the files written before answer to it, and
// only a document that holds it can show that it wrote them (the folder's key digest is no proof,
// as anyone who reads the folder can copy it) and hand the server's tables to the new key
// (HandoverProof). A document of an earlier version kept only that key's digest (row
// "accesskeyearlier"), which proves nothing and is read by nothing. Where the key may be sent is
// AgreedDestinations'.
#pragma once

#include <QString>

#include "document/SurveyAccessKeyStored.h"

class Database;

namespace AgreedDestinations {
enum class Destination;
}

namespace SurveyAccessKey {

// The stored key, or a new one, stored now in the document's open transaction. True in `made`
// when the key was made by this call (the document then needs saving).
QString Ensure(Database* db, bool* made = nullptr);
// What the program presents to the survey's script: the stored key, else the structure
// fingerprint; empty when the document holds neither.
QString Presented(Database* db);
// Whether a publication may keep the stored key: the document holds a key and the respondents
// or invitees of a survey that is collecting answers.
bool MayKeep(Database* db);
// The key a publication names: the stored key when `keepPublished` and MayKeep, else a new key
// in place of any stored one, in the document's open transaction. True in `made` when the key is
// new (the document then needs saving).
QString ForPublication(Database* db, bool keepPublished, bool* made = nullptr);
// Puts back the key the document held before a new key that could not be saved (none when
// `key` is empty).
void PutBack(Database* db, const QString& key);
// The key's digest (SHA-256, in hex), as the class file's SURVEY_KEY holds it and as a replaced key
// is marked, never the key a second time; empty for an empty key.
QString Digest(const QString& key);
// The key that New Key replaced with the stored one, to which the earlier files answer; empty
// when the stored key replaced none.
QString Former(Database* db);
// What proves to install.php that the one who wrote it held the key: made from the key alone, and
// not from anything the survey's files show. Its digest (HandoverCheck) is what the server's
// control table keeps of the key beside the key's own digest; a later install.php that carries the
// proof of that key may hand the tables to the key it answers to. Empty for an empty key.
QString HandoverProof(const QString& key);
QString HandoverCheck(const QString& key);
// Takes the key out of the document, with every row that belongs to it: a survey made from a
// template, like a Save As copy without results or invitees, is a survey of its own.
void Forget(Database* db);
// The verdcontrol rows that belong to the key, as an SQL list: "('accesskey', ...)".
QString RowsList();

// What to tell when the survey's script at the results or invitation address (`refused`, shown
// as `address`) refused the key the program presented, when the document knows the cause: it
// holds no key (a copy saved without results or invitees), or Create Script replaced its key,
// which the files on the server do not know until they are uploaded, unless the address is
// another survey's (the words say both, the other survey's first). Empty otherwise, and empty
// too when the survey's own address beside it is known (AgreedDestinations::OwnBeside): the
// address is then another survey's (a copy keeps the first survey's addresses, and its new key
// is no cause to upload anything over that survey's files), which the caller tells.
QString RefusalWords(Database* db, AgreedDestinations::Destination refused, const QString& address);
QString kSinClaveDelPublicado();
QString kClaveNuevaSinSubir();

// A new key: 32 lower-case hexadecimal digits from the system's cryptographic random source.
QString NewKey();

}  // namespace SurveyAccessKey
