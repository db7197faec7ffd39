// GetFileThread: the results download. A job (see Job) that asks the generated survey script, by
// GET requests to the address stored in the document, for the largest respondent id it holds,
// then for the respondents above the document's largest id, the invitation list (a survey
// answered by invitation), their answers and their open texts. Each reply stays in memory; the
// status line that heads it is judged as it arrives; then the results import (ResultsImport)
// loads the replies, merges them into the local results and rebuilds the answer counts and every
// filter. Everything goes into the document's open transaction: saving is the owner's.
//
// For an Update Database window:
//
//   auto* run = new GetFileThread(&document.Connection(), window);
//   connect(run, &Job::Progress, ...);          // (done, total, "Downloading data from Users...")
//   connect(run, &GetFileThread::Warning, ...); // an outdated survey script: the run goes on
//   connect(run, &Job::Finished, ...);          // show result.message; when run->DocumentChanged(),
//                                               // mark the document modified (and refresh the
//                                               // analysis); kActualizado and kDataAlDia close the
//                                               // window, every other end leaves it open
//   run->Start();
//   run->Cancel();  // a transfer under way is dropped at once and nothing is imported; once the
//                   // import has merged, it runs to its end instead: the cancelled result then
//                   // says kActualizado
//
// The run asks for the respondents up to the largest id that the server announced and imports
// no one above it: whoever finishes while the run goes on comes with the next run, answers and
// all. The date of the last download (the run's start) is written only when the document holds
// what the server held then.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <memory>

#include "common/net/HttpExchange.h"
#include "common/platform/Job.h"
#include "document/ResultsImport.h"

class Database;

class GetFileThread : public Job {
    Q_OBJECT

  public:
    // Result statuses. The status line's own codes (-1 to -5, ModFuncionesOV::CodigoStatusValido)
    // end a run whose reply the script refused or that was not the script's.
    static constexpr int kActualizado = 1;           // the new results are in the document
    static constexpr int kDataAlDia = 2;             // the document held every respondent already
    static constexpr int kNoHayData = 3;             // the server holds no respondent
    static constexpr int kSinConexion = -10;         // no reply: refused, unknown host, not an address
    static constexpr int kTiempoAgotado = -11;       // nothing moved for the idle time
    static constexpr int kSinAutorizacion = -12;     // the web server's login is missing or refused
    static constexpr int kSoloLectura = -13;         // the document is read-only: nothing was asked
    static constexpr int kImportacionFallida = -14;  // the import stopped (see DocumentChanged)
    static constexpr int kServidorAtrasado = -15;    // the server holds fewer respondents: nothing was asked

    // A request ends when nothing has moved for this long.
    static constexpr int kIdleTimeoutMs = 5000;

    enum class Stage { Status, Users, Invitations, Answers, Extras, Import, Done };

    explicit GetFileThread(Database* db, QObject* parent = nullptr);
    ~GetFileThread() override;

    Stage CurrentStage() const { return stage_; }
    // The nine-digit version of the survey script, from the status line of its first reply.
    const QString& ScriptVersion() const { return scriptVersion_; }
    // True once the run has written to the document (the results merged, or the date of the last
    // download): the owner marks the document modified. A run that ends otherwise leaves the
    // document as it found it.
    bool DocumentChanged() const { return documentChanged_; }

    // For tests: the idle time of each request.
    void SetIdleTimeoutMs(int ms) { idleTimeoutMs_ = ms; }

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
    // The web server's login (the download socket's texts).
    static QString kErrorFaltaUsuarioClave();
    static QString kErrorIncorrectoUsuarioClave();
    static QString kErrorNoEsScript();
    // A request that stalled (the Update Database window's text).
    static QString kErrorSinConexion();

  signals:
    // Something the user should know while the run goes on (an outdated survey script).
    void Warning(const QString& text);

  protected:
    Step RunSlice() override;
    void Abandon() override;
    JobResult CancelledResult() const override;
    void CancelWhileWaiting() override;

  private:
    Step Begin();
    // Sends the stage's request; the reply handler resumes the run.
    Step Request(Stage stage);
    // Judges the reply of the stage's request: false when the run ended on it.
    bool ReplyAccepted();
    Step StatusReplied();
    Step DataReplied();
    Step ImportSome();
    // The import has finished: the date of the last download, then the end.
    void Completed();
    QUrl RequestUrl(Stage stage) const;
    static QString DownloadLabel(Stage stage);
    static QString SavingLabel(ResultsImport::Phase phase);

    Database* db_;
    HttpExchange exchange_;
    int idleTimeoutMs_ = kIdleTimeoutMs;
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
    QString scriptVersion_;
    bool documentChanged_ = false;
    HttpExchange::Response reply_;
    ResultsImport::Replies replies_;
    std::unique_ptr<ResultsImport> import_;
};
