// GetComponent finds a final class by its identity and everything else by dynamic_cast; a final class
// that does not declare itself must not pass for the class it derives from.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Shape : public Component {
    PM_COMPONENT(Shape)
};
class Round final : public Shape {
    PM_COMPONENT(Round)
};
class Square final : public Shape {
    PM_COMPONENT(Square)
};
class Plain final : public Component {
    PM_COMPONENT(Plain)
};
// Final, but without a declaration of its own: it carries Shape's identity.
class Undeclared final : public Shape {};
}  // namespace

TEST_F(EngineFixture, GetComponentTellsFinalClassesApartAndFindsBasesThroughTheirSubclasses) {
    GameObject* go = GameObject::Create("Shapes");
    Square* square = go->AddComponent<Square>();
    Round* round = go->AddComponent<Round>();
    EXPECT_EQ(go->GetComponent<Round>(), round);
    EXPECT_EQ(go->GetComponent<Square>(), square);
    EXPECT_EQ(go->GetComponent<Shape>(), square);  // the first of its subclasses
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
    std::vector<Shape*> shapes;
    go->GetComponents<Shape>(shapes);
    EXPECT_EQ(shapes.size(), 2u);

    GameObject* other = GameObject::Create("Base");
    Shape* base = other->AddComponent<Shape>();
    EXPECT_EQ(other->GetComponent<Undeclared>(), nullptr);
    EXPECT_EQ(other->GetComponent<Shape>(), base);
    Undeclared* undeclared = other->AddComponent<Undeclared>();
    EXPECT_EQ(other->GetComponent<Undeclared>(), undeclared);
    Object::DestroyImmediate(round);
    EXPECT_EQ(go->GetComponent<Round>(), nullptr);
}
