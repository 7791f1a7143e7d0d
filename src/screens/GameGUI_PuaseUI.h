// The pause screen: while shown the game's time stands still; it resumes, goes home,
// restarts, and switches music and sound.
#pragma once

#include "toolkit/GUI_Button.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <memory>

class GameGUI_PuaseUI : public Vesk_ComponentSingletonObject<GameGUI_PuaseUI> {
public:
    engine::Ref<GUI_Button> playButton;
    engine::Ref<GUI_Button> homeButton;
    engine::Ref<GUI_Button> restartButton;
    // The switches; each one's target graphic is the image that shows its state.
    engine::Ref<GUI_Button> musicButton;
    engine::Ref<GUI_Button> soundButton;
    std::shared_ptr<engine::Sprite> musicOffIcon;
    std::shared_ptr<engine::Sprite> musicOnIcon;
    std::shared_ptr<engine::Sprite> soundOffIcon;
    std::shared_ptr<engine::Sprite> soundOnIcon;
    // The level's code, to share it, and the button that copies it.
    engine::Ref<engine::Text> codeText;
    engine::Ref<GUI_Button> copyButton;

    void Start() override;
    // Also stops the game's time and sets GameController::gamePuased.
    void Show() override;
    // Also lets the time run again and clears GameController::gamePuased.
    void Hide() override;

    void ShowMusicButtonIcon();
    void ShowSoundButtonIcon();

    void playButton_OnClick(engine::GameObject* go);
    void homeButton_OnClick(engine::GameObject* go);
    void restartButton_OnClick(engine::GameObject* go);
    void musicButton_OnClick(engine::GameObject* go);
    void soundButton_OnClick(engine::GameObject* go);
    void copyButton_OnClick(engine::GameObject* go);
    // Shares the code of the level being played: a link to it where the game runs in a page,
    // else the code itself on the clipboard; a notice says so for a little while.
    static void CopyCode();
};
