/*
 * Walks agents over a baked floor and checks where they end up, how they turn and what they
 * report. Most tests bake first, set a destination and then step frames until the path is gone or
 * the frame limit is reached. Others disturb the walk by disabling the agent, stopping time,
 * moving its transform or baking again. Positions are compared with tolerances, except where an
 * agent must not move at all.
 */
#include "NavFixture.h"
#include "platform/navigation/NavMesh.h"
#include "platform/resources/Prefab.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
// Height is left out, so a small vertical offset from the floor cannot fail a check on arrival.
float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

TEST_F(NavFixture, AgentWalksAroundAnObstacleAndStopsAtTheDestination) {
    BakeFloor();
    auto* blockGo = GameObject::Create("Block");
    auto* block = blockGo->AddComponent<NavMeshObstacle>();
    block->shape = NavMeshObstacleShape::Box;
    block->size = {2, 2, 2};
    auto* agent = AddAgent({0.1f, 0, -6});
    const Vector3 goal{0, 0, 6};
    // The straight line from z = -6 to z = 6 passes through the block at the origin, so only a
    // detour reaches the goal.
    ASSERT_TRUE(agent->SetDestination(goal));

    float closest = 1e9f;
    // At most 900 frames, or 15 seconds. The distance is sampled after each frame, since the end
    // position alone would not show a walk through the block.
    for (int i = 0; i < 60 * 15 && (agent->hasPath() || agent->pathPending()); ++i) {
        Frames(1);
        closest = std::min(closest, Horizontal(agent->transform()->position(), Vec3::zero));
    }
    const Vector3 arrived = agent->transform()->position();
    EXPECT_LT(Horizontal(arrived, goal), 0.5f);
    // It went around: never closer to the block's centre than the block's half width.
    EXPECT_GT(closest, 1.0f);
    EXPECT_FALSE(agent->hasPath());
    // Without a path the remaining distance is exactly 0, not the small gap left to the goal.
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    // And it stays stopped.
    Frames(60);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), arrived), 0.05f);
    EXPECT_LT(Vec3::Magnitude(agent->velocity()), 0.01f);
}

TEST_F(NavFixture, AgentFacesWhereItWalksAndReportsRemainingDistance) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    // A quarter turn at 120 degrees per second takes 0.75 s.
    Frames(30);
    // The agent starts facing +z and must turn 90 degrees to +x. After 30 frames, or 0.5 s, it has
    // turned 120 * 0.5 = 60 degrees.
    EXPECT_NEAR(Vec3::Angle(agent->transform()->forward(), Vec3::forward), 60.f, 1.f);
    Frames(30);
    EXPECT_GT(Vec3::Dot(agent->transform()->forward(), Vec3::right), 0.99f);
    // The path is a straight line along x, so what remains is simply 5 minus the current x.
    EXPECT_NEAR(agent->remainingDistance(), 5.f - agent->transform()->position().x, 0.1f);
    EXPECT_NEAR(agent->velocity().x, agent->speed, 0.1f);
    // Dumps show the walk to scripts.
    const auto dump = DumpComponent(*agent, agent->gameObject());
    EXPECT_EQ(dump["hasPath"], true);
    EXPECT_NEAR(dump["remainingDistance"].get<float>(), agent->remainingDistance(), 1e-3f);
}

TEST_F(NavFixture, StoppingDistanceEndsTheWalkEarly) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->stoppingDistance = 2.f;
    agent->SetDestination({5, 0, 0});
    WalkUntilStopped(agent, 10);
    const float x = agent->transform()->position().x;
    // The goal is at x = 5 and the stopping distance is 2, so the agent should halt near x = 3.
    EXPECT_GT(x, 2.5f);
    EXPECT_LT(x, 3.2f);
}

TEST_F(NavFixture, DisabledAgentStandsStillAndResumesWhereItStands) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    Frames(30);
    agent->setEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    const Vector3 held = agent->transform()->position();
    Frames(30);
    // Exact equality is meant: a disabled agent's transform must not be written with even a
    // slightly different position.
    EXPECT_EQ(agent->transform()->position(), held);

    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), held), 0.05f);
    // The destination is given again, so this test does not rely on the old path surviving the
    // disabled time.
    agent->SetDestination({5, 0, 0});
    WalkUntilStopped(agent, 10);
    EXPECT_LT(Horizontal(agent->transform()->position(), {5, 0, 0}), 0.5f);
}

TEST_F(NavFixture, ArrivedAgentBecomesAnObstacleForTheNext) {
    // The enemy pattern: on arrival the agent switches off and its obstacle on.
    BakeFloor();
    auto* first = AddAgent({0, 0, -6});
    auto* firstObstacle = first->gameObject()->AddComponent<NavMeshObstacle>();
    firstObstacle->radius = 0.8f;
    // The obstacle stays off during the walk, so the object is not an agent and an obstacle at
    // once.
    firstObstacle->setEnabled(false);
    first->SetDestination({0, 0, 0});
    WalkUntilStopped(first, 10);
    // The agent goes off before the obstacle comes on, which keeps the two roles from overlapping.
    first->setEnabled(false);
    firstObstacle->setEnabled(true);
    EXPECT_TRUE(firstObstacle->inCrowd());
    const Vector3 parked = first->transform()->position();

    auto* second = AddAgent({0, 0, -6});
    second->SetDestination({0, 0, 6});
    float closest = 1e9f;
    for (int i = 0; i < 60 * 15 && (second->hasPath() || second->pathPending()); ++i) {
        Frames(1);
        closest = std::min(closest, Horizontal(second->transform()->position(), parked));
    }
    EXPECT_LT(Horizontal(second->transform()->position(), {0, 0, 6}), 0.5f);
    // The distance is measured between centres, so a value above the obstacle's radius of 0.8
    // means that the second agent's centre stayed outside it.
    EXPECT_GT(closest, 0.8f);
    // The parked one was not pushed aside.
    EXPECT_LT(Vec3::Distance(first->transform()->position(), parked), 1e-3f);
}

TEST_F(NavFixture, TimeScaleZeroFreezesAgents) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    Frames(10);
    Time::setTimeScale(0);
    const Vector3 held = agent->transform()->position();
    Frames(30);
    EXPECT_EQ(agent->transform()->position(), held);
    // The time scale is static state. It must return to 1 for the rest of this test and for tests
    // that run later in the process.
    Time::setTimeScale(1);
    Frames(10);
    EXPECT_GT(agent->transform()->position().x, held.x);
}

TEST_F(NavFixture, DestinationSetBeforeTheBakeIsWalkedAfterIt) {
    auto* agent = AddAgent({-5, 0, 0});
    // The call returns false because there is no navmesh yet, but the agent still remembers the
    // destination.
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent->isOnNavMesh());
    BakeFloor();
    // The bake itself places the waiting agent, as no frame has run in between.
    EXPECT_TRUE(agent->isOnNavMesh());
    WalkUntilStopped(agent, 10);
    EXPECT_LT(Horizontal(agent->transform()->position(), {5, 0, 0}), 0.5f);
}

TEST_F(NavFixture, MovingTheTransformWarpsTheAgent) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    Frames(5);
    // This is a jump of about 5 units, which the agent must take over instead of pulling the
    // transform back. The later arrival shows that the destination outlives the jump.
    agent->transform()->setPosition({-5, 0, 5});
    Frames(1);
    EXPECT_LT(Horizontal(agent->transform()->position(), {-5, 0, 5}), 0.2f);
    WalkUntilStopped(agent, 10);
    EXPECT_LT(Horizontal(agent->transform()->position(), {5, 0, 0}), 0.5f);
}

namespace {
// Lifts its object a little after every walk step, as ground following does.
class Lifter : public Component {
    PM_COMPONENT(Lifter)
protected:
    // The lift comes in LateUpdate on every frame. If a change in height counted as a jump, the
    // walk would be disturbed each time.
    void LateUpdate() override { transform()->setPosition(transform()->position() + Vector3{0, 0.3f, 0}); }
};
}  // namespace

TEST_F(NavFixture, HeightChangesAndNudgesKeepTheWalkGoing) {
    BakeFloor();
    auto* agent = AddAgent({-5, 0, 0});
    agent->gameObject()->AddComponent<Lifter>();
    agent->SetDestination({5, 0, 0});
    Frames(20);
    // A sideways shift of 0.4 is small enough to keep the path, unlike the jump of 5 units in the
    // warp test.
    agent->transform()->setPosition(agent->transform()->position() + Vector3{0, 0, 0.4f});
    Frames(1);
    EXPECT_TRUE(agent->hasPath());  // a nudge keeps the path; no new search
    EXPECT_NEAR(agent->transform()->position().z, 0.4f, 0.1f);
    WalkUntilStopped(agent, 10);
    EXPECT_LT(Horizontal(agent->transform()->position(), {5, 0, 0}), 0.5f);
}

TEST_F(NavFixture, DestroyedAgentLeavesTheCrowd) {
    BakeFloor();
    auto* agent = AddAgent({0, 0, 0});
    EXPECT_EQ(nav_->agentCount(), 1);
    Object::Destroy(agent->gameObject());
    // The agent count is read only after a frame has run, not directly after Destroy.
    Frames(1);
    EXPECT_EQ(nav_->agentCount(), 0);
}

TEST_F(NavFixture, EnablingAnAgentOnTheFloorKeepsItsHeight) {
    BakeFloor();
    auto* agent = AddAgent({2, 0, 2});
    Frames(2);
    // The height is checked both at rest and during a walk, so an offset added by either placement
    // or movement would show.
    EXPECT_NEAR(agent->transform()->position().y, 0.f, 0.02f);
    agent->SetDestination({-3, 0, 4});
    Frames(30);
    EXPECT_NEAR(agent->transform()->position().y, 0.f, 0.02f);
}

TEST_F(NavFixture, AgentsLeftOffANewNavmeshAreReportedInOneLine) {
    auto* floor = AddSource("Floor", NavMeshSourceShape::Plane, {0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::BakeFromScene(~0u));
    NavMeshAgent* a = AddAgent({0, 0, 0});
    NavMeshAgent* b = AddAgent({2, 0, 0});
    Frames(1);
    ASSERT_TRUE(a->isOnNavMesh() && b->isOnNavMesh());
    // The battle moves to another place: a navmesh far from both agents.
    floor->transform()->setPosition({500, 0, 500});
    // The capture starts after the first bake and the placing of the agents, so it counts only
    // what the second bake logs.
    LogCapture log;
    ASSERT_TRUE(NavMesh::BakeFromScene(~0u));
    EXPECT_FALSE(a->isOnNavMesh() || b->isOnNavMesh());
    EXPECT_EQ(log.Count("2 agent(s) are not near the new navmesh"), 1);
    EXPECT_EQ(log.Count("is not near the navmesh"), 0) << "no line for each agent";
}
