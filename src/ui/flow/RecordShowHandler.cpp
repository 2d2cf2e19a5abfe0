#include "ui/flow/RecordShowHandler.h"

#include <charconv>
#include <string>

#include "platform/core/Reflector.h"
#include "platform/ui/Text.h"
#include "ui/flow/GameMenu.h"
#include "ui/widgets/CounterRoll.h"

namespace {
// A row with a counter rolls to its amount; a plain text shows it at once.
void Put(const engine::Ref<engine::Text>& t, int value) {
    if (!t) return;
    if (auto* counter = t->GetComponent<CounterRoll>()) return counter->RollTo(value);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    t->text.assign(digits, end);
}
}  // namespace

void RecordShowHandler::OnEnable() {
    // A level's takings count up from nothing when they are first shown: the win is seen adding
    // up. The same record shown again (the panel back after a reward pop-up) stays put.
    GameMenu* m = GameMenu::Live();
    if (!m || Read(m->player) == shown_) return Refresh();
    for (const auto* t : {&TextDiamondCount, &TextTotalDiamondCount, &TextHeadKillCoinCount,
                          &TextNormalKillCoinCount, &TextTotalCoinCount})
        if (auto* counter = *t ? (*t)->GetComponent<CounterRoll>() : nullptr) counter->Snap(0);
    Refresh();
}

void RecordShowHandler::Update() {
    // A drop still flying when the panel opened lands afterwards: the record follows it.
    GameMenu* m = GameMenu::Live();
    if (!m) return;
    if (Read(m->player) != shown_) Refresh();
}

RecordShowHandler::Shown RecordShowHandler::Read(const PlayerState& run) {
    return {run.LevelCacheNormalKillCoin, run.LevelCacheHeadKillCoin, run.LevelCacheDiamond};
}

void RecordShowHandler::Refresh() {
    GameMenu* m = GameMenu::Live();
    if (!m) return;
    const PlayerState& run = m->player;
    shown_ = Read(run);
    Put(TextDiamondCount, run.LevelCacheDiamond);
    Put(TextTotalDiamondCount, run.LevelCacheDiamond);
    Put(TextHeadKillCoinCount, run.LevelCacheHeadKillCoin);
    Put(TextNormalKillCoinCount, run.LevelCacheNormalKillCoin);
    Put(TextTotalCoinCount, run.RunCoins());
}

void RecordShowHandler::Reflect(engine::Reflector& r) {
    r.Field("TextDiamondCount", TextDiamondCount);
    r.Field("TextTotalDiamondCount", TextTotalDiamondCount);
    r.Field("TextHeadKillCoinCount", TextHeadKillCoinCount);
    r.Field("TextNormalKillCoinCount", TextNormalKillCoinCount);
    r.Field("TextTotalCoinCount", TextTotalCoinCount);
}
