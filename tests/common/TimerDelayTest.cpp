/*
 * These tests drive delayed callbacks and delayed activation through simulated frames, and check
 * the scene tree helpers. The fixture adds a GameLoader because scheduled timers live on it and
 * end with it. Time advances only through the frame and second helpers, so each check follows a
 * known step of game time.
 */
#include <gtest/gtest.h>

#include "behaviours/DelayActive.h"
#include "common/GameHelper.h"
#include "app/GameLoader.h"
#include "common/TimerDelay.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class TimerDelayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    }
};
}  // namespace

TEST_F(TimerDelayTest, RunsOnceOnGameTimeAndNeverInsideSchedule) {
    int runs = 0;
    TimerDelay::Schedule(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "a 0 s timer waits for the next resumption";
    Frames(1);
    EXPECT_EQ(runs, 1);
    TimerDelay::Schedule(0.5f, [&] { ++runs; });
    // At time scale 0 frames still run but scaled time stands still, so the half-second timer must
    // not come due.
    Time::setTimeScale(0);
    Frames(120);
    EXPECT_EQ(runs, 1) << "paused game time holds timers";
    Time::setTimeScale(1);
    eng().RunSeconds(0.52);
    EXPECT_EQ(runs, 2);
    Frames(60);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerDelayTest, DiesWithItsHostAndNeedsOne) {
    int runs = 0;
    TimerDelay::Schedule(0.1f, [&] { ++runs; });
    // The host goes before the timer is due, so the callback is dropped, not run late.
    Object::Destroy(GameLoader::Instance->gameObject());
    Frames(30);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(GameLoader::Instance, nullptr);
    EXPECT_FALSE(TimerDelay::Schedule(0, [&] { ++runs; }));
}

TEST_F(TimerDelayTest, DelayActiveShowsEachObjectAtItsDelay) {
    GameObject* holder = GameObject::Create("Panel");
    // The holder stays inactive until both lists are filled, because its activation hides the
    // objects and starts the waits.
    holder->SetActive(false);
    auto* da = holder->AddComponent<DelayActive>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    da->Gos = {a, b};
    da->Delays = {0.1f, 0.3f};
    holder->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // 0.15 s lies between the delays 0.1 and 0.3, so just the first object may be visible.
    eng().RunSeconds(0.15);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    holder->SetActive(false);  // the pending wait dies with the deactivation
    eng().RunSeconds(0.5);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(TimerDelayTest, NodeSearchesAndLayers) {
    GameHelper::SetupLayers();
    // Each mask is a union of single layer bits: bits 0, 8 and 9 give 1 + 256 + 512 = 769.
    EXPECT_EQ(GameHelper::SceneLayerMasks, (1u << 0) | (1u << 8) | (1u << 9));
    EXPECT_EQ(GameHelper::FireObjectsLayerMasks, (1u << 11) | (1u << 13));
    GameObject* root = GameObject::Create("Zombie");
    GameObject* spine = GameObject::Create("Spine_jnt 1", root->transform());
    GameObject* head = GameObject::Create("Head", spine->transform());
    // Two nodes share a name at different depths, so the result shows which one a search meets
    // first.
    GameObject* head2 = GameObject::Create("Head", root->transform());
    spine->SetActive(false);
    EXPECT_EQ(GameHelper::GetTransformByName(root->transform(), "Head"), head->transform())
        << "pre-order, inactive included";
    // The inactive spine hides the head beneath it, so the search passes on to the root's direct
    // child.
    EXPECT_EQ(GameHelper::FindInChildren(root, "Head"), head2->transform()) << "active nodes only";
    EXPECT_EQ(GameHelper::FindInChildren(root, "Zombie"), root->transform());
    // The recursive form must reach the head although its parent is inactive.
    GameHelper::SetLayer(root, GameHelper::CorpseLayer, true);
    EXPECT_EQ(head->layer(), GameHelper::CorpseLayer);
    // Whichever call runs first adds the component, and the other must find that same one.
    EXPECT_EQ(GameHelper::GetOrAddComponent<DelayActive>(root),
              GameHelper::GetOrAddComponent<DelayActive>(root));
}
