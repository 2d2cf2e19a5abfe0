/*
 * Copies the live controller's cached diamond and coin counts into the bound texts as plain
 * numbers. Refresh does it on request; without a live controller the texts keep their previous
 * content.
 */
#include "ui/RecordShowHandler.h"

#include <string>

#include "platform/resources/Reflector.h"
#include "platform/ui/Text.h"
#include "ui/GameMenu.h"

namespace {
void Put(const engine::Ref<engine::Text>& t, int value) {
    if (t) t->text = std::to_string(value);
}
}  // namespace

void RecordShowHandler::Refresh() {
    GameMenu* m = GameMenu::Live();
    if (!m) return;
    Put(TextDiamondCount, m->LevelCacheDiamond);
    Put(TextTotalDiamondCount, m->LevelCacheDiamond);
    Put(TextHeadKillCoinCount, m->LevelCacheHeadKillCoin);
    Put(TextNormalKillCoinCount, m->LevelCacheNormalKillCoin);
    // The coin total is summed here from both kinds of kill: 30 from head kills and 70 from normal
    // ones show 100.
    Put(TextTotalCoinCount, m->LevelCacheHeadKillCoin + m->LevelCacheNormalKillCoin);
}

void RecordShowHandler::Reflect(engine::Reflector& r) {
    r.Field("TextDiamondCount", TextDiamondCount);
    r.Field("TextTotalDiamondCount", TextTotalDiamondCount);
    r.Field("TextHeadKillCoinCount", TextHeadKillCoinCount);
    r.Field("TextNormalKillCoinCount", TextNormalKillCoinCount);
    r.Field("TextTotalCoinCount", TextTotalCoinCount);
}
