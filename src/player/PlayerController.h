#pragma once
// The gunner behind the gate: owns the camera, loads the first-person weapon
// model (the avatar) of the selected weapon, turns drags into aim angles,
// points the camera and the model every frame, decides from the aim line and
// the fire control whether the weapon fires, moves the crosshair onto the aim
// point and keeps the ammunition counter. The weapon itself is the model's
// ArmControllerScript.
#include <map>
#include <string>
#include <vector>

#include "battle/BattlePlayer.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

struct WeaponInfo;
class ArmControllerScript;
class AimScript;

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

class PlayerController : public engine::Component, public BattlePlayer {
    PM_COMPONENT(PlayerController)
public:
    static constexpr float kAimLimit = 30.f;
    static constexpr float kAimLineLength = 100.f;
    // The camera turns by this share of the aim angles and the crosshair crosses the view with all
    // of them; through the battle's narrow view together they reach about 29 degrees to either
    // side: the flank spawn points and the ends of the gate.
    static constexpr float kCameraFollow = 0.65f;
    // The field of view a weapon model asks for when it holds the player's own view; a smaller
    // one (a scope) magnifies that view by the ratio of the two.
    static constexpr float kStandardWeaponFov = 60.f;
    // Reference pixels (1080 x 1920) the crosshair keeps clear of the screen edges.
    static constexpr float kViewMargin = 48.f;
    static constexpr const char* kFallbackCrossHair = "1001";

    // Aim angles in degrees: x pitch (negative looks up), y yaw, z 0.
    engine::Vector3 FireAngles{0, 0, 0};
    bool IsFiring = false;
    engine::Ref<engine::GameObject> CurrentAvatar;
    WeaponInfo* weaponInfo = nullptr;  // the shared record of the weapon in hand
    engine::Ref<ArmControllerScript> armScript;
    engine::Ref<AimScript> aimScript;
    engine::Vector3 aimLocalOffset{0, 0, 0};
    std::map<std::string, int> weaponAmmos;
    bool isFoundTarget = false;
    bool isChangingAvatar = false;
    engine::Ref<engine::Camera> camera;
    float defaultFov = 46.75f;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Canvas> CrossHairCanvas;
    engine::Ref<engine::GameObject> CrossHairParent;
    // Where the aim line ends this frame (a hit, or 100 units out).
    engine::Vector3 aimPoint{0, 0, 0};

    // The last controller created (the battle's one player).
    static PlayerController* Current() { return current_; }

    void UpdateAim(engine::Vector2 deltaMove);
    void SetupAvatar(const std::string& weaponId, bool ignoreCacheAmmo);

    // BattlePlayer
    void Restart() override;
    engine::Vector3 BattlePosition() const override;

    // Event handlers.
    void OnFireDownStay();
    void OnFireUpStay();
    void OnSwitchWeapon(const std::string& weaponId);
    void OnSwitchTempWeapon(const std::string& weaponId);
    void OnUpgradeWeapon(const std::string& weaponId);
    void OnReloadWeapon();
    void OnEnterInfinityAmmo();
    void OnExitInfinityAmmo();

    // "25<color=#FFE999FF><size=40>/30</size></color>", or "INFINITY" from a million rounds up.
    static std::string AmmoText(int rounds, int magazine);
    // The field of view that keeps `fov` across the width of a tall screen.
    static float AdaptedFov(float fov, int screenWidth, int screenHeight);
    // The camera's field of view with a weapon asking for `weaponFov` in hand: the player's view
    // `fov` (adapted to the screen), magnified as much as the weapon's view is narrower than
    // the standard one, so a scope zooms and no weapon undoes the screen's adaptation.
    static float WeaponViewFov(float fov, float weaponFov, int screenWidth, int screenHeight);
    // Where the weapon model is held, in the camera's axes, for a model placed at `defaultPosition`
    // through a view of `weaponFov`: pushed out as far as the camera's `cameraFov` magnifies, so the
    // gun shows the same size and place on screen whatever lens the battle uses.
    static engine::Vector3 HeldPosition(const engine::Vector3& defaultPosition, float weaponFov,
                                        float cameraFov);
    // Where on a screen the aim angles put the crosshair (pixels from the bottom-left): the
    // centre at zero and the edge of the view, less the margin, at the angle limit, so one
    // sweep of the thumb across the screen takes the crosshair across the view.
    static engine::Vector2 AimScreenPoint(const engine::Vector3& angles, int screenWidth, int screenHeight);
    // Pixels the crosshair moves per degree of yaw (x) and of pitch (y): at the angle limit it
    // reaches the edge of the view (less the margin) on either axis, so whatever the camera
    // shows, up to the top of a tall screen, the aim can reach.
    static engine::Vector2 AimPixelsPerDegree(int screenWidth, int screenHeight);
    // A screen point moved inside the view, the margin kept clear of the edges, and at least
    // `reach` pixels (how far the crosshair's drawing reaches from its centre) from them.
    static engine::Vector2 ClampToView(engine::Vector2 point, int screenWidth, int screenHeight,
                                       float reach = 0.f);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe(bool on);
    std::string SelectedSlotWeaponId() const;
    std::string ResolveWeaponId(const std::string& weaponId) const;
    void DropCurrentAvatar();
    void ApplyWeaponLevel(bool infinite);
    void LoadCrossHair();
    void EnsureCrossHairLayer();
    void FollowAim(float dt);
    // The point under the crosshair: the first thing the camera's ray through it meets, or the
    // end of the aim line.
    engine::Vector3 AimTarget(const engine::Camera& cam) const;
    void TurnModelTowards(const engine::Vector3& target, float factor);
    // How far the crosshair's shown parts reach from its centre, in pixels (it grows while firing).
    float CrossHairReach();
    void DecideFire();
    void SetFoundTarget(bool found);
    void MoveCrossHair();
    void RefreshAmmoText();

    static inline PlayerController* current_ = nullptr;
    int shownRounds_ = -1, shownMagazine_ = -1;
    engine::Ref<engine::GameObject> ownCrossHairLayer_;
    std::vector<engine::RectTransform*> crossHairParts_;  // kept to measure without allocating
    float crossHairReach_ = 0.f;
    // The camera's pitch at rest (degrees, positive looks down), as the battle set places it:
    // the aim turns the camera from there.
    float restPitch_ = 0.f;
};
