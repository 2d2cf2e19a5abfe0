#pragma once
// Watches the game while the bot plays and keeps one LevelRecord per level.
// It is an observer for the designer's report: it reads the game's counters and
// listens on the event bus, and it never feeds anything back to the bot.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "bot/LevelRecord.h"
#include "bot/RunDigest.h"
#include "common/GameState.h"

class BalanceReport {
public:
    BalanceReport();
    ~BalanceReport();
    BalanceReport(const BalanceReport&) = delete;
    BalanceReport& operator=(const BalanceReport&) = delete;

    // After every frame: follows the flow state and the counters.
    void Observe(float dt, int continuesTaken);
    // The level in play was given up (too many attempts): it is recorded as lost.
    void GiveUp();

    const std::vector<LevelRecord>& records() const { return records_; }
    // The record being played, or none between levels.
    const LevelRecord* current() const { return inLevel_ ? &records_.back() : nullptr; }
    int LossesOfCurrent() const { return losses_; }

    // JSON (an object with "levels" and "totals") and CSV (one row per level).
    // The digest, when given, proves a run replays: same seed, settings and script
    // give the same events in the same frames and the same saved game.
    // `progress`, when given, is added as it stands (the run's progress at its start and end).
    static std::string ToJson(const std::vector<LevelRecord>& records, double wallSeconds,
                              const RunDigest* digest = nullptr, const nlohmann::json* progress = nullptr);
    // The player's progress as the saved game keeps it: level, currencies, weapons and slots.
    static nlohmann::json Progress();
    static std::string ToCsv(const std::vector<LevelRecord>& records);
    static std::vector<LevelRecord> FromJson(const std::string& text);

    void OnKill();
    void OnHPLost();
    void OnWeaponUnlock(std::string weaponId);
    void OnUpgradeWeapon(std::string weaponId);

private:
    void StartLevel(int level, int continuesTaken);
    void EndLevel(bool won);
    void CountHeadShots();
    void MeetEnemies();
    void MeasureWeapons(LevelRecord& r) const;
    bool InBossSubLevel() const;
    void TrackCurrencies();
    void TrackBetweenLevels();
    void Bought(std::string what);
    static std::vector<std::string> SlotWeapons();

    std::vector<LevelRecord> records_;
    bool inLevel_ = false;
    GameState lastState_ = GameState::Ready;
    int losses_ = 0;
    int continuesAtStart_ = 0;
    int lastCoin_ = 0;
    int lastDiamond_ = 0;
    std::set<int> headShotIds_;
    std::set<int> metIds_;
    double metHealth_ = 0;
    // The shop visit that leads to the next level.
    int pendingCoinsSpent_ = 0;
    int pendingDiamondsSpent_ = 0;
    std::vector<std::string> pendingBought_;
    std::vector<int> ownedSlots_;
    bool seenFlow_ = false;
};
