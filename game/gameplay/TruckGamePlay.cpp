/*
 * Runs one drive from scene set-up to the panel that ends it. Start reads the saved choices,
 * prepares the task and the vehicle and holds the controls; Update then advances the start count
 * until "GO!" hands them over. Later steps arrive as scheduled calls, messages and button calls,
 * found by the names registered at the end. A win goes through JeepGameCompleted, ShowGameComplete
 * and FinalGameComplete, while a failure opens its own panel and changes the time scale.
 * completed_ and panelShown_ keep an ending from being played twice, and Prefs carries choices,
 * coins and stars from one scene load to the next.
 */
#include "game/gameplay/TruckGamePlay.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/SceneRef.h"
#include "game/gameplay/Timer.h"
#include "game/state/GameKeys.h"
#include "game/state/Progress.h"

namespace rr::game {
namespace {

// The sound button's tint: green after the first press (Count 1), red after the second (Count 0).
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Children of a vehicle the drive reaches by position: the cargo holder first; the passenger
// figures of the auto-rickshaw; the lights holder (a different child on the auto-rickshaw,
// which has one more part) and its siren light.
constexpr int kCargoHolderChild = 0;
// The figures are children 0 to 2 of the auto-rickshaw, so child 0 is a figure there and the cargo
// holder on the other vehicles.
constexpr int kPassengerFigures = 3;
constexpr int kCargoLightsChild = 11;
constexpr int kPassengerLightsChild = 12;
constexpr int kSirenChild = 3;
constexpr int kStarImages = 3;
// StepCountdown hides the last of these, entry 1, on its own once "GO!" has had its time.
constexpr int kIntroImages = 2;
// FreePositions needs this many entries, because the random draw uses this number and not the
// length of the list.
constexpr int kFreePositionCount = 10;

// Longer than the start count, whose last image goes after 3 s, so this call clears whatever intro
// image is left.
constexpr float kIntroSeconds = 5;
// The start's count: "3", "2", "1" a third of the way to the clock each, then "GO!" as the
// clock starts and the controls answer.
constexpr const char* kCountdownSteps[] = {"3", "2", "1", "GO!"};
// Index of "GO!" in kCountdownSteps and also the number of equal steps before it. StepCountdown
// uses the two values above it as states: 4 for "GO!" on show, 5 for the count being over.
constexpr int kCountdownGo = 3;
// "GO!" stays up this long, then leaves the sky to the road.
constexpr float kGoShownSeconds = 1;
constexpr float kHelpDelaySeconds = 10;
// Shared by the start count and the scheduled start of the checkpoint clock, so that "GO!", the
// controls and the clock come together. Changing it moves all three and stretches the "3", "2",
// "1" steps, which last a third of it each.
constexpr float kTargetTimerDelaySeconds = 2;
// Used twice in a row, from completion to the stars and from the stars to the panel, so the panel
// opens about 1 s after the finish.
constexpr float kCompletionStepSeconds = 0.5f;
constexpr float kNotEnoughCoinsSeconds = 3;

// "firsttimeHelp" holds eleven, not one, once the overlay has been dismissed.
constexpr int kHelpDismissed = 11;

// An index outside the list gives an empty reference, which callers hand to Need or Show to stop
// there. The test for a negative index comes first, since -1 cast to size_t would turn into a huge
// number.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : Ref<T>();
}

std::string Counter(int current, int loaded) { return std::to_string(current) + " / " + std::to_string(loaded); }

// Copies position and rotation and leaves the scale alone. Neither pointer is tested here, so
// callers check both beforehand.
void TakePose(GameObject* vehicle, const GameObject* spot) {
    vehicle->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
}

// The saved choice under `key` when it names one of `count` things; otherwise the first, written
// back so that everything else in the drive reading the key agrees, with a log line.
int SavedChoice(Prefs& prefs, std::string_view key, int count) {
    const int chosen = prefs.GetInt(key);
    if (chosen >= 0 && chosen < count) return chosen;
    Log::Warning("TruckGamePlay: saved \"" + std::string(key) + "\" " + std::to_string(chosen) +
              " is out of range; the drive starts with 0");
    // VehicleSetUp reads the vehicle key again instead of using the returned value. Without this
    // write, a number beyond the list would match no entry there and the loop would destroy every
    // vehicle.
    prefs.SetInt(key, 0);
    return 0;
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void TruckGamePlay::Awake() {
    // The objective objects begin hidden, and LevelSetUp shows those whose flags the task sets. A
    // free drive skips LevelSetUp, so for it they stay hidden.
    if (!Show(ObjectTarget, false, *this, "ObjectTarget")) return;
    if (!Show(PhotoTarget, false, *this, "PhotoTarget")) return;
    Show(CheckPointTarget, false, *this, "CheckPointTarget");
}

// The order matters: the saved task and vehicle are settled before the set-up methods use them,
// and the controls are locked only once SelectedRickShaw is known. A missing required scene object
// ends the set-up at that point, and nothing after it runs.
void TruckGamePlay::Start() {
    Prefs& prefs = Prefs::Get();
    const int jungle = prefs.GetInt(keys::Jungle);
    // Clears the mark a paid continue leaves in SaveLife, so it does not carry over into this
    // drive.
    prefs.SetInt(keys::lifeSave, 0);

    // Only the three known skies replace the scene's own.
    if (jungle >= 0 && jungle <= 2) {
        const Ref<Sky>& sky = jungle == 0 ? Forest : jungle == 1 ? SunSet : Mountain;
        if (!Need(sky, *this, "the sky for \"Jungle\"")) return;
        RenderSettings::SetSky(sky.get());
    }

    // sounds() is a toggle. Called with Count 0 it takes the first-press branch, sets Count to 1
    // and stores 1 under SoundOff again, so the saved choice survives; with another Count it would
    // flip the switch back.
    if (Count == 0 && prefs.GetInt(keys::SoundOff) == 1) sounds();  // the music stays off as the player left it
    if (!Show(flash, false, *this, "flash") || !Show(help, false, *this, "help")) return;
    for (int i = 0; i < kIntroImages; ++i)
        if (!Show(At(startanim, i), true, *this, "startanim entry")) return;
    Invoke(calls::disableanimimage, kIntroSeconds);

    LevelNo = SavedChoice(prefs, keys::SelectedTask, kTaskCount);
    // Called only for its correction of the stored value; the result is not needed, because the
    // vehicle is read from the preferences again further on.
    SavedChoice(prefs, keys::SelectedBus, kVehicleCount);
    isFreeMode = prefs.GetInt(keys::FreeMode) == 1;
    earnedCoinCount = 0;
    if (!Show(loading, false, *this, "loading")) return;

    isArrowControll = true;
    // A first value only. VehicleSetUp replaces it with "any vehicle but 0", so vehicle 2 reads
    // false here and true afterwards.
    isCargoAuto = prefs.GetInt(keys::SelectedBus) == 1;  // the vehicle set-up decides for good

    if (targetController) targetController->SetActive(false);
    // Optional, so a scene without this collider still sets up; it is active for task 0 alone.
    if (fLevelTCollider) fLevelTCollider->SetActive(LevelNo == 0);

    if (!Show(TimesUpController, false, *this, "TimesUpController") ||
        !Show(OutOfFuelController, false, *this, "OutOfFuelController") ||
        !Show(GameOverController, false, *this, "GameOverController") ||
        !Show(GameCompleteController, false, *this, "GameCompleteController") ||
        !Show(PausedController, false, *this, "PausedController"))
        return;
    if (!Show(HelpTextController, true, *this, "HelpTextController")) return;

    // A task drive needs LevelSetUp first, because VehicleSetUp takes the start pose from the
    // SelectedLevelInfo it fills. A free drive has no such pose, so the vehicle is chosen first
    // and then moved to a random spot.
    if (!isFreeMode) {
        if (!LevelSetUp() || !VehicleSetUp()) return;
    } else {
        if (!VehicleSetUp() || !FreeDrivePlacement()) return;
    }

    if (!Show(timerControler, false, *this, "timerControler") || !Show(pakingController, false, *this, "pakingController")) return;
    // Zero means the overlay has not been dismissed yet. CloseHelp stores another number, so later
    // drives do not schedule it.
    if (prefs.GetInt(keys::firsttimeHelp) == 0) Invoke(calls::inithelp, kHelpDelaySeconds);
    LetDrive(false);
    // -1 equals no step, so the direct call below puts up "3" at once instead of waiting for the
    // first Update.
    countdownStep_ = -1;
    countdownClock_ = 0;
    StepCountdown();
}

// Looks the controller up on each call instead of keeping it. With no vehicle, or no
// VehicleController under it, nothing happens and the start count still runs.
void TruckGamePlay::LetDrive(bool on) {
    VehicleController* car = SelectedRickShaw ? SelectedRickShaw->GetComponentInChildren<VehicleController>(true) : nullptr;
    if (car) car->canControl = on;
}

// countdownStep_ goes from -1 (nothing shown) through 0 to 3 (an index into kCountdownSteps) to 4
// ("GO!" on show, controls handed over) and 5 (finished). Start calls this once with the clock at
// 0, and Update calls it until the state is 5.
void TruckGamePlay::StepCountdown() {
    if (countdownStep_ > kCountdownGo) {
        // "GO!" came at 2 s and stays for 1 s, so its image is hidden once the clock reaches 3 s.
        // The state moves to 5 first, which also stops Update from advancing the clock.
        if (countdownStep_ == kCountdownGo + 1 && countdownClock_ >= kTargetTimerDelaySeconds + kGoShownSeconds) {
            countdownStep_ = kCountdownGo + 2;
            Show(At(startanim, kIntroImages - 1), false, *this, "startanim entry");
        }
        return;
    }
    // One step lasts 2 / 3 s: a clock of 0.5 gives 0 ("3"), 0.7 gives 1 ("2"), 1.4 gives 2 ("1")
    // and 2.1 gives 3 ("GO!"). The upper limit matters after a long frame, when a clock of 5 would
    // give 7 and read past the array; steps jumped over in such a frame are not shown.
    const int step = std::min(kCountdownGo, static_cast<int>(countdownClock_ / (kTargetTimerDelaySeconds / kCountdownGo)));
    // Most frames fall inside the step already shown; leaving here keeps the text and the tick
    // sound to once per step.
    if (step == countdownStep_) return;
    countdownStep_ = step;
    if (countdownText) countdownText->SetText(kCountdownSteps[step]);
    // the first tick is the controller's own, as the drive starts
    if (step > 0 && GameSounds && GameSounds->ButtonAudioSource && countdownTick)
        GameSounds->ButtonAudioSource->PlayOneShot(countdownTick);
    if (step == kCountdownGo) {
        LetDrive(true);
        // Moving past the last index sends later calls to the branch at the top, so the controls
        // are handed over once and the wait to hide "GO!" begins.
        countdownStep_ = kCountdownGo + 1;
    }
}

// TLevels holds the tasks' scene objects and Levels their data, both indexed by LevelNo. Keeps
// this task's object, destroys the others, fills SelectedLevelInfo and opens the objectives its
// flags ask for. False means something required was missing, and Start then stops.
bool TruckGamePlay::LevelSetUp() {
    for (size_t i = 0; i < TLevels.size(); ++i) {
        if (static_cast<int>(i) == LevelNo) {
            if (!Show(TLevels[i], true, *this, "TLevels entry of this task")) return false;
        } else {
            // The slot is emptied, not erased, so the remaining entries keep their numbers while
            // the loop compares them with LevelNo.
            if (GameObject* other = TLevels[i].get()) GameObject::Destroy(other);
            TLevels[i] = nullptr;
        }
    }

    SelectedLevelInfo = At(Levels, LevelNo);
    if (!Need(SelectedLevelInfo, *this, "Levels entry of this task")) return false;
    if (!Need(ObjectiveText, *this, "ObjectiveText") || !Need(MainObjectiveText, *this, "MainObjectiveText")) return false;
    ObjectiveText->SetText(SelectedLevelInfo->LevelHelpText);
    MainObjectiveText->SetText(SelectedLevelInfo->ObjectiveText);

    // The flags are independent: a task may open several objective kinds at once.
    if (SelectedLevelInfo->isObjectCollection) {
        if (!Show(ObjectTarget, true, *this, "ObjectTarget")) return false;
        Invoke(calls::StartObjectTargetTimer, kTargetTimerDelaySeconds);
    }
    if (SelectedLevelInfo->isPhotoCaptured) {
        if (!Show(PhotoTarget, true, *this, "PhotoTarget")) return false;
    }
    if (SelectedLevelInfo->isCheckpoint) {
        if (!Show(CheckPointTarget, true, *this, "CheckPointTarget")) return false;
        // Until GO starts it, the clock shows the time the task gives, not zero.
        GameObject* countdown = CheckPointTarget->GetChild(0);
        // Setting the field is enough: Timer::Update shows CurrentTime even while the clock is
        // stopped, and Timer::Start does not change it. Ticking begins only with the call
        // scheduled next, which sets the same LTime again.
        if (Timer* timer = countdown ? countdown->GetComponent<Timer>() : nullptr) timer->CurrentTime = SelectedLevelInfo->LTime;
        Invoke(calls::StartCheckPointTargetTimer, kTargetTimerDelaySeconds);
    }
    return true;
}

// Keeps the vehicle saved under SelectedBus and destroys the others, emptying their slots so that
// the indices hold. Vehicle 0 is the passenger one, any other carries cargo. Only a task drive is
// placed here; a free drive gets its pose from FreeDrivePlacement.
bool TruckGamePlay::VehicleSetUp() {
    Prefs& prefs = Prefs::Get();
    for (size_t i = 0; i < RickShaws.size(); ++i) {
        if (static_cast<int>(i) == prefs.GetInt(keys::SelectedBus)) {
            isCargoAuto = i != 0;
            if (!Need(RickShaws[i], *this, "RickShaws entry of the chosen vehicle")) return false;
            RickShaws[i]->SetActive(true);
            SelectedRickShaw = RickShaws[i];
            if (!isFreeMode) {
                // LevelSetUp has to run before this, as it fills SelectedLevelInfo.
                if (!Need(SelectedLevelInfo, *this, "SelectedLevelInfo") ||
                    !Need(SelectedLevelInfo->RickShawPosition, *this, "RickShawPosition"))
                    return false;
                TakePose(SelectedRickShaw.get(), SelectedLevelInfo->RickShawPosition.get());
            }
        } else {
            if (GameObject* other = RickShaws[i].get()) GameObject::Destroy(other);
            RickShaws[i] = nullptr;
        }
    }
    return true;
}

bool TruckGamePlay::FreeDrivePlacement() {
    if (!Need(SelectedRickShaw, *this, "SelectedRickShaw")) return false;
    // At returns an empty reference if the drawn number lies beyond the list, and the placement
    // then reports failure instead of reading past the end.
    const Ref<GameObject> spot = At(FreePositions, Random::Range(0, kFreePositionCount));
    if (!Need(spot, *this, "FreePositions entry")) return false;
    TakePose(SelectedRickShaw.get(), spot.get());
    // The rest hides passengers, which only vehicle 0 has; on a cargo vehicle the same child
    // positions hold other parts.
    if (isCargoAuto) return true;
    // A free ride carries nobody.
    for (int k = 0; k < kPassengerFigures; ++k) {
        GameObject* figure = SelectedRickShaw->GetChild(k);
        if (!Need(figure, *this, "passenger figure")) return false;
        figure->SetActive(false);
    }
    return Show(AutoPassenger, false, *this, "AutoPassenger");
}

void TruckGamePlay::initPlayerPosition(GameObject*) {}

void TruckGamePlay::SelectingVehicle(int) {}

void TruckGamePlay::disableanimimage() {
    for (int i = 0; i < kIntroImages; ++i)
        if (!Show(At(startanim, i), false, *this, "startanim entry")) return;
}

void TruckGamePlay::inithelp() { Show(help, true, *this, "help"); }

// Shows the one cargo set the task names, with its icon, hides the others and starts the counter.
// It needs the chosen vehicle and the task's data, so it has to come after the set-up.
void TruckGamePlay::initRickShawAssets() {
    if (!Need(SelectedRickShaw, *this, "SelectedRickShaw") || !Need(SelectedLevelInfo, *this, "SelectedLevelInfo")) return;
    GameObject* holder = SelectedRickShaw->GetChild(kCargoHolderChild);
    if (!Need(holder, *this, "cargo holder")) return;

    bool loaded = false;
    // Working on a local list keeps the indices steady even if such a handler adds or removes
    // children, and set k has to stay paired with icon k.
    const std::vector<GameObject*> sets = holder->children();  // activating a set runs its handlers
    for (int k = 0; k < static_cast<int>(sets.size()); ++k) {
        const Ref<GameObject> icon = At(assetsIcon, k);
        if (!Need(icon, *this, "assetsIcon entry")) return;
        // An index that matches no set, such as -1, hides them all; loaded then stays false, and
        // so does the counter panel's visibility.
        const bool chosen = k == SelectedLevelInfo->selectedAssetsIndex;
        sets[static_cast<size_t>(k)]->SetActive(chosen);
        icon->SetActive(chosen);
        if (chosen) {
            SelectedAssets = sets[static_cast<size_t>(k)];
            loaded = true;
        }
    }
    if (loaded) {
        // Each direct child of the set counts as one piece of cargo: six children give "6 / 6".
        // ResetTarget lowers only currenttarget, and MangingStars later compares the two.
        currenttarget = maxtarget = SelectedAssets->childCount();
        if (!Need(TargetText, *this, "TargetText")) return;
        TargetText->SetText(Counter(currenttarget, maxtarget));
    }
    // The counter panel, hidden at set-up, comes back with a cargo vehicle's load; a passenger
    // drive has no cargo to count.
    if (targetController) targetController->SetActive(isCargoAuto && loaded);
}

// Flips between arrows and steering wheel. The icon on show belongs to the mode not in use.
// isArrowControll changes only after all four objects have been switched, so a missing one leaves
// the recorded mode as it was.
void TruckGamePlay::ControllSwitch() {
    const bool arrows = !isArrowControll;
    if (!Show(Arrow, arrows, *this, "Arrow") || !Show(SteeringIcon, arrows, *this, "SteeringIcon") ||
        !Show(Steering, !arrows, *this, "Steering") || !Show(ArrowIcon, !arrows, *this, "ArrowIcon"))
        return;
    isArrowControll = arrows;
}

// Matches the icons to a mode chosen elsewhere without touching the Arrow and Steering objects.
// Modes other than arrows all show ArrowIcon, and numbers outside the range are ignored. Recording
// the mode lets the next ControllSwitch flip from the right side.
void TruckGamePlay::ShowControlMode(int mode) {
    if (mode < MobileControls::kArrows || mode > MobileControls::kJoystick) return;
    const bool arrows = mode == MobileControls::kArrows;
    if (!Show(SteeringIcon, arrows, *this, "SteeringIcon") || !Show(ArrowIcon, !arrows, *this, "ArrowIcon")) return;
    isArrowControll = arrows;
}

// While the first-time help has not been dismissed, a press here counts as dismissing it;
// afterwards this does nothing.
void TruckGamePlay::CameraSwitch() {
    if (Prefs::Get().GetInt(keys::firsttimeHelp) != 0) return;
    CloseHelp();
}

// The dismissal is stored only after the overlay could be hidden.
void TruckGamePlay::CloseHelp() {
    if (!Show(help, false, *this, "help")) return;
    Prefs::Get().SetInt(keys::firsttimeHelp, kHelpDismissed);
}

// Count is the state of the switch: from 0 it hides SoundOnOff and goes to 1, from 1 it shows it
// again and returns to 0. The scene objects are checked before Count changes, so a missing one
// leaves both the switch and the stored value alone.
void TruckGamePlay::sounds() {
    if (!Need(SoundImage, *this, "SoundImage")) return;
    auto* picture = Need(SoundImage->GetComponent<Image>(), *this, "SoundImage's Image");
    if (!picture) return;
    const bool first = Count == 0;
    if (!Show(SoundOnOff, !first, *this, "SoundOnOff")) return;
    picture->color = first ? kGreen : kRed;
    Count = first ? 1 : 0;
    // Players expect the switch kept from one start of the game to the next.
    Prefs::Get().SetInt(keys::SoundOff, Count);
}

// SirenFlage holds what the next press will do: it is applied first and flipped afterwards, so
// presses alternate. The lights holder's position depends on the vehicle, split the same way as in
// VehicleSetUp.
void TruckGamePlay::ShowLights() {
    if (!Need(SelectedRickShaw, *this, "SelectedRickShaw")) return;
    const bool cargo = Prefs::Get().GetInt(keys::SelectedBus) != 0;
    GameObject* lights = SelectedRickShaw->GetChild(cargo ? kCargoLightsChild : kPassengerLightsChild);
    // A missing holder makes siren null too, so the one check below covers both cases.
    GameObject* siren = lights ? lights->GetChild(kSirenChild) : nullptr;
    if (!Need(siren, *this, "siren light")) return;
    siren->SetActive(SirenFlage);
    SirenFlage = !SirenFlage;
}

// ---- completion ------------------------------------------------------------------------------

bool TruckGamePlay::Won(const char* what) const {
    // True means the task is already won and the caller must drop its event. The failure methods
    // ask this first, so a late one cannot open a losing panel over the win.
    if (!completed_) return false;
    Missing(*this, std::string(what) + " after the task was completed is ignored");
    return true;
}

// Does nothing in a task without a checkpoint clock, so the completion steps call it without
// asking which kind of task this is.
void TruckGamePlay::StopCountdown() {
    GameObject* countdown = CheckPointTarget ? CheckPointTarget->GetChild(0) : nullptr;
    if (Timer* timer = countdown ? countdown->GetComponent<Timer>() : nullptr) timer->StopTimer();
}

void TruckGamePlay::JeepGameCompleted() {
    // One completion per drive: a second finish (a button tapped twice, a second drop) pays nothing.
    if (Won("a second completion")) return;
    // Set before the delayed steps begin: from here on GameOver, TimesUp and OutOfFuel are ignored
    // while the win plays out.
    completed_ = true;
    StopCountdown();
    Invoke(calls::ShowGameComplete, kCompletionStepSeconds);
}

// The panel is scheduled before the stars are worked out, so it still comes if MangingStars
// returns early. The delay lets newStar be set before FinalGameComplete reads it.
void TruckGamePlay::ShowGameComplete() {
    Invoke(calls::FinalGameComplete, kCompletionStepSeconds);
    MangingStars();
}

// Rates the drive and pays BusTotalCoins. For a cargo vehicle that loaded 10 pieces, 10 left is
// 100 % and three stars, 5 left is 50 % and two, 4 left is 40 % and one; with 0 left no branch
// applies.
void TruckGamePlay::MangingStars() {
    Prefs& prefs = Prefs::Get();
    const std::string starKey = keys::Star(LevelNo);
    const int storedStars = prefs.GetInt(starKey);

    // Share of the loaded cargo still on board; no share at all when nothing was loaded.
    std::optional<float> kept;
    // Two equal counts divide to exactly 1, so comparing the share with 100 below is reliable
    // despite the floating point.
    if (maxtarget != 0) kept = static_cast<float>(currenttarget) / static_cast<float>(maxtarget) * 100.0f;

    // Any starred finish pays the same; the stars only rank how much cargo arrived. A
    // passenger ride has no cargo to lose and always earns all three. Without a share the
    // values stay as they are.
    if (kept && *kept == 100.0f) {
        newStar = 3;
        earnedCoinCount = kCompletionReward;
    } else if (!isCargoAuto) {
        newStar = 3;
        earnedCoinCount = kCompletionReward;
    } else if (kept && *kept >= 50.0f && *kept < 100.0f) {
        newStar = 2;
        earnedCoinCount = kCompletionReward;
    } else if (kept && *kept > 0.0f && *kept < 100.0f) {
        newStar = 1;
        earnedCoinCount = kCompletionReward;
    }

    if (!Need(EarnedCoinText, *this, "EarnedCoinText")) return;
    EarnedCoinText->SetText(std::to_string(earnedCoinCount));
    // Coins and stars are written as one batch. The stored stars only go up: a saved 3 stays when
    // this drive earned 2.
    prefs.Batch([&] {
        prefs.Add(keys::BusTotalCoins, earnedCoinCount);
        if (storedStars < newStar) prefs.SetInt(starKey, newStar);
    });
}

void TruckGamePlay::FinalGameComplete() {
    // The target route has been here once already when its own schedule brings it back.
    if (panelShown_) return;
    // This can also be reached directly as a message, without JeepGameCompleted, so it marks the
    // task as completed itself and later failures are ignored on that route too.
    panelShown_ = completed_ = true;
    // The last checkpoint starts the clock again while the win plays out; the win stops it.
    StopCountdown();
    Prefs& prefs = Prefs::Get();
    // The whole reward is saved together: a kill half way must not open the next task unpaid.
    prefs.Batch([&] {
        lockFrom = prefs.GetInt(keys::lockFrom);
        // lockFrom is read afresh from the preferences and raised by one when this win unlocks
        // something. Only such a win can lead to the rating request, and only while RateUs is 0.
        if (progress::CompletionUnlocks(LevelNo, lockFrom)) {
            lockFrom += 1;
            prefs.SetInt(keys::lockFrom, lockFrom);
            // The rating request waits until the player leaves the panel: the stars and coins come first.
            askRating_ = prefs.GetInt(keys::RateUs, 0) == 0;
        }
        // Score and Coins are separate from BusTotalCoins, which MangingStars pays into and
        // SaveLife spends from.
        prefs.Add(keys::Score, kCompletionReward);
        coins = prefs.Add(keys::Coins, kCompletionReward);
    });

    if (!Show(GameCompleteController, true, *this, "GameCompleteController")) return;
    if (!Need(gameCompleteStars, *this, "gameCompleteStars")) return;
    for (int i = 0; i < kStarImages; ++i) {
        GameObject* star = gameCompleteStars->GetChild(i);
        if (!Need(star, *this, "star image")) return;
        star->SetActive(false);
    }
    // The first loop has hidden all the stars and checked that each exists, so this one can use
    // them unchecked; the second limit stops it at the three images even if newStar were larger.
    for (int i = 0; i < newStar && i < kStarImages; ++i) gameCompleteStars->GetChild(i)->SetActive(true);
    // Comes last, so the time scale changes only once the panel is complete. The restart, next and
    // home buttons set it back to 1.
    Time::Get().timeScale = kCompletePanelTimeScale;
}

// Stores 1 under RateUs, so later wins no longer ask, then goes on with the exit the dialog had
// interrupted.
void TruckGamePlay::Rate_Us() {
    Prefs::Get().SetInt(keys::RateUs, 1);
    if (!Show(RateUsDlg, false, *this, "RateUsDlg")) return;
    Net::OpenLink(Net::StoreLink(Net::AppId()));
    LeaveAfterRating();
}

// Storing 0 keeps the question open: the next win that unlocks a task asks again.
void TruckGamePlay::Rate_No() {
    Prefs::Get().SetInt(keys::RateUs, 0);
    if (Show(RateUsDlg, false, *this, "RateUsDlg")) LeaveAfterRating();
}

// True means the exit is put off and the caller must return. NextClick, for example, gets true and
// is kept in leave_; either answer calls it again, and as askRating_ is now false it goes through.
// Without a dialog to show it returns false, so the player is not held up.
bool TruckGamePlay::AskRatingBefore(void (TruckGamePlay::*leave)()) {
    if (!askRating_) return false;
    askRating_ = false;
    if (!Show(RateUsDlg, true, *this, "RateUsDlg")) return false;
    Show(GameCompleteController, false, *this, "GameCompleteController");
    leave_ = leave;
    return true;
}

void TruckGamePlay::LeaveAfterRating() {
    // leave_ is cleared before the call, so a second press on the dialog finds nothing to run and
    // the exit happens once.
    if (auto leave = std::exchange(leave_, nullptr)) (this->*leave)();
}

// ---- failure, pause and leaving --------------------------------------------------------------

void TruckGamePlay::GameOver() {
    // The failure methods share this order: ignored after a win, then the panel, then the time
    // scale. Without its panel the game keeps its speed, so the player is not left in an altered
    // drive with nothing to press.
    if (Won("GameOver")) return;
    if (!Show(GameOverController, true, *this, "GameOverController")) return;
    Time::Get().timeScale = kEndPanelTimeScale;
}

// Timer sends this message when its count reaches zero.
void TruckGamePlay::TimesUp() {
    if (Won("TimesUp")) return;
    if (!Show(TimesUpController, true, *this, "TimesUpController")) return;
    Time::Get().timeScale = kEndPanelTimeScale;
}

void TruckGamePlay::OutOfFuel() {
    if (Won("OutOfFuel")) return;
    if (!Show(OutOfFuelController, true, *this, "OutOfFuelController")) return;
    Time::Get().timeScale = kEndPanelTimeScale;
}

// One piece of cargo is lost. maxtarget stays, so the share that decides the stars falls: "3 / 6"
// becomes "2 / 6". Losing the last piece brings the count to 0 and ends the drive.
void TruckGamePlay::ResetTarget() {
    currenttarget -= 1;
    if (!Need(TargetText, *this, "TargetText")) return;
    TargetText->SetText(Counter(currenttarget, maxtarget));
    if (currenttarget < 1) GameOver();
}

// False means there is no GameSounds object; the button methods that call this then stop without
// carrying out their action.
bool TruckGamePlay::PlayClick() {
    if (!Need(GameSounds, *this, "GameSounds")) return false;
    GameSounds->ButtonClick();
    return true;
}

void TruckGamePlay::PausedClick() {
    if (!PlayClick()) return;
    Time::Get().timeScale = kPausedTimeScale;
    Show(PausedController, true, *this, "PausedController");
}

void TruckGamePlay::Update() {
    // Runs through state 4 as well, because the clock is still needed to take "GO!" down; state 5
    // ends it.
    if (countdownStep_ <= kCountdownGo + 1) {
        countdownClock_ += Time::Get().deltaTime;
        StepCountdown();
    }
    // On a desktop the player reaches for Esc or P: it pauses a running drive and resumes a paused one.
    if (!Input::GetKeyDown(SDL_SCANCODE_ESCAPE) && !Input::GetKeyDown(SDL_SCANCODE_P)) return;
    // The panel's own state decides which way the key works. A new pause needs an unfinished task
    // and a time scale of exactly 1, so the key does not open the pause panel over an end panel
    // that has changed the time scale.
    if (PausedController && PausedController->activeSelf()) ResumedClick();
    else if (!completed_ && Time::Get().timeScale == 1) PausedClick();
}

void TruckGamePlay::ResumedClick() {
    if (!PlayClick()) return;
    // Exactly 1 is also what Update tests for before it allows the next pause.
    Time::Get().timeScale = 1;
    Show(PausedController, false, *this, "PausedController");
}

void TruckGamePlay::RestartClick() {
    if (AskRatingBefore(&TruckGamePlay::RestartClick)) return;
    if (!Show(loading, true, *this, "loading") || !PlayClick()) return;
    // Start does not set the time scale, so it is put back here before the scene loads; otherwise
    // the new drive could begin at the panel's speed.
    Time::Get().timeScale = 1;
    SceneManager::Get().LoadScene(std::string(scenes::GamePlay));
}

void TruckGamePlay::NextClick() {
    if (AskRatingBefore(&TruckGamePlay::NextClick)) return;
    if (!Show(loading, true, *this, "loading") || !PlayClick()) return;
    Time::Get().timeScale = 1;
    // The next task is driven whether or not it is unlocked; the last task repeats itself.
    LevelNo += 1;
    // LevelNo counts from 0, so the last task is kTaskCount - 1; one step beyond it is pulled back
    // to that.
    if (LevelNo >= kTaskCount) LevelNo = kTaskCount - 1;
    // Start takes its task from this key when the scene loads again, so it has to be stored before
    // the load.
    Prefs::Get().SetInt(keys::SelectedTask, LevelNo);
    SceneManager::Get().LoadScene(std::string(scenes::GamePlay));
}

void TruckGamePlay::HomeClick() {
    if (AskRatingBefore(&TruckGamePlay::HomeClick)) return;
    Time::Get().timeScale = 1;
    if (!Show(loading, true, *this, "loading") || !PlayClick()) return;
    SceneManager::Get().LoadScene(std::string(scenes::MainMenu));
}

// ---- objectives ------------------------------------------------------------------------------

void TruckGamePlay::StartObjectTargetTimer() {}

// Runs 2 s after the set-up, together with "GO!". The countdown is child 0 of CheckPointTarget,
// and LTime is in the timer's own unit, sixtieths of a second, so 1800 gives 30 s.
void TruckGamePlay::StartCheckPointTargetTimer() {
    if (!Need(CheckPointTarget, *this, "CheckPointTarget") || !Need(SelectedLevelInfo, *this, "SelectedLevelInfo")) return;
    GameObject* countdown = CheckPointTarget->GetChild(0);
    if (!Need(countdown, *this, "countdown under CheckPointTarget")) return;
    countdown->SendMessage(messages::StartTimer, Value(SelectedLevelInfo->LTime));
}

void TruckGamePlay::TuKhichMeriPhoto() {
    if (!Need(GameSounds, *this, "GameSounds")) return;
    if (!Need(GameSounds->photoAudioSource, *this, "GameSounds.photoAudioSource")) return;
    GameSounds->photoAudioSource->Play();
}

// ---- continue after a fall -------------------------------------------------------------------

void TruckGamePlay::EnableSaveDialouge() { Show(lifeSaverDialouge, true, *this, "lifeSaverDialouge"); }

void TruckGamePlay::DisableSaveDialouge() { Show(lifeSaverDialouge, false, *this, "lifeSaverDialouge"); }

// Buys a continue. A balance equal to the price is enough: with a price of 100, 100 coins pay and
// leave 0, while 99 lead to NotEnoughCoins and, after its delay, to GameOver.
void TruckGamePlay::SaveLife() {
    Prefs& prefs = Prefs::Get();
    CurrentuserCoins = prefs.GetInt(keys::BusTotalCoins);
    if (CurrentuserCoins < RequiredCoins) {
        NotEnoughCoins();
        prefs.SetInt(keys::lifeSave, 0);
        return;
    }
    // The vehicle is back before anything is paid, so a continue is never paid for in vain.
    if (!Show(lifeSaverDialouge, false, *this, "lifeSaverDialouge")) return;
    if (!Show(SelectedRickShaw, true, *this, "SelectedRickShaw")) return;
    // The mark and the payment go into one batch, so that the continue and its price are saved
    // together.
    prefs.Batch([&] {
        prefs.SetInt(keys::lifeSave, 1);
        prefs.Add(keys::BusTotalCoins, -RequiredCoins);
    });
}

// Declining the continue ends the drive, and the mark is cleared before the panel opens.
void TruckGamePlay::NotSaveing() {
    if (!Show(lifeSaverDialouge, false, *this, "lifeSaverDialouge")) return;
    Prefs::Get().SetInt(keys::lifeSave, 0);
    GameOver();
}

// Replaces the offer with a notice; the scheduled call closes it after 3 s and ends the drive.
void TruckGamePlay::NotEnoughCoins() {
    if (!Show(notenoughCoinsDialouge, true, *this, "notenoughCoinsDialouge")) return;
    if (!Show(lifeSaverDialouge, false, *this, "lifeSaverDialouge")) return;
    Invoke(calls::ClosenotEnughCoinsDialouge, kNotEnoughCoinsSeconds);
}

void TruckGamePlay::ClosenotEnughCoinsDialouge() {
    if (!Show(notenoughCoinsDialouge, false, *this, "notenoughCoinsDialouge")) return;
    GameOver();
}

// ---- names -----------------------------------------------------------------------------------

void TruckGamePlay::Describe(Reflect<TruckGamePlay>& r) {
    using T = TruckGamePlay;
    // The strings are the names these members are found by, so renaming a C++ member must leave
    // its string as it is. The state of the running drive, such as completed_, panelShown_ and
    // countdownStep_, is not registered.
    r.field("SirenFlage", &T::SirenFlage)
        .field("startanim", &T::startanim)
        .field("countdownText", &T::countdownText)
        .field("countdownTick", &T::countdownTick)
        .field("TLevels", &T::TLevels)
        .field("LevelNo", &T::LevelNo)
        .field("coins", &T::coins)
        .field("lockFrom", &T::lockFrom)
        .field("RickShaws", &T::RickShaws)
        .field("SelectedRickShaw", &T::SelectedRickShaw)
        .field("Levels", &T::Levels)
        .field("SelectedLevelInfo", &T::SelectedLevelInfo)
        .field("GameCompleteController", &T::GameCompleteController)
        .field("GameOverController", &T::GameOverController)
        .field("ObjectiveText", &T::ObjectiveText)
        .field("MainObjectiveText", &T::MainObjectiveText)
        .field("PausedController", &T::PausedController)
        .field("OutOfFuelController", &T::OutOfFuelController)
        .field("TimesUpController", &T::TimesUpController)
        .field("GameSounds", &T::GameSounds)
        .field("loading", &T::loading)
        .field("isArrowControll", &T::isArrowControll)
        .field("ArrowIcon", &T::ArrowIcon)
        .field("SteeringIcon", &T::SteeringIcon)
        .field("Arrow", &T::Arrow)
        .field("Steering", &T::Steering)
        .field("maxtarget", &T::maxtarget)
        .field("currenttarget", &T::currenttarget)
        .field("TargetText", &T::TargetText)
        .field("earnedCoinCount", &T::earnedCoinCount)
        .field("EarnedCoinText", &T::EarnedCoinText)
        .field("SelectedAssets", &T::SelectedAssets)
        .field("targetController", &T::targetController)
        .field("assetsIcon", &T::assetsIcon)
        .field("fLevelTCollider", &T::fLevelTCollider)
        .field("gameCompleteStars", &T::gameCompleteStars)
        .field("AutoPassenger", &T::AutoPassenger)
        .field("isCargoAuto", &T::isCargoAuto)
        .field("isFreeMode", &T::isFreeMode)
        .field("timerControler", &T::timerControler)
        .field("pakingController", &T::pakingController)
        .field("HelpTextController", &T::HelpTextController)
        .field("ObjectTarget", &T::ObjectTarget)
        .field("PhotoTarget", &T::PhotoTarget)
        .field("CheckPointTarget", &T::CheckPointTarget)
        .field("flash", &T::flash)
        .field("RateUsDlg", &T::RateUsDlg)
        .field("FreePositions", &T::FreePositions)
        .field("help", &T::help)
        .field("Forest", &T::Forest)
        .field("SunSet", &T::SunSet)
        .field("Mountain", &T::Mountain)
        .field("SoundOnOff", &T::SoundOnOff)
        .field("Count", &T::Count)
        .field("SoundImage", &T::SoundImage)
        .field("RequiredCoins", &T::RequiredCoins)
        .field("lifeSaverDialouge", &T::lifeSaverDialouge)
        .field("notenoughCoinsDialouge", &T::notenoughCoinsDialouge)
        .field("CurrentuserCoins", &T::CurrentuserCoins)
        .field("newStar", &T::newStar);

    // Methods reached through Invoke or a message are mostly registered with the constant the
    // caller uses, so the two agree. FinalGameComplete is scheduled through calls:: but registered
    // through messages::, so both constants have to hold the same text.
    r.method(messages::initPlayerPosition.data(), &T::initPlayerPosition)
        .method(messages::SelectingVehicle.data(), &T::SelectingVehicle)
        .method(calls::disableanimimage.data(), &T::disableanimimage)
        .method(calls::inithelp.data(), &T::inithelp)
        .method("initRickShawAssets", &T::initRickShawAssets)
        .method("ControllSwitch", &T::ControllSwitch)
        .method("ShowControlMode", &T::ShowControlMode)
        .method("CameraSwitch", &T::CameraSwitch)
        .method("CloseHelp", &T::CloseHelp)
        .method("sounds", &T::sounds)
        .method("ShowLights", &T::ShowLights)
        .method(messages::JeepGameCompleted.data(), &T::JeepGameCompleted)
        .method(calls::ShowGameComplete.data(), &T::ShowGameComplete)
        .method("MangingStars", &T::MangingStars)
        .method(messages::FinalGameComplete.data(), &T::FinalGameComplete)
        .method("Rate_Us", &T::Rate_Us)
        .method("Rate_No", &T::Rate_No)
        .method(messages::GameOver.data(), &T::GameOver)
        .method(messages::TimesUp.data(), &T::TimesUp)
        .method("OutOfFuel", &T::OutOfFuel)
        .method("ResetTarget", &T::ResetTarget)
        .method("PausedClick", &T::PausedClick)
        .method("ResumedClick", &T::ResumedClick)
        .method("RestartClick", &T::RestartClick)
        .method("NextClick", &T::NextClick)
        .method("HomeClick", &T::HomeClick)
        .method(calls::StartObjectTargetTimer.data(), &T::StartObjectTargetTimer)
        .method(calls::StartCheckPointTargetTimer.data(), &T::StartCheckPointTargetTimer)
        .method(messages::TuKhichMeriPhoto.data(), &T::TuKhichMeriPhoto)
        .method(messages::EnableSaveDialouge.data(), &T::EnableSaveDialouge)
        .method(messages::DisableSaveDialouge.data(), &T::DisableSaveDialouge)
        .method("SaveLife", &T::SaveLife)
        .method("NotSaveing", &T::NotSaveing)
        .method("NotEnoughCoins", &T::NotEnoughCoins)
        .method(calls::ClosenotEnughCoinsDialouge.data(), &T::ClosenotEnughCoinsDialouge);
}
RR_REGISTER(TruckGamePlay)

}  // namespace rr::game
