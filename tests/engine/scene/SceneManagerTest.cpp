/*
 * Drives SceneManager, BuildList and World through whole frames against small scene files written
 * to a temporary content folder. Loads are queued by one call and take effect when a later
 * World::Frame ends, so a test requests, runs frames, then looks at the loaded scenes, WidgetLog
 * and ContentErrors. Those, like the scene list and Time, are static state shared between tests,
 * and building a fresh TempContent and World gives a test its clean start. Failures are expected
 * as recorded errors and failed operations, with the scenes already loaded left in place.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Time limits below are counted in these steps: 30 frames make 0.5 s, which passes the 0.4 s
// check, and one frame makes about 0.017 s, under the 0.05 s check.
constexpr float kFrame = 1.f / 60;

// Member order matters: content is built first and destroyed last, so the folder exists for the
// whole life of the world. The files are written in the constructor body, after World is built, so
// the tests rely on the build list being read later, on demand.
struct Game {
    TempContent content;
    World world;
    Game() {
        content.Write("build.json", R"({"scenes": ["Start", "Menu", "Level"]})");
        // "Start" becomes scenes/Start.scene.json holding one object, StartRoot, with a Widget
        // that reports its callbacks to WidgetLog.
        for (const char* name : {"Start", "Menu", "Level"})
            content.Write(std::string("scenes/") + name + ".scene.json",
                          std::string(R"({"objects": [{"name": ")") + name +
                              R"(Root", "components": [{"type": "Widget"}]}]})");
        // Absent from build.json, so it can be found by its file alone. It has no Widget and
        // therefore adds nothing to WidgetLog.
        content.Write("scenes/Extra.scene.json", R"({"objects": [{"name": "ExtraRoot"}]})");
        // Parses as JSON but names a component type that is not registered, so it fails at a later
        // stage than a syntax error would.
        content.Write("scenes/Broken.scene.json",
                      R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
    // Names in load order, which the comparisons below depend on.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            out.push_back(SceneManager::GetSceneAt(i)->name());
        return out;
    }
};

TEST(BuildList, NamesAndIndicesBothWays) {
    Game g;
    EXPECT_EQ(BuildList::Count(), 3);
    EXPECT_EQ(BuildList::IndexOf("Menu"), 1);
    EXPECT_EQ(BuildList::IndexOf("Nope"), -1);
    EXPECT_EQ(BuildList::NameAt(2), "Level");
    // Valid indices are 0 to 2; one past the end gives an empty name instead of failing.
    EXPECT_EQ(BuildList::NameAt(3), "");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);

    // Two faults in one list: a repeated "A" at index 1 and a number at index 2. Both must be
    // reported, so reading goes on after the first, yet the list ends up empty, not partly filled.
    g.content.Write("build.json", R"({"scenes": ["A", "A", 3]})");
    EXPECT_FALSE(BuildList::Load(g.content.root()));
    EXPECT_EQ(BuildList::Count(), 0);
    ASSERT_EQ(ContentErrors::Count(), 2u);
    EXPECT_EQ(ContentErrors::All()[0].ToString(),
              "content/build.json: scenes[1]: scene \"A\" is listed twice");
}

TEST(SceneManager, LoadsAtFrameEndSingleReplacesAdditiveJoins) {
    Game g;
    std::vector<std::string> heard;
    auto id = SceneManager::AddSceneLoaded([&](Scene* s, LoadSceneMode m) {
        heard.push_back(s->name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::sceneCount(), 0) << "deferred to the end of the frame";
    g.world.Frame(kFrame);
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Start"}));
    Scene* start = SceneManager::GetActiveScene();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name(), "Start");
    EXPECT_EQ(start->buildIndex(), 0);
    EXPECT_EQ(start->path(), "content/scenes/Start.scene.json");
    // No StartRoot.Start here: the scene arrived at the end of the frame, so only the callbacks
    // that belong to loading have run.
    EXPECT_EQ(WidgetLog(), (std::vector<std::string>{"StartRoot.Awake", "StartRoot.OnEnable"}));

    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    g.world.Frame(kFrame);
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Start", "Level", "Extra"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), start) << "additive loads leave the active scene";
    EXPECT_EQ(SceneManager::GetSceneByName("Extra")->buildIndex(), -1)
        << "a scene file outside the build list";
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), SceneManager::GetSceneByName("Level"));

    // A plain pointer is enough for keeper because DontDestroyOnLoad moves it out of Level before
    // the single load. StartRoot will be destroyed, so it is held by a Handle, which can be tested
    // afterwards and turns false.
    GameObject* keeper = GameObject::Find("LevelRoot");
    DontDestroyOnLoad(keeper);
    Handle<GameObject> startRoot = GameObject::Find("StartRoot");
    // Lets the level clock run to about 0.5 s, so that the restart checked after the next load is
    // visible.
    for (int i = 0; i < 30; ++i) g.world.Frame(kFrame);
    EXPECT_GT(Time::timeSinceLevelLoad, 0.4f);

    // Drops the entries of the earlier loads, so the order compared below covers the switch to
    // Menu and nothing before it.
    WidgetLog().clear();
    SceneManager::LoadScene("Menu");
    g.world.Frame(kFrame);
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_FALSE(startRoot) << "single load unloads the old scenes";
    EXPECT_EQ(GameObject::Find("LevelRoot"), keeper) << "persistent objects survive";
    EXPECT_EQ(keeper->scene(), g.world.persistentScene());
    EXPECT_EQ(WidgetLog(), (std::vector<std::string>{"StartRoot.OnDestroy", "MenuRoot.Awake",
                                                     "MenuRoot.OnEnable"}))
        << "old scenes go before the new one wakes";
    g.world.Frame(kFrame);
    EXPECT_LT(Time::timeSinceLevelLoad, 0.05f) << "a single load restarts the level clock";

    EXPECT_EQ(heard, (std::vector<std::string>{"Start single", "Level additive", "Extra additive",
                                               "Menu single"}));
    SceneManager::RemoveSceneLoaded(id);
    // The listener has been removed, so this fifth load must leave the count of heard events at
    // four.
    SceneManager::LoadScene("Start");
    g.world.Frame(kFrame);
    EXPECT_EQ(heard.size(), 4u);
}

TEST(SceneManager, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Game g;
    SceneManager::LoadScene("Start");
    // Carries out the queued load directly, without a frame, so the frames counted below belong to
    // the background load.
    SceneManager::ProcessPendingLoads();
    ASSERT_EQ(g.Loaded(), (std::vector<std::string>{"Start"}));

    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Progress climbs by 0.3 a frame and reaches 0.9 on the third; the other five frames show it
    // holding there while activation is not allowed. Until then neither the scene nor its objects
    // can be found.
    for (int i = 0; i < 8; ++i) {
        g.world.Frame(kFrame);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);

    bool completed = false;
    // The callback stores isDone() as seen from inside, which proves the operation is marked done
    // before its listeners run.
    op->OnCompleted([&](AsyncOperation& o) { completed = o.isDone(); });
    op->allowSceneActivation = true;
    g.world.Frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene(), SceneManager::GetSceneByName("Level"));
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("Level");
    EXPECT_FALSE(unload->isDone());
    g.world.Frame(kFrame);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Start"}));
    // Start is now the sole scene. The refusal arrives through the operation, which finishes as
    // failed.
    auto last = SceneManager::UnloadSceneAsync("Start");
    g.world.Frame(kFrame);
    EXPECT_TRUE(last->failed()) << "the only loaded scene stays";
}

TEST(SceneManager, BackgroundLoadsRunInOrderAndTimeScaleDoesNotStallThem) {
    Game g;
    // Scaled time stands still, so loading has to advance by frames and not by scaled time.
    Time::timeScale = 0.f;
    auto first = SceneManager::LoadSceneAsync("Start");
    auto second = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    int frames = 0;
    // The limit of 20 turns a stalled load into a failed check instead of an endless loop.
    while (!second->isDone() && frames < 20) {
        g.world.Frame(kFrame);
        ++frames;
        if (!first->isDone()) {
            EXPECT_EQ(second->progress(), 0.f);
        }
    }
    // Four frames for each load, three of progress and one to activate. Eight in total shows that
    // the second begins after the first has finished.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Start", "Menu"}));
    // timeScale is static and would otherwise stay at zero after this test.
    Time::timeScale = 1.f;
}

TEST(SceneManager, UnknownScenesAndBrokenFilesAreReportedNotFatal) {
    Game g;
    SceneManager::LoadScene("Start");
    g.world.Frame(kFrame);

    // Both requests are rejected at the call: the errors are there before a frame runs, the
    // operation is already done and failed, and nothing is queued.
    SceneManager::LoadScene("Nope");
    auto byIndex = SceneManager::LoadSceneAsync(7);
    EXPECT_TRUE(byIndex->isDone());
    EXPECT_TRUE(byIndex->failed());
    ASSERT_EQ(ContentErrors::Count(), 2u);
    EXPECT_EQ(ContentErrors::All()[0].ToString(),
              "content/scenes/Nope.scene.json: unknown scene \"Nope\": not in content/build.json "
              "and no scene file");
    EXPECT_EQ(ContentErrors::All()[1].ToString(),
              "content/build.json: no scene at build index 7 (the build list has 3)");
    EXPECT_FALSE(SceneManager::HasPendingLoads());
    g.world.Frame(kFrame);
    EXPECT_EQ(g.Loaded(), (std::vector<std::string>{"Start"})) << "nothing changed";

    auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    // Four frames are what a background load takes, so the failure has surfaced by then. X must
    // not be left behind half built.
    for (int i = 0; i < 4; ++i) g.world.Frame(kFrame);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(ContentErrors::Count(), 3u);
    EXPECT_EQ(GameObject::Find("X"), nullptr);

    // Menu stays in the build list while its file is cut short, so the name resolves and the
    // parser is what fails. The load is a single one, so Start survives only if the file is parsed
    // before the old scenes are unloaded.
    g.content.Write("scenes/Menu.scene.json", "{\"objects\": [");
    SceneManager::LoadScene("Menu");
    g.world.Frame(kFrame);
    EXPECT_EQ(ContentErrors::Count(), 4u);
    EXPECT_NE(ContentErrors::All()[3].message.find("parse error at line 1"), std::string::npos);
    EXPECT_NE(SceneManager::GetSceneByName("Start"), nullptr)
        << "a file that does not parse keeps the old scenes";
}

TEST(SceneManager, ANewWorldForgetsWhatTheOldOneQueued) {
    TempContent content;
    content.Write("scenes/A.scene.json", R"({"objects": []})");
    {
        World old;
        SceneManager::LoadSceneAsync("A");
    }
    World fresh;
    EXPECT_FALSE(SceneManager::HasPendingLoads());
    fresh.Frame(kFrame);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace
