/*
 * Freezes the game while the pause screen is up and offers the ways out of it. Show and Hide form
 * a pair over two global states, the engine's time scale and GameController::gamePuased, so each
 * way out here ends in or passes through Hide. The sound switches keep no state of their own: they
 * flip AudionManger's and draw the icon from it again.
 */
#include "screens/GameGUI_PuaseUI.h"

#include "audio/AudionManger.h"
#include "effects/SaveNotice.h"
#include "play/GameController.h"
#include "play/KeptPlay.h"
#include "play/LevelMaker.h"
#include "play/SceneGate.h"
#include "screens/GameGUI_GamingUI.h"

#include "engine/core/Display.h"
#include "engine/core/Time.h"

void GameGUI_PuaseUI::Start()
{
    // An unset button is skipped, so a screen may lack some of them.
    auto listen = [this](GUI_Button* button, void (GameGUI_PuaseUI::*handler)(engine::GameObject*)) {
        if (button)
            button->SetNewListener(this, handler);
    };
    listen(playButton.get(), &GameGUI_PuaseUI::playButton_OnClick);
    listen(homeButton.get(), &GameGUI_PuaseUI::homeButton_OnClick);
    listen(restartButton.get(), &GameGUI_PuaseUI::restartButton_OnClick);
    listen(musicButton.get(), &GameGUI_PuaseUI::musicButton_OnClick);
    listen(soundButton.get(), &GameGUI_PuaseUI::soundButton_OnClick);
    listen(copyButton.get(), &GameGUI_PuaseUI::copyButton_OnClick);
    // The icons are drawn once here, so that they match AudionManger's state before the first
    // press.
    ShowMusicButtonIcon();
    ShowSoundButtonIcon();
}

void GameGUI_PuaseUI::Show()
{
    Vesk_ComponentSingletonObject::Show();
    // Time scale and flag are global, not part of this object: leaving the screen without Hide
    // would leave the time at 0 for whatever comes next.
    engine::Time::set_timeScale(0);
    GameController::gamePuased = true;
    const GameController* controller = GameController::instance();
    if (codeText && controller && controller->gameLevel)
        codeText->set_text("Code " + LevelMaker::CodeOf(*controller->gameLevel));
}

void GameGUI_PuaseUI::Hide()
{
    Vesk_ComponentSingletonObject::Hide();
    engine::Time::set_timeScale(1);
    GameController::gamePuased = false;
}

void GameGUI_PuaseUI::copyButton_OnClick(engine::GameObject* /*go*/) { CopyCode(); }

// Static, as the level-complete screen's share button calls it as well, without needing this
// screen. Without a level it does nothing and gives no notice.
void GameGUI_PuaseUI::CopyCode()
{
    const GameController* controller = GameController::instance();
    if (!controller || !controller->gameLevel)
        return;
    const std::string code = LevelMaker::CodeOf(*controller->gameLevel);
    if (engine::Application::canCopyLink()) {
        // Only the query part is given here, the code following "?code=".
        engine::Application::CopyLink("?code=" + code);
        SaveNotice::Tell("A link to this level is on the clipboard");
        return;
    }
    engine::Application::SetClipboardText(code);
    SaveNotice::Tell("The level's code is on the clipboard");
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
    // The reverse of the display's pause button, which shows this screen and hides the display.
    Hide();
    if (GameGUI_GamingUI* hud = GameGUI_GamingUI::instance())
        hud->Show();
}

void GameGUI_PuaseUI::homeButton_OnClick(engine::GameObject* /*go*/)
{
    SceneGate::Load("Levels");
    // The time runs again at once, so that the curtain can close.
    Hide();
}

void GameGUI_PuaseUI::restartButton_OnClick(engine::GameObject* /*go*/)
{
    // The play is given up before the scene loads again; going home makes no such call. The
    // controller's assetGameLevel is not touched, so the level stays the same.
    PlayKeeper::GiveUp();
    SceneGate::Load("Game");
    Hide();
}

void GameGUI_PuaseUI::musicButton_OnClick(engine::GameObject* /*go*/)
{
    // The new state is set first, since the icon is chosen by reading it back.
    AudionManger::set_musiceOff(!AudionManger::musiceOff());
    ShowMusicButtonIcon();
}

void GameGUI_PuaseUI::soundButton_OnClick(engine::GameObject* /*go*/)
{
    AudionManger::set_soundOff(!AudionManger::soundOff());
    ShowSoundButtonIcon();
}
