// The battle world: the battle set and its anchor maps, scene placement, the
// timed modes and their clocks, Restart's events, effects and the level start.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/EffectPool.h"
#include "battle/EnemySpawner.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "support/LogCapture.h"

using namespace engine;

// Adds nothing to the base fixture: each test calls MakeWorld() itself, so it can start a log
// capture before the world is built.
class GameWorldTest : public BattleFixture {};

TEST_F(GameWorldTest, BattleSetFillsTheAnchorMapsByName) {
    GameWorld& world = MakeWorld();
    // The loop takes the members' addresses, so it tests the world's own references and not copies
    // of them.
    for (const auto* part :
         {&world.CameraBase, &world.Boundary, &world.DefenseGate, &world.Player, &world.AnchorInfo})
        EXPECT_TRUE(*part);
    ASSERT_TRUE(world.PlayerAnchor);
    EXPECT_EQ(world.PlayerAnchor->gameObject()->name(), "101");
    EXPECT_TRUE(world.Anchors.contains("101"));
    // "101" starts with a one like the mercenary places, but it is the player's own anchor. It is
    // kept out of the mercenary map and can still be found in Anchors.
    EXPECT_FALSE(world.MercenaryAnchors.contains("101"));
    for (const char* name : {"102", "103"}) {
        EXPECT_TRUE(world.MercenaryAnchors.contains(name)) << name;
        EXPECT_TRUE(world.Anchors.contains(name)) << name;
    }
    for (const char* name : {"300", "201", "214", "215", "236"}) {
        ASSERT_TRUE(world.Anchors.contains(name)) << name;
        EXPECT_FALSE(world.MercenaryAnchors.contains(name)) << name;
        // Being inactive does not take an anchor out of the maps: it serves as a position that is
        // looked up by name.
        EXPECT_FALSE(world.Anchors.at(name)->gameObject()->activeSelf()) << "anchors are switched off";
    }
    EXPECT_EQ(world.GetAnchorById("201"), world.Anchors.at("201").get());
    EXPECT_EQ(world.GetAnchorById("no such place"), world.transform()) << "falls back to the world itself";
    EXPECT_NE(world.MainCamera(), nullptr);
}

TEST_F(GameWorldTest, LaterAnchorOfTheSameNameWinsAndNamesStartingWithOneAreMercenaries) {
    GameWorld& world = MakeWorld();
    // The new objects go under the parent of the player's anchor, among the anchors that are
    // already there. The built set has a "201" of its own, so the second one makes a duplicate
    // that comes later in child order.
    Transform* points = world.PlayerAnchor->parent();
    GameObject* mercenary = GameObject::Create("150", points);
    GameObject* again = GameObject::Create("201", points);
    // The world was already built once, so this second call also shows that the maps can be
    // rebuilt after the set has changed.
    world.BuildAnchors();
    EXPECT_EQ(world.Anchors.at("150").get(), mercenary->transform());
    EXPECT_EQ(world.MercenaryAnchors.at("150").get(), mercenary->transform());
    EXPECT_EQ(world.Anchors.at("201").get(), again->transform());
    // The rebuild switches the added anchor off too; it was active when it was created.
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(GameWorldTest, SpawnPlacesWithoutAnAnchorAreNamedInOneWarningWhenTheSetIsBuilt) {
    const std::string warning = "spawn places without an anchor";
    GameWorld* world = nullptr;
    {
        LogCapture logs;
        world = &MakeWorld();
        EXPECT_EQ(logs.Count(warning), 0) << "every place of the shipped tables has its anchor";
    }
    // The edits below index records up to 3, so a shorter table has to stop the test here.
    ASSERT_GT(GameDataManager::LevelInfos.size(), 3u);
    // The tables stay loaded for the tests after this one.
    struct Restore {
        // The copies are taken before the edits, and the destructor puts them back on each way out
        // of the test, a failed ASSERT included. Without it the place "999" would stay in the
        // static tables.
        std::vector<LevelInfo> levels = GameDataManager::LevelInfos, bosses = GameDataManager::BossInfos;
        ~Restore() {
            GameDataManager::LevelInfos = levels;
            GameDataManager::BossInfos = bosses;
        }
    } restore;
    // Record 3 is changed before record 1, yet the warning must name record 1: what counts is the
    // order in the table, not the order of the edits.
    GameDataManager::LevelInfos[3].SpawnInfos[0][0].Place = "999";
    GameDataManager::LevelInfos[1].SpawnInfos[0][0].Place = "999";
    GameDataManager::BossInfos[0].SpawnInfos[0][0].Place = "";
    LogCapture logs;
    world->BuildAnchors();
    // Three changed records in two tables still give a single warning, with each missing place
    // listed once.
    EXPECT_EQ(logs.Count(warning), 1);
    EXPECT_TRUE(logs.Contains(R"("999" (Datas/Levels record 1))")) << "the first record that uses it";
    EXPECT_TRUE(logs.Contains(R"("" (Datas/Boss record 0))"));
    EXPECT_EQ(world->GetAnchorById("999"), world->transform()) << "the place keeps its fallback";
}

TEST_F(GameWorldTest, SceneChangeMovesTheSetAndAppliesTheFog) {
    GameWorld& world = MakeWorld();
    const SceneInfo* scene = GameDataManager::FindSceneInfo("Scenes_05");
    ASSERT_NE(scene, nullptr);
    world.OnChangeBattleScene(*scene);
    // The five parts must land on the same position, or the gate, the player and the anchors would
    // drift apart when the scene changes.
    for (const auto* part :
         {&world.CameraBase, &world.Boundary, &world.DefenseGate, &world.Player, &world.AnchorInfo})
        EXPECT_EQ((*part)->transform()->position(), scene->ScenePosition);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, scene->FogStartDistance);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, scene->FogEndDistance);
    // The fog takes the colour from AppliedFogColor(), and the check below pins its alpha to 1.
    EXPECT_EQ(RenderSettings::fogColor, scene->AppliedFogColor());
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.a, 1.f);
}

TEST_F(GameWorldTest, TheSceneNavMeshIsBakedWhenTheFirstLevelStarts) {
    // The menus show the battle scene but never walk on it: the start-up skips the bake.
    GameWorld& world = MakeWorld();
    engine::GameObject* road = engine::GameObject::Create("Road");
    // The road is put on the ground layer and given a source shape, so that the bake has something
    // to walk on in a test without real scene art.
    road->setLayer(GameHelper::GroundLayer);
    auto* ground = road->AddComponent<engine::NavMeshSource>();
    ground->shape = engine::NavMeshSourceShape::Plane;
    ground->size = {40, 0, 60};
    world.OnChangeBattleScene(*GameDataManager::FindSceneInfo("Scenes_05"));
    // Changing the scene leaves the mesh unbaked, so code that needs paths has to run after Play.
    EXPECT_FALSE(engine::NavMesh::IsBaked());
    world.Play(1);
    EXPECT_TRUE(engine::NavMesh::IsBaked()) << "the level's enemies walk on the scene's ground";
}

TEST_F(GameWorldTest, EnteringAModeAgainRestartsItsClock) {
    GameWorld& world = MakeWorld();
    // The counter is made before the first call, so both entries are counted, the one made while
    // the mode is already on included.
    EventCounter events(
        {std::string(Texts::EventOnEnterInfinityAmmo), std::string(Texts::EventOnExitInfinityAmmo)});
    world.EnterInfinityAmmo(10.f);
    Seconds(4.0);
    world.EnterInfinityAmmo(10.f);
    // 4.0 + 9.8 = 13.8 s. A clock left over from the first call would have ended the mode at 10 s;
    // the second call moves the end to 4 + 10 = 14 s.
    Seconds(9.8);
    EXPECT_TRUE(world.IsInfinityAmmo) << "still on 13.8 s after the first call";
    EXPECT_EQ(events.counts[std::string(Texts::EventOnExitInfinityAmmo)], 0);
    // Now at 14.2 s, just past the new end.
    Seconds(0.4);
    EXPECT_FALSE(world.IsInfinityAmmo);
    EXPECT_EQ(events.counts[std::string(Texts::EventOnEnterInfinityAmmo)], 2);
    EXPECT_EQ(events.counts[std::string(Texts::EventOnExitInfinityAmmo)], 1);
    // Waits on to 19.2 s to show that no second exit follows from either call.
    Seconds(5.0);
    EXPECT_EQ(events.counts[std::string(Texts::EventOnExitInfinityAmmo)], 1);
}

TEST_F(GameWorldTest, ModesStandStillWhileThePauseHoldsGameTime) {
    GameWorld& world = MakeWorld();
    world.EnterRapidReload(1.f);
    Time::setTimeScale(0.f);
    // At sixty frames a second this is about two seconds, twice the length of the mode, so a clock
    // that ignored the time scale would have run out.
    Frames(120);
    EXPECT_TRUE(world.IsRapidReload);
    Time::setTimeScale(1.f);
    // The pause used up nothing, so the full second is still to run; 1.1 s leaves a little room
    // beyond it.
    Seconds(1.1);
    EXPECT_FALSE(world.IsRapidReload);
}

TEST_F(GameWorldTest, RestartRaisesTheFenceExitAlwaysAndOtherExitsOnlyForModesThatAreOn) {
    GameWorld& world = MakeWorld();
    const std::string ammo(Texts::EventOnExitInfinityAmmo), reload(Texts::EventOnExitRapidReload),
        fence(Texts::EventOnExitFence);
    {
        // Each block has its own counter, so the counts of the first Restart do not run into those
        // of the second.
        EventCounter events({ammo, reload, fence});
        world.Restart();
        // The fence exit comes even though no fence was raised, so its listeners must cope with an
        // exit that had no entry.
        EXPECT_EQ(events.counts[fence], 1);
        EXPECT_EQ(events.counts[ammo], 0);
        EXPECT_EQ(events.counts[reload], 0);
    }
    {
        world.EnterInfinityAmmo(30.f);
        world.EnterRapidReload(30.f);
        EventCounter events({ammo, reload, fence});
        world.Restart();
        EXPECT_EQ(events.counts[fence], 1);
        EXPECT_EQ(events.counts[ammo], 1);
        EXPECT_EQ(events.counts[reload], 1);
        // Restart ends the modes at once, although 30 s were asked for.
        EXPECT_FALSE(world.IsInfinityAmmo || world.IsRapidReload);
    }
}

TEST_F(GameWorldTest, EffectsLiveTheirLifeAndTheirCopiesAreShownAgain) {
    GameWorld& world = MakeWorld();
    EXPECT_EQ(world.SpawnEffect("", Vec3::zero, Quat::identity, 1.f), nullptr);
    // A path with no effect behind it gives null and does not throw, so a caller must check the
    // result before using it.
    EXPECT_EQ(world.SpawnEffect("Effects/none/at_all", Vec3::zero, Quat::identity, 1.f), nullptr);
    const std::string dead = "Effects/RawArts/common/effects_dead";
    // The Ref turns false once its object is destroyed. That is how this test and the next ones
    // tell a copy that was put away from one that is gone.
    Ref<GameObject> fx = world.SpawnEffect(dead, {1, 2, 3}, Quat::identity, 0.5f);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform()->position(), Vector3(1, 2, 3));
    const Vector3 scale = fx->transform()->localScale();
    // The caller changes the copy's scale here; the pool has to undo this before it shows the copy
    // again, or the next effect would come out at a quarter of its size.
    fx->transform()->setLocalScale(scale * 0.25f);  // as a small enemy's effects are
    Seconds(0.3);
    EXPECT_TRUE(fx && fx->activeSelf());
    // 0.3 + 0.3 = 0.6 s, past the life of 0.5 s.
    Seconds(0.3);
    ASSERT_TRUE(fx) << "put away, not destroyed";
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(world.effects().Idle(dead), 1u);

    // The next spawn shows the same copy afresh: placed, at its own scale, its particles playing.
    GameObject* again = world.SpawnEffect(dead, {4, 0, 9}, Quat::identity, 0.5f);
    EXPECT_EQ(again, fx.get());
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), Vector3(4, 0, 9));
    EXPECT_EQ(again->transform()->localScale(), scale);
    std::vector<ParticleSystem*> systems;
    again->GetComponentsInChildren(systems, true);
    ASSERT_FALSE(systems.empty());
    // A system that does not play on awake may stay still; the others must have been started
    // again, since a reused copy is not newly created.
    for (ParticleSystem* ps : systems) EXPECT_TRUE(!ps->playOnAwake || ps->isPlaying());
    // Showing the copy takes it off the idle list, so it cannot be handed out twice at once.
    EXPECT_EQ(world.effects().Idle(dead), 0u);
    // A second one while the first is shown is a new copy.
    EXPECT_NE(world.SpawnEffect(dead, Vec3::zero, Quat::identity, 0.5f), again);
}

TEST_F(GameWorldTest, AnEffectStuckToSomethingGoesWithItOrComesBackLoose) {
    GameWorld& world = MakeWorld();
    const std::string blood = "Effects/RawArts/common/effects_hit_blood";
    GameObject* body = GameObject::Create("Body");
    Ref<GameObject> stuck = world.SpawnEffect(blood, Vec3::zero, Quat::identity, 1.f);
    // Once parented, the effect shares the fate of the body, and the pool still has its life
    // running.
    stuck->transform()->SetParent(body->transform(), true);
    Object::Destroy(body);
    // Waits past the life of 1 s, so the pool reaches the end of an effect that no longer exists.
    // It must skip it and not count it as idle.
    Seconds(1.2);
    EXPECT_FALSE(stuck) << "destroyed with its body";
    EXPECT_EQ(world.effects().Idle(blood), 0u);

    GameObject* other = GameObject::Create("Other");
    Ref<GameObject> kept = world.SpawnEffect(blood, Vec3::zero, Quat::identity, 1.f);
    kept->transform()->SetParent(other->transform(), true);
    Seconds(1.2);
    ASSERT_TRUE(kept);
    // Were it still a child, destroying the other object later would take the idle copy along with
    // it.
    EXPECT_EQ(kept->transform()->parent(), nullptr) << "it leaves what it was stuck to when put away";
    EXPECT_EQ(world.effects().Idle(blood), 1u);
}

TEST_F(GameWorldTest, AnEffectWithMoreThanParticlesIsDestroyedAfterItsLife) {
    GameWorld& world = MakeWorld();
    Ref<GameObject> plane =
        world.SpawnEffect("Effects/RawArts/common/effects_plane", Vec3::zero, Quat::identity, 0.5f);
    ASSERT_TRUE(plane);
    Seconds(0.7);
    // After 0.7 s, past its life of 0.5 s, the object itself is gone and nothing is kept for
    // reuse.
    EXPECT_FALSE(plane);
    EXPECT_EQ(world.effects().Idle("Effects/RawArts/common/effects_plane"), 0u);
}

TEST_F(GameWorldTest, TargetsSpreadAlongTheGateWithinFiveUnits) {
    GameWorld& world = MakeWorld();
    // The first child of the gate is the middle point around which the targets are spread.
    const Vector3 point = world.DefenseGate->transform()->GetChild(0)->position();
    const Vector3 right = world.DefenseGate->transform()->right();
    float lo = 0, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 d = world.GetTargetPosition() - point;
        const float along = Vec3::Dot(d, right);
        // Taking away the part along the gate leaves the distance off its line, which must be zero
        // apart from rounding. With d = right * 3, along is 3 and the rest is 0.
        EXPECT_NEAR(Vec3::Magnitude(d - right * along), 0.f, 1e-4f);
        lo = std::min(lo, along);
        hi = std::max(hi, along);
    }
    EXPECT_GE(lo, -5.f);
    EXPECT_LE(hi, 5.f);
    // The range must also be used nearly to its ends. If the spread is even, a draw falls below -4
    // one time in ten, so 400 draws that all miss it are practically impossible.
    EXPECT_LT(lo, -4.f);
    EXPECT_GT(hi, 4.f);
}

TEST_F(GameWorldTest, AnAirDropAnchorMissingFromTheSetIsAnErrorAtLevelStart) {
    GameWorld& world = MakeWorld();
    // The choice is random, so one draw would prove little.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(world.Anchors.contains(world.GetRandomAirDropAnchor()->gameObject()->name()));
    // One good place does not excuse the missing one: Play checks the whole list and does not wait
    // for an unlucky draw.
    StaticDatas::AirDropAnchorIds = {"215", "999"};
    EXPECT_THROW(world.Play(1), std::runtime_error);
    // With the missing place alone in the list, the random draw is certain to pick it. The direct
    // call fails with a different exception type than Play does.
    StaticDatas::AirDropAnchorIds = {"999"};
    EXPECT_THROW(world.GetRandomAirDropAnchor(), std::out_of_range);
}

TEST_F(GameWorldTest, PlayMakesAFreshSpawnerAndConsumesTheContinueMark) {
    GameWorld& world = MakeWorld();
    const std::string superFire(Texts::EventContinueGameSuperFire);
    EventCounter events({superFire});
    world.Play(1);
    Ref<GameObject> first = world.enemySpawnerObject;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "EnemySpawner");
    // The level begins with the first prefab on the new spawner's list.
    EXPECT_EQ(world.CurrentPrefabName, world.enemySpawner->prefabNames.at(0));
    EXPECT_EQ(events.counts[superFire], 0);
    // Set by hand here; ContinueGame is what sets it in play.
    world.lastLevelContinue = true;
    world.Play(1);
    // Destruction takes effect with the frame, so the old spawner can only be seen to be gone
    // after one has run.
    Frames(1);
    EXPECT_FALSE(first) << "the old spawner is destroyed";
    // The mark is cleared when it is used, so one continue does not raise the event again at later
    // level starts.
    EXPECT_FALSE(world.lastLevelContinue);
    EXPECT_EQ(events.counts[superFire], 1);
    world.Restart();
    Frames(1);
    EXPECT_FALSE(world.enemySpawnerObject);
    world.NextSubLevel(1);  // without a spawner: nothing happens
}

TEST_F(GameWorldTest, ContinueRaisesAFenceOverTheFieldAndMarksTheNextPlay) {
    GameWorld& world = MakeWorld();
    const std::string superFire(Texts::EventContinueGameSuperFire);
    EventCounter events({superFire});
    world.ContinueGame();
    Frames(1);
    GameObject* fence = GameObject::Find("Prop_Fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->transform()->position(), world.GetAnchorById("300")->position());
    EXPECT_TRUE(world.IsFence);
    EXPECT_TRUE(world.lastLevelContinue);
    // This one comes from ContinueGame itself; the mark it leaves makes the next Play raise the
    // event once more.
    EXPECT_EQ(events.counts[superFire], 1);
}
