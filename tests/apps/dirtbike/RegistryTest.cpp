// Checks over every type the whole game registers (this program links every layer).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Component lookups go by the registered bases, not by dynamic_cast: a registration that forgets
// its Base<...>() (or names a base further up than the real one) would make GetComponent miss.
TEST(TypeRegistry, RegisteredBasesMatchTheClasses) {
    // Each registered type that can be added to an object is built once here, and the component
    // that comes back is held against every registered type twice: by the registered bases and by
    // the C++ class. The two answers must agree for every pair, so the work grows with the square
    // of the registry's size.
    World world;
    // Stays open across the whole loop and is closed by EndConstruction at the end of the test, so
    // every object and component below is made inside the one construction phase.
    world.BeginConstruction();  // no callbacks: only the types are of interest
    // Parent of all the objects made below. Each is hung here before its component is added, so a
    // component never starts out on a root object.
    GameObject* holder = world.CreateGameObject("Holder");
    // Counts the types really built and compared, so that the test cannot pass on a loop that did
    // nothing.
    size_t checked = 0;
    for (const TypeInfo* t : TypeRegistry::All()) {
        // A type with no way to be added to an object cannot be built here, so it gets no turn as
        // the type under test. It can still take part in the inner loop as a possible base.
        if (!t->addComponent) continue;
        // A fresh object for each type keeps the components apart: none shares an object with a
        // component that an earlier turn added. The type's name serves as the object's name.
        GameObject* go = world.CreateGameObject(t->name);
        go->transform()->SetParent(holder->transform());
        // The registration's own function makes the component, so the loop needs no knowledge of
        // the concrete class and a newly registered component type is covered without a change
        // here.
        Component* c = t->addComponent(*go);
        // Fatal, unlike the checks after it, because the following lines dereference the pointer.
        ASSERT_NE(c, nullptr) << t->name;
        // Compares addresses, not names: the component must report the very registry entry that
        // made it. The base checks below start from GetType(), so if this fails, their results are
        // about the type reported and not about the one named in the message.
        EXPECT_EQ(&c->GetType(), t) << t->name << " reports another type";
        // Take a class D derived from M, itself derived from B, but registered with B as its base.
        // Against B both answers are yes and nothing shows; against M the C++ answer is yes and
        // the registered one no, and that pair fails. Going through all types, and not just the
        // registered bases, is what brings the skipped M to light. The type itself is among them
        // and must answer yes on both sides.
        for (const TypeInfo* u : TypeRegistry::All()) {
            // Without this function there is no C++ answer to compare with, so the type is passed
            // over as a possible base.
            if (!u->isInstance) continue;
            // Equality checks both directions: a base that was left out and a base that was
            // claimed wrongly each fail. It does not stop the test, so one run lists every
            // mismatched pair.
            EXPECT_EQ(c->GetType().IsA(*u), u->isInstance(c))
                << t->name << " is " << (u->isInstance(c) ? "" : "not ") << "a " << u->name
                << " in C++, but its registered bases say otherwise";
        }
        // Reached only by types that went through the inner loop; the ones skipped at the top are
        // not counted.
        ++checked;
    }
    // A floor and not an exact count, so new component types need no edit here: 51 passes, 50
    // fails. It catches a program in which the registrations are largely absent, where the loop
    // above would have found nothing to object to.
    EXPECT_GT(checked, 50u) << "the game's component types should all be here";
    world.EndConstruction();
}

// The game's types and the members their design names (fields, class-level state, operations),
// blank-separated. Each must be reachable by name, so that scene files can set it and scripts can
// read, write or call it; a member dropped from a registration, or never added, fails here by name.
struct Listed {
    // The name handed to TypeRegistry::Find. For a nested type the dot is part of the name, as in
    // "BikeState.BikeSetting".
    const char* type;
    // Neighbouring string literals are joined with nothing between them, so every piece except the
    // last must end in a blank. Without the one after "islevelCompleted" in the first entry, the
    // test would look for a single member "islevelCompletedisLevelFailed" and report that as
    // missing.
    const char* members;
};
// Names are looked up as spelled here, odd spellings included ("RaacingCars", "GunsAvailavle"), so
// renaming a member means changing its registration and this table together. The check runs one
// way only: a type or member that is registered but not listed goes unnoticed, so new ones have to
// be added by hand. The order of entries affects nothing but the order of the failure list.
const Listed kGameTypes[] = {
    {"GameConstants",
     "selectedRegion isBoosting alreadyRevived IsBikeLoaded isGamePaused islevelCompleted "
     "isLevelFailed UnlockedLevelPref GOLD_PREF CASH_PREF UNLOCK_LEVELS_PREF ActiveRegion "
     "GunUnlockLevelNumber JetUnlockLevelNumber currentVehicle currentJetId currentGun "
     "currentSmokeId levelToReport TutorialShownPrefForBooster TutorialWithMaskDone "
     "MORE_APPS_URL RATE_US_LINK POLICY_LINK"},
    {"CarsData", "cars"},
    {"Car", "Acceleration Speed Handling price coin"},
    {"JetsData", "jetData"},
    {"JetData", "Turbo Boost Handling price"},
    {"GunsData", "gunData"},
    {"GunData", "Damage FireRate Range Price"},
    {"SmokeColorsData", "colorsData"},
    {"ColorData", "price SmokeColor"},
    {"SmokeMaterialColorData", "smokeMaterialColorData"},
    {"CarsShownObjects", "CarObject GunParent JetParent Smoke"},
    {"PlayerBikeData", "Jets Guns"},
    {"Jet", "NitrosEffect EnableDisableNitros"},
    {"RegionsLevelsDetails", "LevelsDetails"},
    {"episodeData", "minLevelNo maxLevelNo maxLevelIndex"},
    {"BikeSpecificationAsset", "bikeSpecs"},
    {"Specs",
     "VehicleName Power NitrosPower Handling RoadGrip maxTurn forwardSpeedLimit "
     "backwardSpeedLimit Spring Damper PushDownForce"},
    {"Level",
     "Instance LevelPosition health aiBikes BikeEndPos PlayerEndPos EnemyBikeEndPos EnemyEndPos "
     "endCamera"},
    {"LevelsData",
     "RaacingCars TotalCarsToEliminate Objective CarPosition TwoStarTime ThreeStarTime"},
    {"LevelsDataInfo", "TimeText StartCounter TimeCount min sec milisec"},
    {"UserConsentManager", "TermsPanel PrivacyButton Background Loading testDeviceId userConsent"},
    {"MyLoading", "Output slider isLevelSelection time progress"},
    {"BikePlaySceneLoader", "gameManager CountDownTxt bikeDataAsset enabled Bike"},
    {"LevelEnable",
     "instance isTestMode testLevel bikeIndex bikeDataAsset LevelParentObj Levels Bike "
     "totalLevelCount lvl"},
    {"BikeControl",
     "SoundsObj endCam instance controlMode activeControl rigidBodyComponents bikeWheels "
     "COM_Current pushDownForce bikeLights bikeSounds bikeParticles Particle bikeSetting "
     "SteerRotation grounded MotorRotation crash steer brake slip Backward steer2 accel "
     "shifmotor curTorque powerShift maxPowerShiftValue shift flipRotate speed efficiencyTable "
     "efficiencyTableStep shiftDelay Pitch PitchDelay shiftTime currentGear NeutralGear "
     "motorRPM wantedRPM w_rotate myRigidbody shifting Wheelie deltaRotation1 deltaRotation2 "
     "accelFwd accelBack steerAmount wheels BikeEffectsData speedEffect"},
    {"BikeState.BikeSetting",
     "showNormalGizmos hitGround bikerMan cameraSwitchView MainBody bikeSteer maxWheelie "
     "speedWheelie slipBrake springs dampers JumpForce bikePower shiftPower brakePower "
     "shiftCentre shiftCenterSpeed shiftCentreInAir shiftCenterInAirSpeed maxSteerAngle maxTurn "
     "shiftDownRPM shiftUpRPM idleRPM stiffness automaticGear gears LimitBackwardSpeed "
     "LimitForwardSpeed"},
    {"BikeState.BikeWheels", "wheels setting"},
    {"BikeState.ConnectWheel", "wheelFront wheelBack AxleFront AxleBack"},
    {"BikeState.WheelSetting", "Radius Weight Distance"},
    {"BikeState.BikeLights", "brakeLights"},
    {"BikeState.BikeSounds", "IdleEngine LowEngine HighEngine lowCrash nitro switchGear"},
    {"BikeState.BikeParticles", "brakeParticlePrefab shiftParticle1 shiftParticle2"},
    {"BikeState.HitGround", "tag grounded brakeSound groundSound brakeColor"},
    {"BikeState.WheelComponent", "wheel axle collider startPos rotation maxSteer drive pos_y"},
    {"BikeHealth",
     "m_Instance HealthBar totalHealth incOffset barColors disable startTimeThreshold"},
    {"BikeDynamicSettings",
     "onTriggerEvent isStopBikeUpdate isHit rb vel hitCount referenceCam enableCameraOnly "
     "forceStopObject forceStopSpeed bike"},
    {"GroundRaycasters", "bikeControl raycasters lastSavedPositions lastSavedRotation"},
    {"SpeedBooster",
     "boostSpeed time boostDirection startTime velocityEndStartTime rb isDestroyed "
     "isRevertingOldVelocity previousSpeed previousMaxFwdSpeed previousStiffness bike"},
    {"SpeedEffect", "instance motion Vignette showEffect motionLimit vignetteLimit JetEffects"},
    {"CarLight",
     "_light projector lensFlare mainCamera flareBrightness finalFlareBrightness lightType "
     "inertia flare refreshRate refreshTimer Lighting"},
    {"WheelSkidmarksAI", "skidCaller startSlipValue skidmarks lastSkidmark wheel_col bike"},
    {"WheelSkidmarks", "skidCaller startSlipValue skidmarks lastSkidmark wheel_col bike"},
    {"BikeControlAI",
     "isAIBike isRecordPath instance controlMode activeControl rigidBodyComponents bikeWheels "
     "accelFwd accelBack steerAmount wheels"},
    {"BikeAnimationAI",
     "instance animator ikActive IKPoints myBike player bikeRigidbody BikeScript myPosition "
     "myRotation steer speed groundedTime grounded"},
    {"BikeAnimationAI.IKPointsClass", "rightHand leftHand rightFoot leftFoot"},
    {"PathRecorder", "instance index bikeScript mechanics cam"},
    {"Mechanics",
     "steer accel brake shift position eulerAngle rotation bikePowerRecorded "
     "LimitForwardSpeedRecorded bikeStiffnessRecorded"},
    {"ChaiseMeter",
     "Instance Enabled WayPointsContainer YPos Smoothness PlayerTag TargetTag PlayerPointer "
     "EnemyPointer SlidersContainer Slider Targets WayPoints TargetDistance TargetSlider "
     "TotalDistance playerTransform Initiated"},
    {"AssignWaypointsToChaiseMeter", "instance WaypointsContainer"},
    {"GameManager",
     "instance levelNumber LevelsData ObjectiveText Star1Time Star2Time Star3Time "
     "_totalCarsToDistroy _carsDistroyed _carsCrossFinishLine isPlayerReached GamePlayScore "
     "ObjectivePanel UINController FailText SkyBoxes CompleteParticles GunsAvailavle "
     "JetsAvailable MiniMapCamera GreenArrow CountingText currentCar countdownCameras "
     "LastSavePoint weapons GunStatus BulletsCounts Ramps award isOnceRespawn"},
    {"TimerScript", "Instance TimeText StartCounter TimeCount min sec milisec isCompleteObjective"},
    {"Hint", "levelCompleteDelay _text _textString blocker counter finishPoint thisRenderer"},
    {"FinishStage", "_particles _audioSources"},
    {"SoloMoCutScene", "BackCamera SideCamera"},
    {"DanceAnimHandler", "Instance FadingScreen policeAnimator"},
    {"EndCamPos", "Instance Confeti endCamera target"},
    {"CameraFollow_P", "target defaultDistance distanceDamp velocity"},
    {"MiniMapCameraFollow", "PlayerCar YDistance xOffSet zOffSet"},
    {"MiniMapCarIcons", "Car yOffset FrontObject MiniMapCamera isPlayerCar"},
    {"TrackMiniMap", "width"},
    {"CameraZoom", "toPosition value initialPos initialvalue t pos_t"},
    {"TempScriptForBoostersETCmgrs", "instance BD smokeMaterials currentMaterial JetButton"},
    {"ShowJetIcon", "instance JetIcons"},
    {"Tutorial", "InstructionPanel"},
    {"TutorialInitiator", "TutorialObject"},
    {"TutorialWithMask", "otherObjs TutorialEndedHere"},
    {"UINController",
     "instance RegionLevelsData controlsCanvas gamePlay gamePaused levelCompleted levelFailed "
     "RateUsPanel DoubleRewardPanel RevivePanel SkipLevelPanel GoldScore CompleteScore "
     "DoubleCoinsText forRateUs currentScoreValue currentGoldValue unLockedLevels levelNo "
     "isMessageShown isLevelWasComplete rewardType EarnedStars isReviveClicked "
     "levelCompletePanelOpened"},
    {"CompletePopup",
     "instance timer coins TotalTime totalCoins min sec milisec Coins Time NextBtn stars"},
    {"CompletePopUpsoundMgr", "source"},
    {"ReviveDialog", "instance UIPanel loadingBar loadingImage time isActive"},
    {"CloseDoubleReward", "id revivePanel failPanel"},
    {"UIMainMenu", "gamePanel exitPanel ExitShown"},
    {"UILevelSelection",
     "levelsPerRegion levelsSelection totalLevels LevelsOfRegions LevelsBtn loadingScreen "
     "LockPanel videoNotAvailable scrollbar PlayerCashText PlayerGoldText unLockedLevels "
     "isLevelClicked selectedEpisode IsLevelShown"},
    {"AchievementsInfo",
     "achievementsName achievementsDescription achievementId stepsToUnlock currentStep status"},
    {"LocalAchievements",
     "instance achievementsInfo achievementPrefab achievementPrefabParent "
     "achievementNotification bgPanel achievementText"},
    {"AchievementsPrefab", "achievementName achievementDescription tick"},
    {"GarageManager",
     "CarScroll JetScroll GunScoll SomkeScroll jetsCateSelected GunsCatSelected "
     "SmokeCateSelected SpecificationBox BackFromCategoryBtn BackBtn selected UnSelected "
     "SelectCarBtn BuyCarBtn SelectJetBtn BuyJetBtn SelectGunBtn BuyGunBtn SelectColorBtn "
     "BuyColorBtn LockBtn currentCar currentGun CurrentJet CurrentSmoke selectedCar selectedGun "
     "selectedJet selectedSmoke priceOfItem playerTotalCash playerTotalGold CarsInfo JetsInfo "
     "GunsInfo smokeInfo OptionsWindowAnimator carsShownObjects PlayerCashText PlayerGoldText "
     "NotEnoughCash LoadingScreen JetCamera GunCamera SmokeCamera exitPanel LockedBar "
     "LockedText unlockParticles ExitShown GarageSelectionPanel TapBtnPanel vehicleLocks "
     "jetLocks gunLocks smokeLocks tempval"},
    {"UICarStatsHandler",
     "instance SliderOne SliderTwo SliderThree SliderOneRed SliderTwoRed SliderThreeRed "
     "SliderOneGreen SliderTwoGreen SliderThreeGreen SliderOneTextValue SliderTwoText "
     "SliderThreeText SliderOneHeading SliderTwoHeading SliderThreeHeading currentValueOne "
     "currentValueTwo currentValueThree finalSliderOneValue finalSliderTwoValue "
     "finalSliderThreeValue PriceBar TweenBar PriceText"},
    {"ItemSelectionScript",
     "items your_Balnce titemName titemPower titemBrake titemSpeed titemPrice "
     "vehicleIndex_counter endCounter Nobalance_Panel forwardButton previousButton buy_button "
     "select_button CofetiParticles"},
    {"Specifications", "Model Name Speed Break Power Price"},
    {"SoundManager",
     "instance positiveSound1 audioSourcesBGM audioSourcesSFX audioSourcesAmbiance "
     "audioSourcesVoiceOvers _poolAudioSources Zix_Button_Added listener SFX_spounds "
     "FixedLength checkTime MusicVolume BackgroundMusic IsPauseSound IsMuteBackgrounds "
     "IsMuteSFX IsMuteAmbiance IsMuteVoicOvers temp"},
    {"SFX_Sounds",
     "crashSounds ButtonClip CrossClip TargetCompleteSound LevelCompleteSound LevelFailSound "
     "BikeSelection DefaultMainMenuSound GamePlaySound jointSound parkSound StarSound LockSound "
     "barfill three two one go UnlockItemSound SavePointSound celebrationSound"},
    {"ParticleManager", "_instance UnlockItem LevelCompleted"},
    {"AudioSourceDelay", "delay playOnStart"},
    {"AdsManager", "Instance adsBannerView"},
    {"CacheInterstitialModule", "m_Instance"},
    {"AppEventWrapper", "_dependencyStatus appEventsInitialized IsLogEnabled Instance"},
    {"GameQuitTracker", "gameQuitTracker"},
    {"SliderMeter", "Handle"},
    {"MainMenuScript", "Gold Cash"},
    {"ChooseBikeManager", "bikes isTesting bikeIndex"},
    {"UnscaledTimeParticle", "particleSystem"},
    {"AndroidStoreManager", "OpenMoreAppsLink OpenRateUsLink OpenPrivacyLink"},
};

// Works on the registrations alone: no World is made and no object built, so it says that a name
// can be found, not that reading, setting or calling it works.
TEST(TypeRegistry, EveryMemberOfTheGamesTypesIsReachableByName) {
    // Gathers every gap before anything is judged. Each one starts with a line break, so the final
    // message shows them one below the other.
    std::string missing;
    for (const Listed& listed : kGameTypes) {
        const TypeInfo* t = TypeRegistry::Find(listed.type);
        if (!t) {
            // An unknown type is reported once, in place of a line for each of its members.
            missing += std::string("\n  ") + listed.type + " (the type itself)";
            // Needed because the member lookups below go through t, which is null here.
            continue;
        }
        // Extraction splits at any run of whitespace, so a doubled blank in the table does no harm
        // and yields no empty name.
        std::istringstream members(listed.members);
        // One hit among instance fields, class-level values and operations is enough. Which kind
        // it was is not checked, so a member turned from a field into a class-level value still
        // passes. A gap is written as type, dot, member: "Car.price", or "BikeState.HitGround.tag"
        // for a nested type.
        for (std::string m; members >> m;)
            if (!t->FindField(m) && !t->FindStatic(m) && !t->FindOp(m))
                missing += "\n  " + std::string(listed.type) + "." + m;
    }
    // The only expectation in the test, placed after the loop so that a single run names all the
    // gaps and not just the first.
    EXPECT_TRUE(missing.empty()) << "not registered:" << missing;
}

}  // namespace
