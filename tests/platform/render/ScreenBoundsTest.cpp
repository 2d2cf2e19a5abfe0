#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenBounds.h"
#include "support/EngineFixture.h"

using namespace engine;

class ScreenBoundsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        cam_ = GameObject::Create("Cam")->AddComponent<Camera>();
        cam_->fieldOfView = 60.f;
    }
    // A body of two parts 2 m tall in all, standing on y = 0 at depth `z`.
    GameObject* Body(float z) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->setPosition({0, 0, z});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::None;
        r->parts.push_back({MeshKind::Box, {0, 0.5f, 0}, {0, 0, 0}, {0.5f, 1, 0.5f}, std::nullopt});
        r->parts.push_back({MeshKind::Sphere, {0, 1.5f, 0}, {0, 0, 0}, {1, 1, 1}, std::nullopt});
        return go;
    }
    Camera* cam_ = nullptr;
};

TEST_F(ScreenBoundsTest, ProjectedHeightFollowsDistanceAndFieldOfView) {
    // 2 m at depth 10 through a 60 degree view: 2 / (2 * 10 * tan 30) of 960 px; the sphere's
    // facets keep the top a hair under its true radius.
    GameObject* body = Body(10.f);
    const float expected = 2.f / (2.f * 10.f * std::tan(glm::radians(30.f))) * 960.f;
    auto r = ScreenBounds::Of(*body, *cam_);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->height, expected, expected * 0.02f);
    EXPECT_NEAR(r->y, 480.f, 1.f);  // feet at the camera's height: the screen's middle
    EXPECT_NEAR(r->center().x, 270.f, 1.f);
    body->transform()->setPosition({0, 0, 20});
    EXPECT_NEAR(ScreenBounds::Of(*body, *cam_)->height, expected / 2.f, expected * 0.02f);
    EXPECT_NEAR(*ScreenBounds::CentreDepth(*body, *cam_), 20.f, 0.01f);
}

TEST_F(ScreenBoundsTest, NothingDrawnInFrontGivesNoBounds) {
    GameObject* behind = Body(-5.f);
    EXPECT_FALSE(ScreenBounds::Of(*behind, *cam_));
    GameObject* hidden = Body(10.f);
    hidden->GetComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_FALSE(ScreenBounds::Of(*hidden, *cam_));
    EXPECT_FALSE(ScreenBounds::CentreDepth(*hidden, *cam_));
}
