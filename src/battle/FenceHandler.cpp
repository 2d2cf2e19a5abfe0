/*
 * Ties the fence mode of the battle world to the life of this object. The timeout goes through the
 * exit event instead of a direct call, so every listening fence falls together.
 */
#include "battle/FenceHandler.h"

#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"

using namespace engine;

void FenceHandler::Awake() {
    EventDispatcher::AddEventListener(Texts::EventOnExitFence, this, &FenceHandler::OnExitFence);
}

void FenceHandler::OnDestroy() {
    // Must match the registration in Awake, or the dispatcher would keep a listener whose object
    // is gone.
    EventDispatcher::RemoveEventListener(Texts::EventOnExitFence, this, &FenceHandler::OnExitFence);
}

void FenceHandler::Start() {
    startTime = Time::time();
    if (GameWorld::Instance) GameWorld::Instance->EnterFence(Life);
}

void FenceHandler::Update() {
    if (isDead) return;
    if (Time::time() - startTime >= Life) EventDispatcher::TriggerEvent(Texts::EventOnExitFence);
}

void FenceHandler::OnExitFence() {
    if (GameWorld::Instance) GameWorld::Instance->IsFence = false;
    if (isDead) return;
    // Stops Update from sending the event again during the 0.3 seconds before the object goes.
    isDead = true;
    if (auto* animation = GetComponent<Animation>()) animation->Play("FenceDown");
    Object::Destroy(gameObject(), 0.3f);
}

void FenceHandler::Reflect(Reflector& r) {
    r.Field("Life", Life);
    r.Field("startTime", startTime);
    r.Field("isDead", isDead);
}
