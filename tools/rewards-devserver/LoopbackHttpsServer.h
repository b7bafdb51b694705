#pragma once
// A small HTTPS server on 127.0.0.1 for the reward-points tests and the development server: one TLS
// connection per exchange (HTTP/1.1, "Connection: close"), each served on a thread of its own by a
// handler that may answer, hang until the server stops, or reset the connection. The destructor stops
// it: hanging connections are let go and every thread is joined.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ThrowawayCertificate.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace contrail::devserver {

struct HttpRequest {
    std::string method;       // "POST", "GET"
    std::string target;       // the path with its query, "/GameGetDAccountDfcry/"
    std::string contentType;  // the request's content type header, if any
    std::string body;
};

struct HttpReply {
    enum class KIND { RESPOND, HANG, RESET };
    KIND kind = KIND::RESPOND;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string location;  // a Location header, for redirects
    double delaySeconds = 0.0;  // the answer leaves this long after the handler returned; others are served meanwhile

    static HttpReply Json(std::string body, int status = 200) { HttpReply r; r.body = std::move(body); r.status = status; return r; }
    static HttpReply Hang() { HttpReply r; r.kind = KIND::HANG; return r; }
    static HttpReply Reset() { HttpReply r; r.kind = KIND::RESET; return r; }
};

class LoopbackHttpsServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // Listens on 127.0.0.1:`port` (0: a free port) with `certificate`. Handlers run one at a time.
    LoopbackHttpsServer(const ThrowawayCertificate& certificate, Handler handler, std::uint16_t port = 0);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "https://127.0.0.1:<port>/"
    std::string Origin() const;
    // Requests read whole so far.
    int requests() const { return requests_.load(); }
    // Replaces the handler (between exchanges).
    void SetHandler(Handler handler);

private:
    void Accept();
    void Serve(int fd);
    // How reading a request ended: read whole, a malformed or oversized head (answered 400), or the
    // connection lost or the server stopping first.
    enum class READ { WHOLE, BAD, LOST };
    // Reads one whole request off the connection.
    READ ReadRequest(SSL* ssl, int fd, HttpRequest& request);
    void Answer(SSL* ssl, int fd, const HttpReply& reply);
    bool Stopping() const { return stopping_.load(); }

    SSL_CTX* context_ = nullptr;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex handlerLock_;  // handlers run one at a time
    Handler handler_;
    std::mutex threadsLock_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace contrail::devserver
