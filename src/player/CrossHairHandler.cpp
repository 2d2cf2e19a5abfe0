/*
 * Keeps one value, currentScale, between 1 and MaxScale and derives the crosshair's look from it.
 * Fire events raise it, LateUpdate lowers it, and both call Apply to resize and move the parts.
 * Apply measures from the rest positions that Start records, so the parts must be at rest when
 * Start runs. Awake subscribes to the events and OnDestroy must undo each subscription.
 */
#include "player/CrossHairHandler.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {
const Color kOnTarget{1.f, 0.f, 0.f, 1.f};

// Built on first use, so it exists whenever the first crosshair wakes.
std::vector<Ref<CrossHairHandler>>& AwakeCrosshairs() {
    static std::vector<Ref<CrossHairHandler>> awake;
    return awake;
}
}  // namespace

// With several active, the one that woke first wins.
CrossHairHandler* CrossHairHandler::Shown() {
    for (const Ref<CrossHairHandler>& c : AwakeCrosshairs())
        if (CrossHairHandler* cross = c.get(); cross && cross->gameObject()->activeInHierarchy())
            return cross;
    return nullptr;
}

void CrossHairHandler::Awake() {
    // Entries of destroyed crosshairs are dropped only here, which is why Shown tests each
    // reference.
    std::erase_if(AwakeCrosshairs(), [](const Ref<CrossHairHandler>& c) { return !c; });
    AwakeCrosshairs().emplace_back(this);
    EventDispatcher::AddEventListener(Texts::EventDoFire, this, &CrossHairHandler::OnDoFire);
    EventDispatcher::AddEventListener(Texts::EventOnAim, this, &CrossHairHandler::OnAim);
    EventDispatcher::AddEventListener(Texts::EventOnKill, this, &CrossHairHandler::OnKill);
}

void CrossHairHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventDoFire, this, &CrossHairHandler::OnDoFire);
    EventDispatcher::RemoveEventListener(Texts::EventOnAim, this, &CrossHairHandler::OnAim);
    EventDispatcher::RemoveEventListener(Texts::EventOnKill, this, &CrossHairHandler::OnKill);
}

void CrossHairHandler::Start() {
    startPositions.clear();
    // A missing part still takes a slot, keeping both lists in step by index.
    for (const auto& part : ChangePositionTransforms)
        startPositions.push_back(part ? part->transform()->localPosition() : Vec3::zero);
}

void CrossHairHandler::OnDoFire() {
    if (currentScale >= MaxScale) return;
    // At the default speeds and 60 frames a second, a shot adds about 0.067 and LateUpdate takes
    // back about 0.033.
    currentScale = std::min(currentScale + EnlargeSpeed * Time::deltaTime(), MaxScale);
    Apply();
}

void CrossHairHandler::LateUpdate() {
    if (currentScale <= 1.f) return;
    // Clamping to exactly 1 makes the last Apply put the parts back at rest; later frames leave
    // early.
    currentScale = std::max(currentScale - ShrinkSpeed * Time::deltaTime(), 1.f);
    Apply();
}

void CrossHairHandler::Apply() {
    for (const auto& part : ChangeScaleTransforms)
        if (part) part->transform()->setLocalScale(Vector3(currentScale));
    for (size_t j = 0; j < ChangePositionTransforms.size() && j < startPositions.size(); ++j) {
        GameObject* part = ChangePositionTransforms[j].get();
        if (!part) continue;
        Transform* t = part->transform();
        const auto* rect = part->GetComponent<RectTransform>();
        const float height = rect ? rect->CurrentSize().y : 0.f;
        // Moves the part along its own up axis, always from its rest position, so no error builds
        // up. A height of 20 at scale 1.6 gives 20 * 0.6 = 12.
        t->setLocalPosition(startPositions[j] +
                            t->localRotation() * Vec3::up * height * (currentScale - 1.f));
    }
}

void CrossHairHandler::OnAim(bool onTarget) {
    for (const auto& img : ImgsOnAim)
        if (img) img->color = onTarget ? kOnTarget : Color::White();
}

void CrossHairHandler::OnKill() {
    if (AnimationKill) AnimationKill->Play();
}

void CrossHairHandler::Reflect(Reflector& r) {
    r.Field("ChangeScaleTransforms", ChangeScaleTransforms);
    r.Field("ChangePositionTransforms", ChangePositionTransforms);
    r.Field("ImgsOnAim", ImgsOnAim);
    r.Field("AnimationKill", AnimationKill);
    r.Field("EnlargeSpeed", EnlargeSpeed);
    r.Field("ShrinkSpeed", ShrinkSpeed);
    r.Field("MaxScale", MaxScale);
    r.Field("currentScale", currentScale);
    r.Field("startPositions", startPositions);
}
