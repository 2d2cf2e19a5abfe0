/*
 * Prepares the user interface layer in three stages: component types go into the registry, the
 * flow's ports are filled, and the tutorial manager is joined to the saved game. The registered
 * types cover the flow, the battle display, the menus, the tutorial and small widgets. The ports
 * have a fixed order, because the first call resets them and the second adds to the result. The
 * tutorial manager is a single shared instance, reached directly here and not through the
 * registry.
 */
#include "ui/MenuModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "progress/UserData.h"
#include "ui/flow/ButtonAction.h"
#include "ui/flow/ChunkSlice.h"
#include "ui/flow/CollectionRewardMenu.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuPorts.h"
#include "ui/flow/MultiplicityEarningPanel.h"
#include "ui/flow/PointCollider.h"
#include "ui/flow/RecordShowHandler.h"
#include "ui/flow/SpinWheel.h"
#include "ui/flow/SpinWheelSimple.h"
#include "ui/hud/BattleHUDPanel.h"
#include "ui/hud/BtnSuperFireSlot.h"
#include "ui/hud/BtnTempWeaponSlot.h"
#include "ui/hud/BtnWeaponSlot.h"
#include "ui/hud/FireTouchArea.h"
#include "ui/hud/GroupEnemyRemainHandler.h"
#include "ui/hud/HealthGroupHandler.h"
#include "ui/hud/LevelGroupHandler.h"
#include "ui/hud/SlotButtonsGroup.h"
#include "ui/menus/CollectionBox.h"
#include "ui/menus/CollectionItem.h"
#include "ui/menus/CollectionMenu.h"
#include "ui/menus/CollectionRewardButton.h"
#include "ui/menus/CommentPanel.h"
#include "ui/menus/EarningHandler.h"
#include "ui/menus/GDPRMenu.h"
#include "ui/menus/GroupWeaponItem.h"
#include "ui/menus/GroupWeaponList.h"
#include "ui/menus/MessageBox.h"
#include "ui/menus/SceneItem.h"
#include "ui/menus/SceneMenu.h"
#include "ui/menus/SettingMenu.h"
#include "ui/menus/SuperFireItem.h"
#include "ui/menus/SuperFireMenu.h"
#include "ui/tutorial/Guide.h"
#include "ui/tutorial/GuideManager.h"
#include "ui/tutorial/GuidePanel.h"
#include "ui/tutorial/PassEvent.h"
#include "ui/tutorial/ProgressGuideConditions.h"
#include "ui/widgets/Celebration.h"
#include "ui/widgets/CenterOnChild_UGUI.h"
#include "ui/widgets/CounterRoll.h"
#include "ui/widgets/DiamondSpawner.h"
#include "ui/widgets/EasyDiamondMove.h"

void RegisterMenuModule() {
    // Scenes and prefabs ask for their components by name, so a new component needs its header
    // above and a line here before a layout can use it.
    engine::ComponentRegistry::Register<GameMenu>();
    engine::ComponentRegistry::Register<EasyDiamondMove>();
    engine::ComponentRegistry::Register<CounterRoll>();
    engine::ComponentRegistry::Register<Celebration>();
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
    // The callback behind this root looks for the live controller at each call and reflects
    // nothing when there is none, so it can be registered before a GameMenu exists.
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
    // This has to run before MenuPorts::Install, since it empties the ports first; in the opposite
    // order the tutorial's answers would be wiped and the flow could no longer learn that a step
    // is guiding.
    FlowPorts::InstallDefaults();
    MenuPorts::Install();
    // The tutorial runs on the saved game's step records.
    GuideManager& guide = GuideManager::Instance();
    // The manager gets the address of the saved dictionary and not its contents, so the dictionary
    // must stay in place for as long as the tutorial uses it.
    guide.BindProgress(&UserData::GuideInfoDic);
    // Also passed by address: the conditions are one shared object, which must outlive its use by
    // the manager.
    guide.SetConditions(&ProgressGuideConditions::Shared());
    GuideManager::RegisterNamedRoot();
}
