#pragma once
// The reward wheel: eight slots turn under a fixed pointer. Each spin is paid by a
// rewarded video; the wheel eases to a slot drawn uniformly, blinks it and pays
// it through the bus. Idle, the slots play a light pattern; spinning, each rim
// point that passes the pointer ticks (at most five ticks sound at once).
#include <functional>
#include <string>
#include <vector>

#include "data/SpinOrigin.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/flow/ChunkSlice.h"
#include "ui/flow/SpinWheelSetup.h"

class SpinWheel : public engine::Component {
    PM_COMPONENT(SpinWheel)
public:
    // The first wheel that pays (a display-only wheel never becomes it).
    static inline SpinWheel* Instance = nullptr;
    static constexpr int kSoundPlayers = 5;

    engine::Ref<engine::Transform> chunksParent;
    std::vector<std::string> chunkSp{"UIAssets/Wheel/chunk_normal", "UIAssets/Wheel/chunk_lit"};
    std::vector<std::string> pointSp{"UIAssets/Wheel/dot_off", "UIAssets/Wheel/dot_on"};
    // The skin: every image under the four skin folders, indexed by the theme, and the
    // rim and pointer images the chosen skin shows.
    std::vector<std::string> chunkAllSp, dotAllSp, circleBorderAllSp, arrowAllSp;
    std::string circleBorderSp = "UIAssets/Wheel/rim";
    std::string arrowBgSp = "UIAssets/Wheel/pointer";
    engine::Ref<engine::Image> circleBorderSpRend, arrowBgSpRend;
    std::string pointHitSound = "Sounds/wheel_tick";
    engine::Ref<engine::Transform> DiamondEffectPoint;
    engine::Ref<engine::GameObject> BtnBack;
    engine::Ref<engine::GameObject> TextSuperFireReady;
    engine::Ref<engine::GameObject> TextTrialCannon;
    engine::Ref<engine::GameObject> MessagePanel;
    // What the player reads around a spin: the hint to watch a video (idle only), the spin
    // button (not pressable while the wheel turns) and the announcement of what was won.
    engine::Ref<engine::GameObject> Hint;
    engine::Ref<engine::Button> BtnSpin;
    engine::Ref<engine::Text> TextResult;

    bool spinning = false;
    float anglePerItem = 45.f;
    int randomTime = 0;
    int BaseCoin = 0;
    int BaseDiamond = 0;
    SpinOrigin originFrom = SpinOrigin::LevelWin;
    int count = 0;
    std::function<void()> OnClose;
    // The slot contents, taken from the shared setup when the wheel is created.
    SpinWheelSetup setup;

    SpinWheel() = default;

    // Openers call this first, then show the panel (which asks for the video at once).
    void Init(int baseCoin, int baseDiamond, std::function<void()> onClose, SpinOrigin origin);
    void OnClickStartSpin();
    void OnClickBack();
    void StartSpin();
    // Pays the chosen slot through the bus.
    void RewardPlayer();
    // What the chosen slot pays, as the wheel announces it ("YOU WON 300 COINS!").
    std::string ResultText() const;

    int SelectedReward() const { return selectReward_; }
    void SetSelectReward(int index);
    // Degrees the slot ring has to turn to, from any start, to rest with `index` under the pointer.
    static float TargetAngle(int speed, int seconds, int index, float anglePerItem);
    // The ring's current angle about the view axis, degrees in [0, 360).
    float WheelAngle() const;
    // Plays one tick on the first idle sound player; false when all five are busy.
    bool PlayTick();
    const std::vector<ChunkSlice*>& Slices() const { return slices_; }

    // Switches the normal slot, rim point, rim and pointer images to skin `index`; an index
    // with no skin keeps the current one.
    void SetWheelTheme(int index);
    void OnThemeChanged(int index) { SetWheelTheme(index); }
    // The sprites under a resource folder ("Skins/Chunk"), by file name.
    static std::vector<std::string> SkinImages(const std::string& folder);

    void Reflect(engine::Reflector& r) override;

protected:
    // A wheel with the same set-up and idle lights, but no spin, sound or rewards.
    explicit SpinWheel(bool displayOnly) : displayOnly_(displayOnly) {}
    void Awake() override;
    void OnEnable() override;
    // Whether the panel takes the pointer (not while its close clip fades it out).
    void SetTakesTaps(bool takes);
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Spin(float duration, float target);
    engine::Routine IdlePattern();
    engine::Routine RimChase(ChunkSlice* slice);
    engine::Routine BlinkWinner(int index);
    engine::Routine FlashSuperFireReady();
    void StartIdle();
    void StopIdle();
    void ResetSlots();
    void SetRingAngle(float degrees);
    void KeepLabelsUpright();
    // Shows the hint, the spin button and the result for a wheel that turns or stands.
    void ShowSpinState(bool turning, bool showResult);
    void UpdateContacts();
    void SetAllSlots(bool evenLit);
    void Fly(bool diamond);
    void RequestVideo();
    bool TakeTheme(int index);
    void ShowSkin();

    bool displayOnly_ = false;
    int selectReward_ = 0;
    std::vector<ChunkSlice*> slices_;
    std::vector<engine::AudioSource*> audSource_;
    engine::RoutineHandle anim1_, anim2_, anim3_, spin_;
    std::vector<engine::RoutineHandle> chases_;
    float lastRingAngle_ = 0.f;
};
