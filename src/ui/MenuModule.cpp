/*
 * Wires the menus into the engine at start-up. It first registers the component types, so that
 * scene and prefab data can name them, then fills the flow's ports, and last connects the tutorial
 * to the saved progress and to the conditions it asks about. Scenes and prefabs that use these
 * types have to be loaded after it has run.
 */
#include "ui/MenuModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "progress/UserData.h"
#include "ui/BattleHUDPanel.h"
#include "ui/BtnSuperFireSlot.h"
#include "ui/BtnTempWeaponSlot.h"
#include "ui/BtnWeaponSlot.h"
#include "ui/ButtonAction.h"
#include "ui/CenterOnChild_UGUI.h"
#include "ui/ChunkSlice.h"
#include "ui/CollectionBox.h"
#include "ui/CollectionItem.h"
#include "ui/CollectionMenu.h"
#include "ui/CollectionRewardButton.h"
#include "ui/CollectionRewardMenu.h"
#include "ui/CommentPanel.h"
#include "ui/CounterRoll.h"
#include "ui/DiamondSpawner.h"
#include "ui/EarningHandler.h"
#include "ui/EasyDiamondMove.h"
#include "ui/FireTouchArea.h"
#include "ui/FlowPorts.h"
#include "ui/GDPRMenu.h"
#include "ui/GameMenu.h"
#include "ui/GroupEnemyRemainHandler.h"
#include "ui/GroupWeaponItem.h"
#include "ui/GroupWeaponList.h"
#include "ui/Guide.h"
#include "ui/GuideManager.h"
#include "ui/GuidePanel.h"
#include "ui/HealthGroupHandler.h"
#include "ui/LevelGroupHandler.h"
#include "ui/MenuPorts.h"
#include "ui/MessageBox.h"
#include "ui/MultiplicityEarningPanel.h"
#include "ui/PassEvent.h"
#include "ui/PointCollider.h"
#include "ui/ProgressGuideConditions.h"
#include "ui/RecordShowHandler.h"
#include "ui/SceneItem.h"
#include "ui/SceneMenu.h"
#include "ui/SettingMenu.h"
#include "ui/SlotButtonsGroup.h"
#include "ui/SpinWheel.h"
#include "ui/SpinWheelSimple.h"
#include "ui/SuperFireItem.h"
#include "ui/SuperFireMenu.h"

void RegisterMenuModule() {
    // A component type of the menus that a scene or prefab names needs its own line in this list,
    // as well as its include above. Plain helpers such as MenuAds, MenuPorts and
    // ProgressGuideConditions are called directly from code and have no entry.
    engine::ComponentRegistry::Register<GameMenu>();
    engine::ComponentRegistry::Register<EasyDiamondMove>();
    engine::ComponentRegistry::Register<CounterRoll>();
    engine::ComponentRegistry::Register<DiamondSpawner>();
    engine::ComponentRegistry::Register<ButtonAction>();
    engine::ComponentRegistry::Register<MessageBox>();
    engine::ComponentRegistry::Register<FireTouchArea>();
    engine::ComponentRegistry::Register<LevelGroupHandler>();
    engine::ComponentRegistry::Register<BattleHUDPanel>();
    engine::ComponentRegistry::Register<HealthGroupHandler>();
    engine::ComponentRegistry::Register<GroupEnemyRemainHandler>();
    engine::ComponentRegistry::Register<RecordShowHandler>();
    engine::ComponentRegistry::Register<SlotButtonsGroup>();
    engine::ComponentRegistry::Register<BtnWeaponSlot>();
    engine::ComponentRegistry::Register<BtnSuperFireSlot>();
    engine::ComponentRegistry::Register<BtnTempWeaponSlot>();
    // GameMenu is offered twice: as a type that prefabs can create, and here as a named root
    // through which its fields are reached.
    GameMenu::RegisterNamedRoot();
    engine::ComponentRegistry::Register<SpinWheel>();
    engine::ComponentRegistry::Register<SpinWheelSimple>();
    engine::ComponentRegistry::Register<ChunkSlice>();
    engine::ComponentRegistry::Register<PointCollider>();
    engine::ComponentRegistry::Register<GuidePanel>();
    engine::ComponentRegistry::Register<Guide>();
    engine::ComponentRegistry::Register<PassEvent>();
    engine::ComponentRegistry::Register<SettingMenu>();
    engine::ComponentRegistry::Register<CommentPanel>();
    engine::ComponentRegistry::Register<GDPRMenu>();
    engine::ComponentRegistry::Register<EarningHandler>();
    engine::ComponentRegistry::Register<MultiplicityEarningPanel>();
    engine::ComponentRegistry::Register<SuperFireItem>();
    engine::ComponentRegistry::Register<SuperFireMenu>();
    engine::ComponentRegistry::Register<SceneItem>();
    engine::ComponentRegistry::Register<SceneMenu>();
    engine::ComponentRegistry::Register<CollectionItem>();
    engine::ComponentRegistry::Register<CollectionRewardButton>();
    engine::ComponentRegistry::Register<CollectionBox>();
    engine::ComponentRegistry::Register<CollectionMenu>();
    engine::ComponentRegistry::Register<CollectionRewardMenu>();
    engine::ComponentRegistry::Register<GroupWeaponItem>();
    engine::ComponentRegistry::Register<GroupWeaponList>();
    engine::ComponentRegistry::Register<CenterOnChild_UGUI>();
    // The defaults go in before the menus' own ports. In the other order the reset described in
    // MenuPorts.h would wipe IsGuiding, GuideEvent and RegisterGuideTarget again. Ports filled
    // elsewhere, such as the ad players, must likewise be set after this call.
    FlowPorts::InstallDefaults();
    MenuPorts::Install();
    // The tutorial runs on the saved game's step records.
    GuideManager& guide = GuideManager::Instance();
    // The guide is handed the address of the dictionary, not a copy, so the object must stay where
    // it is for as long as the guide uses it; as a static member of UserData it does.
    guide.BindProgress(&UserData::GuideInfoDic);
    // This too is passed by address; Shared returns a function-local static, which lives until the
    // process ends.
    guide.SetConditions(&ProgressGuideConditions::Shared());
    GuideManager::RegisterNamedRoot();
}
