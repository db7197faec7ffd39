// The job base: slices on the event loop, waiting for something outside, progress, cancel, the
// result, a failure raised in a slice, and the owner stopping its jobs before it closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>

#include "common/platform/Exceptions.h"
#include "common/platform/Job.h"

namespace {

// Counts up to a limit, one step per slice; optionally waits for a timer between steps, as a job
// waits for a network reply.
class CountingJob final : public Job {
  public:
    explicit CountingJob(int limit, QObject* parent = nullptr) : Job(parent), limit_(limit) {
        reply_.setSingleShot(true);
        reply_.setInterval(5);
        QObject::connect(&reply_, &QTimer::timeout, this, [this] {
            ++replies;
            Resume();
        });
    }

    bool waitForReplies = false;
    std::function<void(int)> duringSlice;  // called with the count inside each slice
    int slices = 0;
    int replies = 0;
    int abandoned = 0;

  protected:
    Step RunSlice() override {
        ++slices;
        if (duringSlice) {
            duringSlice(count_);
        }
        if (count_ == limit_) {
            Finish(1, QStringLiteral("counted to %1").arg(limit_));
            return Step::Again;  // ignored after Finish
        }
        ++count_;
        ReportProgress(count_, limit_, QStringLiteral("step %1").arg(count_));
        if (waitForReplies) {
            reply_.start();
            return Step::Wait;
        }
        return Step::Again;
    }
    void Abandon() override {
        ++abandoned;
        reply_.stop();
    }
    Outcome CancelledResult() const override { return Final(2, QStringLiteral("stopped at %1").arg(count_)); }

  private:
    int limit_;
    int count_ = 0;
    QTimer reply_;
};

struct Recorder {
    explicit Recorder(Job& job) {
        QObject::connect(&job, &Job::Progress, [this](qint64 done, qint64 total, const QString& text) {
            progress << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(text);
        });
        QObject::connect(&job, &Job::Finished, [this](const Outcome& result) { results << result; });
    }
    QStringList progress;
    QList<Outcome> results;
};

void Spin(int turns) {
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(Job, RunsInSlicesOnTheEventLoopAndEndsWithItsResult) {
    for (const bool waiting : {false, true}) {
        CountingJob job(3);
        job.waitForReplies = waiting;
        Recorder recorder(job);
        job.Start();
        // Nothing runs inside Start: the owner connects first, the event loop drives the work.
        EXPECT_EQ(job.slices, 0);
        EXPECT_TRUE(job.IsRunning());
        const Outcome result = Job::RunToEnd(job);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.Text(), "counted to 3");
        EXPECT_FALSE(result.Cancelled());
        EXPECT_EQ(job.slices, 4);
        EXPECT_EQ(job.replies, waiting ? 3 : 0);
        EXPECT_EQ(recorder.progress, (QStringList{"1/3 step 1", "2/3 step 2", "3/3 step 3"}));
        ASSERT_EQ(recorder.results.size(), 1);
        EXPECT_EQ(job.CurrentState(), Job::State::Finished);
        // Neither a second start nor a cancel after the end changes anything.
        job.Start();
        job.Cancel();
        Spin(5);
        EXPECT_EQ(recorder.results.size(), 1);
        EXPECT_EQ(job.Result().code, 1);
    }
}

TEST(Job, AfterACancelTheNextSliceIsTheLastAndTheJobGivesItsOwnSummary) {
    // Cancelled from outside while it waits, and from a slot inside one of its slices.
    for (const bool fromInside : {false, true}) {
        CountingJob job(1000);
        job.waitForReplies = true;
        Recorder recorder(job);
        if (fromInside) {
            job.duringSlice = [&job](int count) {
                if (count == 2) {
                    job.Cancel();
                }
            };
        } else {
            QObject::connect(&job, &Job::Progress, [&job](qint64 done, qint64, const QString&) {
                if (done == 2) {
                    QTimer::singleShot(0, &job, [&job] { job.Cancel(); });
                }
            });
        }
        const Outcome result = Job::RunToEnd(job);
        EXPECT_TRUE(result.Cancelled());
        EXPECT_EQ(result.code, 2);
        // The slice that saw the cancel (the reply awaited came first) was the last; what it
        // started was dropped: no reply arrives later.
        EXPECT_EQ(result.Text(), "stopped at 3");
        EXPECT_EQ(job.abandoned, 1);
        const int replies = job.replies;
        Spin(20);
        EXPECT_EQ(job.replies, replies);
        EXPECT_EQ(recorder.results.size(), 1);
    }
}

TEST(Job, AJobCancelledBeforeItStartsNeverRuns) {
    CountingJob job(3);
    Recorder recorder(job);
    job.Cancel();
    job.Start();
    Spin(5);
    EXPECT_EQ(job.slices, 0);
    EXPECT_TRUE(recorder.results.isEmpty());
    EXPECT_TRUE(job.Result().Cancelled());
}

TEST(Job, AFailureInASliceEndsTheJobWithItsMessage) {
    CountingJob job(10);
    job.duringSlice = [](int count) {
        if (count == 1) {
            throw DBStructureException(QStringLiteral("disk I/O error"));
        }
    };
    const Outcome result = Job::RunToEnd(job);
    EXPECT_EQ(result.code, Job::kFailed);
    EXPECT_EQ(result.Text(), "disk I/O error");
    EXPECT_FALSE(result.Cancelled());
    EXPECT_EQ(job.slices, 2);
}

TEST(Job, AWindowStopsItsJobsBeforeItClosesItsConnection) {
    QObject window;
    auto* running = new CountingJob(1000, &window);
    running->waitForReplies = true;
    auto* idle = new CountingJob(3, &window);
    auto* done = new CountingJob(0, &window);
    Recorder runningRecorder(*running);
    Recorder doneRecorder(*done);
    running->Start();
    Job::RunToEnd(*done);
    Spin(3);
    ASSERT_TRUE(running->IsRunning());

    Job::StopJobsOf(&window);
    // Stopped at once: finished and abandoned before StopJobsOf returns, no slice afterwards.
    EXPECT_EQ(running->CurrentState(), Job::State::Finished);
    ASSERT_EQ(runningRecorder.results.size(), 1);
    EXPECT_TRUE(runningRecorder.results.first().Cancelled());
    EXPECT_EQ(running->abandoned, 1);
    EXPECT_EQ(idle->CurrentState(), Job::State::Finished);
    EXPECT_EQ(doneRecorder.results.size(), 1);
    EXPECT_FALSE(done->Result().Cancelled());
    const int slices = running->slices;
    Spin(20);
    EXPECT_EQ(running->slices, slices);
    EXPECT_EQ(idle->slices, 0);
}

}  // namespace
