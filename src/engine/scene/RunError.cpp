/*
 * Logs errors met during a run and keeps a failure state that asset errors alone set, also asking
 * the application to quit.
 */
#include "engine/scene/RunError.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/AssetError.h"

namespace engine {

namespace {
struct State {
    bool failed = false;
    std::string message;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void RunError::Report(const std::exception& error) {
    Log::Error(error.what());
    if (!dynamic_cast<const AssetError*>(&error)) return;
    State& s = S();
    // Later asset errors are logged, but the first message stays until Clear.
    if (!s.failed) {
        s.failed = true;
        s.message = error.what();
    }
    Application::Quit();
}

bool RunError::failed() { return S().failed; }

const std::string& RunError::message() { return S().message; }

void RunError::Clear() { S() = State{}; }

}  // namespace engine
