// The end of a race, for the race manager (GameManager): the count of racing cars destroyed and
// escaped and of the player at the end point turned into a win or a failure, once per race; the
// race score and stars of a win; the one revive a crash may be offered; and the end sequence
// (the cut-scene's wait, the rider's dance, the end camera). It keeps only whether the race is
// decided; the counts and the panels are the race manager's fields.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class GameManager;

class RaceCompletion {
  public:
    // How a race ends in a win: A, every car accounted for with the target met by a destruction;
    // B, the same by an escape; C, the last car escaped with some but fewer than the target
    // destroyed; D, the player reached the end point with none destroyed; E, with some destroyed.
    enum class Completion { A, B, C, D, E };

    // What the end shows, made ahead once the player's bike is placed, switched off until the
    // race is decided, so that deciding it allocates nothing: the completion effect's copy on the
    // bike and the end music's player.
    void Prepare(GameManager& race);

    // ---- counting: each arrival may decide the race
    void CarDestroyed(GameManager& race);
    void CarEscaped(GameManager& race);
    void PlayerReachedEnd(GameManager& race);

    // ---- deciding
    void Complete(GameManager& race, Completion variant);
    void WinChase(GameManager& race);
    void Fail(GameManager& race, const char* reason, bool stopClock);
    void CalculateStars(GameManager& race) const;

    // ---- the revive offer
    void PlayerFell(GameManager& race);
    void Respawn(GameManager& race);

    bool decided() const { return decided_; }
    bool chaseWon() const { return chaseWon_; }

  private:
    engine::Routine LevelCompleteCutScene();
    engine::Routine EndAnim(GameManager& race);

    engine::GameObject* EndMusicPlayer(GameManager& race);

    engine::Handle<engine::GameObject> effect_;
    engine::Handle<engine::GameObject> endMusic_;
    bool decided_ = false;
    bool chaseWon_ = false;
    bool reviveOpen_ = false;
};
