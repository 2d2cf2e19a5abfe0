#pragma once
// The two-step rate prompt: "do you like the game?", then "rate us?". Saying yes
// twice (or closing at the second step) pays diamonds and opens the store page.
// It shows at most RateMaxTimes times, or until the player went to the store once.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "ui/menus/CommentPanelState.h"

class CommentPanel : public engine::Component {
    PM_COMPONENT(CommentPanel)
public:
    engine::Ref<engine::GameObject> GroupOne, GroupTwo;
    engine::Ref<engine::GameObject> ImgDiamond;  // where the diamond flight starts
    engine::Ref<engine::Text> TextDiamondCount;
    CommentPanelState currentState = CommentPanelState::One;

    void Init();
    void OnClickNo();
    void OnClickToTwo();
    void OnClickToComment();
    void OnClickClose();

    void Reflect(engine::Reflector& r) override;

private:
    void Log(const char* name) const;
    void Hide();
};
