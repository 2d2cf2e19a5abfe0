/*
 * Sets up and takes down the UI around each test and builds widgets in code. SetUp starts the
 * engine before the UI is installed into it, and TearDown goes the opposite way. Tests usually
 * make a canvas, hang rectangles or buttons under its transform, then run a layout or frames.
 */
#pragma once
// A fresh engine with the UI system, a 540x960 screen and helpers to build widgets.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input and Screen are static, so what an earlier test left in them, such as a resized
        // screen, must be reset here.
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        ui_ = engine::InstallUi(eng());
        ui_->feedFromInput = false;
    }
    void TearDown() override {
        // The engine was given a plain pointer while ui_ owns the object, so the system is taken
        // out of the engine before it is freed.
        eng().RemoveSystem(ui_.get());
        ui_.reset();
        EngineFixture::TearDown();
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0,
                               engine::Vector2 reference = {540, 960}, float match = 0.f) {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        auto* s = go->AddComponent<engine::CanvasScaler>();
        // With the default match of 0 the scale follows width, so on the starting 540 wide screen
        // one canvas unit is one pixel.
        s->referenceResolution = reference;
        s->matchWidthOrHeight = match;
        return c;
    }

    // A child rectangle with fixed anchors at `anchor`, size and anchored position.
    engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 pos = {0, 0}, engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // While both anchors are the same point, sizeDelta is simply the size. A test that spreads
        // them afterwards turns it into a difference from the parent's size, which is why some
        // pass zero or negative sizes.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return rt;
    }

    engine::Button* MakeButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 pos, int* clicks) {
        auto* rt = MakeRect(parent, name, size, pos);
        rt->gameObject()->AddComponent<engine::Image>();
        auto* b = rt->gameObject()->AddComponent<engine::Button>();
        // The listener keeps the pointer, so the counter must outlive any click on the button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Both events go straight to the event system at one point with no frame between them, so the
    // press and release cannot drift apart.
    void Tap(engine::Vector2 p) {
        ui_->eventSystem().InjectPointer(engine::EventSystem::PointerAction::Down, p);
        ui_->eventSystem().InjectPointer(engine::EventSystem::PointerAction::Up, p);
    }

    std::unique_ptr<engine::UiSystem> ui_;
};
