/*
 * Counts the cars destroyed and escaped, decides the race once and runs what follows the decision.
 * The arrival methods pick a winning variant or a failure reason, and Complete, WinChase and Fail
 * each check and set decided_, so the first result stands. A win through Complete raises
 * islevelCompleted only after LevelCompleteCutScene's wait, while EndAnim shows the rider and
 * starts the music. A crash may first open the revive offer, which stops game time; Respawn starts
 * it again.
 */
#include "game/race/RaceCompletion.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/bike/GroundRaycasters.h"
#include "game/race/DanceAnimHandler.h"
#include "game/race/GameManager.h"
#include "game/race/RaceManagerShared.h"
#include "game/race/RewardedVideo.h"
#include "game/race/TimerScript.h"
#include "game/services/DesignEventWrapper.h"

using namespace engine;
using namespace race_manager;

// ---- counting -----------------------------------------------------------------------------------

void RaceCompletion::CarDestroyed(GameManager& race) {
    ++race._carsDistroyed;
    TimerScript* clock = TimerScript::Instance.get();
    if (race._carsDistroyed == race._totalCarsToDistroy && clock) clock->isCompleteObjective = true;
    if (race.GamePlayScore)
        race.GamePlayScore->text =
            fmt::format("{} / {}", race._carsDistroyed, race._totalCarsToDistroy);
    if (!race.AllCarsAccountedFor()) return;
    // With a target of 3, a count of 3 wins as A while the clock runs, and a count of 2 fails.
    if (race._carsDistroyed >= race._totalCarsToDistroy) {
        if (clock && clock->StartCounter) Complete(race, Completion::A);
    } else {
        Fail(race, "Racing cars made successful escapes", false);
    }
}

void RaceCompletion::CarEscaped(GameManager& race) {
    ++race._carsCrossFinishLine;
    if (!race.AllCarsAccountedFor()) return;
    TimerScript* clock = TimerScript::Instance.get();
    // Here the last car to be accounted for escaped. With a target of 3, a count of 3 wins as B
    // while the clock runs, 1 or 2 wins as C, and 0 fails unless the player has already reached
    // the end.
    if (race._carsDistroyed >= race._totalCarsToDistroy) {
        if (clock && clock->StartCounter) Complete(race, Completion::B);
    } else if (race._carsDistroyed >= 1) {
        Complete(race, Completion::C);
    } else if (!race.isPlayerReached) {
        Fail(race, "Racing Cars made Escapes Successful", false);
    }
}

void RaceCompletion::PlayerReachedEnd(GameManager& race) {
    race.isPlayerReached = true;
    if (race._carsDistroyed <= 0) {
        // Complete has the same guard, but the 100 points are added before it is called; without
        // this check a second arrival would be paid again.
        if (decided_) return;
        if (race.UINController) race.UINController->AddScore(100);
        Complete(race, Completion::D);
        return;
    }
    TimerScript* clock = TimerScript::Instance.get();
    // Stopped means switched off (a result or a pause), not merely held at the destroy target:
    // with the target met, reaching the end point is what ends the race.
    bool clockStopped = !clock || !clock->StartCounter;
    if (race._carsDistroyed >= race._totalCarsToDistroy && clockStopped) return;
    Complete(race, Completion::E);
}

// ---- deciding -----------------------------------------------------------------------------------

void RaceCompletion::Complete(GameManager& race, Completion variant) {
    // One result per race: a car that arrives after the level was decided changes nothing.
    if (decided_) return;
    decided_ = true;
    // C leaves the clock and controls alone and skips the sound and particles, yet it still stops
    // the cars' engines, scores the race and starts both end routines.
    bool quiet = variant == Completion::C;  // the race goes on to the in-race controller
    if (!quiet) {
        race.StopClock();
        race.SetControls(false);
    }
    if (variant == Completion::A) {
        if (DanceAnimHandler::Instance) SetActive(DanceAnimHandler::Instance->FadingScreen, true);
        race.StartCoroutine(EndAnim(race));
    }
    if (!quiet) {
        PauseAllSound();
        PlaySfx(&SFX_Sounds::TargetCompleteSound);
        if (race.CompleteParticles) {
            race.CompleteParticles->SetActive(true);
            if (race.currentCar) Instantiate(*race.CompleteParticles, race.currentCar->transform());
        }
    }
    race.SendToCars("KillEngine");
    race.SendToCars("PauseCarSounds");
    race.StartCoroutine(LevelCompleteCutScene());
    if (variant == Completion::B) race.StartCoroutine(EndAnim(race));
    // D has no car destroyed and was already given its 100 points in PlayerReachedEnd, so it gets
    // no stars from here.
    if (variant != Completion::D) CalculateStars(race);
    // Every variant starts EndAnim exactly once; only the moment differs: A before the sounds are
    // paused, B after the cut scene starts, the others last.
    if (variant != Completion::A && variant != Completion::B) race.StartCoroutine(EndAnim(race));
}

void RaceCompletion::CalculateStars(GameManager& race) const {
    const ::LevelsData* r = race.Record();
    if (!r) return;
    // Without a clock the time counts as 0, which is within any two-star time that is not
    // negative.
    float raceTime = TimerScript::Instance ? TimerScript::Instance->TimeCount : 0.f;
    bool inTime = raceTime <= r->TwoStarTime;
    // Measured against the level record's car list, not the destroy target; a record that lists no
    // cars counts as all destroyed.
    bool allDestroyed = race._carsDistroyed >= static_cast<int>(r->RaacingCars.size());
    if (race.UINController) {
        // In time with all cars destroyed gives 300 + 500 = 800 points and 3 stars; late with a
        // car missed gives 100 points and 1 star.
        race.UINController->AddScore((inTime ? 300 : 100) + (allDestroyed ? 500 : 0));
        race.UINController->SetEarnedStars(1 + (inTime ? 1 : 0) + (allDestroyed ? 1 : 0));
    }
}

// Leaves islevelCompleted alone, since Hint::PlayerWon raises it before calling. The clock is
// stopped before the stars are worked out from its time.
void RaceCompletion::WinChase(GameManager& race) {
    if (decided_) return;
    decided_ = true;
    chaseWon_ = true;
    race.StopClock();
    race.SetControls(false);
    CalculateStars(race);
}

void RaceCompletion::Fail(GameManager& race, const char* reason, bool stopClock) {
    if (decided_) return;
    decided_ = true;
    race.SendToCars("KillEngine");
    race.SendToCars("PauseCarSounds");
    PauseAllSound();
    if (race.FailText) race.FailText->text = reason;
    if (stopClock) race.StopClock();
    // Raised in the same call, unlike a win's flag, which waits for the cut scene.
    GameConstants::isLevelFailed = true;
}

// ---- the revive offer ---------------------------------------------------------------------------

void RaceCompletion::PlayerFell(GameManager& race) {
    // While the offer is open the bike waits for the player's answer; a fall after the result
    // changes nothing.
    if (decided_ || reviveOpen_) return;
    // An offer needs its panel: without one the race would stand still with nothing to answer.
    RaceScreen* screen = race.UINController.get();
    bool canOffer = screen && screen->CanOfferRevive();
    if (!race.isOnceRespawn && canOffer && RewardedVideo::Ready()) {
        Time::timeScale = 0.f;
        DesignEventWrapper::LogDesignEvent("Failed:Revive:Shown:" + LevelSuffix());
        screen->ShowReviveOffer();
        race.SetControls(false);
        // Spent when the offer is shown, not when it is accepted, so the next crash goes straight
        // to Fail.
        race.isOnceRespawn = true;
        reviveOpen_ = true;
        return;
    }
    Fail(race, "Player car crashed!", true);
}

// Back on the last ground the bike stood on safely, as it stood there (the recorded world
// placement; a passed save point does not move it).
void RaceCompletion::Respawn(GameManager& race) {
    reviveOpen_ = false;
    GameObject* bike = race.currentCar.get();
    // A bike with a BikeControl revives itself; the recorded ground placement below is used only
    // for one without it.
    if (BikeControl* control = bike ? bike->GetComponent<BikeControl>() : nullptr) {
        control->Revive();
    } else if (GroundRaycasters* rays = bike ? bike->GetComponent<GroundRaycasters>() : nullptr) {
        Rigidbody* body = bike->GetComponent<Rigidbody>();
        // Held kinematic while it is placed, so physics does not push it about, and its speeds are
        // cleared so the crash's motion is not carried on.
        if (body) body->isKinematic = true;
        bike->transform()->SetPositionAndRotation(rays->lastSavedPositions,
                                                  rays->lastSavedRotation);
        if (body) {
            body->velocity = Vector3::zero();
            body->angularVelocity = Vector3::zero();
            body->isKinematic = false;
        }
    }
    // Undoes what PlayerFell did when it opened the offer. This runs even when no bike was found,
    // so the race does not stay frozen.
    race.SetControls(true);
    Time::timeScale = 1.f;
}

// ---- the end sequence ---------------------------------------------------------------------------

Routine RaceCompletion::LevelCompleteCutScene() {
    // Counted in real time, so stopped game time cannot hold back the completion flag.
    co_await WaitRealtime(5.f);
    PauseAllSound();
    GameConstants::islevelCompleted = true;
}

Routine RaceCompletion::EndAnim(GameManager& race) {
    co_await Wait(1.f);
    BikeControl* control = race.currentCar ? race.currentCar->GetComponent<BikeControl>() : nullptr;
    if (control) {
        SetActive(control->endCam, true);
        Transform* rider = control->bikeSetting.bikerMan.get();
        Animator* animator =
            rider ? rider->gameObject()->GetComponentInChildren<Animator>(true) : nullptr;
        if (animator) {
            // The controller is swapped before "Dance" is set, so the value goes to the dancing
            // controller and not the riding one.
            if (DanceAnimHandler::Instance)
                animator->controller = DanceAnimHandler::Instance->policeAnimator;
            animator->SetInteger("Dance", 2);
        }
    }
    // The music gets an object of its own, so it starts even when there is no bike, rider or
    // animator.
    GameObject* player = GameObject::Create("temp sound player");
    AudioSource* music = player->AddComponent<AudioSource>();
    music->clip = race.RaceMusic();
    music->Play();
}
