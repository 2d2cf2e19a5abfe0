/*
 * Moves pooled tweens forward in time: OnTweens walks the slots, Advance adds the frame's time,
 * and Evaluate turns the elapsed time into a loop and a progress that Apply writes to the target.
 * A sequence passes its local time on to its children through GotoChildren instead. Callbacks can
 * create or kill tweens in the middle of this, so the pool may move and a slot may change owner;
 * after a callback the code looks slots up by index again and checks the generation. Every tween
 * ends in Release, which makes old handles stale and frees the slot.
 */
#include "platform/tween/TweenSystem.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
TweenSystem* g_current = nullptr;
// Frame times summed in float fall a hair short of round durations; this much
// short of the end counts as the end.
constexpr float kTimeEpsilon = 1e-5f;

// Only the Transform properties have a Transform as target.
Transform* TargetTransform(const TweenData& d) {
    // The object must still exist: Advance, Complete and GotoChildren test for a destroyed target
    // before they evaluate a tween.
    return static_cast<Transform*>(d.target->target);
}

Vector3 Read(const TweenData& d) {
    switch (d.property) {
        case TweenProperty::Position:
            return TargetTransform(d)->position();
        case TweenProperty::LocalPosition:
            return TargetTransform(d)->localPosition();
        case TweenProperty::LocalScale:
            return TargetTransform(d)->localScale();
        case TweenProperty::Float:
            return {d.getter ? d.getter() : 0.f, 0, 0};
        case TweenProperty::Sequence:
            break;
    }
    return Vec3::zero;
}

void Write(TweenData& d, const Vector3& v) {
    switch (d.property) {
        case TweenProperty::Position:
            TargetTransform(d)->setPosition(v);
            break;
        case TweenProperty::LocalPosition:
            TargetTransform(d)->setLocalPosition(v);
            break;
        case TweenProperty::LocalScale:
            TargetTransform(d)->setLocalScale(v);
            break;
        case TweenProperty::Float:
            if (d.setter) d.setter(v.x);
            break;
        case TweenProperty::Sequence:
            break;
    }
}
}  // namespace

std::unique_ptr<TweenSystem> TweenSystem::Install(Engine& engine) {
    return std::make_unique<TweenSystem>(engine);
}

TweenSystem::TweenSystem(Engine& engine) : engine_(&engine) {
    if (g_current) spdlog::warn("a second TweenSystem was created; it replaces the first as current");
    g_current = this;
    engine.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    // The engine is only touched while it is still the current one, since it may be gone before
    // this system is.
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    // A newer system may have taken over as current; its pointer must survive this destructor.
    if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return g_current;
}

// Reuses the slot freed last, or grows the pool. Growing can move every slot, so a TweenData
// pointer or reference must not be kept across this call.
TweenId TweenSystem::Create(TweenProperty property) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    TweenData& d = pool_[index];
    d.alive = true;
    d.property = property;
    // A slot taken during a pass may lie ahead of the walk in OnTweens; the mark keeps it from
    // being advanced in the same frame.
    d.createdInPass = inPass_;
    return {index, d.generation};
}

// The generation test rejects a handle whose slot has since been given to another tween. A default
// TweenId fails on its index.
bool TweenSystem::Valid(std::uint32_t index, std::uint32_t generation) const {
    return index < pool_.size() && pool_[index].alive && pool_[index].generation == generation;
}

TweenData* TweenSystem::Get(TweenId id) {
    return Valid(id.index, id.generation) ? &pool_[id.index] : nullptr;
}

void TweenSystem::Kill(TweenId id) {
    if (Valid(id.index, id.generation)) Release(id.index);
}

void TweenSystem::Complete(TweenId id) {
    if (!Valid(id.index, id.generation)) return;
    TweenData& d = pool_[id.index];
    if (d.hasTarget() && !d.targetAlive()) {
        Release(id.index);
        return;
    }
    // An endless tween completes at the end of the loop it is in.
    const float loop = std::max(d.loopLength(), 1e-6f);
    const float end = d.loops >= 0
                          ? d.totalLength()
                          : d.delay + loop * (std::floor(std::max(0.f, d.elapsed - d.delay) / loop) + 1);
    d.elapsed = end;
    Evaluate(id.index, end);
    // Evaluating may have run callbacks that killed this tween, so it is finished only if it still
    // owns the slot.
    if (Valid(id.index, id.generation)) Finish(id.index);
}

int TweenSystem::KillAll(const Object* target) {
    int killed = 0;
    for (std::uint32_t i = 0; i < pool_.size(); ++i) {
        TweenData& d = pool_[i];
        if (d.alive && !d.nested && d.target && d.target->target == target) {
            Release(i);
            ++killed;
        }
    }
    return killed;
}

bool TweenSystem::Drives(const Object* target) const {
    for (const TweenData& d : pool_)
        if (d.alive && d.target && d.target->target == target) return true;
    return false;
}

void TweenSystem::KillAll() {
    // Nested tweens are passed over because Release frees them together with their sequence.
    for (std::uint32_t i = 0; i < pool_.size(); ++i)
        if (pool_[i].alive && !pool_[i].nested) Release(i);
}

int TweenSystem::activeCount() const {
    int n = 0;
    // A sequence counts as one, however many tweens it holds.
    for (const auto& d : pool_) n += d.alive && !d.nested;
    return n;
}

void TweenSystem::OnTweens(float dt) {
    inPass_ = true;
    const float unscaled = Time::unscaledDeltaTime();
    // The size is read again at each step because callbacks may append slots during the walk.
    for (std::uint32_t i = 0; i < pool_.size(); ++i) {
        TweenData& d = pool_[i];
        if (!d.alive || d.nested || !d.playing || d.createdInPass) continue;
        Advance(i, d.unscaled ? unscaled : dt);
    }
    // Tweens made by callbacks of this pass start moving next frame.
    for (auto& d : pool_) d.createdInPass = false;
    inPass_ = false;
}

void TweenSystem::OnSceneUnloaded() {
    // A sequence without a target of its own is left to Advance, which looks at the targets of its
    // children.
    for (std::uint32_t i = 0; i < pool_.size(); ++i)
        if (pool_[i].alive && !pool_[i].nested && pool_[i].hasTarget() && !pool_[i].targetAlive()) Release(i);
}

void TweenSystem::Advance(std::uint32_t index, float dt) {
    TweenData& d = pool_[index];
    const bool dead =
        d.property == TweenProperty::Sequence ? SequenceTargetsDead(d) : (d.hasTarget() && !d.targetAlive());
    if (dead) {
        Release(index);
        return;
    }
    // Kept by value: a callback inside Evaluate can free this slot or move the pool, after which d
    // must not be used.
    const std::uint32_t generation = d.generation;
    d.elapsed += dt;
    const bool done = Evaluate(index, d.elapsed);
    if (done && Valid(index, generation)) Finish(index);
}

bool TweenSystem::Evaluate(std::uint32_t index, float time) {
    if (pool_[index].property == TweenProperty::Sequence) return EvaluateSequence(index, time);
    return EvaluateTween(pool_[index], time);
}

// Runs once, when the delay has passed, so the start value is the one the target has at that
// moment. A relative end becomes absolute here: at 3 with an offset of 2, the tween ends at 5.
// Later loops reuse both ends, so the offset does not add up.
void TweenSystem::StartTween(TweenData& d) {
    d.started = true;
    const Vector3 now = Read(d);
    d.from = now;
    if (!d.relative) return;
    if (d.axis >= 0)
        d.to[d.axis] += now[d.axis];
    else
        d.to += now;
}

bool TweenSystem::EvaluateTween(TweenData& d, float time) {
    time += kTimeEpsilon;
    if (time < d.delay) return false;
    if (!d.started) StartTween(d);
    const float t = time - d.delay;
    int loop = 0;
    float progress = 1;
    bool done = d.loops >= 0 && t >= d.duration * static_cast<float>(d.loops);
    // At the end, or with no duration to divide by, the tween stands at full progress of its last
    // loop. Two Yoyo loops end on loop 1, which is odd, so the progress turns to 0 and the target
    // is back at its start.
    if (done || d.duration <= 0) {
        loop = std::max(d.loops, 1) - 1;
        done = d.loops >= 0;
    } else {
        // With a delay of 0.5 and a duration of 2, time 5 gives t = 4.5, which is loop 2 at
        // progress 0.25.
        loop = static_cast<int>(std::floor(t / d.duration));
        progress = (t - static_cast<float>(loop) * d.duration) / d.duration;
    }
    if (d.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    Apply(d, Easing::Evaluate(d.ease, progress));
    return done;
}

void TweenSystem::Apply(TweenData& d, float factor) {
    // A factor above 1 overshoots: from 0 to 10, a factor of 1.1 gives 11.
    const Vector3 value = d.from + (d.to - d.from) * factor;
    if (d.axis < 0) {
        Write(d, value);
        return;
    }
    // Reads the target again so that the other two components keep their present values; tweens on
    // X and Y of one transform can then run together.
    Vector3 current = Read(d);
    current[d.axis] = value[d.axis];
    Write(d, current);
}

bool TweenSystem::EvaluateSequence(std::uint32_t index, float time) {
    TweenData& d = pool_[index];
    time += kTimeEpsilon;
    if (time < d.delay) return false;
    d.started = true;
    const std::uint32_t generation = d.generation;
    const float length = d.sequenceLength;
    const float t = time - d.delay;
    int loop = 0;
    float local = length;
    bool done = d.loops >= 0 && t >= length * static_cast<float>(d.loops);
    if (done || length <= 0) {
        loop = std::max(d.loops, 1) - 1;
        done = d.loops >= 0;
    } else {
        loop = static_cast<int>(std::floor(t / length));
        // With a length of 2, t = 4.5 is loop 2 at local time 0.5.
        local = t - static_cast<float>(loop) * length;
    }
    const bool yoyo = d.loopType == LoopType::Yoyo;
    if (loop != d.lastLoop) {
        // Close the loop that ended before starting the next one.
        const bool wasBackwards = yoyo && d.lastLoop % 2 == 1;
        // Takes the children to the edge of the old loop, so that with a length of 1 a step from
        // 0.9 to 1.1 still fires a callback placed at 0.95.
        GotoChildren(index, wasBackwards ? 0 : length, !wasBackwards);
        if (!Valid(index, generation)) return false;
        pool_[index].lastLoop = loop;
        // Any start from 0 up lies after -1, so callbacks can fire again in the new loop,
        // including one at 0.
        pool_[index].lastLocal = -1;
    }
    const bool backwards = yoyo && loop % 2 == 1;
    // A backwards loop mirrors the time: with a length of 2, local time 0.5 puts the children at
    // 1.5.
    GotoChildren(index, backwards ? length - local : local, !backwards);
    return done;
}

// Brings every child to the sequence's local time. Sequence callbacks fire only when going
// forward, once their start falls after lastLocal and not after local; this stops a callback from
// firing again on the next frame. Returns early when a callback has ended the sequence.
void TweenSystem::GotoChildren(std::uint32_t index, float local, bool forward) {
    const std::uint32_t generation = pool_[index].generation;
    const size_t count = pool_[index].items.size();
    for (size_t k = 0; k < count; ++k) {
        // Backwards, the earlier children must write last so that their start values win.
        const size_t i = forward ? k : count - 1 - k;
        SequenceItem& item = pool_[index].items[i];
        if (item.callback) {
            if (forward && pool_[index].lastLocal < item.start && item.start <= local) {
                auto fn = item.callback;  // the pool may grow while it runs
                if (!Fire(index, fn) || !Valid(index, generation)) return;
            }
            continue;
        }
        if (!Valid(item.tween.index, item.tween.generation)) continue;
        TweenData& child = pool_[item.tween.index];
        if (!child.targetAlive()) continue;
        if (local < item.start) {
            // Going backwards past a child's start, it is evaluated at its delay, where progress
            // is 0, to put its start value back.
            if (!forward && child.started) EvaluateTween(child, child.delay);
            continue;
        }
        if (EvaluateTween(child, local - item.start) && !child.completeFired) {
            child.completeFired = true;
            // Moved out rather than copied, since completeFired lets it run only once; the
            // sequence's own callbacks are copied because later loops need them.
            auto fn = std::move(child.onComplete);
            if (fn && !Fire(index, fn)) return;
            if (!Valid(index, generation)) return;
        }
    }
    if (forward) pool_[index].lastLocal = local;
}

bool TweenSystem::SequenceTargetsDead(const TweenData& d) {
    if (d.hasTarget()) return !d.targetAlive();
    // Without a target of its own, a sequence lives while any of its tweens' targets does.
    bool anyTarget = false;
    for (const auto& item : d.items) {
        if (item.callback || !Valid(item.tween.index, item.tween.generation)) continue;
        const TweenData& child = pool_[item.tween.index];
        // A child without a target, such as a float tween, keeps the sequence alive; so does a
        // list with callbacks alone, through the final return.
        if (!child.hasTarget()) return false;
        anyTarget = true;
        if (child.targetAlive()) return false;
    }
    return anyTarget;
}

// The caller passes a function held outside the pool, because fn may kill the tween and clear its
// slot while it is still running.
bool TweenSystem::Fire(std::uint32_t index, std::function<void()>& fn) {
    const std::uint32_t generation = pool_[index].generation;
    fn();
    return Valid(index, generation);
}

void TweenSystem::Finish(std::uint32_t index) {
    TweenData& d = pool_[index];
    const bool targetOk = d.property == TweenProperty::Sequence ? !SequenceTargetsDead(d) : d.targetAlive();
    // The callback is taken out and the slot released before it runs, so it sees the tween as
    // ended and may reuse the slot for a new one.
    auto fn = std::move(d.onComplete);
    Release(index);
    if (targetOk && fn) fn();
}

void TweenSystem::Release(std::uint32_t index) {
    TweenData& d = pool_[index];
    if (!d.alive) return;
    // Cleared before the children are released, so a nested call that comes back to this slot
    // stops at the check above.
    d.alive = false;
    for (auto& item : d.items)
        if (!item.callback && Valid(item.tween.index, item.tween.generation)) Release(item.tween.index);
    // Keep the item list's storage for the next sequence in this slot.
    TweenData& slot = pool_[index];
    auto items = std::move(slot.items);
    items.clear();
    // Raising the generation makes every handle to the old tween stale before the slot goes back
    // on the free list.
    const std::uint32_t generation = slot.generation + 1;
    slot = TweenData{};
    slot.items = std::move(items);
    slot.generation = generation;
    free_.push_back(index);
}

}  // namespace engine
