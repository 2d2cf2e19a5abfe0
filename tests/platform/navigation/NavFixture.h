/*
 * Installs the navigation system on the test engine and builds small scenes for it. A test usually
 * adds sources, bakes them into a navmesh, adds agents and then runs frames. Agents may also be
 * added before the bake.
 */
#pragma once
// An engine with the navigation system and helpers to lay out a floor.
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSystem.h"
#include "support/EngineFixture.h"

class NavFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        nav_ = engine::NavMeshSystem::Install(eng());
    }
    void TearDown() override {
        // The base teardown runs while nav_ still exists, and the system is released afterwards.
        EngineFixture::TearDown();
        nav_.reset();
    }

    engine::NavMeshSource* AddSource(const char* name, engine::NavMeshSourceShape shape, engine::Vector3 pos,
                                     engine::Vector3 size) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* s = go->AddComponent<engine::NavMeshSource>();
        s->shape = shape;
        s->size = size;
        return s;
    }
    void BakeFloor(float side = 20.f) {
        AddSource("Floor", engine::NavMeshSourceShape::Plane, {0, 0, 0}, {side, 0, side});
        // The mask has every layer bit set. A failed ASSERT here leaves only this helper, so the
        // calling test goes on.
        ASSERT_TRUE(engine::NavMesh::BakeFromScene(~0u));
    }
    engine::NavMeshAgent* AddAgent(engine::Vector3 pos) {
        auto* go = engine::GameObject::Create("Agent");
        go->transform()->setPosition(pos);
        return go->AddComponent<engine::NavMeshAgent>();
    }
    // Runs frames until the agent has no path (arrived or failed), at most `seconds`.
    void WalkUntilStopped(engine::NavMeshAgent* agent, float seconds) {
        // A second counts as 60 frames, so 10 seconds allow at most 600. A pending path counts as
        // walking, or the loop could end before the search has answered.
        for (int i = 0; i < static_cast<int>(seconds * 60) && (agent->hasPath() || agent->pathPending()); ++i)
            Frames(1);
    }

    std::unique_ptr<engine::NavMeshSystem> nav_;
};
