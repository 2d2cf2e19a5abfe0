/*
 * Pins down which hooks run and in what order, when destroys and scene loads take effect, how the
 * active state passes down a tree, and what the lookups by name, path, tag and layer return.
 * Recorder components write their hooks and messages to one shared log, which tests compare with
 * an exact list after stepping frames. Awake and OnEnable are logged as soon as a component is
 * added to an active object, so tests that care only about later hooks clear the log first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Lives longer than any one fixture, so LifecycleTest::SetUp has to empty it before each test.
std::vector<std::string> g_log;

class Recorder : public Component {
    PM_COMPONENT(Recorder)
public:
    // Prefix of the log entries. A test can change it only after AddComponent has returned, so
    // Awake and OnEnable on an active object are still logged as "r".
    std::string id = "r";
    // The payload must hold an int, or any_cast throws. Returning true does not end the delivery:
    // a second recorder on the same object still gets the message.
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "OnTakeDamage") return false;
        g_log.push_back(id + ".OnTakeDamage(" + std::to_string(std::any_cast<int>(arg)) + ")");
        return true;
    }

protected:
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    // 1/60 s frames: the first fixed step (0.02 s) falls in the second frame.
    Frames(2);
    // Two frames make 0.033 s, room for one 0.02 s step, and that step runs ahead of the second
    // frame's Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationAndEnableDeliverPairs) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    // Switched off before the component is added; otherwise AddComponent would log Awake and
    // OnEnable at once.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_log.empty()) << "nothing wakes inside an inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    auto* r = child->GetComponent<Recorder>();
    r->setEnabled(false);
    // Setting the same value again must change nothing, so only the first call may log OnDisable.
    r->setEnabled(false);
    parent->SetActive(false);  // already disabled: no second OnDisable
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));
    g_log.clear();
    // The component has never had a frame while active, so even a stray Start would show up here.
    Frames(3);
    EXPECT_TRUE(g_log.empty()) << "no hooks for an inactive, disabled component";
}

// The flag is cached per object; every way the chain of parents changes must reach the whole subtree.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeOfTheParentChain) {
    // The chain is A > B > C, with Other as a separate root that C is moved under later.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    GameObject* other = GameObject::Create("Other");
    auto chain = [&] {
        return std::vector<bool>{a->activeInHierarchy(), b->activeInHierarchy(), c->activeInHierarchy()};
    };
    using V = std::vector<bool>;
    EXPECT_EQ(chain(), (V{true, true, true}));
    a->SetActive(false);
    EXPECT_EQ(chain(), (V{false, false, false}));
    // Clears B's own flag while A is off, which changes nothing visible yet. When A comes back on,
    // B and C must stay inactive because of it.
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(chain(), (V{true, false, false})) << "an inactive child keeps its subtree inactive";
    GameObject* late = GameObject::Create("Late", c->transform());
    EXPECT_FALSE(late->activeInHierarchy()) << "created under an inactive parent";
    other->SetActive(false);
    b->SetActive(true);
    // C now follows Other, which is off, although A and B are both on by this point. Late hangs
    // under C and has to go along without being touched itself.
    c->transform()->SetParent(other->transform());
    EXPECT_EQ(chain(), (V{true, true, false}));
    EXPECT_FALSE(late->activeInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_TRUE(late->activeInHierarchy());
    // Makes C a root, so switching Other off afterwards must not reach C or Late.
    c->transform()->SetParent(nullptr);
    other->SetActive(false);
    EXPECT_TRUE(late->activeInHierarchy()) << "a new root no longer follows its old parent";
}

TEST_F(LifecycleTest, DeferredAndDelayedDestroyClearHandles) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a->transform());
    child->AddComponent<Recorder>()->id = "c";
    // The raw pointers dangle once the objects are destroyed, so the checks after the frame go
    // through these handles, which turn null instead.
    Ref<GameObject> ra(a), rb(b), rc(child);
    Ref<Recorder> rr(child->GetComponent<Recorder>());
    Object::Destroy(a);
    Object::Destroy(b, 0.5f);
    EXPECT_TRUE(ra) << "destroy takes effect at the end of the frame";
    // Drops the Awake and OnEnable entries, leaving only what the frame of the destroy logs.
    g_log.clear();
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc) << "children go with their parent";
    EXPECT_FALSE(rr);
    EXPECT_TRUE(ra == nullptr);
    // The frame still ran its hooks before the destroy at its end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable",
                                               "c.OnDestroy"}));
    EXPECT_TRUE(rb);
    // With the frame above this makes about 0.47 s, still short of the 0.5 s delay. The 0.1 s
    // after it brings the total to about 0.57 s, past the delay.
    eng().RunSeconds(0.45);
    EXPECT_TRUE(rb);
    eng().RunSeconds(0.1);
    EXPECT_FALSE(rb);
    EXPECT_EQ(eng().scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, SendMessageReachesEveryReceiver) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>()->id = "x";
    go->AddComponent<Recorder>()->id = "y";
    g_log.clear();
    go->SendMessage("OnTakeDamage", 3);
    // Recorder answers false to a name it does not know and logs nothing, so this call must leave
    // no entry.
    go->SendMessage("NobodyListens", 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"x.OnTakeDamage(3)", "y.OnTakeDamage(3)"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyObjectsKeptAcrossLoads) {
    GameObject* kept = GameObject::Create("Service");
    kept->DontDestroyOnLoad();
    // The second object is not marked to be kept, so it stands for the old scene's content, which
    // the load has to clear away.
    Ref<GameObject> rk(kept), rg(GameObject::Create("Level"));
    std::vector<std::string> loaded;
    eng().SetSceneBuilder([](Scene&, const std::string& name) { GameObject::Create("Built-" + name); });
    eng().AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    // Only files the request; the old objects stay, and the builder and the listener run when the
    // frame ends.
    eng().LoadScene("Main");
    EXPECT_TRUE(rg) << "loading happens at the end of the frame";
    Frames(1);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_NE(GameObject::Find("Built-Main"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
}

// Each step reaches the components that have it, frame after frame, whatever other steps they lack.
class OnlyLate : public Component {
    PM_COMPONENT(OnlyLate)
public:
    int late = 0;

protected:
    void LateUpdate() override { ++late; }
};
class OnlyUpdate : public Component {
    PM_COMPONENT(OnlyUpdate)
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
// Overrides FixedUpdate but gets Update from its base, so it shows that a hook overridden further
// up the class chain is still called.
class UpdateAndFixed : public OnlyUpdate {
    PM_COMPONENT(UpdateAndFixed)
public:
    int fixed = 0;

protected:
    void FixedUpdate() override { ++fixed; }
};

TEST_F(LifecycleTest, StepsReachOnlyWhatHasThem) {
    GameObject* go = GameObject::Create("Steps");
    auto* late = go->AddComponent<OnlyLate>();
    auto* update = go->AddComponent<OnlyUpdate>();
    auto* both = go->AddComponent<UpdateAndFixed>();
    Frames(3);
    // The two frames that follow must not count, so each Update and LateUpdate counter ends at 3 +
    // 3 = 6 rather than 8.
    go->SetActive(false);
    Frames(2);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(late->late, 6);
    EXPECT_EQ(update->updates, 6);
    EXPECT_EQ(both->updates, 6) << "an inherited Update";
    // Six active frames of 1/60 s cover about five steps of 0.02 s. The exact number depends on
    // how the frame times add up, so only the presence of steps is checked.
    EXPECT_GT(both->fixed, 0);
}

// Find answers from an index of names: renames, destroys, duplicates and inactive objects
// must give what a walk of the tree gives (depth first, roots in order).
TEST_F(LifecycleTest, FindFollowsRenamesDestroysAndDuplicates) {
    GameObject* a = GameObject::Create("A");
    // The walk goes A, Shelf, Twin, B, Twin, so this deeper Twin comes before the one under B.
    GameObject* hidden = GameObject::Create("Twin", GameObject::Create("Shelf", a->transform())->transform());
    GameObject* b = GameObject::Create("B");
    GameObject* twin = GameObject::Create("Twin", b->transform());
    EXPECT_EQ(GameObject::Find("Twin"), hidden) << "two of a name: the first in the walk";
    // Switches off Shelf, not the Twin itself: Find must look at the state of the whole parent
    // chain, not just the object's own flag.
    hidden->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Twin"), twin) << "the other one is under an inactive parent";
    EXPECT_EQ(GameObject::FindAny("Shelf/Twin"), nullptr) << "a path starts at a root";
    EXPECT_EQ(GameObject::FindAny("A/Shelf/Twin"), hidden);

    // The old name must lose this object as the new one gains it. "Twin" is then left with the
    // hidden object alone, which FindAny returns and Find does not.
    twin->setName("Renamed");
    EXPECT_EQ(GameObject::Find("Renamed"), twin);
    EXPECT_EQ(GameObject::Find("Twin"), nullptr);
    EXPECT_EQ(GameObject::FindAny("Twin"), hidden);

    // Puts the object into A's tree, so the destroy of A below takes it along.
    twin->transform()->SetParent(hidden->transform());
    EXPECT_EQ(GameObject::FindAny("Renamed"), twin) << "moved under an inactive parent";
    EXPECT_EQ(GameObject::Find("Renamed"), nullptr);

    // The objects live on until the frame ends, yet lookups must stop returning them at once.
    Object::Destroy(a);
    EXPECT_EQ(GameObject::FindAny("Twin"), nullptr) << "a root being destroyed is no longer searched";
    Frames(1);
    EXPECT_EQ(GameObject::FindAny("Renamed"), nullptr) << "destroyed with the tree it was moved into";
    // A name whose earlier holders were renamed or destroyed must work again for a new object.
    GameObject* again = GameObject::Create("Twin");
    EXPECT_EQ(GameObject::Find("Twin"), again);
}

TEST_F(LifecycleTest, FindByPathTagAndLayers) {
    GameObject* root = GameObject::Create("World");
    GameObject* gate = GameObject::Create("Gate", root->transform());
    gate->setTag("Gate");
    EXPECT_EQ(GameObject::Find("World/Gate"), gate);
    // A bare name matches at any depth, while a path has to begin at a root.
    EXPECT_EQ(GameObject::Find("Gate"), gate);
    EXPECT_EQ(GameObject::FindWithTag("Gate"), gate);
    gate->SetActive(false);
    EXPECT_EQ(GameObject::Find("Gate"), nullptr) << "Find skips inactive objects";
    EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "a built-in layer";
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1) << "the game names its own layers";
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it convert to that type.
    for (const auto& [slot, name] : {std::pair{8, "Ground"}, {10, "Enemy"}, {11, "Actor"}, {12, "Corpse"}})
        Layers::SetName(slot, name);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 10);
    // One bit for each layer number: Default is 0 and Ground is 8, so the mask is 1 + 256 = 257.
    EXPECT_EQ(Layers::GetMask({"Default", "Ground"}), (1u << 0) | (1u << 8));
    Layers::IgnoreLayerCollision(Layers::NameToLayer("Corpse"), Layers::NameToLayer("Actor"));
    EXPECT_FALSE(Layers::LayersCollide(12, 11));
    EXPECT_TRUE(Layers::LayersCollide(11, 11));
    // Layer names and ignored pairs are set through static calls, not on the scene, so they are
    // put back by hand; this test itself needs "Enemy" to be unnamed when it starts. The checks
    // above are all EXPECT, so a failing one does not skip this line.
    Layers::Reset();
}
