// What a player hears in battle: a shot into a body, a head shot, a pickup, a power-up crate and a
// blast each play their own event sound, heard at the camera.
#include <gtest/gtest.h>

#include <functional>

#include "ActorFixture.h"
#include "battle/Explosion.h"
#include "common/EventSounds.h"
#include "platform/render/Camera.h"
#include "support/RecordingAudioBackend.h"

using namespace engine;

namespace {
// Performs battle moments one by one and checks which event sound each gives. A case pairs an
// action with the sound it must play exactly once and another it must not play at all. The loop
// sets up a fresh recorder, runs the action and one frame, then counts. The first two cases shoot
// the same walker, so their hits are kept to one point.
class BattleSoundsTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        auto* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
    }
    GameObject* Make(const char* path, Vector3 at = {0, 1, 20}) {
        auto prefab = Resources::LoadPrefab(path);
        EXPECT_TRUE(prefab) << path;
        return prefab ? Instantiate(*prefab, at, Quat::identity) : nullptr;
    }
};
}  // namespace

TEST_F(BattleSoundsTest, EachMomentPlaysItsOwnSound) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string_view sound;
        std::string_view notThis;
    };
    Actor* walker = Spawn(ActorId(false));
    ASSERT_NE(walker, nullptr);
    Seconds(3);
    // The actions run in the loop, not here, so the coin and the crate come into being when their
    // own case is being recorded.
    const Case cases[] = {
        {"a shot into the chest", [&] { Hit(Part(*walker, "Chest_jnt")->gameObject(), Weapon(1)); },
         EventSounds::FleshHit, EventSounds::HeadShot},
        {"a shot into the head", [&] { Hit(Part(*walker, "Head_jnt")->gameObject(), Weapon(1)); },
         EventSounds::HeadShot, EventSounds::FleshHit},
        {"a coin shot",
         [&] {
             auto* coin = Make("Props/Prop_01")->GetComponent<PropHandler>();
             DropInfo info;
             info.Type = DropType::Coin;
             info.RewardCount = 3;
             info.Life = 5;
             coin->Init(info);
             Hit(coin->gameObject(), Weapon(1));
         },
         EventSounds::Pickup, EventSounds::Blast},
        {"a power-up crate shot", [&] { Hit(Make("Props/Prop_06"), Weapon(1)); }, EventSounds::Pickup,
         EventSounds::FleshHit},
        {"a barrel's blast",
         [&] {
             Explosion::DoRecordExplosion("667", {0, 0, 40});
         },
         EventSounds::Blast, EventSounds::Pickup},
    };
    for (const Case& c : cases) {
        // A recorder per case starts its counts at zero. With one shared by all cases, the crate's
        // pickup sound would come on top of the coin's and the count would be 2.
        RecordingAudioBackend heard;
        c.act();
        Frames(1);
        EXPECT_EQ(heard.Count(std::string(c.sound)), 1) << c.what;
        EXPECT_EQ(heard.Count(std::string(c.notThis)), 0) << c.what;
    }
}
