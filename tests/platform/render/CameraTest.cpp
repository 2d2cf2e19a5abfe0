/*
 * Checks the camera's conversions between world, screen and clip space, and how cameras are chosen
 * and sorted. The fixture fixes the screen size and field of view, and the expected pixels follow
 * from those two numbers. Screen points have their origin at the bottom left, with the distance in
 * front of the camera in z. The projection tests start from known points, then go there and back
 * under rotated poses, where a wrong axis or sign would show.
 */
#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipSpace.h"
#include "support/EngineFixture.h"

using namespace engine;

class CameraTest : public EngineFixture {
protected:
    // A 540 x 960 screen has its centre at (270, 480). The field of view is set here because the
    // tests rely on its half angle of 30 degrees.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        go_ = GameObject::Create("Cam");
        cam_ = go_->AddComponent<Camera>();
        cam_->fieldOfView = 60.f;
    }
    GameObject* go_ = nullptr;
    Camera* cam_ = nullptr;
};

TEST_F(CameraTest, WorldToScreenKeepsOurAxesAndGivesDepth) {
    const Vector3 centre = cam_->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    // +X is right and +Y is up on screen (no mirror from the handedness change).
    EXPECT_GT(cam_->WorldToScreenPoint({1, 0, 10}).x, 270.f);
    EXPECT_GT(cam_->WorldToScreenPoint({0, 1, 10}).y, 480.f);
    // Vertical field of view: a point on the top edge of the view at depth 10.
    const float top = 10.f * std::tan(glm::radians(30.f));
    EXPECT_NEAR(cam_->WorldToScreenPoint({0, top, 10}).y, 960.f, 1e-2f);
    // Behind the camera has negative depth.
    EXPECT_LT(cam_->WorldToScreenPoint({0, 0, -5}).z, 0.f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenUnderAnyPose) {
    // Turns about three axes at once, so a rotation applied in the wrong order cannot cancel out.
    go_->transform()->SetPositionAndRotation({3, 4, -2}, Quat::Euler(20, -35, 5));
    const Vector3 points[] = {{0, 0, 5}, {10, -3, 20}, {-4, 7, 1}, {3.5f, 4.2f, 0.5f}};
    for (Vector3 p : points) {
        // The list is in camera space with positive z, so the points stay in front of the camera
        // whatever its pose.
        p = go_->transform()->TransformPoint(p);  // in front of the camera
        const Vector3 screen = cam_->WorldToScreenPoint(p);
        const Vector3 back = cam_->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePoint) {
    go_->transform()->SetPositionAndRotation({0, 10, -10}, Quat::Euler(45, 0, 0));
    const Ray centre = cam_->ScreenPointToRay({270, 480});
    EXPECT_NEAR(glm::dot(centre.direction, go_->transform()->forward()), 1.f, 1e-4f);
    const Vector3 target{2, 0, 1};
    const Vector3 s = cam_->WorldToScreenPoint(target);
    const Ray ray = cam_->ScreenPointToRay({s.x, s.y});
    // Projects the target on the ray to get the distance of the nearest point. This needs a
    // direction of unit length, but not an origin at the camera's position.
    const float t = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.GetPoint(t) - target), 1e-3f);
}

TEST_F(CameraTest, OrthographicMapsSizeToHalfHeight) {
    cam_->orthographic = true;
    cam_->orthographicSize = 5.f;
    // Height 5 equals the orthographic size, so it reaches the top edge at depth 3 and at depth 30
    // alike: distance does not shrink anything.
    EXPECT_NEAR(cam_->WorldToScreenPoint({0, 5, 3}).y, 960.f, 1e-2f);
    EXPECT_NEAR(cam_->WorldToScreenPoint({0, 5, 30}).y, 960.f, 1e-2f);
    // An off-centre pixel, where a perspective ray would lean; here it stays parallel to forward.
    const Ray ray = cam_->ScreenPointToRay({100, 100});
    EXPECT_NEAR(ray.direction.z, 1.f, 1e-5f);
}

TEST_F(CameraTest, ClipSpaceMapsNearAndFarToOpenGlDepthRange) {
    const glm::mat4 p = ClipSpace::Perspective(60.f, 1.f, 0.5f, 100.f);
    // Depth is z / w after the projection: -1 on the near plane at 0.5 and 1 on the far plane at
    // 100.
    const glm::vec4 nearClip = p * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 farClip = p * glm::vec4(0, 0, 100.f, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.f, 1e-4f);
    EXPECT_GT(nearClip.w, 0.f);  // in front of the camera is +Z in our view space
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);  // untagged
    auto* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    // The second camera is tagged first, yet cam_ must win, so the order of tagging does not
    // decide.
    other->setTag("MainCamera");
    go_->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam_);
    cam_->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // An inactive object rules out its camera just as a disabled component does, which leaves
    // none.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam_->setEnabled(true);
    EXPECT_EQ(Camera::main(), cam_);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    // Created in an order that differs from the expected one, with cam_ at its default depth
    // between -1 and 10.
    auto* ui = GameObject::Create("UICam")->AddComponent<Camera>();
    ui->depth = 10;
    auto* back = GameObject::Create("Back")->AddComponent<Camera>();
    back->depth = -1;
    std::vector<Camera*> all;
    Camera::GetAllCameras(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], back);
    EXPECT_EQ(all[1], cam_);
    EXPECT_EQ(all[2], ui);
}
