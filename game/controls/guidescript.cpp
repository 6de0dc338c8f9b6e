/*
 * Steps through the menu hints with guidevalue, which Start loads and animvaluechange advances and
 * saves. Each call hides the hints of the current step, shows those of the next and only then
 * counts up, so the saved number matches what is on screen. Step 0 also schedules a second call,
 * which does step 1 without a button.
 */
#include "game/controls/guidescript.h"

#include "engine/prefs/Prefs.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// Steps 0 to 3 each have work to do; 4 is the resting value.
constexpr int kLastStep = 4;
constexpr float kSwipeHintSeconds = 3;

}  // namespace

void guidescript::Start() {
    guidevalue = Prefs::Get().GetInt(keys::guideanimvalue);
    // Only step 0 has hints to show on loading; a later step waits for the next animvaluechange.
    if (guidevalue != 0) return;
    if (ShowEntry(mainmenuguideanim, 0, true, *this, "mainmenuguideanim"))
        ShowEntry(mainmenuguideanim, 1, true, *this, "mainmenuguideanim");
}

void guidescript::animvaluechange() {
    if (guidevalue < 0 || guidevalue >= kLastStep) return;
    auto show = [this](std::vector<Ref<GameObject>>& list, int i, bool on, const char* field) {
        return ShowEntry(list, i, on, *this, field);
    };
    switch (guidevalue) {
        case 0:
            // The chain stops at the first entry that fails, and the return skips the count and
            // the save, so the next call tries the same step again.
            if (!show(mainmenuguideanim, 0, false, "mainmenuguideanim") || !show(mainmenuguideanim, 1, false, "mainmenuguideanim") ||
                !show(carselectionswipeguideanim, 0, true, "carselectionswipeguideanim"))
                return;
            // the swipe hint gives way to the choice hints by itself
            Invoke(Name(calls::animvaluechange), kSwipeHintSeconds);
            break;
        case 1:
            if (!show(carselectionswipeguideanim, 0, false, "carselectionswipeguideanim") ||
                !show(carselectionguideanim, 0, true, "carselectionguideanim") || !show(carselectionguideanim, 1, true, "carselectionguideanim"))
                return;
            break;
        case 2:
            if (!show(carselectionguideanim, 0, false, "carselectionguideanim") || !show(carselectionguideanim, 1, false, "carselectionguideanim") ||
                !show(levelselectionguideanim, 0, true, "levelselectionguideanim"))
                return;
            break;
        // The guard at the top leaves only step 3 to arrive here.
        default:
            if (!show(levelselectionguideanim, 0, false, "levelselectionguideanim") ||
                !show(levelselectionguideanim, 1, true, "levelselectionguideanim"))
                return;
            break;
    }
    ++guidevalue;
    Prefs::Get().SetInt(keys::guideanimvalue, guidevalue);
}

void guidescript::enableclick() {
    // Leaves guidevalue alone, so showing the hints again doesn't move the guide.
    if (ShowEntry(carselectionguideanim, 0, true, *this, "carselectionguideanim"))
        ShowEntry(carselectionguideanim, 1, true, *this, "carselectionguideanim");
}

void guidescript::Describe(Reflect<guidescript>& r) {
    using T = guidescript;
    r.field("mainmenuguideanim", &T::mainmenuguideanim)
        .field("carselectionswipeguideanim", &T::carselectionswipeguideanim)
        .field("carselectionguideanim", &T::carselectionguideanim)
        .field("levelselectionguideanim", &T::levelselectionguideanim)
        .field("guidevalue", &T::guidevalue)
        .method("animvaluechange", &T::animvaluechange)
        .method("enableclick", &T::enableclick);
}
RR_REGISTER(guidescript)

}  // namespace rr::game
