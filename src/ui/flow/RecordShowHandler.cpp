#include "ui/flow/RecordShowHandler.h"

#include <charconv>
#include <string>

#include "platform/core/Reflector.h"
#include "platform/ui/Text.h"
#include "ui/flow/GameMenu.h"

namespace {
void Put(const engine::Ref<engine::Text>& t, int value) {
    if (!t) return;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    t->text.assign(digits, end);
}
}  // namespace

void RecordShowHandler::Update() {
    // A drop still flying when the panel opened lands afterwards: the record follows it.
    GameMenu* m = GameMenu::Live();
    if (!m) return;
    const Shown now{m->LevelCacheNormalKillCoin, m->LevelCacheHeadKillCoin, m->LevelCacheDiamond};
    if (now != shown_) Refresh();
}

void RecordShowHandler::Refresh() {
    GameMenu* m = GameMenu::Live();
    if (!m) return;
    shown_ = {m->LevelCacheNormalKillCoin, m->LevelCacheHeadKillCoin, m->LevelCacheDiamond};
    Put(TextDiamondCount, m->LevelCacheDiamond);
    Put(TextTotalDiamondCount, m->LevelCacheDiamond);
    Put(TextHeadKillCoinCount, m->LevelCacheHeadKillCoin);
    Put(TextNormalKillCoinCount, m->LevelCacheNormalKillCoin);
    Put(TextTotalCoinCount, m->LevelCacheHeadKillCoin + m->LevelCacheNormalKillCoin);
}

void RecordShowHandler::Reflect(engine::Reflector& r) {
    r.Field("TextDiamondCount", TextDiamondCount);
    r.Field("TextTotalDiamondCount", TextTotalDiamondCount);
    r.Field("TextHeadKillCoinCount", TextHeadKillCoinCount);
    r.Field("TextNormalKillCoinCount", TextNormalKillCoinCount);
    r.Field("TextTotalCoinCount", TextTotalCoinCount);
}
