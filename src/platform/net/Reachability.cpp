/*
 * Answers the reachability query from the system's interface list unless an override is set.
 * Current reads the override first, then takes a fresh list of interfaces and hands it to
 * Classify, which depends on its argument alone and so gives the same answer for a hand-made list.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <vector>

namespace engine {
namespace {

// -1 when there is no override, else the enum value.
std::atomic<int>& OverrideValue() {
    static std::atomic<int> value{-1};
    return value;
}

// Matches by prefix, so "ppp0" counts as carrier and "wlan0" does not. A name shorter than a
// prefix cannot match, because substr clamps the length.
bool IsCarrierName(std::string_view name) {
    constexpr std::array<std::string_view, 4> prefixes{"wwan", "ppp", "rmnet", "ccmni"};
    for (std::string_view prefix : prefixes) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// One entry per address; Classify does not mind the repeats.
std::vector<Reachability::Interface> SystemInterfaces() {
    std::vector<Reachability::Interface> found;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which Classify reports as NotReachable.
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // ifa_addr may be null for an interface without an address; AF_UNSPEC then leaves
        // hasAddress false.
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found.push_back({entry->ifa_name != nullptr ? entry->ifa_name : "",
                         (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0, (flags & IFF_LOOPBACK) != 0,
                         family == AF_INET || family == AF_INET6});
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

NetworkReachability Reachability::Current() {
    const int forced = OverrideValue().load();
    if (forced >= 0) return static_cast<NetworkReachability>(forced);
    const std::vector<Interface> interfaces = SystemInterfaces();
    return Classify(interfaces);
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    OverrideValue().store(value ? static_cast<int>(*value) : -1);
}

NetworkReachability Reachability::Classify(std::span<const Interface> interfaces) {
    bool carrier = false;
    for (const Interface& interface : interfaces) {
        if (!interface.up || interface.loopback || !interface.hasAddress) continue;
        if (!IsCarrierName(interface.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
