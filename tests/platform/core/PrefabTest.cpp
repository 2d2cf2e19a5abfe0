/*
 * Follows data from JSON text to live objects and back. Prefab::Parse reads the text, Instantiate
 * builds the object tree, and DumpObject turns a tree into JSON that BuildObject accepts again. A
 * component's Reflect names its fields once for both directions. Component types and layer names
 * have to be registered before a prefab that mentions them is built, which the fixture does.
 * NamedRoots uses the same Reflector for plain variables.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"

#include "platform/core/Reflector.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
enum class Mood { Calm, Angry };
NLOHMANN_JSON_SERIALIZE_ENUM(Mood, {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}})

class Walker : public Component {
    PM_COMPONENT(Walker)
public:
    float speed = 1;
    int hp = 10;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset{0, 0, 0};
    Color tint;
    // References are written as paths from the object that holds the component: "Body/Head" means
    // an object, and "Body:Walker" the Walker on Body.
    Ref<GameObject> head;
    Ref<Walker> buddy;
    std::vector<Ref<GameObject>> feet;
    // The strings are the JSON keys for reading and for dumping, so renaming one breaks prefabs
    // that use the old key. A key missing from the JSON leaves the member at its default.
    void Reflect(Reflector& r) override {
        r.Field("speed", speed);
        r.Field("hp", hp);
        r.Field("label", label);
        r.Field("mood", mood);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("head", head);
        r.Field("buddy", buddy);
        r.Field("feet", feet);
    }
};

// The root's references point at its own children, so they can be resolved only once those exist.
// Body's Walker sets hp alone and keeps the other defaults.
const char* kPrefab = R"({
  "name": "Zombie", "tag": "Enemy", "layer": "Enemy",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
  "components": [{"type": "Walker", "speed": 2.5, "hp": 40, "label": "z", "mood": "Angry",
                  "offset": [0, 1, 0], "tint": "#FF8170FF", "head": "Body/Head", "buddy": "Body:Walker",
                  "feet": ["Body/FootL", "Body/FootR"]}],
  "children": [{"name": "Body", "components": [{"type": "Walker", "hp": 5}],
                "children": [{"name": "Head", "active": false}, {"name": "FootL"}, {"name": "FootR"}]}]
})";

// A component whose own field is called "type" must not lose its type name in a dump.
class Clashing : public Component {
    PM_COMPONENT(Clashing)
public:
    std::string kind = "Sliced";
    void Reflect(Reflector& r) override { r.Field("type", kind); }
};

class PrefabTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clashing needs no registration: it is added by its C++ type and only dumped, never built
        // from JSON.
        ComponentRegistry::Register<Walker>();
        Layers::SetName(10, "Enemy");
    }
    void TearDown() override {
        // Layer names are set through static calls and would otherwise carry over into other
        // tests.
        Layers::Reset();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(PrefabTest, InstantiateFillsFieldsAndReferences) {
    auto prefab = Prefab::Parse(kPrefab, "test");
    GameObject* z = Instantiate(*prefab);
    ASSERT_NE(z, nullptr);
    auto* w = z->GetComponent<Walker>();
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->mood, Mood::Angry);
    // The text gives red, green, blue, alpha as hex pairs: 0x81 is 129, so green is 129 / 255,
    // about 0.506.
    EXPECT_EQ(w->tint, Color(1.f, 0x81 / 255.f, 0x70 / 255.f, 1.f));
    EXPECT_EQ(w->head.get(), z->transform()->Find("Body/Head")->gameObject());
    EXPECT_FALSE(w->head->activeSelf());
    // The hp of 5 shows that buddy is Body's Walker and not the root's own, which has 40.
    EXPECT_EQ(w->buddy->hp, 5);
    ASSERT_EQ(w->feet.size(), 2u);
    EXPECT_EQ(w->feet[1]->name(), "FootR");
    EXPECT_EQ(z->tag(), "Enemy");
    EXPECT_EQ(z->layer(), 10);
    // A turn of 90 degrees about Y takes forward from +Z to +X.
    EXPECT_NEAR(z->transform()->forward().x, 1.f, 1e-5f);
}

TEST_F(PrefabTest, DumpRoundTrip) {
    GameObject* z = Instantiate(*Prefab::Parse(kPrefab, "test"));
    const nlohmann::json first = DumpObject(*z);
    EXPECT_EQ(first["components"][0]["head"], "Body/Head");
    EXPECT_EQ(first["components"][0]["mood"], "Angry");
    GameObject* copy = BuildObject(first, nullptr, "dump");
    EXPECT_EQ(DumpObject(*copy), first);
    // Both trees use the same names, so equal paths do not tell which Head is meant; comparing
    // pointers does.
    EXPECT_EQ(copy->GetComponent<Walker>()->head.get(), copy->transform()->Find("Body/Head")->gameObject())
        << "references point inside the copy";
}

TEST_F(PrefabTest, BadInputIsReportedNotFatal) {
    EXPECT_THROW(
        {
            try {
                Prefab::Parse("{\"name\": \"x\",, }", "Props/Broken");
            } catch (const std::runtime_error& e) {
                // The message is checked inside the catch, and the rethrow then lets EXPECT_THROW
                // see the exception type.
                EXPECT_NE(std::string(e.what()).find("Props/Broken"), std::string::npos);
                // The second comma is the 14th character of the text, counted from one.
                EXPECT_NE(std::string(e.what()).find("byte 14"), std::string::npos) << e.what();
                throw;
            }
        },
        std::runtime_error);
    // A wrong field type keeps the default; an unknown component type is skipped.
    auto p = Prefab::Parse(
        R"({"name": "x", "components": [{"type": "Walker", "hp": "many"}, {"type": "NoSuchThing"}]})", "t");
    GameObject* go = Instantiate(*p);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Walker>()->hp, 10);
    EXPECT_EQ(Resources::LoadPrefab("No/Such/Prefab"), nullptr);
    EXPECT_FALSE(Resources::LoadText("No/Such/Text").has_value());
}

TEST_F(PrefabTest, NamedRootsReadAndWriteFields) {
    // Statics can be used in the registered callback without a capture and outlive it.
    static int coin = 5;
    static std::string state = "Ready";
    NamedRoots::Register("Menu", [](Reflector& r) {
        r.Field("Coin", coin);
        r.Field("state", state);
    });
    EXPECT_EQ((*NamedRoots::Dump("Menu"))["Coin"], 5);
    // Only Coin is given, so state must keep its value.
    EXPECT_TRUE(NamedRoots::Apply("Menu", {{"Coin", 500}}));
    EXPECT_EQ(coin, 500);
    EXPECT_EQ(state, "Ready");
    EXPECT_FALSE(NamedRoots::Dump("Nope").has_value());
    NamedRoots::Unregister("Menu");
}

TEST_F(PrefabTest, DumpKeepsTheComponentTypeName) {
    GameObject* go = GameObject::Create("X");
    go->AddComponent<Clashing>();
    EXPECT_EQ(DumpObject(*go)["components"][0]["type"], "Clashing");
}
