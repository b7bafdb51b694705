/*
 * Runs the tracked release callbacks in reverse order but keeps them listed, because a singleton
 * type registers once even if rebuilt later.
 */
#include "app/Singleton.h"

namespace contrail {

namespace {
std::vector<std::function<void()>>& Releasers() {
    static std::vector<std::function<void()>> releasers;
    return releasers;
}
}  // namespace

void Singletons::Track(std::function<void()> release) { Releasers().push_back(std::move(release)); }

void Singletons::ReleaseAll() {
    auto& r = Releasers();
    for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
}

}  // namespace contrail
