/*
 * Runs the engine's JSON loading against a temporary content folder and a live World, checking how
 * prefab templates, their copies, assets and scene text fit together. A test writes its files
 * first, then reaches them through the static Prefabs, Assets and SceneLoader calls, which work on
 * the current world and keep what they read in that world's cache. Copies are compared with their
 * template by pointer, to tell references moved into the copy from those still shared with the
 * template. Failed loads return null and append to the ContentErrors list, whose order the index
 * checks rely on.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// A gun whose root aims at its own muzzle, whose muzzle points back at the root's Widget, and
// which keeps a bullet template.
const char* kGun = R"({"name": "Gun", "components": [
    {"type": "Widget", "target": {"ref": "Gun/Muzzle"}, "count": 1, "list": [{"prefab": "Bullet"}]}],
  "children": [{"name": "Muzzle", "position": [0, 0, 1],
                "components": [{"type": "Widget", "buddy": {"ref": "Gun"}}]}]})";
const char* kBullet =
    R"({"name": "Bullet", "components": [{"type": "Widget", "label": "bullet"}]})";

// Member order matters: the content folder is made before the world and, since members are
// destroyed in reverse, outlives it. The scene comes last because its initializer calls into the
// world. The constructor body then writes both files before a test can ask for a template.
struct PrefabWorld {
    TempContent content;
    World world;
    Scene* scene = world.CreateScene("Level");
    PrefabWorld() {
        content.Write("prefabs/Gun.prefab.json", kGun);
        content.Write("prefabs/Bullet.prefab.json", kBullet);
    }
};

// Checks the references of one Gun copy, whatever the copy is called. A failed ASSERT leaves this
// helper and not the test that called it, so the caller carries on after the failure is recorded.
void ExpectCopyPointsIntoItself(GameObject* copy) {
    ASSERT_NE(copy, nullptr);
    auto* w = copy->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    // At least one, not exactly one: the copy named Left also gets a Scope child. Muzzle must
    // still be child 0.
    ASSERT_GE(copy->transform()->childCount(), 1);
    GameObject* muzzle = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(w->target.get(), muzzle) << "the root aims at its own muzzle";
    EXPECT_EQ(muzzle->GetComponent<Widget>()->buddy.get(), w)
        << "the muzzle points back into the copy";
    // Bullet lies outside the Gun tree, so copying has nothing to map it to and the handle keeps
    // pointing at the shared template.
    ASSERT_EQ(w->list.size(), 1u);
    EXPECT_EQ(w->list[0].get(), Prefabs::Template("Bullet"))
        << "a prefab reference stays a template";
}

// Left changes its name, place, tag, components and children, while the second Gun takes the
// prefab as written. Comparing the two, and then the template, shows that an override touches just
// the copy it was written for.
TEST(Prefabs, PlacedCopiesPointIntoThemselvesAndTakeOverrides) {
    PrefabWorld p;
    LoadResult r = SceneLoader::LoadText(R"({"objects": [
      {"prefab": "Gun", "name": "Left", "position": [-1, 0, 0], "tag": "Weapon",
       "components": [{"type": "Widget", "count": 5}, {"type": "Plain", "value": 2}],
       "children": [{"name": "Scope"}]},
      {"prefab": "Gun"},
      {"name": "Holder", "components": [{"type": "Widget", "target": {"ref": "Left/Muzzle"}, "buddy": {"prefab": "Gun"}}]}
    ]})",
                                         "level", *p.scene);
    // The errors list may be empty even on failure, so the message checks before it reads the
    // first entry.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    GameObject* left = r.roots[0];
    GameObject* plainGun = r.roots[1];
    EXPECT_EQ(left->name, "Left");
    EXPECT_EQ(plainGun->name, "Gun");
    // Left no longer carries the name Gun, yet the muzzle's "Gun" reference must still find its
    // root. References written inside a prefab therefore can't depend on the copy's final name.
    ExpectCopyPointsIntoItself(left);
    ExpectCopyPointsIntoItself(plainGun);
    EXPECT_EQ(left->GetComponent<Widget>()->count, 5) << "override written into the copy's Widget";
    // The scene's Widget entry is merged into the Widget the prefab brought along; a second
    // component would make this 2.
    EXPECT_EQ(left->GetComponents<Widget>().size(), 1u);
    EXPECT_EQ(left->GetComponent<Plain>()->value, 2) << "a type the prefab lacks is added";
    EXPECT_EQ(left->tag, "Weapon");
    EXPECT_EQ(left->transform()->localPosition(), (Vector3{-1, 0, 0}));
    // Children added by the scene follow the prefab's own: Muzzle is at index 0, Scope at 1.
    EXPECT_EQ(left->transform()->GetChild(1)->gameObject()->name, "Scope");
    EXPECT_EQ(plainGun->GetComponent<Widget>()->count, 1);

    GameObject* tmpl = Prefabs::Template("Gun");
    auto* holder = r.roots[2]->GetComponent<Widget>();
    // From outside, the copy is addressed by its new name: "Left/Muzzle" leads to the muzzle in
    // that copy, not to the template's or the other Gun's.
    EXPECT_EQ(holder->target.get(), left->transform()->GetChild(0)->gameObject());
    // The same {"prefab": ...} form gives a GameObject in a GameObject handle, but buddy is a
    // Handle<Widget>, so it receives the Widget on the template's root.
    EXPECT_EQ(holder->buddy.get(), tmpl->GetComponent<Widget>())
        << "the field's type picks the template's component";
    EXPECT_EQ(tmpl->GetComponent<Widget>()->count, 1) << "overrides leave the template alone";
    EXPECT_EQ(tmpl->GetComponent<Widget>()->target.get(),
              tmpl->transform()->GetChild(0)->gameObject());
}

// Loading a template must leave no trace in searches, scenes or callbacks. The later steps then
// show that a copy does appear in all three.
TEST(Prefabs, TemplatesStayOutOfTheWay) {
    PrefabWorld p;
    GameObject* tmpl = Prefabs::Template("Gun");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(Prefabs::Template("Gun"), tmpl) << "read once per world";
    EXPECT_TRUE(tmpl->activeSelf()) << "copies come out active";
    // The object's own flag stays on while it counts as inactive in the hierarchy. That keeps its
    // Widget from waking, and a copy needs no switching on.
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_FALSE(tmpl->GetComponent<Widget>()->isAwake());
    EXPECT_EQ(GameObject::Find("Gun"), nullptr);
    EXPECT_EQ(FindObjectOfType<Widget>(true), nullptr);
    EXPECT_TRUE(p.world.FindObjectsOfType(TypeOf<Widget>(), true).empty());
    EXPECT_EQ(p.world.loadedScenes().size(), 1u);
    EXPECT_TRUE(p.scene->GetRootGameObjects().empty());
    EXPECT_TRUE(WidgetLog().empty());

    GameObject* copy = Prefabs::Instantiate("Gun");
    ExpectCopyPointsIntoItself(copy);
    EXPECT_EQ(copy->name, "Gun");
    // No scene was passed, so the copy lands in the world's one loaded scene.
    EXPECT_EQ(copy->scene(), p.scene);
    EXPECT_TRUE(copy->GetComponent<Widget>()->isAwake());
    // The root gets Awake and OnEnable before its child gets either. No Start is logged, and no
    // Frame has been run by this point.
    EXPECT_EQ(WidgetLog(), (std::vector<std::string>{"Gun.Awake", "Gun.OnEnable", "Muzzle.Awake",
                                                     "Muzzle.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Gun"), copy);

    Scene* other = p.world.CreateScene("Other");
    EXPECT_EQ(Prefabs::Instantiate("Bullet", other)->scene(), other);
    GameObject* child = Prefabs::Instantiate("Bullet", nullptr, copy->transform());
    EXPECT_EQ(child->transform()->parent(), copy->transform());

    EXPECT_EQ(Prefabs::Instantiate("Missing"), nullptr);
    // A count of exactly one also proves that the successful loads above reported nothing.
    ASSERT_EQ(ContentErrors::Count(), 1u);
    EXPECT_NE(ContentErrors::All()[0].ToString().find("no prefab \"Missing\""), std::string::npos);
}

TEST(Prefabs, BrokenOrSelfPlacingPrefabsAreErrors) {
    PrefabWorld p;
    p.content.Write("prefabs/Loop.prefab.json",
                    R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    p.content.Write("prefabs/Typo.prefab.json",
                    R"({"name": "Typo", "components": [{"type": "Widget", "lable": "x"}]})");
    p.content.Write("prefabs/Self.prefab.json",
                    R"({"components": [{"type": "Widget", "target": {"prefab": "Self"}}]})");

    EXPECT_EQ(Prefabs::Template("Loop"), nullptr);
    EXPECT_EQ(Prefabs::Template("Typo"), nullptr);
    // Errors pile up in load order. Loop accounts for entries 0 and 1 and Typo's begin at 2, so
    // swapping the two Template calls above would break the indexes below.
    ASSERT_EQ(ContentErrors::Count(), 4u);
    EXPECT_EQ(ContentErrors::All()[0].ToString(),
              p.content.Label("prefabs/Loop.prefab.json") +
                  ": Loop/Loop: prefab: prefab \"Loop\" places a copy of itself");
    EXPECT_EQ(ContentErrors::All()[2].ToString(),
              p.content.Label("prefabs/Typo.prefab.json") +
                  ": Typo: Widget.lable: unknown field \"lable\" (did you mean \"label\"?)");

    // Referring to itself is fine: the field holds the template.
    GameObject* self = Prefabs::Template("Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->name, "Self") << "a prefab root without a name takes the file's";
    EXPECT_EQ(self->GetComponent<Widget>()->target.get(), self);
    GameObject* copy = Prefabs::Instantiate("Self");
    // Unlike Gun's Bullet entry, this prefab reference names the very tree being copied, so it
    // moves along with the copy.
    EXPECT_EQ(copy->GetComponent<Widget>()->target.get(), copy)
        << "a self reference maps to the copy, like the engine players know";
}

TEST(Assets, LoadedOnceTypeCheckedAndReachableFromScenes) {
    PrefabWorld p;
    p.content.Write("assets/cars.json", R"({"type": "Catalog", "size": 3, "items": ["a", "b"],
                                          "next": "asset:more", "prefab": {"prefab": "Bullet"}})");
    p.content.Write("assets/more.json", R"({"type": "Catalog", "size": 9})");
    p.content.Write("assets/bad.json", R"({"type": "Catalog", "sise": 3, "items": "a"})");
    p.content.Write("assets/kind.json", R"({"type": "Widget"})");
    p.content.Write("assets/loop.json", R"({"type": "Catalog", "next": "asset:loop.json"})");

    auto cars = Assets::Load<Catalog>("cars.json");
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->size, 3);
    EXPECT_EQ(cars->items, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(cars->next, nullptr);
    EXPECT_EQ(cars->next->size, 9);
    EXPECT_EQ(cars->prefab.get(), Prefabs::Template("Bullet"));
    EXPECT_EQ(cars->name, "cars");
    // Equal shared pointers mean the same object: the name with and without ".json" shares one
    // cache entry.
    EXPECT_EQ(Assets::Load<Catalog>("cars"), cars) << "cached by file";

    std::string error;
    // This overload hands its message back through the string, and the count below shows that a
    // type mismatch adds nothing to ContentErrors.
    EXPECT_EQ(Assets::Load("cars.json", TypeOf<Sheet>(), error), nullptr);
    EXPECT_EQ(error, "asset \"cars.json\" is a Catalog, not a Sheet");
    EXPECT_EQ(ContentErrors::Count(), 0u);

    EXPECT_EQ(Assets::Load<Catalog>("bad.json"), nullptr);
    std::vector<std::string> texts;
    for (auto& e : ContentErrors::All()) texts.push_back(e.ToString());
    std::string bad = p.content.Label("assets/bad.json");
    // Both field mistakes are reported in one pass, followed by a summary for the asset, which
    // makes three entries.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], bad + ": Catalog.sise: unknown field \"sise\" (did you mean \"size\"?)");
    EXPECT_EQ(texts[1], bad + ": Catalog.items: expected a list, got text \"a\"");
    EXPECT_EQ(texts[2], bad + ": asset \"bad.json\" has errors (" + bad + ")");
    EXPECT_EQ(Assets::Load<Catalog>("kind"), nullptr);
    // Widget is a registered type but a Behaviour, not an Asset. The list still holds the three
    // entries from bad.json, so this one is at index 3.
    EXPECT_NE(ContentErrors::All()[3].message.find("unknown asset type \"Widget\""),
              std::string::npos);
    EXPECT_EQ(Assets::Load<Catalog>("loop"), nullptr);
    EXPECT_NE(ContentErrors::All()[5].message.find("refers back to itself"), std::string::npos)
        << ContentErrors::All()[5].ToString();

    LoadResult r = SceneLoader::LoadText(R"({"objects": [{"name": "Shop", "components": [
        {"type": "Widget", "data": "asset:cars.json"}]}]})",
                                         "shop", *p.scene);
    // The result covers this load alone: it is ok even though ContentErrors still holds entries
    // from the failed assets above.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.roots[0]->GetComponent<Widget>()->data, cars)
        << "the asset scheme resolves through the cache";
}

// The static calls follow the newest world and return to the earlier one when that world is
// destroyed. Both worlds read the same content folder, so differing pointers come from separate
// caches, not from different files.
TEST(WorldServices, TwoLiveWorldsKeepSeparateCachesAndClocks) {
    PrefabWorld p;
    p.content.Write("assets/more.json", R"({"type": "Catalog", "size": 9})");
    GameObject* bulletA = Prefabs::Template("Bullet");
    auto moreA = Assets::Load<Catalog>("more");
    ASSERT_NE(bulletA, nullptr);
    ASSERT_NE(moreA, nullptr);
    p.world.Frame(0.5f);
    const float timeA = Time::time;
    // Without a clock already past zero, the check for zero in the second world would prove
    // nothing.
    ASSERT_GT(timeA, 0.f);
    {
        World second;
        EXPECT_EQ(Time::time, 0.f) << "a new world starts its own clock";
        GameObject* bulletB = Prefabs::Template("Bullet");
        ASSERT_NE(bulletB, nullptr);
        EXPECT_NE(bulletB, bulletA) << "each world holds its own templates";
        EXPECT_EQ(&bulletB->world(), &second);
        // moreA is still held here, so its address can't have been reused and the inequality
        // really means a second object.
        EXPECT_NE(Assets::Load<Catalog>("more"), moreA) << "each world reads its own assets";
        // Queued while the second world is current; the last check of the test makes sure no such
        // request turns up in the first.
        SceneManager::LoadSceneAsync("Nowhere");
        // Moves the second clock as well, so a shared clock would show up as a changed time after
        // the block.
        second.Frame(0.1f);
    }
    EXPECT_EQ(Time::time, timeA) << "the first world's clock comes back";
    EXPECT_EQ(Prefabs::Template("Bullet"), bulletA)
        << "the first world's cache outlived the second";
    EXPECT_EQ(Assets::Load<Catalog>("more"), moreA);
    EXPECT_FALSE(SceneManager::HasPendingLoads());
}

// Override keys are child paths that start below the copy's root, so "Play/Panel" leaves out Menu.
// Menu's own file sets the label under Play, and the scene then adds overrides on top, reaching
// through Menu into the LabelledButton copies.
TEST(Prefabs, NestedCopiesTakeOverridesByChildPath) {
    PrefabWorld p;
    p.content.Write("prefabs/LabelledButton.prefab.json", R"({"name": "Button", "children": [
        {"name": "Panel", "children": [
          {"name": "Label", "components": [{"type": "Widget", "label": "?"}]}]}]})");
    // A prefab placing another twice, each with its own label.
    p.content.Write("prefabs/Menu.prefab.json", R"({"name": "Menu", "children": [
        {"prefab": "LabelledButton", "name": "Play",
         "overrides": {"Panel/Label": {"components": [{"type": "Widget", "label": "PLAY"}]}}},
        {"prefab": "LabelledButton", "name": "Quit"}]})");
    LoadResult r = SceneLoader::LoadText(R"({"objects": [{"prefab": "Menu", "overrides": {
        "Quit/Panel/Label": {"components": [{"type": "Widget", "label": "QUIT"}]},
        "Play/Panel": {"name": "Frame", "position": [0, 2, 0]}}}]})",
                                         "menu", *p.scene);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    Transform* menu = r.roots[0]->transform();
    auto label = [&](const char* path) {
        Transform* t = menu->Find(path);
        return t ? t->gameObject()->GetComponent<Widget>()->label : std::string("(missing)");
    };
    // The scene renames Play's Panel to Frame, so the label is looked up under the new name
    // although both override keys say Panel. PLAY surviving shows that the scene's override adds
    // to Menu's instead of replacing it.
    EXPECT_EQ(label("Play/Frame/Label"), "PLAY") << "the nested prefab's own override";
    EXPECT_EQ(label("Quit/Panel/Label"), "QUIT") << "the scene's override reaches two levels down";
    EXPECT_EQ(menu->Find("Play/Frame")->localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(Prefabs::Template("LabelledButton")
                  ->transform()
                  ->Find("Panel/Label")
                  ->gameObject()
                  ->GetComponent<Widget>()
                  ->label,
              "?")
        << "the template is left as it was";

    // Each row gives an objects array and the full text of its first error. A path that matches no
    // child is reported at the object carrying the overrides, whereas a bad key inside a matched
    // entry is reported at the child, Menu/Play/Panel.
    struct Case {
        const char* objects;
        const char* error;
    } bad[] = {
        {R"([{"prefab": "Menu", "overrides": {"Play/Pannel": {"active": false}}}])",
         "menu: Menu: overrides: no child \"Play/Pannel\" in this prefab's copy"},
        {R"([{"name": "Plain", "overrides": {"X": {}}}])",
         "menu: Plain: overrides: only a prefab's copy takes overrides"},
        {R"([{"prefab": "Menu", "overrides": {"Play/Panel": {"actve": false}}}])",
         "menu: Menu/Play/Panel: actve: unknown key \"actve\" (did you mean \"active\"?)"},
    };
    for (auto& c : bad) {
        // A new scene for each case keeps objects left from one load away from the next.
        Scene* scene = p.world.CreateScene("Bad");
        LoadResult b =
            SceneLoader::LoadText(std::string(R"({"objects": )") + c.objects + "}", "menu", *scene);
        // Guards the index below. Only the first error is compared, so a case may report more.
        ASSERT_FALSE(b.errors.empty()) << c.objects;
        EXPECT_EQ(b.errors[0].ToString(), c.error);
    }
}

}  // namespace
