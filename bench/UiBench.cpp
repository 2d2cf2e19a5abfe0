// CPU cost of the UI on a 300-widget screen: the layout pass, filling the draw
// list, and routing a tap to the topmost target.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// The size goes into sizeDelta, so it is the real size only where both anchors coincide. With
// stretched anchors it is added to the anchored span, which is why View passes {0, 0} to fill its
// parent.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

// A shop-like screen: a scrolling list of 60 rows (row image, icon, label, price, button = 5 widgets
// each) and a grid of 0 extra; 300 widgets in all.
struct Screen300 {
    // Declared before ui, so it is destroyed after the UI system that was installed on it.
    Engine engine;
    std::unique_ptr<UiSystem> ui;
    // Raised by the Buy listeners, which capture this object's address, so a Screen300 must stay
    // where it was constructed.
    int clicks = 0;

    Screen300() {
        // The tap position in BM_UiRouteTap is worked out from this size; change both together.
        engine::Screen::SetSize(540, 960);
        ui = InstallUi(engine);
        ui->feedFromInput = false;
        auto* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<CanvasScaler>();
        auto* view = Rect(canvasGo->transform(), "View", {0, 0});
        view->anchorMin = {0, 0};
        view->anchorMax = {1, 1};
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        auto* content = Rect(view->transform(), "Content", {0, 6000});
        // Anchors and pivot on the view's top edge make the content hang downward, with row 0 at
        // the top. The rows fit its height of 6000: 60 of 90 plus 59 gaps of 8 make 5872.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->spacing = 8;
        list->childControlWidth = list->childForceExpandWidth = true;
        for (int i = 0; i < 60; ++i) AddRow(content->transform(), i);
        // Places the widgets before timing starts; BM_UiRouteTap depends on it because it turns
        // the layout refresher off.
        ui->Layout();
    }

    void AddRow(Transform* parent, int i) {
        auto* row = Rect(parent, "Row" + std::to_string(i), {500, 90});
        row->gameObject()->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 1};
        auto* icon = Rect(row->transform(), "Icon", {70, 70});
        icon->anchorMin = icon->anchorMax = {0, 0.5f};
        icon->setAnchoredPosition({45, 0});
        icon->gameObject()->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
        auto* label = Rect(row->transform(), "Label", {250, 40});
        label->gameObject()->AddComponent<Text>()->text =
            "Weapon <color=#FF8170FF>" + std::to_string(i) + "</color>";
        auto* price = Rect(row->transform(), "Price", {100, 40});
        price->anchorMin = price->anchorMax = {1, 0.5f};
        price->setAnchoredPosition({-160, 0});
        price->gameObject()->AddComponent<Text>()->text = std::to_string(i * 100);
        auto* btn = Rect(row->transform(), "Buy", {90, 60});
        // Covers 10 to 100 units in from the row's right edge, clear of the price at 110 to 210.
        btn->anchorMin = btn->anchorMax = {1, 0.5f};
        btn->setAnchoredPosition({-55, 0});
        btn->gameObject()->AddComponent<Image>();
        btn->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

void BM_UiLayout(benchmark::State& state) {
    Screen300 s;
    // Nothing changes between passes, so this times a repeated layout, not the first one.
    for (auto _ : state) s.ui->Layout();
}
BENCHMARK(BM_UiLayout);

void BM_UiFillDrawList(benchmark::State& state) {
    Screen300 s;
    UiDrawList list;
    for (auto _ : state) {
        // Without this the list would grow by a whole screen each iteration.
        list.Clear();
        s.ui->Fill(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_UiFillDrawList);

void BM_UiRouteTap(benchmark::State& state) {
    Screen300 s;
    auto& es = s.ui->eventSystem();
    es.SetLayoutRefresher(nullptr);  // measure routing alone; layout has its own benchmark
    // Centre of row 0's Buy button, with y counted upward: 55 in from the right and half a row
    // down from the top gives (485, 915).
    const Vector2 buy{540 - 55, 960 - 45};
    for (auto _ : state) {
        es.InjectPointer(EventSystem::PointerAction::Down, buy);
        es.InjectPointer(EventSystem::PointerAction::Up, buy);
    }
    // Taps that miss would still produce a timing, so a run without a single click is reported as
    // an error.
    if (s.clicks == 0) state.SkipWithError("the tap reached no button");
}
BENCHMARK(BM_UiRouteTap);

}  // namespace

BENCHMARK_MAIN();
