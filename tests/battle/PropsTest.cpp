// Pickups and power-ups: collected once (shot or at the end of their life), the
// rewards, the health pickup at a full gate, the crates that start modes and
// hand out weapons, the fence and its exit, and props leaving at the menu.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/DefenseGate.h"
#include "battle/FenceHandler.h"
#include "battle/PropHandler.h"
#include "common/EasyDiamondParameter.h"
#include "common/Texts.h"
#include "data/DamageMessage.h"
#include "data/GameDataManager.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

// The world comes before the props, because the tests read its modes and anchors. The data of one
// weapon, 1001, goes into the hits of every test.
class PropsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        world = &MakeWorld();
        weapon = &GameDataManager::GetWeaponInfo("1001");
    }

    GameObject* Make(const char* path, Vector3 at = {0, 1, 20}) {
        auto prefab = Resources::LoadPrefab(path);
        EXPECT_TRUE(prefab) << path;
        return Instantiate(*prefab, at, Quat::identity);
    }

    // Type, reward and life come from the drop and not from the prefab, so Init has to follow the
    // instantiation. No frame runs in between.
    PropHandler* Pickup(const char* path, DropType type, int reward, float life) {
        GameObject* go = Make(path);
        auto* p = go->GetComponent<PropHandler>();
        DropInfo info;
        info.Type = type;
        info.PrefabPath = path;
        info.RewardCount = reward;
        info.Life = life;
        p->Init(info);
        return p;
    }

    // The message is sent by name to the object, so one helper serves pickups and crates without
    // knowing which component answers.
    void Hit(GameObject* go) { go->SendMessage(DamageMessage::Name, DamageMessage::Make(*weapon)); }

    GameWorld* world = nullptr;
    const WeaponInfo* weapon = nullptr;
};

TEST_F(PropsTest, ACoinLeftAloneIsCollectedWhenItsLifeEnds) {
    Ref<PropHandler> coin = Pickup("Props/Prop_01", DropType::Coin, 4, 3.f);
    // The life is 3 s: untouched at 2.9 s, collected at 3.1 s. The flight then takes at most 0.7 s
    // more before the coins are paid and the object is gone.
    Seconds(2.9);
    EXPECT_FALSE(coin->isRewarding);
    Seconds(0.2);
    EXPECT_TRUE(coin->isRewarding);
    EXPECT_EQ(coin->gameObject()->layer(), GameHelper::CorpseLayer) << "it can no longer be hit";
    EXPECT_EQ(flow->coins, 0) << "paid when the flight ends";
    Seconds(0.7);
    EXPECT_EQ(flow->coins, 4);
    EXPECT_FALSE(coin);
}

TEST_F(PropsTest, AShotDuringTheFlightPaysOnce) {
    Ref<PropHandler> diamond = Pickup("Props/Prop_02", DropType::Diamond, 7, 3.f);
    Hit(diamond->gameObject());
    // At 0.3 s the diamond is still in flight. The second hit and the direct Collect must both be
    // ignored, or the total would be 14 or 21 instead of 7.
    Seconds(0.3);
    Hit(diamond->gameObject());
    diamond->Collect();
    Seconds(0.5);
    EXPECT_EQ(flow->diamonds, 7);
    EXPECT_FALSE(diamond);
}

TEST_F(PropsTest, HealthPickupHealsTheGateOrTurnsIntoCoinsAtFullHealth) {
    DefenseGate* gate = DefenseGate::self;
    // InitHealth goes first, so that it can't overwrite the health set on the next line.
    gate->InitHealth();
    gate->Health = 3;
    Ref<PropHandler> first = Pickup("Props/Prop_03", DropType::HP, 1, 10.f);
    Hit(first->gameObject());
    Seconds(0.7);
    EXPECT_EQ(gate->Health, 4);

    // At full health the pickup is not wasted: its worth goes out as coins through two events, and
    // the vectors show that each is raised exactly once.
    gate->Health = StaticDatas::MaxHealth;
    std::vector<int> coins;
    std::vector<EasyDiamondParameter> flights;
    EventDispatcher::AddEventListener(Texts::EventSpinRewardCoin,
                                      EventHandler<int>(this, [&](const int& c) { coins.push_back(c); }));
    EventDispatcher::AddEventListener(
        Texts::EventSpawnUIDiamonds, EventHandler<EasyDiamondParameter>(
                                         this, [&](const EasyDiamondParameter& p) { flights.push_back(p); }));
    Hit(Pickup("Props/Prop_03", DropType::HP, 1, 10.f)->gameObject());
    Seconds(0.7);
    // Lambdas can't be compared, so a listener is taken off by its owner, and an empty handler
    // with the same this is enough. The real handlers refer to local vectors and must be gone
    // before the test returns.
    EventDispatcher::RemoveEventListener(Texts::EventSpinRewardCoin,
                                         EventHandler<int>(this, [](const int&) {}));
    EventDispatcher::RemoveEventListener(
        Texts::EventSpawnUIDiamonds,
        EventHandler<EasyDiamondParameter>(this, [](const EasyDiamondParameter&) {}));
    EXPECT_EQ(gate->Health, StaticDatas::MaxHealth);
    EXPECT_EQ(coins, (std::vector<int>{GameDataManager::GetBaseEnemyDropCoinCount() *
                                       StaticDatas::HPConvertToCoinRatio}));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Type, DiamondSpawnerType::Coin);
    EXPECT_EQ(flights[0].Count, 3);
}

TEST_F(PropsTest, PowerUpCratesActOnceWhenShot) {
    std::vector<std::string> weapons;
    EventDispatcher::AddEventListener(
        Texts::EventTriggerTempWeapon,
        EventHandler<std::string>(this, [&](const std::string& w) { weapons.push_back(w); }));
    Ref<GameObject> ammo = Make("Props/Prop_06");
    Ref<GameObject> reload = Make("Props/Prop_07");
    Ref<GameObject> rpg = Make("Props/Prop_10");
    // Both rounds of hits land before a frame runs, so the second round reaches crates that have
    // been shot but have not left yet.
    for (int i = 0; i < 2; ++i) {
        Hit(ammo.get());
        Hit(reload.get());
        Hit(rpg.get());
    }
    Frames(1);
    EventDispatcher::RemoveEventListener(Texts::EventTriggerTempWeapon,
                                         EventHandler<std::string>(this, [](const std::string&) {}));
    EXPECT_TRUE(world->IsInfinityAmmo);
    EXPECT_TRUE(world->IsRapidReload);
    // The mode flags look the same after one hit or two. The list is what shows that the second
    // hit did nothing, since it would hold 1054 twice.
    EXPECT_EQ(weapons, (std::vector<std::string>{"1054"}));
    EXPECT_FALSE(ammo || reload || rpg);
}

TEST_F(PropsTest, TheFenceCrateRaisesAFenceAtItsAnchorAndTheFenceEndsTheMode) {
    Ref<GameObject> crate = Make("Props/Prop_05");
    Hit(crate.get());
    Frames(2);
    GameObject* fence = GameObject::Find("Prop_Fence");
    ASSERT_NE(fence, nullptr);
    // The fence stands at anchor 300, not where the crate was shot.
    EXPECT_EQ(fence->transform()->position(), world->GetAnchorById("300")->position());
    EXPECT_TRUE(world->IsFence);
    Seconds(0.4);
    EXPECT_FALSE(crate) << "the crate swells and disappears";
    // Life is read when the fence has already stood for about 0.4 s, so waiting the whole of it
    // surely passes the end. The mode goes off first, and the object follows within another 0.4 s.
    const float life = fence->GetComponent<FenceHandler>()->Life;
    Seconds(life);
    EXPECT_FALSE(world->IsFence);
    Seconds(0.4);
    EXPECT_EQ(GameObject::Find("Prop_Fence"), nullptr);
}

TEST_F(PropsTest, TwoFencesGoDownTogetherWhenTheFirstOneEnds) {
    Ref<GameObject> first = Make("Props/Prop_Fence");
    Frames(1);
    // Shortened after the first frame, and the handler still honours it. The first fence ends at
    // about 1 s, when the second has stood for half a second, yet by 1.1 s both are dead.
    first->GetComponent<FenceHandler>()->Life = 1.f;
    Seconds(0.5);
    Ref<GameObject> second = Make("Props/Prop_Fence");
    Seconds(0.6);
    EXPECT_TRUE(first->GetComponent<FenceHandler>()->isDead);
    EXPECT_TRUE(second->GetComponent<FenceHandler>()->isDead);
    Seconds(0.4);
    EXPECT_FALSE(first || second);
}

TEST_F(PropsTest, PropsLeaveWhenTheFlowIsBackAtTheMenu) {
    Ref<GameObject> coin = Pickup("Props/Prop_01", DropType::Coin, 1, 3.f)->gameObject();
    Ref<GameObject> crate = Make("Props/Prop_06");
    Frames(2);
    EXPECT_TRUE(coin && crate);
    // Changing the state is enough; no prop is told. The coin leaves before its 3 s are over and
    // must not pay on the way out.
    flow->state = GameState::Ready;
    Frames(2);
    EXPECT_FALSE(coin || crate);
    EXPECT_EQ(flow->coins, 0);
}
