#include "game/race/Hint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/ReviveDialog.h"
#include "game/menus/LocalAchievements.h"
#include "game/race/DanceAnimHandler.h"
#include "game/race/FinishStage.h"
#include "game/race/GameManager.h"
#include "game/race/RaceScreen.h"
#include "game/race/RewardedVideo.h"
#include "game/riders/BikeControlAI.h"
#include "game/riders/PathRecorder.h"
#include "game/state/GameConstants.h"
#include "game/state/Level.h"
#include "sdk/bikekit/BikeRiderAnimation.h"
#include "sdk/bikekit/BikeTouchControls.h"

using namespace engine;

namespace {

void StoreLevelState(std::string_view state) {
    Prefs::SetString(PrefKeys::levelState, state);
    Prefs::Save();
}

void HideReviveDialog() {
    if (ReviveDialog::instance) ReviveDialog::instance->SetActive(false);
}

void MoveTo(Transform* t, const Handle<Transform>& pose) {
    if (pose) t->SetPositionAndRotation(pose->position(), pose->rotation());
}

}  // namespace

void Hint::Awake() {
    finishPoint = GetComponentInChildren<FinishStage>(true);
}

void Hint::Start() {
    GameConstants::islevelCompleted = false;
}

bool Hint::Is(std::string_view what) const {
    return gameObject()->CompareTag(what) || gameObject()->name == what;
}

void Hint::OnTriggerEnter(Collider* other) {
    if (!other || GameConstants::islevelCompleted || GameConstants::isLevelFailed) return;
    if (_text) {
        _text->text = _textString;
        _text->gameObject()->SetActive(true);
    }
    BikeControl* player = other->GetComponentInParent<BikeControl>();
    if (Is("LevelComplete")) {
        if (player)
            PlayerWon();
        else if (other->GetComponentInParent<BikeControlAI>())
            RivalWon();
        return;
    }
    // A game-over trigger is the player's hazard: a rival or a car passing through it leaves it
    // in place (destroying it, as a plain hint does, would take the hazard away from the player).
    if (Is("GameOver")) {
        if (player) GameOver(player->gameObject());
        return;
    }
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->positiveSound1) sound->PlaySoundSFX(sound->positiveSound1);
    Destroy(gameObject());
}

void Hint::PlayerWon() {
    Debug::Log("Player Bike Won ");
    if (counter != 0) return;
    if (thisRenderer) thisRenderer->SetEnabled(false);
    if (finishPoint) finishPoint->Play();
    GameConstants::islevelCompleted = true;
    if (blocker) blocker->SetActive(false);
    StoreLevelState(PrefKeys::LevelStateComplete);
    // The race is won here: its clock stops on the time the result shows, and the in-race
    // controller pays it as any won race.
    if (GameManager* race = GameManager::instance.get()) race->WinChase();
    // A won level counts a step towards the achievements named after the unlocked-level count.
    if (LocalAchievements* a = LocalAchievements::instance.get())
        a->UnlockAchievement(std::to_string(GameConstants::GetUnlockedLevels()));
    StartCoroutine(DelayedEnd(levelCompleteDelay));
    ++counter;
}

// The rival reached the finish first: the chase is lost.
void Hint::RivalWon() {
    GameConstants::isLevelFailed = true;
    Debug::Log("AI Bike Won ");
    StoreLevelState(PrefKeys::LevelStateFailChase);
    HideReviveDialog();
    StartCoroutine(DelayedEnd(1.f));
}

void Hint::GameOver(GameObject* bike) {
    if (!GameConstants::alreadyRevived && RewardedVideo::Ready()) {
        Debug::Log("Trigger Enter");
        if (ReviveDialog::instance) ReviveDialog::instance->SetActive(true);
        if (Rigidbody* body = bike->GetComponent<Rigidbody>()) body->isKinematic = true;
        return;
    }
    StoreLevelState(PrefKeys::LevelStateFail);
    HideReviveDialog();
    SceneManager::LoadScene("GameOver");
    Destroy(gameObject());
}

// Every wait here is in real time: the failure panel that a lost chase opens stops game time,
// and so may a screen opened after a win; the ride must reach its result scene all the same.
Routine Hint::DelayedEnd(float delay) {
    if (auto* controls = FindObjectOfType<sdk::BikeTouchControls>()) controls->SetEnabled(false);
    co_await WaitRealtime(delay);
    Level* level = Level::Instance.get();
    BikeControl* bike = BikeControl::instance.get();
    bool complete = Prefs::GetString(PrefKeys::levelState) == PrefKeys::LevelStateComplete;
    if (!level || !level->endCamera || !complete || !bike) {
        SceneManager::LoadScene("GameOver");
        co_return;
    }
    StageEnd(bike->gameObject());
    co_await WaitRealtime(3.f);
    SceneManager::LoadScene("GameOver");
}

// The player's bike and rider on the level's end poses, the rider dancing, seen by the level's
// end camera.
void Hint::StageEnd(GameObject* bike) {
    Level* level = Level::Instance.get();
    Transform* levelRoot = level->transform();
    bike->transform()->SetParent(levelRoot);
    if (Rigidbody* body = bike->GetComponent<Rigidbody>()) body->isKinematic = true;
    MoveTo(bike->transform(), level->BikeEndPos);
    DanceAnimHandler* dance = DanceAnimHandler::Instance.get();
    BikeControl* control = bike->GetComponent<BikeControl>();
    if (Transform* rider = control->bikeSetting.bikerMan.get()) {
        if (auto* ik = rider->gameObject()->GetComponentInChildren<sdk::BikeRiderAnimation>(true))
            ik->ikActive = false;
        rider->SetParent(levelRoot);
        Animator* animator = rider->gameObject()->GetComponentInChildren<Animator>(true);
        if (animator && dance) animator->controller = dance->policeAnimator;
        MoveTo(rider, level->PlayerEndPos);
        if (animator) {
            if (StageRival(levelRoot))
                animator->SetInteger("Aim", 1);
            else
                animator->SetInteger("Dance", Random::Range(1, 4));
        }
    }
    if (RaceScreen* screen = RaceScreen::Live()) screen->ShowGamePlay(false);
    if (dance && dance->FadingScreen) dance->FadingScreen->SetActive(true);
    level->endCamera->gameObject()->SetActive(true);
}

// The beaten rival and its rider on the level's end poses for the rival, its replay stopped.
bool Hint::StageRival(Transform* levelRoot) {
    Level* level = Level::Instance.get();
    BikeControlAI* rival = BikeControlAI::instance.get();
    if (!rival || !level->EnemyEndPos || !level->EnemyBikeEndPos) return false;
    if (PathRecorder* recorder = PathRecorder::instance.get()) {
        if (Rigidbody* body = recorder->GetComponent<Rigidbody>()) body->isKinematic = true;
        recorder->SetEnabled(false);
    }
    rival->SetEnabled(false);
    rival->transform()->SetParent(levelRoot);
    MoveTo(rival->transform(), level->EnemyBikeEndPos);
    if (Transform* rider = rival->bikeSetting.bikerMan.get()) {
        rider->SetParent(levelRoot);
        MoveTo(rider, level->EnemyEndPos);
    }
    return true;
}

REGISTER_TYPE(Hint) {
    t.Base<Behaviour>();
    t.Field("levelCompleteDelay", &Hint::levelCompleteDelay);
    t.Field("_text", &Hint::_text);
    t.Field("_textString", &Hint::_textString);
    t.Field("blocker", &Hint::blocker);
    t.Field("counter", &Hint::counter);
    t.Field("finishPoint", &Hint::finishPoint);
    t.Field("thisRenderer", &Hint::thisRenderer);
}
