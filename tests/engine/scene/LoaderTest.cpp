/*
 * Writes scene text to a temporary content folder, loads it through SceneLoader and checks both
 * outcomes. A good file gives linked objects that wake in file order; a bad one gives errors
 * naming file, object and field, and leaves the scene empty. The errors are returned in LoadResult
 * and also sent through ContentErrors, where handlers can listen. Widget, the test component,
 * records its callbacks in WidgetLog, which is how the tests see what woke and when.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// One content folder, world and scene for a test. The order of the members matters: `scene` is
// made from `world`, so it must come after it. Loading twice through one Loaded puts both files
// into the same scene.
struct Loaded {
    TempContent content;
    World world;
    Scene* scene = world.CreateScene("Test");

    // The file gets the full ".scene.json" name, while the loader is given the bare scene name and
    // finds the path itself.
    LoadResult Load(const std::string& name, const std::string& text) {
        content.Write("scenes/" + name + ".scene.json", text);
        return SceneLoader::LoadScene(name, *scene);
    }
};

// A small menu: Canvas/Panel/Play plus a second root, with the case's extra JSON on Play's Widget
// or on Play itself.
std::string Menu(const std::string& widgetExtra, const std::string& objectExtra = "") {
    // The extras are pasted in as raw text, so the commas belong to the caller: widgetExtra starts
    // with one and objectExtra ends with one. For example, `, "cout": 3` gives {"type": "Widget",
    // "cout": 3}. "Other" has an id but no Widget, which the cases on duplicate ids and on a
    // missing component rely on.
    return R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Panel", "children": [
          {"name": "Play", )" +
           objectExtra + R"("components": [{"type": "Widget")" + widgetExtra + R"(}]}
        ]}
      ]},
      {"name": "Other", "id": "other"}
    ]})";
}

// Paths and fields are those the author of a scene would look for. A bad value is reported on the
// object that holds it, but a repeated id on the later of the two objects: Play takes "other"
// first, so the error names Other.
TEST(SceneLoader, EachMistakeIsOneErrorNamingFileObjectAndField) {
    struct Case {
        std::string text;
        std::string objectPath, field, message;
    } cases[] = {
        {Menu(R"(, "cout": 3)"), "Canvas/Panel/Play", "Widget.cout",
         "unknown field \"cout\" (did you mean \"count\"?)"},
        {Menu(R"(, "count": "three")"), "Canvas/Panel/Play", "Widget.count",
         "expected an integer, got text \"three\""},
        {Menu(R"(, "speed": [1])"), "Canvas/Panel/Play", "Widget.speed", "expected a number"},
        {Menu(R"(, "count": 3000000000)"), "Canvas/Panel/Play", "Widget.count",
         "the number 3000000000 is out of range"},
        {Menu(R"(, "count": 1e300)"), "Canvas/Panel/Play", "Widget.count", "is out of range"},
        {Menu(R"(, "count": 2.5)"), "Canvas/Panel/Play", "Widget.count",
         "expected an integer, got the number 2.5"},
        {Menu(R"(, "target": {"ref": "Canvas/Panel/Stop"})"), "Canvas/Panel/Play", "Widget.target",
         "no object \"Canvas/Panel/Stop\": \"Canvas/Panel\" has no child \"Stop\""},
        {Menu(R"(, "target": {"ref": "#missing"})"), "Canvas/Panel/Play", "Widget.target",
         "no object with id \"missing\""},
        {Menu(R"(, "target": "Other")"), "Canvas/Panel/Play", "Widget.target",
         "expected a reference"},
        {Menu(R"(, "buddy": {"ref": "Other"})"), "Canvas/Panel/Play", "Widget.buddy",
         "object Other has no Widget"},
        {Menu(R"(, "list": [{"ref": "Other"}, {"ref": "Nowhere"}])"), "Canvas/Panel/Play",
         "Widget.list", "[1]: no object \"Nowhere\""},
        {Menu(R"(, "data": "asset:missing.json")"), "Canvas/Panel/Play", "Widget.data",
         "no asset \"missing.json\""},
        {Menu(R"(, "data": "sound:Jump")"), "Canvas/Panel/Play", "Widget.data",
         "unknown asset kind \"sound:\""},
        {Menu(R"(, "count": 1, "count": 2)"), "Canvas/Panel/Play", "count",
         "the key \"count\" appears twice in one object (only the last would count)"},
        {Menu("", R"("positon": [0, 0, 0], )"), "Canvas/Panel/Play", "positon",
         "unknown key \"positon\" (did you mean \"position\"?)"},
        {Menu("", R"("layer": 40, )"), "Canvas/Panel/Play", "layer",
         "expected a layer from 0 to 31"},
        {Menu("", R"("rotation": [1, 2], )"), "Canvas/Panel/Play", "rotation",
         "expected a rotation"},
        {Menu("", R"("prefab": "Nope", )"), "Canvas/Panel/Play", "prefab", "no prefab \"Nope\""},
        {Menu("", R"("id": "other", )"), "Other", "id", "id \"other\" is used twice"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Widgit"}]}]})", "A",
         "components[0]", "unknown component type \"Widgit\" (did you mean \"Widget\"?)"},
        {R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})", "A", "components[0]",
         "a component needs a \"type\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Component"}]}]})", "A",
         "components[0]", "Component cannot be added"},
        {R"({"objects": [{"name": "A", "children": [7]}]})", "A", "children[0]",
         "expected an object, got the number 7"},
        {R"({"objects": [{"tag": "Player"}]})", "(unnamed)", "name", "an object needs a \"name\""},
        {R"({"objects": {"name": "A"}})", "", "objects", "expected a list of objects"},
        {R"({"object": []})", "", "object", "unknown key \"object\" (did you mean \"objects\"?)"},
        {R"([1, 2])", "", "", "expected a scene {\"objects\": [...]}"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that the empty-scene check below speaks of this case
        // alone.
        Loaded l;
        LoadResult r = l.Load("Garage", c.text);
        std::string label = l.content.Label("scenes/Garage.scene.json");
        // Missing "objects" comes along with the misspelt key; the rest are single mistakes.
        size_t expected = c.field == "object" ? 2 : 1;
        // An assertion rather than an expectation, because errors[0] is read next. It ends the
        // whole test, so the cases after a failing one are not run.
        ASSERT_EQ(r.errors.size(), expected)
            << c.text << "\nfirst: " << (r.errors.empty() ? "" : r.errors[0].ToString());
        const ContentError& e = r.errors[0];
        EXPECT_EQ(e.file, label);
        EXPECT_EQ(e.objectPath, c.objectPath) << e.ToString();
        EXPECT_EQ(e.field, c.field) << e.ToString();
        // The message is searched for the given part, so a case can leave out wording it does not
        // care about. Path and field must match exactly.
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
        EXPECT_FALSE(r.ok);
        // The channel is shared by the process, so this also requires that it holds nothing from
        // the case before.
        EXPECT_EQ(ContentErrors::Count(), expected) << "reported through the error channel";
        // Loading is all or nothing: even the sound objects of the file, such as "Other" in the
        // menu, must not be left in the scene.
        EXPECT_TRUE(l.scene->GetRootGameObjects().empty()) << "a broken file loads nothing";
        EXPECT_TRUE(WidgetLog().empty()) << "nothing woke: " << c.text;
    }
}

TEST(SceneLoader, ErrorTextReadsFileObjectFieldMessage) {
    ContentError e{"content/scenes/Garage.scene.json", "Canvas/Panel/Play", "Button.onClik",
                   "unknown field \"onClik\""};
    EXPECT_EQ(e.ToString(),
              "content/scenes/Garage.scene.json: Canvas/Panel/Play: Button.onClik: unknown field "
              "\"onClik\"");
    // Empty parts are dropped together with their colons, so an error about a whole file reads as
    // file and message.
    EXPECT_EQ((ContentError{"content/build.json", "", "", "bad"}).ToString(),
              "content/build.json: bad");

    // Paths under the root are shown from the root's own folder name on, whatever lies above it,
    // and a trailing slash on the root makes no difference. A path outside the root is shown in
    // full.
    Content::SetRoot("/somewhere/content/");
    EXPECT_EQ(Content::Display(Content::ScenePath("Garage")), "content/scenes/Garage.scene.json");
    EXPECT_EQ(Content::Display("/elsewhere/x.json"), "/elsewhere/x.json");
    // The root is shared by the process, so it is put back for the tests that follow.
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
}

TEST(SceneLoader, ReportsEveryErrorOfAFile) {
    Loaded l;
    std::vector<ContentError> seen;
    // The handler holds a reference to `seen`; it is removed by its id before `seen` goes away.
    auto id = ContentErrors::AddHandler([&](const ContentError& e) { seen.push_back(e); });
    LoadResult r = l.Load("Many", R"({"objects": [
      {"name": "A", "components": [{"type": "Widget", "cout": 1, "label": 2}]},
      {"name": "B", "components": [{"type": "Nope"}], "children": [{"name": "C", "scale": "big"}]}
    ]})");
    ContentErrors::RemoveHandler(id);
    ASSERT_EQ(r.errors.size(), 4u);
    ASSERT_EQ(seen.size(), 4u) << "handlers hear every error";
    std::vector<std::string> where;
    for (auto& e : r.errors) where.push_back(e.objectPath + " " + e.field);
    // The mistakes in B and C come before those in A although A stands first in the file.
    // Component fields are read in a later pass, once the objects and their components are known,
    // because a field may refer to an object further down.
    EXPECT_EQ(where, (std::vector<std::string>{"B components[0]", "B/C scale", "A Widget.cout",
                                               "A Widget.label"}))
        << "the structure first, then the fields";
    // This load does fail, with a tag that is not text, so an attached handler would have raised
    // the count to 5.
    l.Load("Quiet", R"({"objects": [{"name": "A", "tag": 1}]})");
    EXPECT_EQ(seen.size(), 4u) << "a removed handler hears nothing";
}

TEST(SceneLoader, MalformedJsonNamesLineAndColumn) {
    Loaded l;
    LoadResult r = l.Load("Broken", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].message.find("line 2, column"), std::string::npos) << r.errors[0].message;
    // The JSON library starts its own messages with this tag; it must not reach the person reading
    // the error.
    EXPECT_EQ(r.errors[0].message.find("json.exception"), std::string::npos) << r.errors[0].message;

    // The brackets stand on one line, so the first one past the limit of 256 is at column 257. The
    // text is refused there instead of being parsed 100000 levels deep.
    r = l.Load("Deep", std::string(100000, '['));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].message.find("nested deeper than 256 levels at line 1, column 257"),
              std::string::npos)
        << r.errors[0].message;

    // Brackets inside text do not count as nesting.
    r = l.Load("Brackets", R"({"objects": [{"name": ")" + std::string(1000, '[') + R"("}]})");
    EXPECT_TRUE(r.ok);

    r = SceneLoader::LoadScene("NoSuchScene", *l.scene);
    // A missing file is an ordinary error in the result, with no object or field to name.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].ToString(),
              l.content.Label("scenes/NoSuchScene.scene.json") + ": file not found");
}

TEST(SceneLoader, ReferencesResolveAcrossTheFileInBothDirections) {
    Loaded l;
    // A refers ahead to B, and B back to A. The forms used are a name, a path ("B/Inner"), a path
    // with a leading slash ("/A") and an id ("#inner"). The type of the field decides what is
    // taken from the object found: `buddy` gets its Widget, `anchor` its Transform, `target` the
    // object itself.
    LoadResult r = l.Load("Refs", R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "tag": "Player",
       "layer": 8, "components": [{"type": "Widget", "buddy": {"ref": "B"}, "target": {"ref": "B/Inner"},
                                   "anchor": {"ref": "#inner"}, "list": [{"ref": "B"}, null, {"ref": "/A"}]}]},
      {"name": "B", "components": [{"type": "Widget", "target": {"ref": "A"}, "count": 4, "speed": 0.5,
                                    "label": "hi", "enabled": false}],
       "children": [{"name": "Inner", "id": "inner", "active": false}]}
    ]})");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    // The roots are listed in file order, and children are not among them.
    ASSERT_EQ(r.roots.size(), 2u);
    GameObject* a = r.roots[0];
    GameObject* b = r.roots[1];
    auto* wa = a->GetComponent<Widget>();
    auto* wb = b->GetComponent<Widget>();
    GameObject* inner = b->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(wa->buddy.get(), wb);
    EXPECT_EQ(wa->target.get(), inner);
    EXPECT_EQ(wa->anchor.get(), inner->transform());
    ASSERT_EQ(wa->list.size(), 3u);
    EXPECT_EQ(wa->list[0].get(), b);
    // A null in a list keeps its place as an empty reference, so the entries after it do not move
    // up.
    EXPECT_EQ(wa->list[1].get(), nullptr);
    EXPECT_EQ(wa->list[2].get(), a);
    EXPECT_EQ(wb->target.get(), a);
    EXPECT_EQ(wb->count, 4);
    EXPECT_FLOAT_EQ(wb->speed, 0.5f);
    EXPECT_EQ(wb->label, "hi");
    EXPECT_FALSE(wb->enabled());
    // Inactive from the start, yet both the path and the id above found it.
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 8);
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(a->scene(), l.scene);
    EXPECT_EQ(inner->scene(), l.scene);
}

TEST(SceneLoader, AwakeRunsInFileOrderOnceTheWholeFileExists) {
    Loaded l;
    // A's buddy is C, the last object in the file, so it can be set at A's Awake only if the whole
    // file is built and linked before anything wakes.
    LoadResult r = l.Load("Order", R"({"objects": [
      {"name": "A", "components": [{"type": "Widget", "buddy": {"ref": "C"}}],
       "children": [{"name": "A1", "components": [{"type": "Widget"}]},
                    {"name": "Off", "active": false, "components": [{"type": "Widget"}]}]},
      {"name": "B", "components": [{"type": "Widget"}, {"type": "Plain"}]},
      {"name": "C", "components": [{"type": "Widget", "enabled": false}]}
    ]})");
    ASSERT_TRUE(r.ok);
    // Awake and OnEnable run as a pair for one component before the next one wakes, and a parent
    // goes before its children.
    EXPECT_EQ(WidgetLog(),
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                        "B.Awake", "B.OnEnable", "C.Awake"}))
        << "inactive objects wait, disabled components wake without OnEnable";
    EXPECT_TRUE(r.roots[0]->GetComponent<Widget>()->buddySetAtAwake)
        << "references are in place before Awake";
    // Start waits for the first frame. B's comes last because C, though later in the file, is
    // disabled and gets none.
    l.world.Frame(1.f / 60);
    EXPECT_EQ(WidgetLog().back(), "B.Start");
}

}  // namespace
