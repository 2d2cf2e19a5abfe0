/*
 * Answers questions about the current frame by looking up interface objects by name and by
 * projecting scene positions through the main camera. Named lookups go through ShownObject, so a
 * hidden object and a missing one give the same empty result. Label supplies the raw text that
 * PlainLabel strips and Number then parses. Nothing is kept between calls, so an answer holds only
 * for the moment it was asked and has to be asked again after the interface, the camera or the
 * actors move.
 */
#include "bot/BotEyes.h"

#include <spdlog/fmt/fmt.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "battle/PropBase.h"
#include "battle/PropHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CrossHairHandler.h"

using namespace engine;

namespace {
// Shown: active, and not faded out by the canvas groups above it (a panel is seen through its parts).
GameObject* ShownObject(std::string_view name) {
    GameObject* go = GameObject::Find(name);
    // An alpha equal to the threshold already counts as hidden. Callers get null for both a
    // missing and an invisible object, so they cannot tell the two apart.
    if (!go || !go->activeInHierarchy() || DrawnCheck::GroupAlpha(go) <= DrawnCheck::kMinAlpha)
        return nullptr;
    return go;
}

RectTransform* ShownRect(std::string_view name) {
    GameObject* go = ShownObject(name);
    return go ? RectTransform::Of(go) : nullptr;
}

// The depth test comes first because a point behind the camera can still project to coordinates
// inside the screen. The borders themselves count as on screen.
bool OnScreen(const Vector3& p) {
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) &&
           p.y <= static_cast<float>(Screen::height());
}

// Without a world or a gate the scene origin stands in, so distances are still finite but are
// measured from (0, 0, 0).
Vector3 GatePosition() {
    GameWorld* world = GameWorld::Instance;
    if (world && world->DefenseGate) return world->DefenseGate->transform()->position();
    return Vector3{0, 0, 0};
}
}  // namespace

// An object without a Button passes the interactable test and is judged only by whether it is
// drawn. The point returned is the one DrawnCheck worked out, not the centre of the full rectangle
// as in Place.
std::optional<Vector2> BotEyes::Control(std::string_view name) {
    GameObject* go = ShownObject(name);
    if (!go) return std::nullopt;
    if (auto* button = go->GetComponent<Button>(); button && !button->IsInteractable()) return std::nullopt;
    const DrawnCheck seen = DrawnCheck::Of(go);
    if (!seen.drawn) return std::nullopt;
    return seen.centre;
}

// This skips the button and DrawnCheck tests on purpose: the shopper needs the position of row
// items scrolled out of view to know which way to drag. A result here therefore does not mean that
// the object can be pressed.
std::optional<Vector2> BotEyes::Place(std::string_view name) {
    RectTransform* rect = ShownRect(name);
    if (!rect) return std::nullopt;
    return rect->WorldRect().center();
}

std::optional<Rect> BotEyes::Area(std::string_view name) {
    RectTransform* rect = ShownRect(name);
    if (!rect) return std::nullopt;
    return rect->WorldRect();
}

// An object that is shown but carries no Image also reads as 0, the same as an empty bar.
float BotEyes::Fill(std::string_view name) {
    GameObject* go = ShownObject(name);
    const Image* image = go ? go->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount : 0.f;
}

std::string BotEyes::Label(std::string_view name) {
    RectTransform* rect = ShownRect(name);
    if (!rect) return {};
    if (auto* text = rect->gameObject()->GetComponentInChildren<Text>()) return text->text;
    return {};
}

// Drops everything from a '<' up to the next '>', so "<color=#3AD6E6>50</color>" becomes "50". A
// '<' that is never closed swallows the rest of the text.
std::string BotEyes::PlainLabel(std::string_view name) {
    const std::string raw = Label(name);
    std::string out;
    bool inTag = false;
    for (char c : raw) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

// Works on the plain label because digits inside a tag would be taken first: the raw
// "<color=#3AD6E6>50" would give 3 instead of 50. A minus sign is not read, so results are never
// negative.
double BotEyes::Number(std::string_view name) {
    const std::string text = PlainLabel(name);
    std::string digits;
    for (char c : text) {
        // A dot counts only after a digit, so "LV.3" gives 3 and "0.95" stays whole. Commas inside
        // a number are skipped, and the first other character ends it: "1,200 / 5" gives 1200.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && !digits.empty()))
            digits += c;
        else if (c == ',' && !digits.empty())
            continue;
        else if (!digits.empty())
            break;
    }
    return digits.empty() ? 0.0 : std::strtod(digits.c_str(), nullptr);
}

// Searches the raw label, since PlainLabel would have removed the tag. The tag is compared without
// its closing '>' and without regard to case, so a colour written with further digits after the
// given ones matches too.
bool BotEyes::LabelColoured(std::string_view name, std::string_view colour) {
    const std::string raw = Label(name);
    const std::string tag = "<color=" + std::string(colour);
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(raw).find(lower(tag)) != std::string::npos;
}

std::vector<std::string> BotEyes::ShownChildren(std::string_view name) {
    std::vector<std::string> out;
    GameObject* go = ShownObject(name);
    if (!go) return out;
    // Each child is tested for its own group alpha as well, because a child can be faded out while
    // its parent is visible.
    for (Transform* kid : go->transform()->children())
        if (kid->gameObject()->activeInHierarchy() &&
            DrawnCheck::GroupAlpha(kid->gameObject()) > DrawnCheck::kMinAlpha)
            out.push_back(kid->gameObject()->name());
    return out;
}

// Only the active flag is tested here, so panels faded out by a canvas group are listed too.
// Entries have the form "parent/child " with a trailing space.
std::string BotEyes::ShownPanels() {
    std::string out;
    GameObject* root = GameObject::Find("GameMenu");
    if (!root) return out;
    for (Transform* a : root->transform()->children()) {
        if (!a->gameObject()->activeInHierarchy()) continue;
        for (Transform* b : a->children())
            if (b->gameObject()->activeInHierarchy())
                out += a->gameObject()->name() + "/" + b->gameObject()->name() + " ";
    }
    return out;
}

bool BotEyes::Shown(std::string_view name) {
    return ShownObject(name) != nullptr;
}

// Clears the list first, while Pickups appends to it; to have both in one list, call this one
// before Pickups.
void BotEyes::Targets(std::vector<BotTarget>& out) {
    out.clear();
    GameWorld* world = GameWorld::Instance;
    Camera* camera = Camera::main();
    if (!world || !camera) return;
    const Vector3 gate = GatePosition();
    for (const auto& [id, ref] : world->currentEnemies) {
        Actor* actor = ref.get();
        if (!actor || !actor->IsAliving() || !actor->gameObject()->activeInHierarchy()) continue;
        // Aims at the hips when the actor has them, since the actor's own transform is used below
        // as its feet.
        Transform* aimAt = actor->HipsTransform ? actor->HipsTransform.get() : actor->transform();
        const Vector3 world3 = aimAt->position();
        const Vector3 screen = camera->WorldToScreenPoint(world3);
        if (!OnScreen(screen)) continue;
        const Vector3 feet = actor->transform()->position();
        // Height is left out, so the distance is measured along the ground: 3 across and 4 deep
        // gives 5 whatever the slope.
        const float dx = feet.x - gate.x, dz = feet.z - gate.z;
        BotTarget& t = out.emplace_back();
        t.id = id;
        t.screen = Vector2{screen.x, screen.y};
        t.distanceToGate = std::sqrt(dx * dx + dz * dz);
        t.isBoss = actor->IsBoss();
        // The head is projected separately because it can be off screen while the hips are on it.
        // The head position is filled in even then, so check hasHead before using it.
        if (Transform* head = actor->HeadMeshTransform.get()) {
            const Vector3 at = camera->WorldToScreenPoint(head->position());
            t.hasHead = OnScreen(at) && head->gameObject()->activeInHierarchy();
            t.head = Vector2{at.x, at.y};
        }
    }
}

std::string BotEyes::DescribeField() {
    std::string out;
    GameWorld* world = GameWorld::Instance;
    Camera* camera = Camera::main();
    if (!world) return out;
    // Unlike Targets, this keeps enemies that are inactive or out of view and marks them, so the
    // log can show why the bot has nothing to shoot at. With no camera every enemy is marked off
    // screen.
    for (const auto& [id, ref] : world->currentEnemies) {
        Actor* actor = ref.get();
        if (!actor || !actor->IsAliving()) continue;
        const Vector3 p = actor->transform()->position();
        const bool seen = camera && OnScreen(camera->WorldToScreenPoint(p));
        out += fmt::format("{} {} at ({:.1f}, {:.1f}, {:.1f}){}{}; ", actor->gameObject()->name(),
                           ActorStateName(actor->state), p.x, p.y, p.z, seen ? "" : " off screen",
                           actor->gameObject()->activeInHierarchy() ? "" : " hidden");
    }
    return out.empty() ? "no living enemy" : out;
}

// Walks the scene's root objects instead of a world list, and returns without touching the output
// when the camera, engine or world is missing. Ids are made negative from the instance id: 1234567
// keeps its last six digits, 234567, and becomes -234568.
void BotEyes::Pickups(std::vector<BotTarget>& out) {
    Camera* camera = Camera::main();
    Engine* eng = Engine::Current();
    if (!camera || !eng || !GameWorld::Instance) return;
    const Vector3 gate = GatePosition();
    std::vector<GameObject*> roots;
    eng->scene().GetRootObjects(roots);
    std::vector<PropBase*> props;
    for (GameObject* root : roots) {
        // The interface is the largest tree and holds no pickups.
        if (root->activeInHierarchy() && root->name() != "GameMenu") root->GetComponentsInChildren(props);
    }
    for (PropBase* prop : props) {
        if (!prop->gameObject()->activeInHierarchy()) continue;
        // A pickup whose isRewarding flag is set is passed over, so the bot does not spend shots
        // on it. Other kinds of PropBase have no such flag and are kept.
        if (auto* pickup = dynamic_cast<PropHandler*>(prop); pickup && pickup->isRewarding) continue;
        const Vector3 at = prop->transform()->position();
        const Vector3 screen = camera->WorldToScreenPoint(at);
        if (!OnScreen(screen)) continue;
        const float dx = at.x - gate.x, dz = at.z - gate.z;
        // Ids of their own, apart from the enemies' small numbers.
        const int id = -1 - static_cast<int>(prop->gameObject()->GetInstanceID() % 1000000);
        BotTarget& t = out.emplace_back();
        t.id = id;
        t.screen = Vector2{screen.x, screen.y};
        t.distanceToGate = std::sqrt(dx * dx + dz * dz);
        t.isPickup = true;
        t.world = at;
    }
}

std::optional<Vector2> BotEyes::ScreenPoint(const Vector3& world) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    if (!OnScreen(screen)) return std::nullopt;
    return Vector2{screen.x, screen.y};
}

Vector2 BotEyes::Crosshair() {
    if (CrossHairHandler* cross = CrossHairHandler::Shown())
        if (auto* rect = cross->gameObject()->GetComponent<RectTransform>())
            return rect->WorldRect().center();
    return Vector2{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}
