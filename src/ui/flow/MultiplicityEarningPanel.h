#pragma once
// Offered when a large idle bank is collected: take the bank as it is, or watch a
// video for a multiple of it.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class MultiplicityEarningPanel : public engine::Component {
    PM_COMPONENT(MultiplicityEarningPanel)
public:
    engine::Ref<engine::Text> TextEarnings, TextMultiplicityEarnings;
    engine::Ref<engine::GameObject> ImgNormalCoin, ImgMultiplicityCoin;

    void Init();
    void OnClickNormalGet();
    void OnClickVideoGet();
    // Credits the bank times `power` and empties it.
    void DoAddEarning(int power);

    void Reflect(engine::Reflector& r) override;

private:
    void FlyFrom(engine::GameObject* from);
    void Close();
};
