/*
 * Turns toward its target every frame and then steps along its own right axis, so the small
 * sideways steps add up to an orbit. Enabling it also spawns the confetti above the target.
 */
#include "game/race/EndCamPos.h"

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

void EndCamPos::Awake() {
    Instance = this;
    endCamera = GetComponent<Camera>();
}

void EndCamPos::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EndCamPos::OnEnable() {
    if (!Confeti || !target) return;
    Vector3 above = target->position() + Vector3{0.f, 2.5f, 0.f};
    GameObject* confetti = Instantiate(*Confeti, above, Quaternion::identity());
    if (!confetti) return;
    confetti->SetActive(true);
    if (ParticleSystem* fx = confetti->GetComponent<ParticleSystem>()) fx->Play();
}

void EndCamPos::Update() {
    if (!target) return;
    // Aiming comes first: the step below uses the right axis that results from it, which is square
    // to the line of sight.
    transform()->LookAt(target->position(), Vector3::up());
    transform()->Translate(transform()->right() * 0.02f, true);
}

REGISTER_TYPE(EndCamPos) {
    t.Base<Behaviour>();
    t.Static("Instance", &EndCamPos::Instance);
    t.Field("Confeti", &EndCamPos::Confeti);
    t.Field("endCamera", &EndCamPos::endCamera);
    t.Field("target", &EndCamPos::target);
}
