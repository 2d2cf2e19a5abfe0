#pragma once
// The battle the flow drives in this program: whichever battle world and gate are live
// when the flow asks (none between scenes, when every call does nothing).
#include "ui/flow/FlowBattle.h"

class WorldFlowBattle : public FlowBattle {
public:
    void Play(int level) override;
    void NextSubLevel(int subLevel) override;
    void Restart() override;
    void ContinueGame() override;
    void ChangeScene(const SceneInfo& scene) override;
    std::optional<std::string> CurrentPrefabName() const override;
    std::optional<int> RemainEnemies() const override;
    std::optional<int> TotalEnemies() const override;
    bool PowerUpTimer(int kind, float& start, float& duration) const override;
    void GateInitHealth() override;
    std::optional<int> GateHealth() const override;
    bool IsUseTempWeapon() const override;
    void SetUseTempWeapon(bool on) override;
};
