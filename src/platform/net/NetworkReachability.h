#pragma once

namespace engine {

// How the device can reach the network, as the phone platforms report it.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

}  // namespace engine
