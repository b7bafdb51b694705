#pragma once
// A multicast event: handlers run in the order they were added. A handler may add or remove handlers
// (itself included) while the event is being raised: handlers added during a raise first run on the
// next raise, handlers removed during a raise are not called any more.

#include <cstdint>
#include <functional>
#include <deque>
#include <utility>

namespace engine {

// Identifies one subscription; 0 is never handed out.
using HandlerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        HandlerId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    // Removes one subscription; false if it was not subscribed.
    bool Remove(HandlerId id) {
        for (auto& e : entries_) {
            if (e.id == id) {
                e.id = 0;
                if (depth_ == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_) e.id = 0;
        if (depth_ == 0) Compact();
    }

    bool Empty() const {
        for (const auto& e : entries_)
            if (e.id != 0) return false;
        return true;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.id != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        struct Guard {
            Event* self;
            ~Guard() {
                if (--self->depth_ == 0) self->Compact();
            }
        } guard{this};
        std::size_t count = entries_.size();  // handlers added from here on wait for the next raise
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].id == 0) continue;
            entries_[i].handler(args...);  // a deque keeps entries in place while handlers add more
        }
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::deque<Entry> entries_;
    HandlerId lastId_ = 0;
    int depth_ = 0;  // nesting of Invoke calls in progress
};

}  // namespace engine
