/*
 * Loads the game's crosshair prefabs and checks how they react to events. Firing spreads the arms
 * and idle frames draw them back; aiming at a target tints the images, and a kill plays an
 * animation. Handlers act as soon as an event is triggered, so most checks need no frame, while
 * shrinking does. Component types must be registered before a prefab that uses them is
 * instantiated.
 */
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "player/CrossHairHandler.h"
#include "player/PlayerModule.h"
#include "support/EngineFixture.h"

using namespace engine;

class CrossHairHandlerTest : public EngineFixture {
protected:
    // Runs once before the first test of the suite, since registering types does not depend on a
    // particular engine.
    static void SetUpTestSuite() {
        RegisterUiComponents();
        RegisterAnimationComponents();
        RegisterPlayerModule();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        animation_ = AnimationSystem::Install(eng());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The animation system is not taken out of the engine here, so it is freed only after the
        // engine has been torn down.
        animation_.reset();
    }
    // Gives null when the prefab is not found, so tests assert the result before using it. The one
    // frame lets the new object's components start.
    CrossHairHandler* Load(const std::string& id) {
        auto prefab = Resources::LoadPrefab("UIPrefab/CrossHair/" + id);
        if (!prefab) return nullptr;
        GameObject* go = Instantiate(*prefab);
        Frames(1);
        return go->GetComponent<CrossHairHandler>();
    }
    std::unique_ptr<AnimationSystem> animation_;
};

TEST_F(CrossHairHandlerTest, EveryCrossHairLoadsWithItsPartsWired) {
    for (const char* id : {"1001", "1002", "1003", "1004"}) {
        SCOPED_TRACE(id);
        CrossHairHandler* c = Load(id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ChangePositionTransforms.size(), 4u);
        // Start positions pair with the moving parts by index, so the two counts must agree.
        EXPECT_EQ(c->startPositions.size(), 4u);
        EXPECT_GE(c->ImgsOnAim.size(), 5u);
        for (const auto& img : c->ImgsOnAim) EXPECT_TRUE(img);
        EXPECT_TRUE(c->AnimationKill);
        // The resting scale is 1, so a maximum of 1 or less would leave no room to grow.
        EXPECT_GT(c->MaxScale, 1.f);
    }
}

TEST_F(CrossHairHandlerTest, GrowsWithShotsUpToItsMaximumThenShrinksBack) {
    CrossHairHandler* c = Load("1002");
    ASSERT_NE(c, nullptr);
    GameObject* up = c->ChangePositionTransforms[0].get();
    const Vector3 start = c->startPositions[0];
    const float height = up->GetComponent<RectTransform>()->CurrentSize().y;
    EventDispatcher::TriggerEvent(Texts::EventDoFire);
    // Each shot adds EnlargeSpeed times the frame's delta time: a speed of 6 at 1/60 s would take
    // the scale from 1 to 1.1.
    const float grown = 1.f + c->EnlargeSpeed * Time::deltaTime();
    EXPECT_FLOAT_EQ(c->currentScale, grown);
    // The arm moves out along its own up direction by its height times the growth.
    const Vector3 moved = up->transform()->localPosition() - start;
    // An arm 20 high at scale 1.1 would have moved by 20 x 0.1 = 2.
    EXPECT_NEAR(Vec3::Magnitude(moved), height * (grown - 1.f), 1e-3);
    // The start position is measured from the parent's origin, so a positive dot product means the
    // arm went outward, not in.
    EXPECT_GT(Vec3::Dot(moved, start), 0.f);
    // No frame runs between these events, so nothing shrinks and the scale must stop exactly at
    // the maximum.
    for (int i = 0; i < 200; ++i) EventDispatcher::TriggerEvent(Texts::EventDoFire);
    EXPECT_FLOAT_EQ(c->currentScale, c->MaxScale);
    const float dt = Time::deltaTime();
    Frames(1);
    EXPECT_NEAR(c->currentScale, c->MaxScale - c->ShrinkSpeed * dt, 1e-4);
    Frames(300);
    // Shrinking must end at exactly 1 and not carry on below it.
    EXPECT_FLOAT_EQ(c->currentScale, 1.f);
    EXPECT_NEAR(Vec3::Distance(up->transform()->localPosition(), start), 0.f, 1e-4);
}

TEST_F(CrossHairHandlerTest, TurnsRedOnTargetAndPlaysTheKillAnimation) {
    CrossHairHandler* c = Load("1001");
    ASSERT_NE(c, nullptr);
    EventDispatcher::TriggerEvent(Texts::EventOnAim, true);
    // The tint replaces the whole colour of each image, and losing the target sets it back to
    // plain white.
    for (const auto& img : c->ImgsOnAim) EXPECT_EQ(img->color, Color(1, 0, 0, 1));
    EventDispatcher::TriggerEvent(Texts::EventOnAim, false);
    for (const auto& img : c->ImgsOnAim) EXPECT_EQ(img->color, Color::White());
    EXPECT_FALSE(c->AnimationKill->isPlaying());
    EventDispatcher::TriggerEvent(Texts::EventOnKill);
    EXPECT_TRUE(c->AnimationKill->isPlaying());
    // A destroyed crosshair hears nothing more.
    Object::DestroyImmediate(c->gameObject());
    EventDispatcher::TriggerEvent(Texts::EventDoFire);
    EventDispatcher::TriggerEvent(Texts::EventOnKill);
}
