#pragma once
// The super fire button of the battle HUD. The first choice in a battle is paid
// with a rewarded video; after that it stays free until the battle ends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class BtnSuperFireSlot : public engine::Component {
    PM_COMPONENT(BtnSuperFireSlot)
public:
    int SlotId = 4;
    std::vector<int> DontCacheSlotIds{3, 4};
    int lastSelectedSlotId = 1;
    bool hasSeenVideo = false;
    engine::Ref<engine::GameObject> ImgVideo, ImgEffect, GuideButton;

    void OnClickSuperFire();
    void OnGuideClickSuperFire();
    // Takes the super fire in hand (paid for or free).
    void ChooseSuperFire();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsCached(int slot) const;
    void Remember(int slot);
    void OnUpdateSlotSelected(const int& slot);
    void OnStopSuperFire();
    void OnRecoverLastSelectSlotOnSuper();
    void Subscribe(bool on);
};
