// ResultsImport: brings the replies of one results download into the survey document. Each reply
// is the whole body that the web survey sent (its status line first, then one record per line,
// fields separated by "|"). The records are loaded straight into the local results tables
// (Resultados' inserts, prepared once per slice) inside one savepoint of the import's own, which
// the merge releases once every reply has loaded; the answer counts and every stored filter are
// rebuilt afterwards. Until the merge the savepoint can undo every row: the rows are written once.
//
// The work goes in slices (ImportSome), so that a job on the GUI thread can drive it between
// events; no statement and no cursor outlives a slice, and the replies are read in place.
// A damaged record, or a reply that is missing, stops the import before the merge: the savepoint
// undoes what was loaded and the result names the record's line. The document's other unsaved
// work is never touched. The savepoint stays open from the first slice to the merge, so nothing
// else may end the document's transaction meanwhile (a window stops its download before it saves).
//
// The replies come from a server that may not be the survey script, or from a transfer cut short:
// each must hold as many records as its status line announces and end with its last record's
// line feed, and a record the script cannot send (an id that is no whole number from 1 up, a
// respondent the document holds already or that lies above the largest one announced, an open
// text of no downloaded answer or a second text of one answer, text that holds a NUL character or
// is not valid in its encoding) refuses the reply by its line like a damaged record. A reply of which
// the document's tables took fewer rows than the import gave them (a row held already, or refused
// by a definition of the document's) undoes the import too: no row is left out silently. An empty
// invitation list never replaces the document's invitees: the import keeps them and says so (Notice).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/sql/Savepoint.h"
#include "common/text/TextEncoding.h"

class Database;
class RuntimeException;
struct PendingImportRow;

class ResultsImport {
  public:
    // The reply bodies of the data requests. The invitations come only for a survey answered by
    // invitation; the other three are needed.
    struct Replies {
        std::optional<QByteArray> users;        // getovusers: susid|ipaddress|surveyhash|cookie|answerdate
        std::optional<QByteArray> invitations;  // getovinvitations: sinid|susid|username|email|extradata|
                                                // invitationcode|invitationdate
        std::optional<QByteArray> answers;      // getovanswers: sreid|susid|preid|resid
        std::optional<QByteArray> extras;       // getovextras: sraid|sreid|text, the text to the line's end
    };

    enum class Phase { Users, Invitations, Answers, Extras, Merge, Counts, Filters, Done };
    // NotStored: the document's tables took fewer rows of a reply than the import gave them.
    enum class Status {
        Running,
        Finished,
        MissingReply,
        IncompleteReply,
        DamagedRecord,
        NotStored,
        Failed,
        Abandoned
    };

    // The open answers are read in UTF-8 where their reply's status line says they come so, else
    // in the document's encoding of downloaded results.
    ResultsImport(Database* db, Replies replies);
    ResultsImport(const ResultsImport&) = delete;
    ResultsImport& operator=(const ResultsImport&) = delete;

    // The last respondent id the server announced. Respondents above it are left out: they
    // finished while the download ran and come with the next one, answers included; an answer of
    // one of them cannot come from the script, which sends the answers up to this id only.
    void SetLargestRespondentId(int largest) { largest_ = largest; }
    // A download in several slices merges each and rebuilds the answer counts and the filters
    // once, after its last slice (RebuildOnly): then the import ends with its merge.
    void SetRebuildAfterMerge(bool rebuild) { rebuildAfterMerge_ = rebuild; }
    // Makes the import rebuild the answer counts and every filter from the local tables, nothing
    // else; it takes no replies.
    void RebuildOnly();

    // One slice: up to maxRows records, or one set-based step (the merge, the answer counts, one
    // filter; a filter that cannot be rebuilt fails the import only after the others are). True
    // while work remains; false once the import has finished, failed or been
    // abandoned (see Result).
    bool ImportSome(int maxRows);
    // The whole import at once. True when it finished.
    bool ImportAll();
    // Stops an import that has not merged yet: what was loaded is undone. False when the merge has
    // happened (the rest should then run to its end).
    bool Abandon();

    Phase CurrentPhase() const { return phase_; }
    // Progress inside the current phase: records loaded of the reply's records, filters rebuilt
    // of the filters; 0 of 1 for the merge and the counts.
    qint64 PhaseDone() const { return done_; }
    qint64 PhaseTotal() const { return total_; }

    Status Result() const { return status_; }
    // What to tell the user when the import did not finish.
    const QString& Message() const { return message_; }
    // What the user should know of an import that finished (the document's invitees kept against
    // an empty list from the server); empty otherwise.
    const QString& Notice() const { return notice_; }
    // The line of the reply that held the damaged record (its status line is line 1), else 0.
    int FailedLine() const { return failedLine_; }
    // True once the downloaded rows are in the local tables.
    bool Merged() const { return phase_ > Phase::Merge; }

    // The respondents that a reply of respondents lists, in its order, without judging the rest of
    // their records; `unreadable` when some record's first field is no id (the import refuses
    // such a reply by that record's line).
    struct ListedRespondents {
        std::vector<int> ids;
        bool unreadable = false;
    };
    static ListedRespondents RespondentsListed(const QByteArray& usersReply);

    static QString kErrorRechazado();
    static QString kErrorFaltaRespuesta();
    static QString kErrorRespuestaIncompleta();
    static QString kErrorRespuestaCortada();
    static QString kErrorStatusNoValido();
    static QString kErrorRegistroDanado();
    static QString kErrorRegistroDanadoAbiertas();
    static QString kErrorRegistroImposible();
    static QString kErrorOtraCodificacion();
    static QString kErrorFueraDeCodificacion();
    // %1 the reply's name, %2 the rows it gave the document, %3 the rows the document took.
    // %1 the reply, %2 the rows sent, %3 the rows taken, %4 the table's definitions that leave a
    // row out; kRepetidos follows where they are all keys and unique indices.
    static QString kErrorNoGuardado();
    static QString kRepetidos();
    static QString kAvisoInvitacionesVacias();
    static QString ReplyName(Phase phase);

  private:
    // What the user reads of a failure of the import: a full disk's words, the database's reason
    // in a sentence of the import's own, or the program's own refusal.
    static QString Refusal(const RuntimeException& failure);

    // One reply being read: its data block (after the status line, white space trimmed at both
    // ends) and the position of the next record.
    struct Reader {
        QByteArray bytes;
        qsizetype pos = 0;
        qsizetype end = 0;
        int line = 0;  // line number of the record at pos
        qint64 records = 0;
    };

    void Begin();
    // False, with the result set, when a reply is not whole (its count, its last line).
    bool RepliesWhole();
    void StartPhase(Phase phase);
    // The reply that a loading phase reads; the phase must have one.
    QByteArray& ReplyOf(Phase phase);
    void LoadSome(int maxRows);
    // The reply is loaded: the answer ids' ranges are merged and the next phase begins.
    void FinishReply();
    // Why a reply was not stored whole, naming the definitions that left its rows out.
    QString NotStoredMessage() const;
    // Why the record cannot be loaded (damaged or impossible, with its line), empty when it can;
    // its fields and integer fields read into fields and ids.
    QString RecordRefusal(QByteArrayView record, int columns, QByteArrayView* fields, int* ids);
    // The record's values into row in the insert's order; false for one that stays out.
    bool TakeRecord(const QByteArrayView* fields, const int* ids, PendingImportRow& row);
    void Merge();
    void RebuildNextFilter();
    // Stops before the merge with the message: what was loaded is undone.
    void Stop(Status status, const QString& message, int line = 0);
    void DropLeftOverImportTables();
    // Why the record cannot come from the survey script, empty when it can; the integer fields
    // read into ids (by field position).
    QString Impossible(QByteArrayView* fields, int* ids);
    // The text of an open answer as UTF-8, its line breaks restored; it may stand in scratch_.
    // nullopt when the text is not valid in the encoding of downloads.
    std::optional<QByteArrayView> ExtrasText(QByteArrayView text);
    // Why the record at hand's text cannot be read, with what to do about it.
    QString UnreadableText() const;

    Database* db_;
    Replies replies_;
    // The open answers' encoding: UTF-8 where the reply says so, else the document's encoding of
    // downloaded results, which the author chose for the pages' (older scripts sent those).
    TextEncoding extrasEncoding_;
    bool textsInPagesEncoding_ = false;
    TextEncoding pagesEncoding_;  // the web survey's pages' encoding, as the survey's settings say
    int largest_ = std::numeric_limits<int>::max();
    bool rebuildAfterMerge_ = true;
    int held_ = 0;  // the document's largest respondent id before the import
    // Open from the first write to the merge.
    std::unique_ptr<Savepoint> savepoint_;
    std::unordered_set<int> usersLoaded_;       // a respondent listed twice comes once
    std::unordered_set<int> discarded_;         // whose answers and texts stay out
    std::unordered_set<int> discardedAnswers_;  // answer ids of theirs, whose texts stay out too
    std::unordered_set<int> answersWithText_;   // an answer has one open text
    // The answer ids of the download as ranges of consecutive ids (the script sends them in
    // order, so there are few), sorted and merged once their phase has ended: an open text
    // belongs to one of them.
    std::vector<std::pair<int, int>> answerIds_;
    qint64 invitationRecords_ = 0;
    // The rows of the reply under way given to the document's inserts, and those they wrote.
    qint64 sent_ = 0;
    qint64 stored_ = 0;
    bool begun_ = false;
    Phase phase_ = Phase::Users;
    Reader reader_;
    QList<int> filters_;
    QString filterFailure_;  // the first filter that could not be rebuilt, told at the end
    qint64 done_ = 0;
    qint64 total_ = 0;
    Status status_ = Status::Running;
    QString message_;
    QString notice_;
    int failedLine_ = 0;
    QByteArray scratch_;
    std::optional<QByteArrayView> text_;  // the open text of the record at hand, as stored
};
