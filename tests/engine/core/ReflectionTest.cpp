/*
 * Checks that registered types can be read, written and called by name through JSON values. The
 * registrations near each struct fill TypeInfo entries, which the tests fetch by name or by type
 * and then use on a plain address. Writes and calls hand back their error as text, so the tests
 * compare messages and not exceptions. The death tests at the end cover names and classes
 * registered twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "engine/core/Reflection.h"

using namespace engine;

namespace {
enum class Surface { Dirt, Grass, Tarmac };
// Lists the values again so that JSON can carry them as names: "Grass" is written to and read from
// Surface::Grass, and a name outside the list is an error.
REFLECT_ENUM(Surface, Dirt, Grass, Tarmac)

struct Grip {
    REFLECT_RECORD(Grip)
    Surface surface = Surface::Dirt;
    float factor = 1.f;
    std::vector<int> gears;
};
}  // namespace

REGISTER_TYPE(Grip) {
    t.Field("surface", &Grip::surface);
    t.Field("factor", &Grip::factor);
    t.Field("gears", &Grip::gears);
}

// A class of statics only: its values are reached by address and its operations run without an
// instance.
struct Settings {
    REFLECT_CLASS(Settings)
    static inline int level = 3;
    static int Twice(int x) { return 2 * x; }
};
REGISTER_TYPE(Settings) {
    t.Static("level", &Settings::level);
    t.StaticOp("Twice", &Settings::Twice);
}

TEST(Reflection, RecordsReadAndWriteWithClearErrors) {
    const TypeInfo* t = TypeRegistry::Find("Grip");
    ASSERT_NE(t, nullptr);
    Grip g;
    EXPECT_EQ(
        detail::WriteRecord(
            &g, *t, Json::parse(R"({"surface":"Grass","factor":0.5,"gears":[1,2]})"), nullptr),
        "");
    EXPECT_EQ(g.surface, Surface::Grass);
    EXPECT_FLOAT_EQ(g.factor, 0.5f);
    EXPECT_EQ(g.gears, (std::vector<int>{1, 2}));
    EXPECT_EQ(ValueTypeOf<Grip>().Read(&g)["surface"], "Grass");

    // The expected text only has to occur somewhere in the message. A nested error names its way
    // down: "gears: [1]:" is the field and then the index of the bad element, counted from 0, so
    // "x" is at 1.
    struct Case {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"factr":1})", "unknown field \"factr\""},
        {R"({"factor":"fast"})", "factor: expected a number"},
        {R"({"surface":"Ice"})", "unknown value \"Ice\""},
        {R"({"gears":[1,"x"]})", "gears: [1]: expected an integer"},
    };
    for (auto& c : bad) {
        std::string e = detail::WriteRecord(&g, *t, Json::parse(c.json), nullptr);
        EXPECT_NE(e.find(c.error), std::string::npos) << c.json << " -> " << e;
    }
}

// A record held by a shared pointer (one the game shares with a kit): null until made, written in
// place once it exists, dropped by null, and a bad value leaves no half-made record behind.
TEST(Reflection, ARecordBehindASharedPointer) {
    const ValueType& vt = ValueTypeOf<std::shared_ptr<Grip>>();
    std::shared_ptr<Grip> grip;
    EXPECT_TRUE(vt.Read(&grip).is_null());
    // The pointer is still null here, so the write has to make a record first; it may hand it to
    // the pointer only after the whole value was accepted.
    EXPECT_NE(vt.write(&grip, Json::parse(R"({"factr":2})"), nullptr).find("unknown field"),
              std::string::npos);
    EXPECT_FALSE(grip) << "nothing made from a bad value";
    EXPECT_EQ(vt.write(&grip, Json::parse(R"({"factor":0.5})"), nullptr), "");
    ASSERT_TRUE(grip);
    EXPECT_FLOAT_EQ(grip->factor, 0.5f);
    // A second owner, kept to show that the next write changes the same record and does not swap
    // in a new one.
    const std::shared_ptr<Grip> shared = grip;
    EXPECT_EQ(vt.write(&grip, Json::parse(R"({"surface":"Tarmac"})"), nullptr), "");
    EXPECT_EQ(grip, shared) << "written in place: whoever shares it sees the change";
    EXPECT_EQ(vt.Read(&grip)["surface"], "Tarmac");
    // Gives the address and the type of the record held, so that a caller can go on to its fields
    // without knowing about the pointer.
    auto [at, type] = vt.deref(&grip);
    EXPECT_EQ(at, grip.get());
    EXPECT_EQ(type, &TypeOf<Grip>());
    // A null value lets go of the record through this pointer only; the other owner above still
    // holds it.
    EXPECT_EQ(vt.write(&grip, Json(nullptr), nullptr), "");
    EXPECT_FALSE(grip);
}

TEST(Reflection, ComponentFieldsOperationsAndStatics) {
    World world;
    world.CreateScene("S");
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    const TypeInfo& t = p->GetType();
    EXPECT_EQ(t.name, "Probe");
    EXPECT_TRUE(t.IsA(TypeOf<Behaviour>()));
    EXPECT_NE(t.FindField("enabled"), nullptr) << "inherited fields are found";
    // Fields and operations take an untyped address, and a void pointer cannot be adjusted later.
    // The cast to Object first makes sure that it is the address of that base, whatever the layout
    // of the derived class.
    void* self = static_cast<Object*>(p);
    EXPECT_EQ(WriteField(self, *t.FindField("hits"), 4, nullptr), "");
    Json result;
    Json args[] = {3};
    // The field write set hits to 4, so a Damage of 3 gives 7.
    EXPECT_EQ(t.FindOp("Damage")->invoke(self, args, nullptr, result), "");
    EXPECT_EQ(p->hits, 7);

    const TypeInfo* s = TypeRegistry::Find("Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, TypeInfo::Kind::StaticClass);
    // A static is read through the address stored at registration; no object is involved.
    EXPECT_EQ(s->FindStatic("level")->type->Read(s->FindStatic("level")->address), 3);
    Json five[] = {5};
    // The instance is null because a static operation does not use one; 2 * 5 gives 10.
    EXPECT_EQ(s->FindOp("Twice")->invoke(nullptr, five, nullptr, result), "");
    EXPECT_EQ(result, 10);
}

namespace {
// Registered in the short form: fields named as their members, operations written in place.
struct Lap {
    REFLECT_RECORD(Lap)
    int number = 0;
    float seconds = 0.f;
    std::string rider;
};
}  // namespace
REGISTER_TYPE(Lap) {
    // The order in this list is the order in which AllFields returns them.
    FIELDS(number, seconds, rider);
    // The first parameter receives the instance, so callers pass only what follows it. A const
    // reference works as well, as in Label, whose return value ends up in the result.
    t.Op("Add", [](Lap& self, float more) { self.seconds += more; });
    t.Op("Label", [](const Lap& self) { return self.rider + " #" + std::to_string(self.number); });
}

TEST(Reflection, ShortFormNamesFieldsAfterMembersAndBindsLambdas) {
    const TypeInfo& t = TypeOf<Lap>();
    std::vector<std::string> names;
    for (const FieldInfo* f : t.AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"number", "seconds", "rider"}));
    Lap lap;
    // The value leaves out seconds, which is no error: it keeps its 0, and Add with 1.5 then gives
    // exactly 1.5.
    EXPECT_EQ(
        detail::WriteRecord(&lap, t, Json::parse(R"({"number": 3, "rider": "Ann"})"), nullptr), "");
    Json result, args[] = {1.5};
    EXPECT_EQ(t.FindOp("Add")->invoke(&lap, args, nullptr, result), "");
    EXPECT_FLOAT_EQ(lap.seconds, 1.5f);
    // Label takes no arguments, so a null argument list will do.
    EXPECT_EQ(t.FindOp("Label")->invoke(&lap, nullptr, nullptr, result), "");
    EXPECT_EQ(result, "Ann #3");
    Json bad[] = {"fast"};
    EXPECT_NE(t.FindOp("Add")->invoke(&lap, bad, nullptr, result), "") << "arguments are checked";
    EXPECT_EQ(t.FindOp("Add")->params.size(), 1u) << "the instance is not a parameter";
}

namespace {
// Registered only inside the death tests below, so the registry of this program stays clean.
struct FirstTrack {
    REFLECT_CLASS(FirstTrack)
};
struct SecondTrack {
    REFLECT_CLASS(SecondTrack)
};
}  // namespace
// Empty bodies are enough: the tests need only the classes themselves, and the names are given to
// each Registrar by hand.
void FirstTrack::ReflectRegister(TypeBuilder<FirstTrack>&) {}
void SecondTrack::ReflectRegister(TypeBuilder<SecondTrack>&) {}

// EXPECT_DEATH runs its statement in a child process, so the registrations made there never reach
// this program or the next case. The expected texts are patterns: ".*" leaves room for whatever
// stands before the class name, such as its namespace.
TEST(ReflectionDeathTest, DuplicateTypesAbortNamingBoth) {
    // Two classes under one name: which won would depend on library load order.
    EXPECT_DEATH(
        {
            Registrar<FirstTrack> a("First");
            Registrar<SecondTrack> b("First");
        },
        "two types named \"First\": .*FirstTrack and .*SecondTrack");
    // One class registered twice would list its fields twice.
    EXPECT_DEATH(
        {
            Registrar<FirstTrack> a("First");
            Registrar<FirstTrack> b("Again");
        },
        "\"Again\" .*FirstTrack.* registered twice");
    // A name already taken by a type of the program itself.
    EXPECT_DEATH({ Registrar<SecondTrack> b("Grip"); }, "two types named \"Grip\"");
}
