#pragma once
// One flying currency icon: it pops up to one side in an arc, lands, pauses,
// flies to its target and destroys itself.
#include <memory>
#include <string>

#include "common/DiamondSpawnerType.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class DiamondSpawner : public engine::Component {
    PM_COMPONENT(DiamondSpawner)
public:
    engine::Ref<engine::Image> ImgIcon;
    // Resource paths of the two icon sprites.
    std::string SpriteDiamond;
    std::string SpriteCoin;
    float UpTimeMin = 0.2f, UpTimeMax = 0.3f;
    float DownTimeMin = 0.2f, DownTimeMax = 0.3f;
    float StayTimeMin = 0.2f, StayTimeMax = 0.3f;
    float FlyTimeMin = 0.6f, FlyTimeMax = 0.8f;

    float upTime = 0, downTime = 0, stayTime = 0, flyTime = 0;
    engine::Vector3 positionTemp1{0, 0, 0};
    engine::Vector3 positionTemp2{0, 0, 0};

    // Shows the icon of `type` and starts the flight to `target` (UI world space).
    void StartMove(const engine::Vector3& target, DiamondSpawnerType type);
    // The kind last shown.
    DiamondSpawnerType shownType() const { return shownType_; }

    void Reflect(engine::Reflector& r) override;

private:
    void ShowIcon(DiamondSpawnerType type);
    void PlanScatter();
    DiamondSpawnerType shownType_ = DiamondSpawnerType::Diamond;
};
