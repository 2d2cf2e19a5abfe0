#pragma once
// A list of listeners that a widget calls when something happens (a click, a
// scroll, a link). Listeners added while it is being invoked run from the next call.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id that RemoveListener takes.
    int AddListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        pendingCompact_ = true;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
        pendingCompact_ = true;
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_)
            if (l.fn) ++n;
        return n;
    }

    void Invoke(Args... args) {
        Compact();
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            // Copy: a listener may remove itself or others while running.
            if (Listener fn = listeners_[i].fn) fn(args...);
        }
    }

private:
    void Compact() {
        if (!pendingCompact_) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        pendingCompact_ = false;
    }
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool pendingCompact_ = false;
};

}  // namespace engine
