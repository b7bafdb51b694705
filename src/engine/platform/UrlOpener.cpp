#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    bool systemBrowser = false;
    std::vector<std::string> requests;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Error("Open URL: no address to open");
        return false;
    }
    State& s = S();
    s.requests.push_back(url);
    if (!s.systemBrowser) {
        Log::Debug("Open URL (recorded): " + url);
        return true;
    }
    // The browser starts as its own process; SDL hands the address over and returns.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Open URL failed: " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Debug("Open URL: " + url);
    return true;
}

void UrlOpener::UseSystemBrowser(bool use) { S().systemBrowser = use; }

bool UrlOpener::usesSystemBrowser() { return S().systemBrowser; }

const std::vector<std::string>& UrlOpener::requests() { return S().requests; }

void UrlOpener::Reset() {
    S().requests.clear();
    S().systemBrowser = false;
}

}  // namespace engine
