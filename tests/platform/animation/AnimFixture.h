/*
 * Each test gets an AnimationSystem installed on the fixture's engine. MakeAnimator then builds an
 * object whose MessageLog keeps every message with its arrival time, and tests advance the clock
 * with Seconds before reading the log or the animator.
 */
#pragma once
// An engine with the animation system, controllers written in place and a
// component that records the messages its object receives.
#include <any>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

struct ReceivedMessage {
    std::string name;
    float time;
    // Keeps the sender's exact type; a test has to any_cast to that same type or the cast throws.
    std::any arg;
};

class MessageLog : public engine::Component {
    PM_COMPONENT(MessageLog)
public:
    std::vector<ReceivedMessage> messages;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        messages.push_back({std::string(name), engine::Time::time(), arg});
        return true;
    }
    // Returns copies in order of arrival, so the result stays valid while the log keeps growing.
    std::vector<ReceivedMessage> Named(std::string_view name) const {
        std::vector<ReceivedMessage> out;
        for (const auto& m : messages)
            if (m.name == name) out.push_back(m);
        return out;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(messages.begin(), messages.end(), [&](auto& m) { return m.name == name; }));
    }
};

class AnimFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the engine that the base SetUp creates, hence the order.
        anim_ = engine::AnimationSystem::Install(eng());
    }
    void TearDown() override {
        // The engine goes first, so the animation system still exists while the objects are torn
        // down.
        EngineFixture::TearDown();
        anim_.reset();
    }
    static std::shared_ptr<engine::AnimatorController> Controller(const char* json) {
        return engine::AnimatorController::Parse(nlohmann::json::parse(json), "Test");
    }
    engine::Animator* MakeAnimator(const char* json) {
        auto* go = engine::GameObject::Create("Body");
        // Added before the controller is set, so the log is in place for the first clip event. A
        // second call redirects log_ to the newer object.
        log_ = go->AddComponent<MessageLog>();
        auto* a = go->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(Controller(json));
        return a;
    }
    // Counts 60 frames to the second: 0.25 gives 15. Rounding avoids losing a frame when the
    // product falls just below a whole number.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.f))); }

    std::unique_ptr<engine::AnimationSystem> anim_;
    MessageLog* log_ = nullptr;
};
