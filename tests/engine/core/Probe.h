// A behaviour that writes every callback it gets into a shared log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

// A static in an inline function is a single object for the whole program, so all files including
// this header share one log.
inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public engine::Behaviour {
    REFLECT_TYPE(Probe)
  public:
    std::string label = "p";
    int hits = 0;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Probe> buddy;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Hit() {
        ++hits;
        Note("Hit");
    }
    // Leaves no log entry, unlike Hit.
    void Damage(int amount) { hits += amount; }
    // Reads the label at the time of the call: a label set after AddComponent comes too late for
    // the Awake entry.
    void Note(const std::string& what) { ProbeLog().push_back(label + "." + what); }
};
