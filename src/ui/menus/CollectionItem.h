#pragma once
// One layout tile of a collection box: dimmed until the layout has been won.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class CollectionItem : public engine::Component {
    PM_COMPONENT(CollectionItem)
public:
    engine::Ref<engine::Image> ImgBG, ImgIcon;
    engine::Ref<engine::GameObject> ImgMask, ImgNew;
    std::string SpriteLockBG = "UIAssets/Collection/tile_locked";
    std::string SpriteUnlockBG = "UIAssets/Collection/tile_unlocked";
    bool locked = true;

    void Init(const std::string& levelName, bool isLocked);

    void Reflect(engine::Reflector& r) override;

protected:
    void OnDisable() override;
};
