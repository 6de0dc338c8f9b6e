#pragma once
// The loading screen: a scene that only shows a progress bar while it builds the next scene in
// the background, and hands over to it as soon as the build is well past three quarters.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"

namespace rr::game {

class LoadingManager : public Component {
    RR_TYPE(LoadingManager)
public:
    std::string LevelName;                     ///< the scene to load
    Ref<Slider> loadingSlider;                 ///< the progress bar, 0 to 1
    std::shared_ptr<AsyncOperation> asyncOper;  ///< the running load (not set in the scene)

    /// Starts the background load.
    void Start() override;
    /// Shows the progress; lets the new scene in once the progress is past 0.8.
    void Update() override;
    /// Starts the background load (as the first frame does).
    void startLoading();
    /// Lets the loaded scene replace this one.
    void ActivateScene();
    /// Starts loading LevelName with activation held back, and waits on it.
    Routine load();
};

}  // namespace rr::game
