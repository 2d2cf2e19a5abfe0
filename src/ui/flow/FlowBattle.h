#pragma once
// The battle the flow drives: the battle world and its gate. Every call does nothing (and
// every question answers "none") until a battle is installed, so the flow runs without one.
#include <optional>
#include <string>

struct SceneInfo;

class FlowBattle {
public:
    virtual ~FlowBattle() = default;
    virtual void Play(int /*level*/) {}
    virtual void NextSubLevel(int /*subLevel*/) {}
    virtual void Restart() {}
    virtual void ContinueGame() {}
    virtual void ChangeScene(const SceneInfo& /*scene*/) {}
    // The prefab of the level in play; none when there is no battle.
    virtual std::optional<std::string> CurrentPrefabName() const { return std::nullopt; }
    // Remaining and total enemies of the level in play.
    virtual std::optional<int> RemainEnemies() const { return std::nullopt; }
    virtual std::optional<int> TotalEnemies() const { return std::nullopt; }
    // Whether a timed power-up (0 infinite ammunition, 1 rapid reload, 2 fence) is on, with its
    // start time and duration.
    virtual bool PowerUpTimer(int /*kind*/, float& /*start*/, float& /*duration*/) const { return false; }
    virtual void GateInitHealth() {}
    virtual std::optional<int> GateHealth() const { return std::nullopt; }
    // A temporary weapon is in hand (kept by the battle world).
    virtual bool IsUseTempWeapon() const { return false; }
    virtual void SetUseTempWeapon(bool /*on*/) {}
};
