#pragma once
// One notification of an SDK: listeners added with Add run in the order they were
// added when the notification is sent; Remove with the id Add returned detaches one.
// Listeners may add or remove listeners while it is being sent.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdSignal {
public:
    using Listener = std::function<void(const Args&...)>;

    int Add(Listener listener) {
        const int id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }

    void Emit(const Args&... args) {
        // A copy, so listeners removed or added meanwhile do not disturb this round.
        const std::vector<Entry> round = listeners_;
        for (const Entry& entry : round) {
            const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&entry](const Entry& e) { return e.id == entry.id; });
            if (stillThere) entry.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
