// A component with bindable operations that note every call, for event tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

// One log is shared by every Receiver in the process and nothing here empties it, so a test that
// compares the whole log has to clear it first.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

class Receiver : public engine::Behaviour {
    REFLECT_TYPE(Receiver)
  public:
    void Hit() { CallLog().push_back(name() + ".Hit"); }
    void Add(int n) { CallLog().push_back(name() + ".Add " + std::to_string(n)); }
    void Say(std::string s) { CallLog().push_back(name() + ".Say " + s); }
    // std::to_string writes six decimals, so 0.5 is logged as ".Scale 0.500000".
    void Scale(float f) { CallLog().push_back(name() + ".Scale " + std::to_string(f)); }
    void Flag(bool b) { CallLog().push_back(name() + ".Flag " + (b ? "true" : "false")); }
    void Adopt(engine::Handle<engine::GameObject> g) {
        CallLog().push_back(name() + ".Adopt " + (g ? g->name : "null"));
    }
    // Takes two arguments and leaves no entry in the log.
    void Two(int, int) {}

  private:
    std::string name() const { return gameObject()->name; }
};
