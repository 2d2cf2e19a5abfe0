/*
 * Drives bodies through triggers and onto solid colliders, and checks which contact messages
 * arrive, how often and with what data. Scenes come from the fixture's builders, and recorders or
 * positions are read once the fixed steps have run. One receiver destroys colliders from inside
 * its own callback, so message delivery has to cope with pairs that vanish under it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class CallbackTest : public PhysicsFixture {};

// Destroys whatever enters its trigger, at once, inside the callback.
class Shredder final : public Component {
    PM_COMPONENT(Shredder)
public:
    int eaten = 0;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        // The name is tested first because the cast below throws if the argument holds anything
        // but exactly a Collider*.
        if (name != "OnTriggerEnter") return false;
        Collider* other = std::any_cast<Collider*>(arg);
        // The other object is gone after this call, so nothing below may touch it; the counter
        // belongs to this component.
        Object::DestroyImmediate(other->gameObject());
        ++eaten;
        return true;
    }
};

TEST_F(CallbackTest, TriggerEnterAndExitOncePerPair) {
    // The volume spans y 1.5 to 2.5 and the ball starts at 4, so it begins outside and has to
    // cross both faces.
    GameObject* gate = Box("Gate", {0, 2, 0}, {4, 1, 4}, 0, true);
    auto* gateLog = gate->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {0, 4, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Steps(100);  // falls through the volume and on, never touching anything solid
    EXPECT_LT(ball->transform()->position().y, 0.f);
    EXPECT_EQ(gateLog->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(gateLog->Count("OnTriggerExit"), 1);
    EXPECT_EQ(ballLog->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("OnTriggerExit"), 1);
    ASSERT_FALSE(gateLog->entries.empty());
    // Each side is told about the opposite collider, and the entry comes first in the log, so
    // index 0 is the one to read.
    EXPECT_EQ(gateLog->entries[0].other, ball->GetComponent<Collider>());
    EXPECT_EQ(ballLog->entries[0].other, gate->GetComponent<Collider>());
    EXPECT_EQ(gateLog->Count("OnCollisionEnter"), 0);
}

TEST_F(CallbackTest, KinematicBodyEntersStaticTrigger) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* log = zone->AddComponent<ContactRecorder>();
    GameObject* mover = Ball("Mover", {5, 0, 0}, 0.25f);
    mover->GetComponent<Rigidbody>()->setIsKinematic(true);
    // These steps run while the mover is still at x 5, well outside the zone's edge at x 1, so the
    // jump to the centre counts as a fresh entry.
    Steps(2);
    mover->transform()->setPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(log->Count("OnTriggerEnter"), 1);
    mover->transform()->setPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(log->Count("OnTriggerExit"), 1);
    // A disabled trigger ends its pairs without an exit message.
    mover->transform()->setPosition({0, 0, 0});
    Steps(2);
    // The second visit gives a second enter while the exit count stays at 1, which is the baseline
    // for the disabled trigger below.
    EXPECT_EQ(log->Count("OnTriggerEnter"), 2);
    zone->GetComponent<Collider>()->setEnabled(false);
    Steps(2);
    EXPECT_EQ(log->Count("OnTriggerExit"), 1);
}

TEST_F(CallbackTest, LandingReportsContactPointsAndNormal) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {1, 1, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    // The ball's underside starts 0.75 above the ground's top at y 0; 60 steps are 1.2 s, enough
    // to land and settle.
    Steps(60);
    ASSERT_EQ(ballLog->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(groundLog->Count("OnCollisionEnter"), 1);
    const Collision& c = ballLog->entries[0].collision;
    // A collision is described from the receiver's side: collider is the other party, thisCollider
    // its own.
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(c.thisCollider, ball->GetComponent<Collider>());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.06f);  // an impact at speed sinks in a little
    EXPECT_NEAR(c.contacts[0].point.x, 1.f, 0.02f);
    EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
    EXPECT_GT(c.relativeVelocity.y, 1.f);      // the ground rushes up at the falling ball
    // The ground gets the same contact with the normal reversed.
    EXPECT_LT(groundLog->entries[0].collision.contacts[0].normal.y, -0.99f);
    EXPECT_EQ(ballLog->Count("OnCollisionExit"), 0);  // still lying there
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(CallbackTest, LayerMatrixLetsBodiesPassThrough) {
    Ground();  // layer 8
    GameObject* ghost = Ball("Ghost", {0, 1, 0}, 0.25f, 1, 14);
    GameObject* solid = Ball("Solid", {3, 1, 0}, 0.25f, 1, 0);
    // Set before the first step, so the ghost never touches the ground; the fixture resets the
    // layers afterwards.
    Layers::IgnoreLayerCollision(14, 8);
    Steps(50);
    EXPECT_LT(ghost->transform()->position().y, -0.5f);
    EXPECT_NEAR(solid->transform()->position().y, 0.25f, 0.02f);
    // Changing a lying body's layer at run time drops it through as well.
    solid->setLayer(14);
    Steps(50);
    EXPECT_LT(solid->transform()->position().y, -0.5f);
}

TEST_F(CallbackTest, BodyMessagesReachTheBodyObjectForChildColliders) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    (void)zone;
    auto* body = GameObject::Create("Body");
    body->transform()->setPosition({0, 3, 0});
    body->AddComponent<Rigidbody>();
    auto* bodyLog = body->AddComponent<ContactRecorder>();
    // The collider sits on a child with no Rigidbody of its own, so the message has to reach both
    // the child and the object that carries the body.
    auto* child = GameObject::Create("Part", body->transform());
    child->AddComponent<SphereCollider>()->setRadius(0.2f);
    auto* childLog = child->AddComponent<ContactRecorder>();
    Steps(40);
    EXPECT_EQ(childLog->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(bodyLog->Count("OnTriggerEnter"), 1);
}

TEST_F(CallbackTest, ReceiversMayDestroyCollidersInsideTheCallback) {
    GameObject* pit = Box("Pit", {0, 0, 0}, {4, 1, 4}, 0, true);
    auto* shredder = pit->AddComponent<Shredder>();
    for (int i = 0; i < 3; ++i) {
        // The balls sit at x -1, 0 and 1, far enough apart not to touch, and level, so they reach
        // the trigger together.
        GameObject* b = Ball("Ball" + std::to_string(i), {float(i) - 1, 1.5f, 0}, 0.2f);
        b->AddComponent<ContactRecorder>();
    }
    Steps(60);
    EXPECT_EQ(shredder->eaten, 3);
    Steps(5);  // stepping on after their pairs vanished mid-delivery is safe
}

}  // namespace
