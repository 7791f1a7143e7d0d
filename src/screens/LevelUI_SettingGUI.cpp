/*
 * Shows and hides the settings panel and flips the music and sound switches. The switch state
 * lives in AudionManger alone: a click inverts it there, and the icon is then chosen by reading it
 * back, so the order matters. Start uses the buttons and the panel unchecked, so the scene must
 * set all five.
 */
#include "screens/LevelUI_SettingGUI.h"

#include "audio/AudionManger.h"

void LevelUI_SettingGUI::Start()
{
    settingButton->SetNewListener(this, &LevelUI_SettingGUI::settingButton_OnClick);
    closeButton->SetNewListener(this, &LevelUI_SettingGUI::closeButton_OnClick);
    musicButton->SetNewListener(this, &LevelUI_SettingGUI::musicButton_OnClick);
    soundButton->SetNewListener(this, &LevelUI_SettingGUI::soundButton_OnClick);
    // The switches may already be off when the map opens, so the icons are set before any click.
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
