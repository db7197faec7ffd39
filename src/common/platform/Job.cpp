/*
 * Runs a long task as a chain of single-shot timer ticks. Start arms nextSlice_; RunNextSlice then
 * calls RunSlice once and arms the timer again for Step::Again, while a waiting job stays idle
 * until Resume. state_ only moves forward, and a started job ends through FinishWith unless it is
 * destroyed first. cancelRequested_ and inSlice_ decide whether a cancel or stop acts at once or
 * when the current slice returns.
 */
#include "common/platform/Job.h"

#include <QEventLoop>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"

Job::Job(QObject* parent) : QObject(parent) {
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &Job::RunNextSlice);
}

Job::~Job() {
    if (state_ == State::Running) {
        Abandon();
    }
}

void Job::Start() {
    if (state_ != State::NotStarted) {
        return;
    }
    state_ = State::Running;
    nextSlice_.start();
}

void Job::Cancel() {
    if (state_ == State::NotStarted) {
        // Never started: it never runs, and nobody waits for its end.
        cancelRequested_ = true;
        state_ = State::Finished;
        result_ = CancelledResult();
        result_.state = Outcome::State::Cancelled;
        return;
    }
    // The next slice, whenever it comes, is the last.
    cancelRequested_ = state_ == State::Running || cancelRequested_;
    // Inside a slice the hook is skipped, because RunNextSlice checks cancelRequested_ as soon as
    // that slice returns.
    if (state_ == State::Running && !inSlice_) {
        CancelWhileWaiting();
    }
}

void Job::Stop() {
    Cancel();
    // The state is read again because Cancel has already finished a job that was never started.
    if (state_ == State::Running && !inSlice_) {
        Abandon();
        Outcome result = CancelledResult();
        result.state = Outcome::State::Cancelled;
        FinishWith(result);
    }
}

void Job::StopJobsOf(QObject* owner) {
    if (owner == nullptr) {
        return;
    }
    for (Job* job : owner->findChildren<Job*>()) {
        job->Stop();
    }
}

Outcome Job::RunToEnd(Job& job) {
    job.Start();
    // A job cancelled before its start is already finished and emits nothing, so the loop would
    // never be told to quit.
    if (job.state_ != State::Finished) {
        QEventLoop loop;
        // Connecting after Start loses no signal: the first slice needs a turn of the event loop.
        connect(&job, &Job::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return job.result_;
}

Outcome Job::CancelledResult() const {
    Outcome result = Final(kCancelled, LocalText("Job.kCancelado", "Cancelled."));
    result.state = Outcome::State::Cancelled;
    return result;
}

Outcome Job::Final(int status, const QString& message) {
    Outcome result;
    result.state = status > 0   ? Outcome::State::Done
                   : status < 0 ? Outcome::State::Failed
                                : Outcome::State::Nothing;
    result.code = status;
    if (!message.isEmpty()) {
        result.messages.append({message, {}, 0});
    }
    return result;
}

void Job::Resume() {
    // Restarting an armed timer only re-arms it, so several calls before the next turn give one
    // slice. A call made during a slice still counts when that slice returns Step::Wait.
    if (state_ == State::Running) {
        nextSlice_.start();
    }
}

void Job::Finish(int status, const QString& message) {
    Finish(Final(status, message));
}

void Job::Finish(Outcome outcome) {
    // The first result stands: a later Finish is dropped, so Finished is not emitted twice.
    if (state_ == State::Running) {
        FinishWith(std::move(outcome));
    }
}

void Job::ReportProgress(qint64 done, qint64 total, const QString& text) {
    if (state_ == State::Running) {
        emit Progress(done, total, text);
    }
}

void Job::RunNextSlice() {
    if (state_ != State::Running) {
        return;
    }
    inSlice_ = true;
    Step step = Step::Wait;
    try {
        step = RunSlice();
    } catch (const RuntimeException& failure) {
        inSlice_ = false;
        Abandon();
        // If the slice had called Finish before it threw, this call does nothing and the earlier
        // result is kept.
        Finish(kFailed, StorageFault::TextoParaUsuario(failure));
        return;
    } catch (const std::exception& failure) {
        inSlice_ = false;
        Abandon();
        Finish(kFailed, QString::fromLocal8Bit(failure.what()));
        return;
    }
    inSlice_ = false;
    // A slice that called Finish keeps its own result, even when a cancel arrived during it.
    if (state_ != State::Running) {
        return;
    }
    if (cancelRequested_) {
        // That was the last slice: drop whatever it started.
        Abandon();
        Outcome result = CancelledResult();
        result.state = Outcome::State::Cancelled;
        FinishWith(result);
        return;
    }
    if (step == Step::Again) {
        nextSlice_.start();
    }
}

void Job::FinishWith(Outcome result) {
    // Drops a slice that Resume may have armed. State and result are set before the signal, so a
    // handler sees a finished job and its Cancel or Stop changes nothing.
    nextSlice_.stop();
    state_ = State::Finished;
    result_ = std::move(result);
    emit Finished(result_);
}
