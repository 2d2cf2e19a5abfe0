/*
 * Gives callers one network: the installed one, or the shared house network while the pointer is
 * null.
 */
#include "platform/services/AdNetwork.h"

#include "platform/services/HouseAdNetwork.h"

namespace engine {
namespace {
AdNetwork* g_installed = nullptr;
}

AdNetwork& AdNetwork::Instance() {
    return g_installed != nullptr ? *g_installed : HouseAdNetwork::Shared();
}

void AdNetwork::SetInstance(AdNetwork* network) {
    g_installed = network;
}

}  // namespace engine
