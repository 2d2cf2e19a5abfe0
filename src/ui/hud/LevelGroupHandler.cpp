#include "ui/hud/LevelGroupHandler.h"

#include <algorithm>
#include <cstdint>

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Text.h"

void LevelGroupHandler::Awake() {
    if (GroupLast) GroupLast->SetActive(!HideLastAndNext);
    if (GroupNext) GroupNext->SetActive(!HideLastAndNext);
    EventDispatcher::AddEventListener(Texts::EventOnLevelChanged, this, &LevelGroupHandler::OnLevelChanged);
}

void LevelGroupHandler::OnEnable() {
    // The win panel's group shows the level just won each time the panel opens: the
    // level has already gone up, and a level started from the win panel raises no change.
    if (SubtractLevel && GameFlow::Instance)
        OnLevelChanged(std::max(GameFlow::Instance->player.currentLevel, 1) - 1);
}

void LevelGroupHandler::Start() {
    if (GameFlow::Instance)
        OnLevelChanged(std::max(GameFlow::Instance->player.currentLevel, 1) - (SubtractLevel ? 1 : 0));
}

void LevelGroupHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnLevelChanged, this,
                                         &LevelGroupHandler::OnLevelChanged);
}

void LevelGroupHandler::OnLevelChanged(const int& level) {
    if (TextCurrentLevel) TextCurrentLevel->text = std::to_string(level);
    if (HideLastAndNext) return;
    if (GroupLast) GroupLast->SetActive(level > 1);
    // In 64 bits: the level beside the last level an int holds is still a number.
    if (TextLastLevel) TextLastLevel->text = std::to_string(std::int64_t{level} - 1);
    if (TextNextLevel) TextNextLevel->text = std::to_string(std::int64_t{level} + 1);
}

void LevelGroupHandler::Reflect(engine::Reflector& r) {
    r.Field("HideLastAndNext", HideLastAndNext);
    r.Field("SubtractLevel", SubtractLevel);
    r.Field("TextCurrentLevel", TextCurrentLevel);
    r.Field("TextLastLevel", TextLastLevel);
    r.Field("TextNextLevel", TextNextLevel);
    r.Field("GroupLast", GroupLast);
    r.Field("GroupNext", GroupNext);
}
