/*
 * Fills the engine's type registries with the game's own types, some directly and the rest through
 * one function per module. GameApp::Run calls it after the engine's components are registered and
 * before the data tables and the main scene load, so the types are known by the time that scene is
 * built.
 */
#include "app/GameModule.h"

#include "app/AdRequests.h"
#include "app/GameLoader.h"
#include "battle/BattleModule.h"
#include "battle/PhysicsModule.h"
#include "behaviours/AddForceTest.h"
#include "behaviours/BGMusic.h"
#include "behaviours/ChangeSortingLayerAndOrder.h"
#include "behaviours/DelayActive.h"
#include "behaviours/DestroySelf.h"
#include "behaviours/PlaySoundScript.h"
#include "behaviours/ScrollUV.h"
#include "behaviours/UIScaler.h"
#include "common/GameHelper.h"
#include "data/DataModule.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/PlayerModule.h"
#include "progress/ProgressModule.h"
#include "ui/MenuModule.h"

using engine::ComponentRegistry;

void RegisterGameComponents() {
    // The game's layers are named before any of its content loads.
    GameHelper::SetupLayers();
    ComponentRegistry::Register<GameLoader>();
    ComponentRegistry::Register<DelayActive>();
    ComponentRegistry::Register<ScrollUV>();
    ComponentRegistry::Register<ChangeSortingLayerAndOrder>();
    ComponentRegistry::Register<DestroySelf>();
    ComponentRegistry::Register<AddForceTest>();
    ComponentRegistry::Register<BGMusic>();
    ComponentRegistry::Register<UIScaler>();
    // State machine behaviours have a registry of their own, so a new one belongs here and not
    // among the components above.
    engine::StateMachineBehaviourRegistry::Register<PlaySoundScript>();
    RegisterDataModule();
    RegisterBattleModule();
    RegisterPhysicsModule();
    RegisterPlayerModule();
    RegisterProgressModule();
    AdRequests::RegisterNamedRoot();
    RegisterMenuModule();
}
