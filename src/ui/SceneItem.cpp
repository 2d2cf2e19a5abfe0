/*
 * Runs one entry of the scene list, from its locked or unlocked look to its purchase. Init decides
 * the look from the player's level and the owned scenes. A click either starts a purchase, which
 * finishes in CompletePurchase once the interstitial reports back, or passes the index to the
 * menu, which selects the scene or shakes. Ownership is kept in the live controller's
 * UnlockedSceneIds; the unlocked flag here is a copy taken by Init and set on purchase.
 */
#include "ui/SceneItem.h"

#include <algorithm>

#include "common/GameFlow.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/resources/Reflector.h"
#include "ui/FlowPorts.h"
#include "ui/GameMenu.h"
#include "ui/MenuAds.h"
#include "ui/ModelIcons.h"
#include "ui/SceneMenu.h"

namespace {
void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
}  // namespace

void SceneItem::Awake() {
    // The returned id is kept because OnDestroy needs it to take this same listener off the
    // button; the lambda holds a bare this, which must not outlive the item.
    if (auto* b = Btn.get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
}

void SceneItem::OnDestroy() {
    if (auto* b = Btn.get()) b->onClick.RemoveListener(listener_);
}

void SceneItem::Init(int index, const std::string& id, SceneMenu* menu) {
    Index = index;
    SceneId = id;
    Menu = menu;
    if (auto* icon = SceneIcon.get())
        ModelIcons::Apply(*icon, index == 0 ? "" : id,
                          index == 0 ? "UIAssets/scene_random" : "UIAssets/" + id,
                          ModelIcons::View::Overview);
    const GameFlow& flow = GameFlow::Current();
    if (index == 0) {
        UnlockInfo.reset();
        unlocked = true;
    } else {
        // The catalogue has no entry for random, hence the shift by one: item 3 reads entry 2. An
        // index past the end throws from at().
        UnlockInfo = GameDataManager::SceneBGUnlockInfoDatas.at(static_cast<std::size_t>(index - 1));
        unlocked = std::find(flow.UnlockedSceneIds.begin(), flow.UnlockedSceneIds.end(), id) !=
                   flow.UnlockedSceneIds.end();
    }
    Show(ImgUnlocked.get(), unlocked);
    Show(ImgLocked.get(), !unlocked);
    Show(ImgLockedFG.get(), !unlocked);
    Show(TextLevel.get(), !unlocked);
    Show(TextReachLevel.get(), !unlocked);
    Show(ImgGet.get(), !unlocked);
    if (unlocked || !UnlockInfo) return;
    const int level = flow.currentLevel;
    const int need = UnlockInfo->UnlockLevel;
    if (level < need) {
        // The filled part shrinks as the level rises: level 3 of 12 leaves 0.75.
        if (auto* fg = ImgLockedFG.get())
            fg->fillAmount = 1.f - static_cast<float>(level) / static_cast<float>(need);
        if (auto* t = TextLevel.get()) t->text = std::to_string(level) + "/" + std::to_string(need);
        if (auto* t = TextReachLevel.get()) t->text = "reach level " + std::to_string(need);
        Show(ImgGet.get(), false);
        return;
    }
    Show(ImgGet.get(), true);
    Show(ImgLockedFG.get(), false);
    Show(TextLevel.get(), false);
    Show(TextReachLevel.get(), false);
}

void SceneItem::OnClick() {
    Show(RedDot.get(), false);
    const GameFlow& flow = GameFlow::Current();
    if (!unlocked && UnlockInfo && flow.currentLevel >= UnlockInfo->UnlockLevel &&
        flow.Diamond >= UnlockInfo->UnlockDiamond) {
        MenuAds::Log(std::string(Texts::StatisticsEventBuyScene), {});
        // The item may be destroyed before the interstitial ends, so the callback holds a Ref and
        // does nothing if it no longer resolves.
        engine::Ref<SceneItem> self(this);
        MenuAds::Interstitial("VideoBuyScene", [self] {
            if (auto* item = self.get()) item->CompletePurchase();
        });
        return;
    }
    if (Menu != nullptr) Menu->OnSelectedItem(Index);
}

void SceneItem::CompletePurchase() {
    // A second completion stops here, so the scene is not charged twice.
    if (unlocked || !UnlockInfo) return;
    unlocked = true;
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    // The id must be in the list before OnSelectedItem below, which looks it up there and would
    // otherwise treat the scene as locked.
    menu->UnlockedSceneIds.push_back(SceneId);
    if (auto& sdk = FlowPorts::Get().SdkLog) sdk("LogBuy", {UnlockInfo->Id});
    menu->AddDiamond(-UnlockInfo->UnlockDiamond);
    Show(ImgGet.get(), false);
    menu->SetPlayerData();
    if (Menu != nullptr) Menu->OnSelectedItem(Index);
}

void SceneItem::SetSelected(bool on) {
    Show(ImgSelected.get(), on);
}

void SceneItem::Reflect(engine::Reflector& r) {
    r.Field("Index", Index);
    r.Field("SceneId", SceneId);
    r.Field("unlocked", unlocked);
    r.Field("Btn", Btn);
    r.Field("SceneIcon", SceneIcon);
    r.Field("ImgSelected", ImgSelected);
    r.Field("ImgUnlocked", ImgUnlocked);
    r.Field("ImgLocked", ImgLocked);
    r.Field("ImgLockedFG", ImgLockedFG);
    r.Field("ImgGet", ImgGet);
    r.Field("RedDot", RedDot);
    r.Field("TextLevel", TextLevel);
    r.Field("TextReachLevel", TextReachLevel);
    r.Method("OnClick", [this](const nlohmann::json&) {
        OnClick();
        return nlohmann::json();
    });
}
