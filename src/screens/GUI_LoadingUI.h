// The loading curtain of the map and the play scene: it opens when its scene starts, and
// every scene change after the boot is its LoadLevel, which closes it and then loads.
#pragma once

#include "play/SceneGate.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/anim/Animation.h"

#include <string>

class GUI_LoadingUI : public Vesk_ComponentSingletonObject<GUI_LoadingUI>, public SceneGate {
public:
    // The clip the animation plays: forward covers the screen, backward uncovers it.
    static inline const std::string animationName = "LoadGUIAnimation";

    // The scene loaded once the closing has finished; kept across scene loads.
    static inline std::string loadLevelName = "Levels";
    // The animation on the curtain's own object, taken at start.
    engine::Ref<engine::Animation> anima;
    // A load is pending; never cleared (the curtain goes with its scene).
    bool isLoad = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Uncovers the scene: the clip backward from its end.
    void Open();
    // Covers the scene: the clip forward from its start.
    void Close();
    // Closes, then loads `levelName` on the first frame after the closing has ended.
    void LoadLevel(const std::string& levelName);
    // Fully open: the last thing played was the opening and it has ended.
    bool isHide() const;

    bool isOpen() const override { return isHide(); }
    void LoadThrough(const std::string& scene) override { LoadLevel(scene); }

private:
    void PlayClip(float speed, bool fromEnd);
};
