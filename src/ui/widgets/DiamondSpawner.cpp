/*
 * Plans and plays the flight of one icon. StartMove picks the sprite, has PlanScatter draw random
 * times and two waypoints, then chains the tweens and a final callback that destroys the object.
 * The waypoints are offsets from where the icon stands at that moment, so it must be placed before
 * StartMove is called.
 */
#include "ui/widgets/DiamondSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

using namespace engine;

void DiamondSpawner::ShowIcon(DiamondSpawnerType type) {
    shownType_ = type;
    Image* icon = ImgIcon.get();
    // Without an assigned image, the one on this object is used.
    if (!icon) icon = GetComponent<Image>();
    if (!icon) return;
    icon->SetSpritePath(type == DiamondSpawnerType::Coin ? SpriteCoin : SpriteDiamond);
}

void DiamondSpawner::PlanScatter() {
    positionTemp1 = positionTemp2 = transform()->localPosition();
    upTime = Random::Range(UpTimeMin, UpTimeMax);
    downTime = Random::Range(DownTimeMin, DownTimeMax);
    stayTime = Random::Range(StayTimeMin, StayTimeMax);
    flyTime = Random::Range(FlyTimeMin, FlyTimeMax);
    // A side of 80 puts the top of the arc 40 across and 100 to 200 up, and the landing 80 across
    // at the starting height.
    float side = Random::Range(50.f, 100.f);
    if (Random::Range(0.f, 1.f) <= 0.5f) side = -side;
    positionTemp1.x += side * 0.5f;
    positionTemp1.y += Random::Range(100.f, 200.f);
    positionTemp2.x += side;
}

void DiamondSpawner::StartMove(const Vector3& target, DiamondSpawnerType type) {
    ShowIcon(type);
    // Must precede the sequence, which reads the points and times filled in here.
    PlanScatter();
    Transform* t = transform();
    const Ref<GameObject> self(gameObject());
    Tweens::Sequence()
        .Append(Tweens::LocalMove(t, positionTemp1, upTime))
        .Append(Tweens::LocalMove(t, positionTemp2, downTime))
        .AppendInterval(stayTime)
        .Append(Tweens::Move(t, target, flyTime))
        .AppendCallback([self] {
            // The callback runs long after this call returns, so it holds a reference and tests it
            // before destroying the object.
            if (self) Object::Destroy(self.get());
        })
        .SetTarget(gameObject());
}

void DiamondSpawner::Reflect(Reflector& r) {
    r.Field("ImgIcon", ImgIcon);
    r.Field("SpriteDiamond", SpriteDiamond);
    r.Field("SpriteCoin", SpriteCoin);
    r.Field("UpTimeMin", UpTimeMin);
    r.Field("UpTimeMax", UpTimeMax);
    r.Field("DownTimeMin", DownTimeMin);
    r.Field("DownTimeMax", DownTimeMax);
    r.Field("StayTimeMin", StayTimeMin);
    r.Field("StayTimeMax", StayTimeMax);
    r.Field("FlyTimeMin", FlyTimeMin);
    r.Field("FlyTimeMax", FlyTimeMax);
    r.Field("upTime", upTime);
    r.Field("downTime", downTime);
    r.Field("stayTime", stayTime);
    r.Field("flyTime", flyTime);
    r.Field("positionTemp1", positionTemp1);
    r.Field("positionTemp2", positionTemp2);
}
