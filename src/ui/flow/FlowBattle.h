#pragma once
// The battle the flow drives: the battle world and its gate. The program's is WorldFlowBattle;
// NullFlowBattle is no battle at all.
#include <optional>
#include <string>

struct SceneInfo;

class FlowBattle {
public:
    virtual ~FlowBattle() = default;
    virtual void Play(int level) = 0;
    virtual void NextSubLevel(int subLevel) = 0;
    virtual void Restart() = 0;
    virtual void ContinueGame() = 0;
    virtual void ChangeScene(const SceneInfo& scene) = 0;
    // The prefab of the level in play; none when there is no battle.
    virtual std::optional<std::string> CurrentPrefabName() const = 0;
    // Remaining and total enemies of the level in play.
    virtual std::optional<int> RemainEnemies() const = 0;
    virtual std::optional<int> TotalEnemies() const = 0;
    // Whether a timed power-up (0 infinite ammunition, 1 rapid reload, 2 fence) is on, with its
    // start time and duration.
    virtual bool PowerUpTimer(int kind, float& start, float& duration) const = 0;
    virtual void GateInitHealth() = 0;
    virtual std::optional<int> GateHealth() const = 0;
    // A temporary weapon is in hand (kept by the battle world).
    virtual bool IsUseTempWeapon() const = 0;
    virtual void SetUseTempWeapon(bool on) = 0;
};
