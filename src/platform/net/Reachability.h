#pragma once
#include <optional>
#include <span>
#include <string>

#include "platform/net/NetworkReachability.h"

namespace engine {

// The network reachability query. On the desktop, an interface that is up and
// running with an address counts: a mobile broadband one (wwan*, ppp*, rmnet*,
// ccmni*) as the carrier network, any other non-loopback one as the local network,
// which wins when both are up.
class Reachability {
public:
    struct Interface {
        std::string name;
        bool up = false;  // up and running
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    static NetworkReachability Current();
    // Makes Current() report this (tests, the ad simulation); none restores the real query.
    static void SetOverride(std::optional<NetworkReachability> value);
    static NetworkReachability Classify(std::span<const Interface> interfaces);
};

}  // namespace engine
