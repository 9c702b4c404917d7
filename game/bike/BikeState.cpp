/*
 * Describes the nested records of BikeState to the reflection system, pairing a name with a member
 * for each field. The records nest: the wheel record holds the transforms and the collider
 * dimensions, and the settings record holds a list of ground surfaces. BikeState's own fields are
 * not registered here, since the owning components do that. The header only forward-declares the
 * particle system and the effects class, so their headers are included here to make the types
 * complete.
 */
#include "game/bike/BikeState.h"

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"

using namespace engine;

// The records, registered once whichever bike holds them.
REGISTER_TYPE_AS(BikeState::ConnectWheel, "BikeState.ConnectWheel") {
    // The strings are the names the bike templates use, mixed capitals included, so renaming a
    // member must leave its string alone.
    t.Field("wheelFront", &BikeState::ConnectWheel::wheelFront);
    t.Field("wheelBack", &BikeState::ConnectWheel::wheelBack);
    t.Field("AxleFront", &BikeState::ConnectWheel::AxleFront);
    t.Field("AxleBack", &BikeState::ConnectWheel::AxleBack);
}
REGISTER_TYPE_AS(BikeState::WheelSetting, "BikeState.WheelSetting") {
    t.Field("Radius", &BikeState::WheelSetting::Radius);
    t.Field("Weight", &BikeState::WheelSetting::Weight);
    t.Field("Distance", &BikeState::WheelSetting::Distance);
}
// One setting record serves both wheels; there is no separate radius or weight for the rear.
REGISTER_TYPE_AS(BikeState::BikeWheels, "BikeState.BikeWheels") {
    t.Field("wheels", &BikeState::BikeWheels::wheels);
    t.Field("setting", &BikeState::BikeWheels::setting);
}
REGISTER_TYPE_AS(BikeState::BikeLights, "BikeState.BikeLights") {
    t.Field("brakeLights", &BikeState::BikeLights::brakeLights);
}
REGISTER_TYPE_AS(BikeState::BikeSounds, "BikeState.BikeSounds") {
    t.Field("IdleEngine", &BikeState::BikeSounds::IdleEngine);
    t.Field("LowEngine", &BikeState::BikeSounds::LowEngine);
    t.Field("HighEngine", &BikeState::BikeSounds::HighEngine);
    t.Field("lowCrash", &BikeState::BikeSounds::lowCrash);
    t.Field("nitro", &BikeState::BikeSounds::nitro);
    t.Field("switchGear", &BikeState::BikeSounds::switchGear);
}
// The brake entry refers to a whole game object, the two shift entries directly to particle
// systems.
REGISTER_TYPE_AS(BikeState::BikeParticles, "BikeState.BikeParticles") {
    t.Field("brakeParticlePrefab", &BikeState::BikeParticles::brakeParticlePrefab);
    t.Field("shiftParticle1", &BikeState::BikeParticles::shiftParticle1);
    t.Field("shiftParticle2", &BikeState::BikeParticles::shiftParticle2);
}
// One entry describes one kind of surface. Its sounds are shared clips, unlike BikeSounds, which
// refers to audio sources.
REGISTER_TYPE_AS(BikeState::HitGround, "BikeState.HitGround") {
    t.Field("tag", &BikeState::HitGround::tag);
    t.Field("grounded", &BikeState::HitGround::grounded);
    t.Field("brakeSound", &BikeState::HitGround::brakeSound);
    t.Field("groundSound", &BikeState::HitGround::groundSound);
    t.Field("brakeColor", &BikeState::HitGround::brakeColor);
}
// Centre and Center are both in use among these names, so copy the spelling exactly. A field left
// out here would keep its default from the header, whatever a template says.
REGISTER_TYPE_AS(BikeState::BikeSetting, "BikeState.BikeSetting") {
    using S = BikeState::BikeSetting;
    t.Field("showNormalGizmos", &S::showNormalGizmos);
    t.Field("hitGround", &S::hitGround);
    t.Field("bikerMan", &S::bikerMan);
    t.Field("cameraSwitchView", &S::cameraSwitchView);
    t.Field("MainBody", &S::MainBody);
    t.Field("bikeSteer", &S::bikeSteer);
    t.Field("maxWheelie", &S::maxWheelie);
    t.Field("speedWheelie", &S::speedWheelie);
    t.Field("slipBrake", &S::slipBrake);
    t.Field("springs", &S::springs);
    t.Field("dampers", &S::dampers);
    t.Field("JumpForce", &S::JumpForce);
    t.Field("bikePower", &S::bikePower);
    t.Field("shiftPower", &S::shiftPower);
    t.Field("brakePower", &S::brakePower);
    t.Field("shiftCentre", &S::shiftCentre);
    t.Field("shiftCenterSpeed", &S::shiftCenterSpeed);
    t.Field("shiftCentreInAir", &S::shiftCentreInAir);
    t.Field("shiftCenterInAirSpeed", &S::shiftCenterInAirSpeed);
    t.Field("maxSteerAngle", &S::maxSteerAngle);
    t.Field("maxTurn", &S::maxTurn);
    t.Field("shiftDownRPM", &S::shiftDownRPM);
    t.Field("shiftUpRPM", &S::shiftUpRPM);
    t.Field("idleRPM", &S::idleRPM);
    t.Field("stiffness", &S::stiffness);
    t.Field("automaticGear", &S::automaticGear);
    // Order matters in this list: the default starts with the negative ratio -10, followed by
    // positive ones falling from 9 to 2.5.
    t.Field("gears", &S::gears);
    t.Field("LimitBackwardSpeed", &S::LimitBackwardSpeed);
    t.Field("LimitForwardSpeed", &S::LimitForwardSpeed);
    // This scale and brakedGrip are handed to the wheel colliders at creation.
    t.Field("sidewaysGrip", &S::sidewaysGrip);
    t.Field("brakedGrip", &S::brakedGrip);
    t.Field("groundAngularDrag", &S::groundAngularDrag);
    t.Field("rearSidewaysGrip", &S::rearSidewaysGrip);
}
// The record is filled when the bike is created. Its airTime member is not registered, as it only
// times the dust puff of a landing.
REGISTER_TYPE_AS(BikeState::WheelComponent, "BikeState.WheelComponent") {
    using W = BikeState::WheelComponent;
    t.Field("wheel", &W::wheel);
    t.Field("axle", &W::axle);
    t.Field("collider", &W::collider);
    t.Field("startPos", &W::startPos);
    t.Field("rotation", &W::rotation);
    t.Field("maxSteer", &W::maxSteer);
    t.Field("drive", &W::drive);
    t.Field("pos_y", &W::pos_y);
}
