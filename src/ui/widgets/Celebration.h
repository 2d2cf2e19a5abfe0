#pragma once
// A short celebration of something won or bought (an unlock, an upgrade, a level won): the
// sparks under `Burst` fly out from a point, grow, spin and fade, and the fanfare plays. The
// sparks are the generator's (one image each); they show only while they fly. Game time drives
// it, so nothing moves while the game is paused.
#include <string>
#include <vector>

#include "common/EventSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class Celebration : public engine::Component {
    PM_COMPONENT(Celebration)
public:
    engine::Ref<engine::RectTransform> Burst;
    std::string sound{EventSounds::Celebration};
    float radius = 260.f;  // how far the sparks fly, in the burst's own units (reference pixels)
    float duration = 0.8f;
    float soundDelay = 0.f;  // after a purchase's chime, the fanfare waits for it

    // From the burst's own place.
    void Play();
    // Centred on a widget, moved in as far as keeps every spark on the screen; the widget swells
    // and settles once, so the eye goes to it.
    void PlayAt(engine::Transform& widget);
    // A purchase: the till's chime, then the celebration of the nearest panel above `bought`
    // (if it has one) bursts from it.
    static void AfterPurchase(engine::Transform& bought);
    bool playing() const { return elapsed_ >= 0.f; }
    int plays() const { return plays_; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindSparks();
    void Pose(float t);
    void ShowSparks(bool on);

    std::vector<engine::Ref<engine::Image>> sparks_;
    float elapsed_ = -1.f;
    bool sounded_ = true;
    int plays_ = 0;
};
