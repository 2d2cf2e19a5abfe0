/*
 * Plays a two-state controller and checks when the behaviours attached to its states are called.
 * The animator creates the behaviours from the type names in the JSON and fills their label
 * through Reflect, so the test holds no pointer to them. They report through the global g_calls
 * log instead, which the test reads after each stretch of simulated time.
 */
#include "AnimFixture.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/core/Reflector.h"

using namespace engine;

namespace {

struct BehaviourCalls {
    std::vector<std::string> log;
};
BehaviourCalls g_calls;

class RecordingBehaviour : public StateMachineBehaviour {
public:
    static constexpr std::string_view kTypeName = "RecordingBehaviour";
    std::string_view TypeName() const override { return kTypeName; }
    std::string label;
    // Counted per instance and written to the log on exit, since the test cannot reach the
    // instance itself.
    int updates = 0;
    void Reflect(Reflector& r) override { r.Field("label", label); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        g_calls.log.push_back("enter " + label + " " + std::string(info.name) + " " + std::to_string(layer));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        g_calls.log.push_back("exit " + label + " " + std::string(info.name) + " " + std::to_string(updates));
    }
};

constexpr const char* kController = R"({
  "layers": [ { "states": [
      {"name": "Roar", "clip": {"length": 0.5}, "behaviours": [{"type": "RecordingBehaviour", "label": "loud"}]},
      {"name": "Walk", "clip": {"length": 1, "loop": true},
       "behaviours": [{"type": "RecordingBehaviour", "label": "steps"}, {"type": "NotRegistered"}]} ],
    "transitions": [ {"from": "Roar", "to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.5} ] } ] })";

}  // namespace

TEST_F(AnimFixture, StateBehavioursAreCreatedByNameAndFollowTheirState) {
    StateMachineBehaviourRegistry::Register<RecordingBehaviour>();
    // The log is global and would otherwise keep entries from an earlier run in the same process.
    g_calls.log.clear();
    MakeAnimator(kController);
    Frames(1);
    ASSERT_EQ(g_calls.log.size(), 1u);
    EXPECT_EQ(g_calls.log[0], "enter loud Roar 0");
    // Roar ends at 0.5 s and fades into Walk over 0.25 s; Walk's behaviour
    // enters when the fade starts and Roar's exits when it ends.
    Seconds(0.55f);
    // The unregistered type in Walk's list adds no entry and does not keep its neighbour from
    // being created.
    ASSERT_EQ(g_calls.log.size(), 2u);
    EXPECT_EQ(g_calls.log[1], "enter steps Walk 0");
    Seconds(0.3f);
    ASSERT_EQ(g_calls.log.size(), 3u);
    EXPECT_EQ(g_calls.log[2].rfind("exit loud Roar ", 0), 0u);
    // "exit loud Roar " is 15 characters long, so the update count starts there. Updates go on
    // through the fade: 0.5 s + 0.25 s at 60 frames a second is about 45.
    const int roarUpdates = std::stoi(g_calls.log[2].substr(15));
    EXPECT_NEAR(roarUpdates, 0.75 * 60, 3);
}
