// Registers the bike state's fields on an owner type, in declaration order: the one list of them,
// for the player's bike and the rival's. Included by the owners' sources only.
#pragma once

#include "engine/core/TypeDecl.h"
#include "engine/fx/ParticleSystem.h"
#include "game/bike/BikeState.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"

// Adds the whole shared state to an owner's type description. The pointers name members of
// BikeState, so Owner must derive from it for them to apply. A member added to BikeState needs a
// line here, and both kinds of bike then get it.
template <class Owner>
void RegisterBikeStateFields(engine::TypeBuilder<Owner>& t) {
    t.Field("rigidBodyComponents", &BikeState::rigidBodyComponents);
    t.Field("bikeWheels", &BikeState::bikeWheels);
    t.Field("COM_Current", &BikeState::COM_Current);
    t.Field("pushDownForce", &BikeState::pushDownForce);
    t.Field("bikeLights", &BikeState::bikeLights);
    t.Field("bikeSounds", &BikeState::bikeSounds);
    t.Field("bikeParticles", &BikeState::bikeParticles);
    // A fixed array of four handles, unlike the lists above that can grow.
    t.Field("Particle", &BikeState::Particle);
    t.Field("bikeSetting", &BikeState::bikeSetting);
    t.Field("SteerRotation", &BikeState::SteerRotation);
    t.Field("grounded", &BikeState::grounded);
    t.Field("MotorRotation", &BikeState::MotorRotation);
    t.Field("crash", &BikeState::crash);
    t.Field("steer", &BikeState::steer);
    t.Field("brake", &BikeState::brake);
    t.Field("slip", &BikeState::slip);
    t.Field("Backward", &BikeState::Backward);
    t.Field("steer2", &BikeState::steer2);
    t.Field("accel", &BikeState::accel);
    // shifmotor, shift and shifting are three separate flags; take care not to swap them.
    t.Field("shifmotor", &BikeState::shifmotor);
    t.Field("curTorque", &BikeState::curTorque);
    t.Field("powerShift", &BikeState::powerShift);
    t.Field("maxPowerShiftValue", &BikeState::maxPowerShiftValue);
    t.Field("shift", &BikeState::shift);
    t.Field("flipRotate", &BikeState::flipRotate);
    t.Field("speed", &BikeState::speed);
    // The table and its step are registered separately, so changing one doesn't adjust the other.
    // The defaults are 22 entries and a step of 250.
    t.Field("efficiencyTable", &BikeState::efficiencyTable);
    t.Field("efficiencyTableStep", &BikeState::efficiencyTableStep);
    t.Field("shiftDelay", &BikeState::shiftDelay);
    t.Field("Pitch", &BikeState::Pitch);
    t.Field("PitchDelay", &BikeState::PitchDelay);
    t.Field("shiftTime", &BikeState::shiftTime);
    t.Field("currentGear", &BikeState::currentGear);
    t.Field("NeutralGear", &BikeState::NeutralGear);
    t.Field("motorRPM", &BikeState::motorRPM);
    t.Field("wantedRPM", &BikeState::wantedRPM);
    t.Field("w_rotate", &BikeState::w_rotate);
    // A single handle, held apart from the rigidBodyComponents list.
    t.Field("myRigidbody", &BikeState::myRigidbody);
    t.Field("shifting", &BikeState::shifting);
    t.Field("Wheelie", &BikeState::Wheelie);
    t.Field("deltaRotation1", &BikeState::deltaRotation1);
    t.Field("deltaRotation2", &BikeState::deltaRotation2);
    // The two WheelComponent records, not to be confused with bikeWheels, which holds the
    // template's transforms and wheel settings.
    t.Field("wheels", &BikeState::wheels);
    t.Field("BikeEffectsData", &BikeState::BikeEffectsData);
}
