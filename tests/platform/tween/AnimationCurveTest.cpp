/*
 * Checks that a curve evaluates as cubic Hermite segments between keys sorted by time, and that
 * the same curve survives the trip through JSON and the asset loader. The tests build curves from
 * key lists, from single insertions, from parsed JSON and from files, then read them back through
 * Evaluate and keys().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"
#include "platform/tween/AnimationCurve.h"
#include "support/TempAssets.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsFollowTheTangents) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    // Flat tangents at 0 and 1 from 0 to 1: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Rising at slope 2 from (0, 0), arriving flat at (2, 1).
    const AnimationCurve kick({{0, 0, 0, 2}, {2, 1, 0, 0}});
    // A key is {time, value, inTangent, outTangent}. For kick at time 1, s is 0.5 in a segment 2
    // long: the tangent term is 0.125 * slope 2 * length 2 = 0.5 and the value term 0.5 * 1, so 1
    // in total. Without the length factor it would be 0.75.
    const Case cases[] = {
        {"linear midpoint", AnimationCurve::Linear(0, 10, 4, 30), 1, 15},
        {"smoothstep quarter", ease, 0.25f, 3 * 0.0625f - 2 * 0.015625f},
        {"smoothstep middle", ease, 0.5f, 0.5f},
        {"before the first key", ease, -3, 0},
        {"after the last key", ease, 7, 1},
        {"out-tangent scaled by the segment's length", kick, 1, 0.125f * 2 * 2 + 0.5f},
        {"on a key", AnimationCurve({{0, 0}, {1, 5}, {2, 1}}), 1, 5},
        {"no keys", AnimationCurve(), 0.5f, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;

    const float inf = std::numeric_limits<float>::infinity();
    // Fed into the Hermite sum, infinite tangents would give infinity or NaN, so such a segment
    // has to be a case of its own. The jump falls exactly on the right key's time.
    const AnimationCurve step({{0, 2, 0, inf}, {1, 8, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 2) << "an infinite tangent holds the left value";
    EXPECT_EQ(step.Evaluate(1), 8);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
    AnimationCurve c;
    c.AddKey({2, 20});
    c.AddKey({0, 0});
    // AddKey returns the sorted index: time 1 lands between 0 and 2.
    EXPECT_EQ(c.AddKey({1, 10}), 1u);
    c.AddKey({1, 11});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[1].value, 11);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[2].time, 2);
}

TEST(AnimationCurve, JsonFormsRoundTripAndBadKeysThrow) {
    const auto c = nlohmann::json::parse(
                       R"({"keys": [[1, 5, 0.5, null], {"time": 0, "value": 1, "outTangent": 2}, [2, 9]]})")
                       .get<AnimationCurve>();
    ASSERT_EQ(c.keys().size(), 3u);
    // The second key in the text has the earliest time, so it sorts first; its missing inTangent
    // reads as 0. The null of the other key becomes an infinite outTangent.
    EXPECT_EQ(c.keys()[0], (Keyframe{0, 1, 0, 2}));
    EXPECT_TRUE(std::isinf(c.keys()[1].outTangent));
    EXPECT_EQ(nlohmann::json(c).get<AnimationCurve>(), c);
    EXPECT_EQ(nlohmann::json::parse("[[0, 1], [1, 2]]").get<AnimationCurve>().Evaluate(1), 2)
        << "a bare key list";

    // These strings are valid JSON, so the throw comes from the conversion. 1e39 fits a double but
    // not a float.
    for (const char* bad : {R"({"keys": [[0]]})", R"({"keys": 3})", R"({"keys": [["a", 1]]})",
                            R"({"keys": [{"time": 1}]})", R"({"frames": []})", R"({"keys": [[1e39, 0]]})"})
        EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<AnimationCurve>()) << bad;
}

TEST(AnimationCurve, LoadsAsAnAssetAndRefusesABrokenOne) {
    const TempAssets assets("curves");
    assets.Write("Curves/Falloff.curve", R"({"keys": [[0, 1], [1, 0]]})");
    assets.Write("Curves/Broken.curve", R"({"keys": [[0]]})");
    const auto falloff = Resources::Load<AnimationCurve>("Curves/Falloff");
    ASSERT_TRUE(falloff);
    EXPECT_NEAR(falloff->Evaluate(0.5f), 0.5f, 1e-6f);
    // The loader turns the conversion's exception into an empty result.
    EXPECT_FALSE(Resources::Load<AnimationCurve>("Curves/Broken"));
}
