/*
 * Exercises the flying-icon effect through the event that the game raises for it. A spawn request
 * sent by EventDispatcher makes EasyDiamondMove create DiamondSpawner icons beneath its own
 * object, and these fly to the target and are destroyed there. The fixture supplies the tween
 * system, throwaway sprites and an icon prefab, and the tests then advance engine time and look at
 * which icons exist. Icon counts therefore depend on the moment of looking, so the waits are
 * chosen around departure gaps and flight times.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiModule.h"
#include "support/EngineFixture.h"
#include "support/TempAssets.h"
#include "ui/widgets/DiamondSpawner.h"
#include "ui/widgets/EasyDiamondMove.h"

using namespace engine;

namespace {
// The circle of radius 4 around (4, 4) just fills the 8 by 8 picture. Coin and diamond share this
// drawing, so the tests tell them apart by sprite path.
const char* kDot =
    R"({"width": 8, "height": 8, "shapes": [{"type": "circle", "center": [4, 4], "radius": 4}]})";
}

// With four equally likely counts, 400 draws practically cannot miss one, so the set comparison
// proves that both ends of the range are reachable.
TEST(EasyDiamondParameterTest, CountZeroBecomesEightToEleven) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const EasyDiamondParameter p({0, 0, 0}, {1, 1, 0}, DiamondSpawnerType::Coin, 0);
        ASSERT_GE(p.Count, 8);
        ASSERT_LE(p.Count, 11);
        seen.insert(p.Count);
    }
    EXPECT_EQ(seen, (std::set<int>{8, 9, 10, 11}));
    // A count other than zero is taken as given.
    EXPECT_EQ(EasyDiamondParameter({}, {}, DiamondSpawnerType::Diamond, 3).Count, 3);
}

class CurrencyEffectTest : public EngineFixture {
protected:
    // DiamondSpawner must be registered before the prefab is used, because the prefab's JSON
    // refers to its components by type name.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        ComponentRegistry::Register<DiamondSpawner>();
        tweens_ = TweenSystem::Install(eng());
        assets_ = std::make_unique<TempAssets>("diamonds");
        assets_->Write("UI/Coin.sprite", kDot);
        assets_->Write("UI/Diamond.sprite", kDot);
        assets_->Write("UIPrefab/Icon.prefab", R"({"name": "Icon", "components": [
            {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "Image"},
            {"type": "DiamondSpawner", "SpriteCoin": "UI/Coin", "SpriteDiamond": "UI/Diamond"}]})");
        mover_ = GameObject::Create("Effects")->AddComponent<EasyDiamondMove>();
        mover_->DiamondSpawnerPrefab = "UIPrefab/Icon";
        Frames(1);
    }
    // The tween system leaves the engine while tweens_ still owns it, so the pointer passed is
    // valid. The mover goes at once, taking the icons beneath it along, before the tween system is
    // freed.
    void TearDown() override {
        eng().RemoveSystem(tweens_.get());
        Object::DestroyImmediate(mover_->gameObject());
        tweens_.reset();
        assets_.reset();
        EngineFixture::TearDown();
    }
    // Finds icons by searching below the mover, so it relies on their being parented there. The
    // raw pointers are good only until an icon lands, hence the fresh call after time has passed.
    std::vector<DiamondSpawner*> Icons() const {
        std::vector<DiamondSpawner*> out;
        mover_->gameObject()->GetComponentsInChildren(out);
        return out;
    }

    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<TempAssets> assets_;
    EasyDiamondMove* mover_ = nullptr;
};

TEST_F(CurrencyEffectTest, IconsOfTheRequestedKindFlyToTheTargetAndVanish) {
    const Vector3 from{100, 200, 0}, to{400, 900, 0};
    EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                  EasyDiamondParameter(from, to, DiamondSpawnerType::Coin, 4));
    Frames(1);
    EXPECT_EQ(Icons().size(), 1u) << "icons leave 0.02 s apart";
    // Four icons 0.02 s apart need about 0.06 s to leave, so 0.1 s brings out the whole group.
    eng().RunSeconds(0.1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 4u);
    for (DiamondSpawner* icon : icons) {
        EXPECT_EQ(icon->shownType(), DiamondSpawnerType::Coin);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite()->path(), "UI/Coin");
        // The sideways hop is 50 to 100 units either way: from x = 100 it lands in 0 to 50 or 150
        // to 200.
        EXPECT_GE(std::abs(icon->positionTemp2.x - from.x), 50.f - 1e-3f);
        EXPECT_LE(std::abs(icon->positionTemp2.x - from.x), 100.f + 1e-3f);
        EXPECT_NEAR(icon->positionTemp2.y, from.y, 1e-3f) << "lands at its starting height";
    }
    // Just before the quickest possible arrival (0.2 + 0.2 + 0.2 + 0.6 s) every icon still flies.
    eng().RunSeconds(1.0);
    EXPECT_EQ(Icons().size(), 4u);
    // A Ref turns false once its object is destroyed, whereas the raw icon pointer would dangle.
    const Ref<GameObject> watched(icons.back()->gameObject());
    eng().RunSeconds(0.75);
    EXPECT_TRUE(Icons().empty()) << "every icon is gone after the longest flight";
    EXPECT_FALSE(watched);
}

TEST_F(CurrencyEffectTest, RequestsRunSideBySideWithTheirOwnKinds) {
    EventDispatcher::TriggerEvent(
        Texts::EventSpawnUIDiamonds,
        EasyDiamondParameter({0, 0, 0}, {10, 10, 0}, DiamondSpawnerType::Diamond, 0));
    EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                  EasyDiamondParameter({0, 0, 0}, {10, 10, 0}, DiamondSpawnerType::Coin, 3));
    // Even eleven icons have left after about 0.2 s, and none can arrive before 1.2 s, so 0.3 s
    // catches both groups complete.
    eng().RunSeconds(0.3);
    int coins = 0, diamonds = 0;
    for (DiamondSpawner* icon : Icons()) (icon->shownType() == DiamondSpawnerType::Coin ? coins : diamonds)++;
    EXPECT_EQ(coins, 3);
    EXPECT_GE(diamonds, 8);
    EXPECT_LE(diamonds, 11);
}

TEST_F(CurrencyEffectTest, IconReachesTheTargetPosition) {
    EventDispatcher::TriggerEvent(
        Texts::EventSpawnUIDiamonds,
        EasyDiamondParameter({0, 0, 0}, {300, 700, 0}, DiamondSpawnerType::Diamond, 1));
    Frames(1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    DiamondSpawner* icon = icons[0];
    const Ref<GameObject> ref(icon->gameObject());
    // The phase lengths differ between icons, so the arrival time is summed from this icon's own
    // values.
    const float arrival = icon->upTime + icon->downTime + icon->stayTime + icon->flyTime;
    eng().RunSeconds(arrival - 0.05);
    ASSERT_TRUE(ref);
    // The whole way is about 762 units, so being within 60 means that the flight is nearly over.
    EXPECT_LT(glm::distance(ref->transform()->position(), Vector3(300, 700, 0)), 60.f);
    eng().RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(CurrencyEffectTest, TheGamesIconTemplateShowsCoinsForCoinsAndDiamondsForDiamonds) {
    assets_.reset();  // the game's own content from here on
    mover_->DiamondSpawnerPrefab = "UIPrefab/DiamondSpawner";
    std::map<DiamondSpawnerType, std::set<std::string>> shown;
    for (DiamondSpawnerType kind : {DiamondSpawnerType::Coin, DiamondSpawnerType::Diamond}) {
        EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                      EasyDiamondParameter({0, 0, 0}, {10, 10, 0}, kind, 3));
        eng().RunSeconds(0.1);
        // Coins from the first pass are still in flight when the diamonds are inspected, so icons
        // of the other kind are filtered out.
        for (DiamondSpawner* icon : Icons())
            if (icon->shownType() == kind) shown[kind].insert(icon->GetComponent<Image>()->sprite()->path());
    }
    EXPECT_EQ(shown[DiamondSpawnerType::Coin], (std::set<std::string>{"UIPrefab/Sprites/Icons/Coin"}));
    EXPECT_EQ(shown[DiamondSpawnerType::Diamond], (std::set<std::string>{"UIPrefab/Sprites/Icons/Diamond"}));
}
