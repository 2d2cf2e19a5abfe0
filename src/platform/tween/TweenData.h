#pragma once
// The state of one tween or sequence in the TweenSystem's pool. Handles (Tween,
// Sequence) name a slot by index and generation, so a handle to a finished
// tween reads as inactive even after its slot is reused.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

enum class TweenProperty { Position, LocalPosition, LocalScale, Float, Sequence };

struct TweenId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
};

struct SequenceItem {
    float start = 0;
    TweenId tween;                   // a nested tween, or
    std::function<void()> callback;  // a callback at `start`
};

struct TweenData {
    std::uint32_t generation = 1;
    bool alive = false;
    bool playing = true;
    bool started = false;
    bool completeFired = false;
    bool unscaled = false;
    bool relative = false;
    bool nested = false;  // driven by its sequence, not by the system
    bool createdInPass = false;

    TweenProperty property = TweenProperty::Position;
    int axis = -1;  // -1: all three components
    std::shared_ptr<ObjectSlot> target;
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    std::function<float()> getter;
    std::function<void(float)> setter;

    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

    // Sequences
    std::vector<SequenceItem> items;
    float sequenceLength = 0;
    float lastAppendStart = 0;
    int lastLoop = 0;
    float lastLocal = -1;

    bool hasTarget() const { return target != nullptr; }
    bool targetAlive() const { return !target || target->target != nullptr; }
    float loopLength() const { return property == TweenProperty::Sequence ? sequenceLength : duration; }
    // Delay plus every loop; infinite for endless loops.
    float totalLength() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return delay + loopLength() * static_cast<float>(loops);
    }
};

}  // namespace engine
