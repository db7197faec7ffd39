// LoopbackProxy: a TCP relay on 127.0.0.1 at a free port in front of a server on loopback, run by
// a thread of the test program for as long as the object lives. It passes every byte both ways
// until a test tells it to fail one exchange as a network fails: the next time a client sends the
// given bytes (a command as it goes over the wire), the relay either never hands them to the
// server, or hands them on and loses the server's reply; either way both ends of that connection
// are closed at that moment. Later connections pass untouched again.
//
//   LoopbackProxy proxy(database.port);
//   ASSERT_TRUE(proxy.Started()) << proxy.Failure().toStdString();
//   // point the client at proxy.Port(), then:
//   proxy.FailAt(QByteArray("\x03" "COMMIT", 7), LoopbackProxy::Lose::Reply);
//   ... the client's commit is done by the server, its reply never comes ...
//   EXPECT_EQ(proxy.Failed(), 1);
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class LoopbackProxy {
  public:
    enum class Lose { Request, Reply };

    explicit LoopbackProxy(quint16 serverPort);
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    bool Started() const { return failure_.isEmpty(); }
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }

    // The next client data holding `request` fails as `lose` says; once.
    void FailAt(const QByteArray& request, Lose lose);
    // How many exchanges have been failed so far.
    int Failed() const { return failed_; }

  private:
    void Run();

    quint16 serverPort_;
    quint16 port_ = 0;
    QString failure_;
    int listening_ = -1;
    int wake_[2] = {-1, -1};  // written to end the thread
    std::mutex mutex_;
    QByteArray request_;  // under mutex_; empty when nothing is to fail
    Lose lose_ = Lose::Reply;
    std::atomic<int> failed_{0};
    std::thread thread_;
};
