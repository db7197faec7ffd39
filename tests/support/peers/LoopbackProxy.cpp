/*
 * Relays TCP connections between clients and one server from a single thread, and breaks one of
 * them on demand. The constructor opens the listening socket and a wake pipe, then starts Run(),
 * which polls both along with the two sockets of each connection. FailAt() leaves a request under
 * the mutex; Run() looks for its bytes in what clients send and uses it up at the first match. The
 * destructor wakes and joins the thread before it closes the descriptors that thread polls.
 */
#include "support/peers/LoopbackProxy.h"

#include "support/peers/PeerSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// One client's connection and the relay's own to the server for it.
struct Relayed {
    int client = -1;
    int server = -1;
    QByteArray tail;           // the end of what the client sent, for a request split between reads
    bool losingReply = false;  // the request went on: the server's next bytes are lost
};

void CloseBoth(Relayed& relayed) {
    close(relayed.client);
    close(relayed.server);
    relayed.client = relayed.server = -1;
}

// send() may take fewer bytes than offered, so the rest is offered again. MSG_NOSIGNAL makes a
// closed peer an error here, where SIGPIPE would by default end the whole test program.
bool SendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

LoopbackProxy::LoopbackProxy(quint16 serverPort) : serverPort_(serverPort) {
    listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 makes the kernel choose a free port at bind(); getsockname() writes the chosen one
    // back into address.
    sockaddr_in address = Peers::LoopbackAddress(0);
    socklen_t length = sizeof(address);
    if (listening_ < 0 || bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listening_, 64) != 0 ||
        getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0) {
        failure_ = QStringLiteral("the relay could not listen on 127.0.0.1");
        return;
    }
    port_ = ntohs(address.sin_port);
    // Last, since Run() uses the socket and the pipe from its first round. After a failure above
    // there is no thread to join.
    thread_ = std::thread([this] { Run(); });
}

LoopbackProxy::~LoopbackProxy() {
    if (thread_.joinable()) {
        const char end = 0;
        [[maybe_unused]] const ssize_t written = write(wake_[1], &end, 1);
        thread_.join();
    }
    for (const int fd : {listening_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void LoopbackProxy::FailAt(const QByteArray& request, Lose lose) {
    const std::lock_guard<std::mutex> lock(mutex_);
    request_ = request;
    lose_ = lose;
}

void LoopbackProxy::Run() {
    std::vector<Relayed> relayed;
    for (;;) {
        std::vector<pollfd> watched = {{wake_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
        for (const Relayed& r : relayed) {
            watched.push_back({r.client, POLLIN, 0});
            watched.push_back({r.server, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            break;
        }
        char buffer[65536];
        // Entry i has its sockets at 2 + 2i and 3 + 2i of watched, after the pipe and the
        // listener: i = 1 gives 4 and 5. Closed entries must stay in place until this loop ends.
        for (size_t i = 0; i < relayed.size(); ++i) {
            Relayed& r = relayed[i];
            const short fromClient = watched[2 + 2 * i].revents;
            const short fromServer = watched[3 + 2 * i].revents;
            // The server's side first: what is read here was sent before the client data below is
            // passed on, so it is not taken for the reply to that data.
            if (fromServer != 0) {
                const ssize_t got = recv(r.server, buffer, sizeof(buffer), 0);
                if (got <= 0 || r.losingReply || !SendAll(r.client, buffer, got)) {
                    if (got > 0) {
                        ++failed_;
                    }
                    CloseBoth(r);
                    continue;
                }
            }
            if (fromClient != 0) {
                const ssize_t got = recv(r.client, buffer, sizeof(buffer), 0);
                if (got <= 0) {
                    CloseBoth(r);
                    continue;
                }
                const QByteArray data(buffer, int(got));
                bool fail = false;
                Lose lose = Lose::Reply;
                {
                    const std::lock_guard<std::mutex> lock(mutex_);
                    if (!request_.isEmpty() && (r.tail + data).contains(request_)) {
                        fail = true;
                        lose = lose_;
                        // An empty request_ ends the search on all connections, so one FailAt()
                        // matches once.
                        request_.clear();
                    } else if (!request_.isEmpty()) {
                        // For a request of 7 bytes the last 6 are kept: if 3 of its bytes end this
                        // read and 4 begin the next, the two joined hold it whole.
                        r.tail = data.right(request_.size() - 1);
                    }
                }
                if (fail && lose == Lose::Request) {
                    // Raised before the close, so a client that sees its connection end finds the
                    // count already changed.
                    ++failed_;
                    CloseBoth(r);
                    continue;
                }
                r.losingReply = fail;
                if (!SendAll(r.server, data.constData(), got)) {
                    CloseBoth(r);
                }
            }
        }
        std::erase_if(relayed, [](const Relayed& r) { return r.client < 0; });
        // Last: this round's watch has no place for a new connection.
        if (watched[1].revents != 0) {
            Relayed r;
            r.client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            r.server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in server = Peers::LoopbackAddress(serverPort_);
            if (r.client >= 0 && r.server >= 0 &&
                connect(r.server, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) == 0) {
                relayed.push_back(r);
            } else {
                CloseBoth(r);
            }
        }
    }
    for (Relayed& r : relayed) {
        CloseBoth(r);
    }
}
