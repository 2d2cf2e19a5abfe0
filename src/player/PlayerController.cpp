/*
 * Turns drags and fire events into a moving camera, a weapon model that follows it and the fire
 * flags its ArmControllerScript reads. Event handlers and UpdateAim only change state such as
 * FireAngles and IsFiring; Update then works in a fixed order: camera and model first, then the
 * fire decision along the model's own line, then the crosshair at the point that line found, then
 * the ammunition counter. The static functions hold the screen and lens arithmetic, which depends
 * on nothing but their arguments.
 */
#include "player/PlayerController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/WeaponInfo.h"
#include "data/WeaponRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "player/AimScript.h"
#include "player/ArmControllerScript.h"
#include "player/SettingUtils.h"
#include "progress/UserData.h"

using namespace engine;

namespace {

// With no GameWorld present, this and the next check answer false, so the ordinary ammunition
// rules apply.
bool InfinityAmmo() {
    return GameWorld::Instance != nullptr && GameWorld::Instance->IsInfinityAmmo;
}

bool UsingTempWeapon() {
    return GameWorld::Instance != nullptr && GameWorld::Instance->IsUseTempWeapon;
}

}  // namespace

std::string PlayerController::AmmoText(int rounds, int magazine) {
    if (rounds >= 1000000) return "INFINITY";
    return std::to_string(rounds > 0 ? rounds : 0) + "<color=#FFE999FF><size=40>/" +
           std::to_string(magazine) + "</size></color>";
}

// Reads fov as the angle across the width and returns the vertical angle that gives it. At 1080 x
// 1920 the ratio is 1.78, so 46.75 degrees becomes 2 * atan(1.78 * tan(23.375)), about 75. Screens
// wider than tall, or without a width, get fov back unchanged.
float PlayerController::AdaptedFov(float fov, int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return fov;
    const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    if (a < 1.f) return fov;
    return 2.f * std::atan(a * std::tan(fov * 0.5f * Mathf::Deg2Rad)) * Mathf::Rad2Deg;
}

namespace {

// What a lens shows grows with the tangent of half its angle, not with the angle, so
// magnifications are ratios of these values.
float TanHalf(float degrees) {
    return std::tan(degrees * 0.5f * Mathf::Deg2Rad);
}

}  // namespace

// A weapon view of 60 gives a zoom of 1 and leaves only the screen adaptation. One of 30 gives
// 0.268 / 0.577 = 0.46, which narrows 46.75 degrees to about 22.7 before the adaptation.
float PlayerController::WeaponViewFov(float fov, float weaponFov, int screenWidth, int screenHeight) {
    const float zoom = TanHalf(weaponFov) / TanHalf(kStandardWeaponFov);
    const float zoomed = 2.f * std::atan(TanHalf(fov) * zoom) * Mathf::Rad2Deg;
    return AdaptedFov(zoomed, screenWidth, screenHeight);
}

Vector3 PlayerController::HeldPosition(const Vector3& defaultPosition, float weaponFov, float cameraFov) {
    const float narrow = TanHalf(cameraFov);
    // A camera view of zero would divide by zero below. Otherwise only the depth changes: a model
    // made for 60 degrees and seen through 75 is held at about 0.75 of its depth.
    if (narrow <= 0.f) return defaultPosition;
    // A point keeps its place and size on screen when its depth grows as the lens magnifies.
    return {defaultPosition.x, defaultPosition.y, defaultPosition.z * TanHalf(weaponFov) / narrow};
}

namespace {

// The interface's scale on this screen: it matches the width on tall screens, the height on wide ones.
float ReferenceScale(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The cross-multiplied test picks the smaller of the two ratios without dividing: 1080 x 2400
    // gives 1 from the width, 1920 x 1080 gives 0.5625 from the height.
    return w * 1920.f <= h * 1080.f ? w / 1080.f : h / 1920.f;
}

}  // namespace

// At 1080 x 1920 the margin is 48 pixels, so a degree of yaw moves (540 - 48) / 30 = 16.4 pixels
// and a degree of pitch (960 - 48) / 30 = 30.4. A screen too small for its margins gives 0 rather
// than a reversed direction.
Vector2 PlayerController::AimPixelsPerDegree(int screenWidth, int screenHeight) {
    const float margin = kViewMargin * ReferenceScale(screenWidth, screenHeight);
    const float sideways = std::max(static_cast<float>(screenWidth) * 0.5f - margin, 0.f) / kAimLimit;
    const float upwards = std::max(static_cast<float>(screenHeight) * 0.5f - margin, 0.f) / kAimLimit;
    return {sideways, upwards};
}

// At 1080 x 1920 a yaw of 30 lands at 540 + 30 * 16.4 = 1032, 48 pixels from the right edge, and a
// pitch of -10 lands at 960 + 304 = 1264, above the centre.
Vector2 PlayerController::AimScreenPoint(const Vector3& angles, int screenWidth, int screenHeight) {
    const Vector2 perDegree = AimPixelsPerDegree(screenWidth, screenHeight);
    // A negative pitch looks up, and screen y grows upwards.
    return {static_cast<float>(screenWidth) * 0.5f + angles.y * perDegree.x,
            static_cast<float>(screenHeight) * 0.5f - angles.x * perDegree.y};
}

// The bounds are held to the middle of the screen so that the lower one cannot pass the upper one:
// when the margin or reach exceeds half the screen, both meet at the centre and the point goes
// there.
Vector2 PlayerController::ClampToView(Vector2 point, int screenWidth, int screenHeight, float reach) {
    const float margin = std::max(kViewMargin * ReferenceScale(screenWidth, screenHeight), reach);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {Mathf::Clamp(point.x, std::min(margin, w * 0.5f), std::max(w - margin, w * 0.5f)),
            Mathf::Clamp(point.y, std::min(margin, h * 0.5f), std::max(h - margin, h * 0.5f))};
}

void PlayerController::Awake() {
    current_ = this;
    Subscribe(true);
    // LoadCrossHair gives up without a parent to fill, so the layer has to exist before Start sets
    // up the first weapon.
    EnsureCrossHairLayer();
}

void PlayerController::OnDestroy() {
    Subscribe(false);
    if (GameObject* model = CurrentAvatar.get()) Object::Destroy(model);
    if (GameObject* layer = ownCrossHairLayer_.get()) Object::Destroy(layer);
    // A newer controller may already have taken this place in its own Awake; clearing it only when
    // it is still ours keeps that one current.
    if (current_ == this) current_ = nullptr;
}

// One list serves both directions, so what Awake adds is what OnDestroy removes. A new event
// belongs here, or a listener could outlive the controller.
void PlayerController::Subscribe(bool on) {
    auto bind = [on](std::string_view name, auto* self, auto method) {
        if (on)
            EventDispatcher::AddEventListener(name, self, method);
        else
            EventDispatcher::RemoveEventListener(name, self, method);
    };
    bind(Texts::EventOnFireDownStay, this, &PlayerController::OnFireDownStay);
    bind(Texts::EventOnFireUpStay, this, &PlayerController::OnFireUpStay);
    bind(Texts::EventSwitchWeapon, this, &PlayerController::OnSwitchWeapon);
    bind(Texts::EventSwitchTempWeapon, this, &PlayerController::OnSwitchTempWeapon);
    bind(Texts::EventUpgradeWeapon, this, &PlayerController::OnUpgradeWeapon);
    bind(Texts::EventReloadWeapon, this, &PlayerController::OnReloadWeapon);
    bind(Texts::EventOnEnterInfinityAmmo, this, &PlayerController::OnEnterInfinityAmmo);
    bind(Texts::EventOnExitInfinityAmmo, this, &PlayerController::OnExitInfinityAmmo);
}

void PlayerController::Start() {
    if (!camera) camera = Camera::main();
    if (camera) {
        camera->fieldOfView = AdaptedFov(defaultFov, Screen::width(), Screen::height());
        // DeltaAngle brings the pitch to the signed range, so an angle read as 350 becomes -10. It
        // has to be read before FollowAim first turns the camera, since later readings would
        // include the aim.
        restPitch_ = Mathf::DeltaAngle(0.f, Quat::ToEuler(camera->transform()->localRotation()).x);
    }
    SetupAvatar(SelectedSlotWeaponId(), false);
}

// The weapon placed in the slot wins, then the slot's default; a slot with neither gives an empty
// id.
std::string PlayerController::SelectedSlotWeaponId() const {
    const auto it = PlayerState::Current().SlotWeaponIdDic.find(PlayerState::Current().CurrentSelectedSlotId);
    if (it != PlayerState::Current().SlotWeaponIdDic.end()) return it->second;
    const auto def = GameDataManager::DefaultWeaponBySlot.find(PlayerState::Current().CurrentSelectedSlotId);
    return def != GameDataManager::DefaultWeaponBySlot.end() ? def->second : std::string();
}

// ---------------------------------------------------------------- events ----

void PlayerController::OnFireDownStay() {
    if (isChangingAvatar || !GameFlow::Instance) return;
    const GameState s = GameFlow::Instance->state;
    if (s == GameState::Playing || s == GameState::Win) IsFiring = true;
}

void PlayerController::OnFireUpStay() {
    if (!isChangingAvatar) IsFiring = false;
}

void PlayerController::OnSwitchWeapon(const std::string& weaponId) {
    // Picking the weapon already in hand would rebuild the same model, so it is ignored, unless
    // the model is gone.
    if (weaponInfo && weaponInfo->ID == weaponId && CurrentAvatar) return;
    SetupAvatar(weaponId, false);
}

void PlayerController::OnSwitchTempWeapon(const std::string& weaponId) {
    SetupAvatar(weaponId, true);
}

// There is no same-weapon check here: an upgrade usually concerns an id that may be in hand
// already, and it must be set up again for its new level to count.
void PlayerController::OnUpgradeWeapon(const std::string& weaponId) {
    SetupAvatar(weaponId, false);
}

void PlayerController::OnReloadWeapon() {
    // Endless ammunition and temporary weapons do not take a manual reload.
    if (InfinityAmmo() || UsingTempWeapon()) return;
    if (armScript) armScript->ManualReload();
}

void PlayerController::OnEnterInfinityAmmo() {
    if (armScript) armScript->ammo = armScript->currentAmmo = ArmControllerScript::kInfiniteAmmo;
    RefreshAmmoText();
}

// Leaving the endless mode gives a full magazine of the weapon's current level, not the rounds
// held before the mode began.
void PlayerController::OnExitInfinityAmmo() {
    if (weaponInfo && armScript) {
        const int level = UserData::GetWeaponLevel(weaponInfo->ID);
        if (const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(weaponInfo->ID, level))
            armScript->ammo = armScript->currentAmmo = entry->Ammo;
    }
    RefreshAmmoText();
}

void PlayerController::Restart() {
    // The weapon in hand goes first: its rounds would otherwise be cached again for the new level.
    DropCurrentAvatar();
    weaponAmmos.clear();
    // Passing true ignores cached rounds, so the restarted level begins with a fresh count for the
    // weapon.
    SetupAvatar(SelectedSlotWeaponId(), true);
}

Vector3 PlayerController::BattlePosition() const {
    return transform()->position();
}

// ------------------------------------------------------------------ aim ----

void PlayerController::UpdateAim(Vector2 deltaMove) {
    const Vector2 delta = SettingUtils::GetDragDelta(deltaMove);
    const Vector2 step = SettingUtils::Instance().Delta2Angle(delta);  // (pitch, yaw)
    // A positive pitch step is subtracted because negative pitch looks up. The clamp stops at the
    // limit instead of storing the excess: -28 with a step of 5 becomes -30, and dragging back
    // responds at once.
    FireAngles.x = Mathf::Clamp(FireAngles.x - step.x, -kAimLimit, kAimLimit);
    FireAngles.y = Mathf::Clamp(FireAngles.y + step.y, -kAimLimit, kAimLimit);
    FireAngles.z = 0.f;
}

void PlayerController::Update() {
    // The camera and model follow the aim in every state, menus and pauses included; only firing
    // and the crosshair depend on the battle. It runs before DecideFire, which casts its line from
    // the pose set here.
    FollowAim(Time::deltaTime());
    const GameState s = GameFlow::Instance ? GameFlow::Instance->state : GameState::Ready;
    const bool paused = GameFlow::Instance && GameFlow::Instance->isPaused;
    const bool fighting = (s == GameState::Playing || s == GameState::Win) && !paused;
    // The crosshair belongs to the battle: the menus, the end panels and the pause panel go without it.
    if (GameFlow::Instance && CrossHairParent && CrossHairParent->activeSelf() != fighting)
        CrossHairParent->SetActive(fighting);
    // Both fire flags are cleared every frame outside the fight, so the weapon gets no fire order
    // there. IsFiring is left alone, so a fire control still held when a pause ends goes on
    // firing.
    if (!fighting) {
        if (armScript) armScript->IsFire = armScript->IsHoldFire = false;
        if (isFoundTarget) SetFoundTarget(false);
        return;
    }
    DecideFire();
    MoveCrossHair();
    RefreshAmmoText();
}

void PlayerController::FollowAim(float dt) {
    Camera* cam = camera.get();
    GameObject* model = CurrentAvatar.get();
    const float aimSpeed = aimScript ? aimScript->aimSpeed : 6.5f;
    if (cam) {
        Transform* ct = cam->transform();
        // The crosshair covers the rest of the aim, so the camera takes only its share, added to
        // the resting pitch: -30 with a rest of 5 gives -19.5 + 5 = -14.5 degrees.
        const Vector3 turn = FireAngles * kCameraFollow + Vector3(restPitch_, 0.f, 0.f);
        ct->setLocalRotation(
            Quat::Slerp(ct->localRotation(), Quat::Euler(turn), Mathf::Clamp01(aimSpeed * dt)));
    }
    // The camera may turn without a weapon, but everything from here on needs both.
    if (!cam || !model) return;
    Transform* ct = cam->transform();
    Transform* mt = model->transform();
    if (AimScript* aim = aimScript.get()) {
        // The hold is worked out from the current field of view, which is still easing towards its
        // goal below, so the gun's depth changes along with the zoom.
        const Vector3 held = HeldPosition(aim->defaultPosition, aim->defaultFov, cam->fieldOfView);
        const Vector3 target = ct->position() + 0.5f * (ct->rotation() * held);
        mt->setPosition(Vec3::Lerp(mt->position(), target, dt * aim->moveSpeed));
        // Computed every frame from the live screen size, so a resized window or a new weapon
        // eases into its own view.
        const float fov = WeaponViewFov(defaultFov, aim->defaultFov, Screen::width(), Screen::height());
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, aim->fovSpeed * dt);
    }
    // The gun points at what the camera shows under the crosshair, so the shot lands where the
    // player sees the crosshair (the gun held beside the camera would otherwise miss by its offset).
    TurnModelTowards(AimTarget(*cam), aimSpeed * 10.f * dt);
}

// The screen point is clamped with the reach MoveCrossHair measured last, so the ray passes
// through where the crosshair can really be drawn. Both scenery and targets stop it; triggers do
// not.
Vector3 PlayerController::AimTarget(const Camera& cam) const {
    const int w = Screen::width(), h = Screen::height();
    // Where the crosshair can be: wholly on screen.
    const Ray ray =
        cam.ScreenPointToRay(ClampToView(AimScreenPoint(FireAngles, w, h), w, h, crossHairReach_));
    const Vector3 end = ray.GetPoint(kAimLineLength);
    RaycastHit hit;
    if (Physics::Linecast(ray.origin, end, hit,
                          GameHelper::SceneLayerMasks | GameHelper::FireObjectsLayerMasks,
                          QueryTriggerInteraction::Ignore))
        return hit.point;
    return end;
}

// Aims the offset point of the model, not its origin, at the target, and takes the camera's up so
// that the gun rolls with the view. The caller must have checked that a model exists.
void PlayerController::TurnModelTowards(const Vector3& target, float factor) {
    Transform* mt = CurrentAvatar->transform();
    const Vector3 muzzle = mt->position() + mt->TransformDirection(aimLocalOffset);
    const Vector3 look = target - muzzle;
    // A target within about 0.0001 units of the muzzle gives no usable direction, so the model
    // keeps its rotation.
    if (Vec3::Dot(look, look) < 1e-8f) return;
    const Vector3 up = camera ? camera->transform()->up() : Vec3::up;
    mt->setRotation(Quat::Slerp(mt->rotation(), Quat::LookRotation(look, up), factor));
}

// The event goes out only when the answer changes, so callers can report every frame.
void PlayerController::SetFoundTarget(bool found) {
    if (isFoundTarget == found) return;
    isFoundTarget = found;
    EventDispatcher::TriggerEvent(Texts::EventOnAim, found);
}

// Sets the arm's two flags and aimPoint from a line along the model's forward axis. That is where
// the gun points now, which can lag behind the camera's ray while the model is still turning.
void PlayerController::DecideFire() {
    GameObject* model = CurrentAvatar.get();
    ArmControllerScript* arm = armScript.get();
    if (!model || !arm) return;
    Transform* mt = model->transform();
    const Vector3 start = mt->position() + mt->TransformDirection(aimLocalOffset);
    const Vector3 end = start + kAimLineLength * mt->forward();
    const std::uint32_t scene = GameHelper::SceneLayerMasks;
    const std::uint32_t fire = GameHelper::FireObjectsLayerMasks;
    constexpr auto kNoTriggers = QueryTriggerInteraction::Ignore;
    // The far end stands as the aim point until a cast below meets something nearer.
    aimPoint = end;
    RaycastHit hit;
    if (!IsFiring) {
        arm->IsFire = arm->IsHoldFire = false;
        if (Physics::Linecast(start, end, hit, scene | fire, kNoTriggers)) aimPoint = hit.point;
        SetFoundTarget(false);
        return;
    }
    const bool aimFire = weaponInfo && weaponInfo->IsAimFire;
    // Weapons that do not wait for a target, and every weapon with automatic fire on, hold fire
    // for as long as the control is down. The target found here changes only the aim event, not
    // the shooting.
    if (!aimFire || PlayerState::Current().IsAUTOFire) {
        arm->IsFire = false;
        arm->IsHoldFire = true;
        if (Physics::Linecast(start, end, hit, scene | fire, kNoTriggers)) aimPoint = hit.point;
        SetFoundTarget(Physics::Linecast(start, end, fire, kNoTriggers));
        return;
    }
    // With the control held, the first frame on target sets IsFire and the second adds IsHoldFire.
    // Should IsFire be cleared after that, the hold flag keeps this branch from tapping again;
    // only losing the target or releasing the control resets the sequence.
    if (Physics::Linecast(start, end, hit, fire, kNoTriggers)) {
        // The first frame on target taps; the frames after it hold as well.
        if (arm->IsFire)
            arm->IsHoldFire = true;
        else if (!arm->IsHoldFire)
            arm->IsFire = true;
        aimPoint = hit.point;
        SetFoundTarget(true);
    } else {
        arm->IsFire = arm->IsHoldFire = false;
        if (Physics::Linecast(start, end, hit, scene, kNoTriggers)) aimPoint = hit.point;
        SetFoundTarget(false);
    }
}

// ------------------------------------------------------------ crosshair ----

void PlayerController::EnsureCrossHairLayer() {
    if (CrossHairParent) return;
    // No crosshair layer set with the scene: make one over the whole screen (a root of its
    // own, removed with the controller).
    GameObject* canvasObject = GameObject::Create("CrossHairCanvas");
    // Stays empty when the scene supplies a layer, so OnDestroy removes only a canvas made here.
    ownCrossHairLayer_ = canvasObject;
    canvasObject->AddComponent<RectTransform>();
    CrossHairCanvas = canvasObject->AddComponent<Canvas>();
    CrossHairCanvas->sortingOrder = 5;
    GameObject* parent = GameObject::Create("CrossHairParent", canvasObject->transform());
    parent->AddComponent<RectTransform>();
    CrossHairParent = parent;
}

void PlayerController::LoadCrossHair() {
    const std::string id =
        weaponInfo && !weaponInfo->CrossHair.empty() ? weaponInfo->CrossHair : kFallbackCrossHair;
    auto prefab = Resources::LoadPrefab("UIPrefab/CrossHair/" + id);
    // Checked before the old drawing is destroyed, since the loop below would otherwise leave
    // nothing to show.
    if (!prefab || !CrossHairParent) return;  // a missing crosshair keeps the one shown
    Transform* parent = CrossHairParent->transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = parent->childCount() - 1; i >= 0; --i) Object::Destroy(parent->GetChild(i)->gameObject());
    GameObject* cross = Instantiate(*prefab, parent);
    // MoveCrossHair places the parent, so the drawing has to sit exactly on it, without an offset,
    // turn or scale from the prefab.
    cross->transform()->setLocalPosition(Vec3::zero);
    cross->transform()->setLocalRotation(Quat::identity);
    cross->transform()->setLocalScale(Vec3::one);
}

void PlayerController::MoveCrossHair() {
    Camera* cam = camera.get();
    Canvas* canvas = CrossHairCanvas.get();
    if (!cam || !canvas || !CrossHairParent || !canvas->rectTransform()) return;
    const int w = Screen::width(), h = Screen::height();
    // Where the shot lands, kept on screen: a point behind the camera shows where the aim points.
    const Vector3 screen = cam->WorldToScreenPoint(aimPoint);
    const Vector2 point = screen.z > 0.f ? Vector2(screen.x, screen.y) : AimScreenPoint(FireAngles, w, h);
    // Measured before the clamp that uses it, and kept for AimTarget in the next frame. A
    // crosshair that spreads while firing is therefore held further from the edge.
    crossHairReach_ = CrossHairReach();
    Vector3 world;
    // If the point cannot be projected onto the canvas, the crosshair stays where it was.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *canvas->rectTransform(), ClampToView(point, w, h, crossHairReach_), UICamera.get(), world))
        CrossHairParent->transform()->setPosition(world);
}

float PlayerController::CrossHairReach() {
    crossHairParts_.clear();
    CrossHairParent->GetComponentsInChildren(crossHairParts_);
    const Vector3 centre = CrossHairParent->transform()->position();
    float reach = 0.f;
    // Only active parts with a Graphic count, as an empty container may be larger than anything
    // drawn. The farthest edge decides: with the centre at 500, a part from 470 to 550 gives 50.
    for (const RectTransform* part : crossHairParts_) {
        if (!part->gameObject()->activeInHierarchy() || !part->gameObject()->GetComponent<Graphic>())
            continue;
        const Rect r = part->WorldRect();
        reach = std::max({reach, std::fabs(r.x - centre.x), std::fabs(r.x + r.width - centre.x),
                          std::fabs(r.y - centre.y), std::fabs(r.y + r.height - centre.y)});
    }
    return reach;
}

void PlayerController::RefreshAmmoText() {
    if (!GameFlow::Instance || !armScript) return;
    engine::Text* text = GameFlow::Instance->currentAmmo.get();
    const int rounds = armScript->currentAmmo, magazine = armScript->ammo;
    // The string is rebuilt only when a count changed. An empty text is filled even with unchanged
    // counts, which covers a label that was replaced or cleared.
    if (!text || (rounds == shownRounds_ && magazine == shownMagazine_ && text->text.size() > 0)) return;
    shownRounds_ = rounds;
    shownMagazine_ = magazine;
    text->text = AmmoText(rounds, magazine);
}

void PlayerController::Reflect(Reflector& r) {
    r.Field("FireAngles", FireAngles);
    r.Field("IsFiring", IsFiring);
    r.Field("CurrentAvatar", CurrentAvatar);
    r.Field("armScript", armScript);
    r.Field("aimScript", aimScript);
    r.Field("aimLocalOffset", aimLocalOffset);
    r.Field("weaponAmmos", weaponAmmos);
    r.Field("isFoundTarget", isFoundTarget);
    r.Field("isChangingAvatar", isChangingAvatar);
    r.Field("camera", camera);
    r.Field("defaultFov", defaultFov);
    r.Field("UICamera", UICamera);
    r.Field("CrossHairCanvas", CrossHairCanvas);
    r.Field("CrossHairParent", CrossHairParent);
    r.Field("aimPoint", aimPoint);
    // The weapon is only written out, never read back: weaponInfo points to a shared record, and
    // changing weapons goes through SetupAvatar. With no weapon the id is empty and the record
    // null.
    if (r.writing()) {
        std::string id = weaponInfo ? weaponInfo->ID : std::string();
        r.Field("WeaponId", id);
        nlohmann::json info = weaponInfo ? nlohmann::json(*weaponInfo) : nlohmann::json(nullptr);
        r.Field("WeaponInfo", info);
    }
    r.Method("UpdateAim", [this](const nlohmann::json& args) {
        UpdateAim(Vector2(args.at(0).get<float>(), args.at(1).get<float>()));
        return nlohmann::json();
    });
    r.Method("SetupAvatar", [this](const nlohmann::json& args) {
        // The second argument may be left out and then counts as false, so cached rounds are not
        // ignored. A missing first one makes at() throw.
        SetupAvatar(args.at(0).get<std::string>(), args.size() > 1 && args.at(1).get<bool>());
        return nlohmann::json();
    });
    r.Method("Restart", [this](const nlohmann::json&) {
        Restart();
        return nlohmann::json();
    });
}
