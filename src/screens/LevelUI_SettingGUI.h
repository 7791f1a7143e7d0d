// The map's settings panel: opens and closes, and runs the music and sound switches.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

#include <memory>

class LevelUI_SettingGUI : public engine::Behaviour {
public:
    engine::Ref<GUI_Button> settingButton;
    engine::Ref<GUI_Button> closeButton;
    // The panel.
    engine::Ref<engine::GameObject> settingUI;
    // Each one's target graphic is an image that shows the switch state.
    engine::Ref<GUI_Button> musicButton;
    engine::Ref<GUI_Button> soundButton;
    std::shared_ptr<engine::Sprite> musicOffIcon;
    std::shared_ptr<engine::Sprite> musicOnIcon;
    std::shared_ptr<engine::Sprite> soundOffIcon;
    std::shared_ptr<engine::Sprite> soundOnIcon;

    // Wires the four buttons, shows both switches and closes the panel.
    void Start() override;

    void settingButton_OnClick(engine::GameObject* go);
    void closeButton_OnClick(engine::GameObject* go);
    void musicButton_OnClick(engine::GameObject* go);
    void soundButton_OnClick(engine::GameObject* go);
    void ShowMusicButtonIcon();
    void ShowSoundButtonIcon();
};
