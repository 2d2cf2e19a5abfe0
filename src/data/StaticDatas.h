#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/DropType.h"
#include "data/GameConfig.h"
#include "data/GuideStaticData.h"

// Every tunable number of the game, at its built-in value until a configuration is
// applied. One set per process; readers take the value current when they read.
class StaticDatas {
public:
    // The rows of GameConfigTable.h at their built-in defaults: first the tunables the
    // configuration file carries, then the built-in ones.
#define PM_STATIC_DATAS_FIELD(name, type, value, range) static inline type name = value;
    PM_CONFIG_TUNABLES(PM_STATIC_DATAS_FIELD)
    PM_BUILT_IN_TUNABLES(PM_STATIC_DATAS_FIELD)
#undef PM_STATIC_DATAS_FIELD
    // The tutorial steps, in table order (StaticDatasGuide.cpp).
    static std::vector<GuideStaticData> GuideStaticDatas;

    // The next success-interstitial threshold; each read consumes one element of the
    // cyclic list. An empty list never triggers (the largest int is returned).
    static int LevelSucceedVideo();
    static int LevelSucceedVideoCursor() {
        return lastLevelSucceedVideosIndex;
    }

    // Copies every carried field except IsUpdateNow and IsUpdateEvery, keeping the
    // cursor of the success list inside the new list. A field outside its range keeps
    // the value in force (see KeepInRange).
    static void Apply(const GameConfig& config);
    // Replaces every field of `config` outside its range by the value in force, with one
    // warning naming the field; returns how many were replaced. Run before a record is
    // cached, so a refused value is never stored.
    static int KeepInRange(GameConfig& config);
    // The values in force as a configuration record (the two file flags clear).
    static GameConfig InForce();
    // The built-in values as a configuration record (LevelAirDropProb 0.65).
    static GameConfig BuiltInConfig();
    // Back to the built-in values, cursor included (a fresh process, for tests and tools).
    static void ResetToDefaults();

    // Makes every field readable and writable by name through the automation driver.
    static void RegisterNamedRoot();

private:
    static inline int lastLevelSucceedVideosIndex = 0;
};
