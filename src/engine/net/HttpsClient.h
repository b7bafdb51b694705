#pragma once
// HTTPS POST exchanges on one worker thread of their own, so the frame never waits on the network.
// Post hands a request over and returns a ticket at once; the worker owns every curl handle, runs the
// transfers side by side and files each outcome under its ticket, where the frame thread picks it up
// (Done, then Take). Certificates are always verified, redirects are never followed, only https is
// spoken, and a response body larger than the cap ends its transfer as a failure. The destructor
// stops the worker at once: transfers still running are dropped, not waited for.
//
// A run faster than the wall clock (headless) would see an answer come a different number of frames
// after its request each time, so in lock-step every exchange ends in the frame after its request:
// Done says no in the request's own frame however soon the answer came, and in a later frame waits for
// it, at most the lock-step wait. A seeded run against a server that answers within it repeats
// exactly. An exchange still unanswered then ends as a failure in that frame, and the client takes the
// server for silent: from then on in lock-step it sends nothing and each exchange fails in the frame
// after its request, so a hanging server costs a run one wait, not one per exchange, and a request
// made in the last frame of start-up never holds start-up. Lock-step is off unless switched on; a
// window run never waits.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

struct HttpsOptions {
    std::string caFile;                 // certificates to trust instead of the system's; empty: the system's
    double timeoutSeconds = 3.0;        // the whole exchange, connection included
    double lockstepWaitSeconds = 1.0;   // in lock-step, the longest a frame waits for an answer
    std::size_t maxBodyBytes = 256 * 1024;  // the largest response body taken in
};

// What came of one exchange.
struct HttpsResult {
    bool transferred = false;  // a response arrived whole (whatever its status)
    long status = 0;           // the HTTP status, 0 when none arrived
    std::string body;          // the response text
    std::string error;         // what went wrong, for the log; empty on a 2xx response
    // True for a whole response with a 2xx status.
    bool ok() const { return transferred && status >= 200 && status < 300; }
};

class HttpsClient {
public:
    using Ticket = std::uint64_t;  // 0 is never handed out

    explicit HttpsClient(HttpsOptions options);
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    // Starts a POST of `body` as "application/json" to `url`.
    Ticket Post(std::string url, std::string body);
    // True once the exchange of `ticket` has ended (an unknown ticket never ends). In lock-step it is
    // false in the frame of the request, and in a later frame first waits for the end (see above).
    bool Done(Ticket ticket);
    // The outcome of an ended exchange, which is then forgotten; an empty result if it has not ended.
    HttpsResult Take(Ticket ticket);
    // Exchanges handed over and not yet ended.
    std::size_t InFlight() const;

    // Switches lock-step on or off for every client of the process.
    static void SetLockstep(bool on);
    // False where the build has no HTTPS client (the browser's): every exchange then fails at once.
    static bool Available();

private:
    struct Request {
        Ticket ticket;
        std::string url;
        std::string body;
    };
    // When an exchange was asked for.
    struct Posted {
        std::int64_t frame = 0;                       // Time::frameCount() then
        std::chrono::steady_clock::time_point at;     // and the wall clock
    };

    void Run();
    // Files the outcome of `ticket` for the frame thread (nothing for one given up on).
    void File(Ticket ticket, HttpsResult result);
    // Lock-step, holding the lock: ends an unanswered exchange as a failure and stops waiting for the
    // server for the rest of the run; the worker drops its transfer.
    void GiveUp(Ticket ticket);

    const HttpsOptions options_;
    mutable std::mutex lock_;
    std::condition_variable filed_;                       // an outcome was filed
    std::deque<Request> queued_;                          // handed over, not yet given to curl
    std::unordered_map<Ticket, HttpsResult> finished_;    // outcomes waiting to be taken
    std::unordered_map<Ticket, Posted> posted_;           // every ticket handed out and not yet taken
    std::vector<Ticket> givenUp_;                         // exchanges ended unanswered, whose transfers the worker drops
    std::size_t inFlight_ = 0;
    Ticket nextTicket_ = 1;
    bool silent_ = false;  // in lock-step an exchange went unanswered: the server is not waited for again
    bool stopping_ = false;
    void* multi_ = nullptr;  // the curl multi handle (woken when a request comes or at stop)
    std::thread worker_;
};

}  // namespace engine
