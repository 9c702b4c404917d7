// The race manager of a region's play scene: it arms the level chosen in level selection, shows
// its objective, runs the start countdown, counts the racing cars destroyed and those that escape
// through the end point, decides when the level is won or lost, computes the race score and the
// stars, and offers one revive after a crash. It raises islevelCompleted / isLevelFailed; the
// in-race controller turns them into panels and rewards.
//
// The racing cars belong below this object in the scene: "KillEngine", "PauseCarSounds" and
// "ResumeCarSounds" go to this object and everything below it.
//
// The members below are the race manager's face; its jobs are parts of their own: the start
// (RaceStart), the gun's ammunition (RaceAmmunition), the count and the end of the race
// (RaceCompletion). This file's source keeps the creation, the sky, the chase meter and the
// controls.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/bike/RaceReferee.h"
#include "game/race/RaceAmmunition.h"
#include "game/race/RaceCompletion.h"
#include "game/race/RaceScreen.h"
#include "game/race/RaceStart.h"
#include "game/state/LevelsData.h"
#include "sdk/weapons/WeaponLauncher.h"

class GameManager : public engine::Behaviour, public RaceReferee {
    REFLECT_TYPE(GameManager)
  public:
    // How a race ends in a win (A to E, see RaceCompletion).
    using Completion = RaceCompletion::Completion;

    static inline engine::Handle<GameManager> instance;

    int levelNumber = 1;
    std::vector<::LevelsData> LevelsData;
    engine::Handle<engine::Text> ObjectiveText, Star1Time, Star2Time, Star3Time;
    int _totalCarsToDistroy = 0;
    int _carsDistroyed = 0;
    int _carsCrossFinishLine = 0;
    bool isPlayerReached = false;
    engine::Handle<engine::Text> GamePlayScore;
    engine::Handle<engine::GameObject> ObjectivePanel;
    // The in-race interface (the in-race controller of game/race_ui).
    engine::Handle<RaceScreen> UINController;
    engine::Handle<engine::Text> FailText;
    // One is picked at random as the scene's sky (the cameras' background colour).
    std::vector<engine::Material> SkyBoxes;
    // The region's own race music, played from the countdown on and under the end sequence; a
    // region without one races to the catalogue's GamePlaySound.
    std::shared_ptr<engine::AudioClip> GamePlayMusic;
    // The region's air (wind, birds, crickets), looped on the ambience channel from the countdown
    // until this race's scene goes; none without one.
    std::shared_ptr<engine::AudioClip> GamePlayAmbience;
    engine::Handle<engine::GameObject> CompleteParticles;
    engine::Handle<engine::GameObject> GunsAvailavle, JetsAvailable;
    engine::Handle<engine::GameObject> MiniMapCamera, GreenArrow;
    engine::Handle<engine::Text> CountingText;
    engine::Handle<engine::GameObject> currentCar;
    std::vector<engine::Handle<engine::GameObject>> countdownCameras;
    engine::Handle<engine::Transform> LastSavePoint;
    // The two launchers of the gun in use, once looked up.
    std::vector<engine::Handle<sdk::WeaponLauncher>> weapons;
    engine::Handle<engine::GameObject> GunStatus;
    engine::Handle<engine::Text> BulletsCounts;
    std::vector<engine::Handle<engine::GameObject>> Ramps;
    bool award = false;
    bool isOnceRespawn = false;

    void StartLevel();
    // Start the chase meter on this level's waypoints (scene bindings): the first on every level
    // but level 4, the second on level 4 only.
    void InitiateChaiseMeter();
    void InitiateChaiseMeter2();
    void OnDistroyCar() override;
    void CarReachAtFininshLine();
    void CarReachAtFininshLine(bool isPlayer);
    void PlayerCarFall() override;
    void OnRespawnCar();
    // The hazards' points, passed on to the in-race controller's race score.
    void AddScore(int score) override;
    void CalculateStars();
    // The player's bike reached a chase level's "LevelComplete" gate ahead of the rival. Beating
    // the rival is the chase's whole objective: the race is decided, its clock and controls stop,
    // and it scores and stars as a race won with every car accounted for, in or out of the
    // two-star time. The gate stages the end itself; the in-race controller pays the win.
    void WinChase();
    // 30 more rounds in each launcher of the gun in use.
    void OnBulletsPowerUp();
    void UpdateBulletCount();
    // The sky picked at the start, on every camera loaded so far (the bike scene's comes later).
    void ApplySky();
    // The driving controls of the bike scene, which arrives after this scene: they become the
    // in-race controller's controls canvas when it has none, shown only while the race runs.
    void AdoptControls(engine::GameObject* controls);

    // What plays while racing: the region's music, else the catalogue's (null without either).
    std::shared_ptr<engine::AudioClip> RaceMusic() const;
    // The level record being played, or null when the scene has none for it.
    const ::LevelsData* Record() const;
    bool AllCarsAccountedFor() const;
    // A win or a failure has been decided; later arrivals only count.
    bool decided() const { return completion_.decided(); }
    // The race was won at a chase gate (and ends on the "GameOver" scene, not the success pop-up).
    bool chaseWon() const { return completion_.chaseWon(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Each job of the race has a part of its own, which works on these fields.
    friend class RaceStart;
    friend class RaceAmmunition;
    friend class RaceCompletion;

    void SendToCars(const char* message);
    void SetControls(bool shown);
    void StopClock();

    RaceStart start_;
    RaceAmmunition ammunition_;
    RaceCompletion completion_;
    bool controlsShown_ = false;
    int sky_ = -1;
};
