// The battle's content: every prefab the game names by path loads, instantiates
// without a logged fault (unknown component type, unreadable field, missing clip
// or controller, unmapped ragdoll bone), names only fields its components know,
// and carries the nodes and parts the game looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameModule.h"
#include "app/ScriptCommands.h"
#include "common/GameHelper.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioModule.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiModule.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Every entry starts with a line break and an indent, so the result can follow a heading in a
// failure message; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

// Keeps the order of first mention. Empty paths are dropped because table columns such as a
// weapon's effects may name nothing, and repeats are dropped so that a prefab shared by several
// entries is tested once.
void AddOnce(std::vector<std::string>& out, const std::string& path) {
    if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
}

// Every prefab path the battle names: the fixed ones of the game's rules and the
// ones its data tables and catalogues name.
std::vector<std::string> BattlePrefabPaths() {
    // These paths stand in no table read below, so a prefab that the game newly names in code has
    // to be added here by hand to be covered.
    std::vector<std::string> paths = {"ScenePrefabs/CameraBase",
                                      "ScenePrefabs/Boundary",
                                      "ScenePrefabs/DefenseGate",
                                      "ScenePrefabs/Player",
                                      "ScenePrefabs/Infos",
                                      "Units/10001/10001",
                                      "Units/10002/10002",
                                      "Props/Prop_Fence",
                                      "Effects/RawArts/common/effects_Born_Drill",
                                      "Effects/RawArts/common/effects_Born_Fly",
                                      "Effects/RawArts/common/effects_Born_Transfer",
                                      "Effects/RawArts/common/effects_HeadShot_01",
                                      "Effects/RawArts/common/effects_HeadShot_02",
                                      "Effects/RawArts/common/effects_HeadShot_03",
                                      "Effects/RawArts/common/effects_LB",
                                      "Effects/RawArts/common/effects_balloon_01",
                                      "Effects/RawArts/common/effects_dead",
                                      "Effects/RawArts/common/effects_plane",
                                      "Effects/RawArts/common/effects_reward_01_03",
                                      "Effects/RawArts/common/effects_reward_02_03",
                                      "Effects/RawArts/common/effects_reward_03_03"};
    // Numbers below ten get a leading zero: 3 gives Props/Prop_03 and 10 gives Props/Prop_10.
    for (int i = 1; i <= 10; ++i)
        AddOnce(paths, "Props/Prop_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // Each actor contributes its full-size model and the "_s" variant. The prefix makes the joined
    // path non-empty even for an empty Prefab, so AddOnce would not skip such an entry.
    for (const auto& [id, info] : GameDataManager::ActorInfos) {
        AddOnce(paths, "Avatars/" + info.Prefab);
        AddOnce(paths, "Avatars/" + info.Prefab + "_s");
    }
    for (const auto& scene : GameDataManager::SceneInfos) AddOnce(paths, scene.ScenePrefabPath);
    // Pointers to the five name fields let one loop treat them alike without copying the strings.
    // Fields left empty fall out in AddOnce.
    for (const auto& [id, w] : GameDataManager::WeaponInfos)
        for (const std::string* p :
             {&w->HitActorName, &w->HitSceneName, &w->HitExplodeName, &w->BulletName, &w->MuzzleName})
            AddOnce(paths, *p);
    for (const auto& sf : GameDataManager::SuperFireInfoDatas)
        for (const std::string* p : {&sf.EffectMuzzle, &sf.EffectBullet, &sf.EffectHit}) AddOnce(paths, *p);
    return paths;
}

// The same avatar paths that BattlePrefabPaths adds, on their own for the tests that need a
// skeleton and a ragdoll. Actors sharing a model yield one pair of paths.
std::vector<std::string> EnemyPaths() {
    std::vector<std::string> out;
    for (const auto& [id, info] : GameDataManager::ActorInfos) {
        AddOnce(out, "Avatars/" + info.Prefab);
        AddOnce(out, "Avatars/" + info.Prefab + "_s");
    }
    return out;
}

// Every field a prefab gives a component must be one the component reads: a
// misspelt field is otherwise silently ignored. Outer parts of a nested node come
// after the nested prefab's own, so both lists match from their ends.
void ExpectKnownFields(const nlohmann::json& node, GameObject& go, GameObject& root,
                       const std::string& where) {
    // The transform is left out because the prefab's component list is matched against the other
    // components by position, and counting it would shift that match.
    std::vector<Component*> comps;
    for (const auto& c : go.components())
        if (c.get() != go.transform()) comps.push_back(c.get());
    // A missing key yields an empty array, so a node without components passes through. value()
    // returns a copy, which the const reference keeps alive to the end of the function.
    const auto& listed = node.value("components", nlohmann::json::array());
    // This also guards the subtraction below, which is unsigned and would wrap around if more
    // parts were listed than exist. A failed ASSERT leaves just this call, so the callers still go
    // on to the sibling nodes.
    ASSERT_LE(listed.size(), comps.size()) << where;
    // With five components on the object and two listed, the match starts at index 3; the first
    // three came from the nested prefab.
    const size_t firstComp = comps.size() - listed.size();
    for (size_t i = 0; i < listed.size(); ++i) {
        Component& c = *comps[firstComp + i];
        EXPECT_EQ(listed[i].value("type", ""), c.TypeName()) << where;
        // The dump serves as the list of known fields: a key of the prefab that does not appear in
        // it is one the component would not read.
        const nlohmann::json dump = DumpComponent(c, &root);
        for (const auto& [key, value] : listed[i].items()) {
            // The type has been compared above, so neither it nor the enabled flag is looked up
            // among the dumped fields.
            if (key == "type" || key == "enabled") continue;
            EXPECT_TRUE(dump.contains(key))
                << where << ": " << c.TypeName() << " has no field '" << key << "'";
        }
    }
    const auto kids = go.transform()->children();
    const auto& listedKids = node.value("children", nlohmann::json::array());
    ASSERT_LE(listedKids.size(), kids.size()) << where;
    const size_t firstKid = kids.size() - listedKids.size();
    for (size_t i = 0; i < listedKids.size(); ++i) {
        GameObject& child = *kids[firstKid + i]->gameObject();
        // The child's own name is the default, so a node that gives no name passes.
        EXPECT_EQ(listedKids[i].value("name", child.name()), child.name()) << where;
        // A child that comes from another prefab becomes the root for its own subtree, since its
        // references are dumped relative to that prefab; an ordinary child keeps the current root.
        ExpectKnownFields(listedKids[i], child, listedKids[i].contains("prefab") ? child : root,
                          where + "/" + child.name());
    }
    const nlohmann::json overrides = node.value("overrides", nlohmann::json::object());
    // An override key has the form path:Type, with the path relative to this node and "." for the
    // node itself. For instance "Body/Arm:Collider" splits at the first colon into the child
    // Body/Arm and the type Collider. Keys without a colon name no component and are skipped.
    for (const auto& [key, fields] : overrides.items()) {
        const auto colon = key.find(':');
        if (colon == std::string::npos) continue;
        const std::string path = key.substr(0, colon);
        Transform* t = path == "." ? go.transform() : go.transform()->Find(path);
        ASSERT_NE(t, nullptr) << where << ": override " << key;
        Component* c = t->gameObject()->GetComponentByTypeName(key.substr(colon + 1));
        ASSERT_NE(c, nullptr) << where << ": override " << key;
        const nlohmann::json dump = DumpComponent(*c, &go);
        for (const auto& [field, v] : fields.items())
            EXPECT_TRUE(dump.contains(field))
                << where << ": override " << key << " has no field '" << field << "'";
    }
}

// Looks at the node itself, then at each child's whole subtree in child order, so of several nodes
// with one name the earliest in the hierarchy wins. Returns null if there is none.
Transform* FindDepthFirst(Transform* t, std::string_view name) {
    if (t->gameObject()->name() == name) return t;
    for (Transform* c : t->children())
        if (Transform* f = FindDepthFirst(c, name)) return f;
    return nullptr;
}

class ContentTest : public EngineFixture {
protected:
    // Runs once for the whole suite. The component types must be registered before a prefab is
    // loaded, because prefabs name their components by type. The tables are emptied first so that
    // LoadAll does not build on data from other tests in the same program.
    static void SetUpTestSuite() {
        RegisterCoreComponents();
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
        RegisterAnimationComponents();
        RegisterRenderComponents();
        RegisterAudioComponents();
        RegisterUiComponents();
        RegisterGameComponents();
        GameDataManager::ClearLoadedTables();
        GameDataLoader::LoadAll();
    }
    // The base class creates the engine that the three systems are installed on, so it goes first.
    // The layers are reset and set up anew for each test, before any object or layer mask uses
    // their names.
    void SetUp() override {
        EngineFixture::SetUp();
        Layers::Reset();
        GameHelper::SetupLayers();
        physics_ = PhysicsWorld::Install(eng());
        nav_ = NavMeshSystem::Install(eng());
        animation_ = AnimationSystem::Install(eng());
    }
    // The engine is torn down while the systems still exist, so components that go with it can
    // still reach them. The systems then go in the reverse of their install order.
    void TearDown() override {
        EngineFixture::TearDown();
        animation_.reset();
        nav_.reset();
        physics_.reset();
    }

    // Returns null when no prefab has this path, so callers assert on the result before using it.
    // The object keeps identity rotation, and the caller destroys it or leaves it to the fixture.
    GameObject* Spawn(const std::string& path, const Vector3& at = Vec3::zero) {
        auto prefab = Resources::LoadPrefab(path);
        if (!prefab) return nullptr;
        return Instantiate(*prefab, at, Quat::identity);
    }

    // The fixture owns the systems; these pointers must live as long as the objects that use them,
    // and TearDown releases them explicitly.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavMeshSystem> nav_;
    std::unique_ptr<AnimationSystem> animation_;
};

// Each prefab goes through load, instantiation, a few running frames and the field check, alone in
// the scene. Failures of EXPECT let the loop go on to the next path, while a prefab that does not
// load ends the test.
TEST_F(ContentTest, EveryBattlePrefabLoadsAndInstantiatesCleanly) {
    const auto paths = BattlePrefabPaths();
    // The 21 fixed paths and ten props make 31, so passing 60 takes at least 30 paths from the
    // tables. Tables that failed to load would otherwise let the test pass on too short a list.
    ASSERT_GT(paths.size(), 60u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // Created anew for each path and before the load, so it catches warnings from loading,
        // instantiating and the first frames, and they belong to this one prefab.
        LogCapture log;
        auto prefab = Resources::LoadPrefab(path);
        ASSERT_NE(prefab, nullptr) << "no prefab at " << path;
        GameObject* go = Instantiate(*prefab, {0, 0.5f, 0}, Quat::identity);
        ASSERT_NE(go, nullptr);
        // A few frames: awake, start, the first physics steps (ragdolls build), animation.
        Frames(3);
        ExpectKnownFields(prefab->root(), *go, *go, path);
        const auto warnings = log.Warnings();
        EXPECT_TRUE(warnings.empty()) << path << " logged:" << Joined(warnings);
        // Immediate destruction keeps this object's bodies and scripts out of the frames run for
        // the next prefab.
        Object::DestroyImmediate(go);
    }
}

// States are looked up by name in layer 0. A renamed state or a clip that did not resolve would
// otherwise show up no earlier than in play.
TEST_F(ContentTest, ControllersHaveTheStatesTheActorPlaysWithTheirClips) {
    struct Case {
        const char* path;
        std::vector<std::string> states;
    };
    const std::vector<std::string> actorStates = {"Zombie_Walk", "Zombie_Idle", "Spawn_0", "Spawn_1",
                                                  "Spawn_2"};
    // The walking models need one state more than the flying ones, to get up after a fall; the
    // flying controller is not asked for it.
    std::vector<std::string> ground = actorStates;
    ground.push_back("Zombie_GetUp");
    const Case cases[] = {{"Avatars/Animator/Zombies_5.0", ground},
                          {"Avatars/Animator/Zombies_fly_5.0", actorStates}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto controller = Resources::Load<AnimatorController>(c.path);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->layers()[0].ikPass);  // the feet are placed in layer 0's IK pass
        for (const auto& s : c.states) {
            // FindState gives a negative number for an unknown name. The assertion has to come
            // before the cast to an unsigned index below.
            const int i = controller->FindState(0, s);
            ASSERT_GE(i, 0) << s;
            const auto& state = controller->layers()[0].states[static_cast<size_t>(i)];
            ASSERT_NE(state.clip, nullptr) << s << " has no clip";
            // A minimum length of 0.3 s rules out a clip that was found but holds nothing, or just
            // a single pose.
            EXPECT_GT(state.clip->length(), 0.3f) << s;
        }
        // The walk and idle cycles loop; the spawn rises end.
        EXPECT_TRUE(controller->layers()[0].states[size_t(controller->FindState(0, "Zombie_Walk"))].loop);
        EXPECT_FALSE(controller->layers()[0].states[size_t(controller->FindState(0, "Spawn_1"))].loop);
    }
}

TEST_F(ContentTest, EnemyModelsCarryTheLookedUpBonesARagdollAndAHumanoidMap) {
    const auto paths = EnemyPaths();
    ASSERT_GE(paths.size(), 2u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        GameObject* go = Spawn(path);
        ASSERT_NE(go, nullptr);
        // The ragdoll is not ready at instantiation; these frames let it build before valid() and
        // its bones are read.
        Frames(2);
        // The nodes the actor finds by name (first match, depth first) belong to the
        // animated skeleton, not to the ragdoll.
        auto* ragdoll = go->GetComponent<ActiveRagdoll>();
        ASSERT_NE(ragdoll, nullptr);
        ASSERT_TRUE(ragdoll->valid());
        Transform* ragdollRoot = ragdoll->ragdollRoot->transform();
        for (const char* name : {"Chest_jnt", "Head_jnt", "Spine_jnt 1", "Head"}) {
            Transform* t = FindDepthFirst(go->transform(), name);
            ASSERT_NE(t, nullptr) << name;
            // The lookup takes the first match, so the animated skeleton has to precede the
            // ragdoll among the model's children. With the order swapped, the actor would get a
            // physical bone in place of the animated one.
            EXPECT_FALSE(t->IsChildOf(ragdollRoot)) << name;
        }
        // Every ragdoll bone is a body part: a body, a collider, a joint to its parent
        // bone (but the root), and an animated bone of its name to follow.
        std::vector<Rigidbody*> bodies;
        // The second argument includes inactive objects. Equality with boneCount then means that
        // no body under the ragdoll root is left out of the ragdoll's own list.
        ragdollRoot->gameObject()->GetComponentsInChildren<Rigidbody>(bodies, true);
        EXPECT_EQ(static_cast<int>(bodies.size()), ragdoll->boneCount());
        EXPECT_GE(bodies.size(), 10u);
        int joints = 0;
        for (Rigidbody* rb : bodies) {
            SCOPED_TRACE(rb->gameObject()->name());
            EXPECT_NE(rb->GetComponent<Collider>(), nullptr);
            EXPECT_NE(ragdoll->GetAnimatedBone(rb->transform()), nullptr);
            if (auto* j = rb->GetComponent<ConfigurableJoint>()) {
                ++joints;
                EXPECT_NE(j->connectedBody.get(), nullptr);
            }
        }
        // The bones form a tree, so every body except the root has one joint: 11 bodies need 10
        // joints. A missing joint would leave a limb unattached, and a surplus one would tie down
        // the hips.
        EXPECT_EQ(joints, static_cast<int>(bodies.size()) - 1);
        EXPECT_EQ(ragdoll->rootBody()->gameObject()->name(), "Hips_jnt");
        ASSERT_NE(ragdoll->balancer(), nullptr);
        // The humanoid map names real bones: the limbs for IK, the hips for the pose.
        auto* animator = go->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
        for (HumanBodyBones b :
             {HumanBodyBones::Hips, HumanBodyBones::Chest, HumanBodyBones::Head, HumanBodyBones::LeftUpperArm,
              HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand, HumanBodyBones::RightHand,
              HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
              HumanBodyBones::RightFoot})
            EXPECT_NE(animator->GetBoneTransform(b), nullptr) << HumanBoneName(b);
        EXPECT_NE(go->GetComponent<NavMeshAgent>(), nullptr);
        Object::DestroyImmediate(go);
    }
}

// Enemies are created at spawn places far from where their prefab was built; the
// physical body must come along with the animated one, and keep its balance while
// the model walks on the ground (a body that tripped over its own colliders or the
// floor would faint at every step).
TEST_F(ContentTest, EnemyWalkingFromAFarSpawnPlaceKeepsItsRagdollOnItsSkeleton) {
    const Vector3 place{2500, 0, 44};
    // The first scene is enough here, as the test is about the models. Its x matches the enemies'
    // place, so that there is ground under them far from the origin.
    GameObject* scene = Spawn(GameDataManager::SceneInfos.front().ScenePrefabPath, {2500, 0, 0});
    ASSERT_NE(scene, nullptr);
    // The mesh is baked before the enemies appear and serves them all. Without it SetDestination
    // below would have nothing to walk on.
    ASSERT_TRUE(NavMesh::BakeFromScene(Layers::GetMask({"Ground", "Obstacle"})));
    for (const auto& path : EnemyPaths()) {
        SCOPED_TRACE(path);
        GameObject* go = Spawn(path, place);
        ASSERT_NE(go, nullptr);
        // The model alone, walked by hand here: its actor would rise and pick its own target.
        if (auto* actor = go->GetComponentByTypeName("Actor")) actor->setEnabled(false);
        auto* ragdoll = go->GetComponent<ActiveRagdoll>();
        // Standing where it was created: never off balance (that would be a faint).
        float worstBalance = 0;
        // Keeps the worst value of all 20 frames, since a single peak over the threshold counts as
        // losing balance. The balancer is read only once the ragdoll is valid, and the assertion
        // after the loop makes sure that it became so.
        for (int f = 0; f < 20; ++f) {
            Frames(1);
            if (ragdoll->valid()) worstBalance = std::max(worstBalance, ragdoll->balancer()->balanceSpeed());
        }
        ASSERT_TRUE(ragdoll->valid());
        EXPECT_LT(worstBalance, ragdoll->balancer()->threshold);
        Transform* hips = FindDepthFirst(go->transform(), "Hips_jnt");
        // Compares the physical hips with the animated ones. A ragdoll left behind where the
        // prefab was built would be about 2500 units away.
        EXPECT_LT(Vec3::Distance(ragdoll->rootBody()->position(), hips->position()), 0.3f);
        // The limit grows with the model's scale: at scale 1 the hips must be below 1.3, at 0.5
        // below 0.8. Hips higher than that would mean a model floating above the ground.
        EXPECT_LT(hips->position().y, 1.0f * go->transform()->lossyScale().y + 0.3f);

        go->GetComponent<Animator>()->CrossFade("Zombie_Walk", 0.05f, 0);
        auto* agent = go->GetComponent<NavMeshAgent>();
        agent->setEnabled(true);
        agent->speed = 2.4f;
        // The goal lies 12 units away towards smaller z, on the gate's side. At 60 frames a second
        // the 180 frames last 3 s, so a speed of 2.4 covers up to 7.2 units. That leaves the enemy
        // still walking at the end, yet well past the 5 units required below.
        ASSERT_TRUE(agent->SetDestination(place + Vector3(0, 0, -12)));
        bool everRagdolled = false;
        for (int f = 0; f < 180; ++f) {
            Frames(1);
            // Once set the flag stays set, so a fall is noticed even if the enemy is back on its
            // feet by the last frame.
            everRagdolled |= ragdoll->isRagdolled();
        }
        EXPECT_FALSE(everRagdolled);
        EXPECT_TRUE(ragdoll->balancer()->isStanding);
        EXPECT_LT(go->transform()->position().z, place.z - 5);
        EXPECT_LT(Vec3::Distance(ragdoll->rootBody()->position(), hips->position()), 0.3f);
        Object::DestroyImmediate(go);
        Frames(1);
    }
}

// A killed enemy goes limp: its ragdoll must fall in one piece and come to rest on
// the ground (joint limits and masses that hold together).
TEST_F(ContentTest, DisconnectedEnemyFallsLimpInOnePieceAndSettles) {
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0. The height limits
    // below are measured from there.
    auto* ground = GameObject::Create("Ground");
    ground->setLayer(Layers::NameToLayer("Ground"));
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({40, 1, 40});
    for (const auto& path : EnemyPaths()) {
        SCOPED_TRACE(path);
        GameObject* go = Spawn(path);
        ASSERT_NE(go, nullptr);
        // The model's ragdoll alone: its actor would rise and turn the bodies kinematic and back.
        if (auto* actor = go->GetComponentByTypeName("Actor")) actor->setEnabled(false);
        // Disconnect needs a ragdoll that has been built, so a few frames pass first and valid()
        // is asserted.
        Frames(5);
        auto* ragdoll = go->GetComponent<ActiveRagdoll>();
        ASSERT_TRUE(ragdoll->valid());
        ragdoll->Disconnect();
        // Limp joints solve with few passes, so a dropped arm may take a few seconds to rest.
        Frames(60 * 6);
        std::vector<Rigidbody*> bodies;
        ragdoll->ragdollRoot->GetComponentsInChildren<Rigidbody>(bodies, true);
        for (Rigidbody* rb : bodies) {
            SCOPED_TRACE(rb->gameObject()->name());
            // Lying means that every body is below 0.6 of the model's scale; a small variant at
            // half scale must be under 0.3. The lower limit of -0.05 allows for slight contact
            // overlap but not for sinking through the floor.
            EXPECT_LT(rb->position().y, 0.6f * go->transform()->lossyScale().y);
            EXPECT_GT(rb->position().y, -0.05f);
            EXPECT_LT(Vec3::Magnitude(rb->velocity()), 0.3f);
            // The distance to the root body bounds how far a limb may end up from the hips, again
            // in proportion to the scale. Together with the anchor error below it tells a
            // stretched or torn ragdoll from one that merely lies spread out.
            EXPECT_LT(Vec3::Distance(rb->position(), ragdoll->rootBody()->position()),
                      1.3f * go->transform()->lossyScale().y);
            if (auto* j = rb->GetComponent<ConfigurableJoint>()) {
                // The gap between the two anchors of a joint, which should coincide. Its limit
                // does not scale with the model.
                EXPECT_LT(j->AnchorError(), 0.05f);
            }
        }
        Object::DestroyImmediate(go);
        Frames(1);
    }
}

// The "_s" prefab is compared with its full-size partner from the same table entry, so a change to
// one model that misses the other shows up here. No frames run, so the heights are those of the
// models as instantiated.
TEST_F(ContentTest, SmallVariantIsTheSameModelShrunk) {
    for (const auto& [id, info] : GameDataManager::ActorInfos) {
        SCOPED_TRACE(info.Prefab);
        GameObject* full = Spawn("Avatars/" + info.Prefab);
        // Stands 4 units to the side so that the two models do not overlap.
        GameObject* small = Spawn("Avatars/" + info.Prefab + "_s", {4, 0, 0});
        ASSERT_NE(full, nullptr);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->name(), info.Prefab + "_s");
        EXPECT_LT(small->transform()->lossyScale().y, 0.6f * full->transform()->lossyScale().y);
        // The agent's radius has to shrink along with the body, not just the visible model.
        EXPECT_LT(small->GetComponent<NavMeshAgent>()->radius, full->GetComponent<NavMeshAgent>()->radius);
        const float fullHead = FindDepthFirst(full->transform(), "Head_jnt")->position().y;
        const float smallHead = FindDepthFirst(small->transform(), "Head_jnt")->position().y;
        EXPECT_LT(smallHead, 0.6f * fullHead);
        Object::DestroyImmediate(full);
        Object::DestroyImmediate(small);
    }
}

// Collects every place name that the tables and fixed rules refer to and looks each one up among
// the direct children of AnchorPoints. Nested anchors would not be found.
TEST_F(ContentTest, AnchorGroupHoldsEveryAnchorTheBattleUses) {
    GameObject* infos = Spawn("ScenePrefabs/Infos");
    ASSERT_NE(infos, nullptr);
    Transform* anchors = infos->transform()->Find("AnchorPoints");
    ASSERT_NE(anchors, nullptr);
    std::set<std::string> names;
    bool mercenary = false;
    for (Transform* c : anchors->children()) {
        names.insert(c->gameObject()->name());
        const std::string& n = c->gameObject()->name();
        // A mercenary anchor is any name starting with 1 other than 101: "102" counts, "101" and
        // "214" do not.
        mercenary |= n != "101" && n[0] == '1';
    }
    EXPECT_TRUE(mercenary) << "no mercenary anchor";
    std::vector<std::string> needed = {"101", "300"};
    for (const auto& id : StaticDatas::AirDropAnchorIds) needed.push_back(id);
    // Level and boss tables have the same shape, so one loop over their addresses serves both.
    // Places repeat from wave to wave, which costs nothing but a repeated lookup.
    for (const auto* table : {&GameDataManager::LevelInfos, &GameDataManager::BossInfos})
        for (const auto& level : *table)
            for (const auto& wave : level.SpawnInfos)
                for (const auto& s : wave) needed.push_back(s.Place);
    for (const auto& n : needed) EXPECT_TRUE(names.count(n)) << "no anchor " << n;
    // Spawn places lie out on the field, beyond the gate.
    const float gateZ = Spawn("ScenePrefabs/DefenseGate")->transform()->children()[0]->position().z;
    for (const auto* table : {&GameDataManager::LevelInfos, &GameDataManager::BossInfos})
        for (const auto& level : *table)
            for (const auto& wave : level.SpawnInfos)
                for (const auto& s : wave)
                    EXPECT_GT(anchors->Find(s.Place)->position().z, gateZ + 15) << s.Place;
}

TEST_F(ContentTest, GateTriggerCoversTheLineEnemiesWalkTo) {
    GameObject* gate = Spawn("ScenePrefabs/DefenseGate");
    ASSERT_NE(gate, nullptr);
    auto* trigger = gate->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    ASSERT_FALSE(gate->transform()->children().empty());
    // Targets are the first child's position plus the gate's right times [-5, 5];
    // the volume must hold each of them, and reach out towards the field.
    const Vector3 line = gate->transform()->children()[0]->position();
    // The size is used as extents along the world axes, which holds as long as the gate's object
    // has neither rotation nor scale.
    const Vector3 half = trigger->size() * 0.5f;
    const Vector3 c = trigger->worldCenter();
    for (float t : {-5.f, 0.f, 5.f}) {
        // Tries both ends and the middle of the line, half a unit above the ground, where a
        // walking body is rather than at its feet.
        const Vector3 p = line + gate->transform()->right() * t + Vector3(0, 0.5f, 0);
        EXPECT_LE(std::abs(p.x - c.x), half.x) << t;
        EXPECT_LE(std::abs(p.y - c.y), half.y) << t;
        EXPECT_LE(std::abs(p.z - c.z), half.z) << t;
    }
    // The front face of the volume must be more than 1 unit ahead of the line, so that an enemy
    // enters the trigger before it reaches its target and stops.
    EXPECT_GT(c.z + half.z, line.z + 1.f);

    GameObject* cameraBase = Spawn("ScenePrefabs/CameraBase");
    auto* cam = cameraBase->GetComponentInChildren<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->tag(), "MainCamera");
    EXPECT_EQ(Spawn("ScenePrefabs/Player")->tag(), "Player");
}

// In every battle scene the ground bakes a navmesh on which an agent from every
// spawn place reaches the gate line.
TEST_F(ContentTest, EverySceneBakesANavmeshWalkableFromEverySpawnPlaceToTheGate) {
    for (const auto& scene : GameDataManager::SceneInfos) {
        SCOPED_TRACE(scene.ScenePrefabPath);
        const Vector3 at = scene.ScenePosition;
        // Scene, anchors and gate are placed at the same position, so the spawn places and the
        // gate line keep their relation to the ground wherever the scene lies.
        GameObject* model = Spawn(scene.ScenePrefabPath, at);
        GameObject* infos = Spawn("ScenePrefabs/Infos", at);
        GameObject* gate = Spawn("ScenePrefabs/DefenseGate", at);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(NavMesh::BakeFromScene(Layers::GetMask({"Ground", "Obstacle"})));
        const Vector3 line = gate->transform()->children()[0]->position();
        struct Walker {
            std::string place;
            NavMeshAgent* agent;
            Vector3 goal;
        };
        std::vector<Walker> walkers;
        for (Transform* a : infos->transform()->Find("AnchorPoints")->children()) {
            const std::string& name = a->gameObject()->name();
            // Keeps the three-character names from the 200s up to 214. As the lengths are equal,
            // comparing the strings orders digits as numbers would: "209" stays, "215" goes.
            if (name.size() != 3 || name[0] != '2' || name > "214") continue;
            auto* go = GameObject::Create("Walker" + name);
            go->transform()->setPosition(a->position());
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->speed = 12;
            agent->acceleration = 60;
            agent->radius = 0.3f;
            // Each to its own spot along the gate, so that they do not queue for one point.
            const float along = -5.f + 10.f * static_cast<float>(walkers.size()) / 13.f;
            walkers.push_back({name, agent, line + gate->transform()->right() * along});
            EXPECT_TRUE(agent->SetDestination(walkers.back().goal)) << name;
        }
        ASSERT_EQ(walkers.size(), 14u);
        // A walker still counts as walking while its path is being computed; otherwise the loop
        // below could end before anyone had set off.
        auto walking = [&] {
            return std::any_of(walkers.begin(), walkers.end(),
                               [](const Walker& w) { return w.agent->hasPath() || w.agent->pathPending(); });
        };
        // Stops as soon as nobody is walking, and after 1200 frames at the latest, so a stuck
        // agent leads to a failed distance check and not to an endless loop.
        for (int f = 0; f < 60 * 20 && walking(); ++f) Frames(1);
        for (const auto& w : walkers) {
            const Vector3 p = w.agent->transform()->position();
            // Measured in the ground plane, because the agent's height may differ from that of the
            // gate's child. A walker that gave up halfway also has no path left, so arrival has to
            // be checked by distance.
            EXPECT_LT(glm::length(glm::vec2(p.x - w.goal.x, p.z - w.goal.z)), 1.0f) << "from " << w.place;
        }
        // Everything is removed at once, so that the next bake collects the ground of its own
        // scene alone.
        for (auto& w : walkers) Object::DestroyImmediate(w.agent->gameObject());
        Object::DestroyImmediate(model);
        Object::DestroyImmediate(infos);
        Object::DestroyImmediate(gate);
    }
}

// The end-to-end scenario of the gate walk, on an engine with the systems the
// program installs: a scene placed, the navmesh baked, enemies walking to the gate.
TEST_F(ContentTest, GateWalkScenarioPassesOnTheEngine) {
    // The runner writes to a string instead of the console, and the text is shown if the scenario
    // fails.
    std::ostringstream out;
    ScriptRunner runner(eng(), out);
    // The game's commands have to be known to the runner before the file is run. PM_TEST_DIR is a
    // string from the build that locates the scenario.
    ScriptCommands::Register(runner);
    EXPECT_EQ(runner.RunFile(std::string(PM_TEST_DIR) + "/e2e/EnemyWalksToGate.pmscript"), 0) << out.str();
}

// A faulty scenario must end with code 1 and name the thing that was missing, so that its writer
// can correct it from the output alone.
TEST_F(ContentTest, ScenarioCommandsReportWhatIsMissing) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Multi-line entries set up an object first, so that the last line is the one that fails. The
    // final case puts Coin 4 units from the target with nothing to move it, so a tolerance of 0.5
    // cannot be met and the wait ends after 0.2 s.
    const Case cases[] = {
        {"instantiate Props/Nothing", "no prefab at 'Props/Nothing'"},
        {"navigate Nobody 0,0,0", "no object 'Nobody'"},
        {"instantiate Props/Prop_01 Coin\nnavigate Coin 0,0,0", "'Coin' has no NavMeshAgent"},
        {"bake-navmesh Nowhere", "unknown layer 'Nowhere'"},
        {"bake-navmesh", "nothing walkable"},
        {"instantiate Props/Prop_01 Coin 1,0,5\nwait-near Coin 1,0,9 0.5 0.2", "timed out after 0.2 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ostringstream out;
        // Each case gets its own runner and output, so a message cannot be left over from the
        // previous one. The engine is shared, and no step here removes the objects that earlier
        // cases instantiated.
        ScriptRunner runner(eng(), out);
        ScriptCommands::Register(runner);
        EXPECT_EQ(runner.RunText(c.line, "case"), 1);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

}  // namespace
