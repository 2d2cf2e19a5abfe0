/*
 * Carries a dropped reward from the field to the HUD: Init starts its clock, a hit or the end of
 * its life leads to Collect, which flies the prop to its counter, and Reward pays out and destroys
 * it on arrival. isRewarding keeps the prop from being collected twice, as hits and the timer can
 * both come again during the flight. HUD elements are looked up by name at each use, and a missing
 * one costs the show but not the reward.
 */
#include "battle/PropHandler.h"

#include "battle/DefenseGate.h"
#include "battle/GameWorld.h"
#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/gfx/ScreenProjector.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

using namespace engine;

namespace {

constexpr float kFlight = 0.6f;

// HUD elements are found by name: the battle knows the interface only by what it shows.
GameObject* Hud(const char* name) {
    return GameObject::Find(name);
}

const char* HudOf(DropType type) {
    switch (type) {
        case DropType::HP:
            return "HPGroup";
        case DropType::Diamond:
            return "ImgDiamond";
        case DropType::Coin:
            return "ImgCoin";
        default:
            return nullptr;
    }
}

const char* HitEffectOf(DropType type) {
    switch (type) {
        case DropType::Coin:
            return "Effects/RawArts/common/effects_reward_01_03";
        case DropType::Diamond:
            return "Effects/RawArts/common/effects_reward_02_03";
        case DropType::HP:
            return "Effects/RawArts/common/effects_reward_03_03";
        default:
            return nullptr;
    }
}

// The screen point of a HUD element as the interface's camera sees it.
Vector3 ScreenPointOf(GameObject& hud) {
    const Vector3 world = hud.transform()->position();
    const Canvas* canvas = hud.GetComponentInParent<Canvas>();
    const ScreenProjector* camera = canvas ? canvas->worldCamera() : nullptr;
    // Without a canvas camera the element's position is taken to be in screen coordinates already.
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// The reward effect over a HUD element, on the interface's layer.
void RewardEffectAt(const char* hudName, const char* effect) {
    GameObject* hud = Hud(hudName);
    if (!hud || !GameWorld::Instance) return;
    GameObject* fx =
        GameWorld::Instance->SpawnEffect(effect, hud->transform()->position(), Quat::identity, 2.f);
    if (!fx) return;
    fx->transform()->SetParent(hud->transform(), true);
    fx->transform()->setLocalScale(fx->transform()->localScale() * 50.f);
    GameHelper::SetLayer(fx, GameHelper::UILayer, true);
}

// The counter's icon carries its own pop clip.
void PlayScale(const char* icon) {
    if (GameObject* go = Hud(icon))
        if (auto* animation = go->GetComponent<Animation>()) animation->Play("DiamondScale");
}

}  // namespace

void PropHandler::Init(const DropInfo& info) {
    dropInfo = info;
    startTime = Time::time();
    isRewarding = false;
    life = info.Life;
}

bool PropHandler::OnUpdate() {
    // Stops here when the base has destroyed the prop, so going back to the menu does not start a
    // collection.
    if (!PropBase::OnUpdate()) return false;
    // A drop nobody shoots collects itself: with a life of 5 begun at 20, it sets off in the first
    // frame at 25 or later. The condition stays true during the flight, and the guard in Collect
    // absorbs the repeats.
    if (Time::time() - startTime >= life) Collect();
    return true;
}

void PropHandler::OnTakeDamage(const WeaponInfo&) {
    // Tested before the effect, so a hit during the flight shows no second burst.
    if (isRewarding) return;
    if (const char* effect = HitEffectOf(dropInfo.Type); effect && GameWorld::Instance)
        GameWorld::Instance->SpawnEffect(effect, transform()->position(), Quat::identity, 2.f);
    Collect();
}

void PropHandler::Collect() {
    if (isRewarding) return;
    isRewarding = true;
    SoundPickup();
    GameHelper::SetLayer(gameObject(), GameHelper::CorpseLayer, true);
    Transform* t = transform();
    Tweens::Scale(t, 0.3f, kFlight).SetTarget(gameObject());
    // Both tweens last kFlight, so the prop reaches its smallest size on arrival. The reward is
    // paid at that moment, not at the hit.
    Tweens::Move(t, FlightTarget(), kFlight).SetTarget(gameObject()).OnComplete([this] { Reward(); });
}

Vector3 PropHandler::FlightTarget() const {
    const char* hudName = HudOf(dropInfo.Type);
    GameObject* hud = hudName ? Hud(hudName) : nullptr;
    Camera* camera = GameWorld::Instance ? GameWorld::Instance->MainCamera() : nullptr;
    // With no element or camera to aim at, the prop flies to the world origin; the flight still
    // completes and pays.
    if (!hud || !camera) return Vec3::zero;
    Vector3 screen = ScreenPointOf(*hud);
    // The depth from the interface's camera means nothing to the battle camera, so it is replaced
    // by a fixed 5 units in front of it.
    screen.z = 5.f;
    return camera->ScreenToWorldPoint(screen);
}

void PropHandler::Reward() {
    switch (dropInfo.Type) {
        case DropType::HP:
            RewardHealth();
            break;
        case DropType::Diamond:
            GameFlow::Current().AddLevelCacheDiamond(dropInfo.RewardCount);
            PlayScale("ImgDiamond");
            RewardEffectAt("ImgDiamond", "Effects/RawArts/common/effects_reward_02_03");
            break;
        case DropType::Coin:
            GameFlow::Current().AddLevelCacheCoin(dropInfo.RewardCount, dropInfo.IsHeadKill);
            PlayScale("ImgCoin");
            RewardEffectAt("ImgCoin", "Effects/RawArts/common/effects_reward_01_03");
            break;
        default:
            break;
    }
    // Reached for every type, so a drop of an unlisted type pays nothing but is still removed.
    Object::Destroy(gameObject());
}

void PropHandler::RewardHealth() {
    DefenseGate* gate = DefenseGate::self;
    if (gate && gate->Health < StaticDatas::MaxHealth) {
        gate->AddHealth(dropInfo.RewardCount);
    } else {
        // With a full or missing gate the health is turned into coins. The amount then comes from
        // the game data, and the drop's own RewardCount is not used.
        const int coins = GameDataManager::GetHealthAsCoinCount();
        GameObject* from = Hud("HPGroup");
        GameObject* to = Hud("ImgCoin");
        EventDispatcher::TriggerEvent(
            Texts::EventSpawnUIDiamonds,
            EasyDiamondParameter(from ? from->transform()->position() : Vec3::zero,
                                 to ? to->transform()->position() : Vec3::zero, DiamondSpawnerType::Coin, 3));
        EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, coins);
    }
    RewardEffectAt("HPGroup", "Effects/RawArts/common/effects_reward_03_03");
}

void PropHandler::Reflect(Reflector& r) {
    r.Field("dropInfo", dropInfo);
    r.Field("startTime", startTime);
    r.Field("isRewarding", isRewarding);
    r.Field("life", life);
}
