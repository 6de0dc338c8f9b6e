#pragma once
// The drive's controller, on "GamePlayController" (tagged "Gameplay"). The gameplay scene holds
// every vehicle, every task's content and one level record per task; on its first frame this
// turns that superset into the one task the player chose in the menu, and for the rest of the
// drive it is the hub the objectives, hazards and fail zones report to by named messages:
// completion with stars and coins, failure panels, pause, leaving, and the continue for coins.
//
// Every reference is set in the scene. One left empty ends the operation that needs it, quietly,
// with a debug log line; only targetController and fLevelTCollider are meant to be optional.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sky.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelInfoRickShaw.h"
#include "game/menus/SoundController.h"

namespace rr::game {

class TruckGamePlay : public Component {
    RR_TYPE(TruckGamePlay)
public:
    /// Time scale behind the pause panel: the countdown all but stands still.
    static constexpr float kPausedTimeScale = 0.0001f;
    /// Time scale behind a failure panel: nothing pending fires before a button acts.
    static constexpr float kEndPanelTimeScale = 0.000001f;
    /// Time scale behind the completion panel: the world moves at a hundredth of its speed.
    static constexpr float kCompletePanelTimeScale = 0.01f;
    /// Coins paid for every starred completion, and added to each completion tally.
    static constexpr int kCompletionReward = 100;

    bool SirenFlage = true;                        ///< true: the next ShowLights turns the siren on
    std::vector<Ref<GameObject>> startanim;        ///< the two intro images of the first 5 s
    Ref<Text> countdownText;                       ///< the start's "3", "2", "1", "GO!" (over the sky)
    Asset<AudioClip> countdownTick;                ///< ticks each step of the start's count, on the click source
    std::vector<Ref<GameObject>> TLevels;          ///< each task's content group, by task number
    int LevelNo = 0;                               ///< task number of this drive
    int coins = 0;                                 ///< the "Coins" tally as last written
    int lockFrom = 0;                              ///< the unlock counter as read at completion
    std::vector<Ref<GameObject>> RickShaws;        ///< the vehicles, by vehicle index
    Ref<GameObject> SelectedRickShaw;              ///< the vehicle of this drive
    std::vector<Ref<LevelInfoRickShaw>> Levels;    ///< the level table, by task number
    Ref<LevelInfoRickShaw> SelectedLevelInfo;      ///< this drive's record
    Ref<GameObject> GameCompleteController;        ///< completion panel
    Ref<GameObject> GameOverController;            ///< game-over panel
    Ref<Text> ObjectiveText;                       ///< receives the task's help text
    Ref<Text> MainObjectiveText;                   ///< receives the task's objective text
    Ref<GameObject> PausedController;              ///< pause panel
    Ref<GameObject> OutOfFuelController;           ///< out-of-fuel panel
    Ref<GameObject> TimesUpController;             ///< times-up panel
    Ref<SoundController> GameSounds;               ///< click and shutter sounds
    Ref<GameObject> loading;                       ///< overlay shown before a scene load
    bool isArrowControll = true;                   ///< true: arrow buttons; false: another set
    Ref<GameObject> ArrowIcon;                     ///< control-mode switch icon offering arrows
    Ref<GameObject> SteeringIcon;                  ///< control-mode switch icon offering the wheel
    Ref<GameObject> Arrow;                         ///< the arrow-button control set
    Ref<GameObject> Steering;                      ///< the steering-wheel control set
    int maxtarget = 0;                             ///< cargo items loaded at the start
    int currenttarget = 0;                         ///< cargo items still on the vehicle
    Ref<Text> TargetText;                          ///< cargo counter "current / loaded"
    int earnedCoinCount = 0;                       ///< coins earned by this completion
    Ref<Text> EarnedCoinText;                      ///< completion panel's earned-coins label
    Ref<GameObject> SelectedAssets;                ///< the cargo set shown on the vehicle
    Ref<GameObject> targetController;              ///< cargo counter panel (optional)
    std::vector<Ref<GameObject>> assetsIcon;       ///< each cargo set's icon, by cargo set
    Ref<GameObject> fLevelTCollider;               ///< trigger that belongs to task 0 only (optional)
    Ref<GameObject> gameCompleteStars;             ///< holder of the panel's three star images
    Ref<GameObject> AutoPassenger;                 ///< last passenger figure of a free drive
    bool isCargoAuto = false;                      ///< the drive's vehicle carries cargo
    bool isFreeMode = false;                       ///< the drive is a free drive
    Ref<GameObject> timerControler;                ///< panel hidden at set-up
    Ref<GameObject> pakingController;              ///< panel hidden at set-up
    Ref<GameObject> HelpTextController;            ///< help-text panel shown at set-up
    Ref<GameObject> ObjectTarget;                  ///< root of the objects to collect
    Ref<GameObject> PhotoTarget;                   ///< root of the photo spots
    Ref<GameObject> CheckPointTarget;              ///< root of the checkpoints; child 0 holds the countdown
    Ref<GameObject> flash;                         ///< full-screen photo flash
    Ref<GameObject> RateUsDlg;                     ///< rating request dialog
    std::vector<Ref<GameObject>> FreePositions;    ///< the ten start spots of a free drive
    Ref<GameObject> help;                          ///< in-drive help overlay
    Ref<Sky> Forest;                               ///< sky for "Jungle" 0
    Ref<Sky> SunSet;                               ///< sky for "Jungle" 1
    Ref<Sky> Mountain;                             ///< sky for "Jungle" 2
    Ref<GameObject> SoundOnOff;                    ///< hidden by the first sound press, shown by the second
    int Count = 0;                                 ///< sound toggle state, 0 or 1
    Ref<GameObject> SoundImage;                    ///< the sound button's picture (an Image)
    int RequiredCoins = 10;                        ///< price of a continue
    Ref<GameObject> lifeSaverDialouge;             ///< continue dialog
    Ref<GameObject> notenoughCoinsDialouge;        ///< not-enough-coins dialog
    int CurrentuserCoins = 0;                      ///< balance read at a continue attempt
    int newStar = 0;                               ///< stars of this completion, 0 to 3

    /// Hides the three objective roots until the task's record asks for them.
    void Awake() override;
    /// Builds the chosen task from the saved selections.
    void Start() override;
    /// Esc or P pauses the drive, and resumes it when paused.
    void Update() override;

    // Set-up and HUD.
    /// The on-foot driver reports where it stands; nothing to do here.
    void initPlayerPosition(GameObject* player);
    /// The on-foot driver got into a vehicle; nothing to do here.
    void SelectingVehicle(int vehicle);
    /// Hides both intro images.
    void disableanimimage();
    /// Shows the in-drive help overlay.
    void inithelp();
    /// Loads the task's cargo set onto the vehicle and sets the cargo counter.
    void initRickShawAssets();
    /// Swaps between the arrow buttons and the steering wheel.
    void ControllSwitch();
    /// After a set chosen elsewhere (0..3, as the mobile controls number them): the switch offers
    /// the wheel while the arrows are in use, and the arrows from any other set.
    void ShowControlMode(int mode);
    /// Dismisses the first-run help overlay for good.
    void CameraSwitch();
    /// The help's own close control: hides the first drive's help for good.
    void CloseHelp();
    /// The sound button: toggles SoundOnOff and tints the button.
    void sounds();
    /// Switches the vehicle's siren light on and off.
    void ShowLights();

    // Completion.
    /// The last objective target was reached.
    void JeepGameCompleted();
    /// Half a second after the last target: stars and coins, and the panel half a second later.
    void ShowGameComplete();
    /// Stars by the share of cargo still on board; 100 coins for any star.
    void MangingStars();
    /// Advances the unlock counter and the tallies, and shows the completion panel.
    void FinalGameComplete();
    /// The rating dialog's yes: opens this game's store page.
    void Rate_Us();
    /// The rating dialog's not now.
    void Rate_No();

    // Failure, pause and leaving.
    /// Shows the game-over panel and all but freezes the world.
    void GameOver();
    /// The countdown ran out.
    void TimesUp();
    /// The fuel ran out.
    void OutOfFuel();
    /// One piece of cargo fell off; the last one ends the run.
    void ResetTarget();
    /// Opens the pause panel.
    void PausedClick();
    /// Closes the pause panel.
    void ResumedClick();
    /// Drives the same task again.
    void RestartClick();
    /// Drives the next task, even a locked one.
    void NextClick();
    /// Back to the main menu.
    void HomeClick();

    // Objectives.
    /// Object tasks have no countdown; kept for the 2 s call the set-up schedules.
    void StartObjectTargetTimer();
    /// Starts the checkpoint countdown with the task's time.
    void StartCheckPointTargetTimer();
    /// The photo camera took its picture: the shutter sound.
    void TuKhichMeriPhoto();

    // Continue after a fall.
    /// Opens the continue dialog.
    void EnableSaveDialouge();
    /// Closes the continue dialog.
    void DisableSaveDialouge();
    /// Buys the continue when the balance covers the price.
    void SaveLife();
    /// Declines the continue.
    void NotSaveing();
    /// Tells the player the balance is short, and ends the run 3 s later.
    void NotEnoughCoins();
    /// Closes the not-enough-coins dialog and ends the run.
    void ClosenotEnughCoinsDialouge();

private:
    /// True (with a debug line naming `what`) once the task has been completed: a won drive
    /// neither completes again nor fails.
    bool Won(const char* what) const;
    /// Stops the checkpoint countdown, whether or not this task runs one.
    void StopCountdown();
    bool completed_ = false;   // a completion has begun
    bool panelShown_ = false;  // the completion panel has been shown
    int countdownStep_ = -1;   // the start's count shown now: 0 "3" .. 3 "GO!"; 4 once the controls answer; 5 once gone
    float countdownClock_ = 0; // game seconds since the drive started, while the count runs
    // Steps the start's 3-2-1-GO and hands the controls over at GO.
    void StepCountdown();
    // The player's vehicle answers its controls (or ignores them while the count runs).
    void LetDrive(bool on);
    bool askRating_ = false;   // the first unlock asks for a rating once the player leaves the panel
    void (TruckGamePlay::*leave_)() = nullptr;  // the way out the player chose before the rating request

    // Shows the pending rating request in place of the panel and keeps `leave` for its answer.
    bool AskRatingBefore(void (TruckGamePlay::*leave)());
    // Goes on the way the player chose once the rating request is answered.
    void LeaveAfterRating();
    bool LevelSetUp();
    bool VehicleSetUp();
    bool FreeDrivePlacement();
    bool PlayClick();
};

}  // namespace rr::game
