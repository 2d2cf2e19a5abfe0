/*
 * Loads a prefab holding each kind of render component and checks that fields, materials and
 * sprites arrive, then applies and dumps the fog settings by name. The fixture writes a small
 * material and a sprite recipe to a temporary folder and makes that the resource root, so paths
 * such as Fx/Red resolve there. Component types and the sprite loader must be registered before a
 * prefab is instantiated. The resource root and caches are shared state, which the fixture
 * restores or clears after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

// Renderers, cameras, lights and effects come out of prefab text with their
// materials and sprites loaded by resource path.
class RenderModuleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        // The program hands world sprites the UI toolkit's recipes; so does this test.
        SpriteRenderer::SetSpriteLoader([](std::string_view path) -> std::shared_ptr<const Texture2D> {
            auto sprite = Resources::Load<Sprite>(path);
            // A path that yields no sprite gives a null texture instead of being dereferenced.
            return sprite ? sprite->sharedTexture() : nullptr;
        });
        // The old root has to be read before SetRoot replaces it, or TearDown would have nothing
        // to return to.
        savedRoot_ = Resources::Root();
        root_ = folder_.path();
        std::filesystem::create_directories(root_ / "Fx");
        std::ofstream(root_ / "Fx" / "Red.mat") << R"({"color": "#FF0000", "shading": "smooth"})";
        std::ofstream(root_ / "Fx" / "Dot.sprite")
            << R"({"width": 8, "height": 4, "shapes": [{"type": "roundedRect", "rect": [0, 0, 8, 4], "radius": 0, "color": "#00FF00FF"}]})";
        Resources::SetRoot(root_.string());
        // Anything cached under the previous root would otherwise answer for the same path here.
        Resources::ClearCaches();
    }
    // Undoes SetUp in reverse: resources first, the engine fixture last. Clearing the caches keeps
    // assets loaded from the temporary folder from outliving the test.
    void TearDown() override {
        Resources::SetRoot(savedRoot_);
        Resources::ClearCaches();
        EngineFixture::TearDown();
    }
    TempFolder folder_;  // one per test: parallel test processes never share it
    std::string savedRoot_;
    std::filesystem::path root_;
};

TEST_F(RenderModuleTest, PrefabBuildsEveryRenderComponentWithItsAssets) {
    for (const char* type : {"Camera", "Light", "MeshRenderer", "SpriteRenderer", "ParticleSystem"})
        EXPECT_TRUE(ComponentRegistry::Has(type)) << type;
    auto prefab = Prefab::Parse(R"({"name": "Set", "children": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 40, "clearFlags": "Depth"}]},
        {"name": "Sun", "components": [{"type": "Light", "intensity": 0.5, "color": "#FFEECC"}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Fx/Red"}]},
        {"name": "Flash", "components": [{"type": "SpriteRenderer", "sprite": "Fx/Dot", "pixelsPerUnit": 4,
                                          "sortingOrder": 7}]},
        {"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 3}]}]})",
                                "test");
    GameObject* set = Instantiate(*prefab);
    ASSERT_TRUE(set);
    auto* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    ASSERT_TRUE(Light::Main());
    EXPECT_FLOAT_EQ(Light::Main()->intensity, 0.5f);
    auto* crate = set->transform()->Find("Crate")->gameObject()->GetComponent<MeshRenderer>();
    // The material was given as the path Fx/Red, so this red can only come from the file written
    // in SetUp.
    EXPECT_EQ(crate->material().color, Color(1, 0, 0, 1));
    EXPECT_EQ(crate->material().shading, Shading::Smooth);
    auto* flash = set->transform()->Find("Flash")->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(flash->sprite);
    EXPECT_EQ(flash->sprite->width(), 8);
    // 8 x 4 pixels at 4 pixels per unit make 2 x 1 units.
    EXPECT_EQ(flash->size(), Vector2(2, 1));
    EXPECT_EQ(flash->sortingOrder, 7);
    // The prefab names no material for the sprite, so transparency is what a sprite renderer has
    // by default.
    EXPECT_TRUE(flash->material().transparent);
    auto* smoke = set->transform()->Find("Smoke")->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_FALSE(smoke->isPlaying());
    // The crate, the flash and the smoke: a particle system counts as a renderer even while it is
    // not playing, whereas the camera and the light do not.
    EXPECT_EQ(Renderer::All().size(), 3u);
    // Renderers leave the draw set when their object goes inactive.
    set->transform()->Find("Crate")->gameObject()->SetActive(false);
    EXPECT_EQ(Renderer::All().size(), 2u);
}

TEST_F(RenderModuleTest, FogAndAmbientLightAreARootForTheDriver) {
    RenderSettings::Reset();
    ASSERT_TRUE(
        NamedRoots::Apply("RenderSettings", nlohmann::json::parse(
                                                R"({"fog": true, "fogStartDistance": 12, "fogEndDistance": 90,
                                                             "fogColor": "#336699"})")));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 12.f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 90.f);
    // Reading the values back by the same name shows that Apply and Dump agree on their keys.
    const auto dump = NamedRoots::Dump("RenderSettings");
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["fogEndDistance"], 90);
    // The colour went in as a hex string but is dumped as an array of channels; index 2 is blue,
    // hex 99, which is 153 / 255 = 0.6.
    EXPECT_NEAR((*dump)["fogColor"][2].get<double>(), 0.6, 1e-3);
    // Fog is static state and would otherwise stay on for later tests in this process.
    RenderSettings::Reset();
}
