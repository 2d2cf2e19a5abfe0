/*
 * Runs small components one at a time in a test engine and checks what each leaves behind, such as
 * a texture offset, a destroyed object or a thrown body. Scrolling and lifetimes follow game time,
 * so their tests also run frames with the time scale at 0. Time scale and input are global state,
 * which the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include "support/TempAssets.h"
#include "behaviours/AddForceTest.h"
#include "behaviours/BGMusic.h"
#include "behaviours/ChangeSortingLayerAndOrder.h"
#include "behaviours/DestroySelf.h"
#include "behaviours/ScrollUV.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

class SmallBehavioursTest : public EngineFixture {
protected:
    // Also runs when an ASSERT has ended a test early, so a paused clock or a held press never
    // reaches the next test.
    void TearDown() override {
        Time::setTimeScale(1.f);
        Input::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(SmallBehavioursTest, ScrollOffsetFollowsGameTimeAndHoldsWhilePaused) {
    auto* go = GameObject::Create("Water");
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->AddComponent<ScrollUV>();
    Frames(240);  // 4 s of game time
    // Four seconds give 2.0, so the offset moves 0.5 a second and is not wrapped at 1. The pause
    // adds nothing, and the last 30 frames, half a second, add 0.25.
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 2.f, 1e-3f);
    EXPECT_NEAR(renderer->material().mainTextureOffset.y, 2.f, 1e-3f);
    Time::setTimeScale(0.f);
    Frames(60);
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 2.f, 1e-3f);
    Time::setTimeScale(1.f);
    Frames(30);
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 2.25f, 1e-3f);
}

TEST_F(SmallBehavioursTest, DestroySelfAfterItsLifetimeOfGameTime) {
    auto* go = GameObject::Create("Spark");
    go->AddComponent<DestroySelf>();
    Ref<GameObject> ref(go);
    Frames(1);  // starts in this frame, at 1/60 s
    // The start is at 1/60 s and the end is due at 61/60 s. After these frames the time is 59/60
    // s; the paused frames leave it there, and the last two bring it to 61/60 s.
    Frames(58);
    EXPECT_TRUE(ref) << "still there just before 1 s after its start";
    Time::setTimeScale(0.f);
    Frames(120);
    EXPECT_TRUE(ref) << "a paused game keeps it";
    Time::setTimeScale(1.f);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBehavioursTest, SortingLayerAndOrderAreSetOnStart) {
    auto* go = GameObject::Create("Fx");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* change = go->AddComponent<ChangeSortingLayerAndOrder>();
    // Set after AddComponent but before the first frame, which is still early enough because the
    // values are read on start.
    change->Layer = 3;
    change->Order = 12;
    Frames(1);
    EXPECT_EQ(renderer->sortingLayerID, 3);
    EXPECT_EQ(renderer->sortingOrder, 12);
}

TEST_F(SmallBehavioursTest, APressThrowsOneBulletForward) {
    TempAssets assets("addforce");
    // Without gravity, the velocity checked below comes from the throw alone.
    assets.Write("Test/Ball.prefab", R"({"name": "Ball", "components": [
        {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "mass": 1, "useGravity": false}]})");
    auto physics = PhysicsWorld::Install(eng());
    auto* thrower = GameObject::Create("Thrower")->AddComponent<AddForceTest>();
    thrower->Bullet = "Test/Ball";
    thrower->Factor = 0.01f;
    Input::Enqueue({InputEvent::Type::PointerDown, {10, 10}, 0});
    Input::BeginFrame();
    Frames(1);
    // Starts a new input frame, so the press is no longer new and the next three frames must not
    // throw again.
    Input::BeginFrame();
    Frames(3);
    std::vector<GameObject*> roots, balls;
    eng().scene().GetRootObjects(roots);
    // The bullet is looked for among the scene's roots and under its plain prefab name, so it has
    // no parent and its name gets no suffix.
    for (GameObject* go : roots)
        if (go->name() == "Ball") balls.push_back(go);
    ASSERT_EQ(balls.size(), 1u) << "frames without a press throw nothing";
    EXPECT_EQ(balls[0]->transform()->rotation(), Quat::identity);
    Rigidbody* body = balls[0]->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_GT(body->velocity().z, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0.f, 1e-4f);
    eng().RemoveSystem(physics.get());
}

TEST_F(SmallBehavioursTest, OnlyOneMusicObjectSurvivesAReload) {
    ComponentRegistry::Register<BGMusic>();
    // The builder makes another music object on every load. The newcomer has to give way, while
    // the first one has to survive the scene change.
    eng().SetSceneBuilder([](Scene&, const std::string&) {
        auto* go = GameObject::Create("Music");
        go->setTag(BGMusic::kTag);
        go->AddComponent<BGMusic>();
    });
    eng().LoadSceneNow("Main");
    Frames(1);
    const Ref<GameObject> first(GameObject::FindWithTag(BGMusic::kTag));
    for (int reload = 0; reload < 2; ++reload) {
        eng().LoadScene("Main");
        // LoadScene does not act on the spot as LoadSceneNow does, so frames must pass for the
        // load and for the extra object to go.
        Frames(2);
        std::vector<GameObject*> music;
        GameObject::FindGameObjectsWithTag(BGMusic::kTag, music);
        EXPECT_EQ(music.size(), 1u) << "after reload " << reload;
        EXPECT_TRUE(first) << "the music already playing is the one kept";
    }
}
