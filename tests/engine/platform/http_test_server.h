/*
 * The constructor opens the listening socket and starts a thread that runs serve(), which takes
 * one connection at a time and passes it to handle(). That reads a single request, stores its
 * body, picks the status and answers. The bodies are shared between this thread and the test, so
 * mutex_ guards them.
 */
#pragma once
// A tiny HTTP server on the loopback interface for the delivery tests: it
// answers each request with the next status of its script (the last repeats)
// and keeps the bodies it received. It stops by itself when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

class TestHttpServer {
public:
    explicit TestHttpServer(std::vector<int> statuses) : statuses_(std::move(statuses)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back for url().
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestHttpServer() {
        // The order matters: the socket may be closed only after the thread that polls it has
        // ended.
        stop_ = true;
        thread_.join();
        close(fd_);
    }

    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/events";
    }
    std::vector<std::string> bodies() const {
        // Returns a copy under the lock, so the caller can go through it while requests still
        // arrive.
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    void serve() {
        // Bounded: a test runs for seconds, never for more than a minute.
        for (int round = 0; round < 60000 && !stop_; ++round) {
            pollfd p{fd_, POLLIN, 0};
            // The wait of 1 ms keeps the loop checking stop_ often.
            if (poll(&p, 1, 1) <= 0) continue;
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            handle(client);
            close(client);
        }
    }

    void handle(int client) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos, length = 0;
        for (int reads = 0; reads < 1000; ++reads) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) return;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<size_t>(n));
            // The headers may arrive in pieces, so all data so far is searched until their end is
            // found.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
                if (size_t at = head.find("content-length:"); at != std::string::npos)
                    length = std::stoul(head.substr(at + 15));
            }
            // With headerEnd at 100 and a length of 20, reading goes on until 100 + 4 + 20 = 124
            // bytes are there.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        }
        int status;
        {
            std::lock_guard lock(mutex_);
            bodies_.push_back(data.substr(headerEnd + 4, length));
            // For {503, 500, 200} the first body gives index 0 and 503; the fourth gives min(3, 2)
            // = 2 and 200 again.
            status = statuses_[std::min(bodies_.size() - 1, statuses_.size() - 1)];
        }
        const std::string reply =
            "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::vector<int> statuses_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};

}  // namespace http_test
