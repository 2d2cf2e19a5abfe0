/*
 * Checks that what is drawn in a frame includes changes made by game code during that same frame.
 * A hook component alters the panel in Update, a reader system collects the draw list in the
 * render phase, and the width of the collected vertices shows what was drawn. Each test runs with
 * the reader both before and after the UI in the engine's order of systems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiFixture.h"
#include "platform/core/EngineSystem.h"
#include "platform/gfx/UiDrawList.h"

using namespace engine;

namespace {
// Stands in for the renderer: asks the UI for the draw list in the render phase.
class DrawListReader final : public EngineSystem {
public:
    void OnRender() override {
        // Clearing first means that a frame which draws nothing leaves an empty list rather than
        // the previous frame's vertices.
        list.Clear();
        if (const auto& build = UiDrawList::builder()) build(list);
    }
    UiDrawList list;
};

// Runs a change from the game's Update, after the UI has laid out for the pointer.
class UpdateHook final : public Component {
    PM_COMPONENT(UpdateHook)
public:
    // Runs on each Update until replaced, so it must be harmless to repeat.
    std::function<void()> action;

protected:
    void Update() override {
        // The first frame runs before a test has set an action, and calling an empty std::function
        // throws.
        if (action) action();
    }
};

// Spans all vertices in the list, so it equals the panel's width only while the panel is the sole
// thing drawn. An empty list gives 0, since front() needs an element.
float DrawnWidth(const UiDrawList& list) {
    if (list.vertices().empty()) return 0.f;
    float lo = list.vertices().front().position.x, hi = lo;
    for (const UiVertex& v : list.vertices())
        lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    return hi - lo;
}
}  // namespace

class UiSystemTest : public UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The order of the systems within the render phase must not change what is drawn.
        if (GetParam()) {
            // The base SetUp has already installed the UI, so the reader can come first only if
            // the UI is removed and added again behind it. ui_ keeps ownership throughout.
            eng().RemoveSystem(ui_.get());
            eng().AddSystem(&reader_);
            eng().AddSystem(ui_.get());
        } else {
            eng().AddSystem(&reader_);
        }
        canvas_ = MakeCanvas();
        panel_ = MakeRect(canvas_->transform(), "Panel", {200, 100});
        panel_->gameObject()->AddComponent<Image>();
        // The hook sits on its own object, so its Update goes on running while the panel is
        // inactive and can switch it back on.
        hook_ = GameObject::Create("Hook")->AddComponent<UpdateHook>();
    }
    void TearDown() override {
        // The reader is a member of the fixture and the engine holds only its address, so it must
        // be taken out before the fixture is destroyed.
        eng().RemoveSystem(&reader_);
        UiFixture::TearDown();
    }

    DrawListReader reader_;
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
    UpdateHook* hook_ = nullptr;
};

TEST_P(UiSystemTest, TheDrawnFrameShowsChangesMadeDuringThatFrame) {
    Frames(1);
    EXPECT_FLOAT_EQ(DrawnWidth(reader_.list), 200.f);

    hook_->action = [this] { panel_->sizeDelta = {300, 100}; };
    Frames(1);
    EXPECT_FLOAT_EQ(DrawnWidth(reader_.list), 300.f) << "resized in Update";

    hook_->action = [this] { panel_->gameObject()->SetActive(false); };
    Frames(1);
    EXPECT_TRUE(reader_.list.empty()) << "hidden in Update";

    hook_->action = [this] { panel_->gameObject()->SetActive(true); };
    Frames(1);
    // The width is 300, not 200, because the earlier resize stays in sizeDelta while the panel is
    // hidden.
    EXPECT_FLOAT_EQ(DrawnWidth(reader_.list), 300.f) << "shown again in Update";
}

INSTANTIATE_TEST_SUITE_P(SystemOrder, UiSystemTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RendererFirst" : "UiFirst"; });
