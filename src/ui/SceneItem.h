#pragma once
// One entry of the scene menu: index 0 is "random", index i >= 1 the catalogue's
// scene i - 1, locked until bought with diamonds once the level is reached.
#include <optional>
#include <string>

#include "data/SceneBGUnlockInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SceneMenu;

class SceneItem : public engine::Component {
    PM_COMPONENT(SceneItem)
public:
    int Index = 0;
    std::string SceneId;
    SceneMenu* Menu = nullptr;
    std::optional<SceneBGUnlockInfo> UnlockInfo;
    bool unlocked = false;

    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> SceneIcon, ImgLockedFG, ImgGet;
    engine::Ref<engine::GameObject> ImgSelected, ImgUnlocked, ImgLocked, RedDot;
    engine::Ref<engine::Text> TextLevel, TextReachLevel;

    void Init(int index, const std::string& id, SceneMenu* menu);
    void OnClick();
    void SetSelected(bool on);
    void CompletePurchase();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
