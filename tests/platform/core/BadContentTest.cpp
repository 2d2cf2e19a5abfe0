// Broken scenes and prefabs are refused or mended with a warning that names
// the file and the object, never a crash or a silently kept bad value.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/TempAssets.h"

using namespace engine;

namespace {
// A component with one number field, whose starting value of 7 shows when a bad value was not
// taken.
class Counter : public Component {
    PM_COMPONENT(Counter)
public:
    int count = 7;
    void Reflect(Reflector& r) override { r.Field("count", count); }
};

class BadContentTest : public EngineFixture {
protected:
    TempAssets assets{"bad-content"};
    // Keeps the last 64 log messages in memory so a test can search them.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // Taken when the fixture is constructed, before SetUp replaces the default logger, so TearDown
    // can put it back. Without that, later tests would go on logging into this sink.
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();

    void SetUp() override {
        EngineFixture::SetUp();
        // Content names components by type, so Counter must be known before a prefab that uses it
        // is built.
        ComponentRegistry::Register<Counter>();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("bad-content", sink));
    }
    void TearDown() override {
        spdlog::set_default_logger(previous);
        EngineFixture::TearDown();
    }
    // Joins the kept messages into one text, so a search need not know which message holds the
    // words.
    std::string Logs() const {
        std::string all;
        for (const auto& line : sink->last_formatted()) all += line;
        return all;
    }
};
}  // namespace

TEST_F(BadContentTest, ScenesOfTheWrongShapeAreRefusedWithTheirFile) {
    struct Case {
        const char* text;
        // What Build must return. A scene without a list is accepted as empty, while one bad node
        // makes the result false even though the good nodes are built.
        bool built;
        const char* message;
    };
    const Case cases[] = {
        {"[1, 2, 3]", false, "the top level must be an object with an \"objects\" list, got array"},
        {"\"Main\"", false, "got string"},
        {R"({"objects": 3})", false, "\"objects\" must be a list of object nodes"},
        {R"({"objects": [7, {"name": "Kept"}]})", false, "an object node must be a JSON object"},
        {R"({"name": "no objects"})", true, "no \"objects\" list; the scene is empty"},
    };
    for (const auto& c : cases) {
        // A new sink for each case, so a warning from an earlier one cannot satisfy this check.
        // The logger is replaced as well because it keeps its own pointer to the old sink.
        sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("bad-content", sink));
        assets.Write("Scenes/Broken.scene", c.text);
        EXPECT_EQ(SceneLoader::Build(eng().scene(), "Broken"), c.built) << c.text;
        EXPECT_NE(Logs().find("Broken.scene"), std::string::npos) << c.text << ": " << Logs();
        EXPECT_NE(Logs().find(c.message), std::string::npos) << c.text << ": " << Logs();
    }
    // Comes from the case that lists 7 beside a good node.
    EXPECT_TRUE(GameObject::Find("Kept")) << "the good node of a partly broken scene is still built";
}

TEST_F(BadContentTest, LayersOutOfRangeFallBackToDefaultWithAWarning) {
    struct Case {
        // Raw JSON that is pasted into the node, so a name carries its own quotes and a number
        // does not.
        const char* layer;
        int expected;
        bool warned;
    };
    // Valid layers are the whole numbers 0 to 31 or a known name. 31 and 32 test the upper edge,
    // -1 the lower one, and 2.5 a number that is not whole.
    const Case cases[] = {{"40", 0, true},   {"-1", 0, true},      {"32", 0, true},
                          {"31", 31, false}, {"\"UI\"", 5, false}, {"\"NoSuchLayer\"", 0, true},
                          {"2.5", 0, true}};
    for (const auto& c : cases) {
        sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("bad-content", sink));
        const auto node =
            nlohmann::json::parse(std::string(R"({"name": "Crate", "layer": )") + c.layer + "}");
        GameObject* go = BuildObject(node, nullptr, "Props/Crate");
        ASSERT_TRUE(go);
        EXPECT_EQ(go->layer(), c.expected) << c.layer;
        // The warning repeats the value as it was written, so the pasted text itself is searched
        // for, along with the source and the object's name.
        const bool warned =
            Logs().find("Props/Crate: 'Crate' has the layer " + std::string(c.layer)) != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.layer << ": " << Logs();
    }
}

TEST_F(BadContentTest, AWrongTypedFieldNamesThePrefabThatDeclaresIt) {
    // The bad value sits in a nested prefab while the outer object is fine, so the warning has to
    // name the inner file.
    assets.Write("Parts/Wheel.prefab",
                 R"({"name": "Wheel", "components": [{"type": "Counter", "count": "many"}]})");
    const auto outer = nlohmann::json::parse(
        R"({"name": "Cart", "components": [{"type": "Counter", "count": 3}], "children": [{"prefab": "Parts/Wheel"}]})");
    GameObject* cart = BuildObject(outer, nullptr, "Scenes/Main");
    ASSERT_TRUE(cart);
    // The good value in the outer object is still applied.
    EXPECT_EQ(cart->GetComponent<Counter>()->count, 3);
    EXPECT_EQ(cart->transform()->Find("Wheel")->gameObject()->GetComponent<Counter>()->count, 7)
        << "the bad value is not taken";
    const std::string logs = Logs();
    EXPECT_NE(logs.find("Wheel.prefab Counter: field 'count' keeps its value"), std::string::npos) << logs;
    // The file that merely includes the prefab must not be blamed.
    EXPECT_EQ(logs.find("Scenes/Main Counter"), std::string::npos) << logs;
}
