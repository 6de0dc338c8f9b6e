#pragma once
// Every name the game's scripts use to reach saved state and each other: saved keys, scene names,
// object names, tags, named messages, scheduled calls and routines. Spelt here once, letter for
// letter as the scenes and the saved data use them (odd spellings included), so that a misspelt
// name is a compile error instead of a silent no-op.
#include <string>
#include <string_view>

namespace rr::game {

/// Saved keys: named 32-bit integers in the preferences store. Absent keys read as 0 unless the
/// reading call gives another default.
namespace keys {
// Progress, coins and rating.
inline constexpr std::string_view BusTotalCoins = "BusTotalCoins";  ///< the coin balance, never negative
inline constexpr std::string_view lockFrom = "lockFrom";            ///< highest task number that may be started
inline constexpr std::string_view StarPrefix = "Star";              ///< + task number: best stars 0..3
inline constexpr std::string_view Coins = "Coins";                  ///< completion tally (+100 each)
inline constexpr std::string_view Score = "Score";                  ///< second completion tally
inline constexpr std::string_view RateUs = "RateUs";                ///< 1 after the rating was accepted
// Selections carried from the menu into the drive.
inline constexpr std::string_view SelectedTask = "SelectedTask";  ///< task number 0..19
inline constexpr std::string_view SelectedBus = "SelectedBus";    ///< vehicle index 0..4
inline constexpr std::string_view SelectedEnv = "SelectedEnv";    ///< environment panel choice
inline constexpr std::string_view Jungle = "Jungle";              ///< sky: 0 forest, 1 sunset, 2 mountain
inline constexpr std::string_view FreeMode = "FreeMode";          ///< 1: the next drive is a free drive
inline constexpr std::string_view RainSet = "RainSet";            ///< 1: rain in the drive
// Content bought with coins.
inline constexpr std::string_view UnlockCarIndexPrefix = "UnlockCarIndex";  ///< + vehicle index: 1 unlocked
inline constexpr std::string_view LockBus1 = "LockBus1";
inline constexpr std::string_view LockBus2 = "LockBus2";
inline constexpr std::string_view LockEnv1 = "LockEnv1";
// Settings and first-run state.
inline constexpr std::string_view graphics = "graphics";  ///< quality 0 low, 1 medium, 2 high
inline constexpr std::string_view setting = "setting";    ///< 1 once Play was pressed
inline constexpr std::string_view SoundOff = "SoundOff";  ///< 1 while the player has the music switched off
inline constexpr std::string_view firsttimeHelp = "firsttimeHelp";  ///< 11 once the help overlay was dismissed
inline constexpr std::string_view guideanimvalue = "guideanimvalue";    ///< menu tutorial step 0..4
inline constexpr std::string_view guideanimvalue1 = "guideanimvalue1";  ///< driving tutorial step 0..3
// Run state.
inline constexpr std::string_view lifeSave = "lifeSave";  ///< 1 once a continue was bought this drive
// The alternate level-select screens and the simple level manager.
inline constexpr std::string_view levelTwo = "levelTwo";
inline constexpr std::string_view levelThere = "levelThere";
inline constexpr std::string_view levelFour = "levelFour";
inline constexpr std::string_view levelFive = "levelFive";
inline constexpr std::string_view levelSix = "levelSix";
inline constexpr std::string_view levelSeven = "levelSeven";
inline constexpr std::string_view levelEight = "levelEight";
inline constexpr std::string_view levelNine = "levelNine";
inline constexpr std::string_view levelTen = "levelTen";
inline constexpr std::string_view UnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view selectedJET = "selectedJET";

/// The nine level keys of the nine-level lock screen, in the order unlockLevels(n) maps n = 0..8.
inline constexpr std::string_view NineLevels[9] = {levelTwo,   levelThere, levelFour, levelFive, levelSix,
                                                   levelSeven, levelEight, levelNine, levelTen};

/// "Star" + task number, decimal without leading zeros ("Star12").
inline std::string Star(int task) { return std::string(StarPrefix) + std::to_string(task); }
/// "UnlockCarIndex" + vehicle index ("UnlockCarIndex3").
inline std::string UnlockCarIndex(int vehicle) { return std::string(UnlockCarIndexPrefix) + std::to_string(vehicle); }
}  // namespace keys

/// How many tasks and showroom vehicles there are.
inline constexpr int kTaskCount = 20;
inline constexpr int kVehicleCount = 5;

/// Scenes loaded by name.
namespace scenes {
inline constexpr std::string_view GamePlay = "GamePlay Waypoint 1";
inline constexpr std::string_view MainMenu = "MainMenu_Zadored";
inline constexpr std::string_view loading = "loading";
inline constexpr std::string_view startMenu = "startMenu";    ///< nine-level lock screen flow
inline constexpr std::string_view StartMenu = "StartMenu";    ///< three-way selection flow
inline constexpr std::string_view levels = "levels";
inline constexpr std::string_view FarmLevel = "FarmLevel";  ///< the farm's level scene
}  // namespace scenes

/// Scene objects found by name (active ones only).
namespace objects {
inline constexpr std::string_view GamePlayController = "GamePlayController";
inline constexpr std::string_view RateUsDialogue = "RateUsDialogue";
inline constexpr std::string_view MainCamera = "MainCamera";  ///< the vehicle camera's object
}  // namespace objects

/// Tags: roles that scene objects carry. Compared exactly, case-sensitive.
namespace tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Gameplay = "Gameplay";
inline constexpr std::string_view TrafficCar = "TrafficCar";
inline constexpr std::string_view RacerCollider = "RacerCollider";
inline constexpr std::string_view Human = "Human";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view PoliceResetPoint = "PoliceResetPoint";
inline constexpr std::string_view Collider = "Collider";
inline constexpr std::string_view Pickup = "Pickup";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view track = "track";
inline constexpr std::string_view nosbutton = "nosbutton";
inline constexpr std::string_view nosred = "nosred";
inline constexpr std::string_view com = "com";
inline constexpr std::string_view setcomvalue = "setcomvalue";
inline constexpr std::string_view stuntcube = "stuntcube";
inline constexpr std::string_view gem = "gem";
inline constexpr std::string_view cameratrigger = "cameratrigger";
inline constexpr std::string_view cameratrigger1 = "cameratrigger1";
inline constexpr std::string_view HL = "HL";
inline constexpr std::string_view Bl = "Bl";
}  // namespace tags

/// Named messages. Unless noted, received by the gameplay controller on "GamePlayController".
namespace messages {
inline constexpr std::string_view GameOver = "GameOver";
inline constexpr std::string_view FinalGameComplete = "FinalGameComplete";
inline constexpr std::string_view JeepGameCompleted = "JeepGameCompleted";
inline constexpr std::string_view TimesUp = "TimesUp";
inline constexpr std::string_view EnableSaveDialouge = "EnableSaveDialouge";
inline constexpr std::string_view DisableSaveDialouge = "DisableSaveDialouge";
inline constexpr std::string_view TuKhichMeriPhoto = "TuKhichMeriPhoto";
inline constexpr std::string_view initPlayerPosition = "initPlayerPosition";  ///< (the driver's object)
inline constexpr std::string_view SelectingVehicle = "SelectingVehicle";      ///< (vehicle index)
inline constexpr std::string_view StartTimer = "StartTimer";                  ///< (time) to the countdown
// The farm: to the vehicle the walker gets into and out of.
inline constexpr std::string_view StartComsumption = "StartComsumption";
inline constexpr std::string_view StopComsumption = "StopComsumption";
}  // namespace messages

/// Scheduled calls, each on its own component's methods.
namespace calls {
// The gameplay controller.
inline constexpr std::string_view disableanimimage = "disableanimimage";
inline constexpr std::string_view inithelp = "inithelp";
inline constexpr std::string_view StartObjectTargetTimer = "StartObjectTargetTimer";
inline constexpr std::string_view StartCheckPointTargetTimer = "StartCheckPointTargetTimer";
inline constexpr std::string_view ShowGameComplete = "ShowGameComplete";
inline constexpr std::string_view FinalGameComplete = "FinalGameComplete";
inline constexpr std::string_view ClosenotEnughCoinsDialouge = "ClosenotEnughCoinsDialouge";
// The countdown.
inline constexpr std::string_view InitHuury = "InitHuury";
inline constexpr std::string_view HideHurry = "HideHurry";
inline constexpr std::string_view TimerTickMS = "TimerTickMS";
// Finish trigger and passenger drop.
inline constexpr std::string_view enablepressing = "enablepressing";
inline constexpr std::string_view disablepressing = "disablepressing";
inline constexpr std::string_view enabletruetimescale = "enabletruetimescale";
inline constexpr std::string_view GameLevelComplete = "GameLevelComplete";
// Fall and continue.
inline constexpr std::string_view waitforLifeSaverOption = "waitforLifeSaverOption";
inline constexpr std::string_view ReduceTimer = "ReduceTimer";
// Objective targets.
inline constexpr std::string_view Reset = "Reset";
inline constexpr std::string_view showJanta = "showJanta";
inline constexpr std::string_view PausedClick = "PausedClick";
inline constexpr std::string_view Captured = "Captured";
inline constexpr std::string_view InitTargets = "InitTargets";
// Controls, guides and stunt aids.
inline constexpr std::string_view enablesoundeffectagain = "enablesoundeffectagain";
inline constexpr std::string_view disablecam = "disablecam";
inline constexpr std::string_view enablegasguide = "enablegasguide";
inline constexpr std::string_view Brakeanimtrue = "Brakeanimtrue";
inline constexpr std::string_view enablerightleftanimtrue = "enablerightleftanimtrue";
inline constexpr std::string_view disablereadytogo = "disablereadytogo";
inline constexpr std::string_view animvaluechange = "animvaluechange";
inline constexpr std::string_view Setlastposition = "Setlastposition";
inline constexpr std::string_view wait = "wait";
// Menus.
inline constexpr std::string_view hide = "hide";
// World scripts.
inline constexpr std::string_view ClosedBustedController = "ClosedBustedController";
inline constexpr std::string_view SetTarget = "SetTarget";
inline constexpr std::string_view waitForGetDown = "waitForGetDown";
inline constexpr std::string_view DestructObject = "DestructObject";
inline constexpr std::string_view Enables = "Enables";
inline constexpr std::string_view Move = "Move";
inline constexpr std::string_view OriginalObjectsEnable = "OriginalObjectsEnable";
inline constexpr std::string_view VehicleUpdate = "VehicleUpdate";
// Cross-promotion.
inline constexpr std::string_view showIcons = "showIcons";
inline constexpr std::string_view ChangeGame1 = "ChangeGame1";
inline constexpr std::string_view ChangeGame2 = "ChangeGame2";
inline constexpr std::string_view ChangeGame3 = "ChangeGame3";
inline constexpr std::string_view ChangeGame4 = "ChangeGame4";
inline constexpr std::string_view ChangeGame5 = "ChangeGame5";
}  // namespace calls

/// Resumable routines started (and some stopped) by name.
namespace routines {
inline constexpr std::string_view soundImage = "soundImage";
inline constexpr std::string_view NotEnough = "NotEnough";
inline constexpr std::string_view CameraSlomo = "CameraSlomo";
inline constexpr std::string_view Case_1 = "Case_1";
inline constexpr std::string_view Case_3 = "Case_3";
inline constexpr std::string_view Method = "Method";
inline constexpr std::string_view levelfailed = "levelfailed";
}  // namespace routines

}  // namespace rr::game
