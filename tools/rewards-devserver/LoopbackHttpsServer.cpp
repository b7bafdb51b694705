/*
 * Accepts TLS connections on one thread and gives each its own thread, which runs Serve from
 * handshake to close. Serve has ReadRequest collect and parse one request, passes it to the
 * handler under handlerLock_, waits out the reply's delay and lets Answer send, hang or reset. The
 * stopping_ flag ties the threads together: socket waits go through WaitReadable, which checks it
 * between short polls, so the destructor can set the flag and then join everything.
 */
#include "LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <charconv>
#include <csignal>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace contrail::devserver {

namespace {
// Upper bound on how long a wait on a socket takes to notice that the server is stopping.
constexpr int kPollMs = 50;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

// Waits until `fd` has something to read; false when the server stops or the wait ends in an error.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping.load()) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, kPollMs);
        // A hang-up or socket error also counts as readable here; the read that follows reports
        // it.
        if (n > 0) return true;
        if (n < 0) return false;
    }
    return false;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits the header block into the request line's parts and the headers we use; false for a head
// that is malformed (a Content-Length that is not a number among them) or announces too big a body.
bool ParseHead(const std::string& head, HttpRequest& request, std::size_t& contentLength) {
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    // For "POST /DailyLogin HTTP/1.1" the spaces are at 4 and 16, giving the method "POST" and the
    // 11-character target between them. The protocol version is not examined.
    const std::size_t a = line.find(' ');
    const std::size_t b = line.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    request.method = line.substr(0, a);
    request.target = line.substr(a + 1, b - a - 1);
    contentLength = 0;
    std::size_t at = lineEnd + 2;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        // ReadRequest cuts the head off before the blank line, so the last header has no line
        // break of its own and ends with the text.
        if (end == std::string::npos) end = head.size();
        const std::string header = head.substr(at, end - at);
        const std::size_t colon = header.find(':');
        if (colon != std::string::npos) {
            const std::string name = Lower(header.substr(0, colon));
            std::string value = header.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            while (!value.empty() && value.back() == ' ') value.pop_back();
            if (name == "content-length") {
                const char* end = value.data() + value.size();
                // The number must fill the whole value: "12x" stops early, "-1" does not parse as
                // an unsigned type and an overflowing number sets an error, so each is refused.
                const auto [stop, error] = std::from_chars(value.data(), end, contentLength);
                if (value.empty() || error != std::errc{} || stop != end) return false;
            }
            if (name == "content-type") request.contentType = value;
        }
        at = end + 2;
    }
    // A request without Content-Length passes with length 0 and is treated as having no body.
    // Exactly 4 MiB is still accepted.
    return contentLength <= kMaxBodyBytes;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(const ThrowawayCertificate& certificate, Handler handler, std::uint16_t port)
    : handler_(std::move(handler)) {
    // A client that gives up mid-answer must not end the process that serves it.
    std::signal(SIGPIPE, SIG_IGN);
    // One context is shared by all connections; Serve creates an SSL object from it for each.
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_ || SSL_CTX_use_certificate(context_, certificate.certificate()) != 1 ||
        SSL_CTX_use_PrivateKey(context_, certificate.key()) != 1)
        throw std::runtime_error("cannot set up TLS");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Binding to the loopback address keeps the server unreachable from other machines.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        SSL_CTX_free(context_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // With port 0 the system picks the port at bind time, so the real number has to be read back
    // for port() and Origin().
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket and the context at once.
    acceptor_ = std::thread([this] { Accept(); });
}

// The order matters: the flag ends the waits, joining the acceptor guarantees that no more
// connection threads are added, and the context is freed only after the last thread that uses it
// has finished.
LoopbackHttpsServer::~LoopbackHttpsServer() {
    stopping_ = true;
    acceptor_.join();
    ::close(listenFd_);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> hold(threadsLock_);
        connections.swap(connections_);
    }
    for (std::thread& t : connections) t.join();
    SSL_CTX_free(context_);
}

std::string LoopbackHttpsServer::Origin() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

// Waits for a running handler, since Serve holds the same lock during the call. A handler must
// therefore not call this on its own server, or it would deadlock.
void LoopbackHttpsServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> hold(handlerLock_);
    handler_ = std::move(handler);
}

void LoopbackHttpsServer::Accept() {
    while (WaitReadable(listenFd_, stopping_)) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> hold(threadsLock_);
        // Threads that have finished stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

LoopbackHttpsServer::READ LoopbackHttpsServer::ReadRequest(SSL* ssl, int fd, HttpRequest& request) {
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t contentLength = 0;
    char buffer[16 * 1024];
    while (WaitReadable(fd, stopping_)) {
        // A TLS record holds at most 16 KB of plaintext, as much as the buffer, so one read
        // empties it. Otherwise decrypted bytes could wait inside OpenSSL, where polling the
        // socket does not see them.
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return READ::LOST;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos) {
            // Searches all the data so far, so a blank line split between two reads is still
            // found. The head is parsed only once.
            headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                if (data.size() > kMaxHeaderBytes) return READ::BAD;
                continue;
            }
            if (!ParseHead(data.substr(0, headEnd), request, contentLength)) return READ::BAD;
        }
        // The 4 is the blank-line marker: a head of 100 bytes with a 20-byte body is whole at 124
        // bytes. Anything beyond that is dropped.
        if (data.size() >= headEnd + 4 + contentLength) {
            request.body = data.substr(headEnd + 4, contentLength);
            return READ::WHOLE;
        }
    }
    return READ::LOST;
}

void LoopbackHttpsServer::Answer(SSL* ssl, int fd, const HttpReply& reply) {
    if (reply.kind == HttpReply::KIND::RESPOND) {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        out += "Content-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
        if (!reply.location.empty()) out += "Location: " + reply.location + "\r\n";
        out += "Connection: close\r\n\r\n" + reply.body;
        SSL_write(ssl, out.data(), static_cast<int>(out.size()));
        // Sends the TLS close notice, which lets the client tell a finished answer from a cut
        // connection.
        SSL_shutdown(ssl);
    } else if (reply.kind == HttpReply::KIND::HANG) {
        // Say nothing until the client gives up or the server stops.
        char byte;
        while (WaitReadable(fd, stopping_) && ::recv(fd, &byte, 1, MSG_PEEK) > 0) ::usleep(kPollMs * 1000);
    } else {
        linger abort{1, 0};  // closing now sends a reset
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
}

void LoopbackHttpsServer::Serve(int fd) {
    // No single read may block for long, so a stop is never held up by a silent client.
    timeval limit{0, 200 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, fd);
    HttpRequest request;
    // A client that never sends anything or fails the handshake ends up as LOST: it gets no answer
    // and is not counted.
    const READ read = WaitReadable(fd, stopping_) && SSL_accept(ssl) == 1 ? ReadRequest(ssl, fd, request) : READ::LOST;
    // A bad head is answered directly, without reaching the handler or the request count.
    if (read == READ::BAD) Answer(ssl, fd, HttpReply::Json("{}", 400));
    if (read == READ::WHOLE) {
        ++requests_;
        HttpReply reply;
        {
            std::lock_guard<std::mutex> hold(handlerLock_);
            reply = handler_(request);
        }
        // The handler lock is already released here, so a delayed reply does not hold up other
        // requests. The wait goes in 5 ms steps so that stopping cuts it short.
        const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
        while (std::chrono::steady_clock::now() < due && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Answer(ssl, fd, reply);
    }
    // SSL_set_fd does not hand over ownership of the socket, so freeing the SSL object leaves the
    // descriptor to be closed separately.
    SSL_free(ssl);
    ERR_clear_error();
    ::close(fd);
}

}  // namespace contrail::devserver
