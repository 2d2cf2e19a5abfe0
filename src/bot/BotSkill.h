#pragma once
// How well the autoplay bot plays. Read from the settings ("bot.skill" picks a
// preset; "bot.reactionTime", "bot.aimError" and the others override it), so a
// balance run can play like a beginner or like an expert.
#include <string>

struct BotSkill {
    std::string name = "default";
    // Seconds between a new enemy becoming the target and the first drag towards it.
    float reactionTime = 0.35f;
    // Radius in screen pixels of the random offset from the aim point, redrawn per target.
    float aimError = 14.f;
    // Fraction of the remaining aim error corrected by the drag of one frame.
    float aimGain = 0.35f;
    // Largest drag of one frame, in pixels (a thumb does not teleport).
    float maxDragPerFrame = 28.f;
    // Seconds with no enemy in sight, while the enemies bar says some remain, before the thumb
    // drags the view towards the flanks to look for them.
    float scanDelay = 0.5f;
    // Seconds the view rests at each end of that sweep before it turns to the other side.
    float scanRest = 0.4f;
    // Which enemies the bot aims at the head of (a head has a fifth of the body's health,
    // but is a smaller mark): none, bosses only, or all.
    enum class HeadAim { None, Bosses, All };
    HeadAim headAim = HeadAim::Bosses;
    // Watches the rewarded video to continue a lost level.
    bool useContinue = true;
    // Spends coins in the weapon shop between levels.
    bool spendCoins = true;
    // Tries a level at most this many times before the report calls it lost.
    int maxAttempts = 3;

    bool AimsAtHeadOf(bool boss) const {
        return headAim == HeadAim::All || (boss && headAim == HeadAim::Bosses);
    }

    static BotSkill Preset(const std::string& name);
    // The preset named by "bot.skill", with any single value overridden by its own setting.
    static BotSkill FromSettings();
};
