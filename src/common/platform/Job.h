// Job: the base of every long task (results download, invitation and reminder runs, exports,
// detail pictures). A job runs on the GUI thread in short slices: the event loop calls RunSlice
// again on its next turn (a zero-interval timer) or when a network reply the job waits for has
// arrived. It reports progress through a signal, can be cancelled, and ends with one Outcome
// (its status in code, its message) that its owner shows: a job never opens a message box itself.
//
// Owner's side:
//
//   auto* job = new MyJob(db, ..., window);             // parented to the window that owns it
//   connect(job, &Job::Progress, bar, ...);             // (done, total, text)
//   connect(job, &Job::Finished, window, [](const Outcome& r) { ...show r.Texto()... });
//   job->Start();                                       // first slice on the next turn
//   job->Cancel();                                      // later: its next slice is its last
//   Job::StopJobsOf(window);                            // before the window closes its connection
//
//   Outcome r = Job::RunToEnd(*job);                    // command-line tools and tests only
//
// Job's side (a subclass):
//
//   Step RunSlice() override {                          // one short piece of the work
//       ...read a page of rows by key, or post one request...
//       if (waitingForReply) return Step::Wait;         // the reply handler calls Resume()
//       if (allDone) { Finish(1, "Done."); return Step::Wait; }
//       ReportProgress(done, total, text);
//       return Step::Again;                             // called again on the next turn
//   }
//   void Abandon() override { ...abort the pending reply, drop its handler... }
//   Outcome CancelledResult() const override { ...the summary of what was done... }
//
// Rules: a slice keeps no statement or cursor open across slices (page by key); a reply
// handler only keeps the reply and calls Resume(), the work happens in the next slice (so a
// failure raised there ends the job with its message instead of escaping into the event loop);
// everything a job waits for ends by itself (a time-out), so that a cancel always takes effect.
// A RuntimeException out of RunSlice ends the job with status kFailed and its message.
//
// How a job ended: code and the message are the job's own status and text (each job documents
// its codes: positive when it ended as it should, negative for a failure); the state is Cancelled
// when Cancel or Stop ended it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "common/platform/Outcome.h"

class Job : public QObject {
    Q_OBJECT

  public:
    enum class State { NotStarted, Running, Finished };

    // The status of a job ended by a failure raised in a slice, and of a cancelled job that
    // gives no result of its own.
    static constexpr int kFailed = -1000;
    static constexpr int kCancelled = -1001;

    explicit Job(QObject* parent = nullptr);
    // A job destroyed while it runs is abandoned without a Finished signal: owners stop their
    // jobs first (StopJobsOf).
    ~Job() override;

    // Starts the job; its first slice runs on the next turn of the event loop. A second call
    // does nothing.
    void Start();
    // Asks the job to end. Its next slice, whenever it comes (at once, or when the reply it waits
    // for arrives), is its last: it runs with CancelRequested() true, so the job can record what
    // it waited for and start nothing new; then the job finishes, cancelled, with
    // CancelledResult(), and what it waits for is abandoned (unless the job cuts its wait short,
    // see CancelWhileWaiting). Nothing once it has finished; a job cancelled before Start never
    // runs and emits nothing.
    void Cancel();
    // Ends the job at once: what it waits for is abandoned and, when Stop returns, the job has
    // emitted Finished (cancelled) and runs no further slice; it touches no document any more.
    // For windows about to close. (Called from inside the job's own slice, the job finishes as
    // that slice returns.)
    void Stop();

    State CurrentState() const { return state_; }
    bool IsRunning() const { return state_ == State::Running; }
    bool CancelRequested() const { return cancelRequested_; }
    // The result once finished.
    const Outcome& Result() const { return result_; }

    // Stops every running job among the owner's descendants (their QObject parent chain).
    static void StopJobsOf(QObject* owner);
    // Starts the job unless it was started and runs a local event loop until it has finished.
    // Only for command-line tools and tests: a window never waits on a job.
    static Outcome RunToEnd(Job& job);
    // The outcome of a status and its message (an empty message tells nothing), as Finish makes it.
    static Outcome Final(int status, const QString& message);

  signals:
    // Work done so far out of total (total 0 when unknown), and a text for a status line.
    void Progress(qint64 done, qint64 total, const QString& text);
    // Exactly once per started job. A handler may drop the job with deleteLater(), never with
    // delete: the job is still on the stack.
    void Finished(const Outcome& result);

  protected:
    enum class Step {
        Again,  // call RunSlice again on the next turn of the event loop
        Wait,   // call it again when something calls Resume() (a network reply, a timer)
    };

    // One slice of the work. Finish() ends the job; what the slice returns after it is ignored.
    virtual Step RunSlice() = 0;
    // Called when the job ends while it may still wait for something (stopped, cancelled, failed):
    // abort what it waits for so that no handler of it runs afterwards. It must not call Finish or
    // Resume.
    virtual void Abandon() {}
    // The result of a cancelled job (the base sets its state to Cancelled).
    virtual Outcome CancelledResult() const;
    // Called by Cancel while the job runs between two slices. A job whose wait may be cut short
    // (nothing is lost by not hearing the reply) drops what it waits for here and calls Resume(),
    // so that its last slice comes at once. By default the job goes on waiting, and its last
    // slice sees what it waited for.
    virtual void CancelWhileWaiting() {}

    // Runs the next slice on the next turn of the event loop (from a reply handler, say).
    void Resume();
    // Written for a positive status, failed for a negative one, nothing for 0.
    void Finish(int status, const QString& message);
    // For a job whose status says otherwise (built, not written).
    void Finish(Outcome outcome);
    void ReportProgress(qint64 done, qint64 total, const QString& text);

  private:
    void RunNextSlice();
    void FinishWith(Outcome result);

    QTimer nextSlice_;
    State state_ = State::NotStarted;
    bool cancelRequested_ = false;
    bool inSlice_ = false;
    Outcome result_;
};
