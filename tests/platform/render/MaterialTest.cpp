/*
 * Covers materials from JSON to use: parsing colour, shading and a generated texture, the linear
 * fog factor, and a mesh renderer whose parts and material are written inline. The material is
 * read directly through ReadJson, while the renderer goes through a Reflector in read mode and
 * then in write mode. Fog settings are static, so that test resets them at both ends to keep its
 * values from reaching other tests.
 */
#include <gtest/gtest.h>

#include "platform/core/Reflector.h"
#include "platform/gfx/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(MaterialTest, ReadsItsJsonFormAndMakesProceduralTextures) {
    Material m;
    m.ReadJson({{"color", "#FF0000"},
                {"shading", "smooth"},
                {"transparent", true},
                {"mainTextureOffset", {0.25, 0.5}},
                {"texture",
                 {{"pattern", "checker"},
                  {"size", 4},
                  {"cells", 2},
                  {"colorA", "#FFFFFF"},
                  {"colorB", "#000000"}}}});
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_EQ(m.shading, Shading::Smooth);
    EXPECT_TRUE(m.transparent);
    EXPECT_FLOAT_EQ(m.mainTextureOffset.y, 0.5f);
    ASSERT_TRUE(m.mainTexture);
    ASSERT_EQ(m.mainTexture->width(), 4);
    // 2 x 2 cells of 2 pixels: white at (0,0), black at (2,0) and (0,2), white at (2,2).
    const auto& px = m.mainTexture->pixels();
    // Each pixel takes four bytes in a row-major image 4 pixels wide, and this reads the first of
    // them: (2, 0) is byte 8 and (3, 3) is byte 60. One channel is enough to tell white from
    // black.
    auto at = [&](int x, int y) { return px[static_cast<size_t>((y * 4 + x) * 4)]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(1, 1), 255);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(at(0, 2), 0);
    EXPECT_EQ(at(3, 3), 255);
    EXPECT_EQ(m.mainTexture->wrap, Texture2D::Wrap::Repeat);
    EXPECT_TRUE(Material::UiGray()->grayscale);
}

TEST(MaterialTest, FogCoversLinearlyBetweenStartAndEnd) {
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogFactor(100.f), 0.f);  // fog off
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.f;
    RenderSettings::fogEndDistance = 30.f;
    // Both ends and the middle of the 10 to 30 span are covered: depth 20 gives (20 - 10) / (30 -
    // 10) = 0.5, and depths outside the span are clamped to 0 or 1.
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {10.f, 0.f}, {20.f, 0.5f}, {30.f, 1.f}, {99.f, 1.f}};
    for (auto [depth, expected] : cases) EXPECT_FLOAT_EQ(RenderSettings::FogFactor(depth), expected) << depth;
    RenderSettings::fogEndDistance = 10.f;  // no span: a hard edge, not a division by zero
    EXPECT_EQ(RenderSettings::FogFactor(9.f), 0.f);
    EXPECT_EQ(RenderSettings::FogFactor(10.f), 1.f);
    RenderSettings::Reset();
}

class MeshRendererTest : public EngineFixture {};

TEST_F(MeshRendererTest, CompositionsAndInlineMaterialsComeFromPrefabFields) {
    auto* r = GameObject::Create("Zombie")->AddComponent<MeshRenderer>();
    nlohmann::json j = {{"mesh", "None"},
                        {"parts",
                         {{{"mesh", "Capsule"}, {"position", {0, 1, 0}}, {"scale", {0.5, 0.5, 0.5}}},
                          {{"mesh", "sphere"}, {"position", {0, 1.8, 0}}, {"color", "#00FF00"}}}},
                        {"material", {{"color", "#808080"}, {"shading", "flat"}}},
                        {"sortingLayerID", 2}};
    Reflector read(j, Reflector::Mode::Read);
    r->Reflect(read);
    EXPECT_EQ(read.errors(), 0);
    EXPECT_EQ(r->mesh, MeshKind::None);
    // With mesh None there is no main mesh to draw, so the renderer consists of its parts alone.
    EXPECT_EQ(r->mainMesh(), nullptr);
    ASSERT_EQ(r->parts.size(), 2u);
    EXPECT_EQ(r->parts[1].mesh, MeshKind::Sphere);
    // A part's colour is optional: the capsule names none and stays without a value, while the
    // sphere gets its own green.
    EXPECT_FALSE(r->parts[0].color.has_value());
    EXPECT_EQ(*r->parts[1].color, Color(0, 1, 0, 1));
    // The hex channel 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(r->material().color.r, 128.f / 255.f, 1e-3f);
    EXPECT_EQ(r->sortingLayerID, 2);

    // Each renderer owns its material: changing one leaves another alone.
    auto* other = GameObject::Create("Other")->AddComponent<MeshRenderer>();
    other->setMaterial(r->material());
    // The material was handed over before this change, so the other renderer must hold a copy for
    // its offset to remain zero.
    r->material().mainTextureOffset = {2, 2};
    EXPECT_EQ(other->material().mainTextureOffset, Vector2(0, 0));

    nlohmann::json out;
    Reflector write(out, Reflector::Mode::Write);
    r->Reflect(write);
    // The part was read as "sphere" in lower case and comes out as "Sphere": reading accepts
    // either spelling, writing uses one.
    EXPECT_EQ(out["parts"][1]["mesh"], "Sphere");
    EXPECT_EQ(out["material"]["shading"], "flat");
}
