/*
 * Checks that the registry builds a Shape from a type's name, that a later registration under the
 * same name wins, and that an unknown name gives null.
 */
#include <gtest/gtest.h>

#include "platform/core/FactoryRegistry.h"

namespace {
struct Shape {
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};
struct Square : Shape {
    static constexpr std::string_view kTypeName = "Square";
    int corners() const override { return 4; }
};
}  // namespace

TEST(FactoryRegistry, CreatesByNameReplacesOnASecondRegistrationAndKnowsNoOthers) {
    engine::FactoryRegistry<Shape> shapes;
    shapes.Register<Square>();
    ASSERT_TRUE(shapes.Create("Square"));
    EXPECT_EQ(shapes.Create("Square")->corners(), 4);
    struct Triangle : Shape {
        int corners() const override { return 3; }
    };
    // Triangle has no kTypeName, so it goes in under an explicit name with a factory of its own.
    shapes.Register("Square", [] { return std::make_unique<Triangle>(); });
    EXPECT_EQ(shapes.Create("Square")->corners(), 3);
    EXPECT_EQ(shapes.Create("Circle"), nullptr);
    EXPECT_FALSE(shapes.Has("Circle"));
    EXPECT_EQ(shapes.Names(), std::vector<std::string>{"Square"});
}
