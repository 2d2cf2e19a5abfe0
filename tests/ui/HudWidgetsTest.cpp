// The HUD's hearts and level numbers redraw from their events.
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/EngineFixture.h"
#include "support/TempAssets.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/NullFlowBattle.h"
#include "ui/hud/HealthGroupHandler.h"
#include "ui/hud/LevelGroupHandler.h"

using namespace engine;

namespace {
// Both heart sprites use this same drawing, because the test tells them apart by path and not by
// looks.
const char* kDot =
    R"({"width": 4, "height": 4, "shapes": [{"type": "circle", "center": [2, 2], "radius": 2}]})";

class HudWidgetsTest : public EngineFixture {
protected:
    // The ports are reset here, so a gate installed by an earlier test is gone before the next one
    // begins.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        StaticDatas::ResetToDefaults();
        FlowPorts::Reset();
        assets_ = std::make_unique<TempAssets>("hud");
        assets_->Write("UI/Solid.sprite", kDot);
        assets_->Write("UI/Empty.sprite", kDot);
    }
    void TearDown() override {
        // The temporary assets go first, while the engine is still up.
        assets_.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<TempAssets> assets_;
};
}  // namespace

TEST_F(HudWidgetsTest, HeartsShowTheGatesHealthOutOfItsMaximum) {
    struct FiveHeartGate final : NullFlowBattle {
        std::optional<int> GateHealth() const override { return 5; }
    };
    FlowPorts::Get().Install(std::make_unique<FiveHeartGate>());
    GameObject* go = GameObject::Create("HPGroup");
    go->SetActive(false);  // fields first, as a prefab fills them
    auto* hearts = go->AddComponent<HealthGroupHandler>();
    hearts->HeartSolid = "UI/Solid";
    hearts->HeartEmpty = "UI/Empty";
    go->SetActive(true);
    Frames(1);
    // The number of hearts comes from the gate's health of 5 at the time the group is shown.
    ASSERT_EQ(hearts->heartImgs.size(), 5u);
    // Health 3 out of 5 fills the first three hearts from the left of the list and leaves two
    // empty.
    EventDispatcher::TriggerEvent(Texts::EventOnHealthChanged, 3);
    std::vector<std::string> shown;
    // A heart without a sprite yields an empty path, so it fails the comparison below and is not
    // dereferenced.
    for (auto& img : hearts->heartImgs) shown.push_back(img->sprite() ? img->sprite()->path() : "");
    EXPECT_EQ(shown, (std::vector<std::string>{"UI/Solid", "UI/Solid", "UI/Solid", "UI/Empty", "UI/Empty"}));
}

// Level 1 has no level before it, so the whole previous group is hidden. Level 12 brings it back
// with 11, 12 and 13. SubtractLevel is not set here, so the current number is the event's own.
TEST_F(HudWidgetsTest, LevelNumbersShowThePreviousOnlyFromLevelTwo) {
    GameObject* go = GameObject::Create("LevelGroup");
    auto* group = go->AddComponent<LevelGroupHandler>();
    auto text = [&](const char* name) {
        return GameObject::Create(name, go->transform())->AddComponent<Text>();
    };
    group->TextCurrentLevel = text("Current");
    group->TextLastLevel = text("Last");
    group->TextNextLevel = text("Next");
    group->GroupLast = group->TextLastLevel->gameObject();
    EventDispatcher::TriggerEvent(Texts::EventOnLevelChanged, 1);
    EXPECT_EQ(group->TextCurrentLevel->text, "1");
    EXPECT_FALSE(group->GroupLast->activeSelf());
    EventDispatcher::TriggerEvent(Texts::EventOnLevelChanged, 12);
    EXPECT_EQ(group->TextCurrentLevel->text, "12");
    EXPECT_EQ(group->TextLastLevel->text, "11");
    EXPECT_EQ(group->TextNextLevel->text, "13");
    EXPECT_TRUE(group->GroupLast->activeSelf());
}
