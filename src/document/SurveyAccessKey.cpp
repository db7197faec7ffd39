#include "document/SurveyAccessKey.h"
#include "common/text/HexCodecs.h"
#include "document/DocumentChange.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "document/AgreedDestinations.h"
#include "document/ControlRows.h"
#include "document/Encuestas.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

namespace SurveyAccessKey {

QString NewKey() {
    return QString::fromLatin1(gRutinasGlobales::RandomHex(16));
}

namespace {

void Store(Database* db, const QString& key) {
    // One row, whatever was there before; the mark of a replaced key goes with the key it marked.
    Forget(db);
    ControlRows::Add(db, "accesskey", key, "sak2");
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
}

QString StoreNew(Database* db, bool* made) {
    const QString earlier = Stored(db);
    const QString key = NewKey();
    Store(db, key);
    AgreedDestinations::CarryToNewKey(db, earlier);
    if (made != nullptr) {
        *made = true;
    }
    return key;
}

}  // namespace

QString Ensure(Database* db, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (QString key = Stored(db); !key.isEmpty()) {
        return key;
    }
    return StoreNew(db, made);
}

bool MayKeep(Database* db) {
    if (Stored(db).isEmpty()) {
        return false;
    }
    return QueryHelpers::Int64Of(db,
                                 QStringLiteral("SELECT EXISTS (SELECT 1 FROM ovusers) OR "
                                                "EXISTS (SELECT 1 FROM ovinvitations)"),
                                 QStringLiteral("sak4")) != 0;
}

QString ForPublication(Database* db, bool keepPublished, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (keepPublished && MayKeep(db)) {
        return Stored(db);
    }
    const QString earlier = Stored(db);
    const bool replacing = !earlier.isEmpty();
    const QString key = StoreNew(db, made);
    if (replacing) {
        // The survey on the server answers to the earlier key until the new files are uploaded:
        // a refusal from it then names that cause.
        ControlRows::Add(db, "accesskeyreplaced", Digest(key), "sak5");
        // The key the earlier files and the server's tables answer to: by it the document shows
        // that it wrote those files, and install.php hands the tables to the new key.
        ControlRows::Add(db, "accesskeyformer", earlier, "sak7");
    }
    return key;
}

void PutBack(Database* db, const QString& key) {
    if (key.isEmpty()) {
        Forget(db);
    } else {
        Store(db, key);
    }
}

QString Presented(Database* db) {
    const QString key = Stored(db);
    return key.isEmpty() ? Encuestas(db).ClaveMD5() : key;
}

QString RowsList() {
    return QStringLiteral("('accesskey', 'accesskeyreplaced', 'accesskeyformer', 'accesskeyearlier')");
}

void Forget(Database* db) {
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion IN ") + RowsList(),
                  QStringLiteral("sak3"));
}

QString Digest(const QString& key) {
    return key.isEmpty() ? QString()
                         : QString::fromLatin1(
                               QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Former(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'accesskeyformer'"),
        QStringLiteral("sak8"));
    // Read as the stored key is read: only what NewKey makes is a key.
    return rows.size() == 1 && IsWellFormedKey(rows.first()) ? rows.first() : QString();
}

QString HandoverProof(const QString& key) {
    if (key.isEmpty()) {
        return {};
    }
    // Keyed by the key itself: the digest the files show leads to no proof.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(QByteArrayLiteral("install.php: hand the tables over"), key.toUtf8(),
                                         QCryptographicHash::Sha256)
            .toHex());
}

QString HandoverCheck(const QString& key) {
    return Digest(HandoverProof(key));
}

QString RefusalWords(Database* db, AgreedDestinations::Destination refused, const QString& address) {
    const QString key = Stored(db);
    if (key.isEmpty()) {
        return kSinClaveDelPublicado().arg(address);
    }
    if (!AgreedDestinations::OwnBeside(db, refused).isEmpty()) {
        return {};
    }
    const QStringList marks = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'accesskeyreplaced'"),
        QStringLiteral("sak6"));
    if (marks.contains(Digest(key))) {
        return kClaveNuevaSinSubir().arg(address);
    }
    return {};
}

QString kSinClaveDelPublicado() {
    return LocalText("SurveyAccessKey.kSinClaveDelPublicado",
                     "Error: This survey file holds no access key of the survey published at %1, so that "
                     "survey does not answer it. A copy saved without its results and invitees is a survey "
                     "of its own and starts without a key. Download the results and send the invitations "
                     "from the survey file that published the survey, or publish this copy as a new survey "
                     "with Create Script.");
}

QString kClaveNuevaSinSubir() {
    // Nothing in the file tells a survey published again with a new key from a copy that got one:
    // the words of the copy's case come first, as following the other advice there would replace
    // the first survey's files.
    return LocalText("SurveyAccessKey.kClaveNuevaSinSubir",
                     "Error: The survey script at %1 does not know this survey's access key. If that is "
                     "another survey's address (that of the survey this file was copied from, say), enter "
                     "the address this survey was published at, and upload nothing there. If it is this "
                     "survey's own address, the survey published there still has its earlier access key, as "
                     "Create Script gave this survey a new one: upload the whole folder that Create Script "
                     "wrote to your web server, over the survey's earlier files, then try again.");
}

}  // namespace SurveyAccessKey
