// The component life cycle through the real frame loop.
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Points at the running test's call list. Recorder writes through it without a null check, so
// SetUp must assign it before any Recorder is created.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
    std::string id;
    // An optional hook that runs after Update has been logged, so whatever it causes appears later
    // in the trace than the owner's own Update.
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { gCalls->push_back(id + ".Awake"); }
    void OnEnable() override { gCalls->push_back(id + ".OnEnable"); }
    void Start() override { gCalls->push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls->push_back(id + ".FixedUpdate"); }
    void Update() override {
        gCalls->push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gCalls->push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls->push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls->push_back(id + ".OnDestroy"); }
};

class Lifecycle : public contrail::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gCalls = &calls;
    }
    // On an active object Awake and OnEnable run inside AddComponent, so both are already in the
    // trace when this returns. Under an inactive parent nothing is logged yet.
    Recorder* Make(const std::string& id, GameObject* parent = nullptr) {
        return world().CreateObject(id, parent)->AddComponent<Recorder>(id);
    }
    std::vector<std::string> calls;
};

TEST_F(Lifecycle, OneFrameRunsPassesInOrderAndStartOnce) {
    Make("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    Step(1, 0.02f);  // exactly one physics step
    // Start waits for the first frame and then comes before the physics pass, so FixedUpdate never
    // sees a component that has not started.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    Step(1, 0.01f);  // too short for a physics step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndPassesSkipThem) {
    GameObject* parent = world().CreateObject("parent");
    // The parent is switched off before the child exists, so the child's own flag is untouched and
    // only its place in the hierarchy makes it inactive.
    parent->SetActive(false);
    Recorder* child = Make("c", parent);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    Step();
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // No frame runs between SetActive and this check: the callbacks happen during the call itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
}

TEST_F(Lifecycle, ObjectsAddedOrDestroyedDuringAPassAreHandledAtDefinedPoints) {
    Recorder* spawner = Make("s");
    Recorder* victim = Make("v");
    // This frame also uses up the Start calls of both recorders, keeping them out of the trace.
    // The three short frames add up to 0.015 seconds, less than the 0.02 that gave one physics
    // step above.
    Step(1, 0.005f);  // frames too short for a physics step keep the trace to the frame passes
    calls.clear();
    spawner->onUpdate = [&](Recorder&) {
        Make("n");  // created mid-pass: awake now, first Update next frame
        world().Destroy(&victim->gameObject());
        spawner->onUpdate = nullptr;
    };
    Step(1, 0.005f);
    // The spawner was created first and updates first, so the victim is destroyed before its turn
    // and never logs an Update. The new object gets neither Update nor LateUpdate in this frame,
    // although it is already awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Update", "n.Awake", "n.OnEnable", "v.OnDisable", "v.OnDestroy",
                                               "s.LateUpdate"}));
    EXPECT_EQ(world().objectCount(), 2u);  // the victim was freed at the end of the frame
    calls.clear();
    Step(1, 0.005f);
    // The new object's Start comes ahead of the whole update pass, even ahead of the older
    // spawner's Update. Within each pass the order is that of creation.
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(Lifecycle, HandlesGoEmptyAndDelayedDestroyWaitsScaledTime) {
    Recorder* r = Make("d");
    // Both kinds of reference are taken while the object is alive, so the test can watch them go
    // empty without touching the freed object. After 0.4 of the 0.5 seconds the handle still
    // resolves; after 0.6 it does not.
    ObjectHandle h = r->gameObject().handle();
    ComponentRef<Recorder> ref(r);
    world().Destroy(&r->gameObject(), 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(h.Get());
    StepSeconds(0.2f);
    EXPECT_FALSE(h.Get());
    EXPECT_FALSE(ref);
    // A new object may reuse the slot; the old handle still reads as empty.
    GameObject* fresh = world().CreateObject("fresh");
    // The index alone does not identify an object: here the old and new handles share one, yet the
    // old handle must not resolve to the newcomer.
    EXPECT_EQ(fresh->handle().index, h.index);
    EXPECT_FALSE(h.Get());
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentRootsOnly) {
    GameObject* keep = world().CreateObject("keep");
    GameObject* child = world().CreateObject("child", keep);
    // Persistence belongs to whole trees, so marking a child also keeps its root and the path
    // between them.
    world().DontDestroyOnLoad(child);  // marks the root above it
    world().CreateObject("drop");
    world().UnloadSceneObjects();
    EXPECT_EQ(world().Find("keep"), keep);
    EXPECT_EQ(world().Find("keep/child"), child);
    EXPECT_EQ(world().Find("drop"), nullptr);
}

TEST_F(Lifecycle, LookupsByTypeNameAndPath) {
    GameObject* root = world().CreateObject("Root");
    GameObject* anchor = world().CreateObject("Anchor", root);
    GameObject* bg = world().CreateObject("Background", anchor);
    Recorder* r = bg->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The search upwards includes the object it starts from, since the recorder sits on bg itself.
    EXPECT_EQ(bg->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(&root->transform().Find("Anchor/Background")->gameObject(), bg);
    EXPECT_EQ(root->transform().Find("Anchor/Nothing"), nullptr);
    anchor->SetActive(false);
    // The background's own flag is still on; it is skipped because its parent is inactive. Passing
    // true lifts that filter.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_NE(root->transform().Find("Anchor/Background"), nullptr);  // paths see inactive children
    EXPECT_EQ(world().Find("Background"), nullptr);                 // name lookups do not
}

}  // namespace
