#pragma once
// The crosshair: grows with every shot and shrinks back after, its arms moving
// outward as it grows; its marked images turn red while the aim is on a target;
// a kill plays its kill animation.
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/Image.h"

class CrossHairHandler : public engine::Component {
    PM_COMPONENT(CrossHairHandler)
public:
    std::vector<engine::Ref<engine::GameObject>> ChangeScaleTransforms;
    std::vector<engine::Ref<engine::GameObject>> ChangePositionTransforms;
    std::vector<engine::Ref<engine::Image>> ImgsOnAim;
    engine::Ref<engine::Animation> AnimationKill;
    float EnlargeSpeed = 4.f;
    float ShrinkSpeed = 2.f;
    float MaxScale = 1.6f;
    float currentScale = 1.f;
    std::vector<engine::Vector3> startPositions;

    void OnDoFire();
    void OnAim(bool onTarget);
    void OnKill();
    // Scales and spreads the parts for currentScale.
    void Apply();

    void Reflect(engine::Reflector& r) override;

    // The crosshair on an active object, or none: the ones awake are listed as they wake, so
    // finding it needs no search of the scene.
    static CrossHairHandler* Shown();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
