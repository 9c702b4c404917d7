/*
 * Plays the result as coroutines that step the figures and wait in between. Enabling the pop-up
 * takes the race time from the race clock and the coins from the in-race controller, then starts
 * the first count through Run, which holds the one running routine. RewardAnim swaps in the second
 * count, which goes on from the coins and totalCoins the first one left. Without a controller or a
 * sound manager the count still runs, with zero coins or in silence.
 */
#include "game/race_ui/CompletePopup.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "game/audio/SoundManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"

using namespace engine;

namespace {

constexpr int kSteps = 20;

void Play(SFX_Sounds::Clip SFX_Sounds::*clip) {
    if (SoundManager* s = SoundManager::instance.get())
        if (s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds.get()->*clip);
}

void Show(const Handle<GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

// The next button, once shown, takes the keyboard and gamepad focus: Enter goes on.
void Focus(const Handle<GameObject>& object) {
    if (!object) return;
    auto* button = object->GetComponent<Button>();
    auto* navigator = object->GetComponentInParent<FocusNavigator>();
    if (button && navigator) navigator->selected = button;
}

float RaceTime() {
    TimerScript* timer = TimerScript::Instance.get();
    return timer ? timer->TimeCount : 0.f;
}

int EarnedStars() {
    UINController* ui = UINController::instance.get();
    return ui ? ui->EarnedStars : 0;
}

}  // namespace

void CompletePopup::OnEnable() {
    timer = 0.f;
    coins = 0;
    TotalTime = RaceTime();
    // The race clock's own read-out, counting up from nothing: the time shown is the time raced.
    if (Time) Time->text = TimerScript::Format(0.f);
    if (Coins) Coins->text = "0";
    UINController* ui = UINController::instance.get();
    totalCoins = ui ? ui->currentScoreValue : 0;
    instance = this;
    StartRoutine();
}

void CompletePopup::OnDisable() {
    // Cleared only while it still points here, so that a pop-up enabled later keeps its own
    // registration.
    if (instance == this) instance = nullptr;
}

void CompletePopup::StartRoutine() {
    Run(ScoreCountUp());
}

void CompletePopup::RewardAnim() {
    Run(DoubleCoinsCountUp());
}

// One count at a time: a count started again replaces the one on screen.
void CompletePopup::Run(Routine routine) {
    if (running_) StopCoroutine(running_);
    running_ = StartCoroutine(std::move(routine));
}

void CompletePopup::ShowTime(float seconds) {
    // For 65.5 s this gives min 1, sec 5 and milisec 0.5: the last is a fraction of a second, not
    // a count of milliseconds.
    min = static_cast<int>(std::floor(seconds / 60.f));
    sec = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    milisec = seconds - std::floor(seconds);
    if (Time) Time->text = TimerScript::Format(seconds);
}

Routine CompletePopup::ScoreCountUp() {
    co_await WaitRealtime(1.f);
    Play(&SFX_Sounds::StarSound);
    // The first star lights without asking EarnedStars; the other two depend on it, in the ninth
    // and eighteenth steps below.
    Show(stars[0], true);
    co_await WaitRealtime(0.5f);
    for (int i = 0; i < kSteps; ++i) {
        if (i > 0) Play(&SFX_Sounds::barfill);
        timer += TotalTime / kSteps;
        // Whole-number division drops the remainder: 250 coins go up by 12 a step and reach 240
        // after twenty, and fewer than 20 coins add nothing. The exact total is therefore written
        // after the loop.
        coins += totalCoins / kSteps;
        ShowTime(timer);
        if (Coins) Coins->text = std::to_string(coins);
        if (i == 8 && EarnedStars() > 1) {
            Show(stars[1], true);
            Play(&SFX_Sounds::StarSound);
        }
        if (i == 17 && EarnedStars() > 2) {
            Play(&SFX_Sounds::StarSound);
            Show(stars[2], true);
        }
        co_await WaitRealtime(0.1f);
    }
    Play(&SFX_Sounds::barfill);
    if (Coins) Coins->text = std::to_string(totalCoins);
    // Read afresh from the clock, so the final time carries no rounding from the twenty additions.
    TotalTime = RaceTime();
    ShowTime(TotalTime);
    co_await WaitRealtime(0.5f);
    UINController* ui = UINController::instance.get();
    // The next button waits half a second behind the offer, not for an answer to it.
    if (ui && ui->isRewardedAvailable()) {
        ui->levelCompletePanelOpened = true;
        Show(ui->DoubleRewardPanel, true);
        co_await WaitRealtime(0.5f);
    }
    Show(NextBtn, true);
    Focus(NextBtn);
}

Routine CompletePopup::DoubleCoinsCountUp() {
    // Hidden again for as long as the coins are counting; the end of this routine brings it back
    // with the focus.
    Show(NextBtn, false);
    co_await WaitRealtime(0.5f);
    for (int i = 0; i < kSteps; ++i) {
        if (i > 0) Play(&SFX_Sounds::barfill);
        // Continues from the first count's stepped sum: with 250 coins it goes from 240 to 480.
        // The controller's current score then replaces the text, so the figure left standing is
        // the real one.
        coins += totalCoins / kSteps;
        if (Coins) Coins->text = std::to_string(coins);
        co_await WaitRealtime(0.1f);
    }
    Play(&SFX_Sounds::barfill);
    if (UINController* ui = UINController::instance.get())
        if (Coins) Coins->text = std::to_string(ui->currentScoreValue);
    co_await WaitRealtime(0.5f);
    Show(NextBtn, true);
    Focus(NextBtn);
}

REGISTER_TYPE(CompletePopup) {
    using C = CompletePopup;
    t.Base<Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("timer", &C::timer);
    t.Field("coins", &C::coins);
    t.Field("TotalTime", &C::TotalTime);
    t.Field("totalCoins", &C::totalCoins);
    t.Field("min", &C::min);
    t.Field("sec", &C::sec);
    t.Field("milisec", &C::milisec);
    t.Field("Coins", &C::Coins);
    t.Field("Time", &C::Time);
    t.Field("NextBtn", &C::NextBtn);
    t.Field("stars", &C::stars);
    t.Op("RewardAnim", &C::RewardAnim);
    t.Op("StartRoutine", &C::StartRoutine);
}
