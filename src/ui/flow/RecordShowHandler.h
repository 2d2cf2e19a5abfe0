#pragma once
// The win panel's record: the run's kill coins, head-shot coins and diamonds, drawn when
// the panel opens and again whenever one of them changes while it is up; a row whose text
// carries a CounterRoll rolls up to its amount from 0 as the panel first shows that record.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}
class PlayerState;

class RecordShowHandler : public engine::Component {
    PM_COMPONENT(RecordShowHandler)
public:
    engine::Ref<engine::Text> TextDiamondCount, TextTotalDiamondCount, TextHeadKillCoinCount,
        TextNormalKillCoinCount, TextTotalCoinCount;

    void Refresh();
    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Shown {
        int normalCoin = -1, headCoin = -1, diamond = -1;
        bool operator==(const Shown&) const = default;
    };
    static Shown Read(const PlayerState& run);
    Shown shown_;
};
