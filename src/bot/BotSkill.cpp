/*
 * Builds the bot's skill in layers: the struct's defaults, then a named preset, then single
 * settings. Each setting is read with the value built so far as its fallback, so a preset need
 * list only what differs from the defaults.
 */
#include "bot/BotSkill.h"

#include <spdlog/spdlog.h>

#include "platform/core/Settings.h"

using engine::Settings;

// No preset sets useContinue or maxAttempts; those change only through their settings.
BotSkill BotSkill::Preset(const std::string& name) {
    BotSkill s;
    s.name = name;
    if (name == "beginner") {
        s.reactionTime = 0.9f;
        s.aimError = 40.f;
        s.aimGain = 0.2f;
        // 16 / 0.2 = 80: this cap starts to limit a drag when the aim is more than 80 pixels off.
        // The default and expert pairs meet at the same distance.
        s.maxDragPerFrame = 16.f;
        s.scanDelay = 1.2f;
        s.scanRest = 0.8f;
        s.spendCoins = false;
        s.headAim = HeadAim::None;
    } else if (name == "expert") {
        s.headAim = HeadAim::All;
        s.reactionTime = 0.15f;
        s.aimError = 4.f;
        s.aimGain = 0.5f;
        s.maxDragPerFrame = 40.f;
        s.scanDelay = 0.2f;
        s.scanRest = 0.2f;
    } else if (name != "default") {
        // No branch has touched the other fields, so they still hold the defaults and only the
        // name needs resetting.
        spdlog::warn("bot: unknown skill '{}', playing with the default skill", name);
        s.name = "default";
    }
    return s;
}

BotSkill BotSkill::FromSettings() {
    BotSkill s = Preset(Settings::GetString("bot.skill", "default"));
    s.reactionTime = Settings::GetFloat("bot.reactionTime", s.reactionTime);
    s.aimError = Settings::GetFloat("bot.aimError", s.aimError);
    s.aimGain = Settings::GetFloat("bot.aimGain", s.aimGain);
    s.maxDragPerFrame = Settings::GetFloat("bot.maxDragPerFrame", s.maxDragPerFrame);
    s.scanDelay = Settings::GetFloat("bot.scanDelay", s.scanDelay);
    s.scanRest = Settings::GetFloat("bot.scanRest", s.scanRest);
    const std::string head = Settings::GetString("bot.headAim", "");
    if (head == "none")
        s.headAim = HeadAim::None;
    else if (head == "bosses")
        s.headAim = HeadAim::Bosses;
    else if (head == "all")
        s.headAim = HeadAim::All;
    else if (!head.empty())
        spdlog::warn("bot: headAim '{}' is none of none, bosses, all; keeping the preset's", head);
    s.useContinue = Settings::GetBool("bot.useContinue", s.useContinue);
    s.spendCoins = Settings::GetBool("bot.spendCoins", s.spendCoins);
    s.maxAttempts = Settings::GetInt("bot.maxAttempts", s.maxAttempts);
    // At least one try: a setting of 0 or -2 becomes 1.
    if (s.maxAttempts < 1) s.maxAttempts = 1;
    return s;
}
