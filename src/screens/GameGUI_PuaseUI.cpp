#include "screens/GameGUI_PuaseUI.h"

#include "audio/AudionManger.h"
#include "play/GameController.h"
#include "screens/GUI_LoadingUI.h"
#include "screens/GameGUI_GamingUI.h"

#include "engine/Time.h"

namespace {

void Listen(GUI_Button* button, GameGUI_PuaseUI* screen, void (GameGUI_PuaseUI::*handler)(engine::GameObject*))
{
    if (button)
        button->SetNewListener([screen, handler](engine::GameObject* go) { (screen->*handler)(go); });
}

void LoadThroughCurtain(const std::string& scene)
{
    if (GUI_LoadingUI* curtain = GUI_LoadingUI::instance())
        curtain->LoadLevel(scene);
}

} // namespace

void GameGUI_PuaseUI::Start()
{
    Listen(playButton.get(), this, &GameGUI_PuaseUI::playButton_OnClick);
    Listen(homeButton.get(), this, &GameGUI_PuaseUI::homeButton_OnClick);
    Listen(restartButton.get(), this, &GameGUI_PuaseUI::restartButton_OnClick);
    Listen(musicButton.get(), this, &GameGUI_PuaseUI::musicButton_OnClick);
    Listen(soundButton.get(), this, &GameGUI_PuaseUI::soundButton_OnClick);
    ShowMusicButtonIcon();
    ShowSoundButtonIcon();
}

void GameGUI_PuaseUI::Show()
{
    Vesk_ComponentSingletonObject::Show();
    engine::Time::set_timeScale(0);
    GameController::gamePuased = true;
}

void GameGUI_PuaseUI::Hide()
{
    Vesk_ComponentSingletonObject::Hide();
    engine::Time::set_timeScale(1);
    GameController::gamePuased = false;
}

void GameGUI_PuaseUI::ShowMusicButtonIcon()
{
    if (musicButton)
        musicButton->SetTargetSprite(AudionManger::musiceOff() ? musicOffIcon : musicOnIcon);
}

void GameGUI_PuaseUI::ShowSoundButtonIcon()
{
    if (soundButton)
        soundButton->SetTargetSprite(AudionManger::soundOff() ? soundOffIcon : soundOnIcon);
}

void GameGUI_PuaseUI::playButton_OnClick(engine::GameObject* /*go*/)
{
    Hide();
    if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance())
        hud->Show();
}

void GameGUI_PuaseUI::homeButton_OnClick(engine::GameObject* /*go*/)
{
    LoadThroughCurtain("Levels");
    // The time runs again at once, so that the curtain can close.
    Hide();
}

void GameGUI_PuaseUI::restartButton_OnClick(engine::GameObject* /*go*/)
{
    LoadThroughCurtain("Game");
    Hide();
}

void GameGUI_PuaseUI::musicButton_OnClick(engine::GameObject* /*go*/)
{
    AudionManger::set_musiceOff(!AudionManger::musiceOff());
    ShowMusicButtonIcon();
}

void GameGUI_PuaseUI::soundButton_OnClick(engine::GameObject* /*go*/)
{
    AudionManger::set_soundOff(!AudionManger::soundOff());
    ShowSoundButtonIcon();
}
