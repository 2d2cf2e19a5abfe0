/*
 * Plays one clip at a time on an object, moving its bones and driving float properties. Play finds
 * the clip, binds its curves to targets, shows the first frame and sets playing_; while the
 * component is enabled, the AnimationSystem's Tick advances time_, samples the pose and sends the
 * clip's events. The target lists belong to the clip bound last, so Bind must run before Sample
 * for the same clip.
 */
#include "platform/animation/Animation.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimatedFloatTarget.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
// One hook shared by all Animations; as a function-local static it is ready even for a caller in
// another static initialiser.
Animation::FloatPropertyHook& Hook() {
    static Animation::FloatPropertyHook hook;
    return hook;
}

void SetFloat(GameObject& go, std::string_view property, float value) {
    bool handled = false;
    // Every target gets the value: the call stands left of ||, so an earlier success can't
    // short-circuit it.
    for (const auto& c : go.components())
        if (auto* target = dynamic_cast<AnimatedFloatTarget*>(c.get()))
            handled = target->SetAnimatedFloat(property, value) || handled;
    if (!handled && Hook()) Hook()(go, property, value);
}
}  // namespace

void Animation::SetFloatPropertyHook(FloatPropertyHook hook) {
    Hook() = std::move(hook);
}

void Animation::LoadClips() {
    if (clipsLoaded_) return;
    // Set before loading, so a missing clip is warned about once and not at every lookup.
    clipsLoaded_ = true;
    for (const auto& path : clips)
        if (auto c = Resources::Load<AnimationClip>(path))
            loaded_.push_back(std::move(c));
        else
            spdlog::warn("Animation on '{}': clip '{}' is missing", transform()->HierarchyPath(), path);
}

int Animation::Find(std::string_view name) {
    LoadClips();
    for (size_t i = 0; i < loaded_.size(); ++i)
        if (loaded_[i]->name() == name || clips[i] == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Play() {
    LoadClips();
    if (!clip.empty()) return Play(clip);
    return !loaded_.empty() && Play(loaded_.front()->name());
}

bool Animation::Play(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        spdlog::warn("Animation on '{}': no clip named '{}'", transform()->HierarchyPath(), name);
        return false;
    }
    // Playing the current clip again doesn't restart it; one that ran to its end has playing_ at
    // -1 and starts over.
    if (i == playing_) return true;
    playing_ = i;
    time_ = 0;
    Bind(*loaded_[static_cast<size_t>(i)]);
    Sample(*loaded_[static_cast<size_t>(i)], 0);
    return true;
}

// Targets keep their last pose and time_ its value.
void Animation::Stop() {
    playing_ = -1;
}

bool Animation::Rewind(std::string_view name) {
    const int i = Find(name);
    if (i < 0) return false;
    const AnimationClip& c = *loaded_[static_cast<size_t>(i)];
    Bind(c);
    Sample(c, 0);
    // Needed after Bind: the target lists no longer fit the clip that was playing.
    Stop();
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    if (playing_ < 0) return false;
    const size_t i = static_cast<size_t>(playing_);
    return loaded_[i]->name() == name || clips[i] == name;
}

void Animation::Bind(const AnimationClip& c) {
    // One entry per curve, null when the path isn't found, so that Sample can use the curve's
    // index for both lists.
    boneTargets_.clear();
    floatTargets_.clear();
    for (const auto& b : c.bones())
        boneTargets_.emplace_back(b.path.empty() ? transform() : transform()->Find(b.path));
    for (const auto& f : c.floats()) {
        Transform* t = f.path.empty() ? transform() : transform()->Find(f.path);
        floatTargets_.emplace_back(t ? t->gameObject() : nullptr);
    }
}

void Animation::Sample(const AnimationClip& c, float t) {
    const float local = c.WrapTime(t);
    for (size_t i = 0; i < c.bones().size(); ++i)
        if (Transform* bone = boneTargets_[i].get())
            AnimationClip::ApplyBone(c.bones()[i], local, *bone, 1.f);
    for (size_t i = 0; i < c.floats().size(); ++i)
        if (GameObject* go = floatTargets_[i].get())
            SetFloat(*go, c.floats()[i].property, AnimationClip::SampleFloat(c.floats()[i], local));
}

void Animation::Tick(float dt) {
    if (playing_ < 0 || dt <= 0) return;
    const auto c = loaded_[static_cast<size_t>(playing_)];  // an event receiver may play another clip
    const float from = time_;
    time_ += dt;
    const bool ended = !c->loop() && time_ >= c->length();
    Sample(*c, ended ? c->length() : time_);
    // Cleared before the events go out, so a clip started by a receiver stays playing.
    if (ended) playing_ = -1;
    // The window leaves out its start, so the first step begins just below 0 to catch events at
    // time 0. time_ isn't wrapped: in a 1 s loop, a step from 0.9 to 1.2 fires an event at 0.1,
    // which falls at 1.1.
    c->ForEachEvent(from == 0 ? -1e-6f : from, time_, c->loop(), [&](const AnimationEvent& e) {
        gameObject()->SendMessage(e.functionName, e.MessageArgument());
    });
}

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::OnEnable() {
    if (auto* sys = AnimationSystem::Current()) sys->Add(this);
    if (playOnEnable) {
        // Without this, Play would leave a clip interrupted by OnDisable running from where it
        // was.
        Stop();
        Play();
    }
}

void Animation::OnDisable() {
    if (auto* sys = AnimationSystem::Current()) sys->Remove(this);
}

void Animation::OnDestroy() {
    OnDisable();
}

void Animation::Reflect(Reflector& r) {
    const auto before = clips;
    r.Field("clips", clips);
    r.Field("clip", clip);
    r.Field("playAutomatically", playAutomatically);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("playOnEnable", playOnEnable);
    // playing_ indexes loaded_, so both are reset together; an unchanged list lets the clip play
    // on.
    if (r.reading() && before != clips) {
        clipsLoaded_ = false;
        loaded_.clear();
        playing_ = -1;
    }
}

}  // namespace engine
