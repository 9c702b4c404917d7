/*
 * Answers one parsed expression with an Outcome. Evaluate calls PlainOutcome, which picks a reader
 * by the expression's kind; the reader fetches a value as Json and either hands it to Compare,
 * counts matches or tests it directly. An Outcome starts as not passed with a null value, so a
 * reader that finds nothing can return early and count as failed. Evaluate applies `not` last, on
 * the finished outcome, so the readers need not know about negation.
 */
#include "apps/dirtbike/Evaluate.h"

#include <nlohmann/json.hpp>

#include "apps/dirtbike/Compare.h"
#include "apps/dirtbike/Resolve.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Text.h"
#include "engine/store/Prefs.h"

namespace dirtbike {
namespace {

// Whether an analytics event matches the filters of `event "NAME" FIELD OP VALUE`: FIELD is
// one the event keeps (its kind) or one of its parameters (status).
bool Matches(const AnalyticsEvent& ev, const Expr& e) {
    if (ev.name != e.name) return false;
    for (const EventFilter& f : e.filters) {
        // A field found in neither place stays null and is still compared, so a filter on a
        // missing field is not skipped.
        Json actual = nullptr;
        if (ev.fields.is_object()) {
            // The event's own field wins over a parameter of the same name.
            if (ev.fields.contains(f.field))
                actual = ev.fields[f.field];
            else if (ev.fields.contains("params") && ev.fields["params"].is_object() &&
                     ev.fields["params"].contains(f.field))
                actual = ev.fields["params"][f.field];
        }
        // Compare needs somewhere to put its reason, but it is dropped here: an event that does
        // not match is simply not counted.
        std::string note;
        if (!Compare(actual, f.op, f.value.plain, note)) return false;
    }
    return true;
}

// TARGET OP VALUE, or TARGET alone (reads true).
Outcome TargetOutcome(const Expr& e) {
    Outcome o;
    // Only Unreachable becomes a failed outcome. Other exceptions, and whatever ComparableValue
    // throws below, go on to the caller.
    try {
        o.actual = ReadTarget(e.target);
    } catch (const Unreachable& u) {
        o.actual = nullptr;
        o.note = u.why;
        return o;
    }
    if (e.kind == Expr::Kind::Truthy) {
        // Just the boolean true passes. A number such as 1 fails with the note, since nothing is
        // converted to a boolean.
        o.passed = o.actual.is_boolean() && o.actual.get<bool>();
        if (!o.actual.is_boolean()) o.note = "not a boolean";
    } else {
        o.passed = Compare(o.actual, e.op, ComparableValue(e.value), o.note);
    }
    return o;
}

Outcome PrefOutcome(const Expr& e) {
    Outcome o;
    std::optional<engine::PrefValue> v = engine::Prefs::Current().Get(e.name);
    o.actual = v ? StoredValueJson(*v) : Json(nullptr);
    if (!v) o.note = "no such key";
    // A missing key goes into the comparison as null, so it is still the operator that decides.
    o.passed = Compare(o.actual, e.op, e.value.plain, o.note);
    return o;
}

// A count of matches: at least one, or exactly `count N`.
Outcome CountOutcome(const Expr& e, long long n) {
    Outcome o;
    o.actual = n;
    // With 3 matches, no count passes, `count 3` passes and `count 2` fails. `count 0` passes only
    // when nothing matched.
    o.passed = e.count ? n == *e.count : n > 0;
    return o;
}

Outcome EventOutcome(const Expr& e, const AnalyticsSource& analytics) {
    long long n = 0;
    for (const AnalyticsEvent& ev : RunEvents(analytics)) n += Matches(ev, e);
    Outcome o = CountOutcome(e, n);
    if (!analytics.events) o.note = "no analytics layer in this build";
    return o;
}

Outcome LogOutcome(const Expr& e) {
    // An entry adds one at most, however often the text occurs in it. The second search, with the
    // markup stripped, finds words that markup splits in the raw text.
    long long n = 0;
    for (const engine::LogEntry& l : engine::Debug::Entries())
        n += l.text.find(e.name) != std::string::npos ||
             engine::StripMarkup(l.text).find(e.name) != std::string::npos;
    return CountOutcome(e, n);
}

Outcome ActiveOutcome(const Expr& e) {
    Outcome o;
    engine::GameObject* go = FindByPath(e.name);
    // Null for a missing object and false for an inactive one keep the two failures apart in the
    // report.
    o.actual = go ? Json(go->activeInHierarchy()) : Json(nullptr);
    o.passed = go && go->activeInHierarchy();
    if (!go) o.note = "no object at \"" + e.name + "\"";
    return o;
}

// The text field of the first live component at PATH that has one.
Outcome TextOutcome(const Expr& e) {
    Outcome o;
    engine::GameObject* go = FindByPath(e.name);
    if (!go) {
        o.note = "no object at \"" + e.name + "\"";
        return o;
    }
    for (const auto& comp : go->components()) {
        if (comp->isDestroyed()) continue;
        // The first such component settles the outcome even if its text does not compare; later
        // ones are not tried.
        if (const engine::FieldInfo* field = comp->GetType().FindField("text")) {
            o.actual = engine::ReadField(static_cast<engine::Object*>(comp.get()), *field);
            o.passed = Compare(o.actual, e.op, e.value.plain, o.note);
            return o;
        }
    }
    o.note = "nothing at " + go->Path() + " has a text field";
    return o;
}

Outcome SceneOutcome(const Expr& e, const engine::World& world) {
    Outcome o;
    engine::Scene* s = world.activeScene();
    o.actual = s ? Json(s->name()) : Json(nullptr);
    o.passed = s && s->name() == e.name;
    return o;
}

Outcome PlainOutcome(const Expr& e, const engine::World& world, const AnalyticsSource& analytics) {
    switch (e.kind) {
        case Expr::Kind::Compare:
        case Expr::Kind::Truthy:
            return TargetOutcome(e);
        case Expr::Kind::Pref:
            return PrefOutcome(e);
        case Expr::Kind::Event:
            return EventOutcome(e, analytics);
        case Expr::Kind::Active:
            return ActiveOutcome(e);
        case Expr::Kind::Text:
            return TextOutcome(e);
        case Expr::Kind::Scene:
            return SceneOutcome(e, world);
        case Expr::Kind::Log:
            return LogOutcome(e);
    }
    return {};
}

}  // namespace

Outcome Evaluate(const Expr& e, const engine::World& world, const AnalyticsSource& analytics) {
    Outcome o = PlainOutcome(e, world, analytics);
    if (e.negated) {
        // An expression that failed for want of an object also flips, so `not active PATH` holds
        // when nothing is at PATH.
        o.passed = !o.passed;
        o.note.clear();
    }
    return o;
}

std::vector<AnalyticsEvent> RunEvents(const AnalyticsSource& analytics) {
    return analytics.events ? analytics.events() : std::vector<AnalyticsEvent>{};
}

Json StoredValueJson(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // The float is widened, so 0.1f reads as about 0.1000000015; the tolerance in number
    // comparisons absorbs that.
    return static_cast<double>(std::get<float>(v));
}

}  // namespace dirtbike
