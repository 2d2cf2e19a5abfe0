#pragma once
// The battle HUD: the hurt flash and lost-heart pop-up, the boss warning, the
// power-up timers with their radial fills, and the automatic-fire toggle.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "ui/flow/BattleHud.h"

namespace engine {
class Animation;
class GameObject;
class Image;
}  // namespace engine

class BattleHUDPanel : public BattleHud {
    PM_COMPONENT(BattleHUDPanel)
public:
    // Index 0 is shown while automatic fire is on, index 1 while it is off.
    std::vector<std::string> SpriteAUTOFire;
    engine::Ref<engine::Image> ImgAUTOFire;
    engine::Ref<engine::GameObject> BtnAUTOFire, PlayCtrlPanel;
    std::string ImgHPLostPrefab;
    std::string HeadShotPrefab;  // "HEADSHOT" over the battle on a head kill
    engine::Ref<engine::GameObject> BossWarning;
    engine::Ref<engine::Image> ImgHurt;
    engine::Ref<engine::Animation> HurtAnim;
    engine::Ref<engine::GameObject> GroupInfinityAmmo, GroupRapidReload, GroupFence;
    engine::Ref<engine::Image> ImgInfinityAmmo, ImgRapidReload, ImgFence;
    // What tells about the fight in play (level numbers, enemies left): hidden under the win
    // panel, whose see-through body would show it beneath its own level numbers.
    std::vector<engine::Ref<engine::GameObject>> BattleInfo;

    void InitImage() override;
    void PlayBossWarnint() override;
    void ShowBattleInfo(bool show) override;
    void OnClickBtnAUTOFire();
    // Fill of a power-up's radial image at `now`: the share of its time still left.
    static float RemainingFill(float now, float start, float duration);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHPLost();
    void OnHeadShot();
    void ShowAutoFire();
    void Subscribe(bool on);
    void OnEnterInfinityAmmo() { SetGroup(GroupInfinityAmmo, true); }
    void OnExitInfinityAmmo() { SetGroup(GroupInfinityAmmo, false); }
    void OnEnterRapidReload() { SetGroup(GroupRapidReload, true); }
    void OnExitRapidReload() { SetGroup(GroupRapidReload, false); }
    void OnEnterFence() { SetGroup(GroupFence, true); }
    void OnExitFence() { SetGroup(GroupFence, false); }
    static void SetGroup(const engine::Ref<engine::GameObject>& group, bool on);
};
