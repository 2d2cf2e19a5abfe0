/*
 * Polls the battle's enemy counts each frame outside the Ready state and shows them as a bar and a
 * percentage.
 */
#include "ui/hud/GroupEnemyRemainHandler.h"

#include <charconv>

#include "common/GameFlow.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/flow/FlowPorts.h"

void GroupEnemyRemainHandler::Update() {
    if (!GameFlow::Instance || GameFlow::Instance->state == GameState::Ready) return;
    const FlowBattle& battle = FlowPorts::Get().battle();
    const auto remain = battle.RemainEnemies(), total = battle.TotalEnemies();
    // Until the battle gives both counts, the last figures stay on screen.
    if (!remain || !total) return;
    Show(*remain, *total);
}

void GroupEnemyRemainHandler::Show(int remaining, int total) {
    if (ImgFill)
        ImgFill->fillAmount = total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.f;
    const int percent = Percent(remaining, total);
    // A missing label returns before shownPercent_ is stored, so a label set later still gets its
    // text. Percent rounds down: 1 of 300 shows 0% while the bar keeps a sliver.
    if (percent == shownPercent_ || !TextRemain) return;
    shownPercent_ = percent;
    // Written in place: the text keeps its storage, so a new figure allocates nothing.
    char digits[12];
    // Twelve characters hold any 32-bit int, whose longest form has eleven with the sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, percent).ptr;
    std::string& text = TextRemain->text;
    text.assign(Texts::String_ZOMBIE_REMAINING);
    text.append(digits, end);
    text.push_back('%');
}

void GroupEnemyRemainHandler::Reflect(engine::Reflector& r) {
    r.Field("ImgFill", ImgFill);
    r.Field("TextRemain", TextRemain);
}
