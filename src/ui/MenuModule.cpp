#include "ui/MenuModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "ui/BattleHUDPanel.h"
#include "ui/BtnSuperFireSlot.h"
#include "ui/BtnTempWeaponSlot.h"
#include "ui/BtnWeaponSlot.h"
#include "ui/ButtonAction.h"
#include "ui/ChunkSlice.h"
#include "ui/DiamondSpawner.h"
#include "ui/EasyDiamondMove.h"
#include "ui/FireTouchArea.h"
#include "ui/FlowPorts.h"
#include "ui/GameMenu.h"
#include "ui/GroupEnemyRemainHandler.h"
#include "ui/HealthGroupHandler.h"
#include "ui/LevelGroupHandler.h"
#include "ui/MessageBox.h"
#include "ui/PointCollider.h"
#include "ui/RecordShowHandler.h"
#include "ui/SlotButtonsGroup.h"
#include "ui/SpinWheel.h"

void RegisterMenuModule() {
    engine::ComponentRegistry::Register<GameMenu>();
    engine::ComponentRegistry::Register<EasyDiamondMove>();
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
    GameMenu::RegisterNamedRoot();
    engine::ComponentRegistry::Register<SpinWheel>();
    engine::ComponentRegistry::Register<ChunkSlice>();
    engine::ComponentRegistry::Register<PointCollider>();
    FlowPorts::InstallDefaults();
}
