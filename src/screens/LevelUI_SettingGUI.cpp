#include "screens/LevelUI_SettingGUI.h"

#include "audio/AudionManger.h"

void LevelUI_SettingGUI::Start()
{
    // Handlers call through a reference, so a press after the panel has gone does nothing.
    const engine::Ref<LevelUI_SettingGUI> self(this);
    settingButton->SetNewListener([self](engine::GameObject* go) {
        if (self)
            self->settingButton_OnClick(go);
    });
    closeButton->SetNewListener([self](engine::GameObject* go) {
        if (self)
            self->closeButton_OnClick(go);
    });
    musicButton->SetNewListener([self](engine::GameObject* go) {
        if (self)
            self->musicButton_OnClick(go);
    });
    soundButton->SetNewListener([self](engine::GameObject* go) {
        if (self)
            self->soundButton_OnClick(go);
    });
    ShowMusicButtonIcon();
    ShowSoundButtonIcon();
    settingUI->SetActive(false);
}

void LevelUI_SettingGUI::settingButton_OnClick(engine::GameObject*) { settingUI->SetActive(true); }

void LevelUI_SettingGUI::closeButton_OnClick(engine::GameObject*) { settingUI->SetActive(false); }

void LevelUI_SettingGUI::musicButton_OnClick(engine::GameObject*)
{
    AudionManger::set_musiceOff(!AudionManger::musiceOff());
    ShowMusicButtonIcon();
}

void LevelUI_SettingGUI::soundButton_OnClick(engine::GameObject*)
{
    AudionManger::set_soundOff(!AudionManger::soundOff());
    ShowSoundButtonIcon();
}

void LevelUI_SettingGUI::ShowMusicButtonIcon()
{
    if (musicButton)
        musicButton->SetTargetSprite(AudionManger::musiceOff() ? musicOffIcon : musicOnIcon);
}

void LevelUI_SettingGUI::ShowSoundButtonIcon()
{
    if (soundButton)
        soundButton->SetTargetSprite(AudionManger::soundOff() ? soundOffIcon : soundOnIcon);
}
