#include "progress/ProgressModule.h"

#include "common/GameHelper.h"
#include "data/StaticDatas.h"
#include "platform/services/Analytics.h"
#include "platform/services/HouseAdNetwork.h"
#include "progress/UserData.h"

void RegisterProgressModule() {
    UserData::RegisterNamedRoot();
    engine::HouseAdNetwork::RegisterNamedRoot();
    engine::Analytics::RegisterNamedRoot();
    // The configuration's switch, read at each request so a downloaded configuration applies.
    GameHelper::SetInterstitialSwitch([] { return StaticDatas::IsInsterstitial; });
}
