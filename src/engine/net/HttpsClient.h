#pragma once
// HTTPS POST exchanges on one worker thread of their own, so the frame never waits on the network.
// Post hands a request over and returns a ticket at once; the worker owns every curl handle, runs the
// transfers side by side and files each outcome under its ticket, where the frame thread picks it up
// (Done, then Take). Certificates are always verified, redirects are never followed, only https is
// spoken, and a response body larger than the cap ends its transfer as a failure. The destructor
// stops the worker at once: transfers still running are dropped, not waited for.
//
// A run faster than the wall clock (headless) would see an answer come a different number of frames
// after its request each time, so in lock-step Done waits for the outcome (at most the time-out and a
// second more): an exchange then takes no frames at all and a seeded run repeats exactly, server
// included. Lock-step is off unless switched on; a window run never waits.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {

struct HttpsOptions {
    std::string caFile;                 // certificates to trust instead of the system's; empty: the system's
    double timeoutSeconds = 3.0;        // the whole exchange, connection included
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
    // True once the exchange of `ticket` has ended (an unknown ticket never ends). In lock-step it first
    // waits for that end.
    bool Done(Ticket ticket) const;
    // The outcome of an ended exchange, which is then forgotten; an empty result if it has not ended.
    HttpsResult Take(Ticket ticket);
    // Exchanges handed over and not yet ended.
    std::size_t InFlight() const;

    // Switches lock-step on or off for every client of the process.
    static void SetLockstep(bool on);

private:
    struct Request {
        Ticket ticket;
        std::string url;
        std::string body;
    };

    void Run();
    // Files the outcome of `ticket` for the frame thread.
    void File(Ticket ticket, HttpsResult result);

    const HttpsOptions options_;
    mutable std::mutex lock_;
    mutable std::condition_variable filed_;               // an outcome was filed
    std::deque<Request> queued_;                          // handed over, not yet given to curl
    std::unordered_map<Ticket, HttpsResult> finished_;    // outcomes waiting to be taken
    std::size_t inFlight_ = 0;
    Ticket nextTicket_ = 1;
    bool stopping_ = false;
    void* multi_ = nullptr;  // the curl multi handle (woken when a request comes or at stop)
    std::thread worker_;
};

}  // namespace engine
