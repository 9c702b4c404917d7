/*
 * Registers the fixture types' members under the names scripts use and defines the methods whose
 * effects the tests read back. RunScript ties them together: it zeroes the static Tally::count,
 * fills in the script text and any missing scenario name or content directory, then hands over to
 * RunHeadless. The report that comes back is what ErrorText flattens for substring checks. A run
 * started without RunScript sees whatever count the run before it left.
 */
#include "Fixtures.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/store/Prefs.h"

REGISTER_TYPE(Stats) {
    t.Field("speed", &Stats::speed);
    t.Field("gears", &Stats::gears);
}

REGISTER_TYPE(Gauge) {
    t.Base<engine::Behaviour>();
    t.Field("level", &Gauge::level);
    t.Field("text", &Gauge::text);
    t.Field("marks", &Gauge::marks);
    t.Field("stats", &Gauge::stats);
    t.Field("other", &Gauge::other);
    t.Field("target", &Gauge::target);
    t.Field("counting", &Gauge::counting);
    t.Field("noise", &Gauge::noise);
    t.Field("presses", &Gauge::presses);
    t.Field("locked", &Gauge::locked);
    t.Field("badge", &Gauge::badge);
    t.Op("Twice", &Gauge::Twice);
    // The four Kind entries differ only in parameter type, so the argument decides which one runs:
    // Gauge.Kind(1.5) answers "float".
    t.Op("Kind", &Gauge::KindOfText);
    t.Op("Kind", &Gauge::KindOfInt);
    t.Op("Kind", &Gauge::KindOfObject);
    t.Op("Kind", &Gauge::KindOfFloat);
    t.Op("Press", &Gauge::Press);
    t.Op("Say", &Gauge::Say);
}

void Gauge::Say(std::string line) {
    engine::Debug::Log(line);
}

void Gauge::Update() {
    if (counting) level += engine::Time::deltaTime;
    // Drawn whether or not counting is on, so the sum depends on the seed and the number of
    // frames.
    noise += engine::Random::value();
}

REGISTER_TYPE(Badge) {
    t.Base<engine::Asset>();
    t.Field("points", &Badge::points);
    t.Op("Plus", &Badge::Plus);
}

REGISTER_TYPE(Tally) {
    t.Static("count", &Tally::count);
    t.StaticOp("Add", &Tally::Add);
    t.StaticOp("Total", &Tally::Total);
}

REGISTER_TYPE(KeyWatch) {
    t.Base<engine::Behaviour>();
    t.Field("held", &KeyWatch::held);
}

void KeyWatch::Update() {
    if (engine::Input::GetKey(engine::KeyCode::Space)) ++held;
}

REGISTER_TYPE(QuitWatch) {
    t.Base<engine::Behaviour>();
    t.Field("quitAtFrame", &QuitWatch::quitAtFrame);
}

void QuitWatch::Awake() {
    engine::Application::AddQuitCallback([] { engine::Prefs::SetInt("quitCallback", 1); });
}

void QuitWatch::Update() {
    // With >= the quit still comes if the frame number has already passed when a script sets it.
    if (quitAtFrame > 0 && engine::Time::frameCount >= quitAtFrame) engine::Application::Quit();
}

void QuitWatch::OnApplicationQuit() {
    engine::Prefs::SetInt("quitSeen", 1);
}

REGISTER_TYPE(AwakeProbe) {
    t.Base<engine::Behaviour>();
    t.Field("seen", &AwakeProbe::seen);
}

void AwakeProbe::Awake() {
    seen = Tally::count;
}

dirtbike::RunResult RunScript(const std::string& text, const dirtbike::ScenarioHooks& hooks,
                              dirtbike::RunOptions options) {
    engine::Debug::SetEcho(false);
    // Must come before RunHeadless, because the script itself may set the count before its start
    // scene wakes.
    Tally::count = 0;
    options.scenarioText = text;
    if (options.scenario.empty()) options.scenario = "test.scenario";
    // An empty content tree: no build list, so runs start in an empty scene.
    static ScratchDir emptyContent;
    // The comma expression writes the file once, on the first call; emptyContent has to be
    // declared above it.
    static const bool written = (emptyContent.Write("build.json", R"({"scenes": []})"), true);
    (void)written;
    if (!options.contentDir) options.contentDir = emptyContent.Path();
    return dirtbike::RunHeadless(options, hooks);
}

std::string ErrorText(const dirtbike::RunResult& r) {
    std::string out;
    for (const auto& e : r.report["errors"]) out += e["message"].get<std::string>() + "\n";
    return out;
}
