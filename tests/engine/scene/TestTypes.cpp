/*
 * Gives the scene tests reflected types to load from JSON and a temporary folder to load them
 * from. Registration ties field names to members, Widget callbacks append to one shared log, and
 * TempContent points the content root at its folder and resets shared state until its destructor
 * puts the usual root back.
 */
#include "TestTypes.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

using namespace engine;

// Created on first use and returned by reference, so tests can clear the same list the widgets
// write to.
std::vector<std::string>& WidgetLog() {
    static std::vector<std::string> log;
    return log;
}

REGISTER_TYPE(Catalog) {
    t.Base<Asset>();
    t.Field("size", &Catalog::size);
    t.Field("items", &Catalog::items);
    t.Field("next", &Catalog::next);
    t.Field("prefab", &Catalog::prefab);
}

REGISTER_TYPE(Sheet) {
    t.Base<Asset>();
    t.Field("width", &Sheet::width);
}

// buddySetAtAwake is left unregistered because it is a result recorded by Awake, not a field for
// scene files to set.
REGISTER_TYPE(Widget) {
    t.Base<Behaviour>();
    t.Field("count", &Widget::count);
    t.Field("speed", &Widget::speed);
    t.Field("label", &Widget::label);
    t.Field("target", &Widget::target);
    t.Field("buddy", &Widget::buddy);
    t.Field("anchor", &Widget::anchor);
    t.Field("list", &Widget::list);
    t.Field("data", &Widget::data);
}

REGISTER_TYPE(Plain) {
    t.Base<Behaviour>();
    t.Field("value", &Plain::value);
}

void Widget::Awake() {
    // Captured now, since buddy may be assigned later and a check made after loading could not
    // tell the difference.
    buddySetAtAwake = static_cast<bool>(buddy);
    WidgetLog().push_back(gameObject()->name + ".Awake");
}
void Widget::OnEnable() {
    WidgetLog().push_back(gameObject()->name + ".OnEnable");
}
void Widget::Start() {
    WidgetLog().push_back(gameObject()->name + ".Start");
}
void Widget::OnDestroy() {
    WidgetLog().push_back(gameObject()->name + ".OnDestroy");
}

TempContent::TempContent() {
    static int counter = 0;
    // The process id separates parallel test runs and the counter separates instances within one.
    // The last folder is named "content" because error messages are expected to begin with it.
    root_ = std::filesystem::temp_directory_path() /
            ("dirtbike-scene-" + std::to_string(getpid()) + "-" + std::to_string(counter++)) /
            "content";
    std::filesystem::create_directories(root_);
    Content::SetRoot(root_);
    ContentErrors::Clear();
    WidgetLog().clear();
    Debug::SetEcho(false);
}

TempContent::~TempContent() {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    // The error code overload keeps a failed removal from throwing out of the destructor. The
    // parent goes too, as it was made for this instance.
    std::error_code ec;
    std::filesystem::remove_all(root_.parent_path(), ec);
}

void TempContent::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // caller loads it.
    std::ofstream(p, std::ios::binary) << text;
}

std::string TempContent::Label(const std::string& relative) const {
    return "content/" + relative;
}
