// Icons drawn from models with the OpenGL renderer (offscreen through EGL).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/GameModule.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"
#include "ui/widgets/ModelIcons.h"

using namespace engine;

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Mesa's GL driver keeps allocations that it frees only when it is unloaded at exit,
// where LeakSanitizer cannot name them: what the driver allocates while this
// fixture holds a context is not counted; the engine's own leaks still are.
void IgnoreDriverLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    // Disabling and enabling have to be balanced. GoogleTest runs TearDown even when an assertion
    // in SetUp fails, so the pair holds there too.
    if (ignore)
        __lsan_disable();
    else
        __lsan_enable();
#else
    (void)ignore;
#endif
}

class ModelIconsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // This has to come before the renderer is made, because the driver allocates from the
        // moment its context is created.
        IgnoreDriverLeaks(true);
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
        RegisterGameComponents();
        RenderSettings::Reset();
        render_ = std::make_unique<RenderSystem>(eng(), RenderOptions{false, 540, 960, "icons"});
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // draws without a context.
        ASSERT_TRUE(render_->drawing()) << "no OpenGL 3.3 context (is Mesa's EGL available?)";
        Frames(1);
    }
    // The order matters: cached icons and the fixture's engine objects are dropped while the
    // renderer still exists, and leak tracking resumes only once the renderer is gone.
    void TearDown() override {
        ModelIcons::Clear();
        UiDrawList::SetBuilder(nullptr);
        RenderSettings::Reset();
        EngineFixture::TearDown();
        render_.reset();
        IgnoreDriverLeaks(false);
    }
    std::unique_ptr<RenderSystem> render_;
};

// Pixel counts of an icon, plus the number of different colours among its visible pixels.
struct Coverage {
    int opaque = 0, clear = 0;
    std::size_t colours = 0;
};

// Walks the pixels four bytes at a time, with alpha last. Only alpha 0 counts as clear, so a
// half-transparent edge pixel counts as opaque. Colours are packed into one number to be counted
// in a set: (255, 128, 0) becomes 0xFF8000.
Coverage Measure(const Texture2D& t) {
    Coverage c;
    std::set<std::uint32_t> seen;
    const auto& px = t.pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 3] == 0) {
            ++c.clear;
            continue;
        }
        ++c.opaque;
        seen.insert((std::uint32_t{px[i]} << 16) | (std::uint32_t{px[i + 1]} << 8) | px[i + 2]);
    }
    c.colours = seen.size();
    return c;
}

TEST_F(ModelIconsTest, SceneModelIsDrawnOnceOnAClearBackground) {
    // Counted before the icon is asked for, so a model left behind in the scene would show as a
    // higher count.
    const std::size_t objects = Scene::Current()->objectCount();
    auto icon = ModelIcons::Get("Scenes_01", ModelIcons::View::Overview);
    ASSERT_TRUE(icon);
    EXPECT_EQ(Scene::Current()->objectCount(), objects) << "the model is gone once drawn";
    ASSERT_EQ(icon->texture()->width(), ModelIcons::kSize);
    const Coverage c = Measure(*icon->texture());
    const int total = ModelIcons::kSize * ModelIcons::kSize;
    EXPECT_GT(c.opaque, total / 4) << "the model fills a good part of the icon";
    EXPECT_GT(c.colours, 8u) << "shaded faces, not a flat silhouette";
    // Equality of the two handles shows that the second request returned the same icon instead of
    // drawing another.
    EXPECT_EQ(ModelIcons::Get("Scenes_01", ModelIcons::View::Overview), icon) << "drawn once, then cached";
    // The picture is written out for a person to look at; the test does not check the file.
    PngWriter::Write(std::string(PM_BINARY_DIR) + "/icon_Scenes_01.png", ModelIcons::kSize, ModelIcons::kSize,
                     icon->texture()->pixels());
}

TEST_F(ModelIconsTest, SideViewFramesASmallModel) {
    auto icon = ModelIcons::Get("Props/Prop_01", ModelIcons::View::Side);
    ASSERT_TRUE(icon);
    const Coverage c = Measure(*icon->texture());
    const int total = ModelIcons::kSize * ModelIcons::kSize;
    // The limit is lower than for the overview, and a clear share is required too, since a model
    // seen from the side need not fill a square.
    EXPECT_GT(c.opaque, total / 8) << "the model is scaled to the icon";
    EXPECT_GT(c.clear, total / 20) << "around it the icon is transparent";
    PngWriter::Write(std::string(PM_BINARY_DIR) + "/icon_Prop_01.png", ModelIcons::kSize, ModelIcons::kSize,
                     icon->texture()->pixels());
}

TEST_F(ModelIconsTest, IconIsDrawnBeforeTheFirstFrame) {
    // The menus ask for their icons while the main scene loads, before any frame is drawn.
    render_.reset();
    // The old renderer is reset first because assigning alone would build the new one while the
    // old one still existed. No frame is run afterwards, unlike in SetUp.
    render_ = std::make_unique<RenderSystem>(eng(), RenderOptions{false, 540, 960, "icons"});
    ASSERT_TRUE(render_->drawing());
    EXPECT_TRUE(ModelIcons::Get("Props/Prop_01", ModelIcons::View::Side));
}

TEST_F(ModelIconsTest, MissingModelFallsBackToItsSprite) {
    // The empty result is how a caller learns that it has to use the sprite.
    EXPECT_FALSE(ModelIcons::Get("Weapons/NoSuchGun", ModelIcons::View::Side));
}

}  // namespace
