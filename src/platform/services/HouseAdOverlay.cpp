/*
 * Draws what HouseAdNetwork is showing: a full-screen advert with progress, countdown and close
 * button, and a banner. Awake builds all the widgets once, hidden; Update then copies the
 * network's state into them every frame. Taps go the other way, as Click and Close calls on the
 * shared network, and their effect shows at a later Update. The overlay itself decides only which
 * advert's text and colour to use.
 */
#include "platform/services/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// The current overlay, not owned: set by Awake and cleared by OnDestroy, so Ensure can build a new
// one after the old is destroyed.
HouseAdOverlay* g_overlay = nullptr;

struct Advert {
    const char* headline;
    Color color;
};

// Our own adverts: the game advertising its own features.
constexpr Advert kAdverts[] = {
    {"HOLD THE GATE\nSuper fire tears through a whole wave", {0.85f, 0.33f, 0.2f, 1.f}},
    {"NEW BATTLEFIELDS\nEighteen scenes to defend", {0.2f, 0.45f, 0.75f, 1.f}},
    {"COLLECT THEM ALL\nEvery collection pays diamonds", {0.35f, 0.62f, 0.3f, 1.f}},
};

RectTransform* PlaceRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                         Vector2 position) {
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetPlacement(anchorMin, anchorMax, size, position);
    return rect;
}

GameObject* Child(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    PlaceRect(go, anchorMin, anchorMax, size, position);
    return go;
}

Image* Fill(GameObject* go, Color color) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(GameObject* go, int size, Color color) {
    auto* text = go->AddComponent<Text>();
    text->font = "DejaVuSans-Bold";
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    // Text takes no taps, so a tap on a label reaches the button behind it.
    text->raycastTarget = false;
    // Each advert paints the screen its own colour: a dark rim keeps the white text readable on all.
    text->outlineColor = {0.f, 0.f, 0.f, 0.8f};
    text->outlineWidth = 3.f;
    return text;
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Ensure() {
    if (g_overlay != nullptr) return g_overlay;
    GameObject* go = GameObject::Create("HouseAdOverlay");
    go->DontDestroyOnLoad();
    return go->AddComponent<HouseAdOverlay>();
}

void HouseAdOverlay::Awake() {
    g_overlay = this;
    Build();
}

void HouseAdOverlay::OnDestroy() {
    // An older overlay destroyed late must not clear the pointer to a newer one.
    if (g_overlay == this) g_overlay = nullptr;
}

void HouseAdOverlay::Build() {
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080.f, 1920.f};
    scaler->matchWidthOrHeight = 0.f;
    PlaceRect(gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Transform* root = gameObject()->transform();

    screen_ = Child("AdScreen", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop_ = Fill(screen_, {0.08f, 0.08f, 0.1f, 1.f});
    // A tap anywhere on the advert is a click on it.
    screen_->AddComponent<Button>()->onClick.AddListener([] { HouseAdNetwork::Shared().Click(); });
    headline_ =
        Label(Child("AdHeadline", screen_->transform(), {0.05f, 0.45f}, {0.95f, 0.75f}, {0, 0}, {0, 0}), 72,
              Color::White());
    GameObject* track =
        Child("AdProgress", screen_->transform(), {0.1f, 0.3f}, {0.9f, 0.3f}, {0, 24}, {0, 0});
    Fill(track, {1.f, 1.f, 1.f, 0.25f});
    GameObject* bar = Child("AdProgressFill", track->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    progress_ = Fill(bar, {0.96f, 0.71f, 0.26f, 1.f});
    progress_->type = Image::Type::Filled;
    progress_->fillMethod = Image::FillMethod::Horizontal;
    // Like the labels, the bar lets taps through.
    progress_->raycastTarget = false;
    countdown_ =
        Label(Child("AdCountdown", screen_->transform(), {0.1f, 0.2f}, {0.9f, 0.27f}, {0, 0}, {0, 0}), 44,
              {1.f, 1.f, 1.f, 0.85f});

    // Placed by its centre from the top right corner: half of 200 by 120 leaves a margin of 48
    // units on both sides.
    closeButton_ = Child("AdCloseButton", screen_->transform(), {1, 1}, {1, 1}, {200, 120}, {-148, -108});
    Fill(closeButton_, {0.f, 0.f, 0.f, 0.6f});
    // Close checks for itself whether closing is allowed yet, so a tap that comes too early does
    // nothing.
    closeButton_->AddComponent<Button>()->onClick.AddListener([] { HouseAdNetwork::Shared().Close(); });
    closeLabel_ =
        Label(Child("Label", closeButton_->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), 44, Color::White());
    screen_->SetActive(false);

    // As wide as the screen and 150 high; the offset of 75 is half the height, which rests its
    // lower edge on the bottom.
    banner_ = Child("AdBanner", root, {0, 0}, {1, 0}, {0, 150}, {0, 75});
    Fill(banner_, {0.17f, 0.16f, 0.2f, 0.95f});
    Label(Child("Label", banner_->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), 40, {1.f, 0.78f, 0.24f, 1.f})
        ->text = "PELLMARK  -  defend the gate";
    banner_->SetActive(false);
}

void HouseAdOverlay::Update() {
    const HouseAdNetwork& network = HouseAdNetwork::Shared();
    // Compared first, so SetActive is called only on a change.
    if (banner_->activeSelf() != network.bannerVisible()) banner_->SetActive(network.bannerVisible());
    const bool showing = network.showing().has_value();
    if (showing != wasShowing_) {
        screen_->SetActive(showing);
        // Moves on once per show, when the screen comes up, and wraps around: with three adverts,
        // index 2 is followed by 0.
        if (showing) advertIndex_ = (advertIndex_ + 1) % static_cast<int>(std::size(kAdverts));
        wasShowing_ = showing;
    }
    if (showing) ShowAdvert(network);
}

void HouseAdOverlay::ShowAdvert(const HouseAdNetwork& network) {
    // Needs an advert on screen; Update calls this only when there is one.
    const HouseAdNetwork::Showing& show = *network.showing();
    const Advert& advert = kAdverts[advertIndex_];
    headline_->text = advert.headline;
    // The colour breathes so the advert looks alive.
    const float pulse = 0.85f + 0.15f * std::sin(show.elapsed * 3.f);
    // The factor swings between 0.7 and 1, so colours are only darkened and never exceed their own
    // value. One swing takes about 2.1 seconds, and it stops when the advert has finished, as
    // elapsed no longer grows.
    backdrop_->color = {advert.color.r * pulse, advert.color.g * pulse, advert.color.b * pulse, 1.f};
    // An advert of zero length shows a full bar instead of dividing by zero.
    progress_->fillAmount = show.length > 0.f ? show.elapsed / show.length : 1.f;
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
    const int left = static_cast<int>(std::ceil(network.SecondsLeft()));
    const bool rewarded = show.kind == HouseAdNetwork::AdKind::Rewarded;
    if (show.finished)
        countdown_->text = rewarded ? "Reward earned" : "";
    else
        countdown_->text = (rewarded ? "Reward in " : "Advert ends in ") + std::to_string(left) + " s";
    // Asked of the network every frame, so the button appears as soon as Close would be accepted.
    const bool canClose = network.CanClose();
    if (closeButton_->activeSelf() != canClose) closeButton_->SetActive(canClose);
    // "SKIP" marks the case where leaving gives up the reward; an interstitial always reads
    // "CLOSE".
    closeLabel_->text = rewarded && !show.finished ? "SKIP" : "CLOSE";
}

// Nothing to expose here: the advert's state belongs to the network, which has its own named root.
void HouseAdOverlay::Reflect(Reflector&) {}

}  // namespace engine
