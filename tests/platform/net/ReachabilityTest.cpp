/*
 * Checks how a list of network interfaces is reduced to one reachability answer, and how a forced
 * answer replaces it. The table feeds hand-made lists to Classify, so those cases don't depend on
 * the machine's own network. The override test goes through Current instead, and has to clear what
 * it forced.
 */
#include "platform/net/Reachability.h"

#include <vector>

#include <gtest/gtest.h>

using engine::NetworkReachability;
using engine::Reachability;

namespace {

using Interfaces = std::vector<Reachability::Interface>;

// The name also becomes the test's suffix, so it must be unique in the table and hold only
// characters googletest accepts in a test name.
struct ReachCase {
    const char* name;
    Interfaces interfaces;
    NetworkReachability expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name on failure instead
// of its raw bytes.
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class ReachabilityClassifyTest : public testing::TestWithParam<ReachCase> {};

TEST_P(ReachabilityClassifyTest, Classifies) {
    EXPECT_EQ(Reachability::Classify(GetParam().interfaces), GetParam().expected);
}

// The flags read as up, loopback, has an address: "EthernetDown" clears the first,
// "UpWithoutAddress" the third.
const Reachability::Interface kLoopback{"lo", true, true, true};
const Reachability::Interface kEthernet{"eth0", true, false, true};
const Reachability::Interface kWwan{"wwan0", true, false, true};

INSTANTIATE_TEST_SUITE_P(
    Interfaces, ReachabilityClassifyTest,
    testing::Values(
        ReachCase{"None", {}, NetworkReachability::NotReachable},
        ReachCase{"LoopbackOnly", {kLoopback}, NetworkReachability::NotReachable},
        ReachCase{
            "EthernetDown", {kLoopback, {"eth0", false, false, true}}, NetworkReachability::NotReachable},
        ReachCase{"UpWithoutAddress", {{"wlan0", true, false, false}}, NetworkReachability::NotReachable},
        ReachCase{"Ethernet", {kLoopback, kEthernet}, NetworkReachability::ViaLocalAreaNetwork},
        ReachCase{"MobileBroadband", {kLoopback, kWwan}, NetworkReachability::ViaCarrierDataNetwork},
        ReachCase{"LocalWinsOverCarrier", {kWwan, kEthernet}, NetworkReachability::ViaLocalAreaNetwork}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reachability, OverrideDecidesUntilCleared) {
    for (auto forced : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierDataNetwork,
                        NetworkReachability::ViaLocalAreaNetwork}) {
        Reachability::SetOverride(forced);
        EXPECT_EQ(Reachability::Current(), forced);
    }
    // Left set, the last forced value would go on answering Current after this test.
    Reachability::SetOverride(std::nullopt);
    // Without the override the answer comes from the machine: asking twice agrees.
    EXPECT_EQ(Reachability::Current(), Reachability::Current());
}

}  // namespace
