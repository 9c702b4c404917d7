/*
 * Shows effect objects and takes them away again with coroutines that wait and then hide or
 * destroy. Reused objects get a show number from NextShow, which HideLater compares after its
 * wait; a copy belongs to one show and is simply destroyed. The routines hold handles because a
 * target can vanish while they wait.
 */
#include "game/audio/ParticleManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"

using engine::GameObject;
using engine::Handle;

void ParticleManager::Awake() {
    // A second manager destroys its whole object and leaves the registered one in place.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

// The latest show of an object owns its hiding: an earlier, shorter timer must not cut a later
// show short.
int ParticleManager::NextShow(GameObject* target) {
    // Entries of destroyed objects are dropped here, so the list does not fill up with dead
    // targets.
    std::erase_if(shows_, [](const Shown& s) { return !s.target; });
    // A second show of the same object returns 2; the first timer still carries 1, finds the
    // mismatch and leaves the object visible.
    for (Shown& s : shows_)
        if (s.target.get() == target) return ++s.show;
    shows_.push_back({target, 1});
    return 1;
}

void ParticleManager::ShowParticle(Handle<GameObject> current_particle, float lifetime,
                                   float position_x, float position_y, float position_z,
                                   bool Instance) {
    GameObject* original = current_particle.get();
    if (!original) return;
    const engine::Vector3 position{position_x, position_y, position_z};
    if (Instance) {
        GameObject* copy = engine::Instantiate(*original, position, engine::Quaternion::identity());
        if (!copy) return;
        // The original may be an inactive template, so the copy is switched on explicitly.
        copy->SetActive(true);
        StartCoroutine(DestroyLater(copy, lifetime));
        return;
    }
    original->transform()->SetPosition(position);
    original->SetActive(true);
    StartCoroutine(HideLater(original, lifetime, NextShow(original)));
}

void ParticleManager::PlayCompleteParticles() {
    GameObject* effect = LevelCompleted.get();
    if (!effect) return;
    effect->SetActive(true);
    StartCoroutine(HideLater(effect, 6.f, NextShow(effect)));
}

void ParticleManager::PlayUnlockItemParticles() {
    // No timer is started: the effect stays on until something else hides it.
    if (GameObject* effect = UnlockItem.get()) effect->SetActive(true);
}

engine::Routine ParticleManager::HideLater(Handle<GameObject> target, float seconds, int show) {
    co_await engine::Wait(seconds);
    GameObject* go = target.get();
    if (!go) co_return;
    for (const Shown& s : shows_)
        if (s.target.get() == go && s.show != show) co_return;
    go->SetActive(false);
}

engine::Routine ParticleManager::DestroyLater(Handle<GameObject> target, float seconds) {
    co_await engine::Wait(seconds);
    if (GameObject* go = target.get()) engine::Destroy(go);
}

REGISTER_TYPE(ParticleManager) {
    t.Base<engine::Behaviour>();
    t.Static("_instance", &ParticleManager::_instance);
    t.Field("UnlockItem", &ParticleManager::UnlockItem);
    t.Field("LevelCompleted", &ParticleManager::LevelCompleted);
    t.Op("ShowParticle", &ParticleManager::ShowParticle);
    t.Op("PlayCompleteParticles", &ParticleManager::PlayCompleteParticles);
    t.Op("PlayUnlockItemParticles", &ParticleManager::PlayUnlockItemParticles);
}
