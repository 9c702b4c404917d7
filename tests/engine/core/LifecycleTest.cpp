/*
 * Pins down the order in which the engine calls a component's lifecycle callbacks, and how
 * activation, copying, messages, searches and destruction affect it. Probes append a line such as
 * "p.Awake" to one shared log; a test acts on objects, steps the world with Frame and compares the
 * lines gathered since the log was last emptied. The comparison is exact, so a callback that is
 * extra, missing or out of place fails the test. Lines written during set-up have to be taken out
 * of the log before the step under test, or they turn up in its result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "engine/core/Limits.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

using namespace engine;

// Probe comes from a shared header and is registered here for the other tests that use it too;
// registering the same class a second time would abort the program. The operation names are what
// BroadcastMessage, SendMessage and Invoke look up by text, so a rename here has to be made in
// those calls as well.
REGISTER_TYPE(Probe) {
    t.Base<Behaviour>();
    t.Field("label", &Probe::label);
    t.Field("hits", &Probe::hits);
    t.Field("target", &Probe::target);
    t.Field("buddy", &Probe::buddy);
    // Hit adds one to hits and Damage adds its argument, so a single number tells a test which
    // calls arrived.
    t.Op("Hit", &Probe::Hit);
    t.Op("Damage", &Probe::Damage);
}

namespace {
// Destroys its target from its own OnDestroy, now or at the end of the frame.
class TargetBreaker : public Probe {
  public:
    bool immediately = false;
    void OnDestroy() override {
        // The base call comes first so that "a.OnDestroy" is in the log before an immediate
        // destruction of the target adds its own lines.
        Probe::OnDestroy();
        if (immediately)
            DestroyImmediate(target.get());
        else
            Destroy(target.get());
    }
};

class Lifecycle : public ::testing::Test {
  protected:
    // The log outlives the test that filled it, so it is emptied before the next one starts.
    // GameObject::Create is given no scene, so one has to exist before a test makes objects.
    void SetUp() override {
        ProbeLog().clear();
        world.CreateScene("Test", 0);
    }
    // Hands over the lines and empties the log, so each expectation covers just what happened
    // since the call before.
    std::vector<std::string> Take() {
        auto out = ProbeLog();
        ProbeLog().clear();
        return out;
    }
    World world;
};
using Log = std::vector<std::string>;
}  // namespace

TEST_F(Lifecycle, OrderWithinFramesAndDestruction) {
    GameObject* go = GameObject::Create("A");
    Handle<Probe> p = go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));

    // 1/50 s: one fixed step before Update.
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Log{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));

    // A short frame has no fixed step; two fixed steps fit into 0.04 s.
    world.Frame(0.01f);
    EXPECT_EQ(Take(), (Log{"p.Update", "p.LateUpdate"}));
    // The 0.01 s that was too short for a step is kept: 0.01 + 0.03 = 0.04 s gives two steps of
    // 0.02 s, both run before the single Update.
    world.Frame(0.03f);
    EXPECT_EQ(Take(), (Log{"p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));

    // Destroy is deferred: no more callbacks from now, handle null after the frame.
    Destroy(go);
    EXPECT_TRUE(p);
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Log{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(p);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(Lifecycle, ActivationDefersAwakeAndStopsRoutines) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // The child's own flag stays on; it is the parent that makes it inactive, and Awake has to
    // wait for that too.
    parent->SetActive(false);
    auto* p = child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty()) << "no Awake while inactive in the hierarchy";
    // Nothing is called, yet the 0.016 s still counts towards the next fixed step, which is why
    // the first frame after activation already has one.
    world.Frame(0.016f);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));
    world.Frame(0.016f);
    // 0.032 s of accumulated time: one fixed step.
    EXPECT_EQ(Take(), (Log{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));

    int ticks = 0;
    // The counter is passed as a parameter, not captured: the lambda object is gone after this
    // statement while the routine lives on, so a capture would dangle. The reference parameter is
    // kept in the routine's frame and points to ticks, which lasts for the whole test.
    p->StartCoroutine([](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame();
        }
    }(ticks));
    // StartCoroutine itself runs the routine up to its first co_await, before any frame.
    EXPECT_EQ(ticks, 1);
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Log{"p.OnDisable"}));
    world.Frame(0.016f);
    EXPECT_EQ(ticks, 1) << "deactivation stops the routines of the object";
    EXPECT_EQ(world.routineCount(), 0u);

    // Disabling the component only stops its callbacks.
    parent->SetActive(true);
    // Drops the lines of the reactivation, so that the next expectation sees the OnDisable alone.
    Take();
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"p.OnDisable"}));
    world.Frame(0.016f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, MessagesReachTheWholeSubtreeAndSkipOthers) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* outside = GameObject::Create("Outside");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    auto* pr = root->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    auto* po = outside->AddComponent<Probe>();
    a->AddComponent<Behaviour>();  // has no Hit: skipped quietly
    root->BroadcastMessage("Hit");
    root->BroadcastMessage("NoSuchOperation");
    EXPECT_EQ(pr->hits, 1);
    EXPECT_EQ(pb->hits, 1);
    EXPECT_EQ(po->hits, 0);
    // 1 from the broadcast plus 5 makes 6.
    root->SendMessage("Damage", 5);
    EXPECT_EQ(pr->hits, 6);
    EXPECT_EQ(pb->hits, 1) << "SendMessage stays on the object";
}

TEST_F(Lifecycle, TemplateCopyRemapsInternalReferences) {
    GameObject* tpl = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel");
    GameObject* outside = GameObject::Create("Road");
    wheel->transform()->SetParent(tpl->transform());
    wheel->transform()->SetLocalPosition({1, 0, 2});
    auto* body = tpl->AddComponent<Probe>();
    auto* wp = wheel->AddComponent<Probe>();
    body->label = "body";
    // The references cover both outcomes of a copy: body points to an object and to a component
    // inside the template, which must be swapped for their copies, while the wheel points to an
    // object outside it, which must be kept.
    body->target = wheel;
    body->buddy = wp;
    wp->target = outside;
    tpl->SetActive(false);  // a template: inactive until copied and switched on
    // The probes were added to active objects and have logged their callbacks already; without
    // this the copy's lines could not be told apart from them.
    Take();

    GameObject* copy = Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Car(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    auto* cb = copy->GetComponent<Probe>();
    Transform* cw = copy->transform()->Find("Wheel");
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cb->label, "body");
    EXPECT_EQ(cb->target.get(), cw->gameObject()) << "reference inside the copy points into it";
    EXPECT_EQ(cb->buddy.get(), cw->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(cw->gameObject()->GetComponent<Probe>()->target.get(), outside)
        << "reference outside the template stays";
    EXPECT_EQ(cw->localPosition(), Vector3(1, 0, 2));
    copy->SetActive(true);
    // Each component gets Awake and OnEnable together before the next one has its turn, parent
    // before child. The wheel's probe kept the default label "p".
    EXPECT_EQ(Take(), (Log{"body.Awake", "body.OnEnable", "p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, ScenesUnloadTheirObjectsButNotPersistentOnes) {
    GameObject* keep = GameObject::Create("Keeper");
    DontDestroyOnLoad(keep);
    Handle<GameObject> gone = GameObject::Create("Local");
    Scene* first = world.activeScene();
    Scene* second = world.CreateScene("Second", 1);
    // The other scene is made active before the first is unloaded, so the unload does not take
    // away the active scene.
    world.SetActiveScene(second);
    world.UnloadScene(first);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(world.activeScene(), second);
    EXPECT_EQ(keep->scene(), world.persistentScene());
}

TEST_F(Lifecycle, DestroyComponentAndDelayedDestroy) {
    GameObject* go = GameObject::Create("A");
    Handle<Probe> p = go->AddComponent<Probe>();
    // Destroying the component alone must leave its object in place, which the Find below checks.
    Destroy(p.get());
    world.Frame(0.016f);
    EXPECT_FALSE(p);
    EXPECT_NE(GameObject::Find("A"), nullptr);

    Handle<GameObject> h = go;
    Destroy(go, 1.f);
    // The delay counts from the call, not from the start of the world: 59 frames are about 0.983 s
    // and too few, the 60th completes the second.
    for (int i = 0; i < 59; ++i) world.Frame(1.f / 60.f);
    EXPECT_TRUE(h);
    world.Frame(1.f / 60.f);
    EXPECT_FALSE(h);
}

// While the parent is being destroyed, the first child's OnDestroy destroys the second child,
// which is next in line anyway. Each mix of immediate and deferred destruction must give the same
// log, with no child skipped or called twice. The cases share one world, so each has to leave
// nothing behind for the next.
TEST_F(Lifecycle, ChildDestroyingASiblingWhileItsParentGoes) {
    struct Case {
        bool siblingImmediately, parentImmediately;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sibling now " << c.siblingImmediately << ", parent now "
                                        << c.parentImmediately);
        GameObject* parent = GameObject::Create("Car");
        GameObject* kids[3];
        const char* labels[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            kids[i] = GameObject::Create(labels[i]);
            kids[i]->transform()->SetParent(parent->transform());
        }
        auto* breaker = kids[0]->AddComponent<TargetBreaker>();
        breaker->label = "a";
        breaker->immediately = c.siblingImmediately;
        // The target is b, the sibling right after the breaker, so the list of children may change
        // just where the destruction is about to go on.
        breaker->target = kids[1];
        for (int i = 1; i < 3; ++i) kids[i]->AddComponent<Probe>()->label = labels[i];
        Handle<GameObject> handles[] = {parent, kids[0], kids[1], kids[2]};
        // Lets the probes start and run once, then discards those lines; only the callbacks of the
        // destruction are compared.
        world.Frame(0.02f);
        Take();

        if (c.parentImmediately)
            DestroyImmediate(parent);
        else
            Destroy(parent);
        // Needed even when the parent went at once: a deferred Destroy of the sibling is still
        // dealt with at the end of a frame.
        world.Frame(0.02f);
        // Every child once, in order, each last callback before its object goes.
        EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                               "c.OnDisable", "c.OnDestroy"}));
        for (const auto& h : handles) EXPECT_FALSE(h);
        EXPECT_EQ(GameObject::Find("Car"), nullptr);
    }
}

TEST_F(Lifecycle, ForEachComponentVisitsWhatGetComponentsLists) {
    GameObject* go = GameObject::Create("A");
    for (const char* label : {"a", "b", "c"}) go->AddComponent<Probe>()->label = label;
    // No frame follows, so b still exists but is marked; both ways of listing must leave it out
    // from this moment.
    Destroy(go->GetComponents<Probe>()[1]);
    std::vector<Probe*> seen;
    go->ForEachComponent<Probe>([&](Probe* p) { seen.push_back(p); });
    EXPECT_EQ(seen, go->GetComponents<Probe>()) << "in order, the one being destroyed left out";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]->label, "c");

    // One added on the way is visited in its turn.
    seen.clear();
    go->ForEachComponent<Probe>([&](Probe* p) {
        // Adds only on the first visit. Without the check each visit would add one more and the
        // walk would never reach an end; with it the walk sees a, c and then d.
        if (seen.empty()) go->AddComponent<Probe>()->label = "d";
        seen.push_back(p);
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2]->label, "d");
}

TEST_F(Lifecycle, FindersUseCreationOrder) {
    auto* a = GameObject::Create("Same");
    auto* b = GameObject::Create("Same");
    a->tag = b->tag = "Enemy";
    a->AddComponent<Probe>();
    b->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("Same"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b}));
    // With the first object inactive, the plain search has to pass over it and give b, while the
    // search called with true still counts both probes.
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject(), b);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    auto* child = GameObject::Create("Kid");
    child->transform()->SetParent(b->transform());
    // Two objects carry the name "Same" and only b has a child, so the path must lead to the one
    // that has the Kid.
    EXPECT_EQ(GameObject::Find("Same/Kid"), child);
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);
}

// A time scale no frame can keep up with gets the step cap's worth of fixed steps and the frame
// ends; the clock moves by what was stepped, and the log says so once while the cap bites.
TEST_F(Lifecycle, AHugeTimeScaleRunsAtMostTheStepCapAFrame) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>();
    world.Frame(0.02f);
    Take();
    Debug::SetEcho(false);
    Debug::Clear();
    // Counts the fixed steps of the last frame only, since Take empties the log on each call.
    auto steps = [&] {
        auto log = Take();
        return std::count(log.begin(), log.end(), "p.FixedUpdate");
    };
    // A frame of 1/60 s becomes about 16,667 s of game time, some 833,000 steps of 0.02 s, far
    // beyond the cap.
    Time::timeScale = 1e6f;
    for (int frame = 0; frame < 3; ++frame) {
        float before = Time::time;
        world.Frame(1.f / 60.f);
        EXPECT_EQ(steps(), limits::kMaxFixedStepsPerFrame);
        EXPECT_NEAR(Time::time - before, limits::kMaxFixedStepsPerFrame * Time::fixedDeltaTime,
                    0.01f);
    }
    Time::timeScale = 1.f;
    // Exactly one step shows that the time beyond the cap was dropped and is not owed to later
    // frames. This ordinary frame also ends the first spell at the cap, so the next one is
    // reported anew.
    world.Frame(0.02f);
    EXPECT_EQ(steps(), 1);
    Time::timeScale = 1e6f;
    world.Frame(1.f / 60.f);
    EXPECT_EQ(steps(), limits::kMaxFixedStepsPerFrame);
    // The time scale is global, so it is put back to 1 before the test ends.
    Time::timeScale = 1.f;
    size_t lines = 0;
    // Each match adds 1. Four frames hit the cap, three in a row and one later, which makes two
    // spells and so two lines.
    for (const LogEntry& e : Debug::Entries())
        lines += e.text.find("asks for more than 500 physics steps a frame") != std::string::npos;
    EXPECT_EQ(lines, 2u) << "once each time the cap starts to bite";
}
