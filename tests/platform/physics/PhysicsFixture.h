/*
 * Lets a test build a small scene, advance it by fixed steps and look up which messages arrived.
 * Steps asks for a microsecond more than n × 0.02 s, so that rounding can't lose the last step: 3
 * steps run 0.060001 s.
 */
#pragma once
// An engine with a physics world, and quick builders for bodies and colliders.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// Records the physics messages its object receives.
class ContactRecorder final : public engine::Component {
    PM_COMPONENT(ContactRecorder)
public:
    struct Entry {
        std::string name;
        engine::Collider* other = nullptr;
        engine::Collision collision;
    };
    // In order of arrival, so entries[0] is the first message received.
    std::vector<Entry> entries;

    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : entries) n += e.name == name;
        return n;
    }

    bool OnMessage(std::string_view name, const std::any& arg) override {
        Entry e{std::string(name), nullptr, {}};
        // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a
        // message with some other argument is still recorded, with other left null.
        if (const auto* c = std::any_cast<engine::Collider*>(&arg)) e.other = *c;
        if (const auto* c = std::any_cast<const engine::Collision*>(&arg)) {
            // Copies the struct, so the entry does not depend on the sender's Collision after the
            // callback returns.
            e.collision = **c;
            e.other = (*c)->collider;
        }
        entries.push_back(e);
        return true;
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reset here and again in TearDown, so a pair ignored by one test can't change the next.
        engine::Layers::Reset();
        world_ = engine::PhysicsWorld::Install(eng());
    }
    void TearDown() override {
        // The base class tears down while the world still exists; only then is the world released.
        EngineFixture::TearDown();
        world_.reset();
        engine::Layers::Reset();
    }

    // Runs whole fixed steps (0.02 s each).
    void Steps(int n) { eng().RunSeconds(n * 0.02 + 1e-6); }

    // Adds no Rigidbody, so the box is static unless the test adds one. The size is the full
    // extent, not half of it.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& pos, const engine::Vector3& size,
                            int layer = 0, bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(pos);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return go;
    }

    // Comes with a Rigidbody, so it falls unless the test turns gravity off or makes it kinematic.
    engine::GameObject* Ball(const std::string& name, const engine::Vector3& pos, float radius,
                             float mass = 1, int layer = 0) {
        auto* go = engine::GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(pos);
        go->AddComponent<engine::SphereCollider>()->setRadius(radius);
        go->AddComponent<engine::Rigidbody>()->setMass(mass);
        return go;
    }

    // Centred at -0.5 and 1 high, so its top lies at y 0.
    engine::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, 8); }

    std::unique_ptr<engine::PhysicsWorld> world_;
};
