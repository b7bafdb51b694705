/*
 * Passes requests and outcomes between the calling thread and one worker through containers
 * guarded by a single mutex. Post queues a request and wakes the worker; Run turns it into a
 * Transfer, drives it through curl's multi interface and files what Outcome makes of it, after
 * which Done sees it and Take removes it. In lock-step Done may end an exchange itself through
 * GiveUp, so either thread can close a ticket, and givenUp_ keeps them from closing it twice. Curl
 * does its work outside the mutex, and while the worker runs other threads touch the multi handle
 * only to wake it.
 */
#include "engine/net/HttpsClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Time.h"

namespace engine {

namespace {
std::once_flag curlReady;
// Relaxed order is enough: the flag stands alone and publishes no other data.
std::atomic<bool> lockstep{false};

// One running transfer: the easy handle and what it gathers.
struct Transfer {
    HttpsClient::Ticket ticket = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;  // kept alive for curl while it sends
    std::string response;
    std::size_t maxBody = 0;
    bool overCap = false;
    // Starts zeroed, so an empty first character tells Outcome that curl wrote no message.
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because it still points at the header list. It must already
        // be out of the multi handle, which Run sees to before it lets a Transfer go.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Gathers the body; a body past the cap stops the transfer (curl then reports a write error).
std::size_t Gather(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBody bytes still passes. With a cap of 262144 and 262000 bytes held, a
    // chunk of 144 is taken and one of 145 ends the transfer, since any return other than the
    // chunk's size is an error to curl.
    if (transfer->response.size() + bytes > transfer->maxBody) {
        transfer->overCap = true;
        return 0;
    }
    transfer->response.append(data, bytes);
    return bytes;
}

// A transfer for `url` with every option the game's exchanges use. When curl refuses an option that
// keeps the exchange safe (https only, the certificate and host checks, no redirects, the trusted
// certificates, the time-out), `refused` names it and the transfer must not run.
std::unique_ptr<Transfer> MakeTransfer(const HttpsOptions& options, HttpsClient::Ticket ticket, std::string url,
                                       std::string body, std::string& refused) {
    auto transfer = std::make_unique<Transfer>();
    transfer->ticket = ticket;
    transfer->url = std::move(url);
    transfer->body = std::move(body);
    transfer->maxBody = options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    transfer->headers = curl_slist_append(nullptr, "Content-Type: application/json");
    CURL* e = transfer->easy;
    // Returned with no options set and `refused` empty; Run tests both pointers before it hands
    // the transfer to curl.
    if (!e || !transfer->headers) return transfer;
    const long timeoutMs = static_cast<long>(options.timeoutSeconds * 1000.0);
    const auto require = [&refused](CURLcode code, const char* option) {
        // Only the first refusal is kept; the later options are still tried but cannot overwrite
        // its name.
        if (code != CURLE_OK && refused.empty()) refused = std::string(option) + " (" + curl_easy_strerror(code) + ")";
    };
    curl_easy_setopt(e, CURLOPT_URL, transfer->url.c_str());
    require(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https"), "the https-only protocols");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl keeps this pointer and does not copy the bytes, so the body must stay unchanged in the
    // Transfer until the handle is cleaned up. The explicit size below lets the body hold zero
    // bytes, and its cast matters because curl_easy_setopt is variadic and reads exactly a
    // curl_off_t.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headers);
    require(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs), "the time-out");
    require(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs), "the connection time-out");
    require(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L), "no redirects");
    require(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L), "the certificate check");
    require(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L), "the host check");
    if (!options.caFile.empty()) require(curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str()), "the CA file");
    // Keeps curl from using signals for its time-outs, which would be unsound in a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Gather);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorText);
    return transfer;
}

// What an ended transfer came to.
HttpsResult Outcome(Transfer& transfer, CURLcode code) {
    HttpsResult result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.transferred = true;
        result.body = std::move(transfer.response);
        // A 404 therefore has transferred true, its body kept and the error "HTTP status 404".
        if (!result.ok()) result.error = "HTTP status " + std::to_string(result.status);
    } else if (transfer.overCap) {
        // Tested before the general case, where the message would only speak of a failed write.
        result.error = "the response is larger than " + std::to_string(transfer.maxBody) + " bytes";
    } else {
        result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    }
    return result;
}
}  // namespace

HttpsClient::HttpsClient(HttpsOptions options) : options_(std::move(options)) {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because Run uses multi_ from its first round.
    worker_ = std::thread([this] { Run(); });
}

HttpsClient::~HttpsClient() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker must have left Run, and so released its easy handles, before the multi handle is
    // destroyed.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpsClient::Ticket HttpsClient::Post(std::string url, std::string body) {
    Ticket ticket = 0;
    bool sent = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ticket = nextTicket_++;
        // Recorded outside lock-step too, so Done can still judge the ticket if lock-step is
        // switched on in between.
        posted_[ticket] = Posted{Time::frameCount(), std::chrono::steady_clock::now()};
        if (silent_ && lockstep.load(std::memory_order_relaxed)) {
            HttpsResult result;
            result.error = "not sent: the server left an earlier exchange of this run unanswered";
            // Filed at once but not counted in inFlight_; Done still holds it back until a later
            // frame.
            finished_[ticket] = std::move(result);
        } else {
            queued_.push_back(Request{ticket, std::move(url), std::move(body)});
            ++inFlight_;
            sent = true;
        }
    }
    if (sent) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return ticket;
}

bool HttpsClient::Done(Ticket ticket) {
    std::unique_lock<std::mutex> hold(lock_);
    const auto filed = [this, ticket] { return finished_.count(ticket) != 0; };
    if (!lockstep.load(std::memory_order_relaxed)) return filed();
    auto posted = posted_.find(ticket);
    if (posted == posted_.end()) return false;  // never handed out, or already taken: nothing to wait for
    // Never in the request's own frame, so an exchange takes one frame however soon its answer comes.
    if (Time::frameCount() == posted->second.frame) return false;
    if (!silent_) {
        // The wait is counted from the Post, not from this call: with a wait of 1 s and a first
        // call 0.4 s after the Post, at most 0.6 s remain. Exchanges posted together thus share
        // one wait. A deadline already past still checks for an outcome once.
        const auto deadline = posted->second.at + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(options_.lockstepWaitSeconds));
        filed_.wait_until(hold, deadline, filed);
    }
    // Once the server counts as silent this is reached without waiting, so an exchange sent
    // earlier succeeds only if its answer is already filed.
    if (filed()) return true;
    GiveUp(ticket);
    hold.unlock();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return true;
}

void HttpsClient::GiveUp(Ticket ticket) {
    silent_ = true;
    HttpsResult result;
    char seconds[32];
    // %g drops trailing zeros: 1.0 reads "1" and 0.25 reads "0.25".
    std::snprintf(seconds, sizeof seconds, "%g", options_.lockstepWaitSeconds);
    result.error = std::string("no answer within the ") + seconds + " s a lock-step run waits";
    finished_[ticket] = std::move(result);
    --inFlight_;
    const auto queued = std::find_if(queued_.begin(), queued_.end(), [ticket](const Request& r) { return r.ticket == ticket; });
    // A request no longer queued is with the worker, either just taken or running, so the worker
    // must be told to drop it.
    if (queued != queued_.end()) queued_.erase(queued);  // never given to curl
    else givenUp_.push_back(ticket);
}

bool HttpsClient::Available() { return true; }

void HttpsClient::SetLockstep(bool on) { lockstep.store(on, std::memory_order_relaxed); }

HttpsResult HttpsClient::Take(Ticket ticket) {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = finished_.find(ticket);
    // posted_ keeps its entry here, so taking too early does not stop a later Done from working.
    if (found == finished_.end()) return {};
    HttpsResult result = std::move(found->second);
    finished_.erase(found);
    posted_.erase(ticket);
    return result;
}

std::size_t HttpsClient::InFlight() const {
    std::lock_guard<std::mutex> hold(lock_);
    return inFlight_;
}

void HttpsClient::File(Ticket ticket, HttpsResult result) {
    std::lock_guard<std::mutex> hold(lock_);
    // GiveUp has already lowered inFlight_ and filed a failure. Going on would count the exchange
    // down twice, wrapping the unsigned count at zero, and could file an outcome for a ticket
    // already taken.
    if (std::find(givenUp_.begin(), givenUp_.end(), ticket) != givenUp_.end()) return;  // already ended unanswered
    --inFlight_;
    finished_[ticket] = std::move(result);
    filed_.notify_all();
}

void HttpsClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Keyed by easy handle because that is how curl names a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<Request> taken;
    std::vector<Ticket> dropped;
    while (true) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Tested before the queue is emptied, so requests still waiting at stop are never
            // sent.
            if (stopping_) break;
            while (!queued_.empty()) {
                taken.push_back(std::move(queued_.front()));
                queued_.pop_front();
            }
            // `dropped` is empty here, so the swap also clears givenUp_. From then on File no
            // longer recognises these tickets, so their transfers must be removed before anything
            // below can file an outcome.
            dropped.swap(givenUp_);
        }
        // Exchanges the frame gave up on: their transfers go (one already done has gone).
        for (Ticket ticket : dropped) {
            for (auto it = running.begin(); it != running.end(); ++it)
                if (it->second->ticket == ticket) {
                    curl_multi_remove_handle(multi, it->first);
                    running.erase(it);
                    // The erase has invalidated the iterator, and a ticket has at most one
                    // transfer.
                    break;
                }
        }
        dropped.clear();
        for (Request& request : taken) {
            std::string refused;
            std::unique_ptr<Transfer> transfer =
                MakeTransfer(options_, request.ticket, std::move(request.url), std::move(request.body), refused);
            if (!refused.empty()) {
                HttpsResult result;
                result.error = "curl refused " + refused + "; the exchange is not sent";
                // A refused option ends the exchange as a filed failure, so the caller's Done
                // still comes true.
                File(transfer->ticket, std::move(result));
                continue;
            }
            if (!transfer->easy || !transfer->headers || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                File(transfer->ticket, Outcome(*transfer, CURLE_FAILED_INIT));
                continue;
            }
            CURL* easy = transfer->easy;
            running.emplace(easy, std::move(transfer));
        }
        taken.clear();
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out first, because removing the handle invalidates the
            // message.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto found = running.find(easy);
            if (found == running.end()) continue;
            File(found->second->ticket, Outcome(*found->second, code));
            running.erase(found);
        }
        // Sleeps until a socket is ready, a curl time-out is due, a wake-up comes or a second has
        // passed. A wake-up sent before this call is remembered and ends it at once, so a request
        // queued during the round is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopping: whatever is still running is dropped.
    for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace engine
