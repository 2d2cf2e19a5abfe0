#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/ClipSpace.h"
#include "platform/render/ViewVolume.h"

using namespace engine;

namespace {
// A camera at the origin looking along +Z (our view space is the world here): 60 degrees high,
// a 540 x 960 viewport, near 0.3, far 100.
ViewVolume PhoneCamera() {
    return ViewVolume(glm::mat4(1.f), ClipSpace::Perspective(60.f, 540.f / 960.f, 0.3f, 100.f), 960);
}

struct SphereCase {
    const char* what;
    Vector3 centre;
    float radius;
    bool seen;
};
}  // namespace

TEST(ViewVolumeTest, SeesWhatReachesIntoTheViewAndNothingWhollyOutside) {
    const ViewVolume v = PhoneCamera();
    // At depth 10 the view is 11.5 m high and 6.5 m wide (half: 5.77 and 3.25).
    const SphereCase cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind the camera", {0, 0, -2}, 0.5f, false},
        {"behind but reaching past the near plane", {0, 0, -0.2f}, 0.6f, true},
        {"left of the view", {-4.5f, 0, 10}, 0.5f, false},
        {"straddling the left edge", {-3.5f, 0, 10}, 0.5f, true},
        {"above the view", {0, 7, 10}, 0.5f, false},
        {"straddling the bottom edge", {0, -6, 10}, 0.5f, true},
        {"past the far plane", {0, 0, 102}, 1.f, false},
        {"touching the far plane from beyond", {0, 0, 100.5f}, 1.f, true},
    };
    for (const SphereCase& c : cases) EXPECT_EQ(v.Sees(c.centre, c.radius), c.seen) << c.what;
}

TEST(ViewVolumeTest, PixelRadiusShrinksWithDepthAndPicksTheDetail) {
    const ViewVolume v = PhoneCamera();
    // 480 pixels over tan(30 degrees) of height per metre at depth 1.
    const float perMetre = 480.f / std::tan(glm::radians(30.f));
    EXPECT_NEAR(v.PixelRadius({0, 0, 10}, 1.f), perMetre / 10.f, 0.01f);
    EXPECT_NEAR(v.PixelRadius({3, 0, 20}, 1.f), perMetre / 20.f, 0.01f) << "depth, not distance";
    EXPECT_GT(v.PixelRadius({0, 0, 0.5f}, 1.f), 1e6f) << "reaching the camera: as large as can be";
    EXPECT_EQ(v.DetailFor({0, 0, 10}, 1.f), MeshDetail::Full);     // 83 px
    EXPECT_EQ(v.DetailFor({0, 0, 10}, 0.2f), MeshDetail::Medium);  // 17 px
    EXPECT_EQ(v.DetailFor({0, 0, 40}, 0.2f), MeshDetail::Low);     // 4 px

    // Orthographic: the same size at every depth.
    const ViewVolume ortho(glm::mat4(1.f), ClipSpace::Orthographic(5.f, 0.5625f, 0.3f, 100.f), 960);
    EXPECT_NEAR(ortho.PixelRadius({0, 0, 5}, 1.f), 96.f, 0.01f);
    EXPECT_NEAR(ortho.PixelRadius({0, 0, 80}, 1.f), 96.f, 0.01f);
    EXPECT_FALSE(ortho.Sees({6, 0, 10}, 0.5f));
    EXPECT_TRUE(ortho.Sees({0, 0, 10}, 0.5f));
}

// A moved camera: the volume follows the view matrix.
TEST(ViewVolumeTest, FollowsTheCamerasPlaceAndTurn) {
    // The camera stands at x = 50 and looks along -X: the view matrix undoes that.
    const glm::mat4 cameraToWorld =
        glm::rotate(glm::translate(glm::mat4(1.f), {50, 0, 0}), glm::radians(-90.f), glm::vec3(0, 1, 0));
    const ViewVolume v(glm::inverse(cameraToWorld), ClipSpace::Perspective(60.f, 0.5625f, 0.3f, 100.f), 960);
    EXPECT_TRUE(v.Sees({40, 0, 0}, 0.5f));
    EXPECT_FALSE(v.Sees({60, 0, 0}, 0.5f));
    EXPECT_FALSE(v.Sees({45, 0, 10}, 0.5f)) << "ahead but far off to the side";
    EXPECT_NEAR(v.PixelRadius({40, 0, 0}, 1.f), 480.f / std::tan(glm::radians(30.f)) / 10.f, 0.05f);
}
