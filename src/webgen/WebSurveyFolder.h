// WebSurveyFolder: which survey a folder's web survey belongs to, as Create Script wrote it there
// before: read from its class file, the file the web server runs for every request, the document
// that wrote it (its SurveyIdentity mark, which only that document makes), the access key it
// answers to (the digest the file holds) and the database it stores its answers in. A copy of a survey (File
// > Save As) starts with the first survey's settings, its key and database too, and the last folder written
// is remembered for every survey alike: before a run writes into a folder that another document wrote, or
// whose web survey answers to another key or stores on another database, the author is told what is there and
// decides; the folder dialog does not open on such a folder. A folder written before the class file named its
// document is judged by its key and database alone.
#pragma once

#include <QString>
#include <optional>

class Database;

namespace WebSurveyFolder {

// The database a web survey stores its answers in, as its class file names it: the kind, and the
// server's host, port, database, user and control table (which carries the table prefix), or the
// SQLite file. Never the password.
struct Store {
    QString kind;  // "MySQL", "PostgreSQL", "SQLite"; empty when the file names none this reads
    QString host;
    QString port;
    QString database;  // the database's name, or the SQLite file
    QString user;
    QString table;  // the control table: the prefix and "_ovcontrol", or "ovcontrol"
    bool operator==(const Store&) const = default;
};

// The survey a web survey answers to: the document that wrote it, the digest of its key (the key
// itself never stands in a file) and where it stores its answers.
struct Survey {
    QString document;   // the writer's SurveyIdentity mark (or an earlier version's id); empty when none
    QString keyDigest;  // empty when the file names none
    Store store;
};

// The survey of the class file's text; none when the text is no class file of a web survey.
std::optional<Survey> FromClassFile(const QString& text);
// The survey of the web survey in the folder (its resources folder's class file, a regular file
// of this user's); none when the folder holds none.
std::optional<Survey> InFolder(const QString& folder);
// The survey the document's web survey answers to, as a run of Create Script would write it now:
// the document's mark, the key it presents, and the database of its settings.
Survey OfDocument(Database* db);

// What the words end with: the window's question (Cancel, the default, or Replace), the command
// line (--over-other-survey), or nothing (a refusal that the caller ends).
enum class Advice { Question, CommandLine, None };

// What to tell before a run writes the document's web survey into the folder, when the folder's
// web survey may be another survey's: another document wrote it (a copy's first survey, whatever
// key and database the two share), or an earlier version wrote it, naming no writer that proves
// anything, or it answers to another key than the document holds (its own, or the one Create
// Script replaced), or stores its answers on another database. The words say what is there (the
// document that wrote it, by its file where this computer saved this one from it; the key it
// answers to; its database) and what writing over it costs that survey; empty when the folder
// holds no web survey, or this document's.
QString OtherSurvey(Database* db, const QString& folder, Advice advice = Advice::Question);

// Where the folder dialog of the document's Create Script opens: the last folder written, unless
// it holds another survey's web survey, which it must not offer: then the folder that holds it.
QString StartFolder(Database* db, const QString& last);

// A folder whose files another document wrote: %1 the folder, %2 that document
// (kDocumentoOrigen or kOtroDocumento), %3 whom the files answer to (kClaveOtra or kClaveMisma),
// %4 their database, %5 the document's.
QString kPreguntaOtroDocumento();
// %1 the file of the document this one was saved from.
QString kDocumentoOrigen();
QString kOtroDocumento();
// A folder of a web survey that names no document: %1 the folder, %2 whom its files answer to,
// %3 their database, %4 the document's.
QString kPreguntaOtraEncuesta();
// A folder of a web survey that an earlier version wrote: %1 the folder, %2 whom its files answer
// to, %3 their database, %4 the document's.
QString kPreguntaSinMarca();
QString kClaveOtra();
QString kClaveMisma();
// The ends of the words, by Advice.
QString kElegirCancelar();
QString kOpcionSobreOtraEncuesta();
QString kpbReemplazar();

}  // namespace WebSurveyFolder
