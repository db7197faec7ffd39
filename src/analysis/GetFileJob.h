// GetFileJob: the results download. A job (see Job) that asks the generated survey script, by GET
// requests to the address stored in the document, for the largest respondent id it holds, then, in
// slices of a bounded number of respondents above the document's largest id, for those
// respondents, their answers and their open texts, and once for the invitation list (a survey
// answered by invitation). A survey answered by invitation whose respondents are all in the
// document already compares its invitees: the server's count, then the list when the counts differ
// (a run cut off leaves an invitee on the server only), brought in alone. A slice asks for the
// respondents from the first above the document's on, at most a slice of them, and takes their
// answers and texts up to the last respondent it received; the next slice starts after that one.
// So every slice brings new respondents or ends the run, whatever ids the server announces or
// sends; every respondent up to the announced largest must come, and a slice that brings none
// below it ends the run as a damaged one. A reply ends where its status line says it is whole, and
// is refused when it comes too slowly ever to end (a server that drips it); a survey script whose
// database failed for a while says so in its status line, told as trouble that may pass. Each
// reply stays in memory; the status line that heads it is judged as it arrives; each slice is
// imported whole (ResultsImport: loaded, then merged in one savepoint) before the next is asked
// for, so that a run that fails or is cancelled half-way keeps the slices it merged and the next
// run goes on from there. The answer counts and every filter are rebuilt once, after the last
// slice (or after the last merged one when the run ends early).
// Everything goes into the document's open transaction: saving is the owner's.
//
// For an Update Database window:
//
//   auto* run = new GetFileJob(&document.Connection(), window);
//   connect(run, &Job::Progress, ...);          // (done, total, "Downloading data from Users...")
//   connect(run, &GetFileJob::Warning, ...); // an outdated survey script: the run goes on
//   connect(run, &Job::Finished, ...);          // show result.message; when run->DocumentChanged(),
//                                               // mark the document modified (and refresh the
//                                               // analysis); kActualizado and kDataAlDia close the
//                                               // window, every other end leaves it open
//   run->Start();
//   run->Cancel();  // a transfer under way is dropped at once and the slice under way is not
//                   // imported; slices merged before stay. Once the last slice has merged, the
//                   // import runs to its end instead: the cancelled result then says kActualizado
//
// The run asks for the respondents up to the largest id that the server announced and imports
// no one above it: whoever finishes while the run goes on comes with the next run, answers and
// all. The date of the last download (the run's start) is written only when the document holds
// what the server held then.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "common/net/HttpExchange.h"
#include "common/platform/Job.h"
#include "document/ResultsImport.h"

class Database;

class GetFileJob : public Job {
    Q_OBJECT

  public:
    // Result statuses. The status line's own codes (-1 to -5, ModFuncionesOV::CodigoStatusValido)
    // end a run whose reply the script refused or that was not the script's.
    static constexpr int kActualizado = 1;           // the new results are in the document
    static constexpr int kDataAlDia = 2;             // the document held every respondent already
    static constexpr int kNoHayData = 3;             // the server holds no respondent
    static constexpr int kSinConexion = -10;         // no reply: refused, unknown host, not an address
                                                     // (one RequestChecks refuses: nothing was asked)
    static constexpr int kTiempoAgotado = -11;       // nothing moved for the idle time
    static constexpr int kSinAutorizacion = -12;     // the web server's login is missing or refused, or
                                                     // cannot go out as typed (nothing was asked)
    static constexpr int kSoloLectura = -13;         // the document is read-only: nothing was asked
    static constexpr int kImportacionFallida = -14;  // the import stopped (see DocumentChanged)
    static constexpr int kServidorAtrasado = -15;    // the server holds fewer respondents: nothing was asked
    static constexpr int kRespuestaCortada = -16;    // a reply ended before its announced length
    static constexpr int kFalloServidor = -17;       // the web server failed (HTTP 5xx, out of memory,
                                                     // a damaged status reply)
    static constexpr int kBaseNoResponde = -18;      // the survey's database failed for a while (the
                                                     // script said so): try again later
    static constexpr int kServidorDetenido = -19;    // the web server stopped answering mid-run
    static constexpr int kDescargaIncompleta = -20;  // a slice came empty below the announced last
    static constexpr int kRespuestaEstancada = -21;  // a reply came too slowly ever to end
    static constexpr int kServidorSinLugar = -22;    // the database's server has no room left (the
                                                     // script said so): later is no better
    static constexpr int kSinConfirmar = -23;        // the author has not agreed to the address for
                                                     // the survey's key: nothing was asked

    // Whether a run that ended with the status met trouble on the server that may pass: what came
    // is kept, and trying again later may bring the rest.
    static bool PassingTrouble(int status);

    // A request ends when nothing has moved for this long: no connection, or no byte of the reply
    // once it has begun to come.
    static constexpr int kIdleTimeoutMs = 5000;
    // Once a request has gone out, the script may take this long to send the first byte of its
    // reply (its database query comes first): longer than the script's own wait for a database
    // that another session holds (30 seconds), so that its word on the database, not the silence,
    // is what the user hears.
    static constexpr int kReplyWaitMs = 45000;
    // Respondents asked for in one slice: a slice's replies stay a few megabytes on both sides.
    static constexpr int kRespondentsPerSlice = 5000;
    // Once a reply has begun, it must bring this much in every window of this long: a server that
    // drips its reply would otherwise hold the run for hours, every drop restarting the idle time.
    static constexpr int kStallWindowMs = 30000;
    static constexpr qint64 kStallBytes = 16384;

    enum class Stage { Status, Users, Invitations, Answers, Extras, InvitationCount, Import, Done };

    explicit GetFileJob(Database* db, QObject* parent = nullptr);
    ~GetFileJob() override;

    Stage CurrentStage() const { return stage_; }
    // The nine-digit version of the survey script, from the status line of its first reply.
    const QString& ScriptVersion() const { return scriptVersion_; }
    // True once the run has written to the document (the results merged, or the date of the last
    // download): the owner marks the document modified. A run that ends otherwise leaves the
    // document as it found it.
    bool DocumentChanged() const { return documentChanged_; }

    // For tests: the idle time of each request, the wait for a reply's first byte, the slice.
    void SetIdleTimeoutMs(int ms) { idleTimeoutMs_ = ms; }
    void SetReplyWaitMs(int ms) { replyWaitMs_ = ms; }
    void SetRespondentsPerSlice(int respondents) { perSlice_ = std::max(respondents, 1); }
    void SetStallBound(int windowMs, qint64 bytes) {
        stallWindowMs_ = windowMs;
        stallBytes_ = bytes;
    }

    static QString kUserCancelled();
    static QString kArchivosPHP();
    static QString kNoHayDataMensaje();
    static QString kDataAlDiaMensaje();
    // %1 the server's last respondent id, %2 the document's.
    static QString kServidorAtrasadoMensaje();
    static QString kDownloadingData();
    static QString kDownloadingDataUsers();
    static QString kDownloadingDataInvitations();
    static QString kDownloadingDataAnswers();
    static QString kDownloadingDataExtra();
    static QString kSavingData();
    static QString kSavingDataUsers();
    static QString kSavingDataInvitations();
    static QString kSavingDataAnswers();
    static QString kSavingDataExtra();
    static QString kUpdatingProcessFinished();
    // %1 the results address that the author has not agreed to.
    static QString kErrorDireccionSinConfirmar();
    // The script at the address %1 refused the survey's own key: another survey's address; %2
    // the invitations' address, where that is another.
    static QString kErrorDireccionDeOtraEncuesta();
    static QString kErrorDireccionDeOtraEncuestaInvitaciones();
    // The web server's login (the download socket's texts).
    static QString kErrorFaltaUsuarioClave();
    static QString kErrorIncorrectoUsuarioClave();
    static QString kErrorNoEsScript();
    // %1 the bytes that came, %2 the length the server announced.
    static QString kErrorRespuestaCortada();
    // The web server failed while it built a reply: %1 its HTTP status.
    static QString kErrorFalloServidor();
    // The status reply's last respondent is no respondent's number.
    static QString kErrorUltimoNoValido();
    // %1 and %2 the respondents asked for, %3 the number of others that came.
    static QString kErrorSinRespondentesNuevos();
    // The same, when the reply says that PHP ran out of memory.
    static QString kErrorSinMemoria();
    // After a run that ended early: %1 the last respondent id the document now holds.
    static QString kAvisoDescargaParcial();
    // After a run that ended early before any slice merged.
    static QString kAvisoNadaImportado();
    // The survey script said that its database did not answer.
    static QString kErrorBaseNoResponde();
    static QString kErrorServidorSinLugar();
    // %1 the new respondents that came before the web server stopped answering.
    static QString kErrorServidorDetenido();
    // %1 the seconds without a byte of reply.
    static QString kErrorSinRespuesta();
    // %1 the bytes a reply had to bring, %2 in how many seconds.
    static QString kErrorRespuestaEstancada();
    // %1 the last respondent announced, %2 the last one the document holds, %3 the new respondents
    // that came in this run.
    static QString kErrorDescargaIncompleta();

  signals:
    // Something the user should know while the run goes on (an outdated survey script).
    void Warning(const QString& text);

  protected:
    Step RunSlice() override;
    void Abandon() override;
    Outcome CancelledResult() const override;
    void CancelWhileWaiting() override;

  private:
    Step Begin();
    // Sends the stage's request; the reply handler resumes the run.
    Step Request(Stage stage);
    // Judges the reply of the stage's request: false when the run ended on it.
    bool ReplyAccepted();
    // What a refusal of the survey's own key says (kErrorDireccionDeOtraEncuesta…).
    QString OtherSurveysWords() const;
    // The same for a reply that brought no whole HTTP answer.
    void TransferFailed();
    // Where the reply under way is whole by its status line, for the exchange to end it there.
    std::function<qsizetype(const QByteArray&)> WholeReply(Stage stage) const;
    Step StatusReplied();
    Step DataReplied();
    // The document holds every respondent the server does: for a survey by invitation, its
    // invitees are compared before the run ends with the status and message.
    Step CompareInvitees(int status, const QString& message);
    Step CountReplied();
    // The invitation list came on its own: brought in unless it holds the document's count.
    Step InviteesReplied(QByteArray invitations);
    // The run ends in step with the server: the status and message CompareInvitees was given,
    // with the note when the server's list is empty and the document's is not.
    void EndInStep(qint64 serverInvitees);
    // Asks for the next slice of respondents, or rebuilds the counts and filters after the last.
    Step NextSlice();
    // What a slice's reply of respondents leads to: its import (new respondents, or a record
    // for the import to refuse), the end (no respondent left above the document's), or a
    // failure (only respondents outside what was asked for).
    enum class SliceChoice { Import, NoneLeft, OthersSent };
    // Sets the last respondent the slice takes, from those its reply lists.
    SliceChoice ChooseSlice(const QByteArray& users);
    // A slice brought no new respondent: the run ends as damaged, with what it merged; `records`
    // the respondents the reply listed.
    Step NothingNew(SliceChoice choice, qsizetype records);
    // The slice's import has merged: the next slice starts above it.
    void SliceMerged();
    // Imports the slice's replies (replies_), up to the slice's last respondent.
    Step ImportSlice();
    Step ImportSome();
    // Ends the run early with the status and message; slices merged before are kept, the answer
    // counts and filters rebuilt after them, and the message says how far the document came.
    void End(int status, const QString& message);
    // Rebuilds the answer counts and every filter at once, after merged slices.
    void RebuildAtOnce();
    // The import has finished: the date of the last download, then the end.
    void Completed();
    // What a completed run tells: the end, and what the import noticed.
    QString FinishedMessage() const;
    QUrl RequestUrl(Stage stage) const;
    static QString DownloadLabel(Stage stage);
    static QString SavingLabel(ResultsImport::Phase phase);

    Database* db_;
    HttpExchange exchange_;
    int idleTimeoutMs_ = kIdleTimeoutMs;
    int replyWaitMs_ = kReplyWaitMs;
    int perSlice_ = kRespondentsPerSlice;
    int stallWindowMs_ = kStallWindowMs;
    qint64 stallBytes_ = kStallBytes;
    Stage stage_ = Stage::Status;
    bool begun_ = false;
    bool waiting_ = false;
    QDateTime started_;
    QUrl address_;
    QString key_;
    QString user_;
    QString password_;
    bool byInvitation_ = false;
    int localLargest_ = 0;
    int serverLargest_ = 0;
    // The respondent ids of the slice under way, both included.
    int sliceFirst_ = 0;
    int sliceLast_ = 0;
    int sliceRespondents_ = 0;  // the new respondents of the slice under way
    int respondentsCame_ = 0;   // the new respondents of the slices merged in this run
    bool replied_ = false;      // the web server has answered once in this run
    bool invitationsAsked_ = false;
    // The invitation list is asked for alone, the respondents being in step.
    bool inviteesAlone_ = false;
    qint64 localInvitees_ = 0;
    int inStepStatus_ = 0;
    QString inStepMessage_;
    bool sliceMerged_ = false;  // some slice of this run is in the local tables
    bool rebuilt_ = false;      // the counts and filters follow the merged slices
    bool rebuilding_ = false;   // import_ rebuilds the counts and filters after the last slice
    QString notice_;            // what a slice's import told (an empty invitation list kept)
    QString scriptVersion_;
    bool documentChanged_ = false;
    HttpExchange::Response reply_;
    ResultsImport::Replies replies_;
    std::unique_ptr<ResultsImport> import_;
};
