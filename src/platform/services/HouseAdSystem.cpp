/*
 * At the start of a frame, passes the unscaled frame time to the shared network's Tick.
 */
#include "platform/services/HouseAdSystem.h"

#include "platform/core/Time.h"
#include "platform/services/HouseAdNetwork.h"

namespace engine {

void HouseAdSystem::OnBeginFrame() {
    HouseAdNetwork::Shared().Tick(Time::unscaledDeltaTime());
}

}  // namespace engine
