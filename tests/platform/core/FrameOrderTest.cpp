// One whole frame, recorded: systems, components, routines and the end of the
// frame must come in the order Engine.cpp and docs/ARCHITECTURE.md number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Every callback of the test appends here. The number in front of an entry is its phase in the
// frame; entries that share 11 are told apart only by their place in the expected list.
std::vector<std::string> g_log;

class RecordingSystem final : public EngineSystem {
public:
    void OnBeginFrame() override { g_log.push_back("1 system begin frame"); }
    void OnFixedStep(float) override { g_log.push_back("3 system fixed step"); }
    void OnAnimate(float) override { g_log.push_back("6 system animate"); }
    void OnTweens(float) override { g_log.push_back("9 system tweens"); }
    void OnRender() override { g_log.push_back("10 system render"); }
    void OnEndFrame() override { g_log.push_back("11 system end frame"); }
};

class Victim : public Component {
    PM_COMPONENT(Victim)
protected:
    void OnDestroy() override { g_log.push_back("11 destroyed"); }
};

class Starter : public Component {
    PM_COMPONENT(Starter)
protected:
    void Start() override { g_log.push_back("2 Start"); }
};

class Recorder : public Component {
    PM_COMPONENT(Recorder)
public:
    GameObject* victim = nullptr;
    // Gates the recorder's entries as well as its destroy and load requests, so the warm-up frame
    // leaves the victim and the scene alone.
    bool recording = false;

protected:
    void Start() override { StartRoutine(Waits()); }
    void FixedUpdate() override { Log("3 FixedUpdate"); }
    void Update() override {
        Log("4 Update");
        if (!recording) return;
        // Destroy and LoadScene only file requests here. Their effects come out under 11, after
        // the render step, although Update is step 4.
        Object::Destroy(victim);
        Engine::Current()->LoadScene("Next");
    }
    void LateUpdate() override { Log("7 LateUpdate"); }

private:
    void Log(const char* what) {
        if (recording) g_log.push_back(what);
    }
    // Started in the warm-up frame, it is parked on NextFrame when recording is switched on, so
    // both entries fall into the recorded frame.
    Routine Waits() {
        co_await NextFrame{};
        Log("5 routine after a frame");
        co_await EndOfFrame{};
        Log("8 routine at the end of the frame");
    }
};
}  // namespace

TEST_F(EngineFixture, OneFrameRunsInTheDocumentedOrder) {
    RecordingSystem system;
    eng().AddSystem(&system);
    eng().SetSceneBuilder([](Scene&, const std::string&) { g_log.push_back("11 scene built"); });
    eng().AddSceneLoadedListener([](const std::string&) { g_log.push_back("11 scene loaded"); });
    GameObject* holder = GameObject::Create("Recorder");
    // Keeps the holder through the scene load that its own Update asks for.
    holder->DontDestroyOnLoad();
    auto* recorder = holder->AddComponent<Recorder>();
    recorder->victim = GameObject::Create("Victim");
    recorder->victim->AddComponent<Victim>();
    eng().Frame(0.02f);  // starts the recorder and its routine
    // Drops what the warm-up frame logged: the system's entries are not gated by the recording
    // flag.
    g_log.clear();
    recorder->recording = true;
    // The recorder's Start has already run, so a fresh component is needed to show where Start
    // falls in the recorded frame.
    holder->AddComponent<Starter>();

    eng().Frame(0.02f);  // one fixed step of 0.02 s
    // The system is a local and the engine was given its address, so it must be taken out before
    // the test body returns; the fixture's teardown runs later than that.
    eng().RemoveSystem(&system);
    const std::vector<std::string> expected = {
        "1 system begin frame", "2 Start",          "3 FixedUpdate",
        "3 system fixed step",  "4 Update",         "5 routine after a frame",
        "6 system animate",     "7 LateUpdate",     "8 routine at the end of the frame",
        "9 system tweens",      "10 system render", "11 destroyed",
        "11 scene built",       "11 scene loaded",  "11 system end frame",
    };
    EXPECT_EQ(g_log, expected);
}
