#pragma once
// The level numbers: the current level, and the previous and next ones beside it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelGroupHandler : public engine::Component {
    PM_COMPONENT(LevelGroupHandler)
public:
    bool HideLastAndNext = false;
    // Whenever it becomes active, show the level just left (the win panel's view).
    bool SubtractLevel = false;
    engine::Ref<engine::Text> TextCurrentLevel, TextLastLevel, TextNextLevel;
    engine::Ref<engine::GameObject> GroupLast, GroupNext;

    void OnLevelChanged(const int& level);
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};
