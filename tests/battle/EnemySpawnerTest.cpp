// The enemy spawner on small layouts: the waits of waves and streams, the end of
// a sub-level, holding back while lost or guided, winding down at the menu, the
// special kinds, the air drop and the diamond carriers on seeded runs.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/Actor.h"
#include "battle/BalloonHandler.h"
#include "battle/EnemySpawner.h"
#include "battle/ZombieBombHandler.h"
#include "data/GameDataManager.h"

using namespace engine;

namespace {

// Runs the enemy spawner on small hand-made layouts and checks when enemies appear, how many, and
// of which kind. Stream describes one row of equal enemies and Layout groups streams into waves.
// UseLayouts writes a regular and a boss layout into the loaded tables, which must happen before
// Play reads them. Tests then advance time and count the enemies in the world's currentEnemies,
// with KillAll emptying the field to let the spawner go on. The flow's state and guiding flag
// decide whether it may spawn or win.
SpawnInfo Stream(std::string actor, int total, float delay, float interval, std::string place = "204") {
    SpawnInfo s;
    s.Actor = std::move(actor);
    s.Total = total;
    s.Delay = delay;
    s.Interval = interval;
    s.Place = std::move(place);
    return s;
}

// The outer list holds waves that follow one another; the inner list holds the streams of one
// wave, which run side by side.
LevelInfo Layout(std::vector<std::vector<SpawnInfo>> waves) {
    LevelInfo l;
    l.SpawnInfos = std::move(waves);
    return l;
}

}  // namespace

class EnemySpawnerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        world = &MakeWorld();
        // No drops unless a test asks for them: they would add objects and draws.
        StaticDatas::LevelAirDropProb = 0.f;
        StaticDatas::LevelDiamondDropProb = 0.f;
    }
    void TearDown() override {
        // UseLayouts changes the shared tables in place, so they are dropped here and the next
        // SetUp loads them anew.
        GameDataManager::ClearLoadedTables();
        BattleFixture::TearDown();
    }

    // Level 1 plays layout 0 of each table.
    void UseLayouts(LevelInfo regular, LevelInfo boss) {
        GameDataManager::LevelInfos.at(0) = std::move(regular);
        GameDataManager::BossInfos.at(0) = std::move(boss);
    }

    int Registered() const { return static_cast<int>(world->currentEnemies.size()); }

    // Every enemy on the field leaves it, as killed enemies do.
    void KillAll() {
        // The enemies are copied out first because they leave the map as they die, and a map must
        // not lose entries while it is being iterated.
        std::vector<Ref<Actor>> all;
        for (auto& [id, a] : world->currentEnemies) all.push_back(a);
        for (auto& a : all) {
            // Reported before Destroy, while the actor is still whole.
            world->OnActorDied(*a);
            Object::Destroy(a->gameObject());
        }
    }

    EnemySpawner& Spawner() { return *world->enemySpawner; }

    GameWorld* world = nullptr;
};

TEST_F(EnemySpawnerTest, InitCountsTheLevelAndNamesTheSubLevel) {
    // The regular layout has 3 + 2 + 4 = 9 enemies and the boss layout 1 + 5 = 6, which makes 15,
    // or 14 without the boss 301. Two streams spawn at once and bring the remaining counts to 13
    // and 12.
    UseLayouts(Layout({{Stream("201", 3, 0, 1), Stream("202", 2, 0, 1)}, {Stream("201", 4, 0, 1)}}),
               Layout({{Stream("301", 1, 0, 1), Stream("201", 5, 0, 1)}}));
    world->Play(1);
    EXPECT_EQ(world->TotalBigLevelEnemyCount, 15);
    EXPECT_EQ(Spawner().totalBigLevelEnemyExceptBossCount, 14);
    EXPECT_EQ(Spawner().prefabNames, (std::vector<std::string>{"0", "BOSS_0"}));
    EXPECT_EQ(world->CurrentPrefabName, "0");
    EXPECT_EQ(Registered(), 2) << "streams without delay spawn at once";
    EXPECT_EQ(world->RemainBigLevelEnemyCount, 13);
    EXPECT_EQ(Spawner().remainBigLevelEnemyExceptBossCount, 12);
}

TEST_F(EnemySpawnerTest, StreamsWaitTheirDelayAndIntervalAndWavesFollowOneAnother) {
    // Enemy 202 comes at once, and the three 201s at 0.5, 1.5 and 2.5 seconds. The checks fall at
    // 0.45, 0.55, 1.55 and 2.55, just around those times.
    UseLayouts(Layout({{Stream("201", 3, 0.5f, 1.f), Stream("202", 1, 0, 0)}, {Stream("201", 1, 0, 0)}}),
               Layout({{Stream("201", 1, 0, 0)}}));
    world->Play(1);
    EXPECT_EQ(Registered(), 1) << "a stream without delay spawns at once";
    Seconds(0.45);
    EXPECT_EQ(Registered(), 1);
    Seconds(0.1);
    EXPECT_EQ(Registered(), 2);
    Seconds(1.0);
    EXPECT_EQ(Registered(), 3);
    Seconds(1.0);
    EXPECT_EQ(Registered(), 4);
    // This counter covers the running wave alone. The world's counter still holds 2: the second
    // wave's enemy and the one in the boss layout.
    EXPECT_EQ(Spawner().enemySpawnRemain, 0);
    EXPECT_EQ(world->RemainBigLevelEnemyCount, 2);
    Seconds(3.0);
    EXPECT_EQ(Registered(), 4) << "the next wave waits for this one's enemies";
    KillAll();
    Seconds(0.25);
    EXPECT_EQ(Registered(), 1) << "second wave";
    // Clearing a wave is not a win while another wave follows.
    EXPECT_EQ(flow->wins, 0);
    KillAll();
    Seconds(0.3);
    EXPECT_EQ(flow->wins, 1);
    EXPECT_EQ(flow->state, GameState::Win);
}

TEST_F(EnemySpawnerTest, ASubLevelEndedWhileLostIsWonWhenPlayResumes) {
    UseLayouts(Layout({{Stream("201", 1, 0, 0)}}), Layout({{Stream("301", 1, 0, 0)}}));
    world->Play(1);
    flow->state = GameState::Lost;
    // The field empties during the loss, so the end of the sub-level has to be kept until the
    // state is Playing again.
    KillAll();
    Seconds(2.0);
    EXPECT_EQ(flow->wins, 0);
    flow->state = GameState::Playing;
    Seconds(0.15);
    EXPECT_EQ(flow->wins, 1);
    // The flow then starts the boss sub-level.
    flow->state = GameState::Playing;
    world->NextSubLevel(1);
    EXPECT_EQ(world->CurrentPrefabName, "BOSS_0");
    ASSERT_EQ(Registered(), 1);
    EXPECT_TRUE(world->currentEnemies.begin()->second->IsBoss());
}

TEST_F(EnemySpawnerTest, LossAndTutorialStepsHoldSpawningBack) {
    UseLayouts(Layout({{Stream("201", 3, 0, 0.5f)}}), Layout({{Stream("301", 1, 0, 0)}}));
    // Set before Play, since a stream without delay would otherwise spawn its first enemy right
    // there.
    flow->guiding = true;
    world->Play(1);
    Seconds(2.0);
    EXPECT_EQ(Registered(), 0);
    flow->guiding = false;
    Seconds(0.15);
    EXPECT_EQ(Registered(), 1);
    flow->state = GameState::Lost;
    Seconds(3.0);
    EXPECT_EQ(Registered(), 1);
    flow->state = GameState::Playing;
    // Two enemies at 0.5 second intervals fit into 1.2 seconds. All three of the stream arrive, so
    // the loss delayed them without using any up.
    Seconds(1.2);
    EXPECT_EQ(Registered(), 3);
}

TEST_F(EnemySpawnerTest, ReturningToTheMenuStopsSpawningWithoutAWin) {
    UseLayouts(Layout({{Stream("201", 5, 0, 0.5f)}, {Stream("201", 5, 0, 0.5f)}}),
               Layout({{Stream("301", 1, 0, 0)}}));
    world->Play(1);
    // Spawns at 0 and 0.5 seconds make two.
    Seconds(0.6);
    EXPECT_EQ(Registered(), 2);
    flow->state = GameState::Ready;
    world->Restart();
    Seconds(5.0);
    // Restart empties the field with most of both waves unspawned. The spawner must not take that
    // empty field for a beaten sub-level.
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(flow->wins, 0);
}

TEST_F(EnemySpawnerTest, AnAwaitingStreamGivesUpAfterItsMaximumWait) {
    SpawnInfo waiting = Stream("201", 2, 0, 0.5f);
    waiting.IsAwaitDead = true;
    // The first enemy is never killed, so the wait runs its full second and the 0.5 second
    // interval follows. The second enemy is due at about 1.5 seconds, between the checks at 1.45
    // and 1.65.
    waiting.MaxAwaitTime = 1.f;
    UseLayouts(Layout({{waiting}}), Layout({{Stream("301", 1, 0, 0)}}));
    world->Play(1);
    Seconds(1.45);
    EXPECT_EQ(Registered(), 1) << "ten 0.1 s checks, then the interval";
    Seconds(0.2);
    EXPECT_EQ(Registered(), 2);
}

TEST_F(EnemySpawnerTest, AnAwaitingStreamGoesOnOnceItsEnemyIsGone) {
    // With an interval of 0, the first enemy's death is all that holds the second one back.
    SpawnInfo waiting = Stream("201", 2, 0, 0.f);
    waiting.IsAwaitDead = true;
    UseLayouts(Layout({{waiting}}), Layout({{Stream("301", 1, 0, 0)}}));
    world->Play(1);
    Seconds(3.0);
    EXPECT_EQ(Registered(), 1) << "no cap: it waits for the death";
    KillAll();
    Seconds(0.25);
    EXPECT_EQ(Registered(), 1);
}

TEST_F(EnemySpawnerTest, EarlyLevelsForceTheirSpecialEnemiesByTheRemainingCount) {
    UseLayouts(Layout({{Stream("201", 10, 0, 0)}}), Layout({{Stream("301", 1, 0, 0)}}));
    struct Case {
        int level;
        int remain;
        ActorType kind;
    };
    // With 10 enemies in the level, level 2 forces a bomber at 3 remaining but not at 4, and level
    // 3 a flyer at 7 and 6 but not at 5. Level 1 forces nothing at 3.
    for (const Case& c :
         {Case{2, 3, ActorType::Bomb}, Case{2, 4, ActorType::Normal}, Case{3, 7, ActorType::Fly},
          Case{3, 6, ActorType::Fly}, Case{3, 5, ActorType::Normal}, Case{1, 3, ActorType::Normal}}) {
        flow->player.currentLevel = c.level;
        world->Play(c.level);
        EnemySpawner& s = Spawner();
        // Play has already counted and spawned by its own layout. The spawner is stopped before
        // the counts are overwritten, so it cannot change them before SpawnActor reads them.
        s.ExitBattle();
        s.totalBigLevelEnemyExceptBossCount = 10;
        s.remainBigLevelEnemyExceptBossCount = c.remain;
        Actor* a = s.SpawnActor("201", nullptr, Vec3::zero, Quat::identity);
        EXPECT_EQ(a->ActorType, c.kind) << "level " << c.level << " remain " << c.remain;
        EXPECT_EQ(s.currentSpecialEnemyCount, 0) << "forced kinds change no counters";
        Object::Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(EnemySpawnerTest, RandomSpecialEnemiesFollowTheirOddsAndCaps) {
    UseLayouts(Layout({{Stream("201", 1, 0, 0)}}), Layout({{Stream("301", 1, 0, 0)}}));
    // Away from levels 2 and 3, whose forced kinds the previous test covers, so the odds decide
    // here.
    flow->player.currentLevel = 6;
    world->Play(6);
    EnemySpawner& s = Spawner();
    s.ExitBattle();
    // SpecialEnemyProb is ordered fly, bomb, small, as the settings in this test show: a 1 in the
    // second place gives a bomber, in the third a small one, in the first a flyer.
    StaticDatas::MaxSpecialEnemyCountPerLevel = 3;
    StaticDatas::SpecialEnemyProb = {0.f, 1.f, 0.f};  // always a bomb, while bombs last
    StaticDatas::MaxBombEnemyCountPerLevel = 1;
    std::vector<ActorType> kinds;
    const auto spawn = [&](const char* id) {
        Actor* a = s.SpawnActor(id, nullptr, Vec3::zero, Quat::identity);
        kinds.push_back(a->ActorType);
        return a;
    };
    Actor* bomber = spawn("201");
    // The spawner equips the bomber itself: the test never creates the 10002 unit it finds here.
    EXPECT_NE(GameObject::Find("10002"), nullptr);
    (void)bomber;
    // The odds still ask for a bomb, but the cap of one is used up, and the enemy stays normal
    // instead of becoming another special kind.
    spawn("201");
    EXPECT_EQ(kinds, (std::vector<ActorType>{ActorType::Bomb, ActorType::Normal}));
    EXPECT_EQ(s.currentBombEnemyCount, 1);
    EXPECT_EQ(s.currentSpecialEnemyCount, 1);

    StaticDatas::SpecialEnemyProb = {0.f, 0.f, 1.f};  // small, for the types that may shrink
    Actor* small = spawn("212");
    EXPECT_EQ(small->ActorType, ActorType::Small);
    EXPECT_EQ(spawn("201")->ActorType, ActorType::Normal) << "201 cannot be small";
    StaticDatas::SpecialEnemyProb = {1.f, 0.f, 0.f};
    EXPECT_EQ(spawn("301")->ActorType, ActorType::Normal) << "a boss is never special";
    EXPECT_EQ(spawn("201")->ActorType, ActorType::Fly);
    // The bomber, the small one and the flyer make 3; enemies that stayed normal are not counted.
    // That is the cap, so the next one is normal although the odds for a flyer are still 1.
    EXPECT_EQ(s.currentSpecialEnemyCount, 3);
    EXPECT_EQ(spawn("201")->ActorType, ActorType::Normal) << "the cap is reached";
}

TEST_F(EnemySpawnerTest, TheAirDropFallsAfterThePlannedSpawn) {
    // A sure drop with HP as its one possible type leaves just the moment of the drop to the seed.
    StaticDatas::LevelAirDropProb = 1.f;
    StaticDatas::LevelAirDropProbDic = {{DropType::HP, 1.f}};
    UseLayouts(Layout({{Stream("201", 10, 0, 0.2f)}}), Layout({{Stream("301", 1, 0, 0)}}));
    for (int seed = 1; seed <= 6; ++seed) {
        Random::InitState(static_cast<std::uint64_t>(seed));
        world->Play(1);
        EnemySpawner& s = Spawner();
        // The index is 10 - j with j from 0 to 3, so it lies between 7 and 10. The drop comes when
        // that many enemies remain: an index of 7 means after the third spawn.
        const int index = s.airDropIndex;
        EXPECT_GE(index, 7) << "j is drawn in [0, ceil(0.4 * 10))";
        EXPECT_LE(index, 10);
        EXPECT_EQ(s.airDropType, DropType::HP);
        // Ten enemies 0.2 seconds apart are all out after 1.8 seconds, so any planned drop has
        // happened by now.
        Seconds(2.5);
        const bool dropped = GameObject::Find("Prop_03") != nullptr;
        EXPECT_EQ(dropped, index < 10) << "with j = 0 no spawn leaves 10 remaining";
        world->Restart();
        // A crate left over would be found in the next seed's run. DestroyImmediate is needed
        // because an object that is merely marked for destruction could be found again and again,
        // and the loop would not end.
        for (GameObject* go = GameObject::Find("Prop_03"); go; go = GameObject::Find("Prop_03"))
            Object::DestroyImmediate(go);
        Frames(1);
    }
}

TEST_F(EnemySpawnerTest, DiamondCarriersShareTheWavesDiamonds) {
    StaticDatas::LevelDiamondDropProb = 1.f;
    StaticDatas::LevelDropTimes = {1, 4};
    StaticDatas::DiamondDropCountPerLevel = {10, 20};
    UseLayouts(Layout({{Stream("201", 2, 0, 0)}}), Layout({{Stream("301", 1, 0, 0)}}));
    for (int seed = 1; seed <= 5; ++seed) {
        Random::InitState(static_cast<std::uint64_t>(seed));
        world->Play(1);
        Seconds(0.1);
        EnemySpawner& s = Spawner();
        // The wave has two enemies, so there can be no more than two carriers, even though
        // LevelDropTimes goes up to 4.
        ASSERT_LE(s.dropIndexs.size(), 2u);
        int carriers = 0;
        for (auto& [id, a] : world->currentEnemies) {
            if (!a->DropInfo) continue;
            ++carriers;
            EXPECT_EQ(a->DropInfo->Type, DropType::Diamond);
            EXPECT_EQ(a->DropInfo->PrefabPath, "Props/Prop_02");
            // The share is an integer division with a floor of 1: 15 diamonds over two carriers
            // give 7 each and the odd one is lost, while 1 over two would give 0 and is raised to
            // 1.
            EXPECT_EQ(a->DropInfo->RewardCount,
                      std::max(1, s.rewardCount / static_cast<int>(s.dropIndexs.size())));
            EXPECT_FLOAT_EQ(a->DropInfo->Life, 3.f);
        }
        EXPECT_EQ(carriers, static_cast<int>(s.dropIndexs.size()));
        world->Restart();
        Frames(1);
    }
}

TEST_F(EnemySpawnerTest, AnUnknownSpawnPlaceFallsBackToTheWorld) {
    // The world is moved off the origin so that falling back to it differs from spawning at zero.
    // No frame runs after Play, so the enemy has not yet walked away when its position is
    // compared.
    world->transform()->setPosition({3, 0, 9});
    UseLayouts(Layout({{Stream("201", 1, 0, 0, "no-such-anchor")}}), Layout({{Stream("301", 1, 0, 0)}}));
    world->Play(1);
    ASSERT_EQ(Registered(), 1);
    EXPECT_EQ(world->currentEnemies.begin()->second->transform()->position(), Vector3(3, 0, 9));
}
