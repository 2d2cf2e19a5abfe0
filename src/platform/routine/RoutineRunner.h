#pragma once
// Owns the started routines and resumes them in the engine's frame order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace engine {

struct ObjectSlot;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. The routine ends when its
    // host's slot is cleared (the host was destroyed) or it is stopped.
    RoutineHandle Start(Routine routine, std::shared_ptr<ObjectSlot> host);
    void Stop(RoutineHandle handle);
    void StopAllOf(const ObjectSlot* host);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over (waits other than end of frame).
    void ResumeFrame();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    size_t activeCount() const;
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle root;
        std::shared_ptr<ObjectSlot> host;
        bool stopped = false;
    };
    void Pass(bool endOfFrame);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
