// AgreedDestinations: where the author agreed that the survey's access key, its invitees and its
// answers may go: the address the results are downloaded from, the address the invitations are
// sent through, and the database server on which the web survey stores its answers. A survey
// document may come from anyone, and its settings come with it; what the author agreed is
// therefore kept outside every document, in the user's own data folder, where no document can
// write and no sender can look. Each record binds a value to the survey's access key (a survey
// without a key to none), as a salted digest, so the file names neither keys nor addresses.
//
// A value is agreed when the author entered it (a write of the program's settings classes that
// changed it) or confirmed it (a question that showed it, or a command line that named it). The
// results and the invitation address name the same survey script: one agreed for either is
// agreed for both. When
// the survey gets a new key, what was agreed for its present values stays agreed for the new key:
// only the author's own records are carried, so nothing a document brings can take part.
#pragma once

#include <QString>

class Database;
class MessageBoxService;
class QObject;

namespace AgreedDestinations {

enum class Destination { Results, Invitations, AnswerServer };

// The document's value of the destination: the results or invitation address as the runs use it
// (blanks around it cut), or the answer server's connection settings as one text (its kind and
// every value but the table prefix). Empty while the document names none.
QString Current(Database* db, Destination which);

// Whether the author agreed to the value (to the document's current value) for the document's key.
// An empty value goes nowhere and needs no agreement.
bool IsAgreed(Database* db, Destination which, const QString& value);
bool IsAgreed(Database* db, Destination which);

// Records that the author agreed to the value (the current value) for the document's key. A
// record that cannot be written to the user's folder still holds for this run of the program.
void Agree(Database* db, Destination which, const QString& value);
void Agree(Database* db, Destination which);

// The document's key changed from `earlierKey` (empty for none) to the one it holds now: every
// present value agreed for the earlier key is agreed for the new one.
void CarryToNewKey(Database* db, const QString& earlierKey);

// The survey's script at the results or invitation address accepted the document's key (a
// download's first reply, an invitation run's start): the address serves this survey. Recorded
// beside the agreements, for this key alone; a new key has served nowhere yet. The results and the
// invitation address name the same script: one that served either served both.
void Served(Database* db, Destination which, const QString& value);
bool HasServed(Database* db, Destination which, const QString& value);
// The survey's own address beside the document's results or invitation address `beside` (a copy
// keeps the first survey's addresses): the other of the two, when it is another address, served
// the survey's key or was agreed to for it, and `beside` never served the key. Empty otherwise.
QString OwnBeside(Database* db, Destination beside);
// The same on one line as the survey's requests send it; empty where there is none or it is not
// an address they could send.
QString OwnBesideRequested(Database* db, Destination beside);

// A settings write of the program: made before it, Entered() after it agrees to the value the
// write left when it differs from the one before (the author changed it).
class Entry {
  public:
    Entry(Database* db, Destination which);
    void Entered();

  private:
    Database* db_;
    Destination which_;
    QString before_;
};

// The answer server as the author knows it, for questions and refusals: the server's kind, host
// and port, database and user (never the password), or the SQLite file; empty when none is named.
QString ServerShown(Database* db);
// The answer server as a command line names it: "host/database" ("host:port/database" with a
// port) for a database server, the file for SQLite, the data source or path for the others.
QString ServerAddress(Database* db);

// Before something goes to the value (the current value): true when the author agreed to it, or
// agrees now to the question that shows it and says what goes there (a caution box with Cancel as
// its default, titled `survey`, the survey's name); the answer is recorded. False, and nothing
// recorded, when the author declines. A results or invitation address that RequestChecks refuses
// (a hidden character, a user name before "@" that no login carries as typed) is refused instead,
// with a stop box saying why: false, nothing asked.
bool ConfirmIfNeeded(Database* db, Destination which, MessageBoxService& boxes, QObject* parent,
                     const QString& survey);
bool ConfirmIfNeeded(Database* db, Destination which, const QString& value, MessageBoxService& boxes,
                     QObject* parent, const QString& survey);

// The file of the records.
QString StoreFile();

// The address as the question shows it: the address on one line as the runs send it, then on a
// line of its own the host the survey's key goes to (as the runs read the address), and a caution
// where the address holds a user name before "@" that could pass for the host. An address that
// RequestChecks refuses shows with its hidden characters written out, and the words that refuse it.
QString AddressShown(const QString& address);

// The question's texts: %1 the survey's name, %2 the address as AddressShown gives it, or the
// server.
QString kPreguntaDescargar();
QString kPreguntaInvitar();
// The invitation question when the address is the first survey's of a copy: %3 the survey's own
// address (OwnBeside).
QString kPreguntaInvitarCopia();
// The download and invitation questions when the address is the one a copy came with from the
// survey it was saved from: %3 that survey's file.
QString kPreguntaDescargarOrigen();
QString kPreguntaInvitarOrigen();
QString kPreguntaPublicar();
// The same for a SQLite file, which holds no password.
QString kPreguntaPublicarSQLite();
QString kpbDescargar();
QString kpbEnviar();
QString kpbPublicar();

}  // namespace AgreedDestinations
