/*
 * Forwards the begin-frame hook to the shared client's callback queue.
 */
#include "platform/net/NetSystem.h"

#include "platform/net/HttpClient.h"

namespace engine {

void NetSystem::OnBeginFrame() {
    HttpClient::Instance().Pump();
}

}  // namespace engine
