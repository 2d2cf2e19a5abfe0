/*
 * Builds a timeline of tweens and callbacks inside a sequence's TweenData. Append, Join and Insert
 * choose a start time and hand over to Place, which records the child and extends the length;
 * callbacks are added directly. The calls share sequenceLength, where the next Append starts, and
 * lastAppendStart, where the next Join starts, so their order matters.
 */
#include "platform/tween/Sequence.h"

#include <spdlog/spdlog.h>

#include "platform/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    auto* sys = TweenSystem::Current();
    if (!sys) {
        spdlog::warn("tween: no TweenSystem is installed; the sequence does nothing");
        return Sequence();
    }
    return Sequence(sys->Create(TweenProperty::Sequence));
}

void Sequence::Place(float start, Tween tween) {
    auto* sys = TweenSystem::Current();
    TweenData* seq = Data();
    TweenData* child = sys ? sys->Get(tween.id()) : nullptr;
    // A nested tween is refused, so it cannot be placed twice, and a sequence cannot contain
    // itself.
    if (!seq || !child || child->nested || tween.id().index == id_.index) return;
    child->nested = true;
    // An endless tween cannot end a timeline; inside a sequence it plays once.
    if (child->loops < 0) child->loops = 1;
    const float length = child->totalLength();
    seq = Data();
    seq->items.push_back({start, tween.id(), {}});
    // Insert moves this too, so a later Join starts with the inserted tween. After appending 2 s
    // and 1 s, a joined 4 s tween starts at 2 and the length becomes 6.
    seq->lastAppendStart = start;
    seq->sequenceLength = std::max(seq->sequenceLength, start + length);
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenData* d = Data()) Place(d->sequenceLength, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenData* d = Data()) Place(d->lastAppendStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    Place(std::max(0.f, atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenData* d = Data()) {
        // A Join after an interval starts where the interval began.
        d->lastAppendStart = d->sequenceLength;
        d->sequenceLength += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenData* d = Data()) InsertCallback(d->sequenceLength, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenData* d = Data(); d && callback) {
        // lastAppendStart stays as it was, so a Join after a callback still lines up with the last
        // tween or interval.
        d->items.push_back({std::max(0.f, atTime), {}, std::move(callback)});
        d->sequenceLength = std::max(d->sequenceLength, atTime);
    }
    return *this;
}

}  // namespace engine
