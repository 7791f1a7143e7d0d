/*
 * Plays one clip in two directions and holds a requested scene back until the closing run has
 * stopped. Start must have fetched the animation first, since without it PlayClip does nothing and
 * Update never loads.
 */
#include "screens/GUI_LoadingUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"

namespace {

// A fresh game's curtain leads to the map.
const engine::ResetRegistry::Entry kReset{[] { GUI_LoadingUI::loadLevelName = "Levels"; }};

} // namespace

void GUI_LoadingUI::Awake()
{
    SetInstance(this);
    Register(this);
}

void GUI_LoadingUI::Start()
{
    anima = GetComponent<engine::Animation>();
    Open();
}

void GUI_LoadingUI::PlayClip(float speed, bool fromEnd)
{
    if (!anima)
        return;
    if (engine::AnimationState* state = anima->GetState(animationName)) {
        state->set_speed(speed);
        // A backward run has to begin at the clip's end, as at time 0 it would have nothing left
        // to play.
        state->set_time(fromEnd ? state->length() : 0.0f);
    }
    anima->Play();
}

void GUI_LoadingUI::Open() { PlayClip(-1.0f, true); }

void GUI_LoadingUI::Close() { PlayClip(1.0f, false); }

void GUI_LoadingUI::LoadLevel(const std::string& levelName)
{
    loadLevelName = levelName;
    Close();
    isLoad = true;
}

bool GUI_LoadingUI::isHide() const
{
    if (!anima)
        return false;
    engine::AnimationState* state = anima->GetState(animationName);
    // Both directions end with a stopped clip, so the speed PlayClip left behind tells open from
    // closed.
    return state && state->speed() == -1.0f && !anima->isPlaying();
}

void GUI_LoadingUI::Update()
{
    // Asked again each frame until the scene is replaced; the last request of a frame wins.
    if (isLoad && anima && !anima->isPlaying())
        engine::SceneManager::LoadScene(loadLevelName);
}
