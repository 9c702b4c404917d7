#include "game/flow/BikePlaySceneLoader.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHealth.h"
#include "game/flow/PlayerBikeSetup.h"
#include "game/race/MiniMapCameraFollow.h"
#include "game/race/MiniMapCarIcons.h"
#include "game/state/GameConstants.h"
#include "game/state/Level.h"
#include "sdk/bikekit/BikeCamera.h"
#include "sdk/bikekit/BikeTouchControls.h"

using namespace engine;

void BikePlaySceneLoader::Awake() {
    gameManager = FindObjectOfType<GameManager>();
}

void BikePlaySceneLoader::Start() {
    StartCoroutine(Join());
}

void BikePlaySceneLoader::OnDestroy() {
    StopHoldingOnJoin();
}

// The bike scene's bike is held the moment that scene is woken, before its first physics step:
// otherwise it, and a rival waiting for it, would ride a step in the frame the scene joins.
void BikePlaySceneLoader::HoldOnJoin() {
    Handle<BikePlaySceneLoader> self = this;
    holdOnJoin_ = SceneManager::AddSceneLoaded([self](Scene* scene, LoadSceneMode) {
        if (!self || !scene || scene->name() != "BikePlay") return;
        if (BikeControl* bike = BikeControl::instance.get()) bike->SetEnabled(self->bikeEnabled);
    });
}

void BikePlaySceneLoader::StopHoldingOnJoin() {
    if (holdOnJoin_ < 0) return;
    SceneManager::RemoveSceneLoaded(holdOnJoin_);
    holdOnJoin_ = -1;
}

Routine BikePlaySceneLoader::Join() {
    HoldOnJoin();
    SceneManager::LoadScene("BikePlay", LoadSceneMode::Additive);
    co_await NextFrame();
    StopHoldingOnJoin();
    BikeControl* bike = BikeControl::instance.get();
    if (!bike) {
        Debug::LogError(gameObject()->Path() + ": \"BikePlay\" brought no player's bike");
        co_return;
    }
    const ::LevelsData* level = gameManager ? gameManager->Record() : nullptr;
    if (level && level->CarPosition) {
        bike->transform()->SetPositionAndRotation(level->CarPosition->position(),
                                                  level->CarPosition->rotation());
    } else {
        Debug::LogError(gameObject()->Path() + ": no start pose for level " +
                        std::to_string(GameConstants::levelToReport));
    }
    if (gameManager) {
        gameManager->currentCar = bike->gameObject();
        gameManager->PrepareFinish();
        HandToMinimap(*gameManager, bike->transform());
        gameManager->ApplySky();
        if (auto* controls = FindObjectOfType<sdk::BikeTouchControls>())
            gameManager->AdoptControls(controls->gameObject());
    }
    bike->SetEnabled(bikeEnabled);
    if (auto* camera = FindObjectOfType<sdk::BikeCamera>()) camera->target = bike->transform();
    StartCoroutine(SetData());
}

// The minimap follows the player's bike and shows its arrow.
void BikePlaySceneLoader::HandToMinimap(GameManager& race, Transform* bike) {
    if (race.MiniMapCamera)
        if (auto* follow = race.MiniMapCamera->GetComponent<MiniMapCameraFollow>())
            follow->PlayerCar = bike;
    if (race.GreenArrow)
        if (auto* icon = race.GreenArrow->GetComponent<MiniMapCarIcons>()) icon->Car = bike;
}

Routine BikePlaySceneLoader::SetData() {
    co_await Wait(0.5f);
    BikeControl* bike = BikeControl::instance.get();
    if (!bike) co_return;
    GameConstants::IsBikeLoaded = true;
    Bike = bike->gameObject();
    PlayerBikeSetup::CopyFigures(*bike, bikeDataAsset, true);
    // The level's health, as the level enabler gives it; without it a level's own health would
    // count only in scenes that use the enabler.
    BikeHealth* health = BikeHealth::Instance();
    if (health && Level::Instance) health->SetHealth(Level::Instance->health);
    PlayerBikeSetup::AimCamera(*bike);
}

// The countdown's "Go", exactly, lets the bike go; once.
void BikePlaySceneLoader::Update() {
    if (bikeEnabled || !CountDownTxt || CountDownTxt->text != "Go") return;
    bikeEnabled = true;
    if (BikeControl::instance) BikeControl::instance->SetEnabled(true);
}

REGISTER_TYPE(BikePlaySceneLoader) {
    t.Base<Behaviour>();
    t.Field("gameManager", &BikePlaySceneLoader::gameManager);
    t.Field("CountDownTxt", &BikePlaySceneLoader::CountDownTxt);
    t.Field("bikeDataAsset", &BikePlaySceneLoader::bikeDataAsset);
    t.Field("enabled", &BikePlaySceneLoader::bikeEnabled);
    t.Field("Bike", &BikePlaySceneLoader::Bike);
}
