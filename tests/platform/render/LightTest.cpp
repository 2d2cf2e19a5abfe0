/*
 * Checks how a light is chosen and how a blob shadow tracks its target, on scene objects built in
 * code. The light test sets intensities and asks for the leading light of each kind, before and
 * after one is disabled. The shadow test moves a body and its hips, then runs a frame before it
 * reads anything, because the shadow's place and opacity are updated as frames pass.
 */
#include <gtest/gtest.h>

#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

class LightTest : public EngineFixture {};

TEST_F(LightTest, TheBrightestOfEachKindLeadsAndAFlashNeverLightsTheWholeScene) {
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->intensity = 1.1f;
    auto* flash = GameObject::Create("Flash")->AddComponent<Light>();
    flash->type = LightType::Point;
    flash->intensity = 2.4f;
    // The muzzle's light is brighter than the sun but is no directional light.
    EXPECT_EQ(Light::Main(), sun);
    EXPECT_EQ(Light::Main(LightType::Point), flash);
    flash->setEnabled(false);
    EXPECT_EQ(Light::Main(LightType::Point), nullptr);
    // Disabling the point light leaves the directional lookup unchanged.
    EXPECT_EQ(Light::Main(), sun);
}

TEST_F(LightTest, ABlobShadowLiesUnderWhatItFollowsAndFadesAsItRises) {
    GameObject* body = GameObject::Create("Body");
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(body->transform(), false);
    hips->transform()->setLocalPosition({0, 1, 0});
    GameObject* shadowObject = GameObject::Create("Shadow");
    shadowObject->transform()->SetParent(body->transform(), false);
    auto* sprite = shadowObject->AddComponent<SpriteRenderer>();
    sprite->color = {0, 0, 0, 0.5f};
    auto* shadow = shadowObject->AddComponent<BlobShadow>();
    // The shadow is a child of the body but follows the hips, so its x becomes 3 + 0.5 = 3.5 when
    // only the hips sway.
    shadow->follow = hips;
    shadow->restHeight = 1.f;
    shadow->fadeHeight = 4.f;
    body->transform()->setPosition({3, 0, 8});
    Frames(1);
    hips->transform()->setLocalPosition({0.5f, 1, 0});  // the body sways: the shadow follows the hips
    Frames(1);
    EXPECT_NEAR(shadowObject->transform()->position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(shadowObject->transform()->position().y, shadow->lift, 1e-4f);
    EXPECT_NEAR(shadowObject->transform()->position().z, 8.f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    // Two metres up (a body thrown by a blast, a balloon): half as dark; four and more: gone.
    body->transform()->setPosition({3, 2, 8});
    // The hips are now at 2 + 1 = 3, which is 2 above restHeight; 2 of the 4 units of fadeHeight
    // leaves half of the 0.5 alpha, 0.25.
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.25f, 1e-4f);
    EXPECT_NEAR(shadowObject->transform()->position().y, shadow->lift, 1e-4f);
    body->transform()->setPosition({3, 9, 8});
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.f, 1e-4f);
}
