// The application object and the scene manager through the real loop and the real scene files.
#include <memory>
#include <string>
#include <vector>

#include "boot/Game.h"
#include "app/ComponentSingleton.h"
#include "app/LoadingScene.h"
#include "app/MainManager.h"
#include "app/SceneManager.h"
#include "app/Singleton.h"
#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace contrail;

// Runs the application object and the scene manager through the real scene files, with four
// recording managers standing in for the game's own. Each fake writes "name.call" through this
// pointer into the trace of the running test, and the tests compare that trace with full expected
// sequences. SetUp points it at the fixture's own vector, names the fakes and installs the
// factories before the build list is read; BootToInGame then goes from scene 0 to scene 1 and
// clears the trace. Fake state is static per template number, so it outlives single managers and
// whole tests.
std::vector<std::string>* gTrace = nullptr;

// A manager that records its calls; `failIn` makes one of them throw.
template <int N>
class FakeManager : public BaseManager, public Singleton<FakeManager<N>> {
public:
    // Static, so a manager can be named before its first instance exists and a rebuilt one keeps
    // the name.
    static inline std::string name;
    static inline std::string failIn;
    // Not reset between tests: compare two serials with each other, never with a fixed number.
    static inline int made = 0;
    const int serial = ++made;  // tells a rebuilt manager from the old one
    void Call(const char* what) {
        // Recorded before the throw, so a failing call still shows in the trace.
        gTrace->push_back(name + "." + what);
        if (failIn == what) throw std::runtime_error(name + " failed in " + what);
    }
    void Start() override { Call("Start"); }
    void Update() override { Call("Update"); }
    void FixedUpdate() override { Call("FixedUpdate"); }
    void LateUpdate() override { Call("LateUpdate"); }
    // Drops the shared instance as its last step, so the factory's next Shared() builds a new
    // manager. Touch no member after it, as this object may be gone by then.
    void Destroy() override {
        Call("Destroy");
        Singleton<FakeManager<N>>::DestroyInstance();
    }
    std::string ToString() const override { return name; }
};
using Sound = FakeManager<0>;
using Objects = FakeManager<1>;
using InGame = FakeManager<2>;
using Forms = FakeManager<3>;

class PauseClient : public PauseFocusClient {
public:
    std::vector<std::string> calls;
    void RBPause() override { calls.push_back("RBPause"); }
    void RBFocus() override { calls.push_back("RBFocus"); }
};

class AppFrame : public contrail::test::EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_ASSETS; }
    void SetUp() override {
        EngineFixture::SetUp();
        gTrace = &trace;
        Sound::name = "SoundManager";
        Objects::name = "ObjectManager";
        InGame::name = "InGameManager";
        Forms::name = "FormManager";
        // A failure set by one test would otherwise carry over into the next, since failIn is
        // static.
        for (std::string* f : {&Sound::failIn, &Objects::failIn, &InGame::failIn, &Forms::failIn}) f->clear();
        RegisterAllComponents();  // the real scenes name every component type of the game
        // The in-game scene uses all four in this order; the loading scene is expected to leave
        // out the third.
        SceneManager::SetManagerFactories({[] { return Sound::Shared(); }, [] { return Objects::Shared(); },
                                           [] { return InGame::Shared(); }, [] { return Forms::Shared(); }});
        MainManager::SetPauseFocusClientLocator([this] { return &client; });
        engine().scenes().ReadBuildList();
    }
    void TearDown() override {
        Singletons::ReleaseAll();
        // The locator captured this fixture, so it must not outlive it.
        MainManager::SetPauseFocusClientLocator(nullptr);
        EngineFixture::TearDown();
    }
    // Through the loading scene into the in-game scene, with the trace cleared.
    void BootToInGame() {
        engine().scenes().LoadScene(0);
        Step(4);
        ASSERT_EQ(engine().scenes().activeScene().buildIndex, 1);
        trace.clear();
    }
    // Keeps the trace lines that end in the suffix. The size check keeps the subtraction from
    // wrapping below zero: "SoundManager.Start" has 18 characters and ".Start" 6, so the
    // comparison begins at 12. Pass the leading dot, because a bare "Update" also matches
    // FixedUpdate and LateUpdate.
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& t : trace)
            if (t.size() > suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(t);
        return out;
    }
    std::vector<std::string> trace;
    PauseClient client;
};

TEST_F(AppFrame, LoadingSceneHandsOverToTheInGameSceneWithManagersInOrder) {
    engine().scenes().LoadScene(0);
    ASSERT_NE(MainManager::Instance(), nullptr);
    // All three have started inside LoadScene itself, before any frame has run.
    EXPECT_EQ(trace, (std::vector<std::string>{"SoundManager.Start", "ObjectManager.Start", "FormManager.Start"}));
    Step(4);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, 1);
    // The loading scene's managers went at once; the in-game list is built on activation.
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"SoundManager.Start", "ObjectManager.Start", "FormManager.Start",
                                                        "SoundManager.Start", "ObjectManager.Start",
                                                        "InGameManager.Start", "FormManager.Start"}));
    // One round only: the in-game managers are still alive, and the loading scene had no
    // InGameManager to destroy.
    EXPECT_EQ(Only(".Destroy"), (std::vector<std::string>{"SoundManager.Destroy", "ObjectManager.Destroy", "FormManager.Destroy"}));
    // Each scene logs its managers first and its load mode after them, so the mode line appears
    // twice. The two progress lines fall between the scenes.
    const std::vector<std::string> expected = {"Manager: SoundManager", "Manager: ObjectManager", "Manager: FormManager",
                                               "LoadSceneMode : Single", "Load progress : 0", "Load progress : 0.9",
                                               "Manager: SoundManager", "Manager: ObjectManager",
                                               "Manager: InGameManager", "Manager: FormManager", "LoadSceneMode : Single"};
    std::vector<std::string> lines;
    // Only lines that begin with one of the two prefixes count, so other log output can't upset
    // the comparison.
    for (const auto& l : log_)
        if (l.rfind("Manager: ", 0) == 0 || l.rfind("Load", 0) == 0) lines.push_back(l);
    EXPECT_EQ(lines, expected);
    // The application object survived the change; the loading scene's own object did not.
    EXPECT_NE(world().Find("MainManager"), nullptr);
    EXPECT_EQ(world().Find("LoadingScene"), nullptr);
    EXPECT_NE(world().Find("Main Root"), nullptr);
}

TEST_F(AppFrame, ManagersAreCalledInListOrderAndAnErrorEndsOnlyThatPass) {
    BootToInGame();
    // Matched against the whole call name, so the same manager's FixedUpdate and LateUpdate don't
    // throw.
    Objects::failIn = "Update";
    Step(1, 0.02f);
    // InGameManager and FormManager lose their Update for this frame, but the LateUpdate pass
    // starts again from the top of the list and reaches all four.
    EXPECT_EQ(trace, (std::vector<std::string>{"SoundManager.FixedUpdate", "ObjectManager.FixedUpdate",
                                               "InGameManager.FixedUpdate", "FormManager.FixedUpdate",
                                               "SoundManager.Update", "ObjectManager.Update",
                                               "SoundManager.LateUpdate", "ObjectManager.LateUpdate",
                                               "InGameManager.LateUpdate", "FormManager.LateUpdate"}));
    EXPECT_TRUE(LogContains("ObjectManager failed in Update"));
}

TEST_F(AppFrame, SceneResetBuildsFreshManagers) {
    BootToInGame();
    // Copied as a number, because the reset replaces the object it is read from.
    int before = Sound::Instance().serial;
    SceneManager::Instance().SceneReset();
    EXPECT_NE(Sound::Instance().serial, before);
    EXPECT_EQ(SceneManager::Instance().managerList().size(), 4u);
}

TEST_F(AppFrame, WhileASceneLoadsNoManagerRuns) {
    BootToInGame();
    SceneManager::Instance().ChangeScene(SceneManager::SCENE_KIND::INGAME);
    // Cleared after the request, so calls made by the change itself don't count, only those of the
    // next frame.
    trace.clear();
    Step(1, 0.005f);  // the load is still being read: the list is empty
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(SceneManager::Instance().managerList().empty());
}

// The expected heights are h * 720 / w with the fraction dropped: 800x1280 gives 1152 exactly,
// while 1170x2532 gives 1558.15 and so 1558.
TEST_F(AppFrame, ResolutionFittingIsSinglePrecisionAndTruncated) {
    struct Case { int w, h, fitted; };
    for (Case c : {Case{1080, 1920, 1280}, Case{720, 1280, 1280}, Case{800, 1280, 1152}, Case{1080, 2340, 1560},
                   Case{1170, 2532, 1558}})
        EXPECT_EQ(MainManager::FittedHeight(c.w, c.h), c.fitted) << c.w << "x" << c.h;
}

TEST_F(AppFrame, AwakeFitsTheScreenAndASecondApplicationObjectGoesAtOnce) {
    // Must come before the scene loads, because the fitting happens while the application object
    // wakes: 1080x2340 becomes 720x1560.
    engine::Screen::SetDeviceSize(1080, 2340);
    engine().scenes().LoadScene(0);
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1560);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    MainManager* first = MainManager::Instance();
    auto* second = world().CreateObject("Second")->AddComponent<MainManager>();
    EXPECT_EQ(MainManager::Instance(), first);
    // No frame has run since AddComponent, so the duplicate was already destroyed while it was
    // being added.
    EXPECT_TRUE(second->gameObject().isDestroyed());
}

TEST_F(AppFrame, PauseAndFocusAreForwarded) {
    engine().scenes().LoadScene(0);
    engine().SetPaused(true);  // no pause subscribers: the client still hears of it
    int pauses = 0;
    MainManager::Instance()->onAppPauseEvent.Add([&] { ++pauses; });
    // Already paused, yet the call is forwarded again: repeats are not filtered.
    engine().SetPaused(true);
    engine().SetPaused(false);  // coming back calls nothing
    engine().SetFocused(false);
    engine().SetFocused(true);
    EXPECT_EQ(pauses, 1);
    // Two pauses and the loss of focus give the three RBPause calls, and regaining focus gives
    // RBFocus. The event counted one pause, since it was subscribed after the first and losing
    // focus does not raise it.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"RBPause", "RBPause", "RBPause", "RBFocus"}));
    EXPECT_TRUE(LogIndex("focus : False") >= 0 && LogIndex("focus : True") > LogIndex("focus : False"));

    MainManager::SetPauseFocusClientLocator([] { return nullptr; });  // no client: nothing forwarded
    engine().SetFocused(false);
    EXPECT_EQ(client.calls.size(), 4u);
}

TEST_F(AppFrame, ConnectPlayGameRunsOncePerRun) {
    int connects = 0;
    MainManager::SetConnectPlayGameAction([&] { ++connects; });
    engine().scenes().LoadScene(0);
    MainManager::Instance()->ConnectPlayGame();
    MainManager::Instance()->ConnectPlayGame();
    EXPECT_EQ(connects, 1);
    // The action refers to a local counter and is held statically, so it has to be cleared before
    // the test returns.
    MainManager::SetConnectPlayGameAction(nullptr);
}

// Adds no behaviour, so the test sees only what ComponentSingleton does.
struct Bridge : ComponentSingleton<Bridge> {
    static constexpr const char* kTypeName = "Bridge";
};

TEST_F(AppFrame, ComponentSingletonFindsOrMakesOneAndYieldsNothingAfterItsEnd) {
    Bridge::ResetForTests();
    Bridge* made = Bridge::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Bridge");
    EXPECT_TRUE(world().IsPersistent(&made->gameObject()));
    EXPECT_EQ(Bridge::Instance(), made);
    EXPECT_EQ(world().FindObjectsOfType<Bridge>().size(), 1u);

    // Forgets the remembered instance but leaves its object in the world, which is why the next
    // line makes a second Bridge.
    Bridge::ResetForTests();
    world().CreateObject("Other")->AddComponent<Bridge>();  // two exist now: one is returned, none made
    Bridge* found = Bridge::Instance();
    // Which of the two is returned is left open; the test only asks that one is.
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Bridge>().size(), 2u);

    world().DestroyImmediate(&found->gameObject());
    // The other Bridge still exists, but once the instance in use has been destroyed there is no
    // fallback to it and no new one is made.
    EXPECT_EQ(Bridge::Instance(), nullptr);
    EXPECT_TRUE(Bridge::applicationIsQuitting());
    // Clears the quitting state, which would otherwise make Instance() yield nothing in later
    // tests.
    Bridge::ResetForTests();
}

TEST_F(AppFrame, SingletonDestroyInstanceGivesANewObjectNextTime) {
    // Keeping the old object alive makes the address check sound: a freed one could have its
    // address reused by the new instance.
    std::shared_ptr<Sound> held = Sound::Shared();
    Sound::DestroyInstance();
    EXPECT_NE(&Sound::Instance(), held.get());
    EXPECT_EQ(Sound::name, "SoundManager");  // the old object stays usable while held
}

}  // namespace
