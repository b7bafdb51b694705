// The browser build's HTTPS client: a page has no HTTPS client of the game's own (no libcurl, no
// certificates of its own to verify), so every exchange ends at once as a failure that says so, and
// the reward points, which ask Available() first, stay off.
#include "engine/net/HttpsClient.h"

#include <utility>

namespace engine {

HttpsClient::HttpsClient(HttpsOptions options) : options_(std::move(options)) {}

HttpsClient::~HttpsClient() = default;

bool HttpsClient::Available() { return false; }

HttpsClient::Ticket HttpsClient::Post(std::string, std::string) {
    std::lock_guard<std::mutex> hold(lock_);
    const Ticket ticket = nextTicket_++;
    HttpsResult result;
    result.error = "no HTTPS client in the browser build";
    finished_.emplace(ticket, std::move(result));
    return ticket;
}

bool HttpsClient::Done(Ticket ticket) {
    std::lock_guard<std::mutex> hold(lock_);
    return finished_.count(ticket) != 0;
}

HttpsResult HttpsClient::Take(Ticket ticket) {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = finished_.find(ticket);
    if (found == finished_.end()) return {};
    HttpsResult result = std::move(found->second);
    finished_.erase(found);
    return result;
}

std::size_t HttpsClient::InFlight() const { return 0; }

void HttpsClient::SetLockstep(bool) {}

}  // namespace engine
