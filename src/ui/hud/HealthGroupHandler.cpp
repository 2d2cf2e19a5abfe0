/*
 * Builds the row of hearts in Awake, then recolours it from health events by swapping sprites.
 * Start fills in the first state, so the hearts are right before a change is reported.
 */
#include "ui/hud/HealthGroupHandler.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "ui/flow/FlowPorts.h"

void HealthGroupHandler::Awake() {
    auto prefab = engine::Resources::LoadPrefab(ImgHeartPrefab);
    for (int i = 0; i < StaticDatas::MaxHealth; ++i) {
        // Without a prefab a bare object takes its place, and an Image is added where none is
        // found, so the row still gets MaxHealth entries.
        engine::GameObject* heart = prefab ? engine::Instantiate(*prefab, transform())
                                           : engine::GameObject::Create("Heart", transform());
        engine::Image* img = heart->GetComponent<engine::Image>();
        if (!img) img = heart->AddComponent<engine::Image>();
        heartImgs.emplace_back(img);
    }
    EventDispatcher::AddEventListener(Texts::EventOnHealthChanged, this,
                                      &HealthGroupHandler::OnHealthChanged);
}

void HealthGroupHandler::Start() {
    // Reads the current value because the event only tells of changes; with no gate health to
    // read, the hearts start full.
    OnHealthChanged(FlowPorts::Get().battle().GateHealth().value_or(StaticDatas::MaxHealth));
}

void HealthGroupHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnHealthChanged, this,
                                         &HealthGroupHandler::OnHealthChanged);
}

// Hearts fill from the left of the list: health 2 makes indexes 0 and 1 solid and the rest empty.
// Zero or less empties them all.
void HealthGroupHandler::OnHealthChanged(const int& health) {
    for (size_t i = 0; i < heartImgs.size(); ++i)
        if (engine::Image* img = heartImgs[i].get())
            img->SetSpritePath(static_cast<int>(i) < health ? HeartSolid : HeartEmpty);
}

void HealthGroupHandler::Reflect(engine::Reflector& r) {
    r.Field("ImgHeartPrefab", ImgHeartPrefab);
    r.Field("HeartSolid", HeartSolid);
    r.Field("HeartEmpty", HeartEmpty);
    r.Field("heartImgs", heartImgs);
}
