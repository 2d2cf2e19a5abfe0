#pragma once
// No battle: every call does nothing and every question answers "none", so the flow keeps
// its own fallback (the menus run without a battle world).
#include "ui/flow/FlowBattle.h"

class NullFlowBattle : public FlowBattle {
public:
    void Play(int) override {}
    void NextSubLevel(int) override {}
    void Restart() override {}
    void ContinueGame() override {}
    void ChangeScene(const SceneInfo&) override {}
    std::optional<std::string> CurrentPrefabName() const override { return std::nullopt; }
    std::optional<int> RemainEnemies() const override { return std::nullopt; }
    std::optional<int> TotalEnemies() const override { return std::nullopt; }
    bool PowerUpTimer(int, float&, float&) const override { return false; }
    void GateInitHealth() override {}
    std::optional<int> GateHealth() const override { return std::nullopt; }
    bool IsUseTempWeapon() const override { return false; }
    void SetUseTempWeapon(bool) override {}
};
