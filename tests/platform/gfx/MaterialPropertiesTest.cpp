/*
 * Checks a material's named parameters, first through the typed setters and getters and then
 * through JSON. Both tests read values back by name and compare the stored property set as a
 * whole.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/gfx/Material.h"

using namespace engine;

TEST(MaterialProperties, NamedParametersSetReadAndKeepTheirDefaults) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Silder"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Silder", 0.7f), 0.7f);
    m.SetFloat("_Silder", 0.25f);
    m.SetVector("_Center", {270, 480, 0, 1});
    m.SetFloat("_Silder", 0.5f);  // a second write replaces the first
    EXPECT_FLOAT_EQ(m.GetFloat("_Silder"), 0.5f);
    EXPECT_EQ(m.GetVector("_Center"), (Vector4{270, 480, 0, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Center"), 270.f) << "a float read of a vector is its x";
    EXPECT_EQ(m.properties().size(), 2u);
}

TEST(MaterialProperties, ReadFromAndWrittenToJson) {
    Material m;
    m.name = "Spotlight";
    m.ReadJson(nlohmann::json::parse(
        R"({"properties": {"_Center": [100, 200], "_Silder": 0.3, "_Bad": "wide", "_Long": [1,2,3,4,5],
            "_Mixed": [1, "x"]}})"));
    // Two array elements fill x and y, and the missing z and w become 0.
    EXPECT_EQ(m.GetVector("_Center"), (Vector4{100, 200, 0, 0}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Silder"), 0.3f);
    // Text, five elements and a mixed array are each skipped without harming the valid entries
    // beside them.
    for (const char* bad : {"_Bad", "_Long", "_Mixed"}) EXPECT_FALSE(m.HasProperty(bad)) << bad;

    Material copy;
    copy.ReadJson(m.ToJson());
    EXPECT_EQ(copy.properties(), m.properties());
}
